#include "QuorvexDlg.h"

#include <ranges>

#include "AboutDlg.h"
#include "Menu.h"
#include "MultiLanguage.h"
#include "ResourceIds.h"
#include "StorageEstimate.h"
#include "VideoCatalogues.h"

namespace {
// Every list is filled whole, in catalogue order, and starts at index 0, so that the position
// selected in a list is the index that the estimate takes. A list does not draw itself while it
// is filled: brought up to date after every entry, the lists cost the dialog's start-up about
// ten milliseconds more under Wine.
template <typename Catalogue, typename ToText>
void FillFrom(CComboBox& combo, const Catalogue& catalogue, ToText toText) {
    combo.SetRedraw(FALSE);
    combo.ResetContent();
    for (const auto& entry : catalogue) combo.AddString(toText(entry));
    combo.SetRedraw(TRUE);
    combo.SetCurSel(0);
}

CString NumberText(int n) {
    CString text;
    text.Format("%d", n);
    return text;
}

void FillNumbers(CComboBox& combo, int first, int last) {
    FillFrom(combo, std::views::iota(first, last + 1), NumberText);
}

void FillDuration(CComboBox& combo, DurationUnit unit) {
    FillNumbers(combo, 0, DurationMaximum(unit));
}

// The resolution and frame-rate lists follow the video standard.
void FillForStandard(CComboBox& comboResolution, CComboBox& comboFps, VideoStandard standard) {
    FillFrom(comboResolution, Resolutions(standard), [](const CString& name) { return name; });
    FillNumbers(comboFps, FrameRateAt(0), FrameRateAt(FrameRateCount(standard) - 1));
}
}  // namespace

IMPLEMENT_DYNAMIC(CQuorvexDlg, CDialog)

BEGIN_MESSAGE_MAP(CQuorvexDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_BUTTON_CALCULATE, &CQuorvexDlg::OnBnClickedCalculate)
ON_CBN_SELCHANGE(IDC_COMBO_VIDEOFORMAT, &CQuorvexDlg::OnCbnSelchangeVideoFormat)
END_MESSAGE_MAP()

CQuorvexDlg::CQuorvexDlg(CWnd* pParent)
    : CDialog(IDD_QUORVEX_DIALOG, pParent),
      m_strSpace(""),
      m_hIcon(LoadIcon(AfxGetInstanceHandle(), IDR_MAINFRAME)) {}

CQuorvexDlg::~CQuorvexDlg() = default;

void CQuorvexDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_IGAP, m_comboIGap);
    DDX_Control(pDX, IDC_COMBO_QUALITY, m_comboQuality);
    DDX_Control(pDX, IDC_COMBO_FPS, m_comboFps);
    DDX_Control(pDX, IDC_COMBO_RESOLUTION, m_comboResolution);
    DDX_Control(pDX, IDC_COMBO_VIDEOFORMAT, m_comboStandard);
    DDX_Control(pDX, IDC_COMBO_MIN, m_comboMin);
    DDX_Control(pDX, IDC_COMBO_HOUR, m_comboHour);
    DDX_Control(pDX, IDC_COMBO_DAY, m_comboDay);
    DDX_Control(pDX, IDC_COMBO_MONTH, m_comboMonth);
    DDX_Control(pDX, IDC_COMBO_YEAR, m_comboYear);
    DDX_Control(pDX, IDC_COMBO_VIDEO, m_comboCodec);
    DDX_Text(pDX, IDC_EDIT_SPACE, m_strSpace);
}

BOOL CQuorvexDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    CMultiLanguage::TranslateWindow(this);

    // The About entry goes into the system menu only when the program carries string IDS_ABOUTBOX;
    // its text is only tested, the entry always reads "About the software".
    if (CMenu* pSysMenu = GetSystemMenu(FALSE); pSysMenu != nullptr) {
        CString strAboutMenu;
        const CString strAboutItem("About the software");
        if (HINSTANCE hInstance = AfxFindStringResourceHandle(IDS_ABOUTBOX))
            strAboutMenu.LoadString(hInstance, IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutItem);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    FillDuration(m_comboYear, DurationUnit::Years);
    FillDuration(m_comboMonth, DurationUnit::Months);
    FillDuration(m_comboDay, DurationUnit::Days);
    FillDuration(m_comboHour, DurationUnit::Hours);
    FillDuration(m_comboMin, DurationUnit::Minutes);
    FillFrom(m_comboStandard, kVideoStandards,
             [](VideoStandard standard) { return CString(DisplayText(standard)); });
    FillFrom(m_comboCodec, kVideoCodecs,
             [](VideoCodec codec) { return CString(DisplayText(codec)); });
    FillForStandard(m_comboResolution, m_comboFps, VideoStandard::PAL);

    // All six names are looked up before the list is filled.
    CString grades[kQualityGradeCount];
    for (const QualityGrade grade : kQualityGrades)
        grades[static_cast<int>(grade)] = CMultiLanguage::Translate(CString(LanguageKey(grade)));
    FillFrom(m_comboQuality, grades, [](const CString& name) { return name; });

    FillFrom(m_comboIGap, kIFrameIntervals, NumberText);

    return TRUE;
}

void CQuorvexDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The system keeps the low four bits of a system command for itself.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CQuorvexDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        const int x = (rect.Width() - cxIcon + 1) / 2;
        const int y = (rect.Height() - cyIcon + 1) / 2;

        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
}

HCURSOR CQuorvexDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CQuorvexDlg::OnCbnSelchangeVideoFormat() {
    UpdateData(TRUE);
    // Any other index leaves both lists as they are.
    switch (m_comboStandard.GetCurSel()) {
        case static_cast<int>(VideoStandard::PAL):
            FillForStandard(m_comboResolution, m_comboFps, VideoStandard::PAL);
            break;
        case static_cast<int>(VideoStandard::NTSC):
            FillForStandard(m_comboResolution, m_comboFps, VideoStandard::NTSC);
            break;
        default:
            break;
    }
    UpdateData(FALSE);
}

void CQuorvexDlg::OnBnClickedCalculate() {
    UpdateData(TRUE);

    EstimateRequest request;
    request.nYear = m_comboYear.GetCurSel();
    request.nMonth = m_comboMonth.GetCurSel();
    request.nDay = m_comboDay.GetCurSel();
    request.nHour = m_comboHour.GetCurSel();
    request.nMinute = m_comboMin.GetCurSel();
    request.nVideoStandard = m_comboStandard.GetCurSel();
    request.nVideoCodec = m_comboCodec.GetCurSel();
    request.nResolution = m_comboResolution.GetCurSel();
    request.nQuality = m_comboQuality.GetCurSel();
    request.nIGap = m_comboIGap.GetCurSel();
    request.nFps = m_comboFps.GetCurSel();

    const StorageEstimate estimate = CalculateStorage(request);
    m_strSpace = estimate.strSpace;
    GetDlgItem(IDC_STATIC_UNIT)->SetWindowText(estimate.strUnit);

    UpdateData(FALSE);
}

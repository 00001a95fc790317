#include "QuorvexDlg.h"

#include "AboutDlg.h"
#include "Menu.h"
#include "MultiLanguage.h"
#include "StorageEstimate.h"
#include "VideoCatalogues.h"
#include "resource.h"

namespace {
// Fills a list with the whole numbers first..last and selects the first.
void FillNumbers(CComboBox& combo, int first, int last) {
    combo.ResetContent();
    for (int n = first; n <= last; ++n) {
        CString text;
        text.Format("%d", n);
        combo.AddString(text);
    }
    combo.SetCurSel(0);
}

void FillTexts(CComboBox& combo, const CString* texts, int count) {
    combo.ResetContent();
    for (int i = 0; i < count; ++i) combo.AddString(texts[i]);
    combo.SetCurSel(0);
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
    DDX_Control(pDX, IDC_COMBO_VIDEOFORMAT, m_comboVideoFormat);
    DDX_Control(pDX, IDC_COMBO_MIN, m_comboMin);
    DDX_Control(pDX, IDC_COMBO_HOUR, m_comboHour);
    DDX_Control(pDX, IDC_COMBO_DAY, m_comboDay);
    DDX_Control(pDX, IDC_COMBO_MONTH, m_comboMonth);
    DDX_Control(pDX, IDC_COMBO_YEAR, m_comboYear);
    DDX_Control(pDX, IDC_COMBO_VIDEO, m_comboVideo);
    DDX_Text(pDX, IDC_EDIT_SPACE, m_strSpace);
}

BOOL CQuorvexDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    CMultiLanguage::TranslateWindow(this);

    // The About entry goes into the system menu only when the program carries string 101; its
    // text is only tested, the entry always reads "About the software".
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

    FillNumbers(m_comboYear, 0, 5);
    FillNumbers(m_comboMonth, 0, 12);
    FillNumbers(m_comboDay, 0, 31);
    FillNumbers(m_comboHour, 0, 24);
    FillNumbers(m_comboMin, 0, 60);
    const CString standards[] = {"PAL", "NTSC"};
    FillTexts(m_comboVideoFormat, standards, 2);
    const CString codecs[] = {"H264", "H265"};
    FillTexts(m_comboVideo, codecs, 2);
    FillTexts(m_comboResolution, kPalResolutions.data(), kResolutionCount);
    FillNumbers(m_comboFps, 1, 25);

    const CString grades[] = {
        CMultiLanguage::Translate("Quorvex.Worst"),
        CMultiLanguage::Translate("Quorvex.Worse"),
        CMultiLanguage::Translate("Quorvex.General"),
        CMultiLanguage::Translate("Quorvex.Good"),
        CMultiLanguage::Translate("Quorvex.Better"),
        CMultiLanguage::Translate("Quorvex.Excellent"),
    };
    FillTexts(m_comboQuality, grades, 6);

    FillNumbers(m_comboIGap, 2, 12);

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
    switch (m_comboVideoFormat.GetCurSel()) {
        case 0:
            FillTexts(m_comboResolution, kPalResolutions.data(), kResolutionCount);
            FillNumbers(m_comboFps, 1, 25);
            break;
        case 1:
            FillTexts(m_comboResolution, kNtscResolutions.data(), kResolutionCount);
            FillNumbers(m_comboFps, 1, 30);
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
    request.nVideoStandard = m_comboVideoFormat.GetCurSel();
    request.nVideoCodec = m_comboVideo.GetCurSel();
    request.nResolution = m_comboResolution.GetCurSel();
    request.nQuality = m_comboQuality.GetCurSel();
    request.nIGap = m_comboIGap.GetCurSel();
    request.nFps = m_comboFps.GetCurSel();

    const StorageEstimate estimate = CalculateStorage(request);
    m_strSpace = estimate.strSpace;
    GetDlgItem(IDC_STATIC_UNIT)->SetWindowText(estimate.strUnit);

    UpdateData(FALSE);
}

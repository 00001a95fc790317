#pragma once

#include "afxwin.h"

/// The calculator window: eleven lists of selections, Calculate, and the figure with its unit.
class CQuorvexDlg : public CDialog {
    DECLARE_DYNAMIC(CQuorvexDlg)
public:
    explicit CQuorvexDlg(CWnd* pParent = nullptr);
    ~CQuorvexDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnBnClickedCalculate();
    afx_msg void OnCbnSelchangeVideoFormat();

    // The lists, each named for what it holds; the codec's and the standard's control ids keep
    // the template's names (IDC_COMBO_VIDEO, IDC_COMBO_VIDEOFORMAT).
    CComboBox m_comboCodec;
    CComboBox m_comboIGap;
    CComboBox m_comboQuality;
    CComboBox m_comboFps;
    CComboBox m_comboResolution;
    CComboBox m_comboStandard;
    CComboBox m_comboMin;
    CComboBox m_comboHour;
    CComboBox m_comboDay;
    CComboBox m_comboMonth;
    CComboBox m_comboYear;
    CString m_strSpace;
    HICON m_hIcon;

    DECLARE_MESSAGE_MAP()
};

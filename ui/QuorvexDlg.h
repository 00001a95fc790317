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

    CComboBox m_comboVideo;
    CComboBox m_comboIGap;
    CComboBox m_comboQuality;
    CComboBox m_comboFps;
    CComboBox m_comboResolution;
    CComboBox m_comboVideoFormat;
    CComboBox m_comboMin;
    CComboBox m_comboHour;
    CComboBox m_comboDay;
    CComboBox m_comboMonth;
    CComboBox m_comboYear;
    CString m_strSpace;
    HICON m_hIcon;

    DECLARE_MESSAGE_MAP()
};

#pragma once

#include "afxwin.h"

/// The application: prepares the language support, runs the calculator, and ends with it.
class CQuorvexApp : public CWinApp {
public:
    CQuorvexApp();
    ~CQuorvexApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CQuorvexApp theApp;

#pragma once
// The application object CWinApp and the framework's process entry AfxWinMain: the start
// sequence in shared/WinApp.cpp, the windowing system's start and message loop in each backend's
// WinApp.cpp, the entry itself in its AppMain.cpp.

#include "CmdTarget.h"

/// The one application object of the process; constructing it registers it.
class CWinApp : public CCmdTarget {
public:
    static const CRuntimeClass classCWinApp;
    const CRuntimeClass* GetRuntimeClass() const override;

    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    /// Called when the windowing system has started, before InitInstance; FALSE ends the program.
    virtual BOOL InitApplication();
    /// Called when the program is to do its work (typically running its dialog); FALSE ends the
    /// program without a message loop.
    virtual BOOL InitInstance();
    /// Called when InitInstance returned TRUE: runs the message loop until the program quits,
    /// then ExitInstance; returns the exit code.
    virtual int Run();
    /// Called when the program ends: returns its exit code.
    virtual int ExitInstance();
    HICON LoadIcon(UINT nIDResource) const;

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;

    /// Called when help is asked for (ID_HELP, F1): this program has no help content, so it shows
    /// nothing.
    afx_msg void OnHelp();

protected:
    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
/// Accepted for the callers' sake: dialogs here hold only standard controls.
inline void AfxEnableControlContainer() {}

/// The framework's process entry: finds the registered application object, starts the windowing
/// system (on Linux: one plain line on stderr and 1 when there is no display), runs
/// InitApplication, InitInstance and, when that returns TRUE, Run; returns ExitInstance's code.
/// The toolkit sees only the program name, never the command line.
int AfxWinMain(int argc, char** argv);

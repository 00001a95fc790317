/*
 * Runs a dialog through DoModal under a hook that carries out the test's steps while it is shown,
 * then ends it if still open.
 */
#include "ModalRun.h"

#include <string>

INT_PTR AfxTestRunModal(CDialog& dlg, const std::function<void()>& whileShown, INT_PTR nLeftOpen,
                        const std::function<void(CDialog&)>& onOther) {
    bool bShown = false;
    AfxSetModalShownHook([&](CDialog* pDlg) {
        if (pDlg != &dlg) {
            if (onOther) onOther(*pDlg);
            if (pDlg->IsWindowVisible()) pDlg->EndDialog(static_cast<int>(kLeftOpen));
            return;
        }
        // Should the hook fire again for dlg, the steps are not repeated.
        if (bShown) return;
        bShown = true;
        whileShown();
        if (dlg.IsWindowVisible()) dlg.EndDialog(static_cast<int>(nLeftOpen));
    });
    const INT_PTR nResult = dlg.DoModal();
    // The hook refers to locals of this call, so it is removed before they go.
    AfxSetModalShownHook({});
    if (!bShown) {
        const std::string message = "the dialog never showed: DoModal returned " +
                                    std::to_string(nResult) + " before the steps could run";
        AfxTestReportFailure(message.c_str());
    }
    return nResult;
}

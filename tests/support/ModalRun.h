#pragma once
// Runs a real dialog modally for a test and acts while it is shown, on either backend and under
// either test framework. A dialog that never shows fails the test: the steps, and every check in
// them, would not have run, and a test that looks only at DoModal's result would pass unseen.

#include <functional>

#include "afxwin.h"

/// The end code the runner gives a dialog that the steps left open.
inline constexpr INT_PTR kLeftOpen = 77;

/// Runs dlg.DoModal(). Once the dialog is shown, whileShown runs from inside its modal loop;
/// a dialog still shown afterwards is ended with nLeftOpen, so that a failed step cannot leave
/// the test waiting. Any other dialog that shows meanwhile (one that the steps open) is handed
/// to onOther and ended with kLeftOpen if it is still shown then. Fails the test when DoModal
/// returns before dlg was shown. Returns DoModal's result.
INT_PTR AfxTestRunModal(CDialog& dlg, const std::function<void()>& whileShown,
                        INT_PTR nLeftOpen = kLeftOpen,
                        const std::function<void(CDialog&)>& onOther = {});

/// Records a failure of the running test with the test framework that the program links: one of
/// ReportGTest.cpp and ReportQTest.cpp.
void AfxTestReportFailure(const char* pszMessage);

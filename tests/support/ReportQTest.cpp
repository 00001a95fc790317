// The runner's failures as QTest failures of the running test function.
#include <QTest>

#include "ModalRun.h"

void AfxTestReportFailure(const char* pszMessage) {
    QTest::qFail(pszMessage, __FILE__, __LINE__);
}

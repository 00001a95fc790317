// The runner's failures as GoogleTest failures of the running test.
#include <gtest/gtest.h>

#include "ModalRun.h"

void AfxTestReportFailure(const char* pszMessage) {
    ADD_FAILURE() << pszMessage;
}

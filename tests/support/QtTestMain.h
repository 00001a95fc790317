#pragma once
// The one start of every test program on Qt, GoogleTest's and QTest's alike: the toolkit's
// application made as QTest makes it (96 DPI whatever the screen says, so that dialog units give
// the same pixels on every machine), kept alive while no window is shown between cases.

#include <QTest>
#include <functional>

/// Makes the application, then runs the cases with run(argc, argv); returns what run returns.
int AfxRunQtTests(int argc, char** argv, const std::function<int(int, char**)>& run);

/// main() of a QTest suite: the cases of TestObject under AfxRunQtTests.
#define QUORVEX_QTEST_MAIN(TestObject)                                  \
    int main(int argc, char** argv) {                                   \
        return AfxRunQtTests(argc, argv, [](int nArgs, char** ppArgs) { \
            TestObject tc;                                              \
            QTEST_SET_MAIN_SOURCE_PATH                                  \
            return QTest::qExec(&tc, nArgs, ppArgs);                    \
        });                                                             \
    }

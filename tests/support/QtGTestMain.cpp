// main() of a GoogleTest program on Qt: the toolkit's application must exist before the first
// dialog, and lives as long as the cases run.
#include <gtest/gtest.h>

#include "QtTestMain.h"

int main(int argc, char** argv) {
    return AfxRunQtTests(argc, argv, [](int nArgs, char** ppArgs) {
        ::testing::InitGoogleTest(&nArgs, ppArgs);
        return RUN_ALL_TESTS();
    });
}

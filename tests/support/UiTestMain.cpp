// The main of every widget test: the program's own application object, so that
// errors leaving handlers reach the error box seam as they do in the program.
#include "app/ExportApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Widget tests never need a display, also when CTest lists them.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ExportApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

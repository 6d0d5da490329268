#include "../private_runtime_folder.h"

#include <QApplication>
#include <gtest/gtest.h>

// Test discovery runs this program at build time, where there is no display.
int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    PrivateRuntimeFolder runtime;
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

// The calendar's window tests run in a real Qt application on the offscreen platform, with the
// embedded pictures registered as the program registers them.

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/picture_resources.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder (mode 0700, as QTemporaryDir makes it).
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    lumette::RegisterPictureResources();
    return RUN_ALL_TESTS();
}

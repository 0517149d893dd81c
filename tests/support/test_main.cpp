#include <QApplication>
#include <gtest/gtest.h>

#include "support/ui_script.h"

int main(int argc, char** argv)
{
    // Before QApplication: test discovery runs this binary too, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarnelle");
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::installUiScriptReporter();
    return RUN_ALL_TESTS();
}

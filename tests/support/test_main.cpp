#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/ui_script.h"
#include "platform/process.h"
#include "platform/ui/look.h"

int main(int argc, char** argv)
{
    platform::initProcess();
    // Before QApplication: test discovery runs this binary too, with no display. A run under Xvfb
    // that grabs a window names its platform.
    const QByteArray platform = qgetenv("QUARNELLE_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    // Tests never read or write the workstation's own settings.
    QTemporaryDir home;
    qputenv("QUARNELLE_CONFIG", QDir(home.path()).filePath("quarnelle.conf").toUtf8());
    // Nor the workstation's program log: each test process has a state folder of its own.
    qputenv("XDG_STATE_HOME", QDir(home.path()).filePath("state").toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarnelle");
    // The windows are measured at the program's own look, never at the machine's.
    ui::applyProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::installUiScriptReporter();
    return RUN_ALL_TESTS();
}

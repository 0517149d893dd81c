#include <QApplication>
#include <QTextStream>
#include <exception>

#include "hospitaldb/hospitaldb.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/settings.h"
#include "platform/ui/connect.h"
#include "platform/ui/look.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    platform::initProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarnelle");
    ui::applyProgramLook();
    QTextStream out(stdout);
    out << "Settings: " << settings::filePath() << "\n";
    out.flush();
    // Before any connection opens: SQLite connections take the registered functions as they open.
    hospitaldb::registerAll();
    if (!modHeartStart::Check_Settings())
        return 1;
    const bool ready = modHeartStart::PrepareDatabase(settings::current(), out);
    out.flush();
    if (!ready)
        return 1;

    // A failure inside start-up is shown as "Error : " and its description, never a crash.
    bool running = false;
    int status = ui::runGuarded([&] { running = modHeartStart::Main(); }) ? 0 : 1;
    if (running)
        status = app.exec();
    // The session's windows and components go while the application still exists.
    session::reset();
    return status;
}

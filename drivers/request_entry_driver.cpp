// Starts the program as main() does (sign-on, main window), then opens in-patient Request Entry
// for the admission named on the command line (2400117 by default), as the patient finder will.
#include <QApplication>
#include <QTimer>

#include "charging/frmRequest.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/settings.h"
#include "platform/ui/connect.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    platform::initProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarnelle");
    const QString idNum = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("2400117");
    hospitaldb::registerAll();
    {
        auto conn = db::Connection::open(settings::current());
        hospitaldb::prepare(*conn);
        hospitaldb::loadDemoDataIfEmpty(*conn);
    }
    bool running = false;
    ui::runGuarded([&] { running = modHeartStart::Main(); });
    if (!running)
        return 1;
    QTimer::singleShot(0, [idNum] {
        ui::runGuarded([&] {
            frmRequest& f = frmRequest::Default();
            f.PatientType = "I";
            f.PatIdNum = idNum;
            f.CashBasis = false;
            f.NurseCommnunication = false;
            f.Show();
        });
    });
    const int status = app.exec();
    session::reset();
    return status;
}

// Starts the program as main() does (sign-on, main window), then opens OutPatient Request Entry
// modally, as the patient finder will: a registered out-patient by registration number (O2400512
// by default), or with "walk-in" a walk-in by hospital number and, third, the paid receipt.
//   out_request_driver O2400515
//   out_request_driver W1021 walk-in 0459001
#include <QApplication>
#include <QTimer>

#include "charging/frmOutRequest.h"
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
    const QString number = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("O2400512");
    const bool walkIn = argc > 2 && QString::fromLocal8Bit(argv[2]) == "walk-in";
    const QString orNum = walkIn && argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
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
    QTimer::singleShot(0, [=] {
        ui::runGuarded([&] {
            frmOutRequest& f = frmOutRequest::Default();
            f.Idnumber = number;
            f.CashBasis = walkIn;
            f.CashOrNum = orNum;
            f.CashPrice = 0;
            f.NurseCommnunication = false;
            f.RoomID = walkIn ? QString() : QString("OPD");
            f.ShowModal();
        });
    });
    const int status = app.exec();
    session::reset();
    return status;
}

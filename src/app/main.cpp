#include <QApplication>
#include <QTextStream>

#include "hospitaldb/hospitaldb.h"
#include "platform/settings.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarnelle");
    QTextStream out(stdout);
    out << "Settings: " << settings::filePath() << "\n";
    try {
        auto conn = db::Connection::open(settings::current());
        hospitaldb::registerAll();
        hospitaldb::prepare(*conn);
        // A first run on an empty database gets the demo hospital (docs/DEMO.md).
        if (hospitaldb::loadDemoDataIfEmpty(*conn))
            out << "Demo data loaded; see docs/DEMO.md for the sign-ons.\n";
    } catch (const db::Error& e) {
        QTextStream(stderr) << "Error : " << e.description() << "\n";
        return 1;
    }
    return 0;
}

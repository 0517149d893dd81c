#include <QApplication>
#include <QTextStream>

#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"
#include "platform/settings.h"
#include "platform/process.h"

int main(int argc, char** argv)
{
    platform::initProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarnelle");
    QTextStream out(stdout);
    const settings::Values& s = settings::current();
    out << "Settings: " << settings::filePath() << "\n";
    try {
        auto conn = db::Connection::open(s);
        hospitaldb::registerAll();
        hospitaldb::prepare(*conn);
        if (s.backend == settings::Backend::SQLite)
            out << "Database ready in " << s.dataFolder << "\n";
        else
            out << "Database ready on PostgreSQL service " << s.pgService << "\n";
        // A first run on an empty database gets the demo hospital (docs/DEMO.md).
        if (hospitaldb::loadDemoDataIfEmpty(*conn))
            out << "Demo data loaded; see docs/DEMO.md for the sign-ons.\n";
    } catch (const db::Error& e) {
        QTextStream(stderr) << "Cannot open the database: " << e.description() << "\n";
        return 1;
    }
    return 0;
}

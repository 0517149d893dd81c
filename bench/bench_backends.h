#pragma once
// What the benchmarks that measure both backends share: the settings' defaults from a file of
// the run's own, SQLite in a temporary folder, then PostgreSQL in a database of the run's own
// when QUARNELLE_BENCH_PG names a server (libpq keywords: host=… port=… user=…).
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/ui/script.h"

namespace bench {

// One row for each i from..to: into names the table and its columns, select the values as a
// SELECT over i (a recursive series both backends speak).
inline void insertSeries(db::Connection& c, int from, int to, const QString& into, const QString& select)
{
    const QString n = "WITH RECURSIVE n(i) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER)) ";
    c.Execute("INSERT INTO " + into + ' ' + n + select + " FROM n", {from, to});
}

inline void onBothBackends(const QString& databasePrefix, const std::function<void(const char*, const settings::Values&)>& run)
{
    QTemporaryDir config;
    qputenv("QUARNELLE_CONFIG", config.filePath("quarnelle.conf").toUtf8());
    const settings::Values base = settings::load();
    {
        QTemporaryDir dir;
        settings::Values v = base;
        v.backend = settings::Backend::SQLite;
        v.dataFolder = dir.path();
        run("SQLite", v);
    }
    const QString pg = qEnvironmentVariable("QUARNELLE_BENCH_PG");
    if (pg.isEmpty()) {
        std::printf("PostgreSQL: not run (QUARNELLE_BENCH_PG names no server)\n");
        return;
    }
    settings::Values admin = base;
    admin.backend = settings::Backend::PostgreSQL;
    admin.pgService = "";
    admin.pgOptions = pg + " dbname=postgres";
    const QString name = QString("%1_%2").arg(databasePrefix).arg(QCoreApplication::applicationPid());
    {
        auto c = db::Connection::open(admin);
        c->executeDdl("CREATE DATABASE " + name);
    }
    settings::Values v = admin;
    v.pgOptions = pg + " dbname=" + name + " options='-c client_min_messages=warning'";
    run("PostgreSQL", v);
    auto c = db::Connection::open(admin);
    c->executeDdl("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

// A benchmark's main(): the offscreen application with the hospital's procedures, then `run` on
// both backends.
inline int runOnBothBackends(int argc, char** argv, const QString& databasePrefix,
                             const std::function<void(const char*, const settings::Values&)>& run)
{
    platform::initProcess();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hospitaldb::registerAll();
    ui::testing::setFailureReporter([](const QString& what) { std::fprintf(stderr, "unexpected: %s\n", qPrintable(what)); });
    // The settings' defaults, from a file of the run's own (the report folder is the source's).
    onBothBackends(databasePrefix, run);
    return 0;
}

}  // namespace bench

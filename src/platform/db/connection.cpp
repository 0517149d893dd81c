#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTimeZone>
#include <atomic>
#include <set>

#include "platform/db/backends/postgres.h"
#include "platform/db/backends/sqlite_functions.h"
#include "platform/db/backends/sqlite_journals.h"
#include "platform/db/names.h"
#include "platform/db/procedures.h"
#include "platform/program_log.h"
#include "platform/db/statement_cache.h"

namespace db {
namespace {

std::atomic<int> g_serial{0};
thread_local std::set<Connection*> t_open;

// The backend's own words and never a bound value. PostgreSQL's first line only: the lines after
// it (DETAIL, LINE, CONTEXT) quote the failing row and the executed statement with its values.
// A value the first line still quotes (invalid input syntax for type numeric: "...") becomes ?.
QString backendMessage(const QSqlError& e, const Params& params = {})
{
    QString m = e.databaseText().trimmed();
    if (m.isEmpty())
        m = e.text().trimmed();
    m = m.section('\n', 0, 0).trimmed();
    if (m.startsWith("ERROR:"))
        m = m.mid(6).trimmed();
    for (const QVariant& p : params) {
        const QString v = bindable(p).toString();
        if (v.isEmpty())
            continue;
        for (const QString& quoted : {'"' + v + '"', '\'' + v + '\''})
            m.replace(quoted, "\"?\"");
        if (v.size() >= 4)
            m.replace(v, "?");
    }
    return m;
}

bool looksLikeTimestamp(const QString& s)
{
    return s.size() == 19 && s[4] == '-' && s[7] == '-' && s[10] == ' ' && s[13] == ':' && s[16] == ':';
}

// 'yyyy-MM-dd hh:mm:ss' by hand: QDateTime::fromString is the cost of a large list otherwise.
QDateTime parseTimestamp(const QString& s)
{
    auto num = [&](int from, int len) {
        int n = 0;
        for (int i = from; i < from + len; ++i) {
            const int d = s[i].unicode() - '0';
            if (d < 0 || d > 9)
                return -1;
            n = n * 10 + d;
        }
        return n;
    };
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    const QTime time(num(11, 2), num(14, 2), num(17, 2));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

}  // namespace

QVariant bindable(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<vb::Currency>())
        return v.value<vb::Currency>().toText();  // money goes in as plain decimal text
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toDateTime().toString("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toDate().toString("yyyy-MM-dd 00:00:00"));
    case QMetaType::Bool:
        return QString(v.toBool() ? "1" : "0");  // flags are text "0"/"1"
    default:
        return v;
    }
}

std::unique_ptr<Connection> Connection::open(const settings::Values& s)
{
    std::unique_ptr<Connection> c(new Connection);
    const int serial = ++g_serial;
    c->m_settings = s;
    c->m_backend = s.backend;
    c->m_name = QString("quarnelle-%1").arg(serial);
    c->m_hostId = QString("%1-%2-%3").arg(QSysInfo::machineHostName().left(20)).arg(QCoreApplication::applicationPid()).arg(serial);

    if (s.backend == settings::Backend::SQLite) {
        if (!QDir().mkpath(s.dataFolder))
            throw Error("connect", "cannot create the data folder " + s.dataFolder);
        c->m_db = QSqlDatabase::addDatabase("QSQLITE", c->m_name);
        c->m_db.setDatabaseName(QDir(s.dataFolder).filePath("quarnelle.db"));
        c->m_db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=15000");
    } else {
        QString options;
        if (!s.pgService.trimmed().isEmpty())
            options = "service=" + s.pgService.trimmed();
        if (!s.pgOptions.trimmed().isEmpty())
            options += ' ' + s.pgOptions.trimmed();
        if (backends::hasPasswordKeyword(options))
            throw Error("connect", "a password does not belong in the settings; use the PostgreSQL password file");
        c->m_db = QSqlDatabase::addDatabase("QPSQL", c->m_name);
        c->m_db.setConnectOptions(options.trimmed());
    }
    c->connect();
    return c;
}

// Opens m_db and sets up what each new session needs: the kept statements, the registered
// functions and the attached databases (SQLite), the time zone and the workstation key (PostgreSQL).
void Connection::connect()
{
    if (!m_db.open())
        throw Error("connect", backendMessage(m_db.lastError()));
    m_lost = false;
    m_statements = std::make_unique<StatementCache>(m_db);
    if (m_backend == settings::Backend::SQLite) {
        const QDir dir(m_settings.dataFolder);
        backends::registerSqliteFunctions(m_db, m_hostId);
        for (const QString& name : hospitalDatabases()) {
            QSqlQuery q(m_db);
            q.prepare("ATTACH DATABASE ? AS " + name);
            q.addBindValue(dir.filePath(name + ".db"));
            if (!q.exec())
                throw Error("attach " + name, backendMessage(q.lastError()));
        }
        // DELETE, not WAL: only then is a commit across attached files all-or-nothing.
        runRaw("PRAGMA journal_mode = DELETE");
        backends::removeLeftJournals(m_db, m_settings.dataFolder);
    } else {
        query("SELECT set_config('TimeZone', ?, false)", {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
        query("SELECT set_config('quarnelle.host_id', ?, false)", {m_hostId});
        // A kept statement is planned for the values of each run: the server's plan for any value
        // guesses how many rows a search's range holds and then reads a joined file whole.
        query("SELECT set_config('plan_cache_mode', 'force_custom_plan', false)");
    }
}

void Connection::reconnectIfLost()
{
    if (!m_lost || m_depth > 0)
        return;
    m_statements.reset();  // prepared on the session that went
    m_db.close();
    try {
        connect();
    } catch (const ConnectionLost&) {
        throw;
    } catch (const Error& e) {
        m_lost = true;
        throw ConnectionLost(e.statement(), e.message());
    }
    programlog::write("database", "connect", "The connection to the database is open again: " + serverDescription());
}

QString Connection::serverDescription()
{
    if (m_backend == settings::Backend::SQLite)
        return "SQLite in " + m_settings.dataFolder;
    return "PostgreSQL " + backends::postgresServer(m_db)
           + (m_settings.pgService.trimmed().isEmpty() ? QString() : " (service " + m_settings.pgService.trimmed() + ")");
}

void Connection::refuseInFailedTransaction(const QString& statement) const
{
    if (!m_failed)
        return;
    if (m_lost)
        throw ConnectionLost(statement, m_lostReason);
    throw Error(statement, "the transaction has failed and can only be rolled back");
}

Connection::~Connection()
{
    if (m_depth > 0 && !m_lost) {
        try {
            runRaw("ROLLBACK");
        } catch (...) {
        }
    }
    t_open.erase(this);
    m_statements.reset();  // deallocated while the connection is still open
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString Connection::ConnectionString() const
{
    if (m_backend == settings::Backend::SQLite)
        return "sqlite:" + m_settings.dataFolder;
    return "postgresql:" + m_settings.pgService + ' ' + m_settings.pgOptions;
}

const QString& Connection::rewritten(const QString& sql)
{
    // The program runs the same few hundred statements over and over.
    if (m_aliasGeneration != aliasGeneration()) {
        m_rewritten.clear();
        m_aliasGeneration = aliasGeneration();
    }
    auto it = m_rewritten.constFind(sql);
    if (it != m_rewritten.constEnd())
        return it.value();
    if (m_rewritten.size() > 2000)
        m_rewritten.clear();
    return m_rewritten.insert(sql, rewriteStatement(sql, m_backend)).value();
}

void Connection::executeDdl(const QString& sql)
{
    refuseInFailedTransaction(statementName(sql));
    reconnectIfLost();
    try {
        runRaw(rewriteStatement(sql, m_backend));
        // PostgreSQL refuses a kept plan whose tables changed shape ("cached plan must not change
        // result type"); SQLite compiles its statements again by itself.
        if (isPostgres())
            m_statements->clear();
    } catch (...) {
        if (m_depth > 0)
            m_failed = true;
        throw;
    }
}

void Connection::runRaw(const QString& sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        fail(sql, q.lastError(), {});
}

void Connection::fail(const QString& sql, const QSqlError& e, const Params& params)
{
    if (m_depth > 0)
        m_failed = true;
    QString message = backendMessage(e, params);
    if (!m_db.isOpen() || (isPostgres() && backends::postgresConnectionGone(m_db, e.nativeErrorCode()))) {
        m_lost = true;
        if (message.isEmpty())
            message = "no connection to the server";
        m_lostReason = message;
        throw ConnectionLost(statementName(sql), message);
    }
    throw Error(statementName(sql), message);
}

StatementCache::Lease Connection::prepareAndRun(const QString& sql, const Params& params)
{
    refuseInFailedTransaction(statementName(sql));
    reconnectIfLost();
    if (m_observer)
        m_observer(sql, params);
    const QString& text = rewritten(sql);
    StatementCache::Lease lease = m_statements->acquire(text, int(params.size()));
    QSqlQuery& q = lease.query();
    if (!lease.prepared()) {
        if (!q.prepare(text)) {
            lease.discard();
            fail(sql, q.lastError(), params);
        }
        lease.setPrepared();
    }
    for (int i = 0; i < int(params.size()); ++i)
        q.bindValue(i, bindable(params[i]));
    if (!q.exec())
        fail(sql, q.lastError(), params);
    return lease;
}

Recordset Connection::query(const QString& sql, const Params& params)
{
    StatementCache::Lease lease = prepareAndRun(sql, params);
    QSqlQuery& q = lease.query();
    const QSqlRecord rec = q.record();
    QStringList cols;
    std::vector<bool> numeric;
    for (int i = 0; i < rec.count(); ++i) {
        cols << rec.fieldName(i);
        numeric.push_back(rec.field(i).metaType().id() == QMetaType::Double);
    }
    std::vector<Row> rows;
    const bool sqlite = m_backend == settings::Backend::SQLite;
    while (q.next()) {
        Row r;
        r.reserve(cols.size());
        for (int i = 0; i < cols.size(); ++i) {
            QVariant v = q.value(i);
            if (v.metaType().id() == QMetaType::QString && !v.isNull()) {
                if (numeric[size_t(i)])
                    v = trimDecimalText(v.toString());  // NUMERIC arrives as exact text
                else if (sqlite && looksLikeTimestamp(v.toString())) {
                    if (const QDateTime d = parseTimestamp(v.toString()); d.isValid())
                        v = d;
                }
            }
            r << v;
        }
        rows.push_back(std::move(r));
    }
    if (q.lastError().isValid())
        fail(sql, q.lastError(), params);
    return Recordset(std::move(cols), std::move(rows));
}

int Connection::Execute(const QString& sql, const Params& params)
{
    StatementCache::Lease lease = prepareAndRun(sql, params);
    return lease.query().numRowsAffected();
}

int Connection::keptStatements() const { return m_statements->size(); }

Recordset Connection::proc(const QString& name, const Params& params)
{
    const Procedure* p = findProcedure(name);
    if (!p)
        throw Error(name, "no such procedure");
    refuseInFailedTransaction(name);
    try {
        return (*p)(*this, params);
    } catch (const ConnectionLost& e) {
        // The reason is the server's going, not the statement inside the procedure.
        throw ConnectionLost(name, e.message());
    } catch (const Error& e) {
        if (m_depth > 0)
            m_failed = true;
        // Name the procedure the caller called, with the statement that failed inside it.
        throw Error(name, e.description());
    }
}

void Connection::BeginTrans()
{
    if (m_depth == 0) {
        reconnectIfLost();
        runRaw(m_backend == settings::Backend::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
        m_failed = false;
        t_open.insert(this);
    }
    ++m_depth;
}

void Connection::CommitTrans()
{
    if (m_depth == 0)
        throw Error("COMMIT", "no transaction is open");
    if (m_failed) {
        RollbackTrans();
        throw Error("COMMIT", "the transaction had failed and was rolled back");
    }
    if (--m_depth > 0)
        return;
    t_open.erase(this);
    try {
        runRaw("COMMIT");
    } catch (...) {
        try {
            if (!m_lost)
                runRaw("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

void Connection::RollbackTrans()
{
    if (m_depth == 0)
        return;
    const bool failed = m_failed;
    m_depth = 0;
    m_failed = false;
    t_open.erase(this);
    // A lost connection's transaction went with it on the server.
    if (m_lost)
        return;
    runRaw("ROLLBACK");
    // A failed PostgreSQL transaction may have left a kept statement unusable (a plan the failure
    // invalidated); its statements are prepared afresh. Not inside the failed transaction: there
    // the server would refuse the DEALLOCATE too.
    if (failed && isPostgres())
        m_statements->clear();
}

TransactionGuard::~TransactionGuard()
{
    if (!m_done && m_c.inTransaction()) {
        try {
            m_c.RollbackTrans();
        } catch (...) {
        }
    }
}

void TransactionGuard::commit()
{
    m_done = true;
    m_c.CommitTrans();
}

int rollbackOpenTransactions()
{
    const std::set<Connection*> open = t_open;
    for (Connection* c : open) {
        try {
            c->RollbackTrans();
        } catch (...) {
        }
    }
    return int(open.size());
}

}  // namespace db

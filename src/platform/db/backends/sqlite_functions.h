#pragma once
// Functions the program's statements call that SQLite does not have, installed on every
// connection through the driver's handle: the layer's own (getdate, host_id, upper) and the
// hospital databases' scalar functions, which are C++ registered here before connections open.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "platform/db/recordset.h"

struct sqlite3;

namespace db::backends {

// What a registered function may do on the connection that calls it.
class SqliteCall {
public:
    explicit SqliteCall(sqlite3* handle) : m_handle(handle) {}
    // The first column of the first row (Null when there is no row). Names as in any statement;
    // values bound. Throws db::Error.
    QVariant scalar(const QString& sql, const Params& params = {}) const;

private:
    sqlite3* m_handle;
};

// Takes the call's arguments (Null, integer, real or text) and returns the result.
using SqliteFunction = std::function<QVariant(const SqliteCall& call, const Params& args)>;

// Installed on every connection opened after this; a name registered again is replaced. A
// statement calls it by its plain name (the layer drops the database part on SQLite).
void registerSqliteFunction(const QString& name, int argumentCount, SqliteFunction fn);

// Installs the layer's functions and every registered one; host id is this connection's key.
void registerSqliteFunctions(QSqlDatabase& db, const QString& hostId);

}  // namespace db::backends

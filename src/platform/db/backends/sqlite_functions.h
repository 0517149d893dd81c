#pragma once
// Functions the program's statements call that SQLite does not have, registered on every
// connection through the driver's handle.
#include <QSqlDatabase>
#include <QString>

namespace db::backends {

// getdate(), host_id() (this connection's key) and a Unicode upper().
void registerSqliteFunctions(QSqlDatabase& db, const QString& hostId);

}  // namespace db::backends

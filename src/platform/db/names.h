#pragma once
// Object names as the program writes them: `Db..object`, `Db.dbo.object` or `Db.object`, in any
// letter case. They are rewritten to `Db.object`, then the alias table is applied (one object that
// two databases name). Nothing is ever quoted, so names stay case-insensitive on both backends.
#include <QString>
#include <QStringList>

#include "platform/settings.h"

namespace db {

// The hospital databases: SQLite attached files, PostgreSQL schemas.
const QStringList& hospitalDatabases();

// Registers `from` as another name of `to` (both qualified, any form). Done once at start-up.
void registerAlias(const QString& from, const QString& to);
void clearAliases();
// Changes whenever the alias table does, so cached rewrites can be dropped.
int aliasGeneration();

// "Cardio..sp_X" -> "cardio.sp_x" after aliasing: the key procedures are registered under.
QString canonicalName(const QString& qualified);

// Rewrites every qualified name in a statement for the backend; string literals are left alone.
// On SQLite a qualified function call `Db.fn_X(` becomes `fn_X(`: functions there are per connection.
QString rewriteStatement(const QString& sql, settings::Backend backend);

}  // namespace db

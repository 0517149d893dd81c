#include "platform/db/backends/sqlite_functions.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

#include "platform/db/error.h"

namespace db::backends {
namespace {

void getdateFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toUtf8();
    sqlite3_result_text(ctx, now.constData(), int(now.size()), SQLITE_TRANSIENT);
}

void hostIdFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* id = static_cast<const QByteArray*>(sqlite3_user_data(ctx));
    sqlite3_result_text(ctx, id->constData(), int(id->size()), SQLITE_TRANSIENT);
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray up = QString::fromUtf8(t, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
    sqlite3_result_text(ctx, up.constData(), int(up.size()), SQLITE_TRANSIENT);
}

void freeId(void* p) { delete static_cast<QByteArray*>(p); }

}  // namespace

void registerSqliteFunctions(QSqlDatabase& db, const QString& hostId)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw Error("connect", "the SQLite driver gave no handle");
    sqlite3* h = *static_cast<sqlite3* const*>(v.constData());
    const int flags = SQLITE_UTF8;
    int rc = sqlite3_create_function_v2(h, "getdate", 0, flags, nullptr, getdateFn, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "host_id", 0, flags | SQLITE_DETERMINISTIC, new QByteArray(hostId.toUtf8()), hostIdFn,
                                        nullptr, nullptr, freeId);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "upper", 1, flags | SQLITE_DETERMINISTIC, nullptr, upperFn, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw Error("connect", QString::fromUtf8(sqlite3_errmsg(h)));
}

}  // namespace db::backends

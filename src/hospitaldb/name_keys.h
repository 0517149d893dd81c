#pragma once
// The names the searches compare, in SQL, spelled once: the statements and the indexes that serve
// them must write the same expression (SQLite uses an expression index only for its own spelling).
// The code search's doctor name is the component's (Sennavic::doctorSearchName).
#include <QString>

#include "platform/db/schema.h"
#include "platform/db/text.h"

namespace hospitaldb {

// The schema version that added the indexes the searches read.
inline constexpr int kSearchIndexVersion = 17;

// "LASTNAME, FIRSTNAME MIDDLENAME" of a row of tbMaster or tbCashPatient aliased `t` ("" in an
// index).
inline QString patientFullName(const QString& t = {})
{
    const QString p = t.isEmpty() ? QString() : t + '.';
    return QString("TRIM(COALESCE(%1LastName, '') || ', ' || COALESCE(%1FirstName, '') || ' ' || COALESCE(%1MiddleName, ''))").arg(p);
}

// A search by the start of a number or code reads the table's key on SQLite; PostgreSQL's key
// index compares by the collation, so the prefix has an index of its own.
inline db::schema::Index prefixIndex(const QString& table, const QString& column)
{
    return db::schema::Index{"ix_" + table + '_' + column + "_prefix", {column}, false, kSearchIndexVersion}
        .forPrefixes()
        .onlyOn(settings::Backend::PostgreSQL);
}

// A search by the start of a name reads the upper-cased name.
inline db::schema::Index nameIndex(const QString& name, const QString& expr)
{
    return db::schema::Index{name, {db::upperKey(expr)}, false, kSearchIndexVersion}.forPrefixes();
}

// The assessment's patient list reads its pages in the names' order (last, first, middle name,
// then the number) from this index.
inline constexpr int kNamesOrderVersion = 32;
inline db::schema::Index namesOrderIndex(const QString& table)
{
    return db::schema::Index{"ix_" + table + "_Names", {"LastName", "FirstName", "MiddleName", "HospNum"}, false, kNamesOrderVersion};
}

}  // namespace hospitaldb

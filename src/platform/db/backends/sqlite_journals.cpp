#include "platform/db/backends/sqlite_journals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace db::backends {
namespace {

// A journal names its super-journal, by its full path, in its last record.
bool namesSuperJournal(const QString& journal, const QString& superJournal)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        return true;  // unreadable: assume it still needs it
    constexpr qint64 kTail = 64 * 1024;
    if (f.size() > kTail)
        f.seek(f.size() - kTail);
    return f.readAll().contains(QFileInfo(superJournal).fileName().toUtf8());
}

}  // namespace

void removeLeftJournals(QSqlDatabase& db, const QString& folder)
{
    const QDir dir(folder);
    const auto superJournals = [&] { return dir.entryList({"quarnelle.db-mj*"}, QDir::Files | QDir::Hidden); };
    const auto journals = [&] { return dir.entryList({"*.db-journal"}, QDir::Files | QDir::Hidden); };
    if (superJournals().isEmpty() && journals().isEmpty())
        return;
    QSqlQuery q(db);
    // A write transaction on every attached file: no commit of another program is under way. A
    // start does not wait for another program's save: the files go at a later start.
    const int busyWait = q.exec("PRAGMA busy_timeout") && q.next() ? q.value(0).toInt() : 0;
    q.exec("PRAGMA busy_timeout = 0");
    const bool locked = q.exec("BEGIN IMMEDIATE");
    q.exec(QString("PRAGMA busy_timeout = %1").arg(busyWait));
    if (!locked) {
        q.exec("ROLLBACK");  // whatever part of the locks it took
        return;
    }
    // Every hot journal of the attached files is rolled back now; a journal of theirs left is one
    // SQLite does not count as hot (its program was killed before it changed the file).
    QStringList attached;
    if (q.exec("PRAGMA database_list"))
        while (q.next())
            attached << QFileInfo(q.value(2).toString()).fileName() + "-journal";
    QStringList left;
    for (const QString& j : journals())
        if (attached.contains(j))
            left << j;
    for (const QString& name : superJournals()) {
        bool named = false;
        for (const QString& j : left)
            named = named || namesSuperJournal(dir.filePath(j), name);
        if (!named)
            QFile::remove(dir.filePath(name));
    }
    for (const QString& j : left)
        QFile::remove(dir.filePath(j));
    q.exec("ROLLBACK");
}

}  // namespace db::backends

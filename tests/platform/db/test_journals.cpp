// SQLite's journals in the data folder: what a program killed in the middle of a save leaves is
// rolled back, and its super-journals removed, by the next start; every saved row stays.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "support/testdb.h"

using db::schema::Table;
using db::schema::Type;

namespace {

db::schema::Schema journalSchema()
{
    db::schema::Schema s;
    s.add(Table{"Clinical_area", "tbNote", {{"NoteId", Type::Text}, {"Body", Type::Text}}, {"NoteId"}});
    s.add(Table{"Billing", "tbCharge", {{"RefNum", Type::Text}, {"Amount", Type::Money}}, {"RefNum"}});
    return s;
}

QStringList filesOf(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

// A super-journal as SQLite writes it: the full paths of its files' journals, each ending in a NUL.
void writeSuperJournal(const QString& path, const QStringList& journals)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString& j : journals)
        f.write(j.toUtf8() + '\0');
}

TEST(DbJournals, AStartAfterAKilledSaveRemovesItsSuperJournalsAndKeepsEverySavedRow)
{
    if (testsupport::usePostgres())
        GTEST_SKIP() << "SQLite's files only";
    testsupport::TestDatabase database(journalSchema(), "journals");
    auto saver = database.open();
    const QString folder = database.values().dataFolder;
    // Saved before: one save across both files, committed.
    {
        db::TransactionGuard tx(*saver);
        saver->Execute("INSERT INTO Clinical_area..tbNote (NoteId, Body) VALUES (?, ?)", {"1", "saved"});
        saver->Execute("INSERT INTO Billing..tbCharge (RefNum, Amount) VALUES (?, ?)", {"C1W", "12.5"});
        tx.commit();
    }
    EXPECT_EQ(filesOf(folder, "quarnelle.db-mj*"), QStringList{});

    // A save across both files under way: the program is killed as it commits. The disk then holds
    // the files as they were, the files' hot journals and the super-journal naming them (made
    // before the journals name it), and one left by an earlier kill whose journals are gone.
    QTemporaryDir after;
    db::TransactionGuard tx(*saver);
    saver->Execute("INSERT INTO Clinical_area..tbNote (NoteId, Body) VALUES (?, ?)", {"2", "never committed"});
    saver->Execute("UPDATE Billing..tbCharge SET Amount = ? WHERE RefNum = ?", {"99", "C1W"});
    const QStringList journals = filesOf(folder, "*-journal");
    ASSERT_EQ(journals, (QStringList{"Billing.db-journal", "Clinical_area.db-journal"}));
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(folder).filePath(name), QDir(after.path()).filePath(name))) << name.toStdString();
    writeSuperJournal(QDir(after.path()).filePath("quarnelle.db-mj1A2B3C9D4"),
                      {QDir(after.path()).filePath(journals[0]), QDir(after.path()).filePath(journals[1])});
    writeSuperJournal(QDir(after.path()).filePath("quarnelle.db-mj0F0E0D9C8"), {QDir(after.path()).filePath("Cardio.db-journal")});
    // An unrelated file of the folder stays.
    writeSuperJournal(QDir(after.path()).filePath("quarnelle.db-kept"), {});

    settings::Values restart = database.values();
    restart.dataFolder = after.path();
    auto started = db::Connection::open(restart);
    EXPECT_EQ(filesOf(after.path(), "quarnelle.db-mj*"), QStringList{});
    EXPECT_EQ(filesOf(after.path(), "*-journal"), QStringList{});
    EXPECT_EQ(filesOf(after.path(), "quarnelle.db-kept"), QStringList{"quarnelle.db-kept"});
    EXPECT_EQ(started->query("SELECT NoteId, Body FROM Clinical_area..tbNote").RecordCount(), 1);
    EXPECT_EQ(started->query("SELECT Body FROM Clinical_area..tbNote WHERE NoteId = ?", {"1"}).text(0, "Body"), "saved");
    EXPECT_EQ(started->query("SELECT Amount FROM Billing..tbCharge WHERE RefNum = ?", {"C1W"}).text(0, "Amount"), "12.5");
    // The started program saves as before.
    started->Execute("INSERT INTO Clinical_area..tbNote (NoteId, Body) VALUES (?, ?)", {"2", "after the start"});
    EXPECT_EQ(started->query("SELECT Body FROM Clinical_area..tbNote WHERE NoteId = ?", {"2"}).text(0, "Body"), "after the start");
}

TEST(DbJournals, ASuperJournalOfACommitUnderWayOnAnotherConnectionIsLeftAlone)
{
    if (testsupport::usePostgres())
        GTEST_SKIP() << "SQLite's files only";
    testsupport::TestDatabase database(journalSchema(), "journals");
    auto writer = database.open();
    const QString folder = database.values().dataFolder;
    // Another workstation holds the write lock: a super-journal there may be its commit's.
    db::TransactionGuard tx(*writer);
    writer->Execute("INSERT INTO Clinical_area..tbNote (NoteId, Body) VALUES (?, ?)", {"1", "under way"});
    writer->Execute("INSERT INTO Billing..tbCharge (RefNum, Amount) VALUES (?, ?)", {"C1W", "1"});
    const QString superJournal = QDir(folder).filePath("quarnelle.db-mj1A2B3C9D4");
    writeSuperJournal(superJournal, {});
    settings::Values busy = database.values();
    busy.dataFolder = folder;
    auto other = db::Connection::open(busy);
    EXPECT_TRUE(QFile::exists(superJournal));
    tx.commit();
    QFile::remove(superJournal);
}

}  // namespace

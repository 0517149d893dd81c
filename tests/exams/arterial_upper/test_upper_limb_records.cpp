// The upper-limb arterial and the fistula duplex records: 96 texts each, kept in their own Cardio
// tables by request number, the risk remarks saved last.
#include <gtest/gtest.h>

#include <set>

#include "exams/arterial_upper/upper_limb_record.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "support/hospitaltest.h"
#include "support/procedure_spy.h"

namespace {

using exams::UpperLimbDuplexRecord;

// One row of test parameters. Both duplex records are reached through their common base, so each
// parameterized test body is written once and runs for both tables.
struct Kind {
    const char* name;
    UpperLimbDuplexRecord& (*shared)();           // the program-wide instance
    // Each call makes a new record owned by the caller. What it holds after a search can therefore
    // not be left over from the shared instance.
    std::unique_ptr<UpperLimbDuplexRecord> (*fresh)();
    const char* table;
    const char* procedure;
};

// The lambdas capture nothing and so convert to plain function pointers. Building this table
// touches no record; the instances are reached only when a test calls them.
const Kind kKinds[] = {
    {"ArterialUpper", [] () -> UpperLimbDuplexRecord& { return modHeartStart::gArterialUpper(); },
     [] { return std::unique_ptr<UpperLimbDuplexRecord>(new clsArterialUpper); }, "Cardio..tbHrt_ExamArterialUpper",
     "Cardio..sp_HrtExamArterialUpper"},
    {"ArterioFistula", [] () -> UpperLimbDuplexRecord& { return modHeartStart::gArterioFistula(); },
     [] { return std::unique_ptr<UpperLimbDuplexRecord>(new clsArterioFistula); }, "Cardio..tbHrt_ExamArterioFistula",
     "Cardio..sp_HrtExamArterioFistula"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Kind.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

// HospitalTest already brings the GoogleTest base class, so only the parameter interface is added
// here; TestWithParam would bring in a second one.
class UpperLimbRecord : public HospitalTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Every field a text of its own: its name, an apostrophe, a line break and its place.
    static void fill(UpperLimbDuplexRecord& r, const QString& mark)
    {
        // The name and index make a text unique within the record, and the mark tells one fill
        // from the next. Field i called LStenosis5 gets "LStenosis5 O'Neil", a line break, then
        // "first " and i.
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, r.name(i) + " O'Neil\n" + mark + QString::number(i));
        // Must follow the loop, which also writes a filler text into RequestNum. The tests search
        // for this number.
        r.setRequestNum("M24-0001");
    }
    void save(UpperLimbDuplexRecord& r)
    {
        // The commit is reached only when save returns; an exception from it skips the commit.
        db::TransactionGuard tx(conn());
        r.save();
        tx.commit();
    }
    // Counts the whole table with no condition on the number, so a stray row under any other key
    // would show up too.
    int storedRows() { return conn().query(QString("SELECT RequestNum FROM ") + GetParam().table).RecordCount(); }
};

TEST_P(UpperLimbRecord, EveryFieldComesBackByNameAndTheKeyIsTrimmed)
{
    UpperLimbDuplexRecord& r = GetParam().shared();
    ASSERT_EQ(r.count(), 96);
    std::set<QString> names;
    for (int i = 0; i < r.count(); ++i)
        names.insert(r.name(i));
    // The set drops duplicates, so 96 entries prove the names distinct. Looking a field up by name
    // depends on that.
    EXPECT_EQ(names.size(), 96u);
    // Has to run before the first fill. The instance is shared by the whole program, so this also
    // fails if values from an earlier test are still in it.
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(r.value(i), "") << r.name(i).toStdString();
    fill(r, "first ");
    save(r);

    // A separate object, so equal values below must have travelled through the table.
    auto found = GetParam().fresh();
    ASSERT_TRUE(found->search("  M24-0001 "));
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(found->field(r.name(i)), r.value(i)) << r.name(i).toStdString();
    // Named accessors and numbered runs reach the fields of their names.
    const std::vector<std::pair<QString, QString>> named{
        {found->RiskRemarks(1), "RiskRemarks1"},   {found->RiskRemarks(7), "RiskRemarks7"},   {found->ReferralSource(), "ReferralSource"},
        {found->RightIndic(12), "RightIndic12"},   {found->LeftIndic(1), "LeftIndic1"},       {found->IndicationDate(), "IndicationDate"},
        {found->IndicationCatNo(), "IndicationCatNo"}, {found->RiskFactor(5), "RiskFactor5"}, {found->PulsesRight(3), "PulsesRight3"},
        {found->PulsesLeft(1), "PulsesLeft1"},     {found->RVelocity(4), "RVelocity4"},       {found->RReversal(1), "RReversal1"},
        {found->RPlaque(5), "RPlaque5"},           {found->RStenosis(5), "RStenosis5"},       {found->LVelocity(1), "LVelocity1"},
        {found->LReversal(2), "LReversal2"},       {found->LPlaque(3), "LPlaque3"},           {found->LStenosis(5), "LStenosis5"},
        {found->RightConclusion(), "RightConclusion"}, {found->LeftConclusion(), "LeftConclusion"}, {found->DateUpdate(), "DateUpdate"},
        {found->DateExam(), "DateExam"},           {found->PatAge(), "PatAge"},               {found->DateOfBirth(), "DateOfBirth"}};
    // The numbered accessors count from 1: RVelocity(4) must return the text that begins with
    // "RVelocity4 O'Neil". The index at the end of the text is left out of the comparison.
    for (const auto& [value, name] : named)
        EXPECT_TRUE(value.startsWith(name + " O'Neil\nfirst ")) << name.toStdString();

    // A second save replaces the row.
    fill(r, "second ");
    r.setIndicationCatNo("");
    save(r);
    ASSERT_TRUE(found->search("M24-0001"));
    EXPECT_EQ(found->LStenosis(5), r.LStenosis(5));
    EXPECT_EQ(found->RiskRemarks(7), r.RiskRemarks(7));
    EXPECT_EQ(storedRows(), 1);
    // An empty field is stored as empty text, not as Null.
    EXPECT_EQ(conn().query(QString("SELECT RequestNum FROM ") + GetParam().table + " WHERE IndicationCatNo = ?", {""}).RecordCount(), 1);

    // A miss clears every field, the request number too; an all-blank number is the empty one.
    for (const QString& miss : {QString("M24-0002"), QString("   ")}) {
        // Filled again before each miss; otherwise the second round would find the fields already
        // emptied by the first.
        fill(*found, "loaded ");
        EXPECT_FALSE(found->search(miss));
        for (int i = 0; i < found->count(); ++i)
            EXPECT_EQ(found->value(i), "") << found->name(i).toStdString();
    }
}

TEST_P(UpperLimbRecord, TheProcedureTakesTheRemarksLast)
{
    struct Case {
        int position;  // among the procedure's values, from 1
        const char* field;
    };
    // The places mark where runs begin and end. RightIndic1 at 8 and LeftIndic1 at 20 leave 12
    // right indications; RiskRemarks1 at 90 and RiskRemarks7 at 96 put the seven remarks at the
    // very end.
    const std::vector<Case> cases{{1, "RequestNum"},       {2, "FileNum"},        {4, "DateExam"},         {7, "ReferralSource"},
                                  {8, "RightIndic1"},      {20, "LeftIndic1"},    {32, "IndicationDate"},  {33, "IndicationCatNo"},
                                  {34, "RiskFactor1"},     {40, "RiskFactor7"},   {41, "PulsesRight1"},    {46, "PulsesLeft3"},
                                  {47, "RVelocity1"},      {52, "RReversal1"},    {57, "RPlaque1"},        {66, "RStenosis5"},
                                  {67, "LVelocity1"},      {86, "LStenosis5"},    {87, "RightConclusion"}, {88, "LeftConclusion"},
                                  {89, "DateUpdate"},      {90, "RiskRemarks1"},  {96, "RiskRemarks7"}};
    QStringList calls;
    // The spy has to be in place before the save, as it notes calls from here on.
    testsupport::spyOnProcedures({{"record", GetParam().procedure}}, calls);
    auto r = GetParam().fresh();
    // Each value is its own field's name, so the text found at a position says which field was
    // sent there.
    for (int i = 0; i < r->count(); ++i)
        r->setValue(i, r->name(i));
    save(*r);
    ASSERT_EQ(calls.size(), 1);
    // The spy writes a call as "record [a],[b]". Cutting the prefix and the last bracket leaves
    // "a],[b", which splits into a and b. This works because field names contain no brackets.
    const QStringList values = calls[0].mid(QString("record [").size()).chopped(1).split("],[");
    // Stops the test before the lookups below could index past the end of a shorter list.
    ASSERT_EQ(values.size(), 96);
    for (const Case& c : cases)
        EXPECT_EQ(values[c.position - 1], c.field) << c.position;
    // Each field once.
    EXPECT_EQ(std::set<QString>(values.begin(), values.end()).size(), 96u);
}

TEST_P(UpperLimbRecord, ASaveStraightAfterASearchSendsBackWhatItLoadedTheUpdateDateAndNullsIncluded)
{
    auto r = GetParam().fresh();
    fill(*r, "stored ");
    save(*r);
    // The row as the table holds it: an update date set there, a column left Null.
    conn().Execute(QString("UPDATE ") + GetParam().table + " SET DateUpdate = ?, LPlaque2 = NULL WHERE RequestNum = ?",
                   {"03/07/2024 10:15:00 AM", "M24-0001"});

    UpperLimbDuplexRecord& shared = GetParam().shared();
    ASSERT_TRUE(shared.search("M24-0001"));
    EXPECT_EQ(shared.DateUpdate(), "03/07/2024 10:15:00 AM");
    EXPECT_EQ(shared.LPlaque(2), "");
    // Taken between the search and the save, so the comparison is with what was loaded and not
    // with anything the save might change.
    const QStringList loaded = shared.saveValues();
    QStringList calls;
    // Installed only now, so the first save, which put the row there, is not among the calls and
    // exactly one is expected.
    testsupport::spyOnProcedures({{"record", GetParam().procedure}}, calls);
    save(shared);
    ASSERT_EQ(calls.size(), 1);
    QStringList sent;
    for (const QString& v : loaded)
        sent << "[" + v + "]";
    EXPECT_EQ(calls[0], "record " + sent.join(','));
    // Index 88 is position 89 of the procedure, the place of DateUpdate.
    EXPECT_EQ(sent[88], "[03/07/2024 10:15:00 AM]");
}

TEST_P(UpperLimbRecord, ASaveTheDatabaseRefusesReachesTheCallerAndWritesNothing)
{
    auto r = GetParam().fresh();
    fill(*r, "refused ");
    r->setRequestNum("   ");
    // Taken after the number was blanked, so the last check compares the record exactly as it went
    // into the refused save.
    const QStringList values = r->saveValues();
    {
        // The guard's scope ends without a commit, and the rows are counted only after that.
        db::TransactionGuard tx(conn());
        EXPECT_THROW(r->save(), db::Error);
    }
    EXPECT_EQ(storedRows(), 0);
    // The fields as they were.
    EXPECT_EQ(r->saveValues(), values);
}

// The name becomes the suffix of each test, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Both, UpperLimbRecord, ::testing::ValuesIn(kKinds), [](const auto& info) { return std::string(info.param.name); });

// A fixture without a parameter, for the test that needs both concrete records at once.
class UpperLimbRecords : public HospitalTest {};

TEST_F(UpperLimbRecords, AValueSetInOneRecordNeverShowsInTheOther)
{
    clsArterialUpper& upper = modHeartStart::gArterialUpper();
    clsArterioFistula& fistula = modHeartStart::gArterioFistula();
    upper.setRequestNum("M24-0001");
    upper.setRVelocity(4, "RADIAL 45");
    upper.setRiskRemarks(1, "20 PACK YEARS");
    // Nothing is saved yet, so this shows that the two instances share no fields in memory.
    EXPECT_EQ(fistula.RequestNum(), "");
    EXPECT_EQ(fistula.RVelocity(4), "");
    EXPECT_EQ(fistula.RiskRemarks(1), "");
    {
        db::TransactionGuard tx(conn());
        upper.SaveArterialUpper();
        tx.commit();
    }
    // The number now exists in the other table only, so this search must miss. A miss clears the
    // record, which is why the number is set again below.
    EXPECT_FALSE(fistula.SearchArterioFistula("M24-0001"));
    EXPECT_EQ(upper.RVelocity(4), "RADIAL 45");

    fistula.setRequestNum("M24-0001");
    fistula.setRVelocity(4, "RADIAL 120");
    {
        db::TransactionGuard tx(conn());
        fistula.SaveArterioFistula();
        tx.commit();
    }
    // Both tables now hold a row under the same number, and each search must bring back its own
    // velocity, 45 here and 120 for the fistula.
    ASSERT_TRUE(upper.SearchArterialUpper("M24-0001"));
    EXPECT_EQ(upper.RVelocity(4), "RADIAL 45");
    EXPECT_EQ(upper.RiskRemarks(1), "20 PACK YEARS");
    ASSERT_TRUE(fistula.SearchArterioFistula("M24-0001"));
    EXPECT_EQ(fistula.RVelocity(4), "RADIAL 120");
    EXPECT_EQ(fistula.RiskRemarks(1), "");
}

}  // namespace

// The dobutamine stress echo record: 165 texts kept in the cardiology database by request number.
#include <gtest/gtest.h>

#include <set>

#include "exams/dobutamine/clsDobutamine.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "support/hospitaltest.h"
#include "support/procedure_spy.h"

namespace {

// The fixture writes through one record and reads back through another; both helpers leave the
// record filled, so a case can compare it with what comes back.
class DobutamineRecord : public HospitalTest {
protected:
    // Every field a text of its own: its name, an apostrophe, a line break, blanks and its place.
    static void fill(clsDobutamine& r, const QString& mark)
    {
        // Index 0 with the mark "first " gives " PMHR70 O'Neil", a line break, then "first 0" in
        // quotes and a closing blank. The place number keeps two fields from sharing a text even
        // if their names were mixed up.
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, " " + r.name(i) + " O'Neil\n\"" + mark + QString::number(i) + "\" ");
        // The loop has overwritten the request number as well, so the key the search needs is put
        // back last.
        r.setRequestNum("F24-0001");
    }
    void save(clsDobutamine& r)
    {
        db::TransactionGuard tx(conn());
        r.SavedDobutamine();
        tx.commit();
    }
};

TEST_F(DobutamineRecord, EveryFieldComesBackByNameAPaddedKeyFindsItASecondSaveReplacesItAndAMissClearsAll)
{
    // This is the application's shared record, and it must still be blank here. The search below
    // goes into a separate object, so what it shows can only have come from the database.
    clsDobutamine& r = modHeartStart::gDobutamine();
    ASSERT_EQ(r.count(), 165);
    std::set<QString> names;
    for (int i = 0; i < r.count(); ++i)
        names.insert(r.name(i).toLower());
    EXPECT_EQ(names.size(), 165u);
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(r.value(i), "") << r.name(i).toStdString();
    fill(r, "first ");
    save(r);

    clsDobutamine found;
    ASSERT_TRUE(found.SearchDobutamine("  F24-0001 "));
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(found.field(r.name(i)), r.value(i)) << r.name(i).toStdString();
    // The named accessors and the numbered runs reach their own fields.
    const std::vector<std::pair<QString, QString>> accessors{
        {found.PMHR70(), "PMHR70"},          {found.Stage(3), "Stage3"},           {found.LADPrex(1), "LADPrex1"},
        {found.LADDist(12), "LADDist12"},    {found.BP(3), "BP3"},                 {found.Arrhythma(12), "Arrhythma12"},
        {found.Remarks(12), "Remarks12"},    {found.ReasonForStop(9), "ReasonForStop9"}, {found.Arrhythmia(), "Arrhythmia"},
        {found.ConcIschem(), "ConcIschem"},  {found.AbUnder(4), "AbUnder4"},       {found.AbUnderMI(1), "AbUnderMI1"},
        {found.AbUnderIschemia(4), "AbUnderIschemia4"}, {found.Comments(), "Comments"}, {found.TapeNo(), "TapeNo"},
        {found.Resting2DEcho(), "Resting2DEcho"}, {found.MinsExtension(), "MinsExtension"}, {found.Height(), "Height"}};
    for (const auto& [value, name] : accessors)
        EXPECT_EQ(value, found.field(name)) << name.toStdString();

    // A second save replaces the row.
    fill(r, "second ");
    // Emptied after the fill, which would otherwise put text back into it.
    r.setComments("");
    save(r);
    ASSERT_TRUE(found.SearchDobutamine("F24-0001"));
    EXPECT_EQ(found.Remarks(7), r.Remarks(7));
    EXPECT_EQ(found.Comments(), "");
    EXPECT_EQ(conn().query("SELECT RequestNum FROM Cardio..tbHrt_Dobutamine").RecordCount(), 1);
    // An empty field is stored as empty text, not as Null.
    EXPECT_EQ(conn().query("SELECT RequestNum FROM Cardio..tbHrt_Dobutamine WHERE Comments = ?", {""}).RecordCount(), 1);

    // A miss clears every field, the request number too.
    EXPECT_FALSE(found.SearchDobutamine("F24-0002"));
    // The object still held the row of the last hit, so leftovers of that row would show here.
    for (int i = 0; i < found.count(); ++i)
        EXPECT_EQ(found.value(i), "") << found.name(i).toStdString();
}

TEST_F(DobutamineRecord, TheProcedureTakesTheRequestFirstAndPMHR70AsItsHundredAndSixtyThirdValue)
{
    struct Case {
        int position;  // among the procedure's values, from 1
        const char* field;
    };
    // Twelve rows for each of ten columns start at 13: LADPrex takes 13 to 24, LADDist 25 to 36,
    // and BP, the sixth, 73 to 84. The last column ends at 132, and the reasons follow.
    const std::vector<Case> cases{{1, "RequestNum"},       {3, "DateExam"},         {5, "Height"},       {10, "Stage1"},
                                  {13, "LADPrex1"},        {24, "LADPrex12"},       {25, "LADDist1"},    {84, "BP12"},
                                  {132, "Remarks12"},      {133, "ReasonForStop1"}, {142, "Arrhythmia"}, {148, "ConcAbnormal"},
                                  {160, "AbUnderIschemia4"}, {162, "TapeNo"},       {163, "PMHR70"},     {164, "Resting2DEcho"},
                                  {165, "MinsExtension"}};
    QStringList calls;
    testsupport::spyOnProcedures({{"dobutamine", "Cardio..sp_HrtExam_Dobutamine"}}, calls);
    clsDobutamine r;
    EXPECT_EQ(r.name(0), "PMHR70");
    EXPECT_EQ(r.name(1), "RequestNum");
    // Each field carries its own name, so the text found at a position tells which field was sent
    // there. PMHR70 is first in the record but 163rd in the call.
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, r.name(i));
    save(r);
    ASSERT_EQ(calls.size(), 1);
    // The spy's line reads "dobutamine [a],[b],...,[z]". The prefix and the last bracket are cut
    // off, and the rest splits at "],[", which works because no field name holds a bracket.
    const QStringList values = calls[0].mid(QString("dobutamine [").size()).chopped(1).split("],[");
    ASSERT_EQ(values.size(), 165);
    for (const Case& c : cases)
        EXPECT_EQ(values[c.position - 1], c.field) << c.position;
}

}  // namespace

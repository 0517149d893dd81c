// The venous duplex record: 188 texts kept in the cardiology database by request number.
#include <gtest/gtest.h>

#include <set>

#include "charging/request_save_test.h"
#include "exams/venous/clsVenousLower.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "support/hospitaltest.h"
#include "support/procedure_spy.h"

namespace {

class VenousRecord : public HospitalTest {
protected:
    // Every field a text of its own: its name, an apostrophe, SQL words, a line break, its place.
    static void fill(clsVenousLower& r, const QString& mark)
    {
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, r.name(i) + " O'Neil'); DROP TABLE x; --\n" + mark + QString::number(i));
        r.setRequestNum("H24-0001");
    }
    void save(clsVenousLower& r)
    {
        db::TransactionGuard tx(conn());
        r.SaveVenousLower();
        tx.commit();
    }
    int rowsOf(const QString& request)
    {
        return conn().query("SELECT RequestNum FROM Cardio..tbHrt_ExamVenousLower WHERE RequestNum = ?", {request}).RecordCount();
    }
};

TEST_F(VenousRecord, TheProcedureTakesTheHeaderFirstAndTheRemarksCavaFlowAndClotLast)
{
    struct Case {
        int position;  // among the procedure's values, from 1
        const char* field;
    };
    const std::vector<Case> cases{{1, "RequestNum"},      {7, "ReferralSource"},  {12, "RightIndic5"},     {33, "LeftIndic13"},
                                  {34, "IndicationDate"}, {36, "RiskFactor1"},    {43, "RiskFactor8"},     {55, "PulsesLeft6"},
                                  {57, "DuplexFindings"}, {58, "RightSphon1"},    {97, "RightReflux10"},   {117, "RightClot10"},
                                  {118, "LeftSphon1"},    {152, "LeftReflux5"},   {177, "LeftClot10"},     {178, "DateUpdate"},
                                  {179, "CavaFlow"},      {180, "Clot"},          {181, "RiskRemarks1"},   {188, "RiskRemarks8"}};
    QStringList calls;
    testsupport::spyOnProcedures({{"venous", "Cardio..sp_HrtExamVenousLower"}}, calls);
    clsVenousLower r;
    ASSERT_EQ(r.count(), 188);
    // The record's own order starts with the remarks, Clot and CavaFlow.
    EXPECT_EQ(r.name(0), "RiskRemarks1");
    EXPECT_EQ(r.name(8), "Clot");
    EXPECT_EQ(r.name(9), "CavaFlow");
    EXPECT_EQ(r.name(10), "RequestNum");
    EXPECT_EQ(r.name(187), "DateUpdate");
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, r.name(i));
    save(r);
    ASSERT_EQ(calls.size(), 1);
    const QStringList values = calls[0].mid(QString("venous [").size()).chopped(1).split("],[");
    ASSERT_EQ(values.size(), 188);
    for (const Case& c : cases)
        EXPECT_EQ(values[c.position - 1], c.field) << c.position;
    // Named accessors and numbered runs reach the fields of their names.
    EXPECT_EQ(r.LeftReflux(5), "LeftReflux5");
    EXPECT_EQ(r.RightSphon(1), "RightSphon1");
    EXPECT_EQ(r.RiskRemarks(8), "RiskRemarks8");
    EXPECT_EQ(r.RiskFactor(8), "RiskFactor8");
    EXPECT_EQ(r.PulsesRight(6), "PulsesRight6");
    EXPECT_EQ(r.LeftClot(10), "LeftClot10");
    EXPECT_EQ(r.CavaFlow(), "CavaFlow");
    EXPECT_EQ(r.DateUpdate(), "DateUpdate");
}

TEST_F(VenousRecord, EveryFieldComesBackAsTypedByAPaddedKeyAndAMissClearsThemAll)
{
    clsVenousLower& r = modHeartStart::gVenousLower();
    std::set<QString> names;
    for (int i = 0; i < r.count(); ++i)
        names.insert(r.name(i));
    EXPECT_EQ(names.size(), 188u);
    fill(r, "first ");
    save(r);
    // The save changes no field.
    EXPECT_TRUE(r.Clot().startsWith("Clot O'Neil"));

    clsVenousLower found;
    ASSERT_TRUE(found.SearchVenousLower("  H24-0001 "));
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(found.field(r.name(i)), r.value(i)) << r.name(i).toStdString();

    // A second save replaces the row; an empty field is stored as empty text, not as Null.
    fill(r, "second ");
    r.setIndicationCatNo("");
    save(r);
    EXPECT_EQ(rowsOf("H24-0001"), 1);
    ASSERT_TRUE(found.SearchVenousLower("H24-0001"));
    EXPECT_EQ(found.LeftSphon(5), r.LeftSphon(5));
    EXPECT_EQ(conn().query("SELECT RequestNum FROM Cardio..tbHrt_ExamVenousLower WHERE IndicationCatNo = ?", {""}).RecordCount(), 1);

    // A Null column reads as empty text, the others as stored.
    conn().Execute("UPDATE Cardio..tbHrt_ExamVenousLower SET Clot = NULL WHERE RequestNum = ?", {"H24-0001"});
    ASSERT_TRUE(found.SearchVenousLower("H24-0001"));
    EXPECT_EQ(found.Clot(), "");
    EXPECT_EQ(found.CavaFlow(), r.CavaFlow());

    // A miss clears every field, the request number too.
    EXPECT_FALSE(found.SearchVenousLower("H24-0002"));
    for (int i = 0; i < found.count(); ++i)
        EXPECT_EQ(found.value(i), "") << found.name(i).toStdString();
}

TEST_F(VenousRecord, AFailingSaveFailsItsCallerAndChangesNoField)
{
    clsVenousLower r;
    fill(r, "kept ");
    const QString clot = r.Clot();
    {
        requestsave::FailingProcedure fail("Cardio..sp_HrtExamVenousLower");
        db::TransactionGuard tx(conn());
        EXPECT_THROW(r.SaveVenousLower(), db::Error);
    }
    EXPECT_EQ(r.Clot(), clot);
    EXPECT_EQ(rowsOf("H24-0001"), 0);
    // A request number of blanks is refused: the row would have no key.
    r.setRequestNum("   ");
    db::TransactionGuard tx(conn());
    EXPECT_THROW(r.SaveVenousLower(), db::Error);
}

}  // namespace

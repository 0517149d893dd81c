// The lower-limb arterial duplex record: 174 texts kept in Cardio by request number, the seven
// risk remarks saved last.
#include <gtest/gtest.h>

#include <set>

#include "exams/arterial_lower/clsArterialLower.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "support/hospitaltest.h"
#include "support/procedure_spy.h"

namespace {

class ArterialLowerRecord : public HospitalTest {
protected:
    // Every field a text of its own: its name, an apostrophe, a line break and its place.
    static void fill(clsArterialLower& r, const QString& mark)
    {
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, r.name(i) + " O'Neil\n" + mark + QString::number(i));
        r.setRequestNum("I24-0001");
    }
    void save(clsArterialLower& r)
    {
        db::TransactionGuard tx(conn());
        r.SaveArterialLower();
        tx.commit();
    }
};

TEST_F(ArterialLowerRecord, EveryFieldComesBackByNameAPaddedKeyFindsTheRowASecondSaveReplacesItAndAMissClearsAll)
{
    clsArterialLower& r = modHeartStart::gArterialLower();
    ASSERT_EQ(r.count(), 174);
    std::set<QString> names;
    for (int i = 0; i < r.count(); ++i)
        names.insert(r.name(i));
    EXPECT_EQ(names.size(), 174u);
    fill(r, "first ");
    save(r);

    clsArterialLower found;
    ASSERT_TRUE(found.SearchArterialLower("  I24-0001 "));
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(found.field(r.name(i)), r.value(i)) << r.name(i).toStdString();
    // Named accessors and numbered runs reach the fields of their names.
    EXPECT_EQ(found.RiskRemarks(7), found.field("RiskRemarks7"));
    EXPECT_EQ(found.RightIndic(12), found.field("RightIndic12"));
    EXPECT_EQ(found.PulsesLeft(4), found.field("PulsesLeft4"));
    EXPECT_EQ(found.LPressure(6), found.field("LPressure6"));
    EXPECT_EQ(found.Aorta(5), found.field("Aorta5"));
    EXPECT_EQ(found.LeftStenosis(8), found.field("LeftStenosis8"));
    EXPECT_EQ(found.DuplexFindings(), found.field("DuplexFindings"));
    EXPECT_EQ(found.DateUpdate(), found.field("DateUpdate"));

    // A second save replaces the row; an empty field is stored as empty text, not as Null.
    fill(r, "second ");
    r.setIndicationCatNo("");
    save(r);
    ASSERT_TRUE(found.SearchArterialLower("I24-0001"));
    EXPECT_EQ(found.RiskRemarks(1), r.RiskRemarks(1));
    EXPECT_EQ(found.InterpretationL(), r.InterpretationL());
    EXPECT_EQ(conn().query("SELECT RequestNum FROM Cardio..tbHrt_ExamArterialLower").RecordCount(), 1);
    EXPECT_EQ(conn().query("SELECT RequestNum FROM Cardio..tbHrt_ExamArterialLower WHERE IndicationCatNo = ?", {""}).RecordCount(), 1);

    // A miss clears every field, the request number too.
    EXPECT_FALSE(found.SearchArterialLower("I24-0002"));
    for (int i = 0; i < found.count(); ++i)
        EXPECT_EQ(found.value(i), "") << found.name(i).toStdString();
}

TEST_F(ArterialLowerRecord, TheProcedureTakesTheRiskRemarksLast)
{
    struct Case {
        int position;  // among the procedure's values, from 1
        const char* field;
    };
    const std::vector<Case> cases{{1, "RequestNum"},       {4, "DateExam"},        {7, "ReferralSource"}, {8, "RightIndic1"},
                                  {32, "IndicationDate"},  {34, "RiskFactor1"},    {53, "Results"},       {58, "RAmplitude1"},
                                  {94, "ExerciseSymptoms"}, {95, "DuplexFindings"}, {96, "Aorta1"},        {101, "RightVelocity1"},
                                  {164, "LeftStenosis8"},  {165, "InterpretationR"}, {167, "DateUpdate"},   {168, "RiskRemarks1"},
                                  {174, "RiskRemarks7"}};
    QStringList calls;
    testsupport::spyOnProcedures({{"lower", "Cardio..sp_HrtExamArterialLower"}}, calls);
    clsArterialLower r;
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, r.name(i));
    save(r);
    ASSERT_EQ(calls.size(), 1);
    const QStringList values = calls[0].mid(QString("lower [").size()).chopped(1).split("],[");
    ASSERT_EQ(values.size(), 174);
    for (const Case& c : cases)
        EXPECT_EQ(values[c.position - 1], c.field) << c.position;
}

}  // namespace

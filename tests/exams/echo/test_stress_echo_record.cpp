// The stress echo record: 95 texts kept in Cardio by request number; the arrhythmia found sent
// 91st and the four risk kinds last, each turned into "1" or "0".
#include <gtest/gtest.h>

#include <set>

#include "exams/echo/clsStressEcho.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "support/hospitaltest.h"
#include "support/procedure_spy.h"

namespace {

const QString kRequest = "L24-0001";

class StressEchoRecord : public HospitalTest {
protected:
    // Every field a text of its own: its name, an apostrophe, a line break and a mark; the risk
    // kinds "1".
    static void fill(clsStressEcho& r, const QString& mark)
    {
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, r.name(i) + " O'Neil\n" + mark);
        for (int n = 1; n <= 4; ++n)
            r.setOption(n, "1");
        r.setRequestNum(kRequest);
    }
    void save(clsStressEcho& r)
    {
        db::TransactionGuard tx(conn());
        r.SaveStressEcho();
        tx.commit();
    }
    QStringList stored(const QString& columns)
    {
        return allRows(conn().query("SELECT " + columns + " FROM Cardio..tbHrt_ExamStressEcho WHERE RequestNum = ?", {kRequest}));
    }
};

TEST_F(StressEchoRecord, EveryFieldComesBackInItsOwnColumnAndAMissEmptiesThemAll)
{
    clsStressEcho& r = modHeartStart::gStressEcho();
    ASSERT_EQ(r.count(), 95);
    std::set<QString> names;
    for (int i = 0; i < r.count(); ++i)
        names.insert(r.name(i));
    EXPECT_EQ(names.size(), 95u);
    fill(r, "first");
    save(r);

    // Each column holds its own field's text.
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(stored(r.name(i)), QStringList{r.value(i)}) << r.name(i).toStdString();
    clsStressEcho found;
    ASSERT_TRUE(found.SearchStressEcho("  " + kRequest + " "));
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(found.value(i), r.value(i)) << r.name(i).toStdString();
    // Named accessors and numbered runs reach the same fields.
    EXPECT_EQ(found.LongAxis(1), "LongAxis1 O'Neil\nfirst");
    EXPECT_EQ(found.A2Chamber(8), "A2Chamber8 O'Neil\nfirst");
    EXPECT_EQ(found.LadIschemia(4), "LadIschemia4 O'Neil\nfirst");
    EXPECT_EQ(found.Conc(9), "Conc9 O'Neil\nfirst");
    EXPECT_EQ(found.RefferingPhysician(), "RefferingPhysician O'Neil\nfirst");

    // A second save replaces the row; an empty field is stored as empty text.
    fill(r, "second");
    r.setTelNum("");
    save(r);
    EXPECT_EQ(stored("TelNum, ShortAxis5"), QStringList{"|ShortAxis5 O'Neil\nsecond"});
    EXPECT_EQ(conn().query("SELECT RequestNum FROM Cardio..tbHrt_ExamStressEcho").RecordCount(), 1);

    EXPECT_FALSE(found.SearchStressEcho("L24-0002"));
    for (int i = 0; i < found.count(); ++i)
        EXPECT_EQ(found.value(i), "") << found.name(i).toStdString();
}

TEST_F(StressEchoRecord, TheProcedureTakesTheArrhythmiaFound91stAndTheRiskKindsLast)
{
    struct Case {
        int position;  // among the procedure's values, from 1
        const char* field;
    };
    const std::vector<Case> cases{{1, "RequestNum"}, {5, "Age"},          {7, "RefferingPhysician"}, {14, "ChestPlain1"},
                                  {31, "LongAxis1"}, {38, "LongAxis8"},   {39, "ShortAxis1"},        {62, "A2Chamber8"},
                                  {63, "Comments"},  {66, "Lad1"},        {80, "DateUpdate"},        {82, "Conc1"},
                                  {90, "Conc9"},     {91, "ArrPresent"}};
    QStringList calls;
    testsupport::spyOnProcedures({{"stress", "Cardio..sp_HrtExamStressEcho"}}, calls);
    clsStressEcho r;
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, r.name(i));
    r.setOption(1, "1");
    r.setOption(2, "0");
    r.setOption(3, "0");
    r.setOption(4, "1");
    save(r);
    ASSERT_EQ(calls.size(), 1);
    const QStringList values = calls[0].mid(QString("stress [").size()).chopped(1).split("],[");
    ASSERT_EQ(values.size(), 95);
    for (const Case& c : cases)
        EXPECT_EQ(values[c.position - 1], c.field) << c.position;
    EXPECT_EQ(values.mid(91), (QStringList{"1", "0", "0", "1"}));
}

TEST_F(StressEchoRecord, ARiskKindIsSentAsOneOrZeroAndOneNeitherTrueNorFalseFailsTheSave)
{
    struct Case {
        QString text;
        QString sent;  // "" : the save fails and writes nothing
    };
    const std::vector<Case> cases{{"1", "1"}, {"0", "0"}, {"2", "1"}, {"True", "1"}, {"False", "0"}, {"", ""}, {"yes", ""}};
    clsStressEcho& r = modHeartStart::gStressEcho();
    for (int field = 1; field <= 4; ++field)
        for (const Case& c : cases) {
            SCOPED_TRACE("Option" + std::to_string(field) + " " + c.text.toStdString());
            conn().Execute("DELETE FROM Cardio..tbHrt_ExamStressEcho WHERE RequestNum = ?", {kRequest});
            fill(r, "x");
            r.setOption(field, c.text);
            const QString column = "Option" + QString::number(field);
            if (c.sent.isEmpty()) {
                db::TransactionGuard tx(conn());
                EXPECT_ANY_THROW(r.SaveStressEcho());
                EXPECT_TRUE(stored("RequestNum").isEmpty());
                // The field is left as it was.
                EXPECT_EQ(r.Option(field), c.text);
                continue;
            }
            save(r);
            EXPECT_EQ(stored(column), QStringList{c.sent});
        }
}

}  // namespace

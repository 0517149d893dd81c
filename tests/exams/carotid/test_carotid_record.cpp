// The carotid record: 147 texts kept in the section database by request number.
#include <gtest/gtest.h>

#include <set>

#include "exams/carotid/clsCarotidJorvel.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "support/hospitaltest.h"
#include "exams/record_test.h"
#include "support/procedure_spy.h"

namespace {

class CarotidRecord : public HospitalTest {
protected:
    // Every field a text of its own: its name, an apostrophe, a line break and its place.
    static void fill(clsCarotidJorvel& r, const QString& mark)
    {
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, r.name(i) + " O'Neil\n" + mark + QString::number(i));
        r.setRequestNum("K24-0001");
    }
    void save(clsCarotidJorvel& r)
    {
        db::TransactionGuard tx(conn());
        r.SaveCarotid();
        tx.commit();
    }
};

TEST_F(CarotidRecord, EveryFieldComesBackByNameAndTheKeyIsTrimmed)
{
    clsCarotidJorvel& r = modHeartStart::gCarotidJorvel();
    ASSERT_EQ(r.count(), 147);
    std::set<QString> names;
    for (int i = 0; i < r.count(); ++i)
        names.insert(r.name(i));
    EXPECT_EQ(names.size(), 147u);
    fill(r, "first ");
    save(r);

    clsCarotidJorvel found;
    ASSERT_TRUE(found.SearchCarotid("  K24-0001 "));
    for (int i = 0; i < r.count(); ++i)
        EXPECT_EQ(found.field(r.name(i)), r.value(i)) << r.name(i).toStdString();
    // Named accessors and numbered runs reach the same fields.
    EXPECT_EQ(found.RFAngina(), found.field("RFAngina"));
    EXPECT_EQ(found.RSystole(13), found.field("RSystole13"));
    EXPECT_EQ(found.Previous(5), found.field("Previous5"));
    EXPECT_NE(found.RFHypertension(), found.Hypertension());
    EXPECT_NE(found.RFFamilyHis(), found.FamilyHistory());

    // A second save replaces the row.
    fill(r, "second ");
    r.setCatNo("");
    save(r);
    ASSERT_TRUE(found.SearchCarotid("K24-0001"));
    EXPECT_EQ(found.LStenosis(12), r.LStenosis(12));
    EXPECT_EQ(conn().query("SELECT RequestNum FROM Clinical_area..tbQuarn_ExamCarotidJorvel").RecordCount(), 1);
    // An empty field is stored as empty text, not as Null.
    EXPECT_EQ(conn().query("SELECT RequestNum FROM Clinical_area..tbQuarn_ExamCarotidJorvel WHERE CatNo = ?", {""}).RecordCount(), 1);

    // A miss clears every field, the request number too.
    EXPECT_FALSE(found.SearchCarotid("K24-0002"));
    examstest::expectEmpty(found);
}

TEST_F(CarotidRecord, TheProcedureTakesTheNotesLast)
{
    const std::vector<examstest::ProcedurePlace> cases{{1, "RequestNum"}, {2, "FileNum"}, {6, "Indication1"}, {55, "RFFamilyHis"},
                                  {60, "RSystole1"}, {140, "ResultDate"}, {145, "Previous5"}, {146, "Hypertension"},
                                  {147, "FamilyHistory"}};
    QStringList calls;
    testsupport::spyOnProcedures({{"carotid", "Clinical_area..sp_QuarnExamCarotidJorvel"}}, calls);
    clsCarotidJorvel r;
    examstest::fillWithNames(r);
    save(r);
    QStringList values;
    ASSERT_NO_FATAL_FAILURE(examstest::expectProcedurePlaces(calls, "carotid", 147, cases, values));
}

}  // namespace

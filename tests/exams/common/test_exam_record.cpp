// The exam record as a field table, the log book procedures and the date and time picker.
#include <gtest/gtest.h>

#include "exams/common/bindings.h"
#include "exams/common/exam_record.h"
#include "platform/db/connection.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/gridentry.h"
#include "platform/session_state.h"
#include "support/hospitaltest.h"

namespace {

// Only the log book test needs the hospital database. The field, grid and picker tests are plain
// ones and run without it.
class ExamRecordTest : public HospitalTest {};

TEST(ExamRecordFields, SavePositionsPutEachFieldInItsPlaceAndMustBeOneEach)
{
    // A field is given as its name, its place in the save and its column, the last two optional. B
    // stands second in the list but is saved third, and C the other way round, so the values come
    // out as Q1, sea, bee.
    exams::ExamRecord r("Cardio..t", "Cardio..p", {{"RequestNum"}, {"B", 2}, {"C", 1, "Cee"}});
    // Field names are matched without regard to case: "requestnum" and "b" reach RequestNum and B.
    r.setField("requestnum", "Q1");
    r.setField("b", "bee");
    r.setField("C", "sea");
    EXPECT_EQ(r.saveValues(), (QStringList{"Q1", "sea", "bee"}));
    // A field spelled otherwise than its column goes by its own name.
    EXPECT_EQ(r.column(2), "Cee");
    EXPECT_EQ(r.column(1), "B");
    // Lookup goes by the field's name, so the column name Cee finds nothing.
    EXPECT_EQ(r.indexOf("Cee"), -1);
    EXPECT_EQ(r.indexOf("nothing"), -1);
    EXPECT_THROW(r.field("nothing"), std::out_of_range);
    // Place 0 is already taken by RequestNum. In the next line place 5 leaves a gap, as two fields
    // must fill places 0 and 1. Both mistakes are refused when the record is built, before
    // anything can be saved in the wrong order.
    EXPECT_THROW(exams::ExamRecord("Cardio..t", "Cardio..p", {{"RequestNum"}, {"B", 0}}), std::logic_error);
    EXPECT_THROW(exams::ExamRecord("Cardio..t", "Cardio..p", {{"RequestNum"}, {"B", 5}}), std::logic_error);

    // A field the save does not send leaves no gap; the request number need not come first.
    const int notSent = exams::ExamField::kNotSent;
    // Tape can be set like any other field but takes no place, so the other three fill 0, 1 and 2
    // and are sent as Q2, bee, z.
    exams::ExamRecord s("Cardio..t", "Cardio..p", {{"Last", 2}, {"RequestNum", 0}, {"Tape", notSent}, {"B", 1}});
    s.setField("Last", "z");
    s.setField("RequestNum", "Q2");
    s.setField("Tape", "T-1");
    s.setField("B", "bee");
    EXPECT_EQ(s.saveValues(), (QStringList{"Q2", "bee", "z"}));
    // Tape does not count, so B has to be at 1; at 2 it leaves a gap.
    EXPECT_THROW(exams::ExamRecord("Cardio..t", "Cardio..p", {{"RequestNum"}, {"Tape", notSent}, {"B", 2}}), std::logic_error);
    // A record without a RequestNum field is refused too.
    EXPECT_THROW(exams::ExamRecord("Cardio..t", "Cardio..p", {{"FileNum"}}), std::logic_error);
}

TEST(ExamRecordFields, AGridCellIsBoundByRowAndColumn)
{
    exams::ExamRecord r("Cardio..t", "Cardio..p", {{"RequestNum"}, {"LongAxis1"}, {"ShortAxis8"}});
    widgets::GridEntry g;
    g.setRows(4);
    // Rows and columns count from 0, so nine columns are needed for the cell in column 8.
    g.setCols(9);
    const std::vector<exams::Binding> bindings = {exams::cell("LongAxis1", &g, 0, 1), exams::cell("ShortAxis8", &g, 1, 8)};
    r.setField("LongAxis1", "NT");
    r.setField("ShortAxis8", "it's 3");
    // showRecord copies from the record to the grid and fillRecord copies back through the same
    // bindings. An emptied cell has to come back as an empty field, or the old NT would be saved
    // again.
    exams::showRecord(r, bindings);
    EXPECT_EQ(g.TextMatrix(0, 1), "NT");
    EXPECT_EQ(g.TextMatrix(1, 8), "it's 3");
    g.setTextMatrix(0, 1, "");
    exams::fillRecord(r, bindings);
    EXPECT_EQ(r.field("LongAxis1"), "");
    EXPECT_EQ(r.field("ShortAxis8"), "it's 3");
}

TEST_F(ExamRecordTest, TheLogBookUpsertAddsOnceUpdatesWhatIsThereAndTheStampNeedsARow)
{
    db::Connection& c = conn();
    // The first value chooses the work: "0" adds a row and "1" updates one. The request number has
    // blanks around it on purpose; the row must be found without them.
    const auto values = [](const QString& mode, const QString& reader) {
        return db::Params{mode, "100262", "2400125", " Q24-0900 ", "1", "03/07/2024", "03/07/2024 02:05:09 PM", "I", "TECH1", "0", "D",
                          reader, "", "", "JOSE RIZAL"};
    };
    // An update does not add a missing row: with nothing logged yet it must fail.
    EXPECT_THROW(c.proc("Cardio..sp_hrtaddlogbook", values("1", "1001")), db::Error);
    c.proc("Cardio..sp_hrtaddlogbook", values("0", "1001"));
    // A second add: another workstation logged the request first.
    EXPECT_THROW(c.proc("Cardio..sp_hrtaddlogbook", values("0", "1001")), db::Error);
    // The verifier is stamped between the add and the second update, so the checks below can show
    // that an update changes the reader to 1002 and leaves READER1 in place. The blanks around
    // both values are dropped.
    c.proc("Cardio..spHrt_UpdateVerifyResultEntry", {"Q24-0900 ", " READER1 "});
    c.proc("Cardio..sp_hrtaddlogbook", values("1", "1002"));
    const db::Recordset rs = c.query("SELECT TransDate, ResultDate, CardioId, OutsideDoctor, TreadmillType, VerifyByID FROM "
                                     "Clinical_area..tbQuarnLogBook WHERE RequestNum = 'Q24-0900'");
    ASSERT_EQ(rs.RecordCount(), 1);
    // A date sent without a time is stored as midnight, while the result date keeps its time.
    EXPECT_EQ(rs.text(0, "TransDate"), "03/07/2024 12:00:00 AM");
    EXPECT_EQ(rs.text(0, "ResultDate"), "03/07/2024 02:05:09 PM");
    EXPECT_EQ(rs.text(0, "CardioId"), "1002");
    EXPECT_EQ(rs.text(0, "OutsideDoctor"), "JOSE RIZAL");
    // The empty treadmill type that was sent is stored as null.
    EXPECT_TRUE(rs.isNull(0, "TreadmillType"));
    EXPECT_EQ(rs.text(0, "VerifyByID"), "READER1");
    EXPECT_THROW(c.proc("Cardio..spHrt_UpdateVerifyResultEntry", {"Q24-0901", "READER1"}), db::Error);
    auto bad = values("0", "1001");
    bad[6] = "tomorrow";
    EXPECT_THROW(c.proc("Cardio..sp_hrtaddlogbook", bad), db::Error);
}

TEST(DateTimePicker, TheValueIsFixedTextAndATextThatIsNoDateChangesNothing)
{
    // One picker goes through all the cases, so their order matters: the last three are refused
    // and must still show 12/31/2023, left by the case before them. In the third, 14:05 comes back
    // as 02:05:00 PM with the day and month padded.
    widgets::DateTimePicker p;
    struct Case {
        QString in;
        bool taken;
        QString value;
    };
    const std::vector<Case> cases{
        {"03/07/2024 02:05:09 PM", true, "03/07/2024 02:05:09 PM"},
        {"03/07/2024", true, "03/07/2024 12:00:00 AM"},
        {"3/7/2024 14:05", true, "03/07/2024 02:05:00 PM"},
        {"12/31/2023 12:00:00 AM", true, "12/31/2023 12:00:00 AM"},
        {"not a date", false, "12/31/2023 12:00:00 AM"},
        {"", false, "12/31/2023 12:00:00 AM"},
        {"13/40/2024", false, "12/31/2023 12:00:00 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.setValue(c.in), c.taken) << c.in.toStdString();
        EXPECT_EQ(p.Value(), c.value) << c.in.toStdString();
    }
}

}  // namespace

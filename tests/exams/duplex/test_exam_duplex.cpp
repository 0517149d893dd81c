// The part the duplex windows share, on a window that has only its "&DETAILS 1" tab: the hidden
// header rows, the header's and the tab's fields through a save and a reopening, and Enter along
// the window's tab order.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "components/sennavic/frmCodeSearch.h"
#include "exams/arterial_lower/clsArterialLower.h"
#include "exams/duplex/frmExamDuplex.h"
#include "exams/exam_test.h"
#include "platform/widgets/maskedit.h"

namespace {

using examstest::Messages;
using examstest::Script;

// A duplex window of the lower form's "&DETAILS 1" and an empty second tab.
class frmDuplexProbe : public exams::frmExamDuplex {
public:
    frmDuplexProbe() : frmExamDuplex(probeForm()) {}

protected:
    // The lower arterial form under a caption of its own.
    static exams::ExamForm probeForm()
    {
        exams::ExamForm f = exams::ExamForm::of("I");
        f.caption = f.viewerCaption = "Duplex Probe";
        return f;
    }
    exams::ExamRecord& record() override { return modHeartStart::gArterialLower(); }
    exams::ExamLayout layout() const override
    {
        using namespace exams;
        const exams::DuplexRows d =
            exams::duplexRows(description(), {kIndications, kRiskFactors, {"Femoral", "Popliteal", "Post. Tibial", "", "D.Pedis", "Graft"}});
        // The record's fields no box of the probe shows.
        QStringList unshown;
        for (int i = 0; i < modHeartStart::gArterialLower().count(); ++i)
            unshown << modHeartStart::gArterialLower().name(i);
        const std::vector<exams::ControlRow> rows =
            exams::joined({d.header, d.indications, d.risks, d.remarks, d.pulses, d.catNo, {titleRow()},
                           {verifyRow()}, d.date,
                           {resultDateRow()}});
        for (const exams::ControlRow& r : rows)
            unshown.removeAll(r.field);
        return {"SSTab1", 0, {exams::details1Page(), {"Picture2", "Second"}}, rows, unshown};
    }
};

class ExamDuplex : public examstest::ExamFixture {
protected:
    void SetUp() override
    {
        ExamFixture::SetUp();
        results::ResultWindows::instance().find("I")->open = &results::openResultWindow<frmDuplexProbe>;
    }
    // A lower-limb arterial duplex of 2400131 (RAMIREZ, WARD-6), charged at the section.
    examstest::Charged chargeDuplex() { return charge("100290", "2400131", "I", "1005", {}, "8"); }
};

TEST_F(ExamDuplex, TheHiddenHeaderRowsKeepTheirValuesAndTakeNoFocusAndEnterWalksTheTabOrder)
{
    const examstest::Charged r = chargeDuplex();
    Script script;
    open<frmDuplexProbe>(script, "I", first(r), [&](frmDuplexProbe& f) {
        QWidget* w = f.window();
        for (const char* hidden : {"txtHouseStreet", "txtPhoneNum", "txtCardioFellow", "txtCardioFellowID", "cmdCardioFellow",
                                   "txtCardioFellowID_Label", "txtPulsesRight_3", "txtPulsesLeft_3"})
            EXPECT_FALSE(w->findChild<QWidget*>(hidden)->isVisibleTo(w)) << hidden;
        EXPECT_EQ(box<QLabel>(f, "txtCardioFellowID_Label")->text(), "Refferal");
        // Filled all the same.
        EXPECT_EQ(textOf(f, "txtPhoneNum"), "0921-555-0168");

        struct Case {
            const char* box;
            const char* next;
        };
        const std::vector<Case> cases{{"txtRightIndic_11", "txtLeftIndic_0"},   {"txtLeftIndic_11", "chkRiskFactor_0"},
                                      {"chkRiskFactor_6", "txtRiskRemarks_0"},  {"txtPulsesRight_2", "txtPulsesRight_4"},
                                      {"txtPulsesLeft_5", "txtIndicCatNo"},      {"txtWeight", ""}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            box<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
            enter(f, c.box);
            EXPECT_EQ(QApplication::focusWidget(), c.next[0] ? w->findChild<QWidget*>(c.next) : w->findChild<QWidget*>(c.box));
            EXPECT_EQ(box<QTabWidget>(f, "SSTab1")->currentIndex(), c.next[0] ? 0 : 1);
        }
        // The reader found by Enter: the next box that can take the focus, past the phone.
        expectReaderFound(f, "txtTown");

        // The zip code browse: a pick fills the code and the town, the focus goes on to the barangay.
        script.onModal<Sennavic::frmCodeSearch>([](Sennavic::frmCodeSearch& d) {
            auto* txt = d.window()->findChild<QLineEdit*>("txtSearch");
            txt->setText("4027");
            QTest::keyClick(txt, Qt::Key_Return);
        });
        type(f, "txtZipCode", "");
        box<QPushButton>(f, "cmdReader1")->click();
        EXPECT_EQ(textOf(f, "txtZipCode"), "4027");
        EXPECT_EQ(textOf(f, "txtTown"), "CALAMBA CITY, LAGUNA");
        EXPECT_EQ(QApplication::focusWidget(), box(f, "txtBarangay"));

        type(f, "txtFileNum", "F-12");
        type(f, "txtTapeNum", "T-3");
        type(f, "txtPulsesRight_5", "2+");
        box<QTabWidget>(f, "SSTab1")->setCurrentIndex(0);
        QTest::mouseClick(box<QCheckBox>(f, "chkRiskFactor_4"), Qt::LeftButton, {}, QPoint(6, 6));
        enter(f, "chkRiskFactor_4");
        EXPECT_TRUE(box<QCheckBox>(f, "chkRiskFactor_4")->isChecked());
        script.answer(vbOK);
        expectSignature(script, "READER1", "reader1");
        click(f, "cmdVerify");
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}}));
    clsArterialLower row;
    ASSERT_TRUE(row.SearchArterialLower(r.request));
    EXPECT_EQ(row.FileNum(), "F-12");
    EXPECT_EQ(row.TapeNum(), "T-3");
    EXPECT_EQ(row.DateOfBirth(), "09/30/1945");
    EXPECT_EQ(row.ReferralSource(), "");
    EXPECT_EQ(row.PulsesRight(6), "2+");
    EXPECT_EQ(row.RiskFactor(5), "1");
    EXPECT_EQ(row.RiskFactor(1), "0");
    EXPECT_EQ(row.IndicationDate(), "  /  /    ");

    // Reopened: the saved referral source in the hidden box.
    conn().Execute("UPDATE Cardio..tbHrt_ExamArterialLower SET ReferralSource = ? WHERE RequestNum = ?", {"DR. SANTOS", r.request});
    open<frmDuplexProbe>(script, "I", saved(r.hospNum, r.idNum, r.request), [&](frmDuplexProbe& f) {
        EXPECT_EQ(textOf(f, "txtCardioFellow"), "DR. SANTOS");
        EXPECT_EQ(textOf(f, "txtFileNum"), "F-12");
        EXPECT_TRUE(box<QCheckBox>(f, "chkRiskFactor_4")->isChecked());
    });
}

}  // namespace

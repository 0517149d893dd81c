// The electrocardiogram window's own part: its keys, its record and its printed report.
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include "exams/ecg/clsECG.h"
#include "exams/ecg/frmResultECG.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"

namespace {

using examstest::Messages;
using examstest::Script;

class ResultECG : public examstest::ExamFixture {};

TEST_F(ResultECG, EnterMovesOnAndAnApostropheBecomesABackquoteInTheBoxesThatSaySo)
{
    // A case gives the box, the box that should have the focus after Enter, and whether a typed
    // apostrophe turns into a backquote there. txtRateQ_T names txtAxis as its next box, so a
    // range box coming into view between them would break this chain.
    const std::vector<KeyCase> cases{
        {"txtLname", "txtRate", false},
        {"txtRate", "txtRateP_R", true},
        {"txtRateP_R", "txtRateQRS", true},
        {"txtRateQRS", "txtRateQ_T", true},
        // The hidden range box is skipped.
        {"txtRateQ_T", "txtAxis", true},
        {"txtAxis", "txtInterpretation", true, 1},
        {"txtDoctor", "", true},
        {"txtInterpretation", "", true, 1},
        {"txtFileNum", "", false},
        {"txtHouseStreet", "", false},
    };
    const examstest::Charged r = chargeWardEcg();
    Script script;
    open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) { expectKeys(f, cases, "O", "txtInterpretation"); });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ResultECG, EnterInTheAxisBoxPutsTheTabStripSecondInTheTabOrderAndTheHiddenBoxesTakeTheirLengths)
{
    const examstest::Charged r = chargeWardEcg();
    Script script;
    open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) {
        expectEnterPutsTheTabStripSecond(f, "txtAxis", "+60");

        // The hidden boxes, brought into sight to be typed in.
        const std::vector<std::pair<const char*, int>> limits{
            {"txtClinicalInterpretation", 100}, {"txtMedication", 75}, {"txtDescription", 100}, {"txtRhythm", 100}};
        for (const auto& [name, limit] : limits) {
            SCOPED_TRACE(name);
            QWidget* w = f.window()->findChild<QWidget*>(name);
            // A hidden box takes no typing, so the box and then the tab holding it are brought to
            // the front first. It is hidden again afterwards, so the next box starts from the
            // window's usual state.
            w->setVisible(true);
            showTabOf(f, w);
            // Twenty characters too many are typed, so the cut is seen at work: 120 go into
            // txtRhythm and 100 stay, 95 go into txtMedication and 75 stay.
            type(f, name, QString(limit + 20, 'X'));
            EXPECT_EQ(textOf(f, name), QString(limit, 'X'));
            w->setVisible(false);
        }
    });
}

TEST_F(ResultECG, TheRecordSavesItsFieldsInOrderAndASearchEmptiesItFirst)
{
    clsECG& ecg = modHeartStart::gECG();
    EXPECT_EQ(ecg.count(), 18);
    // These two spellings are also the column names queried below. Tidying them in the record
    // alone would part it from the table.
    EXPECT_EQ(ecg.name(13), "AsisT");
    EXPECT_EQ(ecg.name(15), "Rhytm");
    // Giving a field its own index as text makes a swapped column visible: AsisT is field 13 and
    // must come back as v13, Cardiologist is field 17 and must come back as v17.
    for (int i = 0; i < ecg.count(); ++i)
        ecg.setValue(i, QString("v%1").arg(i));
    // These two setters come after the loop, which would otherwise overwrite them. The blanks
    // around the number must be gone from the stored row, and the apostrophe must survive as it
    // is.
    ecg.setRequestNum(" Q24-0777 ");
    ecg.setInterpretation("it's normal");
    {
        db::TransactionGuard guard(conn());
        ecg.SaveECG();
        guard.commit();
    }
    EXPECT_EQ(rows("SELECT RequestNum, FileNum, AsisT, Rhytm, Interpretation, Cardiologist FROM Cardio..tbHrt_ExamECG"),
              QStringList{"Q24-0777|v1|v13|v15|it's normal|v17"});

    // A row with Nulls reads them as empty text; a request without a row empties every field.
    conn().Execute("INSERT INTO Cardio..tbHrt_ExamECG (RequestNum, Rate) VALUES (?, ?)", {"Q24-0778", "66"});
    ASSERT_TRUE(ecg.SearchECG(" Q24-0778 "));
    EXPECT_EQ(ecg.Rate(), "66");
    EXPECT_EQ(ecg.Cardiologist(), "");
    EXPECT_EQ(ecg.RequestNum(), "Q24-0778");
    // The record still holds the row found just before, Rate 66 included, so a failed search that
    // merely returned false would leave another request's values behind.
    EXPECT_FALSE(ecg.SearchECG("Q24-0779"));
    for (int i = 0; i < ecg.count(); ++i)
        EXPECT_EQ(ecg.value(i), "") << ecg.name(i).toStdString();

    // A save that fails reaches the caller.
    ecg.clear();
    EXPECT_THROW(ecg.SaveECG(), db::Error);
}

TEST_F(ResultECG, TheReportPrintsTheInstitutionPatientRatesInterpretationAndSignatures)
{
    const examstest::Charged r = chargeWardEcg();
    Script script;
    examstest::Viewed printed;
    open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) {
        type(f, "txtFileNum", "E-2291");
        type(f, "txtRate", "75");
        type(f, "txtRateP_R", "0.16");
        type(f, "txtRateQRS", "0.08");
        type(f, "txtRateQ_T", "0.38");
        type(f, "txtAxis", "+60");
        type(f, "txtInterpretation", "SINUS RHYTHM, NORMAL ECG.");
        // The doctors' names expected in the report are not typed anywhere in this test; the
        // reader is given as an ID followed by Enter.
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        verifyAndPrint(script, f, printed);
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}, {"Data Successfully Saved.", "Message"}}));
    EXPECT_TRUE(printed.printable);
    // Label and value are looked for as one piece, so "P-R: 0.16" fails if the value is printed
    // beside another label. The order of the pieces on the page is not checked.
    for (const QString& expected :
         {QString("Santa Quarnelle Medical Center"), QString("ELECTROCARDIOGRAM"), QString("NAVARRO, MIGUEL TORRES"), r.request,
          QString("100262"), QString("2400125"), QString("12-LEAD ECG"), QString("E-2291"), QString("DR. EDUARDO SORIANO"),
          QString("Rate A: 75"), QString("P-R: 0.16"), QString("QRS: 0.08"), QString("Q-T: 0.38"), QString("Axis: +60"),
          QString("SINUS RHYTHM, NORMAL ECG."), QString("DR. ROBERTO M. DELA CRUZ"), QString("VILLANUEVA, ANNA MARIE Technician"),
          QString("GONZAGA, TERESITA Verified by")})
        EXPECT_TRUE(printed.text.contains(expected)) << expected.toStdString() << " in " << printed.text.toStdString();
}

}  // namespace

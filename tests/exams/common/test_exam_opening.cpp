// Opening a result window: the patient, admission, out-patient or walk-in header, and the log book
// header of a reopened result or the request master's of a first one, on the electrocardiogram
// window.
#include "charging/request_save_test.h"
#include "exams/ecg/frmResultECG.h"
#include "exams/exam_test.h"
#include "common/shared_routines.h"
#include "components/sennavic/frmCodeSearch.h"
#include "platform/ui/vbconst.h"
#include "platform/vb/vb.h"

namespace {

using examstest::Script;

class ExamOpening : public examstest::ExamFixture {};

// The signed-on technician's name as the window shows it on a first result, and on a reopened one
// that has no log book row.
const QString kTech = "VILLANUEVA, ANNA MARIE";

TEST_F(ExamOpening, TheHeaderOfEachKindOfPatientAndResult)
{
    const QString today = vb::Format(QDate::currentDate(), "mm/dd/yyyy");
    // A walk-in registered with an age and no birth date.
    conn().Execute("INSERT INTO Patient_Data..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex, Age, HouseStreet, Barangay, "
                   "ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {"W1030", "PASCUAL", "LIZA", "ONG", "F", "45", "12 MABINI ST.", "SAN ISIDRO", "4027"});
    // The charges come before the table of cases, which needs the request numbers they return. The
    // last one names an admission, 2409999, that is meant to be found neither among the admitted
    // nor among the out-patients.
    const examstest::Charged ward = chargeWardEcg();
    const examstest::Charged outPatient = charge("100301", "O2400512", "O", "1004");
    const examstest::Charged walkIn = charge("W1021", "W1021", "O", "1004");
    const examstest::Charged noBirthDate = charge("W1030", "W1030", "O", "1004");
    const examstest::Charged unknownAdmission = charge("100262", "2409999", "I", "1005");
    // The first ten characters are the date, mm/dd/yyyy; the header shows no time, so it is cut
    // off here.
    const QString admitted = rows("SELECT AdmDate FROM Patient_Data..tbpatient WHERE IdNum = '2400125'").value(0).left(10);
    const QString registered = rows("SELECT AdmDate FROM Patient_Data..tboutpatient WHERE IdNum = 'O2400512'").value(0).left(10);

    // A case lists only the boxes that matter to it. A box left out is not checked, and one that
    // must stay empty is listed with "".
    struct Case {
        const char* name;
        results::ResultOpening opening;
        std::vector<std::pair<const char*, QString>> boxes;
    };
    // Each case shows where a part of the header comes from. For the patient nobody knows, the
    // request number is the ward's real one: the name boxes stay empty while doctor 1005 still
    // comes from the request. The first walk-in's age is worked out from the birth date, so the
    // expected value moves with the calendar; the second has no birth date and keeps the stored
    // 45. A reopened result takes doctor, reader and technicians from its log book row, and
    // without that row only the patient, the request number and the signed-on technician are
    // filled.
    const std::vector<Case> cases{
        {"in-patient, first result",
         first(ward),
         {{"txtLname", "NAVARRO"}, {"txtFname", "MIGUEL"}, {"txtHospNum", "100262"}, {"txtIdNum", "2400125"}, {"txtRoom", "410"},
          {"txtAdmDate", admitted}, {"txtRequestNum", ward.request}, {"txtTransDate", today}, {"txtDoctorId", "1005"},
          {"txtDoctor", "DR. EDUARDO SORIANO"}, {"txtReaderId", ""}, {"txtOccupation", "DRIVER"}, {"txtTechnician", kTech}}},
        {"out-patient, first result",
         first(outPatient),
         {{"txtHospNum", "100301"}, {"txtIdNum", "O2400512"}, {"txtRoom", "OPD"}, {"txtAdmDate", registered},
          {"txtDoctor", "DR. CECILIA MENDOZA"}, {"txtTechnician", kTech}}},
        {"admission number neither admitted nor registered",
         first(unknownAdmission),
         {{"txtLname", "NAVARRO"}, {"txtHospNum", "100262"}, {"txtIdNum", ""}, {"txtRoom", ""}, {"txtAdmDate", ""},
          {"txtRequestNum", unknownAdmission.request}}},
        {"walk-in with a birth date",
         first(walkIn),
         {{"txtLname", "AGUILAR"}, {"txtHospNum", "W1021"}, {"txtBdate", "07/14/1971"},
          {"txtAge", QString::number(modHeartStart::Compute_Age("07/14/1971"))}, {"txtIdNum", "W1021"}, {"txtRoom", "OPD"},
          {"txtAdmDate", today}, {"txtTown", ""}, {"txtPhoneNum", ""}}},
        {"walk-in registered with an age only",
         first(noBirthDate),
         {{"txtLname", "PASCUAL"}, {"txtBdate", ""}, {"txtAge", "45"}, {"txtHouseStreet", "12 MABINI ST."}, {"txtBarangay", "SAN ISIDRO"},
          {"txtZipCode", "4027"}, {"txtRoom", "OPD"}, {"txtAdmDate", today}}},
        {"patient nobody knows",
         {false, "999999", "2409998", ward.request, 0},
         {{"txtLname", ""}, {"txtHospNum", ""}, {"txtIdNum", ""}, {"txtRoom", ""}, {"txtRequestNum", ward.request},
          {"txtDoctorId", "1005"}}},
        {"reopened, verified",
         saved("100231", "2400117", "Q24-0101"),
         {{"txtLname", "SANTIAGO"}, {"txtIdNum", "2400117"}, {"txtDoctorId", "1003"}, {"txtDoctor", "DR. RAMON AQUINO"},
          {"txtReaderId", "1001"}, {"txtReader", "DR. ROBERTO M. DELA CRUZ"},
          {"txtTechnician", "VILLANUEVA, ANNA MARIE CRUZ/DELA CRUZ, ROBERTO MANALO"}}},
        {"reopened, no log book row",
         saved("100231", "2400117", "Q24-9999"),
         {{"txtLname", "SANTIAGO"}, {"txtRequestNum", "Q24-9999"}, {"txtTransDate", ""}, {"txtDoctorId", ""}, {"txtTechnician", kTech},
          {"txtRate", ""}, {"txtInterpretation", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case keeps the check for messages below to that case alone.
        Script script;
        open<frmResultECG>(script, "D", c.opening, [&](frmResultECG& f) {
            EXPECT_EQ(f.window()->windowTitle(), "ELECTROCARDIOGRAM");
            EXPECT_EQ(f.window()->pos(), QPoint(0, 0));
            // The name of the box goes into the failure text, since one loop checks them all.
            for (const auto& [name, expected] : c.boxes)
                EXPECT_EQ(textOf(f, name), expected) << name;
        });
        EXPECT_TRUE(script.messages().empty());
    }
}

TEST_F(ExamOpening, AFirstResultsPickerShowsTheServersDateAtMidnightAndASavedOneItsResultTime)
{
    const examstest::Charged ward = chargeWardEcg();
    Script script;
    open<frmResultECG>(script, "D", first(ward), [&](frmResultECG& f) {
        // The picker holds a date and a time together. A first result has no time yet, so today's
        // date is followed by 12:00:00 AM.
        EXPECT_EQ(box<widgets::DateTimePicker>(f, "txtResultDate")->Value(), vb::Format(QDate::currentDate(), "mm/dd/yyyy") + " 12:00:00 AM");
    });
    // In this format mm is the month and nn the minutes. The expected text is built from the same
    // relative day as the stored result, so the test does not depend on the date it runs on.
    const QString stored = vb::Format(resultstest::daysAgo(2, 13, 20), "mm/dd/yyyy hh:nn:ss AMPM");
    open<frmResultECG>(script, "D", saved("100231", "2400117", "Q24-0101"), [&](frmResultECG& f) {
        EXPECT_EQ(box<widgets::DateTimePicker>(f, "txtResultDate")->Value(), stored);
    });
}

TEST_F(ExamOpening, HeightWeightAndBPTakeTypingNeverSavedAndTheBoxesThatTakeNoneLookIt)
{
    const examstest::Charged ward = chargeWardEcg();
    Script script;
    open<frmResultECG>(script, "D", first(ward), [&](frmResultECG& f) {
        // A box that takes no typing has the window's own background colour. It is read from the
        // palette, so the test holds under any colour scheme.
        const QColor locked = f.window()->palette().color(QPalette::Window);
        // Being read-only and looking so are checked together, since one can be changed without
        // the other.
        for (const char* name : {"txtTapeNum", "txtPhoneNum", "txtLname", "txtRequestNum", "txtDoctor", "txtReader"}) {
            EXPECT_TRUE(box(f, name)->isReadOnly()) << name;
            EXPECT_EQ(box(f, name)->palette().color(QPalette::Base), locked) << name;
        }
        // The doctor's and the reader's id boxes are open although the name boxes beside them are
        // locked: the id is typed and the name follows from it.
        for (const char* name : {"txtHeight", "txtWeight", "txtBP", "txtZipCode", "txtHouseStreet", "txtDoctorId", "txtReaderId", "txtFileNum",
                                 "txtRate"}) {
            EXPECT_FALSE(box(f, name)->isReadOnly()) << name;
            EXPECT_NE(box(f, name)->palette().color(QPalette::Base), locked) << name;
        }
        // isVisibleTo asks whether the box would show whenever the window does, so the answer does
        // not depend on the window being on the screen at this moment.
        EXPECT_FALSE(box(f, "txtCardioFellowID")->isVisibleTo(f.window()));
        // Typed as the technician types them; the save keeps none of them.
        type(f, "txtHeight", "165 cm");
        type(f, "txtWeight", "58 kg");
        type(f, "txtBP", "120/80");
        // The three texts are joined so that one comparison covers them all. They must still be in
        // their boxes before the save, or finding them missing from the tables would prove
        // nothing.
        EXPECT_EQ(textOf(f, "txtHeight") + "|" + textOf(f, "txtWeight") + "|" + textOf(f, "txtBP"), "165 cm|58 kg|120/80");
        // An outside doctor's name box takes typing, and looks it, until another id locks it.
        type(f, "txtDoctorId", "0");
        // The id 0 opens the name box once it is entered, whereas typing another id locks the box
        // at once: no enter follows the 1002 below.
        enter(f, "txtDoctorId");
        EXPECT_NE(box(f, "txtDoctor")->palette().color(QPalette::Base), locked);
        type(f, "txtDoctorId", "1002");
        EXPECT_EQ(box(f, "txtDoctor")->palette().color(QPalette::Base), locked);
        examstest::Viewed preview;
        // The save has to go through, because the queries after the window closes look for rows it
        // wrote.
        savePreview(script, f, preview);
    });
    // A row comes back as its columns joined by a bar, so "|" means one row with both columns
    // empty. A missing row would give an empty list and fail.
    EXPECT_EQ(rows("SELECT Height, Weight FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {ward.request}), QStringList{"|"});
    // All columns are searched, so the height would be found wherever in the exam record it had
    // gone.
    EXPECT_FALSE(rows("SELECT * FROM Cardio..tbHrt_ExamECG WHERE RequestNum = ?", {ward.request}).join(',').contains("165"));
}

TEST_F(ExamOpening, TheDoctorAndZipCodeLookups)
{
    const examstest::Charged r = chargeWardEcg();
    Script script;
    open<frmResultECG>(script, "D", first(r), [&](frmResultECG& f) {
        // An outside doctor's name is typed; another id locks the name box again.
        type(f, "txtDoctorId", "0");
        // Entering 0 does two things: it unlocks the name box and moves the focus there, ready for
        // the name to be typed.
        enter(f, "txtDoctorId");
        EXPECT_FALSE(box(f, "txtDoctor")->isReadOnly());
        EXPECT_EQ(QApplication::focusWidget(), box(f, "txtDoctor"));
        // Typing the new id is enough to lock the name and enable the browse button again; the
        // doctor's name itself is looked up only when the id is entered.
        type(f, "txtDoctorId", "1002");
        EXPECT_TRUE(box(f, "txtDoctor")->isReadOnly());
        EXPECT_TRUE(box<QPushButton>(f, "cmdDoctor")->isEnabled());
        enter(f, "txtDoctorId");
        EXPECT_EQ(textOf(f, "txtDoctor"), "DR. GONZAGA,TERESITA LIM");

        // A known zip code gives its town and province when the box is left; an unknown one keeps
        // the focus in the box and the town as it was.
        type(f, "txtZipCode", "4027");
        // Moving the focus to another box is what leaves the zip code box and starts its lookup.
        // No key is pressed for it.
        box(f, "txtHouseStreet")->setFocus();
        EXPECT_EQ(textOf(f, "txtTown"), "CALAMBA CITY, LAGUNA");
        type(f, "txtZipCode", "9999");
        box(f, "txtHouseStreet")->setFocus();
        // Pending events are handled before the focus is read, so the check sees where it finally
        // settles and not where it was for a moment.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box(f, "txtZipCode"));
        EXPECT_EQ(textOf(f, "txtTown"), "CALAMBA CITY, LAGUNA");
        // A partial code refused as the browse button is pressed: its pick list is the only one,
        // the button's browse does not follow.
        int lists = 0;
        // The counter is shared by both pick list handlers below, so it ends at 2 only if each
        // press brought up one list.
        modHeartStart::state().gCodeSearch->SearchMode = true;
        script.onModal<Sennavic::frmCodeSearch>([&lists](Sennavic::frmCodeSearch& d) {
            ++lists;
            // Closing the list without a pick must leave the partial code in its box and the town
            // unchanged.
            d.Unload();
        });
        type(f, "txtZipCode", "1");
        // Despite its name, cmdReader1 is the button that browses zip codes. Pressing it takes the
        // focus from the zip code box, so the box's own check runs before the click is acted on,
        // and it is that check which opens the list for "1".
        QTest::mouseClick(box<QPushButton>(f, "cmdReader1"), Qt::LeftButton);
        QCoreApplication::processEvents();
        // A count of 2 here would mean that the button browsed as well, after the check had
        // already shown its list.
        EXPECT_EQ(lists, 1);
        EXPECT_EQ(QApplication::focusWidget(), box(f, "txtZipCode"));
        EXPECT_EQ(textOf(f, "txtZipCode"), "1");
        EXPECT_EQ(textOf(f, "txtTown"), "CALAMBA CITY, LAGUNA");
        // The next press browses as the button says: the whole list, and its pick is taken.
        script.onModal<Sennavic::frmCodeSearch>([&lists](Sennavic::frmCodeSearch& d) {
            ++lists;
            // The search box is found by name inside the list's window. Return on the typed code
            // makes the pick, which also closes the list.
            auto* txt = d.window()->findChild<QLineEdit*>("txtSearch");
            txt->setText("2000");
            QTest::keyClick(txt, Qt::Key_Return);
        });
        // The box is emptied first because an empty code passes its check. The press then reaches
        // the button, where the partial code had stopped it.
        type(f, "txtZipCode", "");
        QTest::mouseClick(box<QPushButton>(f, "cmdReader1"), Qt::LeftButton);
        EXPECT_EQ(lists, 2);
        EXPECT_EQ(textOf(f, "txtZipCode"), "2000");
        // An empty box is taken as it is.
        type(f, "txtZipCode", "");
        box(f, "txtHouseStreet")->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box(f, "txtHouseStreet"));
    });
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ExamOpening, AFailingStatementWhileOpeningShowsTheErrorAndNoWindow)
{
    const examstest::Charged r = charge("100301", "O2400512", "O", "1004");
    // The procedure fails for as long as this object lives, so it is made after the charge, which
    // must succeed, and before the opening.
    requestsave::FailingProcedure failing("Clinical_area..sp_QuarnSearchOutPatient");
    Script script;
    bool opened = false;
    // The error box is modal and needs its answer ready before the opening starts.
    script.answer(vbOK);
    // This handler should not run. If the window does open, it is noted and closed, so the test
    // fails at its last check and does not hang on an open window.
    script.onModal<frmResultECG>([&](frmResultECG& f) {
        opened = true;
        f.Unload();
    });
    // The list's guarded handler reports what stopped the opening.
    ui::runGuarded([&] { results::OpenResult("D", first(r)); });
    // The text names the procedure called and then the one inside it that failed, so the whole
    // path to the error can be read from the message.
    EXPECT_EQ(shown(script), (examstest::Messages{{"Error : Cardio..sp_searchoutpatient: Clinical_area..sp_QuarnSearchOutPatient: injected failure",
                                                   "Quarnelle"}}));
    EXPECT_FALSE(opened);
}

}  // namespace

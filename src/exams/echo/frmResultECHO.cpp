#include "exams/echo/frmResultECHO.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "exams/common/clsLogBook.h"
#include "exams/echo/clsECHO.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/vb/vb.h"
#include "platform/widgets/datetimepicker.h"

frmResultECHO::frmResultECHO() : frmExamMeasured(exams::ExamForm::of("A")) {}

exams::ExamRecord& frmResultECHO::record() { return modHeartStart::gECHO(); }

exams::ExamLayout frmResultECHO::layout() const
{
    using namespace exams;
    using K = ControlKind;
    constexpr int details = 0, interpretation = 1, study = 2, quality = 3, rhythm = 4, below = 5;
    // field, kind, name, caption, page, row, column, row span, column span, width, flags, length
    return {"SSTab1",
            3900,
            {{"tabDetails", "&DETAILS"},
             {"tabInterpretation", "&INTERPRETATION"},
             {"fraStudy", "Type of Study", -1, details, 0, 0},
             {"fraQuality", "Technical Quality Of Study", -1, details, 0, 1},
             {"fraRhythm", "Rhythm", -1, details, 1, 0, 1, 2},
             // Below the tab's visible area: never seen, loaded and saved like the others.
             {"fraBelow", "", -1, details, 3, 0, 1, 2, Hidden | Stretch | Plain}},
            {{"RequestNum", K::Line, "txtRequestNum", "", 0, 0, 0, 1, 1, 0, Header},
             {"DateExam", K::Picker, "txtResultDate", "", 0, 0, 0, 1, 1, 0, Header},
             {"FileNum", K::Line, "txtFileNum", "File #", kNumberRow, 0, 0, 1, 1, 1500},
             {"TapeNum", K::Line, "txtTapeNum", "Tape #", kNumberRow, 0, 0, 1, 1, 1500},
             {"MMode", K::Check, "chkMode", "2D Echo", study, 0, 0, 1, 2},
             {"Dimensional2", K::Check, "chk2Dimensional", "2D Echo Doppler", study, 1, 0, 1, 2},
             {"Combined", K::Check, "chkCombined", "Doppler Only", study, 2, 0, 1, 2},
             {"ContrastStudy", K::Check, "chkContrastStudy", "Others", study, 3, 0},
             {"OthersStudy", K::Line, "txtOthersStudy", "", study, 3, 1, 1, 1, 2500, EnterNext | Apostrophe},
             {"Poor", K::Check, "chkPoor", "Poor", quality, 0, 0},
             {"Fair", K::Check, "chkFair", "Fair", quality, 1, 0},
             {"Good", K::Check, "chkGood", "Good", quality, 2, 0},
             {"RhythmSinus", K::Check, "chkRhythmSinus", "Sinus", rhythm, 0, 0, 1, 2},
             {"RhythmFlb", K::Check, "chkRhythmAtrial", "Atrial Flb", rhythm, 1, 0, 1, 2},
             {"RhythmOthers", K::Check, "chkRhythmOthers", "Others", rhythm, 2, 0, 1, 2},
             {"HR", K::Line, "txtRhythmHR", "HR:", rhythm, 0, 2, 1, 1, 900, EnterNext | Apostrophe},
             {"BP", K::Line, "txtRhythmBP", "BP:", rhythm, 1, 2, 1, 1, 900},
             {"BSA", K::Line, "txtBSA", "BSA:", rhythm, 2, 4, 1, 1, 900},
             // The header's height and weight, saved on the log book row by the window.
             {"", K::Line, "txtHeight", "Height", rhythm, 0, 4, 1, 1, 0, Moved | NotSaved},
             {"", K::Line, "txtWeight", "Weight", rhythm, 1, 4, 1, 1, 0, Moved | NotSaved},
             {"", K::Button, "cmdForm2", "Form 2", details, 2, 1, 1, 1, 1300, Right},
             {"ClinicalImpression", K::Lines, "txtClinicalFindings", "Clinical Impression:", below, 0, 0, 1, 1, 0, ScrollBar, 300},
             {"CardiacFindings", K::Lines, "txtCardiacFindings", "Cardiac Findings:", below, 1, 0, 1, 1, 0, ScrollBar, 300},
             {"InformationDesired", K::Lines, "txtInformationDesired", "Information Desired:", below, 2, 0, 1, 1, 0, ScrollBar, 100},
             {"", K::Label, "lblInterpretation", "Interpretation:", interpretation, 2, 0},
             {"Interpretation", K::Lines, "txtInterpretation", "", interpretation, 3, 0, 1, 1, 0, Stretch | ScrollBar | Apostrophe},
             {"", K::Label, "lblPertinentFindings", "PERTINENT ECHOCARDIOGRAPHIC FINDING:", interpretation, 0, 0, 1, 1, 0, Hidden},
             {"PertinentFindings", K::Lines, "txtPertinentFindings", "", interpretation, 1, 0, 1, 1, 0, Hidden | ScrollBar}},
            {}};
}

void frmResultECHO::addSpecialWidgets(const std::vector<QGridLayout*>&)
{
    ui::on(control<QCheckBox>("chkContrastStudy"), &QCheckBox::toggled, this, &frmResultECHO::chkContrastStudy_Click);
    chkContrastStudy_Click(false);
    ui::on(control<QPushButton>("cmdForm2"), &QPushButton::clicked, this, &frmResultECHO::cmdForm2_Click);
}

std::vector<exams::KeyRule> frmResultECHO::keys()
{
    QWidget* bsa = control("txtBSA");
    return {{txtLname, control("chkMode"), false, {}},
            {control("txtRhythmBP"), txtHeight, true, {}},
            {txtHeight, txtWeight, true, {}},
            {txtWeight, bsa, true, {}},
            {bsa, nullptr, true,
             [this] {
                 auto* tabs = control<QTabWidget>("SSTab1");
                 // The tab strip comes second in the window's focus order from here on.
                 ui::setTabIndex(tabs, 1);
                 tabs->setCurrentIndex(1);
                 control("txtInterpretation")->setFocus();
             }},
            {txtDoctor, nullptr, true, {}}};
}

void frmResultECHO::beforeHeader()
{
    // The header as the echocardiogram has it: the result date without its time, the referring
    // physician and no blood pressure (height and weight stand on the details tab).
    txtResultDate->setDateOnly(true);
    window()->findChild<QLabel*>("txtDoctorId_Label")->setText("Referring Physician");
    window()->findChild<QLabel*>("txtBP_Label")->setVisible(false);
    txtBP->setVisible(false);
}

void frmResultECHO::afterHeader(bool found)
{
    // Height and weight live on the log book row: a saved result shows what it holds, a first
    // result starts empty.
    if (ShowRecord && found) {
        const clsLogBook& lb = modHeartStart::gLogBook();
        txtHeight->setText(lb.Height);
        txtWeight->setText(lb.Weight);
    }
}

void frmResultECHO::insideSave(db::Connection& c)
{
    const QString request = vb::Trim(txtRequestNum->text());
    c.Execute("UPDATE Cardio..tbHrtLogBook SET Height = ?, Weight = ? WHERE RequestNum = ?", {txtHeight->text(), txtWeight->text(), request});
    // The tape number, which the record holds but its save does not carry: written with the rest,
    // or nothing is.
    c.Execute("UPDATE Cardio..tbHrt_ExamEchocardiogram SET TapeNum = ? WHERE RequestNum = ?", {modHeartStart::gECHO().TapeNum(), request});
}

void frmResultECHO::chkContrastStudy_Click(bool ticked)
{
    // Disabled, the box keeps its text, and the text is saved all the same.
    control("txtOthersStudy")->setEnabled(ticked);
}

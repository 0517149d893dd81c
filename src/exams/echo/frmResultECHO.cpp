#include "exams/echo/frmResultECHO.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "exams/common/controls.h"
#include "exams/echo/clsECHO.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/vb/vb.h"
#include "platform/widgets/datetimepicker.h"
#include "exams/common/clsLogBook.h"

frmResultECHO::frmResultECHO() : frmExamMeasured(exams::ExamForm::of("A"))
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtFileNum = txtTapeNum = txtOthersStudy = txtRhythmHR = txtRhythmBP = txtBSA = nullptr;
        SSTab1 = nullptr;
        chkMode = chk2Dimensional = chkCombined = chkContrastStudy = chkPoor = chkFair = chkGood = nullptr;
        chkRhythmSinus = chkRhythmAtrial = chkRhythmOthers = nullptr;
        cmdForm2 = nullptr;
        txtClinicalFindings = txtCardiacFindings = txtInformationDesired = txtInterpretation = txtPertinentFindings = nullptr;
    });
}

exams::ExamRecord& frmResultECHO::record() { return modHeartStart::gECHO(); }

void frmResultECHO::buildExam(QWidget* body)
{
    using exams::check;
    using exams::line;
    const auto lines = [](QPlainTextEdit*& e, QWidget* parent, const char* name) {
        exams::lines(e, parent, name)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };

    // The header as the echocardiogram has it: the result date without its time, the referring
    // physician, no blood pressure, and height and weight on the details tab.
    QWidget* w = body->parentWidget();
    txtResultDate->setDateOnly(true);
    w->findChild<QLabel*>("txtResultDate_Label")->setText("Result Date");
    w->findChild<QLabel*>("txtDoctorId_Label")->setText("Referring Physician");
    for (const char* hidden : {"txtHeight_Label", "txtWeight_Label", "txtBP_Label"})
        w->findChild<QLabel*>(hidden)->setVisible(false);
    txtBP->setVisible(false);
    for (QLineEdit* moved : {txtHeight, txtWeight})
        moved->parentWidget()->layout()->removeWidget(moved);

    QHBoxLayout* numbers = exams::numberRow(body, {{"File #", &txtFileNum, "txtFileNum"}, {"Tape #", &txtTapeNum, "txtTapeNum"}});

    SSTab1 = new QTabWidget(body);
    SSTab1->setObjectName("SSTab1");
    auto* details = new QWidget;
    details->setObjectName("tabDetails");
    auto* dg = new QGridLayout(details);

    auto* study = new QGroupBox("Type of Study", details);
    study->setObjectName("fraStudy");
    auto* sg = new QGridLayout(study);
    check(chkMode, study, "chkMode", "2D Echo");
    check(chk2Dimensional, study, "chk2Dimensional", "2D Echo Doppler");
    check(chkCombined, study, "chkCombined", "Doppler Only");
    check(chkContrastStudy, study, "chkContrastStudy", "Others");
    line(txtOthersStudy, study, "txtOthersStudy", 2500);
    txtOthersStudy->setEnabled(false);
    sg->addWidget(chkMode, 0, 0, 1, 2);
    sg->addWidget(chk2Dimensional, 1, 0, 1, 2);
    sg->addWidget(chkCombined, 2, 0, 1, 2);
    sg->addWidget(chkContrastStudy, 3, 0);
    sg->addWidget(txtOthersStudy, 3, 1);

    auto* quality = new QGroupBox("Technical Quality Of Study", details);
    quality->setObjectName("fraQuality");
    auto* qg = new QVBoxLayout(quality);
    check(chkPoor, quality, "chkPoor", "Poor");
    check(chkFair, quality, "chkFair", "Fair");
    check(chkGood, quality, "chkGood", "Good");
    qg->addWidget(chkPoor);
    qg->addWidget(chkFair);
    qg->addWidget(chkGood);
    qg->addStretch(1);

    auto* rhythm = new QGroupBox("Rhythm", details);
    rhythm->setObjectName("fraRhythm");
    auto* rg = new QGridLayout(rhythm);
    check(chkRhythmSinus, rhythm, "chkRhythmSinus", "Sinus");
    check(chkRhythmAtrial, rhythm, "chkRhythmAtrial", "Atrial Flb");
    check(chkRhythmOthers, rhythm, "chkRhythmOthers", "Others");
    line(txtRhythmHR, rhythm, "txtRhythmHR", 900);
    line(txtRhythmBP, rhythm, "txtRhythmBP", 900);
    line(txtBSA, rhythm, "txtBSA", 900);
    rg->addWidget(chkRhythmSinus, 0, 0, 1, 2);
    rg->addWidget(chkRhythmAtrial, 1, 0, 1, 2);
    rg->addWidget(chkRhythmOthers, 2, 0, 1, 2);
    const auto labelled = [&](const QString& label, QWidget* box, int row, int col) {
        rg->addWidget(new QLabel(label, rhythm), row, col);
        rg->addWidget(box, row, col + 1);
    };
    labelled("HR:", txtRhythmHR, 0, 2);
    labelled("BP:", txtRhythmBP, 1, 2);
    labelled("Height", txtHeight, 0, 4);
    labelled("Weight", txtWeight, 1, 4);
    labelled("BSA:", txtBSA, 2, 4);

    exams::button(cmdForm2, details, "cmdForm2", "Form 2", 1300);

    // Below the tab's visible area: never seen, loaded and saved like the others.
    auto* below = new QWidget(details);
    below->setObjectName("fraBelow");
    auto* bg = new QGridLayout(below);
    lines(txtClinicalFindings, below, "txtClinicalFindings");
    lines(txtCardiacFindings, below, "txtCardiacFindings");
    lines(txtInformationDesired, below, "txtInformationDesired");
    ui::limitTyping(txtClinicalFindings, 300);
    ui::limitTyping(txtCardiacFindings, 300);
    ui::limitTyping(txtInformationDesired, 100);
    bg->addWidget(new QLabel("Clinical Impression:", below), 0, 0);
    bg->addWidget(txtClinicalFindings, 0, 1);
    bg->addWidget(new QLabel("Cardiac Findings:", below), 1, 0);
    bg->addWidget(txtCardiacFindings, 1, 1);
    bg->addWidget(new QLabel("Information Desired:", below), 2, 0);
    bg->addWidget(txtInformationDesired, 2, 1);
    below->setVisible(false);

    dg->addWidget(study, 0, 0);
    dg->addWidget(quality, 0, 1);
    dg->addWidget(rhythm, 1, 0, 1, 2);
    dg->addWidget(cmdForm2, 2, 1, Qt::AlignRight);
    dg->addWidget(below, 3, 0, 1, 2);
    dg->setRowStretch(3, 1);
    SSTab1->addTab(details, "&DETAILS");

    auto* interpretation = new QWidget;
    interpretation->setObjectName("tabInterpretation");
    auto* ig = new QVBoxLayout(interpretation);
    lines(txtInterpretation, interpretation, "txtInterpretation");
    lines(txtPertinentFindings, interpretation, "txtPertinentFindings");
    auto* pertinent = new QLabel("PERTINENT ECHOCARDIOGRAPHIC FINDING:", interpretation);
    pertinent->setVisible(false);
    txtPertinentFindings->setVisible(false);
    ig->addWidget(pertinent);
    ig->addWidget(txtPertinentFindings);
    ig->addWidget(new QLabel("Interpretation:", interpretation));
    ig->addWidget(txtInterpretation, 1);
    SSTab1->addTab(interpretation, "&INTERPRETATION");
    SSTab1->setCurrentIndex(0);
    SSTab1->setMinimumHeight(ui::twips(3900));

    exams::stackBody(body, numbers, SSTab1);

    ui::on(chkContrastStudy, &QCheckBox::toggled, this, &frmResultECHO::chkContrastStudy_Click);
    ui::on(cmdForm2, &QPushButton::clicked, this, &frmResultECHO::cmdForm2_Click);
}

std::vector<exams::Binding> frmResultECHO::bindings()
{
    using namespace exams;
    return {text("OthersStudy", txtOthersStudy),
            checkBox("Fair", chkFair),
            checkBox("Good", chkGood),
            checkBox("Poor", chkPoor),
            text("RequestNum", txtRequestNum),
            text("FileNum", txtFileNum),
            text("TapeNum", txtTapeNum),
            picker("DateExam", txtResultDate),
            text("BSA", txtBSA),
            checkBox("MMode", chkMode),
            checkBox("Dimensional2", chk2Dimensional),
            checkBox("Combined", chkCombined),
            checkBox("ContrastStudy", chkContrastStudy),
            multiLine("ClinicalImpression", txtClinicalFindings),
            multiLine("CardiacFindings", txtCardiacFindings),
            checkBox("RhythmSinus", chkRhythmSinus),
            checkBox("RhythmFlb", chkRhythmAtrial),
            checkBox("RhythmOthers", chkRhythmOthers),
            text("HR", txtRhythmHR),
            text("BP", txtRhythmBP),
            multiLine("InformationDesired", txtInformationDesired),
            multiLine("PertinentFindings", txtPertinentFindings),
            multiLine("Interpretation", txtInterpretation)};
}

void frmResultECHO::showInterpretation()
{
    SSTab1->setCurrentIndex(1);
    txtInterpretation->setFocus();
}

std::vector<exams::KeyRule> frmResultECHO::keys()
{
    return {{txtLname, chkMode, false, {}},
            {txtOthersStudy, chkPoor, true, {}},
            {txtRhythmHR, txtRhythmBP, true, {}},
            {txtRhythmBP, txtHeight, true, {}},
            {txtHeight, txtWeight, true, {}},
            {txtWeight, txtBSA, true, {}},
            {txtBSA, nullptr, true,
             [this] {
                 // The tab strip comes second in the window's focus order from here on.
                 ui::setTabIndex(SSTab1, 1);
                 showInterpretation();
             }},
            {txtInterpretation, nullptr, true, {}},
            {txtDoctor, nullptr, true, {}}};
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
    // The tape number, which the record's save does not carry: written with the rest, or nothing is.
    c.Execute("UPDATE Cardio..tbHrt_ExamEchocardiogram SET TapeNum = ? WHERE RequestNum = ?", {txtTapeNum->text(), request});
}

void frmResultECHO::chkContrastStudy_Click()
{
    // Disabled, the box keeps its text, and the text is saved all the same.
    txtOthersStudy->setEnabled(chkContrastStudy->isChecked());
}


#include "exams/dobutamine/frmExamDobutamine.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "exams/common/exam_look.h"
#include "exams/dobutamine/clsDobutamine.h"
#include "platform/ui/connect.h"
#include "platform/widgets/gridentry.h"

namespace {

// The tabs' pages, then the frames inside them.
enum Page { Details, Details2, Details3, Reasons, Conclusion, Abnormal };

// How a row's caption (a tick's own, a caption row's) is drawn over its page's: the rows' looks.
enum Look { kPageLook, kYellowLook, kGreenLook, kCyanLook };

exams::ControlRow drawn(exams::ControlRow r, Look look)
{
    r.look = look;
    return r;
}

constexpr const char* kStageGrid = "gdTrans";

// The stage labels of rows 1 to 12.
const char* const kStages[] = {"Resting",     "O",        "I",         "II",              "III",             "IV",
                               "____mins Extension", "Immed. Post", "Atro .75", "Atro 1.00", "5 min Post-Dobu", "10 min Post-Dobu"};

// Each column: its header, the characters it asks for, and the record's fields of its cells.
struct StageColumn {
    const char* header;
    int characters;
    const char* field;
};
const StageColumn kColumns[] = {{"Stage", 15, nullptr},     {"Prex", 9, "LADPrex"},       {"Diet", 9, "LADDist"},
                                {"LCX", 9, "LCX"},           {"RCA", 9, "RCA"},             {"IVRT", 9, "IVRT"},
                                {"BP", 13, "BP"},            {"HR", 9, "HR"},               {"ST Dep.", 10, "STDep"},
                                {"ARRHYTHMA", 13, "Arrhythma"}, {"REMARKS", 65, "Remarks"}};

const char* const kReasonCaptions[] = {"New wall motion abnormality", "Diastolic BP increased by > 15 mm Hg", "HR > 85% of predicted maximum",
                                "Arrhythmia",                  "Others",                               "ST depression > 2 mm",
                                "Systolic BP decreased by > 30 mm Hg", "Max dobutamine dose already reached", "Side Effects"};
const char* const kVessels[] = {"Lad proximal", "Lad distal", "LCx", "RCx"};
const char* const kTerritories[] = {"AbUnder", "AbUnderMI", "AbUnderIschemia"};

constexpr const char* kLegend =
    "  Legend : 3 - Normal     2 - Hypokinetic     1 - Akinetic     0 - Dyskinetic     T - Has Thickening     NT - Has No Thickening";
constexpr const char* kAbnormalCaption =
    "Abnormal coronary artery                            MI                                              Ischemia";

}  // namespace

frmExamDobutamine::frmExamDobutamine() : frmExamMeasured(exams::ExamForm::of("F")) {}

exams::ExamRecord& frmExamDobutamine::record() { return modHeartStart::gDobutamine(); }

exams::ExamLayout frmExamDobutamine::layout() const
{
    using namespace exams;
    using namespace exams::look;
    using K = ControlKind;
    // The rows in the window's tab order, the header's controls among them.
    std::vector<ControlRow> rows;
    // A header's control at its place in the order; its kind only says that it takes the focus
    // (the tabs are given as a box).
    const auto header = [&rows](K kind, std::initializer_list<const char*> names) {
        for (const char* name : names)
            rows.push_back({"", kind, name, "", 0, 0, 0, 1, 1, 0, Header | NotSaved});
    };
    const auto add = [&rows](std::initializer_list<ControlRow> more) { rows.insert(rows.end(), more); };
    header(K::Line, {"txtLname", "txtFname", "txtMname", "txtBdate", "txtAge", "txtSex", "txtHospNum", "txtIdNum", "txtAdmDate", "txtRoom"});
    add({{"RequestNum", K::Line, "txtRequestNum", "", 0, 0, 0, 1, 1, 0, Header}});
    header(K::Line, {"txtTransDate"});
    header(K::Button, {"cmdSave", "cmdPrint", "cmdCancel"});
    header(K::Line, {"txtTechnician"});
    header(K::Line, {"SSTab1"});
    header(K::Line, {"txtDoctorId", "txtReaderId", "txtPhoneNum", "txtHouseStreet", "txtTown"});
    header(K::Button, {"cmdReader1"});
    header(K::Line, {"txtZipCode", "txtBarangay"});
    header(K::Button, {"cmdDoctor"});
    header(K::Line, {"txtDoctor", "txtHeight", "txtOccupation"});
    header(K::Button, {"cmdReader"});
    header(K::Line, {"txtReader", "txtBP"});
    // field, kind, name, caption, page, row, column, row span, column span, width, flags, length,
    // height; the tape and file numbers and the heart rates in a line under the header's frame.
    add({{"TapeNo", K::Line, "txtTapeNum", "Tape #", kHeaderFrame, 4, 0, 1, 1, 1200, Left},
         {"FileNum", K::Line, "txtFileNum", "File #", kHeaderFrame, 4, 2, 1, 1, 1200, Left},
         {"Weight", K::Line, "txtWeight", "", 0, 0, 0, 1, 1, 0, Header}});
    // The stage grid (addSpecialWidgets) follows the weight.

    // The reasons for stopping, five down the left column and four down the right; three have a
    // box of their own, next in the order.
    std::vector<ControlRow> reasons =
        numbered(drawn({"ReasonForStop", K::Tick, "chkReason", "", Reasons, 0, 0, 1, 1, 0, EnterNext}, kYellowLook), 9, true);
    for (int i = 0; i < 9; ++i) {
        reasons[size_t(i)].caption = kReasonCaptions[i];
        if (i >= 5) {
            reasons[size_t(i)].row = i - 5;
            reasons[size_t(i)].column = 2;
        }
    }
    rows.insert(rows.end(), reasons.begin(), reasons.begin() + 4);
    add({{"Arrhythmia", K::Line, "txtArrhythmia", "", Reasons, 3, 1, 1, 1, 1680, Left | EnterNext | WhileTicked}, reasons[4],
         {"Others", K::Line, "txtOthers", "", Reasons, 4, 1, 1, 3, 6450, Left | WhileTicked}});
    rows.insert(rows.end(), reasons.begin() + 5, reasons.end());
    add({{"SideEffects", K::Line, "txtSideEffects", "", Reasons, 3, 3, 1, 1, 1905, Left | EnterNext | WhileTicked},
         drawn({"ConcNormal", K::Tick, "chkConcNormal", "Normal Coronary arteries", Conclusion, 0, 0, 1, 3, 0, EnterNext}, kGreenLook),
         drawn({"ConcSubmaximal", K::Tick, "chkConcSubMax", "Submaximal", Conclusion, 1, 0, 1, 1, 0, EnterNext}, kGreenLook),
         drawn({"ConcAbnormal", K::Tick, "chkConcAbnormal", kAbnormalCaption, Conclusion, 2, 0, 1, 3, 0, EnterNext}, kCyanLook)});

    // The territories: four vessel rows by the vessel, MI and ischemia columns.
    std::vector<ControlRow> territories =
        numbered(drawn({"", K::Tick, "chkUnderAbnormal", "", Abnormal, 0, 0, 1, 1, 645, Left | EnterNext}, kYellowLook), 12, true);
    for (int i = 0; i < 12; ++i) {
        ControlRow& t = territories[size_t(i)];
        t.field = kTerritories[i / 4] + QString::number(i % 4 + 1);
        t.row = i % 4;
        t.column = i / 4;
        if (i < 4) {
            t.caption = kVessels[i];
            t.width = 2175;
        }
    }
    rows.insert(rows.end(), territories.begin(), territories.end());
    add({drawn({"", K::Tick, "chkComments", "COMMENTS", Conclusion, 4, 0, 1, 3, 0, EnterNext | NotSaved}, kYellowLook),
         {"Comments", K::Lines, "txtComments", "", Conclusion, 5, 1, 1, 2, 0, ScrollBar | WhileTicked, 0, 915},
         {"ReferringPhysician", K::Line, "txtReferringPhysician", "", Details, 0, 2, 1, 1, 8715, Left | EnterNext},
         {"PMHR100", K::Line, "txtPmhr100", "PMHR: 100%", kHeaderFrame, 4, 4, 1, 1, 700, Left},
         {"PMHR85", K::Line, "txtPmhr85", "85%", kHeaderFrame, 4, 6, 1, 1, 700, Left},
         {"PMHR70", K::Line, "txtPMHR70", "70%", kHeaderFrame, 4, 8, 1, 1, 700, Left}});
    header(K::Button, {"cmdVerify"});
    add({{"", K::Button, "cmdForm2", "M- Mode", Conclusion, 5, 0, 1, 1, 1065, Left, 0, 945},
         {"MinsExtension", K::Line, "txtMins", "", Details, 2, 0, 1, 1, 465, Left},
         {"Resting2DEcho", K::Rich, "rtfResting2DEcho", "", Details2, 1, 1, 1, 1, 0, 0, 0, 555},
         {"Medication", K::Lines, "txtMedications", "Medications:", Details2, 0, 0, 1, 1, 0, ScrollBar, 0, 555},
         drawn({"ConcIschem", K::Tick, "chkConcIschem", "No ischemia at level achieved", Conclusion, 1, 1, 1, 2}, kGreenLook),
         {"DateExam", K::Picker, "txtResultDate", "", 0, 0, 0, 1, 1, 0, Header},
         // The captions of their own, out of the order.
         drawn({"", K::Label, "lblConsultant_2", "Referring Physician", Details, 0, 0, 1, 2}, kCyanLook),
         drawn({"", K::Label, "lblConsultant_5", "mins Extension", Details, 2, 1}, kCyanLook),
         {"", K::Label, "lblLegend", kLegend, Details, 2, 2},
         {"", K::Label, "lblResting2DEcho_6", "Resting       2D Echo", Details2, 1, 0, 1, 1, 810, Left}});

    ExamLayout l{"SSTab1",
                 3990,
                 {{"tabDetails", "&DETAILS", 2},
                  {"tabDetails2", "&Details II", 1},
                  {"tabDetails3", "Details III", 0},
                  {"fraReason", "Reason For Stopping", 3, Details2, 2, 0, 1, 2},
                  {"fraConclusion", "Conclusion", 2, Details3, 0, 0},
                  {"fraAbnormal", "", 3, Conclusion, 3, 0, 1, 3, Plain}},
                 rows,
                 // The height is typed in the header and never saved.
                 {"Height"},
                 "frameDetails"};
    l.wholeTabOrder = true;
    l.firstTab = Details3;
    return l;
}

void frmExamDobutamine::addSpecialWidgets(const std::vector<QGridLayout*>& pages)
{
    using namespace exams::look;
    // The pages blue under yellow captions, the frames' captions cyan; the rows' own looks over them.
    for (Page p : {Details, Details2, Details3})
        fill(pages[p]->parentWidget(), kPage, kCaption);
    for (Page p : {Reasons, Conclusion})
        paint(pages[p]->parentWidget(), QPalette::WindowText, kCyan);
    const QColor looks[] = {QColor(), kCaption, kGreen, kCyan};
    for (const exams::ControlRow& r : controlRows().rows)
        if (r.look != kPageLook) {
            QLabel* caption = captionOf(r.name);
            paint(caption ? caption : control(r.name), QPalette::WindowText, looks[r.look]);
        }

    auto* grid = new widgets::GridEntry;
    grid->setObjectName(kStageGrid);
    grid->setMinimumSize(ui::twips(10275 + 750), ui::twips(2595));
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pages[Details]->addWidget(grid, 1, 0, 1, 3);
    pages[Details]->setRowStretch(1, 1);
    InitStageGrid(*grid);
    // In the window's order after the weight.
    QWidget::setTabOrder(txtWeight, grid);
    auto* legend = control<QLabel>("lblLegend");
    boxed(legend, legend->palette().color(QPalette::Highlight), legend->palette().color(QPalette::ToolTipBase));

    control<QLabel>("lblResting2DEcho_6")->setWordWrap(true);
    pages[Details2]->setRowStretch(3, 1);

    // The conclusion's rows close together; the territories under the abnormal box's words.
    pages[Details3]->setContentsMargins(ui::twips(135), ui::twips(45), ui::twips(135), ui::twips(45));
    pages[Conclusion]->setVerticalSpacing(ui::twips(30));
    QGridLayout* territories = pages[Abnormal];
    territories->setContentsMargins(ui::twips(180), 0, 0, 0);
    territories->setVerticalSpacing(0);
    territories->setColumnMinimumWidth(0, ui::twips(2880));
    territories->setColumnMinimumWidth(1, ui::twips(2475));
    // Open only while "Abnormal coronary artery" is ticked; unticking keeps the ticks inside.
    QWidget* abnormal = territories->parentWidget();
    abnormal->setEnabled(false);
    ui::on(control<QCheckBox>("chkConcAbnormal"), &QCheckBox::toggled, abnormal, [abnormal](bool on) { abnormal->setEnabled(on); });

    ui::on(control<QPushButton>("cmdForm2"), &QPushButton::clicked, this, &frmExamDobutamine::cmdForm2_Click);
}

void frmExamDobutamine::InitStageGrid(widgets::GridEntry& g)
{
    g.setRows(kRows);
    g.setCols(kCols);
    // The header row is fixed; every stage's cell takes typing, its label too.
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowHeight(0, 400);
    g.setRowHeight(10, 10);  // "Atro 1.00": practically hidden, its cells still copied
    g.setRowHeight(11, 700);
    g.setRowHeight(12, 700);
    QStringList titles;
    for (const StageColumn& c : kColumns)
        titles << QString(c.header).leftJustified(c.characters);
    g.setFormatString(titles.join('|'));
    // The widths the window sets stand over the format string's.
    for (int c = 0; c <= 4; ++c)
        g.setColWidth(c, 1100);
    // The stage column as wide as its longest stage, "____mins Extension".
    g.setColWidth(0, 1850);
    for (int r = 1; r < kRows; ++r)
        g.setTextMatrix(r, 0, kStages[r - 1]);
}

std::vector<exams::Binding> frmExamDobutamine::bindings()
{
    std::vector<exams::Binding> b = frmExamMeasured::bindings();
    auto* grid = window()->findChild<widgets::GridEntry*>(kStageGrid);
    for (int k = 0; k < 3; ++k)
        b.push_back(exams::cell("Stage" + QString::number(k + 1), grid, kSavedLabels[k], 0));
    for (int c = 1; c < kCols; ++c)
        for (int r = 1; r < kRows; ++r)
            b.push_back(exams::cell(kColumns[c].field + QString::number(r), grid, r, c));
    return b;
}

std::vector<exams::KeyRule> frmExamDobutamine::keys()
{
    // Enter in the family name goes to the referring physician, in "Others" to the conclusion.
    auto* tabs = control<QTabWidget>(controlRows().tabsName);
    const auto bringUp = [this, tabs](Page page, const char* name) {
        return [this, tabs, page, name] {
            tabs->setCurrentIndex(page);
            control(name)->setFocus();
        };
    };
    return {{txtLname, nullptr, false, bringUp(Details, "txtReferringPhysician")},
            {control("txtOthers"), nullptr, false, bringUp(Details3, "chkConcNormal")}};
}

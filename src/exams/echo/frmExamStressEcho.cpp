#include "exams/echo/frmExamStressEcho.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "exams/common/exam_look.h"
#include "exams/echo/clsStressEcho.h"
#include "platform/ui/connect.h"
#include "platform/ui/look.h"
#include "platform/widgets/gridentry.h"

const std::array<const char*, 4> frmExamStressEcho::kViews = {"Parasternal Long Axis", "Parasternal Short Axis", "Apical 4-Chamber",
                                                              "Apical 2-Chamber"};

namespace {

// The record's fields of the grid's rows, top to bottom.
const char* const kViewFields[] = {"LongAxis", "ShortAxis", "A4Chamber", "A2Chamber"};

// The grid's columns, in twips.
constexpr int kViewColumn = 2900;
constexpr int kScoreColumn = 625;
constexpr int kGridWidth = 8025;
constexpr int kGridHeight = 1140;

// The tabs, and the panels standing in them.
constexpr int kDetails1 = 0, kDetails2 = 1, kDetails3 = 2, kProtocol = 3, kConclusion = 4;

void setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// A caption in a box, in the window's own colours rather than the blue page's.
QLabel* boxed(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(align);
    exams::look::boxed(l, QApplication::palette().color(QPalette::Button), QApplication::palette().color(QPalette::ButtonText));
    return l;
}

}  // namespace

frmExamStressEcho::frmExamStressEcho()
    : frmExamMeasured(exams::ExamForm::of("L"), true)
{
}

exams::ExamRecord& frmExamStressEcho::record() { return modHeartStart::gStressEcho(); }

exams::ExamLayout frmExamStressEcho::layout() const
{
    using namespace exams;
    using K = ControlKind;
    // Enter moves on along the tabs' order in every box that has it.
    constexpr unsigned on = EnterTab;
    // Each risk line's caption leaves a gap in which its two risk kinds stand.
    const QString gap(45, ' ');
    // field, kind, name, caption, page, row, column, row span, column span, width, flags, length, height
    std::vector<ControlRow> rows{
        {"RequestNum", K::Line, "txtRequestNum", "", 0, 0, 0, 1, 1, 0, Header},
        {"DateExam", K::Picker, "txtResultDate", "", 0, 0, 0, 1, 1, 0, Header},
        {"Age", K::Line, "txtAge", "", 0, 0, 0, 1, 1, 0, Header},
        {"TelNum", K::Line, "txtPhoneNum", "", 0, 0, 0, 1, 1, 0, Header},
        {"FileNum", K::Line, "txtFileNum", "File #", kHeaderFrame, 1, 6, 1, 1, 1300},
        {"TapeNum", K::Line, "txtTapeNum", "Tape #", kHeaderFrame, 2, 6, 1, 1, 1300},
        // "&DETAILS 1": the referral and the exercise data, "M- Mode" left of the responses.
        {"RefferingPhysician", K::Line, "txtRefferedBy", "Referred By:", kDetails1, 0, 0, 1, 10, 0, on},
        {"Medications", K::Lines, "txtMedication", "Medication:", kDetails1, 1, 0, 1, 10, 0, ScrollBar, 75, 700},
        {"", K::Label, "lblData", "DATA", kDetails1, 2, 0},
        {"Protocol", K::Line, "txtProtocol", "Protocol ", kDetails1, 3, 0, 1, 1, 1500, on},
        {"METS", K::Line, "txtMets", "Mets", kDetails1, 3, 2, 1, 1, 800, on},
        {"PMHR", K::Line, "txtPMHR", "%PMHR", kDetails1, 3, 4, 1, 1, 800, on},
        {"DblProduct1", K::Line, "txtDoubleProduct1", "Double Product", kDetails1, 3, 6, 1, 1, 1000, on},
        {"DblProduct2", K::Line, "txtDoubleProduct2", "To", kDetails1, 3, 8, 1, 1, 1000, on},
        {"", K::Button, "cmdForm2", "M- Mode", kDetails1, 4, 0, 1, 1, 1100},
        // The responses' frame; the " Chest Plan" box is never shown, the uncaptioned one heads its line.
        {"ChestPlain1", K::Check, "chkChestPlan", " Chest Plan", kProtocol, 0, 0, 1, 1, 0, Hidden | on},
        {"ChestPlain2", K::Check, "chkChestPlan2", "", kProtocol, 0, 0, 1, 1, 0, on},
        {"STDepression1", K::Line, "txtStDep1", "", kProtocol, 0, 1, 1, 1, 1000, on},
        {"STDepression2", K::Line, "txtSTDep2", "ST Depression in", kProtocol, 0, 2, 1, 4, 2000, on},
        {"", K::Label, "lblArrhythmia", "Arrhythmia", kProtocol, 1, 0},
        {"ArrHythmia1", K::Check, "chkArr1", "None", kProtocol, 1, 1, 1, 1, 0, on},
        {"ArrHythmia2", K::Check, "chkArr2", "Present", kProtocol, 1, 2, 1, 1, 0, on},
        {"ArrPresent", K::Line, "txtPresent", "", kProtocol, 1, 3, 1, 4, 3000},
        {"", K::Label, "lblBPResponse", "BP Response", kProtocol, 2, 0},
        {"BPResponse1", K::Check, "chkBP1", "Normal", kProtocol, 2, 1, 1, 1, 0, on},
        {"BPResponse2", K::Check, "chkBP2", "Abnormal", kProtocol, 2, 2, 1, 1, 0, on},
        {"RestingBP", K::Line, "txtRestingBP", "Resting", kProtocol, 2, 3, 1, 1, 1000, on},
        {"RestingBPPeak", K::Line, "txtPeakBP", "Peak", kProtocol, 2, 5, 1, 1, 1000, on},
        {"", K::Label, "lblHRResponse", "HR Response", kProtocol, 3, 0},
        {"HRResponse1", K::Check, "chkHR1", "Normal", kProtocol, 3, 1, 1, 1, 0, on},
        {"HRResponse2", K::Check, "chkHR2", "Abnormal", kProtocol, 3, 2, 1, 1, 0, on},
        {"RestingHR", K::Line, "txtRestingHR", "Resting", kProtocol, 3, 3, 1, 1, 1000, on},
        {"RestingHRPeak", K::Line, "txtPeakHR", "Peak", kProtocol, 3, 5, 1, 1, 1000, on},
        // "&Details 2": the resting echo; the wall-motion frame below is the window's own.
        {"ReasonStopping", K::Line, "txtReasonForStop", "Reason For Stopping Exercise", kDetails2, 0, 0, 1, 1, 0, on},
        {"EchoCardiographic", K::Line, "txtEchocardiographic", "Echocardiographic Window", kDetails2, 1, 0, 1, 1, 0, on},
        {"", K::Label, "lblResting2DEcho", "Resting 2D Echo Narrative Report", kDetails2, 2, 0, 1, 2},
        {"Resting2DEcho", K::Lines, "txtResting2DEcho", "", kDetails2, 3, 0, 1, 2, 0, ScrollBar, 0, 900},
        // "Details 3": the comments, and the conclusion's ticks with its lines beside them.
        {"", K::Label, "lblComments", "Comments", kDetails3, 0, 0},
        {"Comments", K::Lines, "txtComments", "", kDetails3, 1, 0, 1, 1, 0, ScrollBar, 0, 650},
        {"Normal", K::Check, "chkNormal", "Normal coronaries", kConclusion, 0, 0, 1, 3, 0, on},
        {"Abnormal", K::Check, "chkAbnormal", "Abnormal coronaries", kConclusion, 1, 0, 1, 1, 0, on},
        {"", K::Label, "lblMI", "MI", kConclusion, 1, 1, 1, 1, 0, Centered},
        {"", K::Label, "lblIschemia", "Ischemia", kConclusion, 1, 2, 1, 1, 0, Centered}};
    // The territory lines, each with its MI and ischemia boxes, in their tab order; they load and
    // save whatever "Abnormal coronaries" holds.
    const char* territories[] = {"LAD After 1st septal perforator", "LAD before 1st septal perforator", "LCX", "RCA"};
    const auto lad = numbered({"Lad", K::Check, "chkLad", "", kConclusion, 2, 0, 1, 1, 0, on}, 4, true);
    const auto mi = numbered({"LadMi", K::Check, "chkLadMi", "", kConclusion, 2, 1, 1, 1, 0, Centered | on}, 4, true);
    const auto ischemia = numbered({"LadIschemia", K::Check, "chkLadIsche", "", kConclusion, 2, 2, 1, 1, 0, Centered | on}, 4, true);
    for (size_t i = 0; i < 4; ++i) {
        rows.push_back(lad[i]);
        rows.back().caption = territories[i];
        rows.insert(rows.end(), {mi[i], ischemia[i]});
    }
    // The risk kinds are put in their line's gap (lookOfConclusion).
    rows.insert(rows.end(), {{"HighRisk", K::Check, "chkHighRisk", "High Risk for future" + gap + "event", kConclusion, 6, 0, 1, 3, 0, on},
                             {"Option1", K::Check, "Option1", "Coronary", kConclusion, 6, 0},
                             {"Option2", K::Check, "Option2", "Arrhythmic", kConclusion, 6, 0},
                             {"LowRisk", K::Check, "chkLowRisk", "Low Risk for future" + gap + "event", kConclusion, 7, 0, 1, 3, 0, on},
                             {"Option3", K::Check, "Option3", "Coronary", kConclusion, 7, 0},
                             {"Option4", K::Check, "Option4", "Arrhythmic", kConclusion, 7, 0},
                             {"Others", K::Check, "chkOthers", "Others", kConclusion, 8, 0, 1, 1, 0, on}});
    // The conclusion lines step down; the last keeps the focus.
    auto conclusions = numbered({"Conc", K::Line, "txtConc", "", kConclusion, 0, 3, 1, 1, 4500, EnterNext}, 9, true);
    conclusions.back().flags = 0;
    rows.insert(rows.end(), conclusions.begin(), conclusions.end());

    ExamLayout l{"SSTab1",
                 0,
                 {{"tabDetails1", "&DETAILS 1", 10},
                  {"tabDetails2", "&Details 2", 1},
                  {"tabDetails3", "Details 3"},
                  {"fraProtocol", "", 7, kDetails1, 4, 1, 1, 10},
                  {"fraConclusion", "Conclusion", 4, kDetails3, 2, 0}},
                 rows,
                 // The date of the row's last change is the table's, carried as it was.
                 {"DateUpdate"},
                 "fraDetails"};
    l.firstTab = kDetails3;
    return l;
}

void frmExamStressEcho::addSpecialWidgets(const std::vector<QGridLayout*>& pages)
{
    using namespace exams;
    addWallMotion(pages.at(kDetails2));
    // Each tab a filled navy panel, its captions and ticks in yellow; its rows close at the top.
    for (int t : {kDetails1, kDetails2, kDetails3}) {
        look::fill(pages.at(size_t(t))->parentWidget(), look::kNavy, look::kCaption);
        pages.at(size_t(t))->setRowStretch(pages.at(size_t(t))->rowCount(), 1);
    }
    setBold(control("lblData"), true);
    // A tall button beside the responses' frame.
    auto* mMode = control<QPushButton>("cmdForm2");
    mMode->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    ui::on(mMode, &QPushButton::clicked, this, &frmExamStressEcho::cmdForm2_Click);
    lookOfConclusion(control("fraConclusion"));
}

void frmExamStressEcho::addWallMotion(QGridLayout* page)
{
    auto* wallMotion = new QGroupBox(page->parentWidget());
    wallMotion->setObjectName("fraWallMotion");
    auto* wl = new QHBoxLayout(wallMotion);

    auto* legend = new QGroupBox("LEGEND", wallMotion);
    legend->setObjectName("fraLegend");
    auto* lg = new QGridLayout(legend);
    lg->setSpacing(2);
    lg->addWidget(boxed(" SP - Septal Perforator", legend), 0, 0, 1, 2);
    lg->addWidget(boxed(" NT - No Thickening Observed", legend), 1, 0, 1, 2);
    lg->addWidget(boxed(" T - Thickening Observed", legend), 2, 0, 1, 2);
    lg->addWidget(boxed(" 3 - Normal", legend), 3, 0);
    lg->addWidget(boxed(" 2 - Hypokinetic", legend), 3, 1);
    lg->addWidget(boxed("1  - Akinetic", legend), 4, 0);
    lg->addWidget(boxed(" 0 - Dyskinetic", legend), 4, 1);
    wl->addWidget(legend, 0, Qt::AlignTop);

    // The headings over the grid's columns, in three lines; LCX and RCA reach through the third.
    auto* headed = new QWidget(wallMotion);
    headed->setObjectName("fraGrid");
    auto* hg = new QGridLayout(headed);
    hg->setSpacing(0);
    hg->setContentsMargins(0, 0, 0, 0);
    QFont small = headed->font();
    ui::setPoints(small, 7);
    const auto heading = [&](const QString& text, int row, int col, int rows, int cols) {
        QLabel* l = boxed(text, headed, Qt::AlignCenter);
        l->setWordWrap(true);
        if (row == 2)
            l->setFont(small);
        hg->addWidget(l, row, col, rows, cols);
    };
    heading(QString(), 0, 0, 3, 1);
    for (int group = 0; group < 2; ++group) {
        const int c = 1 + group * 4;
        heading(group == 0 ? "RESTING" : "POST EXERCISE", 0, c, 1, 4);
        heading("LAD", 1, c, 1, 2);
        heading("LCX", 1, c + 2, 2, 1);
        heading("RCA", 1, c + 3, 2, 1);
        heading("Before 1st SP", 2, c, 1, 1);
        heading(group == 0 ? "After 1st SP" : "After 1st  SP", 2, c + 1, 1, 1);
    }
    hg->setColumnMinimumWidth(0, ui::twips(kViewColumn));
    for (int c = 1; c <= 8; ++c)
        hg->setColumnMinimumWidth(c, ui::twips(kScoreColumn));
    hg->setRowMinimumHeight(2, ui::twips(450));
    auto* grid = new widgets::GridEntry(headed);
    grid->setObjectName("gdEntry");
    grid->setFixedSize(ui::twips(kGridWidth), ui::twips(kGridHeight));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hg->addWidget(grid, 3, 0, 1, 9, Qt::AlignLeft | Qt::AlignTop);
    headed->setFixedWidth(ui::twips(kGridWidth));
    wl->addWidget(headed, 0, Qt::AlignTop);
    wl->addStretch(1);
    page->addWidget(wallMotion, page->rowCount(), 0, 1, 2);
}

void frmExamStressEcho::lookOfConclusion(QWidget* conclusion)
{
    setBold(conclusion, true);
    for (QWidget* w : conclusion->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        setBold(w, false);
    static_cast<QGridLayout*>(conclusion->layout())->setVerticalSpacing(1);
    const auto riskLine = [this](const char* name, const char* coronary, const char* arrhythmic) {
        auto* line = control<QCheckBox>(name);
        const QString text = line->text();
        const QString lead = text.left(text.indexOf(QString(2, ' ')));
        auto* h = new QHBoxLayout(line);
        const int indicator = line->style()->pixelMetric(QStyle::PM_IndicatorWidth) + line->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        h->setContentsMargins(indicator + line->fontMetrics().horizontalAdvance(lead + " "), 0, 0, 0);
        h->setSpacing(2);
        for (const char* kind : {coronary, arrhythmic}) {
            QWidget* box = control(kind);
            QFont f = box->font();
            ui::setPoints(f, 7);
            box->setFont(f);
            h->addWidget(box);
        }
        h->addStretch(1);
    };
    riskLine("chkHighRisk", "Option1", "Option2");
    riskLine("chkLowRisk", "Option3", "Option4");
}

widgets::GridEntry* frmExamStressEcho::wallMotion() const
{
    return isLoaded() ? window()->findChild<widgets::GridEntry*>("gdEntry") : nullptr;
}

void frmExamStressEcho::InitWallMotionGrid()
{
    widgets::GridEntry* grid = wallMotion();
    grid->setRows(4);
    grid->setCols(9);
    grid->setColWidth(0, kViewColumn);
    for (int c = 1; c <= 8; ++c)
        grid->setColWidth(c, kScoreColumn);
    grid->ColDisable(0, true);
    // Each row a quarter of the grid, so that every row shows without scrolling.
    for (int r = 0; r < 4; ++r) {
        grid->setRowHeight(r, (kGridHeight - 60) / 4);
        grid->setTextMatrix(r, 0, kViews[size_t(r)]);
    }
}

std::vector<exams::Binding> frmExamStressEcho::bindings()
{
    // The rows' controls, then the 32 scores, view by view.
    std::vector<exams::Binding> b = frmExamMeasured::bindings();
    for (int r = 0; r < clsStressEcho::kViews; ++r)
        for (int c = 1; c <= clsStressEcho::kTerritories; ++c)
            b.push_back(exams::cell(kViewFields[r] + QString::number(c), wallMotion(), r, c));
    return b;
}

std::vector<exams::KeyRule> frmExamStressEcho::keys()
{
    // The grid follows the narrative in the tab order, as it does on the page, and the narrative's
    // Enter moves on to it as a Tab does.
    QWidget* narrative = control("txtResting2DEcho");
    QWidget::setTabOrder(narrative, wallMotion());
    return {{narrative, nullptr, false, [this] { wallMotion()->setFocus(Qt::TabFocusReason); }}};
}

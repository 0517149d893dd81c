#include "exams/treadmill/frmExamTreadmill.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>

#include "exams/common/exam_look.h"
#include "exams/treadmill/treadmill_records.h"
#include "platform/widgets/gridentry.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"

namespace {

// A stage's speed and grade, as its label shows them.
struct Stage {
    const char* speed;
    const char* grade;
};

// One protocol: its stage grid and the names its record gives the summary.
struct Protocol {
    int options;
    const char* grid;
    int rowHeight;  // twips, rows 1 on; 0 keeps the control's own
    int blanksAfterComments;
    std::vector<Stage> stages;
    exams::TreadmillRecord& (*record)();
    const char* workload;
    const char* maxHR;
    const char* reasonForStopping;
    bool testType;  // the elderly test type boxes
};

template <class R, R& (*g)()>
exams::TreadmillRecord& recordOf()
{
    return g();
}

const Protocol kProtocols[] = {
    {frmExamTreadmill::kBruce, "gdBruce", 0, 50,
     {{"1.75", "10"}, {"2.5", "12"}, {"3.4", "14"}, {"4.2", "16"}, {"5.0", "18"}, {"5.5", "20"}, {"6.0", "22"}},
     recordOf<clsTreadmillBruce, modHeartStart::gTreadmillBruce>, "Achieved", "MaxHR", "ReasonForStopping", false},
    {frmExamTreadmill::kModBruce, "gdModBruce", 245, 71,
     {{"1.7", "0"}, {"1.7", "5"}, {"1.7", "10"}, {"2.5", "12"}, {"3.4", "14"}, {"4.2", "16"}, {"5.0", "18"}, {"5.5", "20"},
      {"6.0", "22"}},
     recordOf<clsTreadmillModBruce, modHeartStart::gTreadmillModBruce>, "Achieved", "MaxHR", "ReasonForStopping", false},
    {frmExamTreadmill::kLowPerformance, "gdLowPerf", 233, 71,
     {{"1.1", "1"}, {"2.0", "1"}, {"2.0", "3"}, {"2.0", "7"}, {"2.0", "10"}, {"2.5", "10"}, {"3.0", "10"}, {"3.5", "10"},
      {"4.0", "10"}, {"4.5", "10"}},
     recordOf<clsTreadmillLowPerf, modHeartStart::gTreadmillLowPerf>, "Achieved", "MaxHR", "ReasonForStopping", false},
    {frmExamTreadmill::kElderly, "gdElderly", 220, 71,
     {{"1.0", "0"}, {"2.0", "0"}, {"2.0", "7"}, {"2.0", "14"}, {"3.0", "12.5"}, {"3.0", "17.5"}, {"3.0", "22.5"}, {"3.4", "26.0"},
      {"3.4", "26.0"}, {"5.5", "20.0"}, {"6.0", "22.0"}},
     recordOf<clsTreadmillElderly, modHeartStart::gTreadmillElderly>, "Workload", "MAXPHR", "ReasonForStop", true},
};

const Protocol* protocolOf(int options)
{
    for (const Protocol& p : kProtocols)
        if (p.options == options)
            return &p;
    return nullptr;
}

// The stage grid's column titles, over the record's stage fields of columns 1 to 4.
const char* const kStageFields[] = {"HRBPM", "STLevel", "BPmmhg", "Comments"};
const char* const kEvents[] = {"Stop Exercise @", "Recovery @2:00 min.", "Recovery @6:00 min.", "Recovery @10:00 min."};

QString blanks(int n) { return QString(n, ' '); }

QString header(const Protocol& p)
{
    return "EVENT" + blanks(9) + "SPEED" + blanks(9) + "GRADE" + blanks(7) + "|HR (BPM)" + blanks(10) + "|ST level (mm)" + blanks(8) +
           "|BP  (mm Hg)" + blanks(10) + "|Comments" + blanks(p.blanksAfterComments);
}

// Column 0 of the data rows: rest, the stages (speed at the 16th character, grade at the 30th),
// the stop and the three recoveries.
QStringList rowLabels(const Protocol& p)
{
    QStringList labels{"REST"};
    for (size_t i = 0; i < p.stages.size(); ++i)
        labels << QString("Stage %1").arg(i + 1).leftJustified(15, ' ') + QString(p.stages[i].speed).leftJustified(14, ' ') +
                      p.stages[i].grade;
    for (const char* e : kEvents)
        labels << e;
    return labels;
}

// The pages of the tabs and the panels on them; the two summaries share one tab control.
constexpr const char* kTabs = "SSTab1";
constexpr const char* kSummaryTabs = "sstabOther";
constexpr int kDetails = 0, kInterpretation = 10, kTargets = 11, kTestType = 12, kElderlySummary = 13, kSummary = 14;

// A caption drawn as a band: bold, in a box, yellow on the band's blue.
constexpr int kBandLook = 1;

// A panel standing as a page of the summaries' tab control on the interpretation.
exams::ExamPage summary(const QString& name, const QString& caption, int stretchColumn)
{
    exams::ExamPage p{name, caption, stretchColumn, kInterpretation};
    p.tabs = kSummaryTabs;
    return p;
}

exams::ControlRow band(exams::ControlRow r)
{
    r.look = kBandLook;
    return r;
}

// The rows of a protocol: the details and resting ECG, the target heart rates, the elderly test
// type (saved by the elderly record only), the elderly summary (never shown, never filled or
// read), the summary every protocol keeps, and the interpretation.
exams::ExamLayout layoutOf(const Protocol& p)
{
    using namespace exams;
    using K = ControlKind;
    const unsigned typeSaved = p.testType ? 0u : unsigned(NotSaved);
    // field, kind, name, caption, page, row, column, row span, column span, width, flags
    ExamLayout l{kTabs,
            4500,
            {{"tabDetails", "&DETAILS", 5},
             {"tabBruce", "&Bruce"},
             {"tabModBruce", "Modified Bruce"},
             {"tabLowPerf", "Low Performance"},
             {"tabElderly", "For Elderly"},
             {"", "     NIH     "},
             {"", "Cornell"},
             {"", "Naughton"},
             {"", "MOD Naughton"},
             {"", "Kattus"},
             {"tabInterpretation", "Interpretation "},
             {"fraOthers", "", 7, kDetails, 5, 3, 1, 4},
             {"fraElderly", "For Elderly", 3, kDetails, 6, 4, 1, 3},
             summary("Picture2", "For Elderly", 10),
             summary("Picture1", "Others", 6)},
            {{"RequestNum", K::Line, "txtRequestNum", "", 0, 0, 0, 1, 1, 0, Header},
             {"DateExam", K::Picker, "txtResultDate", "", 0, 0, 0, 1, 1, 0, Header},
             {"RefferedBy", K::Line, "txtDoctor", "", 0, 0, 0, 1, 1, 0, Header | Apostrophe},
             {"FileNum", K::Line, "txtFileNum", "File #", kNumberRow, 0, 0, 1, 1, 1575},
             // No routine fills or reads the tape number.
             {"", K::Line, "txtTapeNum", "Tape #", kNumberRow, 0, 0, 1, 1, 1695, Hidden | NotSaved},
             {"ClinicalImpression", K::Lines, "txtClinicalImpression", "Clinical Impression:", kDetails, 0, 0, 1, 5, 0,
              ScrollBar | Apostrophe | Bold},
             {"CardiacFindings", K::Lines, "txtClinicalFindings", "Cardiac Findings/Symptoms:", kDetails, 1, 0, 1, 5, 0,
              ScrollBar | Apostrophe | Bold},
             {"Medications", K::Line, "txtMedications", "Medications:", kDetails, 2, 0, 1, 3, 0, EnterTab | Bold},
             {"InfoDesired", K::Line, "txtInfoDesired", "Info.Desired:", kDetails, 2, 4, 1, 1, 0, EnterTab},
             // The resting ECG: each check box before its box.
             {"NonSpecific", K::Line, "txtNonSpecific", "", kDetails, 3, 4, 1, 2, 0, EnterTab},
             {"Abnormal", K::Line, "txtAbnormal", "", kDetails, 4, 2, 1, 4, 0, EnterTab},
             {"RestNormal", K::State, "chkNormal", "Normal", kDetails, 3, 1, 1, 2, 0, EnterTab},
             {"RestNonSpecify", K::State, "chkNonSpecific", "Non-specific", kDetails, 3, 3, 1, 1, 0, EnterTab},
             {"RestAbnormal", K::State, "chkAbnormal", "Abnormal", kDetails, 4, 1, 1, 1, 0, EnterTab},
             // Each rate before the band of the one that follows; the 70 % band and its box out of sight.
             band({"TagetHR100", K::Line, "txtTargetHR", " Target HR:", kTargets, 0, 0, 1, 1, 1245, EnterTab}),
             band({"TagetHR85", K::Line, "txtTargetHR85", " 100%", kTargets, 0, 2, 1, 1, 1245}),
             band({"TagetHR70", K::Line, "txtTargetHR70", " 85%", kTargets, 0, 4, 1, 1, 1245}),
             band({"Rest2", K::Line, "txtPercentHR", " 70%", kTargets, 0, 6, 1, 1, 1155, Hidden | EnterTab}),
             band({"", K::Label, "lblType", " Type:", kTestType, 0, 0, 1, 1, 0}),
             {p.testType ? "TypeMaximal" : "", K::State, "chkMaximal", "Maximal", kTestType, 0, 1, 1, 1, 0, typeSaved},
             {p.testType ? "TypeSubMaximal" : "", K::State, "chkSubMaximal", "Submaximal", kTestType, 1, 1, 1, 1, 0, typeSaved},
             {"", K::Line, "txtWorkAchElderly", "Workload Achieved:", kElderlySummary, 0, 0, 1, 1, 1000, NotSaved},
             {"", K::Line, "txtWorkMetsElderly", "METS", kElderlySummary, 0, 2, 1, 1, 800, NotSaved},
             {"", K::Line, "txtMaxHRElderly", "MaxHR:", kElderlySummary, 0, 4, 1, 1, 800, NotSaved},
             {"", K::Line, "txtAmphrElderly", "AMPHR:", kElderlySummary, 0, 6, 1, 1, 800, NotSaved},
             {"", K::Line, "txtExerDurationEld", "Exercise Duration:", kElderlySummary, 1, 0, 1, 1, 1000, NotSaved},
             {"", K::Line, "txtExerMinElderly", "min", kElderlySummary, 1, 2, 1, 1, 600, NotSaved},
             {"", K::Line, "txtExerSecElderly", "sec.", kElderlySummary, 1, 4, 1, 1, 600, NotSaved},
             {"", K::Line, "txtPercentPMHRElderly", "Percentage of PMHR:", kElderlySummary, 1, 6, 1, 1, 800, NotSaved},
             {"", K::Line, "txtVO2Elderly", "Vo2", kElderlySummary, 1, 8, 1, 1, 800, NotSaved},
             {"", K::Line, "txtReasonForStoppingEld", "Reason(s) for Stopping:", kElderlySummary, 2, 0, 1, 9, 0, NotSaved},
             {p.workload, K::Line, "txtWorkload", "Workload (METS) Achieved:", kSummary, 0, 0, 1, 3, 0, EnterTab},
             {p.maxHR, K::Line, "txtMaximum", "Maximum heart Rate:", kSummary, 0, 4, 1, 1, 2445, EnterTab},
             {"ExerciseDuration", K::Line, "txtExerciseDuration", "Exercise Duration:", kSummary, 1, 0, 1, 1, 1950, EnterTab},
             {"ExerciseMin", K::Line, "txtExerMin", "min.", kSummary, 1, 2, 1, 1, 915, EnterTab},
             {"PercentPMHR", K::Line, "txtPMHR", "Percentage PMHR:", kSummary, 1, 4, 1, 1, 2445, EnterTab},
             {p.reasonForStopping, K::Line, "txtReasonForStopping", "Reason(s) for Stopping:", kSummary, 2, 0, 1, 5, 0, EnterTab},
             band({"", K::Label, "lblInterpretation", "INTERPRETATION", kInterpretation, 1, 0, 1, 1, 0, Centered}),
             {"Interpretation", K::Rich, "txtInterpretation", "", kInterpretation, 2, 0, 1, 1, 0, Stretch}},
            // Kept as stored: the age is taken from the header at the save, never shown again.
            QStringList{"Rest1", "DateUpdate", "AgeTake"} + (p.testType ? QStringList{"AMPHR", "ExerciseSec", "METS", "VO2"} : QStringList{})};
    // The tabs in their frame.
    l.frameName = "frameDetails";
    return l;
}

}  // namespace

frmExamTreadmill::frmExamTreadmill() : frmExamBase(exams::ExamForm::of("E")) {}

exams::TreadmillRecord& frmExamTreadmill::recordOf(int options)
{
    const Protocol* p = protocolOf(options);
    return p ? p->record() : modHeartStart::gTreadmillBruce();
}

exams::ExamRecord& frmExamTreadmill::record() { return recordOf(Options); }

QTabWidget* frmExamTreadmill::tabs() const { return control<QTabWidget>(kTabs); }

widgets::GridEntry* frmExamTreadmill::gridOf(int options) const
{
    const Protocol* p = protocolOf(options);
    // The grids are the window's own widgets, made with it and gone when it closes.
    return p && isLoaded() ? window()->findChild<widgets::GridEntry*>(p->grid) : nullptr;
}

// --- the window

exams::ExamLayout frmExamTreadmill::layout() const
{
    const Protocol* p = protocolOf(Options);
    return layoutOf(p ? *p : kProtocols[0]);
}

void frmExamTreadmill::addSpecialWidgets(const std::vector<QGridLayout*>& pages)
{
    // The tabs close in their frame, as high as the window was drawn with: the pages share that height.
    tabs()->setFixedHeight(ui::twips(4500));
    control("frameDetails")->layout()->setContentsMargins(0, 0, 0, 0);

    // The band captions.
    for (const exams::ControlRow& r : controlRows().rows) {
        if (r.look != kBandLook)
            continue;
        QLabel* l = r.kind == exams::ControlKind::Label ? control<QLabel>(r.name) : captionOf(r.name);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        exams::look::boxed(l, exams::look::kBand, exams::look::kCaption);
    }

    // The blue panel behind the clinical details and the resting ECG.
    auto* shape = new QFrame;
    shape->setObjectName("Shape1");
    exams::look::fill(shape, exams::look::kPage);
    pages.at(kDetails)->addWidget(shape, 0, 0, 5, 6);
    shape->lower();
    // The impression and the findings two lines high.
    for (QPlainTextEdit* e : pages.at(kDetails)->parentWidget()->findChildren<QPlainTextEdit*>())
        e->setFixedHeight(ui::twips(525));

    // The summaries' captions, right-aligned and small on their blue panels.
    for (const char* name : {"Picture1", "Picture2"}) {
        QWidget* panel = control(name);
        exams::look::fill(panel, exams::look::kPage);
        for (QLabel* l : panel->findChildren<QLabel*>()) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont small = l->font();
            ui::setPoints(small, 7.5);
            l->setFont(small);
        }
    }

    // The stage grids, each filling its protocol's tab, after the details in the tab order.
    QWidget* before = control("chkSubMaximal");
    for (const Protocol& p : kProtocols) {
        auto* grid = new widgets::GridEntry;
        grid->setObjectName(p.grid);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Row 0 the header, column 0 the labels.
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        grid->setColWidth(0, 3045);
        grid->setRowHeight(0, 270);
        pages.at(size_t(p.options))->setContentsMargins(ui::twips(90), 0, ui::twips(90), ui::twips(90));
        pages.at(size_t(p.options))->addWidget(grid, 0, 0);
        QWidget::setTabOrder(before, grid);
        before = grid;
    }
}

// --- opening

void frmExamTreadmill::InitProtocolGrids()
{
    for (const Protocol& p : kProtocols) {
        widgets::GridEntry* g = gridOf(p.options);
        const QStringList labels = rowLabels(p);
        g->setRows(int(labels.size()) + 1);
        g->setCols(5);
        g->ColDisable(0, true);
        g->setFormatString(header(p));
        for (int r = 1; r < g->Rows(); ++r)
            g->setTextMatrix(r, 0, labels[r - 1]);
        if (p.rowHeight > 0)
            for (int r = 1; r < g->Rows(); ++r)
                g->setRowHeight(r, p.rowHeight);
        for (int c = 1; c < g->Cols(); ++c)
            g->setColAlignment(c, widgets::GridEntry::flexAlignLeftCenter);
    }
}

void frmExamTreadmill::Form_Load()
{
    InitProtocolGrids();
    // Only the protocol's own stage tab shows; the window opens on the details.
    QTabWidget* tabs = this->tabs();
    for (int t = 1; t <= 9; ++t)
        tabs->setTabVisible(t, false);
    if (Options >= 0 && Options < tabs->count())
        tabs->setTabVisible(Options, true);
    // Below the page's edge: the test type is never seen.
    QWidget* testType = control("fraElderly");
    testType->setVisible(false);
    testType->setEnabled(false);
    control("fraOthers")->setEnabled(true);
    // Every protocol keeps its summary on "Others".
    auto* other = control<QTabWidget>(kSummaryTabs);
    other->setTabVisible(1, true);
    other->setTabVisible(0, false);
    other->setCurrentIndex(1);
    frmExamBase::Form_Load();
}

// --- the transfer

std::vector<exams::Binding> frmExamTreadmill::bindingsOf(int options)
{
    const Protocol* p = protocolOf(options);
    if (!p || !isLoaded())
        return {};
    // The protocol's rows over the controls the window made (the same names under every protocol).
    const exams::ExamLayout rows = layoutOf(*p);
    exams::MadeControls made;
    for (const exams::ControlRow& r : rows.rows)
        made.byName[r.name] = control(r.name);
    std::vector<exams::Binding> b = exams::bindingsOf(rows, made);
    b.push_back(exams::custom("AgeTake", [age = txtAge] { return age->text(); }, [](const QString&) {}));
    // The stage rows, column by column.
    widgets::GridEntry* grid = gridOf(options);
    const int stageRows = int(p->stages.size()) + 1 + int(std::size(kEvents));
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= stageRows; ++r)
            b.push_back(exams::cell(kStageFields[c - 1] + QString::number(r), grid, r, c));
    return b;
}

std::vector<exams::Binding> frmExamTreadmill::bindings() { return bindingsOf(Options); }

void frmExamTreadmill::load(int options)
{
    exams::TreadmillRecord& r = recordOf(options);
    if (r.SearchTreadmill(PatRequestNum))
        exams::showRecord(r, bindingsOf(options));
}

void frmExamTreadmill::fill(int options) { exams::fillRecord(recordOf(options), bindingsOf(options)); }

void frmExamTreadmill::Load_Bruce() { load(kBruce); }
void frmExamTreadmill::Load_NewRecordBruce() { fill(kBruce); }
void frmExamTreadmill::Load_ModBruce() { load(kModBruce); }
void frmExamTreadmill::Load_NewRecordModBruce() { fill(kModBruce); }
void frmExamTreadmill::Load_LowPerformance() { load(kLowPerformance); }
void frmExamTreadmill::Load_NewRecordLowPerformance() { fill(kLowPerformance); }
void frmExamTreadmill::Load_Elderly() { load(kElderly); }
void frmExamTreadmill::Load_NewRecordElderly() { fill(kElderly); }

// --- saving, verification and printing

QString frmExamTreadmill::reportFile() const { return description().reportOf(Options); }

std::vector<exams::KeyRule> frmExamTreadmill::keys()
{
    // The family name brings up the details and the impression; the interpretation, the last of
    // the rows, takes its Enter as a new line and moves on as a Tab keystroke does.
    return {{txtLname, nullptr, false,
             [this] {
                 tabs()->setCurrentIndex(0);
                 control("txtClinicalImpression")->setFocus();
             }},
            {control("txtInterpretation"), nullptr, false, [this] { ui::focusNextInWindow(window()); }}};
}

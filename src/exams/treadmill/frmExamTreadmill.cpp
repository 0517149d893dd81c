#include "exams/treadmill/frmExamTreadmill.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "exams/common/controls.h"
#include "exams/treadmill/treadmill_records.h"
#include "platform/ui/keys.h"
#include "platform/widgets/gridentry.h"
#include "platform/ui/look.h"

namespace {

// A stage's speed and grade, as its label shows them.
struct Stage {
    const char* speed;
    const char* grade;
};

// One protocol: its tab, its stage grid and the names its record gives the summary.
struct Protocol {
    int options;
    const char* tab;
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
    {frmExamTreadmill::kBruce, "&Bruce", 0, 50,
     {{"1.75", "10"}, {"2.5", "12"}, {"3.4", "14"}, {"4.2", "16"}, {"5.0", "18"}, {"5.5", "20"}, {"6.0", "22"}},
     recordOf<clsTreadmillBruce, modHeartStart::gTreadmillBruce>, "Achieved", "MaxHR", "ReasonForStopping", false},
    {frmExamTreadmill::kModBruce, "Modified Bruce", 245, 71,
     {{"1.7", "0"}, {"1.7", "5"}, {"1.7", "10"}, {"2.5", "12"}, {"3.4", "14"}, {"4.2", "16"}, {"5.0", "18"}, {"5.5", "20"},
      {"6.0", "22"}},
     recordOf<clsTreadmillModBruce, modHeartStart::gTreadmillModBruce>, "Achieved", "MaxHR", "ReasonForStopping", false},
    {frmExamTreadmill::kLowPerformance, "Low Performance", 233, 71,
     {{"1.1", "1"}, {"2.0", "1"}, {"2.0", "3"}, {"2.0", "7"}, {"2.0", "10"}, {"2.5", "10"}, {"3.0", "10"}, {"3.5", "10"},
      {"4.0", "10"}, {"4.5", "10"}},
     recordOf<clsTreadmillLowPerf, modHeartStart::gTreadmillLowPerf>, "Achieved", "MaxHR", "ReasonForStopping", false},
    {frmExamTreadmill::kElderly, "For Elderly", 220, 71,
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

// A field the save takes from the box and the load never shows.
exams::Binding savedOnly(const QString& field, QLineEdit* box)
{
    return {field, box, [box] { return box->text(); }, [](const QString&) {}};
}

// Twips in the page, as VB places them.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twips(left), ui::twips(top), ui::twips(width), ui::twips(height));
}

const QColor kPanel(62, 118, 210);

void paint(QWidget* w, const QColor& back)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A band label: bold yellow on blue, single border.
QLabel* band(const QString& text, QWidget* parent, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Box);
    QFont f = ui::programFont(8.25);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(3, 119, 169));
    p.setColor(QPalette::WindowText, QColor(255, 255, 0));
    l->setPalette(p);
    l->setAutoFillBackground(true);
    place(l, left, top, width, height);
    return l;
}

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width, int height, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->setWordWrap(true);
    place(l, left, top, width, height);
    return l;
}

QLineEdit* box(QLineEdit*& e, QWidget* parent, const char* name, int left, int top, int width, int height = 285)
{
    exams::line(e, parent, name);
    place(e, left, top, width, height);
    return e;
}

// The tops of the tab pages' controls as VB gives them count the tab strip; a page here starts
// below it.
constexpr int kDetailsTop = 690;
constexpr int kInterpretationTop = 300;

}  // namespace

frmExamTreadmill::frmExamTreadmill()
    : frmExamBase(exams::ExamForm::of("E"))
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtFileNum = txtTapeNum = nullptr;
        frameDetails = nullptr;
        SSTab1 = nullptr;
        Shape1 = nullptr;
        txtClinicalImpression = txtClinicalFindings = nullptr;
        txtMedications = txtInfoDesired = txtNonSpecific = txtAbnormal = nullptr;
        chkNormal = chkNonSpecific = chkAbnormal = chkMaximal = chkSubMaximal = nullptr;
        fraOthers = fraElderly = nullptr;
        txtTargetHR = txtTargetHR85 = txtTargetHR70 = txtPercentHR = nullptr;
        gdBruce = gdModBruce = gdLowPerf = gdElderly = nullptr;
        sstabOther = nullptr;
        Picture1 = Picture2 = nullptr;
        txtWorkload = txtMaximum = txtExerciseDuration = txtExerMin = txtPMHR = txtReasonForStopping = nullptr;
        txtReasonForStoppingEld = txtExerDurationEld = txtExerMinElderly = txtExerSecElderly = txtAmphrElderly = nullptr;
        txtWorkAchElderly = txtWorkMetsElderly = txtMaxHRElderly = txtPercentPMHRElderly = txtVO2Elderly = nullptr;
        txtInterpretation = nullptr;
    });
}

exams::TreadmillRecord& frmExamTreadmill::recordOf(int options)
{
    const Protocol* p = protocolOf(options);
    return p ? p->record() : modHeartStart::gTreadmillBruce();
}

exams::ExamRecord& frmExamTreadmill::record() { return recordOf(Options); }

widgets::GridEntry* frmExamTreadmill::gridOf(int options) const
{
    switch (options) {
    case kBruce: return gdBruce;
    case kModBruce: return gdModBruce;
    case kLowPerformance: return gdLowPerf;
    case kElderly: return gdElderly;
    default: return nullptr;
    }
}

// --- the window

void frmExamTreadmill::buildExam(QWidget* body)
{
    auto* numbers = new QHBoxLayout;
    exams::line(txtFileNum, body, "txtFileNum", 1575);
    exams::line(txtTapeNum, body, "txtTapeNum", 1695);
    auto* tape = new QLabel("Tape #", body);
    numbers->addWidget(new QLabel("File #", body));
    numbers->addWidget(txtFileNum);
    numbers->addWidget(tape);
    numbers->addWidget(txtTapeNum);
    numbers->addStretch(1);
    // No routine fills or reads the tape number.
    tape->setVisible(false);
    txtTapeNum->setVisible(false);

    frameDetails = new QGroupBox(body);
    frameDetails->setObjectName("frameDetails");
    SSTab1 = new QTabWidget(frameDetails);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setFixedSize(ui::twips(10980), ui::twips(4500));
    auto* details = new QWidget;
    details->setObjectName("tabDetails");
    buildDetails(details);
    SSTab1->addTab(details, "&DETAILS");

    // The stage grids, in their tabs' places.
    struct GridTab {
        widgets::GridEntry** grid;
        const char* name;
        int left, top, width, height;
    };
    const GridTab grids[] = {{&gdBruce, "gdBruce", 90, 750, 10725, 3825},
                             {&gdModBruce, "gdModBruce", 120, 690, 10665, 3930},
                             {&gdLowPerf, "gdLowPerf", 135, 660, 10695, 3990},
                             {&gdElderly, "gdElderly", 90, 660, 10725, 3990}};
    for (size_t i = 0; i < std::size(grids); ++i) {
        const GridTab& g = grids[i];
        auto* page = new QWidget;
        page->setObjectName(QString("tab") + (g.name + 2));
        *g.grid = new widgets::GridEntry(page);
        widgets::GridEntry* grid = *g.grid;
        grid->setObjectName(g.name);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Row 0 the header, column 0 the labels.
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        grid->setColWidth(0, 3045);
        grid->setRowHeight(0, 270);
        place(grid, g.left, g.top - 660, g.width, std::min(g.height, 3900));
        SSTab1->addTab(page, kProtocols[i].tab);
    }
    for (const char* other : {"     NIH     ", "Cornell", "Naughton", "MOD Naughton", "Kattus"})
        SSTab1->addTab(new QWidget, other);
    auto* interpretation = new QWidget;
    interpretation->setObjectName("tabInterpretation");
    buildInterpretation(interpretation);
    SSTab1->addTab(interpretation, "Interpretation ");
    SSTab1->setCurrentIndex(0);
    auto* fl = new QVBoxLayout(frameDetails);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(SSTab1);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(numbers);
    layout->addWidget(frameDetails, 1);
}

void frmExamTreadmill::buildDetails(QWidget* tab)
{
    const int t = kDetailsTop;
    Shape1 = new QFrame(tab);
    Shape1->setObjectName("Shape1");
    paint(Shape1, kPanel);
    place(Shape1, 150, 780 - t, 10545, 2535);
    label("Clinical Impression:", tab, 390, 960 - t, 1900, 285, true);
    label("Cardiac Findings/Symptoms:", tab, 390, 1530 - t, 1900, 495, true);
    label("Medications:", tab, 390, 2115 - t, 1900, 285, true);
    label("Info.Desired:", tab, 5850, 2100 - t, 1000, 285);
    exams::lines(txtClinicalImpression, tab, "txtClinicalImpression");
    place(txtClinicalImpression, 2310, 960 - t, 8175, 525);
    exams::lines(txtClinicalFindings, tab, "txtClinicalFindings");
    place(txtClinicalFindings, 2310, 1530 - t, 8175, 495);
    for (QPlainTextEdit* e : {txtClinicalImpression, txtClinicalFindings})
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box(txtMedications, tab, "txtMedications", 2310, 2115 - t, 3480);
    box(txtInfoDesired, tab, "txtInfoDesired", 6885, 2100 - t, 3615);
    // The resting ECG: each check box before its box, on the panel.
    box(txtNonSpecific, tab, "txtNonSpecific", 5985, 2475 - t, 4515);
    box(txtAbnormal, tab, "txtAbnormal", 3495, 2835 - t, 7005);
    exams::check(chkNormal, tab, "chkNormal", "Normal");
    place(chkNormal, 2295, 2475 - t, 2085, 330);
    exams::check(chkNonSpecific, tab, "chkNonSpecific", "Non-specific");
    place(chkNonSpecific, 4620, 2490 - t, 1335, 270);
    exams::check(chkAbnormal, tab, "chkAbnormal", "Abnormal");
    place(chkAbnormal, 2295, 2835 - t, 1170, 270);

    fraOthers = new QGroupBox(tab);
    fraOthers->setObjectName("fraOthers");
    place(fraOthers, 4500, 3420 - t, 7545, 1095);
    band(" Target HR:", fraOthers, 210, 330, 1170, 270);
    box(txtTargetHR, fraOthers, "txtTargetHR", 1410, 330, 1245);
    band(" 100%", fraOthers, 2670, 330, 660, 270);
    box(txtTargetHR85, fraOthers, "txtTargetHR85", 3330, 330, 1245);
    band(" 85%", fraOthers, 4620, 330, 600, 270);
    box(txtTargetHR70, fraOthers, "txtTargetHR70", 5250, 330, 1245);
    // Past the page's edge: out of sight, and still carrying its field.
    band(" 70%", fraOthers, 6540, 330, 600, 270)->setVisible(false);
    box(txtPercentHR, fraOthers, "txtPercentHR", 2190, 1140, 1155)->setVisible(false);

    fraElderly = new QGroupBox("For Elderly", tab);
    fraElderly->setObjectName("fraElderly");
    place(fraElderly, 7320, 4830 - t, 3255, 1095);
    band(" Type:", fraElderly, 510, 360, 660, 270);
    exams::check(chkMaximal, fraElderly, "chkMaximal", "Maximal");
    place(chkMaximal, 1530, 330, 1215, 315);
    exams::check(chkSubMaximal, fraElderly, "chkSubMaximal", "Submaximal");
    place(chkSubMaximal, 1530, 630, 1215, 315);
    // Below the page's edge: the test type is never seen.
    fraElderly->setVisible(false);
}

void frmExamTreadmill::buildInterpretation(QWidget* tab)
{
    const int t = kInterpretationTop;
    sstabOther = new QTabWidget(tab);
    sstabOther->setObjectName("sstabOther");
    place(sstabOther, 210, 390 - t, 10485, 1875);

    // "For Elderly": its own summary panel, never shown.
    auto* elderly = new QWidget;
    Picture2 = new QFrame(elderly);
    Picture2->setObjectName("Picture2");
    paint(Picture2, kPanel);
    place(Picture2, 0, 0, 10185, 1365);
    struct Field {
        QLineEdit** box;
        const char* name;
        const char* caption;
        int left, top, width;
    };
    const Field elderlyBoxes[] = {{&txtWorkAchElderly, "txtWorkAchElderly", "Workload Achieved:", 2430, 180, 1000},
                                  {&txtWorkMetsElderly, "txtWorkMetsElderly", "METS", 3900, 180, 800},
                                  {&txtMaxHRElderly, "txtMaxHRElderly", "MaxHR:", 5800, 180, 800},
                                  {&txtAmphrElderly, "txtAmphrElderly", "AMPHR:", 8200, 180, 800},
                                  {&txtExerDurationEld, "txtExerDurationEld", "Exercise Duration:", 2430, 540, 1000},
                                  {&txtExerMinElderly, "txtExerMinElderly", "min", 3900, 540, 600},
                                  {&txtExerSecElderly, "txtExerSecElderly", "sec.", 5000, 540, 600},
                                  {&txtPercentPMHRElderly, "txtPercentPMHRElderly", "Percentage of PMHR:", 7500, 540, 800},
                                  {&txtVO2Elderly, "txtVO2Elderly", "Vo2", 9000, 540, 800},
                                  {&txtReasonForStoppingEld, "txtReasonForStoppingEld", "Reason(s) for Stopping:", 2430, 900, 7395}};
    // Each caption right-aligned to the left of its box, from the end of what stands before it.
    const auto caption = [](const QString& text, QWidget* panel, int from, const Field& f) {
        QLabel* l = label(text, panel, from, f.top, f.left - 15 - from, 285);
        l->setWordWrap(false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont small = l->font();
        ui::setPoints(small, 7.5);
        l->setFont(small);
    };
    int from = 0;
    for (const Field& f : elderlyBoxes) {
        caption(f.caption, Picture2, f.left < from ? 0 : from, f);
        box(*f.box, Picture2, f.name, f.left, f.top, f.width);
        from = f.left + f.width + 15;
    }
    sstabOther->addTab(elderly, "For Elderly");

    // "Others": the summary every protocol keeps.
    auto* others = new QWidget;
    Picture1 = new QFrame(others);
    Picture1->setObjectName("Picture1");
    paint(Picture1, kPanel);
    place(Picture1, 0, 0, 10185, 1365);
    const Field summary[] = {{&txtWorkload, "txtWorkload", "Workload (METS) Achieved:", 2430, 180, 3255},
                             {&txtMaximum, "txtMaximum", "Maximum heart Rate:", 7380, 180, 2445},
                             {&txtExerciseDuration, "txtExerciseDuration", "Exercise Duration:", 2430, 540, 1950},
                             {&txtExerMin, "txtExerMin", "min.", 4770, 540, 915},
                             {&txtPMHR, "txtPMHR", "Percentage PMHR:", 7380, 540, 2445},
                             {&txtReasonForStopping, "txtReasonForStopping", "Reason(s) for Stopping:", 2430, 900, 7395}};
    from = 0;
    for (const Field& f : summary) {
        caption(f.caption, Picture1, f.left < from ? 0 : from, f);
        box(*f.box, Picture1, f.name, f.left, f.top, f.width);
        from = f.left + f.width + 15;
    }
    sstabOther->addTab(others, "Others");

    auto* heading = band("INTERPRETATION", tab, 420, 2340 - t, 9945, 270);
    heading->setAlignment(Qt::AlignCenter);
    txtInterpretation = new QTextEdit(tab);
    txtInterpretation->setObjectName("txtInterpretation");
    place(txtInterpretation, 420, 2610 - t, 9945, 1695);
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
    for (int t = 1; t <= 9; ++t)
        SSTab1->setTabVisible(t, false);
    if (Options >= 0 && Options < SSTab1->count())
        SSTab1->setTabVisible(Options, true);
    fraElderly->setEnabled(false);
    fraOthers->setEnabled(true);
    // Every protocol keeps its summary on "Others".
    sstabOther->setTabVisible(1, true);
    sstabOther->setTabVisible(0, false);
    sstabOther->setCurrentIndex(1);
    frmExamBase::Form_Load();
}

// --- the transfer

std::vector<exams::Binding> frmExamTreadmill::bindingsOf(int options)
{
    using namespace exams;
    const Protocol* p = protocolOf(options);
    if (!p || !txtRequestNum)
        return {};
    std::vector<Binding> b{text("RequestNum", txtRequestNum),
                           text("FileNum", txtFileNum),
                           picker("DateExam", txtResultDate),
                           multiLine("ClinicalImpression", txtClinicalImpression),
                           multiLine("CardiacFindings", txtClinicalFindings),
                           text("RefferedBy", txtDoctor),
                           text("Medications", txtMedications),
                           text("InfoDesired", txtInfoDesired),
                           savedOnly("AgeTake", txtAge),
                           checkState("RestNormal", chkNormal),
                           checkState("RestNonSpecify", chkNonSpecific),
                           checkState("RestAbnormal", chkAbnormal),
                           text("Abnormal", txtAbnormal),
                           text("NonSpecific", txtNonSpecific)};
    if (p->testType)
        b.insert(b.end(), {checkState("TypeMaximal", chkMaximal), checkState("TypeSubMaximal", chkSubMaximal)});
    // The stage rows, column by column.
    widgets::GridEntry* grid = gridOf(options);
    const int rows = int(p->stages.size()) + 1 + int(std::size(kEvents));
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= rows; ++r)
            b.push_back(cell(kStageFields[c - 1] + QString::number(r), grid, r, c));
    b.insert(b.end(), {text(p->workload, txtWorkload), text(p->maxHR, txtMaximum), text("ExerciseDuration", txtExerciseDuration),
                       text("ExerciseMin", txtExerMin), text("PercentPMHR", txtPMHR), text(p->reasonForStopping, txtReasonForStopping),
                       multiLine("Interpretation", txtInterpretation), text("TagetHR100", txtTargetHR), text("TagetHR85", txtTargetHR85),
                       text("TagetHR70", txtTargetHR70), text("Rest2", txtPercentHR)});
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
    std::vector<exams::KeyRule> rules{{txtLname, nullptr, false,
                                       [this] {
                                           SSTab1->setCurrentIndex(0);
                                           txtClinicalImpression->setFocus();
                                       }},
                                      {txtClinicalImpression, nullptr, true, {}},
                                      {txtClinicalFindings, nullptr, true, {}},
                                      {txtDoctor, nullptr, true, {}}};
    // Enter moves on as Tab does; the box still gets it.
    for (QWidget* w : std::initializer_list<QWidget*>{chkNormal, chkAbnormal, chkNonSpecific, txtNonSpecific, txtAbnormal, txtMedications,
                                                      txtInfoDesired, txtTargetHR, txtPercentHR, txtWorkload, txtMaximum,
                                                      txtExerciseDuration, txtExerMin, txtPMHR, txtReasonForStopping, txtInterpretation})
        rules.push_back({w, nullptr, false, [this] { ui::focusNextInWindow(window()); }});
    return rules;
}

// Every finding typed into a result window reaches its printed report: for every result window and
// every treadmill protocol, a distinct value typed into each control the window binds to its
// record, the result saved, verified and printed, and each value found in the report's PDF text.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <set>

#include "exams/arterial_lower/frmExamArterialLower.h"
#include "exams/arterial_upper/frmExamArterialUpper.h"
#include "exams/arterial_upper/frmExamArterioFistula.h"
#include "exams/carotid/frmExamCarotid.h"
#include "exams/dobutamine/frmExamDobutamine.h"
#include "exams/ecg/frmExamHolter.h"
#include "exams/ecg/frmExamOthersJorvel.h"
#include "exams/ecg/frmResultECG.h"
#include "exams/echo/frmExamStressEcho.h"
#include "exams/echo/frmResultECHO.h"
#include "exams/exam_test.h"
#include "exams/treadmill/frmExamTreadmill.h"
#include "exams/venous/frmExamVenousLower.h"
#include "platform/widgets/gridentry.h"

namespace {

using examstest::Script;

// A bound field no typing reaches, and why; its report is not searched for it.
struct NotTyped {
    QString field;
    // The reason is data, not just a note: when it equals kBoxNeverShown, kFrameDisabled or
    // kOutOfSight, the test also demands that the control was hidden or disabled, so a field
    // listed here fails once its box comes into use.
    QString reason;
};

// One result window: the exam item charged, how the window opens on a first result, the words
// its report prints for each tick box (a word several ticks share, such as "X", is counted), the
// bound fields no typing reaches, whether Verify stamps without saving first, and lines the report
// prints as they stand.
struct Case {
    const char* name;
    QString item;
    std::function<void(const results::ResultOpening&)> open;
    // Keyed by bound field. Words longer than two characters are searched for as a piece of the
    // report's text, shorter ones are counted as separate words. A bound tick box that has no
    // entry here and is not in notTyped fails the test.
    std::map<QString, QString> ticks;
    std::vector<NotTyped> notTyped;
    // The rows of cases() fill these members by position, so a row that needs a later one writes
    // out those before it, if only as {}. When this flag is set the test clicks cmdSave itself and
    // passes false to verifyAndPrint.
    bool verifyWithoutSaving = false;
    QStringList lines;
    // The fields of the file and tape numbers the window hands its "Form 2" / "M- Mode" dialog.
    QStringList measurement;
    // Tick boxes bound to no field that open bound boxes.
    QStringList opening;
};

// Hides the window's class behind one function type, so that rows for different classes fit in one
// vector. Nothing opens here: the test calls the returned function once the script that will drive
// the window is ready.
template <class W>
std::function<void(const results::ResultOpening&)> window()
{
    return [](const results::ResultOpening& o) { results::openResultWindow<W>(o); };
}

// One window class serves four protocols, told apart by Options. The opening comes in as const, so
// it is copied before Options is set, and options is captured by value because the returned
// function outlives this call.
std::function<void(const results::ResultOpening&)> treadmill(int options)
{
    return [options](const results::ResultOpening& o) {
        results::ResultOpening with = o;
        with.Options = options;
        results::openResultWindow<frmExamTreadmill>(with);
    };
}

// The last loop of the main test compares a field's reason with these three texts by value.
// Rewording one here is harmless, but a reason spelled out in a row would skip the check that the
// control is out of reach.
const QString kBoxNeverShown = "a hidden box: the window never shows it, it only carries a stored value through";
const QString kFrameDisabled = "a tick box of the frame \"For Elderly\", which lies below its page and is disabled";
const QString kOutOfSight = "a box below its frame's visible area, which no typing reaches";

// Counts from 1 to n inclusive: numbered("RiskFactor", 7, "X") maps RiskFactor1 to RiskFactor7 to
// "X". With all seven ticked, the report must then show a separate "X" at least seven times.
std::map<QString, QString> numbered(const QString& field, int n, const QString& word)
{
    std::map<QString, QString> out;
    for (int i = 1; i <= n; ++i)
        out[field + QString::number(i)] = word;
    return out;
}

// A field in both maps keeps the word from a, since insert does not overwrite. The first map is
// taken by value, so adding the elderly protocol's two type fields leaves kTreadmillTicks as it
// was for the other rows.
std::map<QString, QString> with(std::map<QString, QString> a, const std::map<QString, QString>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Both ends are included: from 12 to 13 gives RSystole12 and RSystole13. The list is empty when
// from is greater than to.
std::vector<NotTyped> hiddenRows(const QString& field, int from, int to)
{
    std::vector<NotTyped> out;
    for (int i = from; i <= to; ++i)
        out.push_back({field + QString::number(i), kBoxNeverShown});
    return out;
}

std::vector<NotTyped> hidden(const QStringList& fields)
{
    std::vector<NotTyped> out;
    for (const QString& f : fields)
        out.push_back({f, kBoxNeverShown});
    return out;
}

// Lets the carotid row join its four lists inside the initializer. The left list is taken by
// value, so the chain builds on a copy.
std::vector<NotTyped> operator+(std::vector<NotTyped> a, const std::vector<NotTyped>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::map<QString, QString> kTreadmillTicks{{"RestNormal", "Normal"}, {"RestNonSpecify", "Non-specific"}, {"RestAbnormal", "Abnormal"}};

std::vector<Case> cases()
{
    const std::map<QString, QString> carotidTicks{
        {"Indication1", "HeadTrauma"},     {"Indication2", "High Risk"},    {"Indication3", "Memory Lost"},
        {"Indication4", "Pre-Op Evaluation"}, {"Indication5", "Previous Bruit"}, {"Indication6", "Weakness"},
        {"Indication7", "Dizziness"},      {"Indication8", "Previous CVA"}, {"Indication9", "Paresis"},
        {"Indication10", "Syncope"},       {"Indication11", "Numbness"},    {"Indication12", "Previous TIA"},
        {"Indication13", "Dysphasia"},     {"Indication14", "Paresthesias"}, {"Indication15", "Amaurosis"},
        {"RFSmoking", "Smoking"},          {"RFDiabetis", "Diabetes"},      {"RFHypercho", "Hypercholesterolemia"},
        {"RFCopd", "COPD"},                {"RFAngina", "Angina"},          {"RFHypertension", "Hypertension"},
        {"RFFamilyHis", "Family History"}, {"Previous1", "\u2611 Previous Right Carotid Endarterectomy"},
        {"Previous2", "\u2611 Previous Left Carotid Endarterectomy"}, {"Previous3", "\u2611 Previous Carotid Stenosis"},
        {"Previous4", "\u2611 CAT Scan"},  {"Previous5", "\u2611 Other Data:"}};
    const std::map<QString, QString> dobutamineTicks{
        {"ReasonForStop1", "New wall motion abnormality"}, {"ReasonForStop2", "Diastolic BP increased by > 15 mm Hg"},
        {"ReasonForStop3", "HR > 85% of predicted maximum"}, {"ReasonForStop4", "Arrhythmia"}, {"ReasonForStop5", "Others"},
        {"ReasonForStop6", "ST depression > 2 mm"}, {"ReasonForStop7", "Systolic BP decreased by > 30 mm Hg"},
        {"ReasonForStop8", "Max dobutamine dose already reached"}, {"ReasonForStop9", "Side Effects"},
        {"ConcNormal", "Normal Coronary arteries"}, {"ConcSubmaximal", "Submaximal"}, {"ConcIschem", "No ischemia at level achieved"},
        {"ConcAbnormal", "\u2611 Abnormal coronary artery"}, {"AbUnder1", "\u2611 Lad proximal"}, {"AbUnder2", "\u2611 Lad distal"},
        {"AbUnder3", "\u2611 LCx"}, {"AbUnder4", "\u2611 RCx"}, {"AbUnderMI1", "Lad proximal - MI"}, {"AbUnderMI2", "Lad distal - MI"},
        {"AbUnderMI3", "LCx - MI"}, {"AbUnderMI4", "RCx - MI"}, {"AbUnderIschemia1", "Lad proximal - MI - Ischemia"},
        {"AbUnderIschemia2", "Lad distal - MI - Ischemia"}, {"AbUnderIschemia3", "LCx - MI - Ischemia"},
        {"AbUnderIschemia4", "RCx - MI - Ischemia"}};
    // The words are those of the report, which need not resemble the field: MMode is looked for as
    // "2D Echo" and Combined as "Doppler Only".
    const std::map<QString, QString> echoTicks{
        {"MMode", "2D Echo"}, {"Dimensional2", "2D Echo Doppler"}, {"Combined", "Doppler Only"}, {"ContrastStudy", "Others:"},
        {"Poor", "Poor"},     {"Fair", "Fair"},                    {"Good", "Good"},             {"RhythmSinus", "Sinus"},
        {"RhythmFlb", "Atrial Flb"}, {"RhythmOthers", "Others"}};
    // Several fields may share a long word. LadIschemia1 to LadIschemia4 all look for "MI -
    // Ischemia", and one occurrence meets all four, since the counting of repeated words applies
    // to words of one or two characters.
    const std::map<QString, QString> stressTicks{
        {"ArrHythmia1", "None"}, {"ArrHythmia2", "Present"}, {"BPResponse1", "Normal"}, {"BPResponse2", "Abnormal"},
        {"HRResponse1", "Normal"}, {"HRResponse2", "Abnormal"}, {"Normal", "Normal coronaries"}, {"Abnormal", "Abnormal coronaries"},
        {"Lad1", "\u2611 LAD After 1st septal perforator"}, {"Lad2", "\u2611 LAD before 1st septal perforator"},
        {"Lad3", "\u2611 LCX"}, {"Lad4", "\u2611 RCA"}, {"LadMi1", "perforator - MI"}, {"LadMi2", "perforator - MI"},
        {"LadMi3", "LCX - MI"}, {"LadMi4", "RCA - MI"}, {"LadIschemia1", "MI - Ischemia"}, {"LadIschemia2", "MI - Ischemia"},
        {"LadIschemia3", "MI - Ischemia"}, {"LadIschemia4", "MI - Ischemia"}, {"HighRisk", "High Risk for future"},
        {"LowRisk", "Low Risk for future"}, {"Option1", "Coronary"}, {"Option2", "Arrhythmic"}, {"Option3", "Coronary"},
        {"Option4", "Arrhythmic"}, {"Others", "Others"}, {"ChestPlain2", "ST Depression \u2611"}};
    // The four treadmill rows charge the same item and differ in the Options they open with. Three
    // rows name measurement fields and so also go through the dialog; the tape field is TapeNum in
    // the two echo records and TapeNo in the dobutamine one.
    return {
        {"electrocardiogram", "1", window<frmResultECG>(), {},
         hidden({"ClinicalImpression", "Medication", "RateRange", "AxisP", "AxisQRS", "AsisT", "Description", "Rhytm"})},
        {"Holter", "6", window<frmExamHolter>(), {}, hidden({"Indications", "Medications"})},
        {"other exam", "13", window<frmExamOthersJorvel>(), {}, {}, true},
        {"echocardiogram", "2", window<frmResultECHO>(), echoTicks,
         hidden({"ClinicalImpression", "CardiacFindings", "InformationDesired", "PertinentFindings"}), false, {}, {"FileNum", "TapeNum"}},
        {"stress echo", "11", window<frmExamStressEcho>(), stressTicks, hidden({"ChestPlain1"}), true, {}, {"FileNum", "TapeNum"}},
        // The stage table's headings each on one line, at Letter width.
        {"dobutamine", "5", window<frmExamDobutamine>(), dobutamineTicks, {}, false,
         {"Stage Prex Diet LCX RCA IVRT BP HR ST Dep. ARRHYTHMA REMARKS"}, {"FileNum", "TapeNo"}, {"chkComments"}},
        {"carotid", "10", window<frmExamCarotid>(), carotidTicks,
         hiddenRows("RSystole", 12, 13) + hiddenRows("RDiastole", 12, 13) + hiddenRows("LSystole", 12, 13) + hiddenRows("LDiastole", 12, 13)},
        {"lower-limb arterial", "8", window<frmExamArterialLower>(), numbered("RiskFactor", 7, "X"),
         hidden({"ReferralSource", "PulsesRight4", "PulsesLeft4"})},
        {"upper-limb arterial", "9", window<frmExamArterialUpper>(), numbered("RiskFactor", 7, "X"), hidden({"ReferralSource"})},
        {"fistula", "12", window<frmExamArterioFistula>(), numbered("RiskFactor", 7, "X"), hidden({"ReferralSource"})},
        {"venous", "7", window<frmExamVenousLower>(), numbered("RiskFactor", 8, "X"), hidden({"ReferralSource"}), true},
        {"treadmill Bruce", "4", treadmill(frmExamTreadmill::kBruce), kTreadmillTicks, {{"Rest2", kOutOfSight}}, true},
        {"treadmill Modified Bruce", "4", treadmill(frmExamTreadmill::kModBruce), kTreadmillTicks, {{"Rest2", kOutOfSight}}, true},
        {"treadmill Low Performance", "4", treadmill(frmExamTreadmill::kLowPerformance), kTreadmillTicks, {{"Rest2", kOutOfSight}}, true},
        {"treadmill For Elderly", "4", treadmill(frmExamTreadmill::kElderly),
         with(kTreadmillTicks, {{"TypeMaximal", "Maximal"}, {"TypeSubMaximal", "Submaximal"}}),
         {{"Rest2", kOutOfSight}, {"TypeMaximal", kFrameDisabled}, {"TypeSubMaximal", kFrameDisabled}}, true},
    };
}

class ResultReports : public examstest::ExamFixture {
protected:
    // The tabs that hold w brought up, outermost first, as the user clicks them.
    static void bringUp(QWidget* w)
    {
        // Collected from the innermost tab outwards. Qt keeps a tab's page inside a stacked widget
        // of the QTabWidget, which is why the grandparent is tested; indexOf then confirms that
        // this ancestor really is one of its pages.
        std::vector<std::pair<QTabWidget*, QWidget*>> chain;
        for (QWidget* page = w; page && page->parentWidget(); page = page->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()))
                if (tabs->indexOf(page) >= 0)
                    chain.emplace_back(tabs, page);
        // Walked backwards, so that an outer page is in front before the tab inside it is chosen.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            it->first->setCurrentWidget(it->second);
    }
    // This test has a side effect: it changes the current tabs. The page must come up first,
    // because a control on a page that is not current counts as not visible and would be taken for
    // one the user cannot reach.
    static bool takesTyping(QWidget* w)
    {
        bringUp(w);
        if (!w->isVisible() || !w->isEnabled())
            return false;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return !e->isReadOnly();
        if (auto* e = qobject_cast<QTextEdit*>(w))
            return !e->isReadOnly();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            return !e->isReadOnly();
        // Tick boxes, grids and other controls have no read-only test here; being visible and
        // enabled is enough, and the grid is asked again cell by cell.
        return true;
    }
    // The box emptied and the text typed into it.
    static void typeText(QWidget* w, const QString& text)
    {
        // Clearing goes by the control's type, and a control of none of these three types keeps
        // its text. The new text goes in as key presses, not through a setter, so that masks,
        // length limits and refused characters act as they do for a user.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        if (auto* e = qobject_cast<QTextEdit*>(w))
            e->clear();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            e->clear();
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // A cell clicked (a row too low to click on reached from the one above) and typed into.
    static void typeCell(widgets::GridEntry* g, int row, int col, const QString& text)
    {
        bringUp(g);
        // When the cell cannot be reached nothing is typed, since the keys would otherwise land in
        // whatever has the focus.
        if (!clickCell(g, row, col))
            return;
        // With no target widget the keys go to whatever holds the keyboard, which may be an editor
        // over the cell instead of the grid itself. The cast chooses between the QWidget and
        // QWindow overloads. Return is then sent to the widget focused by that time.
        QTest::keyClicks(static_cast<QWidget*>(nullptr), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // A distinct value typed into every bound control the user can type into, every tick box
    // ticked; the text each bound field then holds, by field.
    static std::map<QString, QString> fillEveryControl(ui::Form& f, const std::function<std::vector<exams::Binding>()>& bound,
                                                       const QStringList& opening, std::set<QString>& unseen, int n)
    {
        // These boxes are bound to no field, so the loop over the bindings would not meet them,
        // yet the boxes they open must be ready before it starts. The click lands 6 pixels from
        // the left, on the box, as the middle of a wide control may lie beyond its caption.
        for (const QString& name : opening) {
            auto* c = f.window()->findChild<QCheckBox*>(name);
            EXPECT_NE(c, nullptr) << name.toStdString();
            if (c) {
                bringUp(c);
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
            }
        }
        // Remembers controls, not fields, so a control bound to several fields is filled once and
        // the second round does not type over the first.
        std::set<QWidget*> done;
        // Two rounds: a tick may open the boxes bound after it.
        for (int round = 0; round < 2; ++round)
            for (const exams::Binding& b : bound()) {
                // The bindings are asked for again in each round. A control that cannot be typed
                // into yet is passed over without being marked done, which is what gives it its
                // second chance after a later tick has opened it.
                QWidget* w = b.control;
                if (!w || done.count(w) || !takesTyping(w))
                    continue;
                if (auto* g = qobject_cast<widgets::GridEntry*>(w)) {
                    done.insert(w);
                    // The fixed heading rows and columns are left out. The running number makes
                    // the cells differ: starting at 100 they hold 100.5, 101.5 and so on.
                    for (int r = g->FixedRows(); r < g->Rows(); ++r)
                        for (int c = g->FixedCols(); c < g->Cols(); ++c)
                            if (g->takesTyping(r, c))
                                typeCell(g, r, c, QString("%1.5").arg(n++));
                    continue;
                }
                if (auto* c = qobject_cast<QCheckBox*>(w)) {
                    // A box that opened already ticked is left alone, because a click would clear
                    // it.
                    if (!c->isChecked())
                        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
                    done.insert(w);
                    continue;
                }
                // The result date stays as the window opened it.
                if (w->objectName() == "txtResultDate")
                    continue;
                done.insert(w);
                // Typed as month, day and year digits. For k = 100 the month is 100 % 12 + 1 = 5,
                // the day 100 % 28 + 1 = 17 and the year 2000, giving "05172000". The day stays
                // within 28, so it exists in every month, and the year keeps the dates distinct.
                if (qobject_cast<widgets::MaskedEdit*>(w) || qobject_cast<widgets::DateTimePicker*>(w)) {
                    const int k = n++;
                    typeText(w, QString("%1%2%3").arg(k % 12 + 1, 2, 10, QChar('0')).arg(k % 28 + 1, 2, 10, QChar('0')).arg(1900 + k));
                    continue;
                }
                // Letters where the box takes them, else digits.
                const QString word = QString("K%1X").arg(n++);
                // The closing X keeps one value from being found inside another, as K10 would be
                // inside K100. The value is read back through the binding; if it differs, the box
                // did not take the word, and digits are typed instead: for K100X, "7100", using n
                // - 1 because n has already moved on.
                typeText(w, word);
                if (b.get() != word)
                    typeText(w, QString("7%1").arg(n - 1));
            }
        // Read after both rounds, so it holds what the controls finally say, including those that
        // were not typed into. Each control's page is brought up before it is judged, otherwise a
        // field on another tab would be counted as unseen.
        std::map<QString, QString> held;
        for (const exams::Binding& b : bound()) {
            held[b.field] = b.get();
            if (b.control) {
                bringUp(b.control);
                if (!b.control->isVisible() || !b.control->isEnabled())
                    unseen.insert(b.field);
            }
        }
        return held;
    }
};

TEST_F(ResultReports, EveryValueTypedIntoAResultWindowIsPrintedOnItsReport)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const examstest::Charged r = charge("100290", "2400131", "I", "1005", {}, c.item);
        // The handler must be registered before the window opens: c.open runs the modal window,
        // and all the filling, saving, verifying and printing happens inside that call. The
        // variables below are filled by reference and compared afterwards.
        Script script;
        examstest::Viewed printed, measured;
        std::map<QString, QString> held;
        std::map<QString, bool> isTick;
        std::set<QString> unseen;  // bound to a box the window does not show
        std::map<QString, QString> measuredHeld;  // the measurement dialog's
        std::set<QString> measuredUnseen;
        script.onModal<exams::frmExamBase>([&](exams::frmExamBase& f) {
            picktest::showActive(f);
            // Numbers start at 100 here and at 5000 in the measurement dialog, so a value found in
            // the dialog's report cannot be mistaken for one typed into the window.
            held = fillEveryControl(f, [&f] { return f.boundControls(); }, c.opening, unseen, 100);
            for (const exams::Binding& b : f.boundControls())
                isTick[b.field] = qobject_cast<QCheckBox*>(b.control) != nullptr;
            // The measurement dialog saved: its report prints the file and tape numbers it was handed.
            if (!c.measurement.isEmpty()) {
                // Registered before the button is clicked, as the click opens the dialog. The
                // message's answer and the viewer are likewise lined up before cmdSave needs them.
                script.onModal<frmEchoMeasurement>([&](frmEchoMeasurement& d) {
                    picktest::showActive(d);
                    measuredHeld = fillEveryControl(d, [&d] { return d.boundControls(); }, {}, measuredUnseen, 5000);
                    script.answer(vbOK);
                    expectViewer(script, measured);
                    click(d, "cmdSave");
                    d.Unload();
                });
                auto* mmode = f.window()->findChild<QAbstractButton*>("cmdForm2");
                // A failed ASSERT leaves just this handler, not the test. The report is then not
                // printed, and the check on printed.text below records that for the case.
                ASSERT_NE(mmode, nullptr);
                bringUp(mmode);
                QTest::mouseClick(mmode, Qt::LeftButton);
            }
            if (c.verifyWithoutSaving) {
                script.answer(vbOK);
                // The report shown on saving goes into its own variable, so that printed holds the
                // report of the verified result alone.
                examstest::Viewed preview;
                expectViewer(script, preview);
                click(f, "cmdSave");
            }
            verifyAndPrint(script, f, printed, !c.verifyWithoutSaving);
            if (f.isLoaded())
                f.Unload();
        });
        c.open(first(r));
        if (printed.text.isEmpty()) {
            ADD_FAILURE() << "no report printed";
            continue;
        }
        // Every measurement typed into the dialog is printed on its report.
        EXPECT_EQ(measuredHeld.empty(), c.measurement.isEmpty());
        // These four dialog fields must have been out of reach. The other bound fields of the
        // dialog must hold a value and have it printed.
        const std::vector<NotTyped> measurementHidden = hidden({"Aortic_Lvet", "Aortic_Lvpep", "Aortic_HR", "ColorFlow4"});
        for (const auto& [field, value] : measuredHeld) {
            SCOPED_TRACE(field.toStdString());
            if (std::any_of(measurementHidden.begin(), measurementHidden.end(), [&](const NotTyped& h) { return h.field == field; })) {
                EXPECT_TRUE(measuredUnseen.count(field)) << "shown";
                continue;
            }
            EXPECT_FALSE(value.isEmpty()) << "nothing typed into the bound control";
            EXPECT_TRUE(measured.text.contains(value)) << value.toStdString() << " in " << measured.text.toStdString();
        }
        // These values were typed into the result window but are looked for in the dialog's
        // report, which proves that they were handed over.
        for (const QString& field : c.measurement) {
            EXPECT_FALSE(held[field].isEmpty()) << field.toStdString();
            EXPECT_TRUE(measured.text.contains(held[field])) << held[field].toStdString() << " in " << measured.text.toStdString();
        }
        for (const QString& line : c.lines)
            EXPECT_TRUE(printed.text.contains(line)) << line.toStdString() << " in " << printed.text.toStdString();
        std::map<QString, int> marks;  // a word several ticks share, and how many are ticked
        for (const auto& [field, value] : held) {
            SCOPED_TRACE(field.toStdString());
            // Looked up before anything else, so a listed field is exempt from both the tick and
            // the text checks. A bound field that is not listed must hold something, which makes a
            // newly added control fail until it is typed into or listed.
            const auto left = std::find_if(c.notTyped.begin(), c.notTyped.end(), [&](const NotTyped& l) { return l.field == field; });
            if (left != c.notTyped.end())
                continue;
            if (isTick[field]) {
                if (!c.ticks.count(field)) {
                    ADD_FAILURE() << "no printed word for the tick box";
                    continue;
                }
                EXPECT_EQ(value, "1");
                const QString word = c.ticks.at(field);
                if (word.size() <= 2)
                    ++marks[word];
                else
                    EXPECT_TRUE(printed.text.contains(word)) << word.toStdString() << " in " << printed.text.toStdString();
                continue;
            }
            if (value.isEmpty()) {
                ADD_FAILURE() << "nothing typed into the bound control";
                continue;
            }
            // A date and time prints its day at least.
            const QString shown = QRegularExpression(R"(^\d\d/\d\d/\d{4} \d\d?:\d\d:\d\d [AP]M$)").match(value).hasMatch() ? value.left(10) : value;
            // A value such as "05/17/2000 10:30:00 AM" is cut to its first ten characters,
            // "05/17/2000"; other values must appear whole.
            EXPECT_TRUE(printed.text.contains(shown)) << shown.toStdString() << " in " << printed.text.toStdString();
        }
        for (const auto& [word, ticked] : marks) {
            // The word must stand between spaces or at an end of the text, so an X inside K100X
            // does not count. Neighbours in "X X" share a space, and both are found because this
            // count takes overlapping matches. More than expected is accepted, as the word may
            // also be printed elsewhere.
            const qsizetype found = printed.text.count(QRegularExpression("(^| )" + QRegularExpression::escape(word) + "( |$)"));
            EXPECT_GE(found, ticked) << word.toStdString();
        }
        for (const NotTyped& l : c.notTyped) {
            // Catches a listed field that is no longer bound, which would otherwise stay in the
            // list unnoticed.
            EXPECT_TRUE(held.count(l.field)) << l.field.toStdString() << " is not bound: " << l.reason.toStdString();
            if (l.reason == kBoxNeverShown || l.reason == kFrameDisabled || l.reason == kOutOfSight)
                EXPECT_TRUE(unseen.count(l.field)) << l.field.toStdString() << " is shown";
        }
    }
}

}  // namespace

namespace {

// The territories ticked under "Abnormal coronary artery", which is then cleared: the window keeps
// them, and the report prints them as the stress echo report prints its territories.
TEST_F(ResultReports, DobutamineTerritoriesPrintWithoutAbnormalTicked)
{
    const examstest::Charged r = charge("100290", "2400131", "I", "1005", {}, "5");
    Script script;
    examstest::Viewed printed;
    open<frmExamDobutamine>(script, "F", first(r), [&](frmExamDobutamine& f) {
        // The order matters: the first click opens the territory boxes and the last clears the
        // same box again. The boxes run in fours: 1 is "Lad distal", 5 = 4 + 1 is its "MI", and 11
        // = 8 + 3 is the "Ischemia" of "RCx".
        tick(f, "chkConcAbnormal");
        tick(f, "chkUnderAbnormal_1");
        tick(f, "chkUnderAbnormal_5");
        tick(f, "chkUnderAbnormal_11");
        tick(f, "chkConcAbnormal");
        EXPECT_FALSE(box<QCheckBox>(f, "chkConcAbnormal")->isChecked());
        verifyAndPrint(script, f, printed);
    });
    // The box of "RCx" itself was not ticked, yet its name is printed with the mark because its
    // "Ischemia" box is. "Lad distal" has no ischemia and ends after "MI".
    EXPECT_TRUE(printed.text.contains("\u2611 Lad distal - MI \u2611 RCx - Ischemia")) << printed.text.toStdString();
    EXPECT_FALSE(printed.text.contains("Abnormal coronary artery")) << printed.text.toStdString();
}

}  // namespace

// A treadmill test from the pending list to the printed report: the protocol dialog, the window
// opened by it and by the results inquiry, the header lookups and keys, saving under each
// protocol, verification and printing.
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>

#include "charging/request_save_test.h"
#include "components/sennavic/frmCodeSearch.h"
#include "exams/treadmill/frmExamTreadmillOptions.h"
#include "exams/treadmill/treadmill_test.h"
#include "platform/widgets/listgrid.h"
#include "results/clsHeartViewer.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "support/procedure_spy.h"
#include "support/program_log.h"

namespace {

using examstest::Messages;
using treadmilltest::Script;

const QString kSaved = "Data Successfully Saved.";
const QString kTech = "VILLANUEVA, ANNA MARIE";
const char* const kProtocolTabs[] = {"", "&Bruce", "Modified Bruce", "Low Performance", "For Elderly"};
const char* const kGrids[] = {"", "gdBruce", "gdModBruce", "gdLowPerf", "gdElderly"};
const char* const kTables[] = {"", "tbHrt_ExamTreadmill_Bruce", "tbHrt_ExamTreadmill_ModiBruce", "tbHrt_ExamTreadmill_LowPerf",
                               "tbHrt_ExamTreadmill_Elderly"};
const char* const kProtocolTitles[] = {"", "BRUCE PROTOCOL", "MODIFIED BRUCE PROTOCOL", "LOW PERFORMANCE PROTOCOL",
                                       "PROTOCOL FOR THE ELDERLY"};
const int kDataRows[] = {0, 12, 14, 15, 16};

class TreadmillEntry : public treadmilltest::TreadmillFixture {
protected:
    void TearDown() override
    {
        frmResultInq::Default().Unload();
        frmResultEntry::Default().Unload();
        TreadmillFixture::TearDown();
    }

    // The ward's treadmill test for NAVARRO (2400125, room 410), sent by the nurse station and
    // charged from it: its nurse communication and nurse log book rows taken over by the slip.
    examstest::Charged chargeWardTreadmill()
    {
        sendFromWard({"NR24-0390", "2400125", "100262", "410", "STATION 4", "4", "TREADMILL EXERCISE TEST", "2500", "SN. LORNA VALDEZ",
                      "ATYPICAL CHEST PAIN", QTime(7, 40)});
        return charge("100262", "2400125", "I", "1005", "NR24-0390", "4");
    }

    // The pending list's Process on a treadmill request: the protocol dialog, a protocol picked
    // (0 leaves "Bruce" as it opens), Select, and the window driven by handler.
    void throughDialog(Script& script, const examstest::Charged& r, int pick, const std::function<void(frmExamTreadmill&)>& handler)
    {
        script.onModal<frmExamTreadmillOptions>([&script, pick, handler](frmExamTreadmillOptions& d) {
            picktest::showActive(d);
            EXPECT_EQ(d.window()->windowTitle(), "Treadmill Options");
            EXPECT_TRUE(box<QRadioButton>(d, "optTreadmill_0")->isChecked());
            if (pick > 1)
                QTest::mouseClick(box<QRadioButton>(d, QString("optTreadmill_%1").arg(pick - 1).toUtf8().constData()), Qt::LeftButton, {},
                                  QPoint(8, 10));
            script.onModal<frmExamTreadmill>([&d, handler](frmExamTreadmill& f) {
                picktest::showActive(f);
                // The dialog waits, out of sight, until the window closes.
                EXPECT_TRUE(d.isLoaded());
                EXPECT_FALSE(d.window()->isVisible());
                handler(f);
                if (f.isLoaded())
                    f.Unload();
            });
            click(d, "cmdSelect");
            EXPECT_FALSE(d.isLoaded());
        });
        EXPECT_TRUE(results::OpenResult("E", first(r)));
    }

    // The results inquiry's list of the patient's results, View on the request's row.
    void fromInquiry(Script& script, const QString& hospNum, const QString& request, const std::function<void(frmExamTreadmill&)>& handler)
    {
        script.onModal<frmResultInq>([&, request](frmResultInq& list) {
            widgets::ListGrid* g = list.ssdbgrdExams;
            for (int row = 1; row < g->Rows(); ++row)
                if (g->TextMatrix(row, 1) == request)
                    picktest::clickCell(*g, row, 1);
            ASSERT_EQ(g->TextMatrix(g->Row(), 1), request);
            if (handler)
                script.onModal<frmExamTreadmill>([handler](frmExamTreadmill& f) {
                    picktest::showActive(f);
                    handler(f);
                    if (f.isLoaded())
                        f.Unload();
                });
            list.tlbView->click();
            list.Unload();
        });
        frmResultInq& list = frmResultInq::Default();
        list.PatHospNum = hospNum;
        list.CashPatient = "N";
        list.ShowModal();
    }

    // The technician's result on the window's protocol: file number, impression, the resting ECG,
    // the target heart rates, rest and the last recovery row, the summary, the interpretation and
    // the reader by Enter.
    static void enterResult(frmExamTreadmill& f)
    {
        typeIn(f, "txtFileNum", "TM-301");
        typeIn(f, "txtClinicalImpression", "ATYPICAL CHEST PAIN");
        tick(f, "chkNormal");
        typeIn(f, "txtTargetHR", "179");
        typeIn(f, "txtTargetHR85", "152");
        showTabOf(f, grid(f, kGrids[f.Options]));
        typeCell(grid(f, kGrids[f.Options]), 1, 1, "76");
        typeCell(grid(f, kGrids[f.Options]), kDataRows[f.Options], 1, "94");
        typeCell(grid(f, kGrids[f.Options]), kDataRows[f.Options], 4, "NO ST CHANGES");
        typeIn(f, "txtWorkload", "7.0");
        typeIn(f, "txtReasonForStopping", "FATIGUE");
        typeIn(f, "txtInterpretation", "NEGATIVE TREADMILL STRESS TEST.");
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
    }

    // The stored protocol rows of a request, one per table that holds one.
    QStringList protocolRows(const QString& request)
    {
        QStringList out;
        for (int o = 1; o <= 4; ++o)
            if (!rows(QString("SELECT RequestNum FROM Cardio..%1 WHERE RequestNum = ?").arg(kTables[o]), {request}).isEmpty())
                out << kTables[o];
        return out;
    }
    QString logBook(const QString& request, const QString& columns)
    {
        return rows("SELECT " + columns + " FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {request}).value(0, "-");
    }
};

// --- the protocol dialog and the two openings

TEST_F(TreadmillEntry, TheDialogOpensTheProgramWideWindowUnderThePickedProtocolAndCancelOpensNothing)
{
    const examstest::Charged r = chargeTreadmill();
    for (int pick : {0, 2, 3, 4}) {
        const int options = pick ? pick : 1;
        SCOPED_TRACE(options);
        Script script;
        bool opened = false;
        throughDialog(script, r, pick, [&](frmExamTreadmill& f) {
            opened = true;
            EXPECT_EQ(&f, &frmExamTreadmill::Default());
            EXPECT_EQ(f.Options, options);
            EXPECT_FALSE(f.ShowRecord);
            EXPECT_EQ(f.PatHospNum, r.hospNum);
            EXPECT_EQ(f.PatIdNum, r.idNum);
            EXPECT_EQ(f.PatRequestNum, r.request);
            EXPECT_EQ(visibleTabs(box<QTabWidget>(f, "SSTab1")), (QStringList{"&DETAILS", kProtocolTabs[options], "Interpretation "}));
            EXPECT_EQ(box<QTabWidget>(f, "SSTab1")->currentIndex(), 0);
            EXPECT_EQ(visibleTabs(box<QTabWidget>(f, "sstabOther")), QStringList{"Others"});
            EXPECT_EQ(textOf(f, "txtRequestNum"), r.request);
            EXPECT_EQ(textOf(f, "txtLname"), "DE LEON");
            EXPECT_EQ(textOf(f, "txtTechnician"), kTech);
        });
        EXPECT_TRUE(opened);
        EXPECT_EQ(shown(script), Messages{});
    }
    // Cancel: no window (the script would fail on one), nothing written.
    Script script;
    script.onModal<frmExamTreadmillOptions>([](frmExamTreadmillOptions& d) {
        picktest::showActive(d);
        click(d, "cmdCancel");
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_TRUE(results::OpenResult("E", first(r)));
    EXPECT_EQ(shown(script), Messages{});
    EXPECT_EQ(logBook(r.request, "RequestNum"), "-");
}

TEST_F(TreadmillEntry, TheDialogOpensCentredOnTheWindowThatOpensIt)
{
    const examstest::Charged r = chargeTreadmill();
    QWidget opener;
    opener.setGeometry(40, 60, 900, 700);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    Script script;
    bool opened = false;
    script.onModal<frmExamTreadmillOptions>([&](frmExamTreadmillOptions& d) {
        opened = true;
        const QPoint off = d.window()->frameGeometry().center() - opener.frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
        click(d, "cmdCancel");
    });
    EXPECT_TRUE(results::OpenResult("E", first(r)));
    EXPECT_TRUE(opened);
}

TEST_F(TreadmillEntry, TheInquiryReopensAResultUnderItsStoredProtocolBruceWhenNoneAndNothingForAnUnknownOne)
{
    // A Modified Bruce result saved from the pending list.
    const examstest::Charged r = chargeTreadmill();
    {
        Script script;
        examstest::Viewed preview;
        throughDialog(script, r, 2, [&](frmExamTreadmill& f) {
            enterResult(f);
            savePreview(script, f, preview);
        });
        ASSERT_EQ(logBook(r.request, "TreadmillType"), "2");
        // A Bruce row as older results hold it, without a protocol on the log book row.
        const examstest::Charged old = chargeTreadmill();
        throughDialog(script, old, 0, [&](frmExamTreadmill& f) {
            enterResult(f);
            savePreview(script, f, preview);
        });
        conn().Execute("UPDATE Clinical_area..tbQuarnLogBook SET TreadmillType = NULL WHERE RequestNum = ?", {old.request});

        struct Case {
            const char* name;
            QString request;
            int options;
        };
        for (const Case& c : {Case{"protocol 2", r.request, 2}, Case{"no protocol", old.request, 1}}) {
            SCOPED_TRACE(c.name);
            bool opened = false;
            fromInquiry(script, r.hospNum, c.request, [&](frmExamTreadmill& f) {
                opened = true;
                EXPECT_NE(&f, &frmExamTreadmill::Default());
                EXPECT_EQ(f.Options, c.options);
                EXPECT_TRUE(f.ShowRecord);
                EXPECT_EQ(visibleTabs(box<QTabWidget>(f, "SSTab1")), (QStringList{"&DETAILS", kProtocolTabs[c.options], "Interpretation "}));
                // The protocol's record is loaded: the last recovery row and the reader.
                EXPECT_EQ(grid(f, kGrids[c.options])->TextMatrix(kDataRows[c.options], 1), "94");
                EXPECT_EQ(grid(f, kGrids[c.options])->TextMatrix(kDataRows[c.options], 4), "NO ST CHANGES");
                EXPECT_EQ(textOf(f, "txtFileNum"), "TM-301");
                EXPECT_EQ(textOf(f, "txtReaderId"), "1001");
                EXPECT_EQ(textOf(f, "txtTechnician"), "VILLANUEVA, ANNA MARIE CRUZ");
            });
            EXPECT_TRUE(opened);
        }
        // A first result opened next shows none of the reopened one's reader or technician.
        const examstest::Charged next = chargeTreadmill();
        throughDialog(script, next, 2, [&](frmExamTreadmill& f) {
            EXPECT_EQ(textOf(f, "txtDoctorId"), "1004");
            EXPECT_EQ(textOf(f, "txtReaderId"), "");
            EXPECT_EQ(textOf(f, "txtReader"), "");
            EXPECT_EQ(textOf(f, "txtTechnician"), kTech);
            EXPECT_EQ(grid(f, "gdModBruce")->TextMatrix(kDataRows[2], 1), "");
        });
        EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    }

    // A protocol that is no number opens nothing and says so.
    conn().Execute("UPDATE Clinical_area..tbQuarnLogBook SET TreadmillType = ? WHERE RequestNum = ?", {"x", r.request});
    Script unknown;
    unknown.answer(vbOK);
    fromInquiry(unknown, r.hospNum, r.request, {});
    EXPECT_EQ(shown(unknown), (Messages{{"Unknown treadmill protocol.", "Message"}}));
}

// --- saving

TEST_F(TreadmillEntry, EachProtocolSavesItsOwnRecordLogsItsNumberAndPreviewsItsReportTwiceAsModeZeroThenOne)
{
    QStringList calls;
    testsupport::spyOnProcedures({{"log", "Clinical_area..sp_Quarnaddlogbook"}}, calls);
    for (int options = 1; options <= 4; ++options) {
        SCOPED_TRACE(options);
        const examstest::Charged r = chargeTreadmill();
        calls.clear();
        Script script;
        examstest::Viewed preview, again;
        QString reader;
        throughDialog(script, r, options, [&](frmExamTreadmill& f) {
            enterResult(f);
            reader = textOf(f, "txtReader");
            savePreview(script, f, preview);
            typeCell(grid(f, kGrids[options]), kDataRows[options], 2, "0.5");
            savePreview(script, f, again);
        });
        EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
        EXPECT_EQ(reader, "DR. ROBERTO DELA CRUZ");
        // The log book call: mode "0" then "1", the form type "E", the protocol, no reader title,
        // no outside doctor.
        ASSERT_EQ(calls.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QStringList v = calls[i].mid(4).split(',');
            ASSERT_EQ(v.size(), 15) << calls[i].toStdString();
            EXPECT_EQ(v[0], i ? "[1]" : "[0]");
            EXPECT_EQ(v[3], "[" + r.request + "]");
            EXPECT_EQ(v[8], "[TECH1]");
            EXPECT_EQ(v[10], "[E]");
            EXPECT_EQ(v[11], "[1001]");
            EXPECT_EQ(v[12], QString("[%1]").arg(options));
            EXPECT_EQ(v[13], "[]");
            EXPECT_EQ(v[14], "[]");
        }
        EXPECT_EQ(logBook(r.request, "FormType, TreadmillType, UserID, CardioId, VerifyByID"), QString("E|%1|TECH1|1001|").arg(options));
        EXPECT_EQ(protocolRows(r.request), QStringList{kTables[options]});
        const QString last = QString::number(kDataRows[options]);
        EXPECT_EQ(rows(QString("SELECT FileNum, HRBPM1, HRBPM%1, STLevel%1, Comments%1, TagetHR100, TagetHR85, RestNormal FROM Cardio..%2 "
                               "WHERE RequestNum = ?")
                           .arg(last, kTables[options])
                           .replace("TagetHR", options == 2 ? "TargetHR" : "TagetHR"),
                       {r.request}),
                  QStringList{"TM-301|76|94|0.5|NO ST CHANGES|179|152|1"});
        EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
        // The protocol's own report, to read only: the result is not verified.
        for (const examstest::Viewed* v : {&preview, &again}) {
            EXPECT_EQ(v->caption, "Treadmill Exercise Test Provisional Report Form");
            EXPECT_FALSE(v->printable);
            EXPECT_TRUE(v->text.contains(kProtocolTitles[options])) << v->text.toStdString();
            EXPECT_TRUE(v->text.contains("Recovery @10:00 min. 94")) << v->text.toStdString();
        }
        EXPECT_TRUE(again.text.contains("Recovery @10:00 min. 94 0.5")) << again.text.toStdString();
    }
}

// --- verification and printing

TEST_F(TreadmillEntry, AFirstResultOpenedAgainThroughTheDialogStartsUnverified)
{
    const examstest::Charged verified = chargeTreadmill(), next = chargeTreadmill();
    Script script;
    examstest::Viewed preview;
    throughDialog(script, verified, 1, [&](frmExamTreadmill& f) {
        enterResult(f);
        savePreview(script, f, preview);
        expectSignature(script, "READER1", "reader1");
        click(f, "cmdVerify");
    });
    ASSERT_EQ(logBook(verified.request, "VerifyByID"), "READER1");
    throughDialog(script, next, 1, [&](frmExamTreadmill& f) {
        EXPECT_EQ(textOf(f, "txtTechnician"), kTech);
        EXPECT_EQ(grid(f, "gdBruce")->TextMatrix(12, 1), "");
        script.answer(vbOK);
        click(f, "cmdPrint");
        // Its first save sets its own statuses.
        savePreview(script, f, preview);
    });
    EXPECT_EQ(shown(script),
              (Messages{{kSaved, "Message"}, {"Please verify before printing data...", "Message"}, {kSaved, "Message"}}));
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {next.request}), QStringList{"W"});
    EXPECT_EQ(logBook(next.request, "VerifyByID, TreadmillType"), "|1");
}

// --- lookups and keys

TEST_F(TreadmillEntry, TheHeaderLookupsAndTheKeys)
{
    const examstest::Charged r = chargeTreadmill();
    Script script;
    throughDialog(script, r, 1, [&](frmExamTreadmill& f) {
        // The outside doctor: "0" only opens the name box, which takes an apostrophe as a backquote.
        type(f, "txtDoctorId", "0");
        enter(f, "txtDoctorId");
        EXPECT_FALSE(box<QPushButton>(f, "cmdDoctor")->isEnabled());
        EXPECT_FALSE(box(f, "txtDoctor")->isReadOnly());
        EXPECT_EQ(QApplication::focusWidget(), box(f, "txtDoctor"));
        QTest::keyClicks(box(f, "txtDoctor"), "O'BRIEN");
        EXPECT_EQ(textOf(f, "txtDoctor"), "O`BRIEN");
        QTest::keyClicks(box(f, "txtDoctorId"), " ");
        EXPECT_TRUE(box<QPushButton>(f, "cmdDoctor")->isEnabled());
        EXPECT_TRUE(box(f, "txtDoctor")->isReadOnly());

        // "0" goes on to its lookup: a code that begins with it brings up the pick list; given up
        // there, the id stays "0" and the name box waits for the outside doctor's name.
        conn().Execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialty) VALUES (?, ?, ?, ?, ?)",
                       {"0123", "OCAMPO", "LUIS", "REYES", "CARDIOLOGY"});
        bool listed = false;
        script.onModal<Sennavic::frmCodeSearch>([&](Sennavic::frmCodeSearch& d) {
            listed = true;
            d.Unload();
        });
        type(f, "txtDoctorId", "0");
        enter(f, "txtDoctorId");
        EXPECT_TRUE(listed);
        EXPECT_EQ(textOf(f, "txtDoctorId"), "0");
        EXPECT_FALSE(box(f, "txtDoctor")->isReadOnly());
        EXPECT_FALSE(box<QPushButton>(f, "cmdDoctor")->isEnabled());
        QTest::keyClicks(box(f, "txtDoctor"), "X");
        EXPECT_TRUE(textOf(f, "txtDoctor").endsWith("X"));
        conn().Execute("DELETE FROM Build_File..tbCoDoctor WHERE DoctorID = ?", {"0123"});

        // The reader: the button by the typed id, Enter by the id with the short name form.
        struct ReaderCase {
            const char* name;
            const char* typed;
            bool byEnter;
            QString reader, id;
            bool movedOn;
        };
        const std::vector<ReaderCase> readers{
            {"button", "1002", false, "DR. GONZAGA,TERESITA LIM", "1002", false},
            {"Enter, a reader's code", "1001", true, "DR. ROBERTO DELA CRUZ", "1001", true},
            {"Enter, no such reader", "9999", true, "DR. ROBERTO DELA CRUZ", "9999", false},
            // With a doctor and a reader shown, the shown name would find no one: the typed id is taken.
            {"button, a reader shown", "1002", false, "DR. GONZAGA,TERESITA LIM", "1002", false},
        };
        for (const ReaderCase& c : readers) {
            SCOPED_TRACE(c.name);
            type(f, "txtReaderId", c.typed);
            if (c.byEnter) {
                enter(f, "txtReaderId");
            } else {
                click(f, "cmdReader");
            }
            EXPECT_EQ(textOf(f, "txtReader"), c.reader);
            EXPECT_EQ(textOf(f, "txtReaderId"), c.id);
            if (c.byEnter) {
                EXPECT_EQ(QApplication::focusWidget() != box(f, "txtReaderId"), c.movedOn);
            }
        }

        // Enter moves on where the window says; the apostrophe boxes; the family name to the impression.
        struct KeyCase {
            const char* box;
            bool movesOn;
            bool backquote;
        };
        const std::vector<KeyCase> keys{
            {"txtMedications", true, false},      {"txtInfoDesired", true, false},  {"txtNonSpecific", true, false},
            {"txtAbnormal", true, false},         {"txtTargetHR", true, false},     {"txtTargetHR85", false, false},
            {"txtTargetHR70", false, false},      {"txtWorkload", true, false},     {"txtMaximum", true, false},
            {"txtExerciseDuration", true, false}, {"txtExerMin", true, false},      {"txtPMHR", true, false},
            {"txtReasonForStopping", true, false}, {"txtFileNum", false, false},    {"txtClinicalImpression", false, true},
            {"txtClinicalFindings", false, true},
        };
        for (const KeyCase& c : keys) {
            SCOPED_TRACE(c.box);
            QWidget* w = f.window()->findChild<QWidget*>(c.box);
            ASSERT_NE(w, nullptr);
            showTabOf(f, w);
            // Enter that moves on goes where Tab goes.
            QWidget* tabbed = nullptr;
            if (c.movesOn) {
                w->setFocus();
                QTest::keyClick(w, Qt::Key_Tab);
                tabbed = QApplication::focusWidget();
            }
            w->setFocus();
            QTest::keyClicks(w, "A'");
            EXPECT_TRUE(textOf(f, c.box).endsWith(c.backquote ? "A`" : "A'")) << textOf(f, c.box).toStdString();
            QTest::keyClick(w, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget() != w, c.movesOn);
            if (c.movesOn)
                EXPECT_EQ(QApplication::focusWidget(), tabbed);
        }
        // The interpretation takes its Enter as a new line and moves on all the same.
        auto* interpretation = box<QTextEdit>(f, "txtInterpretation");
        showTabOf(f, interpretation);
        interpretation->setFocus();
        QTest::keyClicks(interpretation, "NORMAL");
        QTest::keyClick(interpretation, Qt::Key_Return);
        EXPECT_EQ(interpretation->toPlainText(), "NORMAL\n");
        EXPECT_NE(QApplication::focusWidget(), interpretation);
        // A check box of the resting ECG moves on too.
        auto* normal = box<QCheckBox>(f, "chkNormal");
        showTabOf(f, normal);
        normal->setFocus();
        QTest::keyClick(normal, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), normal);
        EXPECT_EQ(QApplication::focusWidget(), box<QCheckBox>(f, "chkNonSpecific"));
        // Enter in the family name brings up the details and the impression.
        showTabOf(f, interpretation);
        enter(f, "txtLname");
        EXPECT_EQ(box<QTabWidget>(f, "SSTab1")->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), f.window()->findChild<QPlainTextEdit*>("txtClinicalImpression"));

        // The outside doctor typed with "DR. " is logged without it; the record keeps the name as shown.
        type(f, "txtDoctorId", "0");
        enter(f, "txtDoctorId");
        QTest::keyClicks(box(f, "txtDoctor"), "DR. JOSE O'BRIEN");
        examstest::Viewed preview;
        savePreview(script, f, preview);
    });
    EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));
    EXPECT_EQ(logBook(r.request, "DoctorID, OutsideDoctor"), "0|JOSE O`BRIEN");
    EXPECT_EQ(rows("SELECT RefferedBy FROM Cardio..tbHrt_ExamTreadmill_Bruce WHERE RequestNum = ?", {r.request}),
              QStringList{"DR. JOSE O`BRIEN"});
}

// --- the whole course, under Xvfb

// From the pending list to the printed report and back through the inquiry: the ward's treadmill
// test of NAVARRO under Low Performance, every stage row typed. With QUARNELLE_TEST_PLATFORM=xcb
// and QUARNELLE_TEST_GRAB naming a PNG file, the dialog, the stage tab, the interpretation tab,
// the reopened window and the report's first page are grabbed.
TEST_F(TreadmillEntry, ALowPerformanceTestFromThePendingListToThePrintedReportAndBackFromTheInquiry)
{
    const examstest::Charged r = chargeWardTreadmill();
    ASSERT_TRUE(choosePending(r.request));
    frmResultEntry& pending = frmResultEntry::Default();

    const QStringList hr = {"72", "88", "96", "104", "112", "121", "130", "138", "146", "152", "155", "150", "118", "96", "84"};
    examstest::Viewed preview, printed;
    Messages messages;
    {
        Script script;
        script.onModal<frmExamTreadmillOptions>([&](frmExamTreadmillOptions& d) {
            picktest::showActive(d);
            QTest::mouseClick(box<QRadioButton>(d, "optTreadmill_2"), Qt::LeftButton, {}, QPoint(8, 10));
            grabScreen(d.window(), "dialog");
            script.onModal<frmExamTreadmill>([&](frmExamTreadmill& f) {
                picktest::showActive(f);
                EXPECT_EQ(f.Options, 3);
                EXPECT_EQ(textOf(f, "txtLname"), "NAVARRO");
                enterResult(f);
                widgets::GridEntry* g = grid(f, "gdLowPerf");
                showTabOf(f, g);
                for (int r = 1; r <= 15; ++r) {
                    typeCell(g, r, 1, hr[r - 1]);
                    typeCell(g, r, 2, r >= 10 && r <= 12 ? "-0.5" : "0");
                    typeCell(g, r, 3, QString("%1/%2").arg(120 + 5 * std::min(r, 11)).arg(80 + std::min(r, 6)));
                }
                typeCell(g, 12, 4, "TARGET HR REACHED");
                typeCell(g, 15, 4, "NO ST CHANGES");
                // The first fourteen rows with their labels, then the last ones.
                g->horizontalScrollBar()->setValue(0);
                g->scrollToTop();
                grabScreen(f.window(), "stages");
                g->scrollToBottom();
                grabScreen(f.window(), "stages_end");
                typeIn(f, "txtMaximum", "155");
                typeIn(f, "txtExerciseDuration", "10");
                typeIn(f, "txtExerMin", "15");
                typeIn(f, "txtPMHR", "87");
                grabScreen(f.window(), "interpretation");
                savePreview(script, f, preview);
                verifyAndPrint(script, f, printed, false);
                EXPECT_EQ(textOf(f, "txtTechnician"), kTech + " / GONZAGA, TERESITA");
                f.Unload();
            });
            click(d, "cmdSelect");
        });
        pending.cmdProcess->click();
        messages = shown(script);
    }
    EXPECT_EQ(messages, (Messages{{kSaved, "Message"}, {kSaved, "Message"}}));
    EXPECT_FALSE(preview.printable);
    EXPECT_TRUE(printed.printable);
    for (const QString& part : {QString("LOW PERFORMANCE PROTOCOL"), QString("NAVARRO"), r.request, QString("Stage 10 4.5 10 155 -0.5 175/86"),
                                QString("Recovery @10:00 min. 84 0 175/86 NO ST CHANGES"), QString("NEGATIVE TREADMILL STRESS TEST."),
                                QString("GONZAGA, TERESITA Verified by")})
        EXPECT_TRUE(printed.text.contains(part)) << part.toStdString() << "\n" << printed.text.toStdString();
    EXPECT_EQ(logBook(r.request, "FormType, TreadmillType, VerifyByID"), "E|3|READER2");
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
    grabReport("\\ResultTreadMill_LowPerf.rpt", r.request);

    // Reopened from the inquiry under its protocol, verified.
    Script again;
    QStringList shownHR;
    fromInquiry(again, r.hospNum, r.request, [&](frmExamTreadmill& f) {
        EXPECT_EQ(f.Options, 3);
        widgets::GridEntry* g = grid(f, "gdLowPerf");
        showTabOf(f, g);
        for (int r = 1; r <= 15; ++r)
            shownHR << g->TextMatrix(r, 1);
        EXPECT_EQ(textOf(f, "txtTechnician"), "VILLANUEVA, ANNA MARIE CRUZ/GONZAGA, TERESITA LIM");
        grabScreen(f.window(), "reopened");
    });
    EXPECT_EQ(shownHR, hr);
    // The result viewer shows the protocol's report, printable: the result is verified.
    examstest::Viewed viewed;
    expectViewer(again, viewed);
    modHeartStart::gHeartViewer().ViewHeartResult(r.request);
    EXPECT_EQ(viewed.caption, "Treadmill Exercise Test Provisional Report Form");
    EXPECT_TRUE(viewed.printable);
    EXPECT_TRUE(viewed.text.contains("LOW PERFORMANCE PROTOCOL")) << viewed.text.toStdString();
    EXPECT_EQ(shown(again), Messages{});
}

}  // namespace

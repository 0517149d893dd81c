// The other-exam window on the demo's ankle-brachial index (Q24-0098 of FERNANDEZ): its exam name
// from the log book or the record, the reader's title, a first result's letter, the interpretation
// kept as plain text, the reader's own lookup and its report; and the result viewer's Holter and
// other-exam rows.
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>

#include "charging/request_save_test.h"
#include "exams/ecg/clsOtherExam.h"
#include "exams/ecg/frmExamHolter.h"
#include "exams/ecg/frmExamOthersJorvel.h"
#include "exams/exam_test.h"
#include "platform/ui/vbconst.h"
#include "results/clsHeartViewer.h"
#include "support/procedure_spy.h"

namespace {

using examstest::Messages;
using examstest::Script;

// Tests below edit this request's rows directly and save over them, so within a test each case
// starts from what the case before it left.
const QString kDemo = "Q24-0098";
// The columns stand in the order in which the expected row is joined with '|' below. Adding or
// moving one means changing that join too.
const QString kOtherRow =
    "SELECT RequestNum, FileNum, TapeNum, DateExam, ExamID, ExamName, Interpretation, DateUpdate FROM Cardio..tbHrt_ExamOthers "
    "WHERE RequestNum = ?";
// VerifyByID comes last, so the text of a row nobody has verified ends in '|', as in
// "...|1005|Vascular Surgeon|".
const QString kLogBookRow =
    "SELECT HospNum, IdNum, ItemID, PatientType, UserID, DoctorID, FormType, CardioId, ReaderTitle, VerifyByID "
    "FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?";

class ExamOthers : public examstest::ExamFixture {
protected:
    // The demo result reopened from the results inquiry (a letter with no window of its own).
    void openDemo(Script& script, std::function<void(frmExamOthersJorvel&)> handler)
    {
        open<frmExamOthersJorvel>(script, "N", saved("100245", "O2400388", kDemo), std::move(handler));
    }
    static QString examName(frmExamOthersJorvel& f) { return box<QLabel>(f, "lblExamname")->text(); }
    static QString title(frmExamOthersJorvel& f) { return box<QComboBox>(f, "cmbCardioTitle")->currentText(); }
    // The text goes into the combo's line edit as key presses, which works because the box is
    // editable. The old title is deleted first, so an empty text leaves the box empty instead of
    // keeping the stored title.
    static void typeTitle(frmExamOthersJorvel& f, const QString& text)
    {
        auto* c = box<QComboBox>(f, "cmbCardioTitle");
        c->setFocus();
        c->lineEdit()->selectAll();
        QTest::keyClick(c->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(c->lineEdit(), text);
    }
    // Replaces the whole interpretation through key events. Select-all and Delete come first,
    // since the box may already hold the stored text.
    static void typeInterpretation(frmExamOthersJorvel& f, const QString& text)
    {
        auto* t = box<QTextEdit>(f, "txtInterpretation");
        t->setFocus();
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(t, text);
    }
};

// Each case sets up the record and the log book row, opens the window, saves through the preview
// and then compares both tables. The name shown is the record's if there is one, else the name of
// the log book's item, else empty. The save writes that same name back, so a record that was
// missing exists again afterwards.
TEST_F(ExamOthers, TheExamNameComesFromTheRecordOrTheLogBookAndIsTheViewersCaption)
{
    struct Case {
        const char* name;
        QString recordName;  // the stored record's name; "-" no record
        QString item;        // the log book row's exam
        QString shown;       // the window's title and the viewer's caption
        QString caption;     // the viewer's: its own when the title is empty
        QString fileNum, interpretation;
    };
    const QString stored = "RIGHT ABI 1.05, LEFT ABI 0.98.\nNO HEMODYNAMICALLY SIGNIFICANT ARTERIAL DISEASE OF THE LOWER EXTREMITIES.";
    // The order matters: the first case needs the demo's own record with its file number and
    // interpretation, which the second case deletes. Item 99 has no name, so the window shows an
    // empty title and the viewer falls back to "VIEW REPORT".
    const std::vector<Case> cases{
        {"the record's own name", "ABI, BOTH LOWER LIMBS", "13", "ABI, BOTH LOWER LIMBS", "ABI, BOTH LOWER LIMBS", "ABI-0417", stored},
        {"no record: the log book's exam", "-", "13", "ANKLE-BRACHIAL INDEX", "ANKLE-BRACHIAL INDEX", "", ""},
        {"no record, an item not on file", "-", "99", "", "VIEW REPORT", "", ""},
    };
    QStringList calls;
    // "log" is the tag that starts each recorded call, so a save reads "log [1],[100245],...". The
    // list is cleared before every opening, which makes the count of one below belong to this case
    // alone.
    testsupport::spyOnProcedures({{"log", "Clinical_area..sp_Quarnaddlogbook"}}, calls);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The delete is needed in the third case as well, because the save at the end of the
        // second one stored a record again.
        if (c.recordName == "-")
            conn().Execute("DELETE FROM Cardio..tbHrt_ExamOthers WHERE RequestNum = ?", {kDemo});
        else
            conn().Execute("UPDATE Cardio..tbHrt_ExamOthers SET ExamName = ? WHERE RequestNum = ?", {c.recordName, kDemo});
        conn().Execute("UPDATE Clinical_area..tbQuarnLogBook SET ItemID = ? WHERE RequestNum = ?", {c.item, kDemo});
        // Read before the window opens, to be compared after the save. The test thus does not
        // depend on which status the demo request has.
        const QStringList status = rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {kDemo});
        calls.clear();
        Script script;
        examstest::Viewed preview;
        // Taken from the picker while the window is open, since the saved DateExam must equal what
        // the window showed.
        QString resultDate;
        openDemo(script, [&](frmExamOthersJorvel& f) {
            EXPECT_EQ(f.window()->windowTitle(), "Result Entry Other Exam");
            EXPECT_EQ(examName(f), c.shown);
            EXPECT_EQ(textOf(f, "txtFileNum"), c.fileNum);
            EXPECT_EQ(box<QTextEdit>(f, "txtInterpretation")->toPlainText(), c.interpretation);
            // Title and reader are expected even where the record was deleted, so they must come
            // from the log book row and not from the exam record.
            EXPECT_EQ(title(f), "Vascular Surgeon");
            EXPECT_EQ(textOf(f, "txtReader"), "DR. EDUARDO P. SORIANO");
            resultDate = box<widgets::DateTimePicker>(f, "txtResultDate")->Value();
            savePreview(script, f, preview);
        });
        EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}}));
        EXPECT_EQ(preview.caption, c.caption);
        EXPECT_FALSE(preview.printable);
        // The exam name and code shown are stored; nothing feeds the date carried with the row.
        const QString row = QStringList{kDemo, c.fileNum, "", resultDate, c.item, c.shown, c.interpretation, ""}.join('|');
        // With item 99 the row reads "Q24-0098|||<result date>|99|||": file number, tape number,
        // name, interpretation and update date are all empty, yet the row is there.
        EXPECT_EQ(rows(kOtherRow, {kDemo}), QStringList{row});
        // Mode "1", the row's own letter; a reopened result changes no status.
        ASSERT_EQ(calls.size(), 1);
        EXPECT_TRUE(calls[0].startsWith("log [1],[100245],[O2400388],[Q24-0098],[" + c.item + "],")) << calls[0].toStdString();
        EXPECT_EQ(rows(kLogBookRow, {kDemo}), QStringList{"100245|O2400388|" + c.item + "|O|TECH1|1003|N|1005|Vascular Surgeon|"});
        EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {kDemo}), status);
    }
}

// A title need not be in the list: "  Vascular Technologist  " is stored without its outer spaces.
// The last case starts with that title in the box, so it also shows that a stored title can be
// cleared.
TEST_F(ExamOthers, TheReaderTitleIsSavedTrimmedAndShownAgain)
{
    struct Case {
        const char* name;
        QString typed;
        QString stored;
    };
    const std::vector<Case> cases{
        {"one of the list", "Consultant", "Consultant"},
        {"typed by hand", "  Vascular Technologist  ", "Vascular Technologist"},
        {"none", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        examstest::Viewed preview;
        openDemo(script, [&](frmExamOthersJorvel& f) {
            auto* titles = box<QComboBox>(f, "cmbCardioTitle");
            QStringList listed;
            for (int i = 0; i < titles->count(); ++i)
                listed << titles->itemText(i);
            // Checked on each opening, so a title typed by hand and saved in one case must not
            // turn up as a list entry in the next.
            EXPECT_EQ(listed, (QStringList{"Cardiologist", "Vascular Surgeon", "Vascular Specialist", "Consultant"}));
            typeTitle(f, c.typed);
            savePreview(script, f, preview);
        });
        EXPECT_EQ(rows("SELECT ReaderTitle FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {kDemo}), QStringList{c.stored});
        openDemo(script, [&](frmExamOthersJorvel& f) { EXPECT_EQ(title(f), c.stored); });
    }
}

TEST_F(ExamOthers, VerifyWithNoLogBookRowIsRefusedAndAFirstResultLogsItsMastersLetter)
{
    // Opened for a first result, as no list opens it: the request master's header.
    const examstest::Charged r = charge("100301", "O2400512", "O", "1004", {}, "13");
    Script script;
    QString label;
    auto w = std::make_unique<frmExamOthersJorvel>();
    // The handler is registered before the window opens, because openResultWindow runs it modally:
    // all the steps in here happen inside that call further down.
    script.onModal<frmExamOthersJorvel>([&](frmExamOthersJorvel& f) {
        picktest::showActive(f);
        EXPECT_EQ(examName(f), "ANKLE-BRACHIAL INDEX");
        EXPECT_EQ(title(f), "");
        typeInterpretation(f, "NORMAL ABI.");
        // The answer is queued before the click, since the refusal box is modal and would
        // otherwise wait within the click.
        script.answer(vbOK);
        click(f, "cmdVerify");
        // Read after the refused verify and before the save, so the technician's name is seen at a
        // moment when the request still has no log book row.
        label = textOf(f, "txtTechnician");
        examstest::Viewed preview;
        savePreview(script, f, preview);
        f.Unload();
    });
    results::openResultWindow<frmExamOthersJorvel>(first(r));
    EXPECT_EQ(shown(script), (Messages{{"Please save before verifying data...", "Message"}, {"Data Successfully Saved.", "Message"}}));
    EXPECT_EQ(label, "VILLANUEVA, ANNA MARIE");
    // The row ends in "N|||": reader, title and verifier are empty, as no reader was entered and
    // the verify was refused.
    EXPECT_EQ(rows(kLogBookRow, {r.request}), QStringList{"100301|O2400512|13|O|TECH1|1004|N|||"});
    // A first result's save sets the master's status, while a save of a reopened result leaves it
    // as it was.
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
    EXPECT_EQ(rows("SELECT ExamID, ExamName, Interpretation FROM Cardio..tbHrt_ExamOthers WHERE RequestNum = ?", {r.request}),
              QStringList{"13|ANKLE-BRACHIAL INDEX|NORMAL ABI."});
}

TEST_F(ExamOthers, AFirstFreeTextResultOpensHereFromThePendingListLogsItsOwnLetterAndPrintsItsDescription)
{
    // The free-text item charged with the description the clerk typed, as request entry saves it.
    const examstest::Charged r = charge("100301", "O2400512", "O", "1004", {}, "36");
    // The slip number is one of the keys passed to the description procedure, along with the
    // patient's id, the item and the request.
    const QString slip = rows("SELECT Refnum FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}).value(0);
    conn().proc("Clinical_area..spQuarn_SetFreeTextDescription", {"CORONARY CALCIUM SCORE", slip, r.idNum, "36", r.request});
    EXPECT_EQ(rows("SELECT FormType FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"N"});
    // The expected title is the item's name, " - " and the typed description. The window, the
    // preview, the stored record and the printed report must all carry it.
    const QString title = "OTHER PROCEDURES - CORONARY CALCIUM SCORE";
    frmResultEntry& list = pendingListAt(r.request);
    Script script;
    // Set by the handler, so that a list opening some other window, or none, fails at the ASSERT
    // and not later on empty strings.
    bool opened = false;
    QString shownTitle;
    examstest::Viewed preview, printed;
    script.onModal<frmExamOthersJorvel>([&](frmExamOthersJorvel& f) {
        opened = true;
        picktest::showActive(f);
        shownTitle = examName(f);
        type(f, "txtFileNum", "CT-0311");
        typeInterpretation(f, "AGATSTON SCORE 0.");
        savePreview(script, f, preview);
        // The verify is accepted here because the preview save just before it wrote the log book
        // row. Each of the two steps brings one "Data Successfully Saved.", hence the two messages
        // expected below.
        verifyAndPrint(script, f, printed, false);
        f.Unload();
    });
    list.cmdProcess->click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(shownTitle, title);
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}, {"Data Successfully Saved.", "Message"}}));
    EXPECT_EQ(preview.caption, title);
    EXPECT_EQ(rows(kLogBookRow, {r.request}), QStringList{"100301|O2400512|36|O|TECH1|1004|N|||READER2"});
    // The typed description is stored as part of ExamName, which is how the reopened window can
    // show the same title.
    EXPECT_EQ(rows("SELECT ExamID, ExamName, Interpretation FROM Cardio..tbHrt_ExamOthers WHERE RequestNum = ?", {r.request}),
              QStringList{"36|" + title + "|AGATSTON SCORE 0."});
    for (const QString& expected : {title, QString("File # CT-0311"), QString("AGATSTON SCORE 0.")})
        EXPECT_TRUE(printed.text.contains(expected)) << expected.toStdString() << " in " << printed.text.toStdString();
    EXPECT_FALSE(printed.text.contains("CAROTID")) << printed.text.toStdString();
    // The saved result reopens in the same window, under the same title.
    open<frmExamOthersJorvel>(script, "N", saved(r.hospNum, r.idNum, r.request), [&](frmExamOthersJorvel& f) { shownTitle = examName(f); });
    EXPECT_EQ(shownTitle, title);
}

TEST_F(ExamOthers, BoldTextInTheInterpretationComesBackPlain)
{
    Script script;
    examstest::Viewed preview;
    openDemo(script, [&](frmExamOthersJorvel& f) {
        typeInterpretation(f, "NORMAL ABI.");
        auto* t = box<QTextEdit>(f, "txtInterpretation");
        t->selectAll();
        t->setFontWeight(QFont::Bold);
        // Makes sure the text really is bold, in the form Qt's HTML gives it, before the save.
        // Without this the last check could pass simply because that form never occurs. A failing
        // ASSERT leaves just this handler, so the save is skipped.
        ASSERT_TRUE(t->toHtml().contains("font-weight:700"));
        savePreview(script, f, preview);
    });
    EXPECT_EQ(rows("SELECT Interpretation FROM Cardio..tbHrt_ExamOthers WHERE RequestNum = ?", {kDemo}), QStringList{"NORMAL ABI."});
    openDemo(script, [&](frmExamOthersJorvel& f) {
        auto* t = box<QTextEdit>(f, "txtInterpretation");
        EXPECT_EQ(t->toPlainText(), "NORMAL ABI.");
        // The HTML is looked at because toPlainText would give the same words whether or not the
        // bold had survived.
        EXPECT_FALSE(t->toHtml().contains("font-weight:700"));
    });
}

// An unknown code such as 9999 stays in the box with the focus, and the name of the stored reader
// stays beside it. Nothing is saved in either case, so both start from the demo's own reader.
TEST_F(ExamOthers, EnterInTheReaderBoxLooksTheReaderUpAndMovesOnOnlyWhenFound)
{
    struct Case {
        const char* name;
        QString typed;
        QString reader, id;
        bool movedOn;
    };
    const std::vector<Case> cases{
        {"a reader's code", "1002", "DR. TERESITA GONZAGA", "1002", true},
        {"no such reader", "9999", "DR. EDUARDO P. SORIANO", "9999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        openDemo(script, [&](frmExamOthersJorvel& f) {
            type(f, "txtReaderId", c.typed);
            enter(f, "txtReaderId");
            EXPECT_EQ(textOf(f, "txtReader"), c.reader);
            EXPECT_EQ(textOf(f, "txtReaderId"), c.id);
            // Compares whether the focus left the box with what the case expects; which box
            // receives it is not checked.
            EXPECT_EQ(QApplication::focusWidget() != box(f, "txtReaderId"), c.movedOn);
        });
        // The script is new for each case, so this shows that an unknown code is turned down
        // without a message.
        EXPECT_TRUE(script.messages().empty());
    }
}

TEST_F(ExamOthers, TheReportPrintsTheExamNameThePatientTheInterpretationAndTheSignatures)
{
    Script script;
    examstest::Viewed printed;
    openDemo(script, [&](frmExamOthersJorvel& f) {
        // Typed just before the verify, with no save of its own, so "Tape # TP-9" in the print
        // shows that verifying takes in what is on the screen.
        type(f, "txtTapeNum", "TP-9");
        verifyAndPrint(script, f, printed, false);
    });
    EXPECT_EQ(shown(script), (Messages{{"Data Successfully Saved.", "Message"}}));
    EXPECT_EQ(printed.caption, "ANKLE-BRACHIAL INDEX");
    EXPECT_TRUE(printed.printable);
    // The stored interpretation has a line break, so its two lines are looked for separately and
    // the report may wrap them as it likes.
    for (const QString& expected :
         {QString("Santa Quarnelle Medical Center"), QString("ANKLE-BRACHIAL INDEX"), QString("FERNANDEZ, ROSARIO DIAZ"), kDemo,
          QString("100245"), QString("O2400388"), QString("File # ABI-0417"), QString("Tape # TP-9"), QString("RIGHT ABI 1.05, LEFT ABI 0.98."),
          QString("NO HEMODYNAMICALLY SIGNIFICANT ARTERIAL DISEASE"), QString("DR. EDUARDO P. SORIANO Vascular Surgeon Reader"),
          QString("VILLANUEVA, ANNA MARIE Technician"), QString("GONZAGA, TERESITA Verified by")})
        EXPECT_TRUE(printed.text.contains(expected)) << expected.toStdString() << " in " << printed.text.toStdString();
}

TEST_F(ExamOthers, TheResultViewerShowsTheHolterAndTheOtherExamReports)
{
    const examstest::Charged holter = charge("100262", "2400125", "I", "1005", {}, "6");
    Script script;
    // The new charge has no result yet, so one is saved through the window first. The demo request
    // already has its stored result.
    open<frmExamHolter>(script, "G", first(holter), [&](frmExamHolter& f) {
        type(f, "txtTapeNum", "T-17");
        type(f, "txtDuration", "24 hrs");
        examstest::Viewed preview;
        savePreview(script, f, preview);
    });
    struct Case {
        QString request, caption, text;
    };
    // The viewer gives the other exam a general caption, "Other Result Forms", whereas the preview
    // from the entry window is captioned with the exam's name.
    for (const Case& c : {Case{holter.request, "Holter Report", "Duration: 24 hrs"},
                          Case{kDemo, "Other Result Forms", "RIGHT ABI 1.05, LEFT ABI 0.98."}}) {
        SCOPED_TRACE(c.request.toStdString());
        examstest::Viewed viewed;
        // Must come before ViewHeartResult, which gets just the request number: the kind of report
        // has to be found from what is stored for it.
        expectViewer(script, viewed);
        modHeartStart::gHeartViewer().ViewHeartResult(c.request);
        EXPECT_EQ(viewed.caption, c.caption);
        EXPECT_FALSE(viewed.printable);
        EXPECT_TRUE(viewed.text.contains(c.text)) << viewed.text.toStdString();
        EXPECT_TRUE(viewed.text.contains(c.request)) << viewed.text.toStdString();
    }
}

}  // namespace

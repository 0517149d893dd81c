// The result windows' shared course, on every form of the registry (each exam letter and the
// other-exam form), each window opened through the result window table as the result lists open
// it: a first result's save (the log book row, the record, the request and the ward's rows, in one
// transaction, the statuses once), a request taken on another workstation or revoked while the
// window is open, a failure at each step of a save, the four buttons on an unsaved, a saved and a
// verified result, and closing with unsaved changes. Where the windows' courses differ, the
// form's row says how (verify without saving, save shows the report, preview printing, print
// stamps the verifier, reader by Enter, reader title, log book letter).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include "charging/request_save_test.h"
#include "exams/common/exam_form.h"
#include "exams/common/exam_record.h"
#include "exams/common/frmExamBase.h"
#include "exams/exam_test.h"
#include "hospitaldb/cardio_exams.h"
#include "platform/ui/vbconst.h"
#include "platform/widgets/maskedit.h"
#include "support/procedure_spy.h"
#include "support/program_log.h"

namespace {

using examstest::Charged;
using examstest::Messages;
using examstest::Script;
using examstest::Viewed;

using Shown = std::pair<QString, QString>;
const Shown kDone{"Data Successfully Saved.", "Message"};
const Shown kNotDone{"Data Not Successfully Saved.", "Message"};
const Shown kSaveFirst{"Please save before verifying data...", "Message"};
const Shown kVerifyFirst{"Please verify before printing data...", "Message"};
const Shown kAlready{"Result is already verified..", "Message"};
const Shown kMayNotVerify{"You are not allowed to verify result.", "Message"};
const Shown kMayNotUpdate{"You are not allowed to update result.", "Message"};
const Shown kAsked{"Changes will be ignored! Do you wish to exit?", "Warning"};

// The technician signed on, as his session names him and as a saved result's log book row does;
// the readers as the password dialog and the log book name them.
const QString kTech = "VILLANUEVA, ANNA MARIE";
const QString kLoggedTech = "VILLANUEVA, ANNA MARIE CRUZ";
const QString kReader1 = "DELA CRUZ, ROBERTO";
const QString kReader2 = "GONZAGA, TERESITA";
const QString kVerifiedLabel = kLoggedTech + "/DELA CRUZ, ROBERTO MANALO";

// What is typed into the window's box: first, then over it on a later opening.
const QString kFirst = "72";
const QString kAgain = "81";

std::string formName(const ::testing::TestParamInfo<size_t>& i)
{
    const QString letter = exams::examForms()[i.param].formType;
    return letter.isEmpty() ? "OtherExam" : letter.toStdString();
}

std::vector<size_t> everyForm()
{
    std::vector<size_t> out(exams::examForms().size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = i;
    return out;
}

class ExamContracts : public examstest::ExamFixture, public ::testing::WithParamInterface<size_t> {
protected:
    const exams::ExamForm& form() const { return exams::examForms()[GetParam()]; }
    // The protocol a saved result is logged under: the first of a form that has protocols.
    int protocol() const { return form().protocolReports.isEmpty() ? 0 : 1; }

    struct Item {
        QString id, name, letter;
    };
    // The section's exam the form results: the first item of its letter, or for the other-exam
    // form the first of a letter no form has.
    Item item()
    {
        QStringList letters;
        for (const exams::ExamForm& f : exams::examForms())
            letters << f.formType;
        std::optional<Item> found;
        for (const QString& row : rows("SELECT OtherRevenueid, OtherRevenue, FormType FROM Build_File..tbCoOtherRevenue WHERE othersectionid = ?",
                                       {"QN"})) {
            const QStringList cells = row.split('|');
            const bool ours = form().formType.isEmpty() ? !letters.contains(cells[2]) : cells[2] == form().formType;
            if (ours && (!found || cells[0].toInt() < found->id.toInt()))
                found = Item{cells[0], cells[1], cells[2]};
        }
        EXPECT_TRUE(found.has_value());
        return found.value_or(Item{});
    }

    // The form's exam sent by the ward for 2400131 (RAMIREZ, WARD-6) and charged, as the section
    // takes a ward request over; its ward request number in ward.
    Charged chargeOne()
    {
        const Item i = item();
        ward = QString("NR24-09%1").arg(++m_wardRequests, 2, 10, QChar('0'));
        sendFromWard({ward, "2400131", "100290", "WARD-6", "STATION 6", i.id, i.name, "3400", "SN. JOY MERCADO", "FOR RESULT", QTime(8, 15)});
        return charge("100290", "2400131", "I", "1005", ward, i.id);
    }
    QString ward;

    // The form's window opened on the request as the result lists open it, under the letter the
    // request was charged with: a first result (a first treadmill result through its protocol
    // dialog, its first protocol Selected as it opens) or a saved one under its protocol; handler
    // drives it, and it is closed after.
    void openOn(Script& script, const Charged& r, bool savedResult, const std::function<void(exams::frmExamBase&)>& handler)
    {
        const QString letter = rows("SELECT FormType FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}).value(0).trimmed();
        if (!savedResult && form().firstWindow != form().window)
            script.onModal<ui::Form>([this](ui::Form& chooser) {
                EXPECT_EQ(QString(chooser.metaObject()->className()), form().firstWindow);
                picktest::showActive(chooser);
                click(chooser, "cmdSelect");
                if (chooser.isLoaded())
                    chooser.Unload();
            });
        bool opened = false;
        script.onModal<exams::frmExamBase>([&](exams::frmExamBase& f) {
            opened = true;
            EXPECT_EQ(QString(f.metaObject()->className()), form().window);
            picktest::showActive(f);
            handler(f);
            if (f.isLoaded())
                f.Unload();
        });
        EXPECT_TRUE(results::OpenResult(letter, {savedResult, r.hospNum, r.idNum, r.request, savedResult ? protocol() : 0}));
        EXPECT_TRUE(opened);
    }

    // The user brings up the tabs a control stands on, the outer one first.
    static void bringUp(ui::Form& f, QWidget* w)
    {
        std::vector<std::pair<QTabWidget*, QWidget*>> pages;
        for (QWidget* p = w; p && p != f.window(); p = p->parentWidget())
            if (QWidget* stack = p->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(p) >= 0)
                    pages.emplace_back(tabs, p);
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            it->first->setCurrentIndex(it->first->indexOf(it->second));
    }
    // The first control of a kind the window binds to a record field that the user can reach:
    // named once, shown (on its tab: the one in front where it can), enabled and taking typing.
    template <class T>
    static std::optional<std::pair<QString, QString>> boundControl(exams::frmExamBase& f, const std::function<bool(T*)>& takes)
    {
        // One in sight first, then one on another tab.
        for (const bool shown : {true, false})
            for (const exams::Binding& b : f.boundControls()) {
                auto* w = qobject_cast<T*>(b.control);
                if (!w || b.field == "RequestNum" || w->objectName().isEmpty() || !takes(w)
                    || f.window()->findChildren<QWidget*>(w->objectName()).size() != 1 || (shown && !w->isVisible()))
                    continue;
                if (!shown)
                    bringUp(f, w);
                if (w->isVisible() && w->isEnabled())
                    return std::pair{b.field, w->objectName()};
            }
        return std::nullopt;
    }
    // The box a user types the result into: the first such line box, else a box of lines; its
    // field and name.
    static std::pair<QString, QString> resultBox(exams::frmExamBase& f)
    {
        auto found = boundControl<QLineEdit>(f, [](QLineEdit* e) { return !e->isReadOnly() && !qobject_cast<widgets::MaskedEdit*>(e); });
        if (!found)
            found = boundControl<QPlainTextEdit>(f, [](QPlainTextEdit* e) { return !e->isReadOnly(); });
        EXPECT_TRUE(found.has_value()) << "no box to type a result into";
        return found.value_or(std::pair<QString, QString>{});
    }
    // Typed into the result box on its tab; the box's field.
    static QString typeResult(exams::frmExamBase& f, const QString& text)
    {
        const auto [field, name] = resultBox(f);
        if (name.isEmpty())
            return {};
        bringUp(f, f.window()->findChild<QWidget*>(name));
        type(f, name.toUtf8(), text);
        EXPECT_EQ(shownIn(f, name), text) << name.toStdString();
        return field;
    }
    static QString shownResult(exams::frmExamBase& f) { return shownIn(f, resultBox(f).second); }

    // The caption of the form's report in the viewer: the form's, or, for the other-exam form, the
    // exam's name.
    QString viewerCaption() { return form().formType.isEmpty() ? item().name : form().viewerCaption; }

    // The reader chosen as the technician chooses him: his id typed and Entered (by Enter's own
    // lookup, the focus then goes on as a Tab goes), and a title typed where the form has one.
    void chooseReader(exams::frmExamBase& f)
    {
        auto* id = box(f, "txtReaderId");
        ASSERT_NE(id, nullptr);
        bringUp(f, id);
        QWidget* next = id->nextInFocusChain();
        while (next != id && !(next->focusPolicy() & Qt::TabFocus && next->isVisible() && next->isEnabled() && f.window()->isAncestorOf(next)))
            next = next->nextInFocusChain();
        type(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        if (form().readerByEnter) {
            EXPECT_EQ(textOf(f, "txtReader"), "DR. ROBERTO DELA CRUZ");
            EXPECT_EQ(QApplication::focusWidget(), next) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        } else {
            EXPECT_EQ(textOf(f, "txtReader"), "DR. DELA CRUZ,ROBERTO MANALO");
        }
        if (form().readerTitle)
            typeTitle(f, " Vascular Surgeon ");
    }

    // Save (Save/Preview) on a save that succeeds: a verified result's signature (READER2), the
    // message and, where the form's save shows the report, the preview; else the window closes.
    void clickSave(Script& script, exams::frmExamBase& f, Viewed& v, bool verifiedResult = false)
    {
        script.answer(vbOK);
        if (verifiedResult)
            expectSignature(script, "READER2", "reader2");
        if (form().saveShowsReport)
            expectViewer(script, v);
        click(f, "cmdSave");
        EXPECT_EQ(f.isLoaded(), form().saveShowsReport);
    }

    // A result of the form typed and saved, then, where verify says so, reopened and verified by
    // READER1 (saving first unless the form verifies without saving).
    Charged resulted(bool verify)
    {
        const Charged r = chargeOne();
        Script script;
        Viewed v;
        openOn(script, r, false, [&](exams::frmExamBase& f) {
            typeResult(f, kFirst);
            clickSave(script, f, v);
        });
        if (verify)
            openOn(script, r, true, [&](exams::frmExamBase& f) {
                if (!form().verifyWithoutSaving)
                    script.answer(vbOK);
                expectSignature(script, "READER1", "reader1");
                click(f, "cmdVerify");
            });
        EXPECT_EQ(stamp(r.request), verify ? "READER1" : "");
        return r;
    }

    // The log book's verifier of the request; "-" without a row.
    QString stamp(const QString& request)
    {
        const QStringList s = rows("SELECT VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {request});
        return s.isEmpty() ? QString("-") : s[0];
    }
    // The record's field of the request as the record's own search reads it; "-" without a row.
    static QString stored(exams::ExamRecord& rec, const QString& request, const QString& field)
    {
        return rec.search(request) ? rec.field(field) : QString("-");
    }
    // Every row a result save writes or changes: the log book row, the record's row, the
    // request's status and the ward's rows.
    QStringList everything(exams::ExamRecord& rec, const QString& request)
    {
        return written(request) << (rec.search(request) ? rec.saveValues().join('|') : QString("no record"));
    }
    // The record's save procedure, as its table's declaration names it: the table the record's own
    // search reads.
    static QString procedureOf(exams::ExamRecord& rec)
    {
        QString table;
        static const QRegularExpression from(" FROM [A-Za-z_]+\\.\\.([A-Za-z0-9_]+) WHERE");
        modHeartStart::gConnection().setStatementObserver([&](const QString& sql, const db::Params&) {
            if (const auto m = from.match(sql); m.hasMatch() && table.isEmpty())
                table = m.captured(1);
        });
        rec.search("");
        modHeartStart::gConnection().setStatementObserver({});
        return hospitaldb::examRecordTable(table).procedure;
    }

private:
    int m_wardRequests = 0;
};

TEST_P(ExamContracts, AFirstSaveLogsTheResultWritesTheRecordAndTakesTheRequestAndTheWardsRowsOnce)
{
    QStringList calls;
    testsupport::spyOnProcedures({{"log", "Clinical_area..sp_Quarnaddlogbook"}}, calls);
    const Item exam = item();
    const Charged r = chargeOne();
    exams::ExamRecord* rec = nullptr;
    QString field;
    Script script;
    Viewed preview, again;
    bool stayed = false;
    openOn(script, r, false, [&](exams::frmExamBase& f) {
        rec = &f.examRecord();
        field = typeResult(f, kFirst);
        chooseReader(f);
        clickSave(script, f, preview);
        // Saved again in the same window: the row is updated and no status is set again.
        stayed = f.isLoaded();
        if (stayed)
            clickSave(script, f, again);
    });
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(shown(script), (stayed ? Messages{kDone, kDone} : Messages{kDone}));
    ASSERT_EQ(calls.size(), stayed ? 2 : 1);
    EXPECT_TRUE(calls[0].startsWith("log [0],[100290],[2400131],[" + r.request + "],[" + exam.id + "],")) << calls[0].toStdString();
    if (stayed) {
        EXPECT_TRUE(calls[1].startsWith("log [1],")) << calls[1].toStdString();
    }
    // The letter: the form's own, or the one the request was charged with.
    const QString letter = form().logBookFormType == exams::LogBookFormType::Header ? exam.letter : form().formType;
    const QString title = form().readerTitle ? "Vascular Surgeon" : "";
    const QString treadmillType = protocol() ? QString::number(protocol()) : QString();
    EXPECT_EQ(rows("SELECT HospNum, IdNum, ItemID, PatientType, UserID, DoctorID, FormType, CardioId, TreadmillType, ReaderTitle, "
                   "OutsideDoctor, VerifyByID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?",
                   {r.request}),
              (QStringList{QStringList{"100290", "2400131", exam.id, "I", "TECH1", "1005", letter, "1001", treadmillType, title, "", ""}.join('|')}));
    EXPECT_EQ(stored(*rec, r.request, field), kFirst) << field.toStdString();
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
    EXPECT_EQ(rows("SELECT RecordStatus FROM Clinical_area..tbQuarnNurseCommunication WHERE RequestNum = ?", {ward}), QStringList{"W"});
    EXPECT_EQ(rows("SELECT RecordStatus, resultby FROM Clinical_area..tbQuarnNurseLogBook WHERE RequestNum = ?", {ward}), QStringList{"W|TECH1"});
    if (form().saveShowsReport) {
        EXPECT_EQ(preview.caption, viewerCaption());
        EXPECT_FALSE(preview.printable);
        EXPECT_TRUE(preview.text.contains(r.request)) << preview.text.toStdString();
    }

    // Reopened (the request put back to waiting first) and saved again: the log book call goes in
    // mode "1" and no status or ward row changes; the title and the result come back as saved.
    const QStringList wardBefore = written("");
    calls.clear();
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"X", r.request});
    openOn(script, r, true, [&](exams::frmExamBase& f) {
        EXPECT_EQ(shownResult(f), kFirst);
        if (form().readerTitle) {
            EXPECT_EQ(box<QComboBox>(f, "cmbCardioTitle")->currentText(), title);
        }
        typeResult(f, kAgain);
        clickSave(script, f, again);
    });
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith("log [1],[100290],[2400131],[" + r.request + "],")) << calls[0].toStdString();
    EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"X"});
    EXPECT_EQ(written(""), wardBefore);
    EXPECT_EQ(rows("SELECT ReaderTitle FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request}), QStringList{title});
    EXPECT_EQ(stored(*rec, r.request, field), kAgain);
}

TEST_P(ExamContracts, ARequestTakenOnAnotherWorkstationOrRevokedWhileTheWindowIsOpenIsNotResultedHere)
{
    struct Case {
        const char* name;
        const char* status;  // the request's status the other workstation leaves
        Shown message;
    };
    const std::vector<Case> cases{
        {"resulted on another workstation", "W", {examstest::kSavedElsewhere, "Message"}},
        {"revoked", "R", {exams::frmExamBase::kRevoked, "Message"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Charged r = chargeOne();
        exams::ExamRecord* rec = nullptr;
        QStringList before;
        int changed = -1;
        Script script;
        openOn(script, r, false, [&](exams::frmExamBase& f) {
            rec = &f.examRecord();
            before = everything(*rec, r.request);
            typeResult(f, kFirst);
            const auto save = [&] {
                script.answer(vbOK);
                click(f, "cmdSave");
            };
            if (QString(c.status) == "W")
                changed = takenMeanwhile(r.request, save);
            else {
                conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"R", r.request});
                changed = 1;
                save();
            }
            EXPECT_TRUE(f.isLoaded());
            EXPECT_EQ(shownResult(f), kFirst);
        });
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(shown(script), Messages{c.message});
        // Only the other workstation's status: no log book row, no record, the ward's rows as they were.
        QStringList expected = before;
        expected.replaceInStrings(QRegularExpression("^" + QRegularExpression::escape(r.request) + "\\|X$"), r.request + "|" + c.status);
        EXPECT_EQ(everything(*rec, r.request), expected);
    }
}

TEST_P(ExamContracts, AFailureAtEachStepOfASaveWritesNothingSaysSoAndTheNextSaveSucceeds)
{
    QString procedure;
    {
        // The record's procedure, from the window's own record.
        const Charged r = chargeOne();
        Script script;
        openOn(script, r, false, [&](exams::frmExamBase& f) { procedure = procedureOf(f.examRecord()); });
        conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"R", r.request});
    }
    ASSERT_FALSE(procedure.isEmpty());
    const exams::ExamStatements& names = *form().statements;
    Charged last;
    exams::ExamRecord* rec = nullptr;
    QString field;
    for (const QString& step : {names.addLogBook, procedure, names.checkNurseCommunication, names.checkNurseLogBook}) {
        SCOPED_TRACE(step.toStdString());
        const Charged r = chargeOne();
        testsupport::ProgramLog log;
        Script script;
        Viewed preview;
        openOn(script, r, false, [&](exams::frmExamBase& f) {
            rec = &f.examRecord();
            const QStringList before = everything(*rec, r.request);
            field = typeResult(f, kFirst);
            {
                requestsave::FailingProcedure failing(step);
                script.answer(vbOK);
                click(f, "cmdSave");
            }
            EXPECT_TRUE(f.isLoaded());
            EXPECT_EQ(shownResult(f), kFirst);
            EXPECT_EQ(everything(*rec, r.request), before);
            // The log keeps why.
            const auto lines = log.lines();
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(lines[0][testsupport::ProgramLog::Window], form().window);
            EXPECT_TRUE(lines[0][testsupport::ProgramLog::Message].endsWith("injected failure"));
            clickSave(script, f, preview);
        });
        EXPECT_EQ(shown(script), (Messages{kNotDone, kDone}));
        EXPECT_EQ(rows("SELECT requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {r.request}), QStringList{"W"});
        EXPECT_EQ(rows("SELECT RecordStatus, resultby FROM Clinical_area..tbQuarnNurseLogBook WHERE RequestNum = ?", {ward}),
                  QStringList{"W|TECH1"});
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(stored(*rec, r.request, field), kFirst);
        last = r;
    }

    // A saved result reopened, changed (its title too) and saved with its record's save failing:
    // the log book's update is rolled back with it.
    Script script;
    QStringList before;
    openOn(script, last, true, [&](exams::frmExamBase& f) {
        before = everything(*rec, last.request);
        typeResult(f, kAgain);
        if (form().readerTitle)
            typeTitle(f, "Consultant");
        requestsave::FailingProcedure failing(procedure);
        script.answer(vbOK);
        click(f, "cmdSave");
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_EQ(shown(script), Messages{kNotDone});
    EXPECT_EQ(everything(*rec, last.request), before);
    EXPECT_EQ(stored(*rec, last.request, field), kFirst);
}

TEST_P(ExamContracts, EachButtonOnAnUnsavedASavedAndAVerifiedResult)
{
    enum class State { Unsaved, Saved, Verified };
    enum class Sign { Reader1, Reader2, Withheld, NotAVerifier };
    enum class Viewer { None, Preview, Printable };
    struct Expect {
        Messages messages;
        std::vector<Sign> signatures;  // asked, in order
        Viewer viewer;
        QString stamp;   // the log book's verifier afterwards; "-" no row
        QString stored;  // the result box's field afterwards; "-" no record
        std::optional<QString> label = std::nullopt;  // the technician line, while the window is open
        std::optional<bool> open = true;              // the window after the clicks
    };
    struct Case {
        const char* name;
        State state;
        std::vector<const char*> buttons;
        std::function<Expect(const exams::ExamForm&)> expect;
        bool failingSave = false;   // the record's save fails
        bool failingStamp = false;  // the verifier's stamp fails
        bool noReports = false;     // the program's folder holds no report
    };
    const auto stampOf = [](const exams::ExamForm& f, const char* printer) { return f.printStampsVerifier ? QString(printer) : QString("READER1"); };
    const std::vector<Case> cases{
        {"unsaved: Save/Preview", State::Unsaved, {"cmdSave"},
         [](const exams::ExamForm& f) {
             return Expect{{kDone}, {}, f.saveShowsReport ? Viewer::Preview : Viewer::None, "", kAgain, kTech, f.saveShowsReport};
         }},
        {"unsaved: Verify", State::Unsaved, {"cmdVerify"},
         [](const exams::ExamForm& f) {
             if (f.verifyWithoutSaving)
                 return Expect{{kSaveFirst}, {}, Viewer::None, "-", "-", kTech};
             return Expect{{kDone}, {Sign::Reader1}, Viewer::None, "READER1", kAgain, kTech + " / " + kReader1};
         }},
        {"unsaved: Verify twice", State::Unsaved, {"cmdVerify", "cmdVerify"},
         [](const exams::ExamForm& f) {
             if (f.verifyWithoutSaving)
                 return Expect{{kSaveFirst, kSaveFirst}, {}, Viewer::None, "-", "-", kTech};
             return Expect{{kDone, kAlready}, {Sign::Reader1}, Viewer::None, "READER1", kAgain, kTech + " / " + kReader1};
         }},
        {"unsaved: Verify withheld", State::Unsaved, {"cmdVerify"},
         [](const exams::ExamForm& f) {
             if (f.verifyWithoutSaving)
                 return Expect{{kSaveFirst}, {}, Viewer::None, "-", "-", kTech};
             return Expect{{kMayNotVerify}, {Sign::Withheld}, Viewer::None, "-", "-", kTech};
         }},
        {"unsaved: Verify by one without the rights", State::Unsaved, {"cmdVerify"},
         [](const exams::ExamForm& f) {
             if (f.verifyWithoutSaving)
                 return Expect{{kSaveFirst}, {}, Viewer::None, "-", "-", kTech};
             return Expect{{{"TECH1 may not verify results.", "Quarnelle"}, kMayNotVerify}, {Sign::NotAVerifier}, Viewer::None, "-", "-", kTech};
         }},
        {"unsaved: Verify whose save fails", State::Unsaved, {"cmdVerify"},
         [](const exams::ExamForm& f) {
             if (f.verifyWithoutSaving)
                 return Expect{{kSaveFirst}, {}, Viewer::None, "-", "-", kTech};
             return Expect{{kNotDone}, {Sign::Reader1}, Viewer::None, "-", "-", kTech};
         },
         true},
        {"unsaved: Print/Save", State::Unsaved, {"cmdPrint"},
         [](const exams::ExamForm&) { return Expect{{kVerifyFirst}, {}, Viewer::None, "-", "-", kTech}; }},
        {"unsaved: Verify, then Print/Save by another reader", State::Unsaved, {"cmdVerify", "cmdPrint"},
         [&](const exams::ExamForm& f) {
             if (f.verifyWithoutSaving)
                 return Expect{{kSaveFirst, kVerifyFirst}, {}, Viewer::None, "-", "-", kTech};
             return Expect{{kDone, kDone}, {Sign::Reader1, Sign::Reader2}, Viewer::Printable, stampOf(f, "READER2"), kAgain,
                           kTech + " / " + kReader2, f.printStampsVerifier};
         }},
        {"saved: Verify", State::Saved, {"cmdVerify"},
         [](const exams::ExamForm& f) {
             // Verify without saving stamps and leaves what was typed unsaved.
             return Expect{f.verifyWithoutSaving ? Messages{} : Messages{kDone}, {Sign::Reader1}, Viewer::None, "READER1",
                           f.verifyWithoutSaving ? kFirst : kAgain, kLoggedTech + " / " + kReader1};
         }},
        {"saved: Verify withheld", State::Saved, {"cmdVerify"},
         [](const exams::ExamForm&) { return Expect{{kMayNotVerify}, {Sign::Withheld}, Viewer::None, "", kFirst, kLoggedTech}; }},
        {"saved: Print/Save", State::Saved, {"cmdPrint"},
         [](const exams::ExamForm&) { return Expect{{kVerifyFirst}, {}, Viewer::None, "", kFirst, kLoggedTech}; }},
        {"verified: Verify", State::Verified, {"cmdVerify"},
         [](const exams::ExamForm&) { return Expect{{kAlready}, {}, Viewer::None, "READER1", kFirst, kVerifiedLabel}; }},
        {"verified: Save/Preview", State::Verified, {"cmdSave"},
         [](const exams::ExamForm& f) {
             const Viewer v = !f.saveShowsReport ? Viewer::None : f.previewPrinting ? Viewer::Printable : Viewer::Preview;
             return Expect{{kDone}, {Sign::Reader2}, v, "READER1", kAgain, kVerifiedLabel, f.saveShowsReport};
         }},
        {"verified: Save/Preview withheld", State::Verified, {"cmdSave"},
         [](const exams::ExamForm&) { return Expect{{kMayNotUpdate}, {Sign::Withheld}, Viewer::None, "READER1", kFirst, kVerifiedLabel}; }},
        // The employee who prints is recorded as the verifier where the form says so, and shows.
        {"verified: Print/Save", State::Verified, {"cmdPrint"},
         [&](const exams::ExamForm& f) {
             return Expect{{kDone}, {Sign::Reader2}, Viewer::Printable, stampOf(f, "READER2"), kAgain, kLoggedTech + " / " + kReader2,
                           f.printStampsVerifier};
         }},
        {"verified: Print/Save by the verifier", State::Verified, {"cmdPrint"},
         [](const exams::ExamForm& f) {
             return Expect{{kDone}, {Sign::Reader1}, Viewer::Printable, "READER1", kAgain, kVerifiedLabel, f.printStampsVerifier};
         }},
        {"verified: Print/Save withheld", State::Verified, {"cmdPrint"},
         [](const exams::ExamForm&) { return Expect{{kMayNotUpdate}, {Sign::Withheld}, Viewer::None, "READER1", kFirst, kVerifiedLabel}; }},
        {"verified: Print/Save whose stamp fails after the commit", State::Verified, {"cmdPrint"},
         [](const exams::ExamForm& f) {
             if (!f.printStampsVerifier)
                 return Expect{{kDone}, {Sign::Reader2}, Viewer::Printable, "READER1", kAgain, std::nullopt, false};
             return Expect{{kDone, {"Error : " + f.statements->verify, "Quarnelle"}}, {Sign::Reader2}, Viewer::None, "READER1", kAgain,
                           kVerifiedLabel};
         },
         false, true},
        {"verified: Print/Save with no report on file", State::Verified, {"cmdPrint"},
         [&](const exams::ExamForm& f) {
             return Expect{{kDone, {"Error : Report ", "Quarnelle"}}, {Sign::Reader2}, Viewer::None, stampOf(f, "READER2"), kAgain,
                           std::nullopt, std::nullopt};
         },
         false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Expect e = c.expect(form());
        const Charged r = c.state == State::Unsaved ? chargeOne() : resulted(c.state == State::Verified);
        QTemporaryDir noReports;
        if (c.noReports) {
            settings::Values v = settings::current();
            v.programFolder = noReports.path();
            settings::override(v);
        }
        std::optional<requestsave::FailingProcedure> failing;
        if (c.failingStamp)
            failing.emplace(form().statements->verify);
        Script script;
        Viewed viewed;
        exams::ExamRecord* rec = nullptr;
        QString field, label;
        bool open = false;
        openOn(script, r, c.state != State::Unsaved, [&](exams::frmExamBase& f) {
            rec = &f.examRecord();
            if (c.failingSave)
                failing.emplace(procedureOf(f.examRecord()));
            field = typeResult(f, kAgain);
            if (form().readerTitle)
                typeTitle(f, "Consultant");
            for (size_t i = 0; i < e.messages.size(); ++i)
                script.answer(vbOK);
            for (const Sign s : e.signatures)
                switch (s) {
                case Sign::Reader1: expectSignature(script, "READER1", "reader1"); break;
                case Sign::Reader2: expectSignature(script, "READER2", "reader2"); break;
                case Sign::Withheld: expectSignature(script, "", ""); break;
                case Sign::NotAVerifier:
                    script.onModal<frmDeletePassword>([](frmDeletePassword& d) {
                        QWidget* w = d.window();
                        QTest::keyClicks(w->findChild<QLineEdit*>("txtUserID"), "TECH1");
                        QTest::keyClicks(w->findChild<QLineEdit*>("txtPassword"), "tech1");
                        QTest::mouseClick(w->findChild<QPushButton*>("cmdEnter"), Qt::LeftButton);
                        EXPECT_TRUE(d.isLoaded());
                        QTest::keyClick(w->findChild<QLineEdit*>("txtPassword"), Qt::Key_Escape);
                    });
                    break;
                }
            if (e.viewer != Viewer::None)
                expectViewer(script, viewed);
            for (const char* b : c.buttons)
                if (f.isLoaded())
                    click(f, b);
            open = f.isLoaded();
            if (open)
                label = textOf(f, "txtTechnician");
        });
        failing.reset();
        if (c.noReports)
            settings::override([] {
                settings::Values v = settings::current();
                v.programFolder = QUARNELLE_PROGRAM_DIR;
                return v;
            }());
        const Messages messages = shown(script);
        ASSERT_EQ(messages.size(), e.messages.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            // An error names its cause after what is expected of it.
            EXPECT_TRUE(e.messages[i].first.startsWith("Error : ") ? messages[i].first.startsWith(e.messages[i].first)
                                                                   : messages[i].first == e.messages[i].first)
                << messages[i].first.toStdString();
            EXPECT_EQ(messages[i].second, e.messages[i].second);
        }
        if (c.noReports) {
            const QString file = form().reportOf(protocol()).mid(1);
            EXPECT_EQ(messages.back().first, "Error : Report " + file + ": the file was not found in " + noReports.path() + "/reports");
        }
        if (c.failingStamp && form().printStampsVerifier) {
            EXPECT_TRUE(messages.back().first.endsWith("injected failure")) << messages.back().first.toStdString();
        }
        if (e.open) {
            EXPECT_EQ(open, *e.open);
        }
        if (e.label && open) {
            EXPECT_EQ(label, *e.label);
        }
        EXPECT_EQ(stamp(r.request), e.stamp);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(stored(*rec, r.request, field), e.stored) << field.toStdString();
        // The title typed is logged with what the click saved, and only then.
        if (form().readerTitle) {
            const QStringList title = rows("SELECT ReaderTitle FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {r.request});
            EXPECT_EQ(title.isEmpty() ? QString("-") : title[0], e.stored == kAgain ? QString("Consultant") : e.stamp == "-" ? QString("-") : QString());
        }
        EXPECT_EQ(viewed.caption.isEmpty(), e.viewer == Viewer::None);
        if (e.viewer != Viewer::None) {
            EXPECT_EQ(viewed.caption, viewerCaption());
            EXPECT_EQ(viewed.printable, e.viewer == Viewer::Printable);
            EXPECT_TRUE(viewed.text.contains(r.request)) << viewed.text.toStdString();
            // A printed result names its verifier.
            if (e.viewer == Viewer::Printable) {
                EXPECT_TRUE(viewed.text.contains(e.stamp == "READER2" ? kReader2 : kReader1)) << viewed.text.toStdString();
            }
        }
        conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ? AND requeststatus = ?", {"R", r.request, "X"});
    }
}

TEST_P(ExamContracts, ClosingAsksOnlyAfterAChangeSinceTheWindowOpenedOrLastSavedAndNoKeepsItOpen)
{
    enum class Before { Nothing, Typed, Ticked, TypedAndSaved };
    struct Case {
        const char* name;
        bool reopened;  // a saved result, else a first one
        Before before;
        Way way;
        int answer;  // 0: not asked
        bool closed;
    };
    const std::vector<Case> cases{
        {"nothing typed, close box", false, Before::Nothing, Way::CloseBox, 0, true},
        {"nothing typed on a reopened result, Escape", true, Before::Nothing, Way::Escape, 0, true},
        {"typed, close box, No", false, Before::Typed, Way::CloseBox, vbNo, false},
        {"typed, Cancel, No", false, Before::Typed, Way::Cancel, vbNo, false},
        {"typed, Cancel, Yes", false, Before::Typed, Way::Cancel, vbYes, true},
        {"typed on a reopened result, Escape, No", true, Before::Typed, Way::Escape, vbNo, false},
        {"typed on a reopened result, leaving the program, Yes", true, Before::Typed, Way::LeavingTheProgram, vbYes, true},
        {"ticked, close box, No", false, Before::Ticked, Way::CloseBox, vbNo, false},
        {"typed and saved, close box", false, Before::TypedAndSaved, Way::CloseBox, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Charged r = c.reopened ? resulted(false) : chargeOne();
        Script script;
        exams::ExamRecord* rec = nullptr;
        QString field;
        bool closed = false, ticked = false;
        Messages expected;
        openOn(script, r, c.reopened, [&](exams::frmExamBase& f) {
            rec = &f.examRecord();
            field = resultBox(f).first;
            QWidget* focused = box<QWidget>(f, resultBox(f).second.toUtf8());
            if (c.before == Before::Typed || c.before == Before::TypedAndSaved)
                typeResult(f, kAgain);
            if (c.before == Before::Ticked) {
                const auto tickBox = boundControl<QCheckBox>(f, [](QCheckBox*) { return true; });
                if (!tickBox)
                    return;  // the window has no check box of a field
                ticked = true;
                tick(f, tickBox->second);
                focused = box<QWidget>(f, tickBox->second.toUtf8());
            }
            if (c.before == Before::TypedAndSaved) {
                Viewed v;
                clickSave(script, f, v);
                expected.push_back(kDone);
                if (!f.isLoaded()) {
                    closed = true;
                    return;
                }
            }
            if (c.answer) {
                script.answer(c.answer);
                expected.push_back(kAsked);
            }
            leave(f, c.way, focused);
            closed = !f.isLoaded();
            if (!closed && c.before == Before::Typed) {
                EXPECT_EQ(shownResult(f), kAgain);
            }
            if (!closed && c.before == Before::Ticked) {
                // Still ticked; unticked again, the window is as it opened and closes unasked.
                EXPECT_TRUE(qobject_cast<QCheckBox*>(focused)->isChecked());
                tick(f, focused->objectName());
                EXPECT_FALSE(qobject_cast<QCheckBox*>(focused)->isChecked()) << focused->objectName().toStdString();
                f.window()->close();
                EXPECT_FALSE(f.isLoaded());
            }
        });
        if (c.before == Before::Ticked && !ticked)
            continue;
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(shown(script), expected);
        // Only a save writes.
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(stored(*rec, r.request, field), c.before == Before::TypedAndSaved ? kAgain : c.reopened ? kFirst : "-");
        conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ? AND requeststatus = ?", {"R", r.request, "X"});
    }
}

// Looking at another tab changes nothing: bringing a tab up reorders the window's children, and
// every window with a second tab once asked on its close box after a tab was only looked at.
TEST_P(ExamContracts, EveryTabLookedAtAndNothingTypedClosesUnasked)
{
    const Charged r = chargeOne();
    Script script;
    bool closed = false;
    openOn(script, r, false, [&](exams::frmExamBase& f) {
        for (QTabWidget* tabs : f.window()->findChildren<QTabWidget*>())
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->isTabVisible(t))
                    tabs->setCurrentIndex(t);
        f.window()->close();
        closed = !f.isLoaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(script.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(EachForm, ExamContracts, ::testing::ValuesIn(everyForm()), formName);

}  // namespace

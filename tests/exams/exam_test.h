#pragma once
// The result windows on the demo hospital with TECH1 signed on: the components start-up makes,
// the program's own reports, requests charged as request entry's save charges them, and a result
// window opened as the result lists open it, driven through its controls.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "platform/widgets/gridentry.h"
#include "charging/request_window.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "platform/db/connection.h"
#include "exams/common/frmExamBase.h"
#include "exams/echo/frmEchoMeasurement.h"
#include "platform/report/frmReportViewer.h"
#include "platform/settings.h"
#include "results/frmResultEntry.h"
#include "results/result_windows.h"
#include "results/results_test.h"
#include "common/frmDeletePassword.h"
#include "common/pick_window_driver.h"
#include "platform/ui/connect.h"
#include "platform/ui/vbconst.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/listgrid.h"
#include "platform/widgets/maskedit.h"
#include "common/report_routines.h"

namespace examstest {

using ui::testing::Script;

const QString kSaved = "Data Successfully Saved.";
// The one message of a first result's save refused because another workstation saved the result.
const QString kSavedElsewhere = "Data Not Successfully Saved.\r\nThe result of this request was saved on another workstation.";
const QString kEmptyDate = "  /  /    ";  // a date box nothing was typed into

// A field of a record and the control a user fills it through: a box, a text of lines, a date
// box, a check box, a box never shown, or the cell (row, col) of a grid.
struct Control {
    QString field;
    QString control;
    enum Kind { Text, Tick, Date, Lines, Unseen, Cell } kind;
    int row = 0, col = 0;
};

// A numbered run of n controls of a kind: fields "Field1"... and controls "control_0"....
inline void addRun(std::vector<Control>& out, const char* field, const char* control, int n, Control::Kind kind)
{
    for (int k = 0; k < n; ++k)
        out.push_back({QString("%1%2").arg(field).arg(k + 1), QString("%1_%2").arg(control).arg(k), kind});
}

// A duplex scan's controls: its file, tape and indication boxes, its own, then both sides'
// indications and the risk factors with their remarks.
inline std::vector<Control> duplexControls(const std::vector<Control>& own)
{
    std::vector<Control> out{{"FileNum", "txtFileNum", Control::Text},
                             {"TapeNum", "txtTapeNum", Control::Text},
                             {"IndicationDate", "dtIndicDate", Control::Date},
                             {"IndicationCatNo", "txtIndicCatNo", Control::Text}};
    out.insert(out.end(), own.begin(), own.end());
    addRun(out, "RightIndic", "txtRightIndic", 12, Control::Text);
    addRun(out, "LeftIndic", "txtLeftIndic", 12, Control::Text);
    addRun(out, "RiskFactor", "chkRiskFactor", 7, Control::Tick);
    addRun(out, "RiskRemarks", "txtRiskRemarks", 7, Control::Text);
    return out;
}

// A distinct value per control, by field: a text with an apostrophe, two lines, a full date,
// every other box ticked, nothing for a box never shown; own gives a case's own value for a
// control (i its place) where it has one.
inline std::map<QString, QString> distinctValues(const std::vector<Control>& all,
                                                 const std::function<std::optional<QString>(const Control&, size_t)>& own = {})
{
    std::map<QString, QString> typed;
    for (size_t i = 0; i < all.size(); ++i) {
        const Control& c = all[i];
        if (own)
            if (const std::optional<QString> v = own(c, i)) {
                typed[c.field] = *v;
                continue;
            }
        switch (c.kind) {
        case Control::Text:
        case Control::Cell: typed[c.field] = QString("O'%1 %2").arg(c.field).arg(i); break;
        case Control::Lines: typed[c.field] = "NORMAL " + c.field + ".\nNO STENOSIS."; break;
        case Control::Date: typed[c.field] = "03/07/2004"; break;
        case Control::Tick: typed[c.field] = i % 2 ? "1" : "0"; break;
        case Control::Unseen: typed[c.field] = ""; break;
        }
    }
    return typed;
}

// Each control's field of a stored row holds what was typed.
inline void expectStored(std::map<QString, QString>& row, const std::vector<Control>& all, std::map<QString, QString>& typed)
{
    for (const Control& c : all)
        EXPECT_EQ(row[c.field], typed[c.field]) << c.field.toStdString();
}

using Messages = std::vector<std::pair<QString, QString>>;

// The reader's signature a button asks for: none, READER1's, READER2's, or the dialog closed.
enum class Sign { None, Reader1, Reader2, Withheld };

// What the "M- Mode" dialog was handed by its window.
struct MModeInputs {
    QString admit, transDate, request, fileNum, tapeNum, verifiedBy;
    bool operator==(const MModeInputs&) const = default;
};

// A request charged and waiting for its result.
struct Charged {
    QString request, hospNum, idNum;
};

// What a report viewer showed.
struct Viewed {
    QString caption;
    bool printable = false;
    QString text;  // the report's PDF text
    QString pdf;   // the report's PDF file, kept for the test
};

// Where the last occurrence of text stands on the last page of the PDF that shows it, in points
// from the page's top left; an empty rect when no page does.
inline QRectF lastPlaceOf(const QString& pdf, const QString& text)
{
    QPdfDocument doc;
    if (doc.load(pdf) != QPdfDocument::Error::None)
        return {};
    for (int p = doc.pageCount() - 1; p >= 0; --p) {
        const QString all = doc.getAllText(p).text();
        const qsizetype at = all.lastIndexOf(text);
        if (at >= 0)
            return doc.getSelectionAtIndex(p, int(at), int(text.size())).boundingRectangle();
    }
    return {};
}

// While it lives, the server refuses every update of one column of a table of a hospital
// database ("injected failure"), as it would refuse a statement that breaks a rule of its own.
class RefusedUpdate {
public:
    RefusedUpdate(db::Connection& c, QString database, QString table, QString column)
        : m_c(c), m_db(std::move(database)), m_table(std::move(table)), m_name("qn_refuse_" + column)
    {
        if (m_c.isPostgres()) {
            m_c.executeDdl("CREATE OR REPLACE FUNCTION " + m_db + ".qn_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN RAISE EXCEPTION 'injected failure'; END $$");
            m_c.executeDdl("CREATE TRIGGER " + m_name + " BEFORE UPDATE OF " + column + " ON " + m_db + "." + m_table
                           + " FOR EACH ROW EXECUTE FUNCTION " + m_db + ".qn_refuse()");
        } else {
            m_c.executeDdl("CREATE TRIGGER " + m_db + "." + m_name + " BEFORE UPDATE OF " + column + " ON " + m_table
                           + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        }
    }
    ~RefusedUpdate()
    {
        m_c.executeDdl(m_c.isPostgres() ? "DROP TRIGGER " + m_name + " ON " + m_db + "." + m_table : "DROP TRIGGER " + m_db + "." + m_name);
    }
    RefusedUpdate(const RefusedUpdate&) = delete;
    RefusedUpdate& operator=(const RefusedUpdate&) = delete;

private:
    db::Connection& m_c;
    QString m_db, m_table, m_name;
};

class ExamFixture : public resultstest::ResultsFixture {
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        settings::Values v = settings::current();
        v.programFolder = QUARNELLE_PROGRAM_DIR;  // the program's reports
        settings::override(v);
        modHeartStart::state().gCurrentUser = signOn("TECH1", "tech1");
        ASSERT_TRUE(modHeartStart::state().gCurrentUser->Connected());
    }
    void TearDown() override
    {
        frmResultEntry::Default().Unload();
        ResultsFixture::TearDown();
    }

    // The pending list opened from the main window's Result Entry, on the row of the request.
    frmResultEntry& pendingListAt(const QString& request)
    {
        load(mainwindowtest::at(9, 5, 0));
        menu("mnuResultEntry");
        frmResultEntry& list = frmResultEntry::Default();
        EXPECT_TRUE(list.isLoaded());
        int row = 1;
        while (row < list.mfgrdPatient->Rows() && list.mfgrdPatient->TextMatrix(row, 5) != request)
            ++row;
        EXPECT_LT(row, list.mfgrdPatient->Rows()) << request.toStdString();
        list.mfgrdPatient->setRow(row);
        return list;
    }

    // An exam (item, amount) charged for the patient as request entry's save charges a line: a
    // request number and slip from the counters, the master row waiting ("X") and, for a ward
    // request, its nurse rows taken over by the slip.
    Charged charge(const QString& hospNum, const QString& idNum, const QString& patientType, const QString& doctor,
                   const QString& wardRequest = {}, const QString& item = "1")
    {
        db::Connection& c = conn();
        db::TransactionGuard guard(c);
        const QString request = charging::NextRequestNum(c);
        const QString slip = charging::NextChargeSlip(c);
        c.proc("Clinical_area..sp_Quarnaddrequest", {hospNum, idNum, request, item, "400", doctor, patientType, slip, "CLERK1", wardRequest,
                                                     "", 1, "0", "", "0", "", "400", "QN"});
        if (!wardRequest.isEmpty())
            charging::TakeOver_WardLine(c, {patientType, item, idNum, idNum, wardRequest}, slip, "CLERK1", charging::ServerDate(c));
        guard.commit();
        return {request, hospNum, idNum};
    }
    // The pending list opened from the main window and the request's row chosen, as the technician
    // does before Process; false when the list does not show the request.
    bool choosePending(const QString& request)
    {
        if (!mdiMainMenu::Default().isLoaded())
            load(patientstest::at(9, 5, 0)).Show();
        menu("mnuResultEntry");
        frmResultEntry& list = frmResultEntry::Default();
        for (int row = 1; list.isLoaded() && row < list.mfgrdPatient->Rows(); ++row)
            if (list.mfgrdPatient->TextMatrix(row, 5) == request) {
                list.mfgrdPatient->setRow(row);
                return true;
            }
        return false;
    }
    // A request a ward nurse sends for an in-patient: its nurse communication and nurse log book
    // rows, waiting ("W") for the section to take them over.
    struct WardRequest {
        QString request, idNum, hospNum, room, station, item, description, amount, nurse, remarks;
        QTime sent;
    };
    void sendFromWard(const WardRequest& w)
    {
        const QDateTime sent(QDate::currentDate(), w.sent);
        conn().Execute("INSERT INTO Clinical_area..tbQuarnNurseCommunication (RequestNum, IdNum, HospNum, PatientType, RoomID, StationID, "
                       "RevenueID, ItemID, Description, Quantity, RequestDate, RequestBy, Remarks, RecordStatus) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {w.request, w.idNum, w.hospNum, "I", w.room, w.station, "QN", w.item, w.description, 1, sent, w.nurse, w.remarks, "W"});
        conn().Execute("INSERT INTO Clinical_area..tbQuarnNurseLogBook (RequestNum, IdNum, HospNum, PatientType, RevenueID, ItemID, "
                       "Description, Amount, Quantity, RequestBy, RequestDate, RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {w.request, w.idNum, w.hospNum, "I", "QN", w.item, w.description, w.amount, 1, w.nurse, sent, "W"});
    }
    // The ward's ECG of 2400125 (NAVARRO, room 410), requested by Dr. 1005.
    Charged chargeWardEcg() { return charge("100262", "2400125", "I", "1005", "NR24-0311"); }

    // The window of the letter opened as the result lists open it; handler drives it (and may
    // leave it open: it is closed after).
    template <class W>
    void open(Script& script, const QString& letter, const results::ResultOpening& o, std::function<void(W&)> handler)
    {
        script.onModal<W>([handler](W& f) {
            picktest::showActive(f);
            handler(f);
            if (f.isLoaded())
                f.Unload();
        });
        EXPECT_TRUE(results::OpenResult(letter, o));
    }
    static results::ResultOpening first(const Charged& c) { return {false, c.hospNum, c.idNum, c.request, 0}; }
    static results::ResultOpening saved(const QString& hosp, const QString& id, const QString& request)
    {
        return {true, hosp, id, request, 0};
    }

    // The result of a first request verified: the window of the letter filled, READER1 verifies
    // (the window saving first), closed.
    template <class W>
    Charged verified(const Charged& r, const QString& letter, const std::function<void(W&)>& fill)
    {
        Script script;
        open<W>(script, letter, first(r), [&](W& f) {
            fill(f);
            script.answer(vbOK);
            expectSignature(script, "READER1", "reader1");
            click(f, "cmdVerify");
        });
        EXPECT_EQ(shown(script), (Messages{{kSaved, "Message"}}));
        return r;
    }

    // The "M- Mode" dialog when it opens: what it was handed into seen, then driven (where then
    // is given), then closed.
    static void expectMMode(Script& script, MModeInputs& seen, std::function<void(frmEchoMeasurement&)> then = {})
    {
        script.onModal<frmEchoMeasurement>([&seen, then](frmEchoMeasurement& d) {
            seen = {d.AdmitNumber, d.TransDate, d.RequestNum, d.FileNum, d.TapeNum, d.VerifiedBy};
            if (then)
                then(d);
            if (d.isLoaded())
                d.Unload();
        });
    }

    // The window within a screen of width by height, as its screen test grabs it; the window.
    static QWidget* fitted(ui::Form& f, int width, int height)
    {
        QWidget* w = f.window();
        EXPECT_LE(w->frameGeometry().width(), width);
        EXPECT_LE(w->frameGeometry().height(), height);
        return w;
    }
    // The window W as the pending list's Process opens it: shown, within a screen of width by
    // height, then driven by fill (which closes it); opened says it came.
    template <class W>
    static void onScreen(Script& script, bool& opened, int width, int height, std::function<void(W&, QWidget*)> fill)
    {
        script.onModal<W>([&opened, width, height, fill](W& f) {
            opened = true;
            picktest::showActive(f);
            fill(f, fitted(f, width, height));
        });
    }

    // The password dialog answered: an id and password accepted, or (id "") closed with Esc.
    static void expectSignature(Script& script, const QString& id, const QString& password)
    {
        script.onModal<frmDeletePassword>([id, password](frmDeletePassword& f) {
            QWidget* w = f.window();
            if (id.isEmpty()) {
                QTest::keyClick(w->findChild<QLineEdit*>("txtUserID"), Qt::Key_Escape);
                if (f.isLoaded())
                    f.Unload();
                return;
            }
            QTest::keyClicks(w->findChild<QLineEdit*>("txtUserID"), id);
            QTest::keyClicks(w->findChild<QLineEdit*>("txtPassword"), password);
            QTest::mouseClick(w->findChild<QPushButton*>("cmdEnter"), Qt::LeftButton);
        });
    }

    // The report viewer: its caption, print button and the report's PDF text.
    void expectViewer(Script& script, Viewed& v)
    {
        script.onModal<frmReportViewer>([this, &v](frmReportViewer& f) {
            v.caption = f.window()->windowTitle();
            v.printable = f.window()->findChild<QPushButton*>("cmdPrint")->isEnabled();
            v.text = currentReportText();
            v.pdf = pdfDir.filePath(QString("viewed%1.pdf").arg(++m_viewed));
            QFile::copy(pdfDir.filePath("result.pdf"), v.pdf);
            f.Unload();
        });
    }
    // The text of the report last opened, rendered as the viewer renders it, page after page.
    QString currentReportText()
    {
        const QString path = pdfDir.filePath("result.pdf");
        modHeartStart::gReport()->renderPdf(conn(), path);
        QPdfDocument doc;
        QString text;
        if (doc.load(path) == QPdfDocument::Error::None)
            for (int p = 0; p < doc.pageCount(); ++p)
                text += doc.getAllText(p).text().simplified() + " ";
        return text;
    }

    // Save/Preview of a save that succeeds: the message and the preview.
    void savePreview(Script& script, ui::Form& f, Viewed& v)
    {
        script.answer(vbOK);
        expectViewer(script, v);
        click(f, "cmdSave");
    }
    // READER1 verifies (the window saving first unless it verifies without saving), READER2
    // prints: Print/Save saves again and shows the printable report.
    void verifyAndPrint(Script& script, ui::Form& f, Viewed& printed, bool verifySaves = true)
    {
        if (verifySaves)
            script.answer(vbOK);
        expectSignature(script, "READER1", "reader1");
        click(f, "cmdVerify");
        script.answer(vbOK);
        expectSignature(script, "READER2", "reader2");
        expectViewer(script, printed);
        click(f, "cmdPrint");
    }

    // Another workstation does work in a transaction of its own connection and holds it while
    // save runs here, then commits; false when its work failed.
    static bool heldMeanwhile(const std::function<void(db::Connection&)>& work, const std::function<void()>& save)
    {
        std::atomic<bool> holding = false, failed = false;
        std::thread other([&] {
            try {
                auto c = db::Connection::open(settings::current());
                db::TransactionGuard tx(*c);
                work(*c);
                holding = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                tx.commit();
            } catch (...) {
                failed = true;
                holding = true;
            }
        });
        while (!holding)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        save();
        other.join();
        return !failed;
    }

    // Another workstation takes the request (its master row to "W") and commits while save runs
    // here; returns the rows it changed (1: it got there first).
    int takenMeanwhile(const QString& request, const std::function<void()>& save)
    {
        int changed = -1;
        EXPECT_TRUE(heldMeanwhile(
            [&](db::Connection& c) {
                changed = c.Execute("UPDATE Cardio..tbHrtMaster SET requeststatus = ? WHERE requestnum = ? AND requeststatus = ?",
                                    {"W", request, "X"});
            },
            save));
        return changed;
    }

    // The ways a window is closed.
    enum class Way { Cancel, CloseBox, Escape, LeavingTheProgram };
    // Closes the window the way the technician (or the desktop) does.
    static void leave(ui::Form& f, Way way, QWidget* focused)
    {
        switch (way) {
        case Way::Cancel: click(f, "cmdCancel"); break;
        case Way::CloseBox: f.window()->close(); break;
        case Way::Escape:
            focused->setFocus();
            QTest::keyClick(focused, Qt::Key_Escape);
            break;
        case Way::LeavingTheProgram: QApplication::closeAllWindows(); break;
        }
    }

    template <class T = QLineEdit>
    static T* box(ui::Form& f, const char* name)
    {
        T* c = f.window() ? f.window()->findChild<T*>(name) : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString textOf(ui::Form& f, const char* name)
    {
        QWidget* w = f.window()->findChild<QWidget*>(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            return e->toPlainText();
        ADD_FAILURE() << "no box " << name;
        return {};
    }
    // Typed by the user, after the box is emptied.
    static void type(ui::Form& f, const char* name, const QString& text)
    {
        QWidget* w = f.window()->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            e->clear();
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    static void enter(ui::Form& f, const char* name)
    {
        QWidget* w = f.window()->findChild<QWidget*>(name);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    static void click(ui::Form& f, const char* name) { QTest::mouseClick(box<QPushButton>(f, name), Qt::LeftButton); }

    // A value typed into name and Enter: the interpretation page comes up with its box focused,
    // and the tab strip stands second in the window's tab order (Tab from txtLname reaches it,
    // and Tab goes on from it). Before, Tab from txtLname went to txtFname.
    static void expectEnterPutsTheTabStripSecond(ui::Form& f, const char* name, const QString& value)
    {
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        const auto afterFirst = [&] {
            box(f, "txtLname")->setFocus();
            QTest::keyClick(box(f, "txtLname"), Qt::Key_Tab);
            return QApplication::focusWidget();
        };
        EXPECT_EQ(afterFirst(), box(f, "txtFname"));
        type(f, name, value);
        enter(f, name);
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f.window()->findChild<QWidget*>("txtInterpretation"));
        EXPECT_EQ(afterFirst(), tabs->tabBar());
        QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), tabs->tabBar());
    }

    // The user clicks cell (row, col) of a fixed-cell grid, a row too low to click on reached from
    // the one above it by Down; true when that cell is then the current one.
    static bool clickCell(widgets::GridEntry* g, int row, int col)
    {
        g->setFocus();
        const QModelIndex at = g->model()->index(row, col);
        g->scrollTo(at);
        const bool low = g->visualRect(at).height() < 4;
        const QModelIndex clicked = low ? g->model()->index(row - 1, col) : at;
        g->scrollTo(clicked);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(clicked).center());
        if (low)
            QTest::keyClick(g, Qt::Key_Down);
        return g->currentRow() == row && g->currentColumn() == col;
    }

    // The user clicks the tab a control stands on.
    static void showTabOf(ui::Form& f, QWidget* w)
    {
        auto* tabs = f.window()->findChild<QTabWidget*>("SSTab1");
        for (int t = 0; tabs && t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(w))
                tabs->setCurrentIndex(t);
    }
    // A check box clicked on its tab.
    static void tick(ui::Form& f, const QString& name)
    {
        auto* c = f.window()->findChild<QCheckBox*>(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        showTabOf(f, c);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }
    // A check box ticked, then Enter in it: it keeps its tick.
    static void expectTickKeptByEnter(ui::Form& f, const char* name)
    {
        tick(f, name);
        enter(f, name);
        EXPECT_TRUE(box<QCheckBox>(f, name)->isChecked()) << name;
    }
    // Typed on the control's tab after the box is emptied, a line break as Enter.
    static void typeIn(ui::Form& f, const QString& name, const QString& text)
    {
        QWidget* w = f.window()->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        showTabOf(f, w);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        if (auto* e = qobject_cast<QTextEdit*>(w))
            e->clear();
        w->setFocus();
        const QStringList lines = text.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClicks(w, lines[i]);
        }
    }
    // The reader chosen as the technician chooses him: his id typed and Entered, a title picked.
    static void readBy(ui::Form& f, const QString& readerId, int title)
    {
        typeIn(f, "txtReaderId", readerId);
        enter(f, "txtReaderId");
        box<QComboBox>(f, "cmbCardioTitle")->setCurrentIndex(title);
    }
    // The reader's id 1001 typed and Entered: his name shown and the focus on next.
    static void expectReaderFound(ui::Form& f, const char* next)
    {
        typeIn(f, "txtReaderId", "1001");
        enter(f, "txtReaderId");
        EXPECT_EQ(textOf(f, "txtReader"), "DR. ROBERTO DELA CRUZ");
        EXPECT_EQ(QApplication::focusWidget(), box(f, next));
    }
    // A title typed into the reader's title box.
    static void typeTitle(ui::Form& f, const QString& title)
    {
        box<QComboBox>(f, "cmbCardioTitle")->setFocus();
        QTest::keyClicks(box<QComboBox>(f, "cmbCardioTitle"), title);
    }
    // What a control shows: a check box "1" or "0", a masked box its whole text, a text box its text.
    static QString shownIn(ui::Form& f, const QString& name)
    {
        QWidget* w = f.window()->findChild<QWidget*>(name);
        if (auto* t = qobject_cast<QCheckBox*>(w))
            return t->isChecked() ? "1" : "0";
        if (auto* m = qobject_cast<widgets::MaskedEdit*>(w))
            return m->Text();
        if (auto* e = qobject_cast<QTextEdit*>(w))
            return e->toPlainText();
        return textOf(f, name.toUtf8());
    }
    // A control filled as the user fills it: a box typed into (a date as its digits), a check box
    // ticked for "1"; a box never shown stays hidden.
    static void fillIn(ui::Form& f, const Control& c, const QString& value)
    {
        if (c.kind == Control::Unseen) {
            EXPECT_FALSE(box(f, c.control.toUtf8())->isVisibleTo(f.window())) << c.control.toStdString();
            return;
        }
        if (c.kind == Control::Tick) {
            if (value == "1")
                tick(f, c.control);
            return;
        }
        typeIn(f, c.control, c.kind == Control::Date ? QString(value).remove('/') : value);
    }
    static void fillIn(ui::Form& f, const std::vector<Control>& all, std::map<QString, QString>& typed)
    {
        for (const Control& c : all)
            fillIn(f, c, typed[c.field]);
    }
    // Every control shows what was typed.
    static void expectShown(ui::Form& f, const std::vector<Control>& all, std::map<QString, QString>& typed)
    {
        for (const Control& c : all)
            EXPECT_EQ(shownIn(f, c.control), typed[c.field]) << c.control.toStdString();
    }

    // Under Xvfb with QUARNELLE_TEST_GRAB naming a PNG file: the screen, into that file's name
    // with _suffix before ".png".
    static void grabScreen(QWidget* w, const QString& suffix)
    {
        const QString grab = qEnvironmentVariable("QUARNELLE_TEST_GRAB");
        if (grab.isEmpty())
            return;
        QTest::qWait(500);
        QString file = grab;
        file.replace(".png", "_" + suffix + ".png");
        EXPECT_TRUE(w->screen()->grabWindow(0).save(file)) << file.toStdString();
    }

    // One step of an Enter walk: Enter (with Shift where it says so) in box, on its tab, moves to
    // next ("" stays) and leaves tab shown.
    struct EnterCase {
        const char* box;
        const char* next;
        int tab;
        bool shift = false;
    };
    static void expectEnterWalk(ui::Form& f, const std::vector<EnterCase>& cases)
    {
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        for (const EnterCase& c : cases) {
            SCOPED_TRACE(c.box);
            QWidget* w = f.window()->findChild<QWidget*>(c.box);
            ASSERT_NE(w, nullptr);
            tabs->setCurrentIndex(0);
            showTabOf(f, w);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* expected = c.next[0] ? f.window()->findChild<QWidget*>(c.next) : w;
            QWidget* focused = QApplication::focusWidget();
            // An editable title box gives the focus to its line.
            if (focused && expected && expected->isAncestorOf(focused))
                focused = expected;
            EXPECT_EQ(focused, expected) << (focused ? focused->objectName().toStdString() : "none");
            EXPECT_EQ(tabs->currentIndex(), c.tab);
        }
    }

    // One box of a key table: Enter in box moves to next ("" stays) and shows tab; a typed
    // apostrophe becomes a backquote where backquote says so.
    struct KeyCase {
        const char* box;
        const char* next;
        bool backquote;
        int tab = 0;
    };
    // Types text and an apostrophe into each box, then Enter; the tabbed box lies on the second tab.
    static void expectKeys(ui::Form& f, const std::vector<KeyCase>& cases, const QString& text, const char* tabbed)
    {
        auto* tabs = box<QTabWidget>(f, "SSTab1");
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(c.box);
            tabs->setCurrentIndex(QString(c.box) == tabbed ? 1 : 0);
            QWidget* w = f.window()->findChild<QWidget*>(c.box);
            w->setFocus();
            // The header's name box takes no typing; its Enter moves on all the same.
            auto* line = qobject_cast<QLineEdit*>(w);
            if (!line || !line->isReadOnly()) {
                QTest::keyClicks(w, text + "'");
                const QString typed = textOf(f, c.box);
                EXPECT_TRUE(typed.endsWith(text + (c.backquote ? "`" : "'"))) << typed.toStdString();
            }
            QTest::keyClick(w, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), c.next[0] ? f.window()->findChild<QWidget*>(c.next) : w);
            EXPECT_EQ(tabs->currentIndex(), c.tab);
        }
    }

    // The rows of a statement, each as "a|b|c".
    QStringList rows(const QString& sql, const db::Params& p = {})
    {
        const db::Recordset rs = conn().query(sql, p);
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << rs.text(r, c);
            out << cells.join('|');
        }
        return out;
    }

    // The request's report of the program's folder rendered, its first page grabbed (under Xvfb,
    // as grabScreen names it, suffix "report"); its page count.
    int grabReport(const QString& reportFile, const QString& request)
    {
        modHeartStart::Open_Report(settings::current().programFolder + reportFile, {request});
        const QString pdf = pdfDir.filePath("grabbed.pdf");
        modHeartStart::gReport()->renderPdf(conn(), pdf);
        QPdfDocument doc;
        EXPECT_EQ(doc.load(pdf), QPdfDocument::Error::None);
        QString file = qEnvironmentVariable("QUARNELLE_TEST_GRAB");
        if (!file.isEmpty()) {
            file.replace(".png", "_report.png");
            EXPECT_TRUE(doc.render(0, QSize(850, 1100)).save(file)) << file.toStdString();
        }
        return doc.pageCount();
    }

    // The stored row of a record R for a request, field by field; empty when there is none.
    template <class R>
    static std::map<QString, QString> storedFields(const QString& request)
    {
        R r;
        std::map<QString, QString> out;
        if (!r.search(request))
            return out;
        for (int i = 0; i < r.count(); ++i)
            out[r.name(i)] = r.value(i);
        return out;
    }

    // Every row a result save writes or changes, for a request.
    QStringList written(const QString& request)
    {
        QStringList out;
        out << rows("SELECT * FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", {request});
        out << rows("SELECT * FROM Cardio..tbHrt_ExamECG WHERE RequestNum = ?", {request});
        out << rows("SELECT requestnum, requeststatus FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {request});
        out << rows("SELECT RequestNum, ItemID, RecordStatus FROM Clinical_area..tbQuarnNurseCommunication ORDER BY RequestNum, ItemID");
        out << rows("SELECT RequestNum, ItemID, RecordStatus, ResultDate, resultby FROM Clinical_area..tbQuarnNurseLogBook "
                    "ORDER BY RequestNum, ItemID");
        return out;
    }

    static std::vector<std::pair<QString, QString>> shown(const Script& s)
    {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& m : s.messages())
            out.emplace_back(m.text, m.title);
        return out;
    }

    QTemporaryDir pdfDir;
    int m_viewed = 0;  // the reports kept, each in a file of its own
};

}  // namespace examstest

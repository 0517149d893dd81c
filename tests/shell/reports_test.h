#pragma once
// The report dialogs ended as a clerk ends them, and a fixture month of requests whose reports
// are printed through the main window's entries and read back as PDF text.
#include <QDateEdit>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "common/report_routines.h"
#include "platform/report/frmReportViewer.h"
#include "shell/mainwindow_test.h"
#include "shell/report_catalogue.h"
#include "shell/report_dialogs.h"

namespace reportstest {

using modHeartStart::state;
using ui::testing::Script;

template <class T>
T* child(ui::Form& f, const QString& name)
{
    T* c = f.window() ? f.window()->findChild<T*>(name) : nullptr;
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

inline void pickDates(ui::Form& f, const char* start, const char* end, QDate from, QDate to)
{
    child<QDateEdit>(f, start)->setDate(from);
    if (end)
        child<QDateEdit>(f, end)->setDate(to);
}

enum class Close { Ok, Cancel, Escape, CloseBox };

// Ends a dialog as the user does. Ok and Cancel are the index pair or the named buttons.
inline void finish(ui::Form& f, Close how, const char* ok, const char* cancel)
{
    switch (how) {
    case Close::Ok: QTest::mouseClick(child<QPushButton>(f, ok), Qt::LeftButton); break;
    case Close::Cancel: QTest::mouseClick(child<QPushButton>(f, cancel), Qt::LeftButton); break;
    case Close::Escape: QTest::keyClick(f.window()->focusWidget() ? f.window()->focusWidget() : f.window(), Qt::Key_Escape); break;
    case Close::CloseBox: f.window()->close(); break;
    }
}

const QDate kFirst(2024, 3, 1);
const QDate kLast(2024, 3, 31);
const QString kToday = QDate::currentDate().toString("MM/dd/yyyy");

// A line as the clerk typed it, and the patient it was charged to: an in-patient ('I'), a
// registered out-patient ('O') or a walk-in on the receipt that paid it ('W'); the day and time it
// stands for; "W" once resulted, "R" once revoked.
struct ChargedLine {
    const char* request; const char* hosp; const char* idNum; char kind; const char* dept; const char* item;
    double unitPrice; double quantity; const char* discount; double rate; const char* slip; const char* user;
    const char* reader; double fee; QDateTime at; const char* status;
    const char* doctor = "1003";  // the requesting doctor

    double amount() const { return unitPrice * quantity; }
    // The window's Net: the amount less the rate's discount to the centavo; a doctor's line and an
    // undiscounted patient's have none.
    bool discounted() const { return kind == 'O' && *discount && QString(dept) != "MD"; }
    double discountOf() const { return discounted() ? std::round(amount() * rate * 100) / 100 : 0; }
    double net() const { return amount() - discountOf(); }
};

// What the request saves post for one line, value for value as the in-patient and out-patient
// windows pass them: the request master row and, off a walk-in's receipt, the billing rows (the
// charge, the reader's fee, the doctor's line). The save stamps the server's clock; the line is
// then placed at the time it stands for. A result sets "W"; a revocation goes through the revoke.
inline void saveLine(db::Connection& c, const ChargedLine& l)
{
    const QString dept = l.dept;
    const bool in = l.kind == 'I', cash = l.kind == 'W';
    // A stock line's revenue in the grid is the section's: only a doctor's line has the flag.
    const QString flag = dept == "MD" ? "1" : "0";
    const QString code = in ? QString() : (*l.discount ? QString(l.discount) : QString());
    // Numbers go as plain decimal text.
    const auto plain = [](double x) { return QString::number(x, 'g', 15); };
    const QString net = in ? QString() : code.isEmpty() ? QString("0") : plain(dept == "MD" ? 0 : l.net());
    const QString amount = plain(l.amount());
    // The out-patient window passes the name of the section item it looked up (none for a line of
    // another department here: the window would pass the one it kept).
    QString examName;
    if (!in && dept == "QN")
        examName = c.query("SELECT OtherRevenue FROM Build_File..tbCoOtherRevenue WHERE OtherRevenueid = ? AND othersectionid = ?",
                           {l.item, "QN"})
                       .text(0, 0);
    c.proc("Clinical_area..sp_Quarnaddrequest",
           {l.hosp, l.idNum, l.request, l.item, amount, l.doctor, in ? "I" : "O", l.slip, l.user, cash ? QString() : QString(l.request),
            examName, plain(l.quantity), flag, l.reader ? l.reader : "", plain(l.fee), code, net, dept});
    c.Execute("UPDATE Clinical_area..tbQuarnMaster SET TransDate = ? WHERE requestnum = ?", {l.at, l.request});
    if (!cash) {
        const QString date = l.at.toString("MM/dd/yyyy hh:mm:ss AP");
        const QString type = in ? "I" : "O";
        const QString letter = dept == "MD" ? "P" : "D";
        auto bill = [&](const QString& item, const QString& money, const QString& revenue, const QString& section, int extra) {
            db::Params v{type, l.idNum, date, l.slip, item, money, revenue, l.user, plain(l.quantity), section, letter};
            if (!in && extra > 0)
                v << code;
            if (!in && extra > 1)
                v << net;
            c.proc("Clinical_area..sp_addbillQuarn", v);
        };
        if (dept == "QN") {
            bill(l.item, amount, "QN", "", 2);
            if (l.reader)
                bill(l.reader, plain(l.fee), "MD", "QN", 1);
        } else if (dept == "MD") {
            bill(l.item, amount, "MD", "QN", 0);
        }
    }
    if (QString(l.status) == "W")
        c.Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"W", l.request});
}

// A fixture month: requests charged in March 2024, in- and out-patients, a cash-basis one and a
// revoked one, through the saves.
class ReportFiles : public mainwindowtest::MainWindowFixture {
protected:
    // The month's lines as typed.
    static std::vector<ChargedLine> fixtureLines()
    {
        return {
            {"T24-0001", "100231", "100231", 'I', "QN", "1", 450, 1, "", 0, "C90001W", "CLERK1", nullptr, 0, QDateTime(QDate(2024, 3, 4), QTime(9, 0)), "W"},
            {"T24-0002", "100231", "100231", 'I', "QN", "2", 3500, 1, "", 0, "C90001W", "CLERK1", nullptr, 0, QDateTime(QDate(2024, 3, 4), QTime(9, 0)), "X"},
            // A senior citizen's 20 %.
            {"T24-0003", "100245", "100245", 'O', "QN", "1", 400, 1, "SM", 0.2, "C90002W", "CLERK2", nullptr, 0, QDateTime(QDate(2024, 3, 4), QTime(15, 30)), "W"},
            // Cash basis: the official receipt stands for the slip.
            {"T24-0004", "W1022", "W1022", 'W', "QN", "1", 400, 1, "", 0, "0458791", "CLERK2", nullptr, 0, QDateTime(QDate(2024, 3, 5), QTime(10, 0)), "W"},
            {"T24-0005", "100231", "100231", 'I', "QN", "6", 3800, 1, "", 0, "C90003W", "CLERK1", nullptr, 0, QDateTime(QDate(2024, 3, 5), QTime(11, 0)), "R"},
            // The last day of the period counts all day; the day after does not.
            {"T24-0006", "100245", "100245", 'O', "QN", "2", 3000, 1, "", 0, "C90004W", "CLERK1", nullptr, 0, QDateTime(QDate(2024, 3, 31), QTime(23, 50)), "X"},
            {"T24-0007", "100245", "100245", 'O', "QN", "2", 9999, 1, "", 0, "C90005W", "CLERK1", nullptr, 0, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "X"},
        };
    }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        state().gCodeSearch->Connection = state().gConnection;
        state().gCompanyName = "ST. QUARNELLE HOSPITAL";
        state().gCompanyAddress = "1 HOSPITAL ROAD";
        for (const ChargedLine& l : fixtureLines())
            saveLine(conn(), l);
        // Revoked the day after it was charged, by TECH1: the revoke stamps its own clock.
        ASSERT_EQ(conn().proc("Clinical_area..spQuarn_RevokeRequest", {"T24-0005", "TECH1"}).RecordCount(), 1);
        conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET RevokedDate = ? WHERE requestnum = ?",
                       {QDateTime(QDate(2024, 3, 6), QTime(8, 30)), "T24-0005"});
    }

    // Chooses the entry as the clerk does: the dialog answered with the fixture month (and the
    // exam, doctor or reader code typed when there is one), the viewer's PDF text read.
    QString print(const QString& entry, const QString& exam = "", QDate from = kFirst, QDate to = kLast)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        Script script;
        const shell::ReportEntry* e = shell::reportEntry(entry);
        if (e->dialog == shell::ReportDialog::DateEntry || e->dialog == shell::ReportDialog::OneDate
            || e->dialog == shell::ReportDialog::OneDateShaded)
            script.onModal<frmDateEntry>([=](frmDateEntry& f) {
                const bool oneDate = !child<QDateEdit>(f, "DTend")->isVisibleTo(f.window());
                pickDates(f, "dtStart", oneDate ? nullptr : "DTend", from, to);
                finish(f, Close::Ok, "cmdDate_0", "cmdDate_1");
            });
        else if (e->dialog == shell::ReportDialog::MonthAndReader)
            script.onModal<frmDateDoctorEntry>([=](frmDateDoctorEntry& f) {
                auto* box = child<QLineEdit>(f, "txtReader");
                QTest::keyClicks(box, exam);
                QTest::keyClick(box, Qt::Key_Return);
                child<QDateEdit>(f, "dtStart")->setDate(from);
                finish(f, Close::Ok, "cmdDate_0", "cmdDate_1");
            });
        else if (e->dialog != shell::ReportDialog::None)
            script.onModal<frmReport>([=](frmReport& f) {
                auto* box = child<QLineEdit>(f, "txtSearch");
                if (!exam.isEmpty()) {
                    QTest::keyClicks(box, exam);
                    QTest::keyClick(box, Qt::Key_Return);
                }
                pickDates(f, "dtStart", "dtEnd", from, to);
                finish(f, Close::Ok, "cmdOk", "cmdCancel");
            });
        script.onModal<frmReportViewer>([&](frmReportViewer& f) {
            viewerCaption = f.window()->windowTitle();
            values.clear();
            for (int i = 0; i < modHeartStart::gReport()->parameterCount(); ++i)
                values << modHeartStart::gReport()->value(i);
            modHeartStart::gReport()->renderPdf(conn(), pdf);
            groups.clear();
            for (const report::GroupEntry& g : modHeartStart::gReport()->groupIndex())
                groups << g.key;
            f.Unload();
        });
        mdiMainMenu& w = mdiMainMenu::Default().isLoaded() ? mdiMainMenu::Default() : load(mainwindowtest::at(9, 0, 0));
        // An entry disabled by design runs through the catalogue's handler.
        QAction* a = w.window()->findChild<QAction*>(entry);
        if (a && a->isEnabled())
            a->trigger();
        else
            shell::runReport(*e);
        EXPECT_TRUE(script.messages().empty()) << (script.messages().empty() ? "" : script.messages()[0].text.toStdString());
        QPdfDocument doc;
        QStringList pages;
        if (doc.load(pdf) == QPdfDocument::Error::None)
            for (int p = 0; p < doc.pageCount(); ++p)
                pages << doc.getAllText(p).text().simplified();
        return pages.join(' ');
    }

    QString viewerCaption;
    QList<QVariant> values;
    QStringList groups;
};

// Each text is found after the one before it.
inline void expectInOrder(const QString& text, const QStringList& shown)
{
    qsizetype at = 0;
    for (const QString& s : shown) {
        const qsizetype found = text.indexOf(s, at);
        EXPECT_GE(found, 0) << s.toStdString() << " in " << text.toStdString();
        if (found >= 0)
            at = found + s.size();
    }
}

}  // namespace reportstest

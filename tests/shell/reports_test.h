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
#include "exams/ecg/clsECG.h"
#include "exams/echo/clsECHO.h"
#include "exams/treadmill/treadmill_records.h"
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

// An out-patient line's discount is the one the out-patient window finds for its patient and
// prices the line at: the type of the discount lookup, the rate of the discounted-price lookup.
inline void expectWindowDiscount(db::Connection& c, const ChargedLine& l)
{
    if (l.kind != 'O')
        return;
    SCOPED_TRACE(l.request);
    const db::Recordset type = c.proc("RADIOLOGY..spRadio_GetDiscountType", {l.hosp, l.idNum});
    EXPECT_EQ(type.RecordCount() ? type.text(0, 0) : QString(), QString(l.discount));
    // A doctor's line is not priced at the discount.
    if (QString(l.dept) == "MD")
        return;
    const QString mss = c.query("SELECT MSSClassification FROM Patient_Data..tbMaster WHERE HospNum = ?", {l.hosp}).text(0, 0);
    const db::Recordset priced = c.proc("RADIOLOGY..spRadio_GetDiscount", {"QN", l.item, l.discount, mss, l.amount()});
    EXPECT_DOUBLE_EQ(priced.value(0, "Discount").toDouble(), std::round(l.amount() * (*l.discount ? l.rate : 0) * 100) / 100);
}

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
    const QString itemName =
        dept == "QN" ? c.query("SELECT OtherRevenue FROM Build_File..tbCoOtherRevenue WHERE OtherRevenueid = ? AND othersectionid = ?",
                               {l.item, "QN"})
                           .text(0, 0)
                     : QString();
    const QString examName = in ? QString() : itemName;
    c.proc("Clinical_area..sp_Quarnaddrequest",
           {l.hosp, l.idNum, l.request, l.item, amount, l.doctor, in ? "I" : "O", l.slip, l.user, cash ? QString() : QString(l.request),
            examName, plain(l.quantity), flag, l.reader ? l.reader : "", plain(l.fee), code, net, dept});
    c.Execute("UPDATE Clinical_area..tbQuarnMaster SET TransDate = ? WHERE requestnum = ?", {l.at, l.request});
    // A section exam charged directly has its log book row, taken over by its own slip.
    if (!cash && dept == "QN") {
        c.proc("Clinical_area..sp_Quarnaddnurselogbook", {l.hosp, l.idNum, l.item, itemName, amount, l.user, l.user, l.slip, "QN",
                                                          in ? "I" : "O", l.request, plain(l.quantity)});
        c.Execute("UPDATE Clinical_area..tbQuarnNurseLogBook SET RequestDate = ?, processdate = ? WHERE RequestNum = ?",
                  {l.at, l.at, l.request});
    }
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

// After its lines, a discounted out-patient slip's discount as the out-patient save posts it: one
// credit of what its lines took off, under the patient's type, placed at the slip's time.
inline void postSlipDiscounts(db::Connection& c, const std::vector<ChargedLine>& lines)
{
    QStringList slips;
    for (const ChargedLine& l : lines)
        if (l.kind == 'O' && *l.discount && !slips.contains(l.slip))
            slips << l.slip;
    for (const QString& slip : slips) {
        double discount = 0;
        const ChargedLine* first = nullptr;
        for (const ChargedLine& l : lines)
            if (slip == l.slip) {
                discount += l.discountOf();
                first = first ? first : &l;
            }
        if (discount == 0)
            continue;
        c.proc("Clinical_area..Quarn_AddBillDiscount",
               {first->idNum, first->hosp, first->discount, "QN", slip, QString::number(discount, 'f', 2), first->user});
        c.Execute("UPDATE Billing..tbBillDetail SET TransDate = ? WHERE RefNum = ? AND DrCr = ? AND ItemID = ?",
                  {first->at, slip, "C", "QN"});
    }
}

// A line revoked as the revocation window revokes it, in one transaction: the request set "R" (its
// stamp then placed at when), an in-patient exam's ward rows set "R", and its billing rows reversed
// as they were posted, an out-patient's discount with them. A walk-in's receipt keeps its rows.
inline void revokeLine(db::Connection& c, const ChargedLine& l, const char* user, const QDateTime& when)
{
    db::TransactionGuard tx(c);
    const db::Recordset master = c.proc("Clinical_area..spQuarn_RevokeRequest", {l.request, user});
    ASSERT_EQ(master.RecordCount(), 1) << l.request;
    c.Execute("UPDATE Clinical_area..tbQuarnMaster SET RevokedDate = ? WHERE requestnum = ?", {when, l.request});
    const QString dept = l.dept;
    const bool in = l.kind == 'I';
    if (in && dept == "QN") {
        const db::Recordset comm =
            c.proc("Clinical_area..sp_QuarnCheckNurseCommunicationFile", {"1", "I", "HS", l.item, l.idNum, l.request});
        if (comm.RecordCount() > 0)
            c.Execute("UPDATE Clinical_area..tbQuarnNurseCommunication SET RecordStatus = ? WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                      {"R", comm.value(0, "RequestNum"), comm.value(0, "RevenueID"), comm.value(0, "ItemID")});
        const db::Recordset log = c.proc("Clinical_area..sp_QuarnCheckNurseLogBook", {"1", "I", l.idNum, "HS", l.item, l.request});
        if (log.RecordCount() > 0)
            c.Execute("UPDATE Clinical_area..tbQuarnNurseLogBook SET RecordStatus = ? WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                      {"R", log.value(0, "RequestNum"), log.value(0, "RevenueID"), log.value(0, "ItemID")});
    }
    if (master.text(0, "Receipt") != "1") {
        const auto plain = [](double x) { return QString::number(x, 'g', 15); };
        const QString code = in ? QString() : QString(l.discount);
        const QString date = when.toString("MM/dd/yyyy hh:mm:ss AP");
        const QString letter = dept == "MD" ? "P" : "D";
        auto bill = [&](const QString& item, double money, const QString& revenue, const QString& section, int extra) {
            db::Params v{in ? "I" : "O", l.idNum, date, l.slip, item, plain(-money), revenue, user, plain(l.quantity), section, letter};
            if (!in && extra > 0)
                v << code;
            if (!in && extra > 1)
                v << (code.isEmpty() ? QString("0") : plain(-l.net()));
            c.proc("Clinical_area..sp_addbillQuarn", v);
        };
        if (dept == "QN") {
            bill(l.item, l.amount(), "QN", "", 2);
            if (l.reader)
                bill(l.reader, l.fee, "MD", "QN", 1);
        } else if (dept == "MD") {
            bill(l.item, l.amount(), "MD", "QN", 0);
        }
        if (!code.isEmpty() && l.discountOf() != 0) {
            c.proc("Clinical_area..Quarn_AddBillDiscount",
                   {l.idNum, l.hosp, code, "QN", l.slip, QString::number(-l.discountOf(), 'f', 2), user});
            c.Execute("UPDATE Billing..tbBillDetail SET TransDate = ? WHERE RefNum = ? AND DrCr = ? AND ItemID = ? AND Amount < 0",
                      {when, l.slip, "C", "QN"});
        }
    }
    tx.commit();
}

// A first result's last step, as the result window takes it: the request resulted ("W"), and its
// ward rows (the ward's request, the log book row of its slip) with the result date and user.
inline void takeOverResult(db::Connection& c, const ChargedLine& l, const QDateTime& resultDate, const QString& user)
{
    const QString type = l.kind == 'I' ? "I" : "O";
    ASSERT_EQ(c.Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ? AND requeststatus = ?",
                        {"W", l.request, "X"}),
              1);
    const db::Recordset comm = c.proc("Clinical_area..sp_QuarnCheckNurseCommunicationFile", {"1", type, "HS", l.item, l.idNum, l.request});
    if (comm.RecordCount() > 0)
        c.Execute("UPDATE Clinical_area..tbQuarnNurseCommunication SET RecordStatus = ? WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                  {"W", comm.value(0, "RequestNum"), comm.value(0, "RevenueID"), comm.value(0, "ItemID")});
    const db::Recordset log = c.proc("Clinical_area..sp_QuarnCheckNurseLogBook", {"1", type, l.idNum, "HS", l.item, l.request});
    if (log.RecordCount() > 0)
        c.Execute("UPDATE Clinical_area..tbQuarnNurseLogBook SET RecordStatus = ?, ResultDate = ?, resultby = ? "
                  "WHERE RequestNum = ? AND RevenueID = ? AND ItemID = ?",
                  {"W", resultDate, user, log.value(0, "RequestNum"), log.value(0, "RevenueID"), log.value(0, "ItemID")});
}

// A first result saved as the result window's save writes it, in one transaction and in its
// order: the log book row (the reader who read it, the result date), the exam's record, the echo's
// height and weight, then the request taken over ("W") with its ward rows. An ECG ("D"), an echo
// ("A") or a Bruce treadmill test ("E").
inline void saveResult(db::Connection& c, const ChargedLine& l, const QDateTime& resultDate, const char* reader, const char* user = "TECH1")
{
    const QString type = l.kind == 'I' ? "I" : "O";
    const QString form = c.query("SELECT FormType FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", {l.request}).text(0, 0);
    db::TransactionGuard tx(c);
    c.proc("Clinical_area..sp_Quarnaddlogbook",
           {"0", l.hosp, l.idNum, l.request, l.item, l.at.toString("MM/dd/yyyy hh:mm:ss AP"), resultDate.toString("MM/dd/yyyy hh:mm:ss AP"),
            type, user, l.doctor, form, reader, form == "E" ? "1" : "", "CARDIOLOGIST", ""});
    const auto save = [&](exams::ExamRecord& r) {
        r.clear();
        r.setField("RequestNum", l.request);
        r.setField("Interpretation", "WITHIN NORMAL LIMITS.");
        r.save();
    };
    if (form == "D") {
        clsECG ecg;
        save(ecg);
    } else if (form == "A") {
        clsECHO echo;
        save(echo);
        c.Execute("UPDATE Cardio..tbHrtLogBook SET Height = ?, Weight = ? WHERE RequestNum = ?", {"165", "70", l.request});
        c.Execute("UPDATE Cardio..tbHrt_ExamEchocardiogram SET TapeNum = ? WHERE RequestNum = ?", {"", l.request});
    } else if (form == "E") {
        clsTreadmillBruce bruce;
        save(bruce);
    } else {
        FAIL() << "no result window here for form " << form.toStdString();
    }
    takeOverResult(c, l, resultDate, user);
    tx.commit();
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
            // A senior citizen's 20 % (DE LEON).
            {"T24-0003", "100301", "O2400512", 'O', "QN", "1", 400, 1, "SM", 0.2, "C90002W", "CLERK2", nullptr, 0, QDateTime(QDate(2024, 3, 4), QTime(15, 30)), "W"},
            // Cash basis: the official receipt stands for the slip.
            {"T24-0004", "W1022", "W1022", 'W', "QN", "1", 400, 1, "", 0, "0458791", "CLERK2", nullptr, 0, QDateTime(QDate(2024, 3, 5), QTime(10, 0)), "W"},
            {"T24-0005", "100231", "100231", 'I', "QN", "6", 3800, 1, "", 0, "C90003W", "CLERK1", nullptr, 0, QDateTime(QDate(2024, 3, 5), QTime(11, 0)), "R"},
            // The last day of the period counts all day; the day after does not. VALENZUELA has no
            // discount.
            {"T24-0006", "100327", "O2400420", 'O', "QN", "2", 3000, 1, "", 0, "C90004W", "CLERK1", nullptr, 0, QDateTime(QDate(2024, 3, 31), QTime(23, 50)), "X"},
            {"T24-0007", "100327", "O2400420", 'O', "QN", "2", 9999, 1, "", 0, "C90005W", "CLERK1", nullptr, 0, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "X"},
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
        postSlipDiscounts(conn(), fixtureLines());
        // Revoked the day after it was charged, by TECH1: the revoke stamps its own clock.
        for (const ChargedLine& l : fixtureLines())
            if (QString(l.status) == "R")
                revokeLine(conn(), l, "TECH1", QDateTime(QDate(2024, 3, 6), QTime(8, 30)));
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

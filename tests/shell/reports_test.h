#pragma once
// The report dialogs ended as a clerk ends them, and a fixture month of requests whose reports
// are printed through the main window's entries and read back as PDF text.
#include <QDateEdit>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

// A fixture month: requests charged in March 2024, in- and out-patients, a cash-basis one and a
// revoked one.
class ReportFiles : public mainwindowtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        state().gCodeSearch->Connection = state().gConnection;
        state().gCompanyName = "ST. QUARNELLE HOSPITAL";
        state().gCompanyAddress = "1 HOSPITAL ROAD";
        const struct {
            const char* request; const char* hosp; const char* type; const char* item; const char* exam;
            const char* amount; const char* net; const char* refnum; const char* user; const char* status; QDateTime at;
        } rows[] = {
            {"T24-0001", "100231", "I", "1", "12-LEAD ECG", "450", "360", "C90001W", "CLERK1", "W", QDateTime(QDate(2024, 3, 4), QTime(9, 0))},
            {"T24-0002", "100231", "I", "2", "2D ECHO WITH DOPPLER", "3500", "3500", "C90001W", "CLERK1", "X", QDateTime(QDate(2024, 3, 4), QTime(9, 0))},
            {"T24-0003", "100245", "O", "1", "12-LEAD ECG", "400", "320", "C90002W", "CLERK2", "W", QDateTime(QDate(2024, 3, 4), QTime(15, 30))},
            // Cash basis: the official receipt stands for the slip.
            {"T24-0004", "W1022", "O", "1", "12-LEAD ECG", "400", "400", "0458791", "CLERK2", "W", QDateTime(QDate(2024, 3, 5), QTime(10, 0))},
            {"T24-0005", "100231", "I", "6", "24-HOUR HOLTER MONITORING", "3800", "3040", "C90003W", "CLERK1", "R", QDateTime(QDate(2024, 3, 5), QTime(11, 0))},
            // The last day of the period counts all day; the day after does not.
            {"T24-0006", "100245", "O", "2", "2D ECHO WITH DOPPLER", "3000", "3000", "C90004W", "CLERK1", "X", QDateTime(QDate(2024, 3, 31), QTime(23, 50))},
            {"T24-0007", "100245", "O", "2", "2D ECHO WITH DOPPLER", "9999", "9999", "C90005W", "CLERK1", "X", QDateTime(QDate(2024, 4, 1), QTime(0, 0))},
        };
        for (const auto& r : rows)
            conn().Execute("INSERT INTO Clinical_area..tbQuarnMaster (requestnum, HospNum, idnum, ItemID, Amount, NetAmount, PatientType, "
                           "Refnum, UserID, Quantity, RevenueID, Description, requeststatus, TransDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {r.request, r.hosp, r.hosp, r.item, r.amount, r.net, r.type, r.refnum, r.user, 1, "QN", r.exam, r.status, r.at});
        // Revoked the day after it was charged, by TECH1, as the revoke stamps it.
        conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET RevokedDate = ?, RevokedBy = ? WHERE requestnum = ?",
                       {QDateTime(QDate(2024, 3, 6), QTime(8, 30)), "TECH1", "T24-0005"});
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

// The report parameter dialogs, driven as a clerk does, and the report catalogue with the report
// files it prints, checked by their PDF text over a fixture month.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

#include "common/report_routines.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/schema.h"
#include "platform/report/frmReportViewer.h"
#include "platform/ui/msgbox.h"
#include "shell/report_catalogue.h"
#include "shell/report_dialogs.h"
#include "shell/mainwindow_test.h"
#include "shell/reports_test.h"

using modHeartStart::state;
using ui::testing::Script;

namespace {

using namespace reportstest;

// The dialogs give their answers through the session's state() fields, not through a return value.
// A test therefore puts a known value such as PREVIOUS in the fields, registers a handler that
// plays the clerk, calls ShowModal, and then reads the fields. A field that still says PREVIOUS
// was not written by that opening.
class ReportDialogs : public mainwindowtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The code search holds a connection of its own, so it is given the session's one here,
        // after the base set-up and before any dialog looks up a code.
        state().gCodeSearch->Connection = state().gConnection;
    }
};

TEST_F(ReportDialogs, DateEntryAnswers)
{
    // Cancel, Escape and the close box must be alike to whoever asked: the start reads CANCEL and
    // the end keeps its earlier value. It is the start that tells a refusal from an answer.
    const struct {
        Close how;
        bool oneDate;
        QString start, end;
    } cases[] = {
        {Close::Ok, false, "03/01/2024", "03/31/2024"},
        {Close::Cancel, false, "CANCEL", "PREVIOUS"},
        {Close::Escape, false, "CANCEL", "PREVIOUS"},
        {Close::CloseBox, false, "CANCEL", "PREVIOUS"},
        {Close::Ok, true, "03/01/2024", kToday},  // the hidden end date still holds today
    };
    for (const auto& c : cases) {
        // Both fields are set again for each case. Otherwise the CANCEL left by one case would
        // satisfy the check inside the next dialog without that dialog having written anything.
        state().gReportStart = "PREVIOUS";
        state().gReportEnd = "PREVIOUS";
        Script script;
        // The handler is registered first because ShowModal does not return until the dialog is
        // closed; everything the clerk does happens inside that call.
        script.onModal<frmDateEntry>([&](frmDateEntry& f) {
            EXPECT_EQ(f.window()->windowTitle(), "Date Entry");
            // CANCEL is already there when the dialog opens, before any button is pressed. Escape
            // and the close box need no code path of their own for it: just an OK replaces the
            // value.
            EXPECT_EQ(state().gReportStart, "CANCEL");
            EXPECT_EQ(child<QLabel>(f, "lblEntry_1")->isVisibleTo(f.window()), !c.oneDate);
            EXPECT_EQ(child<QDateEdit>(f, "DTend")->isVisibleTo(f.window()), !c.oneDate);
            // Shape1 is the opposite of the end date and its label: it shows when they are hidden.
            EXPECT_EQ(child<QWidget>(f, "Shape1")->isVisibleTo(f.window()), c.oneDate);
            // A null name makes the helper leave the end date alone, which is why the one-date row
            // expects today in gReportEnd and not 03/31/2024.
            pickDates(f, "dtStart", c.oneDate ? nullptr : "DTend", kFirst, kLast);
            finish(f, c.how, "cmdDate_0", "cmdDate_1");
        });
        if (c.oneDate)
            frmDateEntry::Default().AskOneDate(true);
        frmDateEntry::Default().ShowModal();
        EXPECT_EQ(state().gReportStart, c.start);
        EXPECT_EQ(state().gReportEnd, c.end);
    }
}

TEST_F(ReportDialogs, ReportAnswersThroughPicksAndTypedText)
{
    // The order of the rows counts. The row after the doctor pick sets no ReportType and expects
    // the label Exam, so it fails if the doctor opening left its type behind.
    const struct {
        const char* why;
        QString reportType;
        QString typed;   // typed into the search box, then Enter
        QString edited;  // typed over the box after the pick ("" keeps it)
        Close how;
        QString label, start, code, name;
    } cases[] = {
        {"exam picked", "", "1", "", Close::Ok, "Exam", "03/01/2024", "1", "12-LEAD ECG"},
        {"picked then edited", "", "1", "ecg only", Close::Ok, "Exam", "03/01/2024", "1", "ECG ONLY"},
        {"no pick: typed text", "", "", "holter", Close::Ok, "Exam", "03/01/2024", "", "HOLTER"},
        {"doctor picked", "DOCTOR", "1001", "", Close::Ok, "Doctor", "03/01/2024", "1001", "DR. DELA CRUZ,ROBERTO MANALO"},
        {"after a doctor pick the label is Exam again", "", "", "", Close::Ok, "Exam", "03/01/2024", "", ""},
        {"picked then cancelled", "", "1", "", Close::Cancel, "Exam", "CANCEL", "PREVIOUS", "12-LEAD ECG"},
        {"escape", "", "", "", Close::Escape, "Exam", "CANCEL", "PREVIOUS", "PREVIOUS"},
        {"close box", "", "", "", Close::CloseBox, "Exam", "CANCEL", "PREVIOUS", "PREVIOUS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Only the code and the name are seeded here. The end date is not, so it can hold the
        // value of an earlier case.
        state().gReportExamCode = "PREVIOUS";
        state().gReportExamName = "PREVIOUS";
        // Rows without a type leave the field untouched instead of setting it to an empty string,
        // so that their label depends on the dialog having cleared it after the last showing.
        if (!c.reportType.isEmpty())
            frmReport::Default().ReportType = c.reportType;
        Script script;
        script.onModal<frmReport>([&](frmReport& f) {
            EXPECT_EQ(f.window()->windowTitle(), "Statistical Report");
            EXPECT_EQ(child<QLabel>(f, "lblEntry1")->text(), c.label);
            auto* box = child<QLineEdit>(f, "txtSearch");
            if (!c.typed.isEmpty()) {
                // Enter is what turns typed text into a pick: 1 followed by Enter becomes code 1
                // with the name 12-LEAD ECG. The row that types holter later on, without Enter,
                // ends with an empty code and the text as its name.
                QTest::keyClicks(box, c.typed);
                QTest::keyClick(box, Qt::Key_Return);
            }
            if (!c.edited.isEmpty()) {
                // Selecting everything first makes the typing replace the picked name. The pick's
                // code outlives the edit: "ecg only" is reported as ECG ONLY, in capitals, still
                // with code 1.
                box->selectAll();
                QTest::keyClicks(box, c.edited);
            }
            pickDates(f, "dtStart", "dtEnd", kFirst, kLast);
            finish(f, c.how, "cmdOk", "cmdCancel");
        });
        frmReport::Default().ShowModal();
        EXPECT_EQ(state().gReportStart, c.start);
        // On a cancel the code keeps PREVIOUS even when an exam had been picked, so a code is
        // handed over by OK and not by the pick.
        EXPECT_EQ(state().gReportExamCode, c.code);
        // The name behaves differently from the code: a pick followed by Cancel already leaves
        // 12-LEAD ECG here. After a refusal the name says nothing about the clerk's choice.
        EXPECT_EQ(state().gReportExamName, c.name);
        // Checked after OK alone, because the end date is not seeded for each case and a refusal
        // leaves whatever was there.
        if (c.how == Close::Ok)
            EXPECT_EQ(state().gReportEnd, "03/31/2024");
        // The type serves one showing and is emptied however the dialog was closed, so a caller
        // must set it before each ShowModal.
        EXPECT_EQ(frmReport::Default().ReportType, "");
    }
}

TEST_F(ReportDialogs, DateDoctorEntryNeedsAReaderPickedInThisOpening)
{
    // An earlier opening's pick.
    state().gReaderCode = "1002";
    // The rows build on one another. The name is never reset, so DELA CRUZ from the first row
    // still stands in the other two, while the code comes back empty. The code, not the name,
    // shows whether a reader was picked in this opening.
    const struct {
        const char* why;
        QString typed;
        bool pick;
        QString start, code, name;
    } cases[] = {
        {"picked", "1001", true, "03/01/2024", "1001", "DELA CRUZ,ROBERTO MANALO"},
        {"typed without a pick", "SANTOS", false, "CANCEL", "", "DELA CRUZ,ROBERTO MANALO"},
        {"nothing", "", false, "CANCEL", "", "DELA CRUZ,ROBERTO MANALO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Script script;
        // The rows without a pick bring up one message on OK, so one answer is queued for it. The
        // picked row queues none, as no message is expected there.
        if (!c.pick)
            script.answer(vbOK);
        script.onModal<frmDateDoctorEntry>([&](frmDateDoctorEntry& f) {
            EXPECT_EQ(f.window()->windowTitle(), "Date Entry");
            // The start date opens on the first day of the current month, whatever today is; on
            // the 17th it still shows the 1st.
            EXPECT_EQ(child<QDateEdit>(f, "dtStart")->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
            auto* box = child<QLineEdit>(f, "txtReader");
            QTest::keyClicks(box, c.typed);
            if (c.pick)
                QTest::keyClick(box, Qt::Key_Return);
            child<QDateEdit>(f, "dtStart")->setDate(kFirst);
            finish(f, Close::Ok, "cmdDate_0", "cmdDate_1");
            // With a reader picked, OK has closed the dialog and there is nothing more to do in
            // it.
            if (c.pick)
                return;
            // The refused OK leaves the dialog open. The handler must then cancel it, or ShowModal
            // would not return; this is also why these rows expect CANCEL as the start.
            EXPECT_TRUE(f.isLoaded());
            finish(f, Close::Cancel, "cmdDate_0", "cmdDate_1");
        });
        frmDateDoctorEntry::Default().ShowModal();
        EXPECT_EQ(state().gReportStart, c.start);
        EXPECT_EQ(state().gReaderCode, c.code);
        EXPECT_EQ(state().gReaderName, c.name);
        if (!c.pick) {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, "Please choose a reader!");
            EXPECT_EQ(script.messages()[0].title, "Quarnelle");
        }
    }
}

// ---- the catalogue

TEST(ReportCatalogue, ValuesInOrderFromTheSessionFields)
{
    // The test has no fixture, so it clears the shared session fields itself, here against earlier
    // tests and at the end for later ones.
    session::reset();
    auto& s = state();
    s.gCompanyName = "CO";
    s.gCompanyAddress = "ADDR";
    s.gReportStart = "03/05/2024";
    s.gReportEnd = "03/20/2024";
    s.gReportExamCode = "2";
    s.gReportExamName = "TYPED";
    s.gReaderCode = "1001";
    s.gReaderName = "READER";
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    using V = QList<QVariant>;
    const V period{"CO", "ADDR", "03/05/2024", "03/20/2024"};
    // The values are compared in order, since entries with the same content arrange it
    // differently: mnuTransReport starts with the company, mnuInPatientRep with the dates.
    // mnuMonthlyRpt takes its period as dates where the others take text, and mnuSummCharges has
    // the start date in both its first and its last place.
    const struct {
        const char* entry;
        V values;
        QString caption;
        bool tree;
    } cases[] = {
        {"mnuTransReport", period, "", false},
        {"mnuMonthlyRpt", {"2", QDate(2024, 3, 5), QDate(2024, 3, 20), "ADDR"}, "Monthly Income Report", true},
        {"mnuInPatientRep", {"03/05/2024", "03/20/2024", "CO", "ADDR"}, "Monthly Report", false},
        {"mnuStatisticalReport", {"2", "03/05/2024", "03/20/2024", "CO", "ADDR", "TYPED"}, "Statistical Report", false},
        {"mnuAddInDaily", period, "", false},
        {"mnuAddInProc", period + V{"2"}, "", false},
        {"mnuAddOutDaily", period, "", false},
        {"mnuAddOutProc", period + V{"2"}, "", false},
        {"mnuAddInOutDaily", period, "", false},
        {"mnuAddInOutProc", period + V{"2"}, "", false},
        {"mnuRevovedSummary", period, "", false},
        {"mnuMonthSummary", {"CO", "ADDR", 3, 2024, "1001", "READER"}, "", false},
        {"mnuProfServices", {"CO", "ADDR", "", "", "03/05/2024", "03/20/2024"}, "In Patient Report", false},
        {"mnuServicesInOut", period, "In Patient Report", false},
        {"mnuProcedureFee", {"03/05/2024", "03/20/2024", "2"}, "", false},
        {"mnuReadersFee", {"03/05/2024", "03/20/2024", "2"}, "", false},
        {"mnuProfFeePayment", {"03/05/2024", "03/20/2024", "CO", "ADDR"}, "", false},
        {"mnuListOfDischarges", {"03/05/2024"}, "", false},
        {"mnuUnpaid", period, "", false},
        {"mnuUnpaidAssessment", period, "", false},
        {"mnuSummCharges", {"03/05/2024", "CO", "ADDR", "", "QUARNELLE SECTION", "03/05/2024"}, "", false},
        {"mnuCensusByStation", {today}, "Census by Station", false},
        {"mnuAllPatientCensus", {today}, "All Patient Census", false},
    };
    // The rows name different entries, so equal sizes mean that each catalogue entry has its row.
    // An entry added to the catalogue fails here until its values are listed too.
    ASSERT_EQ(std::size(cases), shell::reportCatalogue().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const shell::ReportEntry* e = shell::reportEntry(c.entry);
        ASSERT_NE(e, nullptr);
        const V values = e->values();
        EXPECT_EQ(values, c.values);
        // QVariant compares numbers by value across numeric types, so a month held as text would
        // fail above but 3.0 would pass for 3. The types need a check of their own.
        if (QString(c.entry) == "mnuMonthSummary") {
            EXPECT_EQ(values[2].typeId(), QMetaType::Int);
            EXPECT_EQ(values[3].typeId(), QMetaType::Int);
        }
        EXPECT_EQ(e->caption, c.caption);
        EXPECT_EQ(e->groupTree, c.tree);
    }
    session::reset();
}

TEST_F(ReportFiles, CensusIncomeByPatientType)
{
    // A line reads count, gross, discount and net: 400.00 less 80.00 is 320.00. The combined
    // report must be the sum of the other two, so on 03/04/2024 it has 2 + 1 = 3 requests and
    // 3,950.00 + 400.00 = 4,350.00. The revoked 3,800.00 and the April 9,999.00 stay out. The
    // out-patient row can't list 3,800.00 as absent, because its own total comes to that figure.
    const struct {
        const char* entry;
        QString exam;
        QStringList shown;   // in this order
        QStringList absent;
    } cases[] = {
        {"mnuAddInDaily", "",
         {"ST. QUARNELLE HOSPITAL", "1 HOSPITAL ROAD", "Daily Census Income (In Patient)", "03/01/2024 to 03/31/2024",
          "By charge date", "03/04/2024 2 3,950.00 0.00 3,950.00", "Total 2 3,950.00 0.00 3,950.00"},
         {"3,800.00", "03/05/2024"}},
        {"mnuAddOutDaily", "",
         {"Daily Census Income (Out Patient)", "03/04/2024 1 400.00 80.00 320.00", "03/05/2024 1 400.00 0.00 400.00",
          "03/31/2024 1 3,000.00 0.00 3,000.00", "Total 3 3,800.00 80.00 3,720.00"},
         {"9,999.00"}},
        {"mnuAddInOutDaily", "",
         {"Daily Census Income (In and Out Patient)", "03/04/2024 3 4,350.00 80.00 4,270.00", "03/05/2024 1 400.00 0.00 400.00",
          "03/31/2024 1 3,000.00 0.00 3,000.00", "Total 5 7,750.00 80.00 7,670.00"},
         {"3,800.00", "9,999.00"}},
        {"mnuAddInOutProc", "1",
         {"Daily Census Income per Procedure (In and Out Patient)", "03/04/2024", "12-LEAD ECG 2 850.00 80.00 770.00",
          "Total of the day 2 850.00 80.00 770.00", "03/05/2024", "12-LEAD ECG 1 400.00 0.00 400.00", "Total 3 1,250.00 80.00 1,170.00"},
         {"2D ECHO"}},
        {"mnuAddInProc", "",
         {"03/04/2024", "12-LEAD ECG 1 450.00 0.00 450.00", "2D ECHO WITH DOPPLER 1 3,500.00 0.00 3,500.00",
          "Total 2 3,950.00 0.00 3,950.00"},
         {"HOLTER"}},
        {"mnuAddOutProc", "2",
         {"03/31/2024", "2D ECHO WITH DOPPLER 1 3,000.00 0.00 3,000.00", "Total 1 3,000.00 0.00 3,000.00"},
         {"12-LEAD", "9,999.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // An empty exam code stands for all exams, so mnuAddInProc lists both the ECG and the
        // echo, while code 2 leaves just the echo.
        const QString text = print(c.entry, c.exam);
        expectInOrder(text, c.shown);
        for (const QString& s : c.absent)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
        // These entries have an empty caption in the catalogue, and the viewer then shows this one
        // in its place.
        EXPECT_EQ(viewerCaption, "VIEW REPORT");
        EXPECT_EQ(values.value(0), "ST. QUARNELLE HOSPITAL");
    }
}

TEST_F(ReportFiles, AuditByUserWithStatuses)
{
    const QString text = print("mnuTransReport");
    // A revoked request is listed and counted, but its amount is left out. CLERK1 has four
    // requests, yet the gross is 450 + 3,500 + 3,000 = 6,950.00 without the 3,800.00. With the
    // 800.00 of CLERK2 it comes to 7,750.00, the same gross as the combined daily census.
    const QStringList shown = {
        "Audit Report", "Charged by CLERK1",
        "03/04/2024 C90001W SANTIAGO, ERNESTO 12-LEAD ECG 450.00 RESULTED",
        "03/05/2024 C90003W", "24-HOUR HOLTER MONITORING 3,800.00 REVOKED",
        "03/31/2024 C90004W", "3,000.00 PENDING", "Gross of CLERK1, revoked not counted (4 requests) 6,950.00",
        "Charged by CLERK2", "03/05/2024 0458791", "Gross of CLERK2, revoked not counted (2 requests) 800.00",
        "Gross, revoked not counted 7,750.00"};
    expectInOrder(text, shown);
    EXPECT_FALSE(text.contains("9,999.00"));
}

TEST_F(ReportFiles, StatisticalCountsPerDay)
{
    // On each line the charged figure is the sum of the three that follow it: 3 = 2 + 0 + 1.
    // Revoked requests count as charged here, so the month has 6 where the income census has 5.
    expectInOrder(print("mnuStatisticalReport"),
                  {"Statistical Report", "ALL EXAMS", "03/01/2024 to 03/31/2024", "Date Charged Resulted Revoked Pending",
                   "03/04/2024 3 2 0 1", "03/05/2024 2 1 1 0", "03/31/2024 1 0 0 1", "Total 6 3 1 2"});
    EXPECT_EQ(viewerCaption, "Statistical Report");
    // With exam 6 the heading and the sixth value carry that exam's name in place of ALL EXAMS.
    expectInOrder(print("mnuStatisticalReport", "6"), {"24-HOUR HOLTER MONITORING", "03/05/2024 1 0 1 0", "Total 1 0 1 0"});
    EXPECT_EQ(values.value(5), "24-HOUR HOLTER MONITORING");
}

TEST_F(ReportFiles, MonthlyIncomeByExamThenMonth)
{
    // The period runs into April so that one exam has two months under it. The echo then has
    // 6,500.00 + 9,999.00 = 16,499.00, and with the ECG's 1,250.00 the whole is 17,749.00, less
    // 80.00.
    const QString text = print("mnuMonthlyRpt", "", kFirst, QDate(2024, 4, 30));
    expectInOrder(text, {"ST. QUARNELLE HOSPITAL", "1 HOSPITAL ROAD", "Monthly Income Report", "12-LEAD ECG",
                         "March 2024 3 1,250.00 80.00 1,170.00", "Total 12-LEAD ECG 3 1,250.00 80.00 1,170.00",
                         "2D ECHO WITH DOPPLER", "March 2024 2 6,500.00 0.00 6,500.00", "April 2024 1 9,999.00 0.00 9,999.00",
                         "Total 2D ECHO WITH DOPPLER 3 16,499.00 0.00 16,499.00", "Total 6 17,749.00 80.00 17,669.00"});
    // The month's one Holter request was revoked, so the exam gets no heading at all, not a
    // heading with zeros.
    EXPECT_FALSE(text.contains("HOLTER"));
    EXPECT_EQ(viewerCaption, "Monthly Income Report");
    // The group tree is read flat, each exam followed by its months. March 2024 comes twice
    // because it is a separate node under each exam.
    EXPECT_EQ(groups, (QStringList{"12-LEAD ECG", "March 2024", "2D ECHO WITH DOPPLER", "March 2024", "April 2024"}));
}

TEST_F(ReportFiles, MonthlyReportOfResults)
{
    // The log book decides what this report shows. T24-0002 is the echo: charged in March but
    // resulted on 04/02/2024, so it must be missing from the March report. The three ECG results
    // add up to 450 + 320 + 400 = 1,170.00, which are net amounts.
    for (const auto& [request, type, at] : {std::tuple{"T24-0001", "I", QDate(2024, 3, 4)}, {"T24-0003", "O", QDate(2024, 3, 5)},
                                            {"T24-0004", "O", QDate(2024, 3, 5)}, {"T24-0002", "I", QDate(2024, 4, 2)}})
        conn().Execute("INSERT INTO Clinical_area..tbQuarnLogBook (RequestNum, PatientType, ResultDate) VALUES (?, ?, ?)",
                       {request, type, QDateTime(at, QTime(16, 0))});
    const QString text = print("mnuInPatientRep");
    expectInOrder(text, {"Monthly Report", "By result date", "12-LEAD ECG", "03/04/2024 T24-0001 SANTIAGO, ERNESTO IN 450.00",
                         "03/05/2024 T24-0003 DE LEON, CARMELITA OUT 320.00", "03/05/2024 T24-0004 MORALES, GRACE OUT 400.00",
                         "Total of 12-LEAD ECG: in-patients 1, out-patients 2 1,170.00"});
    EXPECT_FALSE(text.contains("2D ECHO"));
    EXPECT_EQ(viewerCaption, "Monthly Report");
}

TEST_F(ReportFiles, DailySummaryOfChargesBySlip)
{
    // This report covers one day, the start of the period. Two slips fall on it: 3,950.00 and
    // 400.00 gross, and 4,270.00 net after the 80.00 discount.
    const QString text = print("mnuSummCharges", "", QDate(2024, 3, 4));
    expectInOrder(text, {"ST. QUARNELLE HOSPITAL", "QUARNELLE SECTION", "Daily Summary of Charges", "03/04/2024",
                         "Slip C90001W SANTIAGO, ERNESTO", "QN 12-LEAD ECG 450.00 0.00 450.00",
                         "QN 2D ECHO WITH DOPPLER 3,500.00 0.00 3,500.00", "Total of slip C90001W 3,950.00 0.00 3,950.00",
                         "Slip C90002W DE LEON, CARMELITA", "400.00 80.00 320.00", "Total 4,350.00 80.00 4,270.00",
                         "Section 4,270.00", "Medicines 0.00", "Supplies 0.00",
                         "Printed by " + state().gCurrentUser->EmployeeName});
    // This number belongs to a charge of 03/05/2024, a day later, so finding it would mean that
    // the day was not applied.
    EXPECT_FALSE(text.contains("0458791"));
    EXPECT_EQ(values.value(0), values.value(5));
}

TEST_F(ReportFiles, CensusIsTakenAtEveryChoice)
{
    const auto todaysRows = [this] {
        // The census rows carry the day at midnight, so the count binds the start of today and not
        // the present time.
        return conn().query("SELECT IdNum FROM Patient_Data..tbCensus WHERE CensusDate = ?", {QDate::currentDate().startOfDay()}).RecordCount();
    };
    QString text = print("mnuCensusByStation");
    EXPECT_EQ(viewerCaption, "Census by Station");
    // The catalogue gives this entry's date as text. By the time the report receives it, it is a
    // date and time at the start of the day.
    EXPECT_EQ(values, (QList<QVariant>{QDate::currentDate().startOfDay()}));
    expectInOrder(text, {"ST. QUARNELLE HOSPITAL", "Census by Station", kToday, "STATION NS-2", "201 2400117 100231 SANTIAGO, ERNESTO LOPEZ",
                         "1 patient", "STATION NS-3", "305 2400122", "STATION NS-4", "410 2400125", "STATION NS-5", "WARD-5A 2400130",
                         "STATION NS-6", "WARD-6 2400131"});
    EXPECT_FALSE(text.contains("2400089"));  // discharged
    // The baseline is taken after the first printing, because choosing the entry is what writes
    // the day's rows.
    const int first = todaysRows();

    // Admitted since: the next choice takes the census again, the day's rows replaced.
    conn().Execute("INSERT INTO Patient_Data..tbpatient (IdNum, HospNum, AdmDate, RoomID) VALUES (?, ?, ?, ?)",
                   {"2400140", "100245", QDateTime::currentDateTime().addSecs(-60), "306"});
    // The other census entry takes the census as well, so the patient admitted since the first
    // printing appears without any separate step.
    text = print("mnuAllPatientCensus");
    EXPECT_EQ(viewerCaption, "All Patient Census");
    expectInOrder(text, {"All Patient Census", "FERNANDEZ, ROSARIO DIAZ", "SANTIAGO, ERNESTO LOPEZ"});
    EXPECT_TRUE(text.contains("306 2400140 100245 FERNANDEZ, ROSARIO DIAZ"));
    // One more row than before, for the one new patient. If the rows were added to and not
    // replaced, the count would be about double.
    EXPECT_EQ(todaysRows(), first + 1);
    print("mnuCensusByStation");
    // A third choice with no new admission leaves the count as it was, so taking the census
    // repeatedly on one day does no harm to the rows.
    EXPECT_EQ(todaysRows(), first + 1);
}

TEST_F(ReportFiles, ADemoLoadedBeforeTheStationsLearnsThem)
{
    // Puts the database in the state of an earlier demo: the rooms are there, the stations are
    // not, and the recorded version is an older one.
    conn().Execute("UPDATE Build_File..tbCoroom SET StationID = NULL");
    db::schema::setInstalledVersion(conn(), 13, "demo_version");
    // The result is false because the tables already hold data and no demo is loaded. The call
    // still brings the older demo up to date, as the version and the rooms below show.
    EXPECT_FALSE(hospitaldb::loadDemoDataIfEmpty(conn()));
    EXPECT_EQ(db::schema::installedVersion(conn(), "demo_version"), hospitaldb::kDemoVersion);
    const db::Recordset rs = conn().query("SELECT RoomID, StationID FROM Build_File..tbCoroom ORDER BY RoomID");
    QStringList rooms;
    for (int r = 0; r < rs.RecordCount(); ++r)
        rooms << rs.text(r, 0) + " " + rs.text(r, 1);
    EXPECT_EQ(rooms, (QStringList{"201 NS-2", "202 NS-2", "305 NS-3", "306 NS-3", "410 NS-4", "OPD ", "WARD-5A NS-5", "WARD-6 NS-6"}));
}

TEST_F(ReportFiles, AFailingCensusIsToldAndNothingElseRuns)
{
    // With its table gone, the census can't be taken when the entry is chosen. No dialog is
    // scripted, as this entry asks for no dates.
    conn().executeDdl("DROP TABLE Patient_Data.tbCensus");
    Script script;
    script.answer(vbOK);
    shell::runReport(*shell::reportEntry("mnuCensusByStation"));
    // A single message means that the run stopped at the failed census: the report did not go on
    // to raise an error of its own.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Error : Patient_Data..sp_adm_censusbystation");
    EXPECT_EQ(script.messages()[0].title, "Quarnelle");
}

TEST_F(ReportFiles, RevokedRequestsWithWhoRevokedThem)
{
    const QString text = print("mnuRevovedSummary");
    // The report goes by the day of the revoke, not of the charge: the Holter was charged on
    // 03/05/2024 and stands under 03/06/2024, with the time it was revoked.
    expectInOrder(text, {"Revoked Patients", "03/01/2024 to 03/31/2024", "Time Slip Patient Exam Amount Revoked by", "03/06/2024",
                         "08:30 AM C90003W SANTIAGO, ERNESTO 24-HOUR HOLTER MONITORING 3,800.00 VILLANUEVA, ANNA MARIE", "Total of the day (1 revoked) 3,800.00", "Total 3,800.00"});
    EXPECT_FALSE(text.contains("12-LEAD"));

    // A demo ward request revoked today through the revoke itself, by the signed-on clerk.
    const db::Recordset revoked = conn().proc("Clinical_area..spQuarn_RevokeRequest", {"Q24-0120", state().gCurrentUser->EmployeeCode});
    ASSERT_EQ(revoked.RecordCount(), 1);
    // The period is today at both ends, since the procedure has just dated the revoke today. The
    // March revoke falls outside it.
    const QString today = print("mnuRevovedSummary", "", QDate::currentDate(), QDate::currentDate());
    expectInOrder(today, {kToday, "C10229W FERNANDEZ, ROSARIO", "2D ECHO WITH DOPPLER 3,000.00 " + state().gCurrentUser->EmployeeName,
                          "Total of the day (1 revoked) 3,000.00"});
    EXPECT_FALSE(today.contains("HOLTER"));
    EXPECT_FALSE(today.contains("Total 0.00"));
}

TEST_F(ReportFiles, CancelledDialogRunsNothingAndMissingFileIsTold)
{
    {
        // Each Script has a block of its own, so the first is gone before the second is set up and
        // its handler can't answer for the wrong run.
        Script script;
        script.onModal<frmDateEntry>([](frmDateEntry& f) { finish(f, Close::Cancel, "cmdDate_0", "cmdDate_1"); });
        shell::runReport(*shell::reportEntry("mnuAddInDaily"));
        EXPECT_TRUE(script.messages().empty());
    }
    {
        // A row whose file is not in reports/: the engine's message, and no viewer.
        Script script;
        script.onModal<frmDateEntry>([](frmDateEntry& f) { finish(f, Close::Ok, "cmdDate_0", "cmdDate_1"); });
        script.answer(vbOK);
        // A copy of the entry is changed, so the catalogue keeps its own file name for the checks
        // that follow.
        shell::ReportEntry missing = *shell::reportEntry("mnuUnpaid");
        missing.file = "ReportListOfUnpaidBillsMissing.rpt";
        // Stops here if the made-up name does exist, since the run below would then print a report
        // and show no message.
        ASSERT_FALSE(shell::reportAvailable(missing));
        shell::runReport(missing);
        ASSERT_EQ(script.messages().size(), 1u);
        // Only the beginning is compared, because the message goes on with the folder searched,
        // which differs from one machine to the next.
        EXPECT_TRUE(script.messages()[0].text.startsWith("Report ReportListOfUnpaidBillsMissing.rpt: the file was not found in "))
            << script.messages()[0].text.toStdString();
    }
    // Every entry's file is in reports/.
    for (const shell::ReportEntry& e : shell::reportCatalogue())
        EXPECT_TRUE(shell::reportAvailable(e)) << e.file;
    // Having its file is not enough to enable a menu item: mnuTransReport passed the check above
    // like the rest, yet its action is disabled.
    mdiMainMenu& w = load(mainwindowtest::at(9, 0, 0));
    EXPECT_TRUE(w.window()->findChild<QAction*>("mnuUnpaid")->isEnabled());
    EXPECT_FALSE(w.window()->findChild<QAction*>("mnuTransReport")->isEnabled());  // disabled by design
    EXPECT_TRUE(w.window()->findChild<QAction*>("mnuAddInOutDaily")->isEnabled());
}

}  // namespace

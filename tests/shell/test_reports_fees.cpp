// The readers' fee, professional-fee, discharge and unpaid-bill reports printed through the main
// window's entries over the fixture month, checked by their PDF text.
#include <QRegularExpression>
#include <tuple>

#include "shell/reports_test.h"

namespace {

using namespace reportstest;

// The fixture month's requests with their readers and fees as the charge gave them, their results
// in the log book, and the tags of their exams: the ECG and the echo count for both
// professional-services reports, the ankle-brachial index for neither.
class FeeReports : public ReportFiles {
protected:
    // Works in three steps: one more request on top of the base month, then the readers, fees and
    // results, then the exam tags. The updates touch existing rows by request number or exam code,
    // so the requests must be saved before them.
    void SetUp() override
    {
        ReportFiles::SetUp();
        // The ankle-brachial index is added here and not in the base fixture, whose own tests
        // count six requests in March. At 1,300.00 gross and a fee of 500.00, it is the exam that
        // separates the fee reports from the professional-services ones.
        saveLine(conn(), {"T24-0008", "100231", "100231", 'I', "QN", "13", 1300, 1, "", 0, "C90006W", "CLERK1", nullptr, 0,
                          QDateTime(QDate(2024, 3, 12), QTime(9, 0)), "X"});
        // The reader named at the charge and the one who read the exam are kept apart, as they are
        // stored in different tables. An empty QVariant is bound as NULL, not as an empty text or
        // a zero fee.
        const struct {
            const char* request; QVariant reader; QVariant fee; const char* readBy; const char* type; const char* item; QDateTime result;
        } results[] = {
            {"T24-0001", "1001", "300", "1001", "I", "1", QDateTime(QDate(2024, 3, 4), QTime(16, 0))},
            {"T24-0002", "1002", "1500", "1002", "I", "2", QDateTime(QDate(2024, 3, 6), QTime(10, 0))},
            {"T24-0003", "1001", "250", "1001", "O", "1", QDateTime(QDate(2024, 3, 5), QTime(9, 0))},
            // Charged without a reader: the reader is the one who read it, with no fee.
            {"T24-0004", QVariant(), QVariant(), "1001", "O", "1", QDateTime(QDate(2024, 3, 5), QTime(11, 0))},
            // Resulted after the month.
            {"T24-0006", "1002", "1000", "1002", "O", "2", QDateTime(QDate(2024, 4, 1), QTime(9, 0))},
            {"T24-0008", "1001", "500", "1001", "I", "13", QDateTime(QDate(2024, 3, 12), QTime(15, 0))},
        };
        for (const auto& r : results) {
            // The charge's reader and fee go to the request, the actual reader to CardioId in the
            // log book. For T24-0004 only the log book names someone, so a report that looked at
            // ReaderID alone would lose that reading.
            conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET ReaderID = ?, DoctorsFee = ?, requeststatus = ? WHERE requestnum = ?",
                           {r.reader, r.fee, "W", r.request});
            conn().Execute("INSERT INTO Clinical_area..tbQuarnLogBook (RequestNum, PatientType, ItemID, ResultDate, CardioId) VALUES (?, ?, ?, ?, ?)",
                           {r.request, r.type, r.item, r.result, r.readBy});
        }
        // The index is untagged in two ways, NULL for one report and "0" for the other, so both
        // must count as no. GroupID supplies the headings of the monthly summary, such as ECG and
        // VASCULAR.
        for (const auto& [exam, forProf, inOut, group] : {std::tuple<const char*, QVariant, QVariant, const char*>{"1", "1", "1", "ECG"},
                                                          {"2", "1", "1", "ECHO"}, {"13", QVariant(), "0", "VASCULAR"}})
            conn().Execute("UPDATE Build_File..tbCoHsExam SET ForProf = ?, ForProfInOut = ?, GroupID = ? WHERE HsExamID = ?",
                           {forProf, inOut, group, exam});
    }
};

// The fees of the lines that name the reader, added up.
double feesOf(const QString& text, const QString& reader)
{
    // Meant for the per-procedure report, where a reader's name stands only on the exam lines. In
    // the per-doctor report the reader's total line would match too and be added on top.
    double total = 0;
    // The name is escaped because the dot in "DR." would otherwise match any character. After the
    // name come the count and then the amount, which is the part captured: "3 550.00" yields
    // 550.00.
    QRegularExpression line(QRegularExpression::escape(reader) + " \\d+ ([\\d,]+\\.\\d\\d)");
    for (auto m = line.globalMatch(text); m.hasNext();)
        total += QString(m.next().captured(1)).remove(',').toDouble();
    return total;
}

TEST_F(FeeReports, AReadersFeesAddUpToTheSameTotalInTheThreeReports)
{
    // The ECG line has 3 readings for 300 + 250 + 0 = 550.00, so the reading without a fee is
    // counted though it adds nothing. With the echo's 1,500.00 and the index's 500.00 the total is
    // 5 readings and 2,550.00.
    const QString perProcedure = print("mnuProcedureFee");
    expectInOrder(perProcedure, {"ST. QUARNELLE HOSPITAL", "Readers' Fees per Procedure", "03/01/2024 to 03/31/2024", "12-LEAD ECG",
                                 "DR. DELA CRUZ, ROBERTO 3 550.00", "Total 12-LEAD ECG 3 550.00", "2D ECHO WITH DOPPLER",
                                 "DR. GONZAGA, TERESITA 1 1,500.00", "ANKLE-BRACHIAL INDEX", "DR. DELA CRUZ, ROBERTO 1 500.00",
                                 "Total 5 2,550.00"});
    EXPECT_FALSE(perProcedure.contains("1,000.00"));  // resulted in April
    EXPECT_FALSE(perProcedure.contains("HOLTER"));    // revoked
    // A QDateTime built from a date and a null QTime stands at midnight, so the period arrives as
    // two midnights. The empty third value asks for every exam.
    EXPECT_EQ(values, (QList<QVariant>{QDateTime(kFirst, QTime()), QDateTime(kLast, QTime()), ""}));

    // The second argument is a doctor's code here, where the per-procedure report takes an exam
    // code in the same place.
    const QString perDoctor = print("mnuReadersFee", "1001");
    expectInOrder(perDoctor, {"Readers' Fees per Doctor", "DR. DELA CRUZ, ROBERTO", "12-LEAD ECG 3 550.00", "ANKLE-BRACHIAL INDEX 1 500.00",
                              "Total DR. DELA CRUZ, ROBERTO 4 1,050.00", "Total 4 1,050.00"});
    EXPECT_FALSE(perDoctor.contains("GONZAGA"));
    EXPECT_EQ(values.value(2), "1001");

    // The summary groups by GroupID and puts the net income beside the fee: 450 + 320 + 400 =
    // 1,170.00 for the ECG and 1,300.00 for the index, together 2,470.00, with the same fees of
    // 1,050.00.
    const QString monthly = print("mnuMonthSummary", "1001");
    expectInOrder(monthly, {"ST. QUARNELLE HOSPITAL", "1 HOSPITAL ROAD", "Monthly Summary (Procedures and Income)",
                            "DELA CRUZ,ROBERTO MANALO: March 2024", "ECG 3 1,170.00 550.00", "VASCULAR 1 1,300.00 500.00",
                            "Total 4 2,470.00 1,050.00"});
    // The first two values, the hospital's name and address, are passed over. The month and year
    // are taken from the start of the period.
    EXPECT_EQ(values.mid(2), (QList<QVariant>{3.0, 2024.0, "1001", "DELA CRUZ,ROBERTO MANALO"}));

    // The reader's lines of the per-procedure report, the per-doctor total and the summary's.
    EXPECT_DOUBLE_EQ(feesOf(perProcedure, "DR. DELA CRUZ, ROBERTO"), 1050.0);
    EXPECT_TRUE(perDoctor.contains("Total 4 1,050.00"));
    EXPECT_TRUE(monthly.contains("Total 4 2,470.00 1,050.00"));

    // Every doctor: the same total as every exam.
    const QString everyone = print("mnuReadersFee");
    // The two doctors' 1,050.00 and 1,500.00 make 2,550.00, the figure the per-procedure report
    // reaches by adding exams.
    expectInOrder(everyone, {"DR. DELA CRUZ, ROBERTO", "Total DR. DELA CRUZ, ROBERTO 4 1,050.00", "DR. GONZAGA, TERESITA",
                             "2D ECHO WITH DOPPLER 1 1,500.00", "Total 5 2,550.00"});
    // One exam: its readers alone.
    expectInOrder(print("mnuProcedureFee", "2"), {"2D ECHO WITH DOPPLER", "DR. GONZAGA, TERESITA 1 1,500.00", "Total 1 1,500.00"});
}

TEST_F(FeeReports, ProfessionalServicesLeaveOutAnUntaggedExam)
{
    // The index was read for an in-patient in March with a fee of 500.00, so nothing but its
    // missing tag keeps it out. What remains is 300.00 + 1,500.00 = 1,800.00.
    const QString inPatients = print("mnuProfServices");
    expectInOrder(inPatients, {"ST. QUARNELLE HOSPITAL", "Monthly Report On Professional Services (In Patient)", "03/01/2024 to 03/31/2024",
                               "DR. DELA CRUZ, ROBERTO", "03/04/2024 SANTIAGO, ERNESTO 12-LEAD ECG 300.00",
                               "Total DR. DELA CRUZ, ROBERTO 1 300.00", "DR. GONZAGA, TERESITA",
                               "03/06/2024 SANTIAGO, ERNESTO 2D ECHO WITH DOPPLER 1,500.00", "Total 2 1,800.00",
                               "Prepared by: " + state().gCurrentUser->EmployeeName});
    EXPECT_FALSE(inPatients.contains("ANKLE-BRACHIAL"));
    EXPECT_FALSE(inPatients.contains("DE LEON"));  // an out-patient
    EXPECT_EQ(viewerCaption, "In Patient Report");

    // The in-patient part repeats the 1,800.00 of the first report. The out-patients add 250.00
    // and a line of 0.00 for the reading without a fee, which makes 4 lines and 2,050.00.
    const QString both = print("mnuServicesInOut");
    expectInOrder(both, {"Monthly Report On Professional Services (In and Out Patient)", "IN-PATIENTS", "DR. DELA CRUZ, ROBERTO",
                         "03/04/2024 SANTIAGO, ERNESTO 12-LEAD ECG 300.00", "DR. GONZAGA, TERESITA",
                         "03/06/2024 SANTIAGO, ERNESTO 2D ECHO WITH DOPPLER 1,500.00", "Subtotal IN-PATIENTS 2 1,800.00", "OUT-PATIENTS",
                         "DR. DELA CRUZ, ROBERTO", "03/05/2024 DE LEON, CARMELITA 12-LEAD ECG 250.00", "03/05/2024 MORALES, GRACE 12-LEAD ECG 0.00",
                         "Subtotal OUT-PATIENTS 2 250.00", "Total 4 2,050.00"});
    EXPECT_FALSE(both.contains("ANKLE-BRACHIAL"));
    // Both entries share this caption, so only the heading on the page tells the two reports
    // apart.
    EXPECT_EQ(viewerCaption, "In Patient Report");

    // Tagged since: the index counts on the next printing.
    conn().Execute("UPDATE Build_File..tbCoHsExam SET ForProf = ? WHERE HsExamID = ?", {"1", "13"});
    // The one more line brings the doctor to 300 + 500 = 800.00 and the report to 2,300.00. Only
    // ForProf was changed, so this holds for the in-patient report and not for the combined one,
    // which has its own tag.
    expectInOrder(print("mnuProfServices"), {"ANKLE-BRACHIAL INDEX 500.00", "Total DR. DELA CRUZ, ROBERTO 2 800.00", "Total 3 2,300.00"});
}

TEST_F(FeeReports, ProfessionalFeesChargedReversedAndNetByDoctor)
{
    // Lines with the revenue MD are the professional fees, and their item is the doctor's code.
    // Doctor 1001 is charged 300 + 1,200 = 1,500.00, has 1,200.00 reversed and keeps 300.00. The
    // QN line of 450 is an exam, and the 1,000 falls on 04/01/2024, so neither may appear.
    const struct {
        const char* type; const char* idNum; QDateTime at; const char* slip; const char* item; const char* amount; const char* revenue;
    } rows[] = {
        {"I", "100231", QDateTime(QDate(2024, 3, 4), QTime(9, 0)), "C90001W", "1001", "300", "MD"},
        {"I", "100231", QDateTime(QDate(2024, 3, 4), QTime(9, 0)), "C90001W", "1002", "1500", "MD"},
        {"I", "100231", QDateTime(QDate(2024, 3, 5), QTime(11, 0)), "C90003W", "1001", "1200", "MD"},
        // The revoke's reversal of that fee.
        {"I", "100231", QDateTime(QDate(2024, 3, 6), QTime(8, 30)), "C90003W", "1001", "-1200", "MD"},
        {"I", "100231", QDateTime(QDate(2024, 3, 4), QTime(9, 0)), "C90001W", "1", "450", "QN"},
        {"O", "O2400420", QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "C90005W", "1002", "1000", "MD"},
    };
    // Every line is written as a debit with quantity 1, the reversal included, so the minus sign
    // of its amount is what marks it as one.
    for (const auto& r : rows)
        conn().Execute("INSERT INTO Billing..tbBillDetail (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, Quantity, DrCr) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {r.type, r.idNum, r.at, r.slip, r.item, r.amount, r.revenue, "CLERK1", 1, "D"});
    const QString text = print("mnuProfFeePayment");
    expectInOrder(text, {"ST. QUARNELLE HOSPITAL", "1 HOSPITAL ROAD", "Summary of Professional Fees", "03/01/2024 to 03/31/2024",
                         "1001 DR. DELA CRUZ, ROBERTO 1,500.00 1,200.00 300.00", "1002 DR. GONZAGA, TERESITA 1,500.00 0.00 1,500.00",
                         "Total 3,000.00 1,200.00 1,800.00"});
    EXPECT_FALSE(text.contains("1,000.00"));
    EXPECT_FALSE(text.contains("450.00"));
}

TEST_F(FeeReports, DischargesOfTheDayClosedOrCleared)
{
    const QDate day(2024, 3, 15);
    // A stay belongs on the list if its billing or its clearing falls on the day. The last row has
    // one date on either side of 03/15/2024 and neither on it, so a test for a range between the
    // two would wrongly take it in.
    const struct {
        const char* idNum; const char* hosp; const char* room; QDateTime admitted; QVariant billed; QVariant cleared; const char* clerk;
    } stays[] = {
        {"2400050", "100262", "410", QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(day, QTime(14, 0)), QVariant(), nullptr},
        // Cleared by the section, the account still open.
        {"2400051", "100278", "WARD-5A", QDateTime(QDate(2024, 3, 10), QTime(8, 0)), QVariant(), QDateTime(day, QTime(10, 0)), "CLERK2"},
        // Both on the day: listed once.
        {"2400052", "100290", "WARD-6", QDateTime(QDate(2024, 3, 2), QTime(8, 0)), QDateTime(day, QTime(16, 0)), QDateTime(day, QTime(11, 0)), "CLERK1"},
        // The day after, and cleared the day before.
        {"2400053", "100245", "305", QDateTime(QDate(2024, 3, 3), QTime(8, 0)), QDateTime(day.addDays(1), QTime(8, 0)),
         QDateTime(day.addDays(-1), QTime(17, 0)), "CLERK1"},
    };
    for (const auto& s : stays) {
        conn().Execute("INSERT INTO Patient_Data..tbpatient (IdNum, HospNum, AdmDate, BillingDate, RoomID) VALUES (?, ?, ?, ?, ?)",
                       {s.idNum, s.hosp, s.admitted, s.billed, s.room});
        // A stay without a clerk gets no discharge notice at all. The report must still list
        // 2400050, so it can't depend on a notice being there.
        if (s.clerk)
            conn().Execute("INSERT INTO Station..tbnursedischargenotice (Idnum, NoticeDate, QNClearDate, QNUserID) VALUES (?, ?, ?, ?)",
                           {s.idNum, s.admitted, s.cleared, s.clerk});
    }
    const QString text = print("mnuListOfDischarges", "", day);
    // The order is by patient name, which is why 2400051 comes before 2400050. A missing billing
    // or clearing time is simply left out of the line, and the stay with both shows the two times
    // on its one line.
    expectInOrder(text, {"ST. QUARNELLE HOSPITAL", "Daily List of Discharges", "03/15/2024",
                         "2400051 CASTILLO, LIZA MARQUEZ WARD-5A 03/10/2024 10:00 AM BAUTISTA, JOEL",
                         "2400050 NAVARRO, MIGUEL TORRES 410 03/01/2024 02:00 PM",
                         "2400052 RAMIREZ, BENJAMIN OCAMPO WARD-6 03/02/2024 04:00 PM 11:00 AM REYES, MARIA LOURDES", "3 patients"});
    EXPECT_FALSE(text.contains("2400053"));
    EXPECT_EQ(values, (QList<QVariant>{QDateTime(day, QTime())}));
}

TEST_F(FeeReports, UnpaidBillsOfAccountsStillOpen)
{
    // Each row left out fails for one reason: a revoked status, a closed account, or a slip number
    // that is a cashier's receipt. Four lines stay: 450 + 180 + 25 = 655.00 for one patient and
    // 3,300.00 for the other, 3,955.00 in all.
    const struct {
        const char* request; const char* hosp; const char* idNum; const char* item; const char* amount; const char* net; const char* slip;
        const char* status; const char* exam; const char* dept; QDateTime at;
    } rows[] = {
        {"T24-0101", "100231", "2400117", "1", "450", "360", "C90010W", "W", "12-LEAD ECG", "QN", QDateTime(QDate(2024, 3, 10), QTime(9, 0))},
        {"T24-0102", "100231", "2400117", "20011", "180", "180", "C90010W", "X", "ECG ELECTRODES, PACK OF 10", "QS",
         QDateTime(QDate(2024, 3, 10), QTime(9, 0))},
        {"T24-0103", "100231", "2400117", "6", "3800", "3040", "C90011W", "R", "24-HOUR HOLTER MONITORING", "QN",
         QDateTime(QDate(2024, 3, 11), QTime(9, 0))},
        // The account is closed.
        {"T24-0104", "100231", "2400089", "1", "450", "450", "C90013W", "W", "12-LEAD ECG", "QN", QDateTime(QDate(2024, 3, 11), QTime(9, 0))},
        // Paid at the cashier on the receipt that stands for its slip.
        {"T24-0105", "100245", "2400122", "1", "420", "420", "0458812", "W", "12-LEAD ECG", "QN", QDateTime(QDate(2024, 3, 12), QTime(9, 0))},
        {"T24-0106", "100245", "2400122", "2", "3300", "3300", "C90012W", "X", "2D ECHO WITH DOPPLER", "QN",
         QDateTime(QDate(2024, 3, 12), QTime(9, 0))},
        // A medicine charged without a description: named from the stock's item file.
        {"T24-0107", "100231", "2400117", "10021", "25", "25", "C90014W", "X", nullptr, "QM", QDateTime(QDate(2024, 3, 13), QTime(9, 0))},
    };
    for (const auto& r : rows)
        conn().Execute("INSERT INTO Clinical_area..tbQuarnMaster (requestnum, HospNum, idnum, ItemID, Amount, NetAmount, PatientType, "
                       "Refnum, UserID, Quantity, RevenueID, Description, requeststatus, TransDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       // An in-patient's line carries no net: the in-patient save writes none.
                       {r.request, r.hosp, r.idNum, r.item, r.amount, QVariant(), "I", r.slip, "CLERK1", 1, r.dept,
                        r.exam ? QVariant(r.exam) : QVariant(), r.status, r.at});
    const QString text = print("mnuUnpaid");
    // The patients come in order of name and each line shows the full amount. The medicine has no
    // description of its own, so ASPIRIN 80MG TABLET can only have come from a lookup by its item
    // code.
    expectInOrder(text, {"ST. QUARNELLE HOSPITAL", "1 HOSPITAL ROAD", "List of Unpaid Bills (In Patient)", "03/01/2024 to 03/31/2024",
                         "FERNANDEZ, ROSARIO DIAZ Adm. No. 2400122 Room 305", "03/12/2024 C90012W T24-0106 QN 2D ECHO WITH DOPPLER 3,300.00",
                         "Total of 2400122 1 3,300.00", "SANTIAGO, ERNESTO LOPEZ Adm. No. 2400117 Room 201",
                         "03/10/2024 C90010W T24-0101 QN 12-LEAD ECG 450.00", "03/10/2024 C90010W T24-0102 QS ECG ELECTRODES, PACK OF 10 180.00",
                         "03/13/2024 C90014W T24-0107 QM ASPIRIN 80MG TABLET 25.00", "Total of 2400117 3 655.00", "Total unpaid 4 3,955.00"});
    for (const char* absent : {"T24-0103", "T24-0104", "T24-0105", "2400089"})
        EXPECT_FALSE(text.contains(absent)) << absent;
}

TEST_F(FeeReports, UnpaidAssessmentsLeaveOutThePaidAndTheRevoked)
{
    // A line is unpaid while its status is blank. PAID, a receipt number and REVOKED each take it
    // out, and the last row is blank but dated after the month. QN1001 has two lines under one
    // number, to show that the total is made per assessment.
    const struct {
        const char* line; const char* number; const char* hosp; const char* name; const char* item; const char* amount; const char* dept;
        QVariant doctor; QVariant fee; const char* status; QVariant receipt; QDateTime at;
    } rows[] = {
        {"QN9001", "QN1001", "100301", "DE LEON, CARMELITA VILLAR", "1", "450", "QN", "1001", "300", "", QVariant(), QDateTime(QDate(2024, 3, 8), QTime(8, 35))},
        {"QN9002", "QN1001", "100301", "DE LEON, CARMELITA VILLAR", "20011", "165", "QS", QVariant(), QVariant(), "", QVariant(),
         QDateTime(QDate(2024, 3, 8), QTime(8, 35))},
        {"QN9003", "QN1002", "W1021", "AGUILAR, DANILO REYES", "4", "2500", "QN", QVariant(), QVariant(), "PAID", QVariant(),
         QDateTime(QDate(2024, 3, 9), QTime(9, 10))},
        {"QN9004", "QN1003", "W1021", "AGUILAR, DANILO REYES", "1", "450", "QN", QVariant(), QVariant(), "OR0458850", "OR0458850",
         QDateTime(QDate(2024, 3, 9), QTime(9, 30))},
        {"QN9005", "QN1004", "100315", "PANGANIBAN, JOSE ESTRADA", "2", "3500", "QN", "1002", "1500", "REVOKED", QVariant(),
         QDateTime(QDate(2024, 3, 9), QTime(9, 40))},
        {"QN9006", "QN1005", "100315", "PANGANIBAN, JOSE ESTRADA", "1", "450", "QN", QVariant(), QVariant(), "", QVariant(),
         QDateTime(QDate(2024, 4, 1), QTime(8, 0))},
    };
    // The line's own number goes into RequestNum and the shared one into AssessNum. No description
    // is written, so the names in the report have to be found from ItemID.
    for (const auto& r : rows)
        conn().Execute("INSERT INTO Clinical_area..tbQuarnCashAssessment (RequestNum, AssessNum, IdNum, HospNum, PatientName, AssessDate, ItemID, "
                       "Amount, Quantity, UserID, RevenueID, SectionID, DoctorID, DoctorFee, Status, ORNum) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {r.line, r.number, "CASH", r.hosp, r.name, r.at, r.item, r.amount, 1, "CLERK1", r.dept, "QN", r.doctor, r.fee,
                        r.status, r.receipt});
    const QString text = print("mnuUnpaidAssessment");
    // The two columns are added separately: 450 + 165 = 615.00 in charges and 300.00 in doctor's
    // fees. The electrodes have a NULL fee, which prints as 0.00 and does not blank the total.
    expectInOrder(text, {"ST. QUARNELLE HOSPITAL", "List of Unpaid Bills (Assessment)", "03/01/2024 to 03/31/2024",
                         "QN1001 03/08/2024 DE LEON, CARMELITA VILLAR (100301)", "QN9001 QN 12-LEAD ECG 1 450.00 300.00",
                         "QN9002 QS ECG ELECTRODES, PACK OF 10 1 165.00 0.00", "Total of QN1001 615.00 300.00", "Total unpaid (2 lines) 615.00 300.00"});
    for (const char* absent : {"QN1002", "QN1003", "QN1004", "QN1005"})
        EXPECT_FALSE(text.contains(absent)) << absent;
}

}  // namespace

// Every charge-counting report of the catalogue printed from its dialog over a month the saves
// made, each total checked against the figure worked out here from the lines as typed; the period's
// edges, a range typed backwards, an empty period, and two exams interleaved in one day.
#include <algorithm>
#include <functional>
#include <map>

#include "common/shared_routines.h"
#include "components/prjvolmar/clsDrug.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/session_state.h"
#include "platform/vb/currency.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/reports_test.h"

namespace {

using namespace reportstest;

QDateTime on(int day, int h, int m, int s = 0, int month = 3) { return QDateTime(QDate(2024, month, day), QTime(h, m, s)); }

// A month of every kind of line: in-patients of each room class at its rate (with a reader's fee, a
// medicine, a supply and a doctor's line), a senior citizen out-patient's exams with a reader and a
// doctor's line on the discounted slip, an undiscounted out-patient, a walk-in on the receipt that
// paid, revocations, and a line on the last second of the month. On 03/12 two echoes stand around
// an ECG and a Holter.
class SavedMonth : public ReportFiles {
protected:
    static std::vector<ChargedLine> monthLines()
    {
        return {
            // Room 305, class B; room 410, class C; WARD-5A, class D; WARD-6, class E; room 201, class A.
            {"T24-0201", "100245", "2400122", 'I', "QN", "2", 3300, 1, "", 0, "C91001W", "CLERK1", "1002", 1300, on(12, 10, 0), "X"},
            {"T24-0202", "100231", "2400117", 'I', "QN", "1", 450, 1, "", 0, "C91007W", "CLERK1", nullptr, 0, on(12, 12, 0), "X"},
            {"T24-0203", "100262", "2400125", 'I', "QN", "6", 3400, 1, "", 0, "C91002W", "CLERK2", nullptr, 0, on(12, 14, 0), "X"},
            {"T24-0204", "100262", "2400125", 'I', "QM", "10021", 25, 10, "", 0, "C91002W", "CLERK2", nullptr, 0, on(12, 14, 0), "X"},
            {"T24-0205", "100231", "2400117", 'I', "QN", "2", 3500, 1, "", 0, "C91008W", "CLERK1", nullptr, 0, on(12, 16, 0), "X"},
            {"T24-0206", "100278", "2400130", 'I', "QN", "1", 380, 1, "", 0, "C91003W", "CLERK1", nullptr, 0, on(13, 9, 0), "X"},
            {"T24-0207", "100278", "2400130", 'I', "QS", "20012", 210, 1, "", 0, "C91003W", "CLERK1", nullptr, 0, on(13, 9, 0), "X"},
            {"T24-0208", "100290", "2400131", 'I', "QN", "1", 350, 1, "", 0, "C91004W", "CLERK2", nullptr, 0, on(13, 11, 0), "X"},
            {"T24-0209", "100290", "2400131", 'I', "MD", "1003", 500, 1, "", 0, "C91004W", "CLERK2", nullptr, 0, on(13, 11, 0), "X"},
            // A senior citizen: 20 % off the exams, not off the doctor's line.
            {"T24-0210", "100301", "O2400512", 'O', "QN", "1", 450, 1, "SM", 0.2, "C91005W", "CLERK1", "1001", 300, on(14, 8, 30), "X"},
            {"T24-0211", "100301", "O2400512", 'O', "QN", "2", 3500, 1, "SM", 0.2, "C91005W", "CLERK1", nullptr, 0, on(14, 8, 30), "X"},
            {"T24-0212", "100301", "O2400512", 'O', "MD", "1003", 500, 1, "SM", 0.2, "C91005W", "CLERK1", nullptr, 0, on(14, 8, 30), "X"},
            // VALENZUELA: no discount and no patient fund.
            {"T24-0213", "100327", "O2400420", 'O', "QN", "4", 2500, 1, "", 0, "C91006W", "CLERK2", nullptr, 0, on(14, 10, 0), "X"},
            {"T24-0214", "W1021", "W1021", 'W', "QN", "1", 450, 1, "", 0, "0459100", "CLERK2", nullptr, 0, on(15, 9, 0), "X"},
            // Revoked the same afternoon: a discounted out-patient's Holter and an in-patient's echo.
            {"T24-0215", "100301", "O2400512", 'O', "QN", "6", 3800, 1, "SM", 0.2, "C91009W", "CLERK1", nullptr, 0, on(16, 9, 0), "R"},
            {"T24-0216", "100262", "2400125", 'I', "QN", "2", 3000, 1, "", 0, "C91010W", "CLERK2", nullptr, 0, on(16, 9, 30), "R"},
            // The last second of the month is in it.
            {"T24-0217", "100327", "O2400420", 'O', "QN", "1", 450, 1, "", 0, "C91011W", "CLERK1", nullptr, 0, on(31, 23, 59, 59), "X"},
        };
    }

    // Cash assessments as the assessment window saves them: number, line, patient, department,
    // item, amount, quantity, reader and fee, day. The second is revoked.
    struct AssessedLine {
        const char* number; const char* line; const char* hosp; const char* name; const char* dept; const char* item;
        double amount; int quantity; const char* reader; double fee; QDateTime at;
    };
    static std::vector<AssessedLine> assessments()
    {
        return {
            {"QN7001", "QN8001", "100301", "DE LEON, CARMELITA VILLAR", "QN", "1", 450, 1, "1001", 300, on(8, 8, 35)},
            {"QN7001", "QN8002", "100301", "DE LEON, CARMELITA VILLAR", "QS", "20011", 165, 1, nullptr, 0, on(8, 8, 35)},
            {"QN7002", "QN8003", "100315", "PANGANIBAN, JOSE ESTRADA", "QN", "2", 3500, 1, "1002", 1500, on(9, 9, 40)},
        };
    }

    void SetUp() override
    {
        ReportFiles::SetUp();
        for (const AssessedLine& a : assessments()) {
            db::Params v{"CASH", a.name, a.at.toString("MM/dd/yyyy hh:mm:ss AP"), a.line, a.item, a.amount, a.quantity, "CLERK1", a.number,
                         a.dept, "QN", a.hosp};
            if (QString(a.dept) == "QN")
                v << (a.reader ? a.reader : "") << a.fee;
            conn().proc("Clinical_area..spQuarn_AddCashAsses", v);
        }
        ASSERT_EQ(conn().proc("Clinical_area..sp_QuarnAssessmentByAssessNum", {"QN7002"}).value(0, "Revoked").toInt(), 1);
        for (const ChargedLine& l : monthLines())
            saveLine(conn(), l);
        postSlipDiscounts(conn(), monthLines());
        for (const ChargedLine& l : monthLines())
            if (QString(l.status) == "R")
                revokeLine(conn(), l, "TECH1", on(16, 15, 0));
        for (const ChargedLine& l : fixtureLines())
            all.push_back(l);
        for (const ChargedLine& l : monthLines())
            all.push_back(l);
    }

    struct Figures {
        int count = 0;
        double gross = 0, discount = 0, net = 0;
        QString line() const { return QString("%1 %2 %3 %4").arg(count).arg(money(gross), money(discount), money(net)); }
    };
    static QString money(double x) { return vb::Format(x, "#,##0.00"); }

    // The lines charged from..to (whole days) that pass the test, revoked ones left out.
    Figures figures(QDate from, QDate to, const std::function<bool(const ChargedLine&)>& keep, bool withRevoked = false) const
    {
        Figures f;
        for (const ChargedLine& l : all) {
            if (l.at < from.startOfDay() || l.at >= to.addDays(1).startOfDay() || (!withRevoked && QString(l.status) == "R") || !keep(l))
                continue;
            ++f.count;
            f.gross += l.amount();
            f.discount += l.discountOf();
            f.net += l.net();
        }
        return f;
    }
    Figures month(const std::function<bool(const ChargedLine&)>& keep) const { return figures(kFirst, kLast, keep); }

    std::vector<ChargedLine> all;
};

bool any(const ChargedLine&) { return true; }
bool inPatient(const ChargedLine& l) { return l.kind == 'I'; }
bool outPatient(const ChargedLine& l) { return l.kind != 'I'; }

// Each out-patient line of the month is typed with the discount its window gives its patient, and
// none of them draws on a patient fund.
TEST_F(SavedMonth, EachOutPatientLineHasTheDiscountItsWindowGives)
{
    std::vector<ChargedLine> lines = fixtureLines();
    for (const ChargedLine& l : monthLines())
        lines.push_back(l);
    for (const ChargedLine& l : lines) {
        expectWindowDiscount(conn(), l);
        if (l.kind == 'O')
            EXPECT_EQ(conn().query("SELECT 1 AS x FROM Billing..tbPDAFRegistration WHERE IdNum = ?", {QString(l.idNum)}).RecordCount(), 0)
                << l.request;
    }
}

TEST_F(SavedMonth, EveryTotalIsTheSumOfTheLinesAsTyped)
{
    const auto exam = [](const char* code) { return [code](const ChargedLine& l) { return QString(l.item) == code && QString(l.dept) == "QN"; }; };
    const struct {
        const char* entry;
        QString exam;
        QString total;
    } cases[] = {
        {"mnuAddInDaily", "", "Total " + month(inPatient).line()},
        {"mnuAddOutDaily", "", "Total " + month(outPatient).line()},
        {"mnuAddInOutDaily", "", "Total " + month(any).line()},
        {"mnuAddInProc", "", "Total " + month(inPatient).line()},
        {"mnuAddOutProc", "", "Total " + month(outPatient).line()},
        {"mnuAddInOutProc", "", "Total " + month(any).line()},
        {"mnuAddInOutProc", "2", "Total " + month(exam("2")).line()},
        {"mnuAddOutProc", "1", "Total " + figures(kFirst, kLast, [&](const ChargedLine& l) { return outPatient(l) && exam("1")(l); }).line()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.exam.toStdString());
        const QString text = print(c.entry, c.exam);
        EXPECT_TRUE(text.contains(c.total)) << c.total.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("By charge date"));
    }

    // Monthly Income over March and April: the April line counts too.
    const QString monthly = print("mnuMonthlyRpt", "", kFirst, QDate(2024, 4, 30));
    const QString monthlyTotal = "Total " + figures(kFirst, QDate(2024, 4, 30), any).line();
    EXPECT_TRUE(monthly.contains(monthlyTotal)) << monthlyTotal.toStdString() << "\n" << monthly.toStdString();

    // The audit lists the revoked charges and leaves them out of its gross.
    const QString audit = print("mnuTransReport");
    const QString gross = "Gross, revoked not counted " + money(month(any).gross);
    EXPECT_TRUE(audit.contains(gross)) << gross.toStdString() << "\n" << audit.toStdString();
    EXPECT_TRUE(audit.contains("3,000.00 REVOKED"));

    // The revoked patients: the month's revocations at the amounts charged.
    double revoked = 0;
    for (const ChargedLine& l : all)
        if (QString(l.status) == "R")
            revoked += l.amount();
    const QString revokedText = print("mnuRevovedSummary");
    EXPECT_TRUE(revokedText.contains("Total " + money(revoked))) << revokedText.toStdString();
    EXPECT_TRUE(revokedText.contains("By revocation date"));
    // Exam and patient on one line.
    EXPECT_TRUE(revokedText.contains("C91009W DE LEON, CARMELITA 24-HOUR HOLTER MONITORING 3,800.00")) << revokedText.toStdString();

    // The statistical report counts the section's exams by what became of them.
    int exams = 0, resulted = 0, revokedExams = 0;
    for (const ChargedLine& l : all)
        if (QString(l.dept) == "QN" && l.at >= kFirst.startOfDay() && l.at < kLast.addDays(1).startOfDay()) {
            ++exams;
            resulted += QString(l.status) == "W";
            revokedExams += QString(l.status) == "R";
        }
    const QString statistical = print("mnuStatisticalReport");
    const QString counts = QString("Total %1 %2 %3 %4").arg(exams).arg(resulted).arg(revokedExams).arg(exams - resulted - revokedExams);
    EXPECT_TRUE(statistical.contains(counts)) << counts.toStdString() << "\n" << statistical.toStdString();

    // Professional fees charged in the month: the readers' fee lines and the doctors' lines.
    double fees = 0;
    for (const ChargedLine& l : all) {
        if (l.kind == 'W' || l.at >= kLast.addDays(1).startOfDay())
            continue;
        fees += (l.reader ? l.fee : 0) + (QString(l.dept) == "MD" ? l.amount() : 0);
    }
    const QString profFees = print("mnuProfFeePayment");
    EXPECT_TRUE(profFees.contains("Total " + money(fees) + " 0.00 " + money(fees))) << profFees.toStdString();

    // The unpaid assessments: the open one's lines with their readers' fees.
    double assessed = 0, assessedFees = 0;
    for (const AssessedLine& a : assessments())
        if (QString(a.number) == "QN7001") {
            assessed += a.amount;
            assessedFees += a.fee;
        }
    const QString assessText = print("mnuUnpaidAssessment");
    const QString assessTotal = "Total unpaid (2 lines) " + money(assessed) + " " + money(assessedFees);
    EXPECT_TRUE(assessText.contains(assessTotal)) << assessTotal.toStdString() << "\n" << assessText.toStdString();
    EXPECT_TRUE(assessText.contains("By assessment date"));
    EXPECT_FALSE(assessText.contains("QN7002"));

    // The unpaid lines of the open admissions: every in-patient line of a real admission.
    double unpaid = 0;
    int unpaidLines = 0;
    for (const ChargedLine& l : monthLines())
        if (l.kind == 'I' && QString(l.status) != "R") {
            unpaid += l.amount();
            ++unpaidLines;
        }
    const QString unpaidText = print("mnuUnpaid");
    const QString unpaidTotal = QString("Total unpaid %1 %2").arg(unpaidLines).arg(money(unpaid));
    EXPECT_TRUE(unpaidText.contains(unpaidTotal)) << unpaidTotal.toStdString() << "\n" << unpaidText.toStdString();
    // Names, not codes: the medicine and the doctor.
    EXPECT_TRUE(unpaidText.contains("ASPIRIN 80MG TABLET")) << unpaidText.toStdString();
    EXPECT_TRUE(unpaidText.contains("DR. AQUINO, RAMON")) << unpaidText.toStdString();
}

// The reports dated by the result: the exams resulted on 03/20, each by the reader the charge
// named or, without one, by the one who read it.
TEST_F(SavedMonth, TheResultDatedReportsCountTheResultedExamsAtTheirNetAndFees)
{
    const struct {
        const char* request; const char* readBy;
    } results[] = {{"T24-0201", "1002"}, {"T24-0210", "1001"}, {"T24-0211", "1002"}, {"T24-0213", "1001"}};
    std::vector<ChargedLine> resulted;
    for (const auto& r : results) {
        const auto l = std::find_if(all.begin(), all.end(), [&](const ChargedLine& c) { return QString(c.request) == r.request; });
        ASSERT_NE(l, all.end());
        resulted.push_back(*l);
        saveResult(conn(), *l, on(20, 10, 0), r.readBy);
    }
    // The save wrote what the reports count: the request resulted, its log book row and the ward's.
    EXPECT_EQ(allRows(conn().query("SELECT m.requestnum, m.requeststatus, b.CardioId, b.ResultDate, n.RecordStatus, n.resultby "
                                   "FROM Clinical_area..tbQuarnMaster m JOIN Clinical_area..tbQuarnLogBook b ON b.RequestNum = m.requestnum "
                                   "JOIN Clinical_area..tbQuarnNurseLogBook n ON n.RequestNum = m.requestnum "
                                   "WHERE m.requestnum IN (?, ?, ?, ?) ORDER BY m.requestnum",
                                   {"T24-0201", "T24-0210", "T24-0211", "T24-0213"}))
                  .size(),
              4u);
    double net = 0, fees = 0, net1001 = 0, fees1001 = 0, inFees = 0;
    int in = 0, of1001 = 0, inTagged = 0;
    for (size_t i = 0; i < resulted.size(); ++i) {
        const ChargedLine& l = resulted[i];
        net += l.net();
        fees += l.fee;
        in += l.kind == 'I';
        if (QString(results[i].readBy) == "1001") {
            net1001 += l.net();
            fees1001 += l.fee;
            ++of1001;
        }
        // Tagged for the in-patients' report: the ECGs and echoes.
        if (l.kind == 'I' && (QString(l.item) == "1" || QString(l.item) == "2")) {
            ++inTagged;
            inFees += l.fee;
        }
    }
    const int n = int(resulted.size());
    const QString feeTotal = QString("Total %1 %2").arg(n).arg(money(fees));
    const struct {
        const char* entry;
        QString reader;
        QString total;
    } cases[] = {
        {"mnuInPatientRep", "", QString("Total: in-patients %1, out-patients %2 %3").arg(in).arg(n - in).arg(money(net))},
        {"mnuReadersFee", "", feeTotal},
        {"mnuProcedureFee", "", feeTotal},
        {"mnuServicesInOut", "", feeTotal},
        {"mnuProfServices", "", QString("Total %1 %2").arg(inTagged).arg(money(inFees))},
        {"mnuMonthSummary", "1001", QString("Total %1 %2 %3").arg(of1001).arg(money(net1001), money(fees1001))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const QString text = print(c.entry, c.reader);
        EXPECT_TRUE(text.contains(c.total)) << c.total.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("By result date"));
    }
}

TEST_F(SavedMonth, TheDailySummaryCountsEachSlipAtItsNetAndEachDepartment)
{
    const QDate day(2024, 3, 14);
    const auto of = [](const char* dept) { return [dept](const ChargedLine& l) { return QString(l.dept) == dept; }; };
    const QString text = print("mnuSummCharges", "", day);
    const Figures total = figures(day, day, any);
    expectInOrder(text, {"Daily Summary of Charges", "03/14/2024", "By charge date", "Slip C91005W DE LEON, CARMELITA",
                         "QN 12-LEAD ECG 450.00 90.00 360.00", "QN 2D ECHO WITH DOPPLER 3,500.00 700.00 2,800.00",
                         // The doctor's line of a discounted slip is not discounted, and shows the doctor.
                         "MD DR. AQUINO, RAMON 500.00 0.00 500.00", "Total of slip C91005W", "Slip C91006W",
                         "Total " + money(total.gross) + " " + money(total.discount) + " " + money(total.net),
                         "Section " + money(figures(day, day, of("QN")).net), "Medicines 0.00", "Supplies 0.00",
                         "Others " + money(figures(day, day, of("MD")).net)});

    // A day of in-patients: a medicine and a supply by name, at their full amounts.
    const QString ward = print("mnuSummCharges", "", QDate(2024, 3, 13));
    expectInOrder(ward, {"QN 12-LEAD ECG 380.00 0.00 380.00", "QS ULTRASOUND GEL 250ML 210.00 0.00 210.00",
                         "Supplies " + money(figures(QDate(2024, 3, 13), QDate(2024, 3, 13), of("QS")).net)});
    const QString medicine = print("mnuSummCharges", "", QDate(2024, 3, 12));
    EXPECT_TRUE(medicine.contains("QM ASPIRIN 80MG TABLET 250.00 0.00 250.00")) << medicine.toStdString();
}

TEST_F(SavedMonth, ThePerProcedureReportListsEachExamOnceADay)
{
    // On 03/12 the echoes stand at 10:00 and 16:00, the ECG at 12:00 and the Holter at 14:00.
    const QString text = print("mnuAddInProc", "", QDate(2024, 3, 12), QDate(2024, 3, 12));
    EXPECT_EQ(text.count("2D ECHO WITH DOPPLER"), 1) << text.toStdString();
    EXPECT_EQ(text.count("12-LEAD ECG"), 1) << text.toStdString();
    expectInOrder(text, {"03/12/2024", "12-LEAD ECG 1 450.00 0.00 450.00", "24-HOUR HOLTER MONITORING 1 3,400.00 0.00 3,400.00",
                         "2D ECHO WITH DOPPLER 2 6,800.00 0.00 6,800.00", "Total of the day 5 10,900.00 0.00 10,900.00"});
}

TEST_F(SavedMonth, ThePeriodEndsWithTheLastSecondOfItsLastDay)
{
    // 23:59:59 of the 31st is in March; 00:00:00 of April 1st is not.
    const QString march = print("mnuAddOutDaily", "", kLast, kLast);
    const Figures last = figures(kLast, kLast, outPatient);
    EXPECT_EQ(last.count, 2);
    EXPECT_TRUE(march.contains("Total " + last.line())) << march.toStdString();
    EXPECT_FALSE(march.contains("9,999.00"));
    const QString april = print("mnuAddOutDaily", "", QDate(2024, 4, 1), QDate(2024, 4, 1));
    EXPECT_TRUE(april.contains("Total 1 9,999.00 0.00 9,999.00")) << april.toStdString();
    EXPECT_FALSE(april.contains("450.00"));
}

TEST_F(SavedMonth, AnEmptyPeriodSaysSoUnderItsTitleAndPeriod)
{
    for (const char* entry : {"mnuAddInOutDaily", "mnuAddOutProc", "mnuMonthlyRpt", "mnuTransReport", "mnuRevovedSummary", "mnuUnpaid",
                              "mnuStatisticalReport", "mnuProfFeePayment"}) {
        SCOPED_TRACE(entry);
        const QString text = print(entry, "", QDate(2024, 2, 1), QDate(2024, 2, 29));
        expectInOrder(text, {"ST. QUARNELLE HOSPITAL", "02/01/2024 to 02/29/2024", "Nothing was charged in this period."});
        EXPECT_FALSE(text.contains("Total")) << text.toStdString();
        EXPECT_FALSE(text.contains("0.00")) << text.toStdString();
    }
    const QString day = print("mnuSummCharges", "", QDate(2024, 3, 20));
    expectInOrder(day, {"Daily Summary of Charges", "03/20/2024", "Nothing was charged in this period."});
    // One date asked: the hidden end date (today) is no end of a range, so a later day is no fault.
    const QDate later = QDate::currentDate().addDays(3);
    expectInOrder(print("mnuSummCharges", "", later), {later.toString("MM/dd/yyyy"), "Nothing was charged in this period."});
}

TEST_F(SavedMonth, AnEndBeforeTheStartIsRefusedAndTheDialogStaysOpen)
{
    // The date entry, then the exam dialog: each refuses, keeps its dates, and prints once mended.
    for (const char* entry : {"mnuAddInOutDaily", "mnuAddInOutProc"}) {
        SCOPED_TRACE(entry);
        const bool exam = QString(entry).endsWith("Proc");
        const char* end = exam ? "dtEnd" : "DTend";
        const char* ok = exam ? "cmdOk" : "cmdDate_0";
        Script script;
        script.answer(vbOK);
        bool stayed = false;
        const auto answer = [&](ui::Form& f) {
            pickDates(f, "dtStart", end, kLast, kFirst);
            QTest::mouseClick(child<QPushButton>(f, ok), Qt::LeftButton);
            stayed = f.isLoaded();
            EXPECT_EQ(child<QDateEdit>(f, "dtStart")->date(), kLast);
            EXPECT_EQ(child<QDateEdit>(f, end)->date(), kFirst);
            pickDates(f, "dtStart", end, kFirst, kLast);
            QTest::mouseClick(child<QPushButton>(f, ok), Qt::LeftButton);
        };
        if (exam)
            script.onModal<frmReport>([&](frmReport& f) { answer(f); });
        else
            script.onModal<frmDateEntry>([&](frmDateEntry& f) { answer(f); });
        QString caption;
        script.onModal<frmReportViewer>([&](frmReportViewer& f) {
            caption = f.window()->windowTitle();
            f.Unload();
        });
        shell::runReport(*shell::reportEntry(entry));
        EXPECT_TRUE(stayed);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "The end date is before the start date.");
        EXPECT_EQ(caption, "VIEW REPORT");
        EXPECT_EQ(state().gReportStart, "03/01/2024");
        EXPECT_EQ(state().gReportEnd, "03/31/2024");
    }
}

}  // namespace

namespace {

// The demo's charged lines, every one, as the clerks typed them: each slip's rows taken out and
// posted again through the saves as the windows post them (the request, the ward log book row,
// the billing rows, the slip's discount), its exams resulted and its revocations revoked as the
// result and revocation windows do, and every column of every row compared with the demo's. The
// times the saves stamp from the clock (a request's charge time, the log book row's, a discount's,
// the revoke's) are placed at the demo's, which the test takes from the demo's own rows; a
// result's date and user are the demo log book's.
class DemoCharges : public HospitalTest {
protected:
    // Every cell as text, a Null told from an empty text.
    static QStringList exactRows(const db::Recordset& rs)
    {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << (rs.value(r, c).isNull() ? QString("(null)") : rs.text(r, c));
            out << cells.join('|');
        }
        return out;
    }
    // The demo's whole rows of a slip: its requests, their ward log book rows, its billing rows.
    QStringList rowsOf(const QString& slip, const QString& idNum)
    {
        QStringList out;
        for (const QString& sql : {QString("SELECT requestnum, HospNum, idnum, ItemID, Amount, DoctorID, PatientType, Refnum, UserID, "
                                           "NurseRequestNum, FormType, Quantity, readerfee, DiscountType, NetAmount, RevenueID, "
                                           "Description, requeststatus, TransDate, ReaderID, DoctorsFee, RevokedDate, RevokedBy "
                                           "FROM Clinical_area..tbQuarnMaster WHERE Refnum = ? AND idnum = ? ORDER BY requestnum"),
                                   QString("SELECT RequestNum, IdNum, HospNum, PatientType, RevenueID, ItemID, Description, Amount, "
                                           "Quantity, RequestBy, RequestDate, referencenum, RecordStatus, processby, processdate, "
                                           "ResultDate, resultby FROM Clinical_area..tbQuarnNurseLogBook "
                                           "WHERE referencenum = ? AND IdNum = ? ORDER BY RequestNum"),
                                   QString("SELECT PatientType, IdNum, HospNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, "
                                           "Quantity, OtherSectionID, DrCr, DiscountType, NetAmount FROM Billing..tbBillDetail "
                                           "WHERE RefNum = ? AND IdNum = ? ORDER BY BillID"),
                                   QString("SELECT HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, ReturnQuantity, Amount, UserID, "
                                           "Frequency, Remarks, LocationID, OrderNum, RoomID, Discount, InvCode, ChargeInvCode, PostFlag, "
                                           "LotNum, ExpiryDate, UnitCost, MovementCode, ReturnRefNum, ReturnDate, ReturnBy, DoctorID, "
                                           "StationID, VatAmount, PatientType, BatchNum, PackageID FROM Inventory..tbInvStockCard "
                                           "WHERE RefNum = ? AND IdNum = ?")}) {
            QStringList rows = exactRows(conn().query(sql, {slip, idNum}));
            std::sort(rows.begin(), rows.end());
            out << rows;
        }
        return out;
    }
    QVariant valueOf(const QString& sql, const QString& key)
    {
        const db::Recordset rs = conn().query(sql, {key});
        return rs.RecordCount() > 0 ? rs.value(0, 0) : QVariant();
    }
    // An in-patient's medicine or supply of a stocked department as the in-patient save issues it:
    // on the stock card of the department's location, the room the window shows, by the clerk
    // signed on; the card's time then placed at the line's.
    void issueStocked(const ChargedLine& l)
    {
        const db::Recordset dept =
            conn().query("SELECT LocationID, invcode FROM Build_File..tbcorevenuecode WHERE RevenueID = ?", {QString(l.dept)});
        if (l.kind != 'I' || (QString(l.dept) != "QS" && QString(l.dept) != "QM") || dept.RecordCount() == 0
            || dept.text(0, 0).trimmed().isEmpty())
            return;
        auto& st = modHeartStart::state();
        st.gDrug = std::make_shared<prjVolmar::clsDrug>();
        ASSERT_TRUE(st.gDrug->InitConnect(st.gConnection));
        st.gCurrentUser = std::make_shared<Varnex_User::clsCurrentUser>();
        st.gCurrentUser->EmployeeCode = l.user;
        const QString room = valueOf("SELECT RoomID FROM Patient_Data..tbpatient WHERE IdNum = ?", l.idNum).toString();
        modHeartStart::Save_StockCard(dept.text(0, 1), l.hosp, l.idNum, l.item, l.slip, l.quantity, vb::Currency(l.amount()), QString(),
                                      dept.text(0, 0), room, "I", 0);
        conn().Execute("UPDATE Inventory..tbInvStockCard SET TransDate = ? WHERE RefNum = ? AND ItemID = ?", {l.at, l.slip, l.item});
        st.gDrug.reset();
        st.gCurrentUser.reset();
    }
};

TEST_F(DemoCharges, EachDemoChargeIsWhatItsSavesWrite)
{
    // As typed: the patient, the line (department, item, unit price, quantity), the discount the
    // slip gave it (the patient's type at its rate: a senior citizen's 20 %, the medical social
    // service's 50 % of class C1; a walk-in on its receipt none), the slip, the clerk, the reader
    // and fee, what became of it, the requesting doctor.
    const std::vector<ChargedLine> typed{
        {"Q24-0101", "100231", "2400117", 'I', "QN", "1", 450, 1, "", 0, "C24-0051A", "CLERK1", nullptr, 0, {}, "W"},
        {"Q24-0102", "100231", "2400117", 'I', "QN", "2", 3500, 1, "", 0, "C24-0051A", "CLERK1", nullptr, 0, {}, "W"},
        {"Q24-0103", "100231", "2400117", 'I', "QS", "20011", 180, 1, "", 0, "C24-0051A", "CLERK1", nullptr, 0, {}, "X"},
        {"Q24-0108", "100231", "2400117", 'I', "QN", "6", 3800, 1, "", 0, "C24-0057A", "CLERK2", nullptr, 0, {}, "R"},
        {"Q24-0110", "W1022", "W1022", 'W', "QN", "1", 450, 1, "", 0, "0458790", "CLERK2", nullptr, 0, {}, "W", "1004"},
        {"Q24-0098", "100245", "O2400388", 'O', "QN", "13", 1300, 1, "QF", 0.5, "C24-0049B", "CLERK1", nullptr, 0, {}, "W"},
        {"Q24-0120", "100245", "2400122", 'I', "QN", "2", 3000, 1, "", 0, "C10229W", "CLERK1", "1001", 1000, {}, "X", "1005"},
        {"Q24-0121", "100301", "O2400512", 'O', "QN", "1", 400, 1, "SM", 0.2, "C10230W", "CLERK1", nullptr, 0, {}, "X"},
        {"Q24-0122", "100245", "2400122", 'I', "QM", "10021", 2.5, 10, "", 0, "C10231W", "CLERK2", nullptr, 0, {}, "X"},
        {"Q24-0123", "100245", "2400122", 'I', "QS", "20012", 210, 1, "", 0, "C10232W", "CLERK2", nullptr, 0, {}, "X", "1005"},
        {"Q24-0124", "W1022", "W1022", 'W', "QN", "10", 3500, 1, "", 0, "0458795", "CLERK1", nullptr, 0, {}, "X", "1004"},
        {"Q24-0078", "100327", "O2400420", 'O', "QN", "1", 400, 1, "", 0, "C24-0029B", "CLERK1", "1001", 300, {}, "W"},
        {"Q24-0079", "100327", "O2400420", 'O', "QN", "2", 3000, 1, "", 0, "C24-0029B", "CLERK1", "1002", 1500, {}, "W"},
        {"Q24-0083", "100327", "2400097", 'I', "QN", "6", 3600, 1, "", 0, "C24-0061A", "CLERK2", "1001", 1100, {}, "W"},
        {"Q24-0085", "100327", "2400097", 'I', "QN", "10", 3700, 1, "", 0, "C24-0066A", "CLERK1", "1001", 1100, {}, "W"},
        {"Q24-0086", "100327", "2400097", 'I', "QN", "4", 2300, 1, "", 0, "C24-0066A", "CLERK1", "1002", 900, {}, "R"},
    };
    // The discount is the one the out-patient window finds for the patient and prices the line at.
    for (const ChargedLine& l : typed)
        expectWindowDiscount(conn(), l);
    // No demo line is left out.
    QStringList requests;
    for (const ChargedLine& l : typed)
        requests << l.request;
    std::sort(requests.begin(), requests.end());
    EXPECT_EQ(allRows(conn().query("SELECT requestnum FROM Clinical_area..tbQuarnMaster ORDER BY requestnum")), requests);

    QStringList slips;
    for (const ChargedLine& l : typed)
        if (!slips.contains(l.slip))
            slips << l.slip;
    for (const QString& slip : slips) {
        SCOPED_TRACE(slip.toStdString());
        std::vector<ChargedLine> lines;
        for (ChargedLine l : typed)
            if (slip == l.slip) {
                l.at = valueOf("SELECT TransDate FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", l.request).toDateTime();
                lines.push_back(l);
            }
        const QString idNum = lines.front().idNum;
        const QStringList demo = rowsOf(slip, idNum);
        struct Later {
            QDateTime when;
            QString by;
        };
        std::vector<Later> later;
        for (const ChargedLine& l : lines)
            later.push_back(QString(l.status) == "R"
                                ? Later{valueOf("SELECT RevokedDate FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", l.request).toDateTime(),
                                        valueOf("SELECT RevokedBy FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", l.request).toString()}
                                : Later{valueOf("SELECT ResultDate FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", l.request).toDateTime(),
                                        valueOf("SELECT UserID FROM Clinical_area..tbQuarnLogBook WHERE RequestNum = ?", l.request).toString()});

        db::TransactionGuard tx(conn());  // rolled back: the demo stays as it is
        conn().Execute("DELETE FROM Clinical_area..tbQuarnMaster WHERE Refnum = ? AND idnum = ?", {slip, idNum});
        conn().Execute("DELETE FROM Clinical_area..tbQuarnNurseLogBook WHERE referencenum = ? AND IdNum = ?", {slip, idNum});
        conn().Execute("DELETE FROM Billing..tbBillDetail WHERE RefNum = ? AND IdNum = ?", {slip, idNum});
        conn().Execute("DELETE FROM Inventory..tbInvStockCard WHERE RefNum = ? AND IdNum = ?", {slip, idNum});
        for (ChargedLine l : lines) {
            l.status = "X";
            saveLine(conn(), l);
            issueStocked(l);
        }
        postSlipDiscounts(conn(), lines);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (QString(lines[i].status) == "W")
                takeOverResult(conn(), lines[i], later[i].when, later[i].by);
            else if (QString(lines[i].status) == "R")
                revokeLine(conn(), lines[i], later[i].by.toUtf8().constData(), later[i].when);
        }
        EXPECT_EQ(rowsOf(slip, idNum), demo);
    }
}

// The demo's cash assessments saved again as the assessment window saves each line, revoked as
// its list revokes, the receipt that paid one marked as the cashier marks it: every column equal.
TEST_F(DemoCharges, EachDemoAssessmentIsWhatItsSaveWrites)
{
    const QString columns = "RequestNum, AssessNum, IdNum, HospNum, PatientName, AssessDate, ItemID, Amount, Quantity, UserID, "
                            "RevenueID, SectionID, DoctorID, DoctorFee, Status, ORNum";
    const QString sql = "SELECT " + columns + " FROM Clinical_area..tbQuarnCashAssessment ORDER BY RequestNum";
    const QStringList demo = exactRows(conn().query(sql));
    // As typed: the number, the line, the patient, the department and item, amount, quantity, the
    // reader and fee of an exam; the day is the demo's.
    const struct {
        const char* number; const char* line; const char* hosp; const char* name; const char* dept; const char* item;
        const char* amount; const char* reader; const char* fee; const char* user;
    } typed[] = {
        {"QN4518", "QN7301", "100301", "DE LEON, CARMELITA VILLAR", "QN", "1", "450", "1001", "300", "CLERK1"},
        {"QN4518", "QN7302", "100301", "DE LEON, CARMELITA VILLAR", "QS", "20011", "165", nullptr, nullptr, "CLERK1"},
        {"QN4519", "QN7303", "W1021", "AGUILAR, DANILO REYES", "QN", "4", "2500", "", "", "CLERK1"},
        {"QN4520", "QN7304", "100315", "PANGANIBAN, JOSE ESTRADA", "QN", "2", "3500", "1002", "1500", "CLERK2"},
        {"QN4520", "QN7305", "100315", "PANGANIBAN, JOSE ESTRADA", "MD", "1003", "500", nullptr, nullptr, "CLERK2"},
    };
    ASSERT_EQ(demo.size(), std::size(typed));
    std::map<QString, QDateTime> days;
    for (const auto& a : typed)
        days[a.number] = conn().query("SELECT AssessDate FROM Clinical_area..tbQuarnCashAssessment WHERE RequestNum = ?", {a.line})
                             .value(0, 0)
                             .toDateTime();
    db::TransactionGuard tx(conn());  // rolled back: the demo stays as it is
    conn().Execute("DELETE FROM Clinical_area..tbQuarnCashAssessment");
    for (const auto& a : typed) {
        db::Params v{"CASH", a.name, days[a.number].toString("MM/dd/yyyy hh:mm:ss AP"), a.line, a.item, a.amount, 1, a.user, a.number,
                     a.dept, "QN", a.hosp};
        if (QString(a.dept) == "QN")
            v << a.reader << a.fee;
        conn().proc("Clinical_area..spQuarn_AddCashAsses", v);
    }
    ASSERT_EQ(conn().proc("Clinical_area..sp_QuarnAssessmentByAssessNum", {"QN4520"}).value(0, "Revoked").toInt(), 1);
    conn().Execute("UPDATE Clinical_area..tbQuarnCashAssessment SET Status = ?, ORNum = ? WHERE AssessNum = ?", {"PAID", "OR0458841", "QN4519"});
    EXPECT_EQ(exactRows(conn().query(sql)), demo);
}

// A demo hospital loaded before its charged lines carried every column the saves write learns
// them: the same rows as a demo loaded now.
TEST_F(DemoCharges, AnOlderDemoLearnsTheColumnsItsSavesWrite)
{
    const auto charges = [this] {
        QStringList out;
        for (const char* slip : {"C24-0051A", "C24-0057A", "0458790", "C24-0049B", "C10229W", "C10230W", "C10231W", "C10232W", "C24-0029B",
                                 "C24-0061A", "C24-0066A"})
            out << QString(slip) << rowsOf(slip, valueOf("SELECT idnum FROM Clinical_area..tbQuarnMaster WHERE Refnum = ?", slip).toString());
        out << exactRows(conn().query("SELECT RequestNum, DoctorID FROM Clinical_area..tbQuarnCashAssessment ORDER BY RequestNum"));
        return out;
    };
    const QStringList now = charges();
    // As a demo of version 17 held them.
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET DiscountType = NULL, NetAmount = 0, Description = ? WHERE requestnum = ?",
                   {"ANKLE-BRACHIAL INDEX", "Q24-0098"});
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET DoctorID = NULL, NurseRequestNum = NULL, readerfee = NULL, DoctorsFee = NULL "
                   "WHERE requestnum IN (?, ?, ?, ?, ?)",
                   {"Q24-0101", "Q24-0102", "Q24-0103", "Q24-0108", "Q24-0110"});
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET RevokedDate = NULL, RevokedBy = NULL WHERE requestnum = ?", {"Q24-0108"});
    conn().Execute("DELETE FROM Clinical_area..tbQuarnNurseLogBook WHERE RequestNum NOT IN (?, ?, ?, ?, ?)",
                   {"Q24-0120", "Q24-0121", "NR24-0311", "NR24-0312", "NR24-0313"});
    conn().Execute("DELETE FROM Billing..tbBillDetail WHERE RefNum = ?", {"C24-0049B"});
    conn().Execute("UPDATE Clinical_area..tbQuarnCashAssessment SET DoctorID = NULL WHERE RequestNum = ?", {"QN7303"});
    conn().Execute("UPDATE Billing..tbBillDetail SET PatientType = ? WHERE RefNum = ? AND DrCr = ?", {"", "C10230W", "C"});
    conn().Execute("UPDATE Billing..tbBillDetail SET HospNum = ? WHERE RefNum = ? AND PatientType = ?", {"100327", "C24-0029B", "O"});
    conn().Execute("UPDATE Billing..tbBillDetail SET HospNum = NULL WHERE RefNum = ? AND PatientType = ?", {"C10229W", "I"});
    // Its electrodes as a billing row, done, and no stock card.
    conn().Execute("UPDATE Clinical_area..tbQuarnMaster SET requeststatus = ? WHERE requestnum = ?", {"W", "Q24-0103"});
    conn().Execute("DELETE FROM Inventory..tbInvStockCard WHERE RefNum = ?", {"C24-0051A"});
    conn().Execute("UPDATE Inventory..tbInvStockCard SET Remarks = ?, OrderNum = NULL WHERE RefNum IN (?, ?)", {"", "C10231W", "C10232W"});
    conn().Execute("INSERT INTO Billing..tbBillDetail (PatientType, IdNum, HospNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, "
                   "Quantity, DrCr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {"I", "2400117", "100231", valueOf("SELECT TransDate FROM Clinical_area..tbQuarnMaster WHERE requestnum = ?", "Q24-0103"),
                    "C24-0051A", "20011", "180", "QS", "CLERK1", 1, "D"});
    db::schema::setInstalledVersion(conn(), 17, "demo_version");
    EXPECT_FALSE(hospitaldb::loadDemoDataIfEmpty(conn()));
    EXPECT_EQ(db::schema::installedVersion(conn(), "demo_version"), hospitaldb::kDemoVersion);
    EXPECT_EQ(charges(), now);
}

}  // namespace

namespace {

// The report tests' lines post what the request windows post for the same lines: the rows the
// window tests see the in-patient and out-patient saves write, the out-patient slip's discount
// line with them, column for column.
class SavedLines : public HospitalTest {
protected:
    QStringList rows(const QString& sql, const db::Params& params = {}) { return allRows(conn().query(sql, params)); }
};

TEST_F(SavedLines, AreTheRowsTheWindowsWrite)
{
    const QDateTime at = on(4, 9, 0);
    for (const ChargedLine& l : std::vector<ChargedLine>{
             {"500001", "100231", "2400117", 'I', "QN", "1", 450, 1, "", 0, "C10233W", "CLERK1", "1001", 300, at, "X"},
             {"500002", "100231", "2400117", 'I', "QS", "20011", 180, 2, "", 0, "C10233W", "CLERK1", nullptr, 0, at, "X"},
             {"500003", "100231", "2400117", 'I', "MD", "1002", 500, 1, "", 0, "C10233W", "CLERK1", nullptr, 0, at, "X"}})
        saveLine(conn(), l);
    EXPECT_EQ(rows("SELECT requestnum, HospNum, idnum, ItemID, Amount, DoctorID, PatientType, Refnum, UserID, NurseRequestNum, FormType, "
                   "Quantity, readerfee, ReaderID, DoctorsFee, RevenueID, Description, requeststatus FROM Clinical_area..tbQuarnMaster "
                   "WHERE Refnum = ? ORDER BY requestnum",
                   {"C10233W"}),
              (QStringList{"500001|100231|2400117|1|450|1003|I|C10233W|CLERK1|500001|D|1|0|1001|300|QN||X",
                           "500002|100231|2400117|20011|360|1003|I|C10233W|CLERK1|500002||2|0||0|QS||X",
                           "500003|100231|2400117|1002|500|1003|I|C10233W|CLERK1|500003||1|1||0|MD||X"}));
    EXPECT_EQ(rows("SELECT PatientType, IdNum, RefNum, ItemID, Amount, RevenueID, UserID, Quantity, OtherSectionID, DrCr "
                   "FROM Billing..tbBillDetail WHERE RefNum = ? ORDER BY BillID",
                   {"C10233W"}),
              (QStringList{"I|2400117|C10233W|1|450|QN|CLERK1|1||D", "I|2400117|C10233W|1001|300|MD|CLERK1|1|QN|D",
                           "I|2400117|C10233W|1002|500|MD|CLERK1|1|QN|P"}));

    // A senior citizen out-patient (20 %) whose registration names Dr. 1005.
    std::vector<ChargedLine> discounted;
    for (ChargedLine l : std::vector<ChargedLine>{
             {"500011", "100301", "O2400512", 'O', "QN", "1", 450, 1, "SM", 0.2, "C10234W", "CLERK1", "1002", 300, at, "X"},
             {"500012", "100301", "O2400512", 'O', "QN", "2", 3500, 1, "SM", 0.2, "C10234W", "CLERK1", nullptr, 0, at, "X"},
             {"500013", "100301", "O2400512", 'O', "QS", "20012", 195, 1, "SM", 0.2, "C10234W", "CLERK1", nullptr, 0, at, "X"},
             {"500014", "100301", "O2400512", 'O', "MD", "1003", 500, 1, "SM", 0.2, "C10234W", "CLERK1", nullptr, 0, at, "X"}}) {
        l.doctor = "1005";
        saveLine(conn(), l);
        discounted.push_back(l);
    }
    postSlipDiscounts(conn(), discounted);
    EXPECT_EQ(rows("SELECT requestnum, ItemID, Amount, DoctorID, PatientType, Refnum, NurseRequestNum, Quantity, readerfee, ReaderID, "
                   "DoctorsFee, DiscountType, NetAmount, RevenueID, requeststatus, Description FROM Clinical_area..tbQuarnMaster "
                   "WHERE Refnum = ? ORDER BY requestnum",
                   {"C10234W"}),
              (QStringList{"500011|1|450|1005|O|C10234W|500011|1|0|1002|300|SM|360|QN|X|", "500012|2|3500|1005|O|C10234W|500012|1|0||0|SM|2800|QN|X|",
                           "500013|20012|195|1005|O|C10234W|500013|1|0||0|SM|156|QS|X|", "500014|1003|500|1005|O|C10234W|500014|1|1||0|SM|0|MD|X|"}));
    EXPECT_EQ(rows("SELECT PatientType, IdNum, RefNum, ItemID, Amount, RevenueID, UserID, Quantity, OtherSectionID, DrCr, DiscountType, "
                   "NetAmount FROM Billing..tbBillDetail WHERE RefNum = ? ORDER BY BillID",
                   {"C10234W"}),
              (QStringList{"O|O2400512|C10234W|1|450|QN|CLERK1|1||D|SM|360", "O|O2400512|C10234W|1002|300|MD|CLERK1|1|QN|D|SM|",
                           "O|O2400512|C10234W|2|3500|QN|CLERK1|1||D|SM|2800", "O|O2400512|C10234W|1003|500|MD|CLERK1|1|QN|P||",
                           // The slip's discount: 90 + 700 + 39 off the exams and the supply.
                           "|O2400512|C10234W|QN|829|SM|CLERK1|1|QN|C|SM|829"}));
}

}  // namespace

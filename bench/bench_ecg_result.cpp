// A first result, as the pending list's Process opens it: a ward request charged and waiting,
// opened in its result window and saved, for the electrocardiogram and for the largest record
// (the lower-limb venous duplex), on a database holding 1,000 and then 100,000 rows in every file
// a first result reads or writes: the section's log book, the exam's records, the request master,
// the nurse communication file and the nurse log book. The time per opening and per save and the
// ratio between the sizes. SQLite always; PostgreSQL when QUARNELLE_BENCH_PG names a server
// (libpq keywords: host=… port=… user=…).
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench_backends.h"
#include "charging/request_window.h"
#include "common/request_grid.h"
#include "components/dorvane/clsPatient.h"
#include "components/quiltor/clsPatientSearch.h"
#include "components/sennavic/clscodesearch.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "exams/ecg/frmResultECG.h"
#include "exams/venous/frmExamVenousLower.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"
#include "platform/session.h"
#include "platform/session_state.h"
#include "platform/settings.h"
#include "platform/ui/script.h"
#include "platform/ui/vbconst.h"

namespace {

constexpr int kRounds = 5;
constexpr int kPerRound = 6;

// Rows from..to of other patients' resulted requests in every file a first result touches.
void fill(db::Connection& c, int from, int to)
{
    const auto insert = [&](const QString& into, const QString& select) { bench::insertSeries(c, from, to, into, select); };
    db::TransactionGuard tx(c);
    insert("Clinical_area..tbQuarnLogBook (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, UserID, DoctorID, "
           "CardioId, FormType, VerifyByID)",
           "SELECT 'B' || CAST(i AS TEXT), 'H' || CAST(i % 5000 AS TEXT), 'A' || CAST(i % 20000 AS TEXT), '1', getdate(), getdate(), 'I', "
           "'TECH1', '1003', '1001', 'D', 'READER1'");
    insert("Cardio..tbHrt_ExamECG (RequestNum, FileNum, DateExam, Rate, RateP_R, RateQRS, RateQ_T, Axis, Interpretation)",
           "SELECT 'B' || CAST(i AS TEXT), 'E-' || CAST(i AS TEXT), '01/02/2024 09:10:00 AM', '75', '0.16', '0.08', '0.38', '+60', "
           "'SINUS RHYTHM.'");
    insert("Cardio..tbHrt_ExamVenousLower (RequestNum)", "SELECT 'B' || CAST(i AS TEXT)");
    insert("Clinical_area..tbQuarnMaster (requestnum, HospNum, idnum, ItemID, Amount, DoctorID, PatientType, Refnum, UserID, "
           "NurseRequestNum, FormType, Quantity, RevenueID, requeststatus, TransDate)",
           "SELECT 'B' || CAST(i AS TEXT), 'H' || CAST(i % 5000 AS TEXT), 'A' || CAST(i % 20000 AS TEXT), '1', '450', '1003', 'I', "
           "'CB' || CAST(i AS TEXT), 'CLERK1', 'T' || CAST(i AS TEXT), 'D', 1, 'QN', 'W', getdate()");
    for (const QString& table : {"Clinical_area..tbQuarnNurseCommunication", "Clinical_area..tbQuarnNurseLogBook"})
        insert(table + " (RequestNum, IdNum, HospNum, PatientType, RevenueID, ItemID, Description, Quantity, RequestDate, referencenum, "
                       "RecordStatus)",
               "SELECT 'T' || CAST(i AS TEXT), 'A' || CAST(i % 20000 AS TEXT), 'H' || CAST(i % 5000 AS TEXT), 'I', 'QN', '1', "
               "'12-LEAD ECG', 1, getdate(), 'CB' || CAST(i AS TEXT), 'W'");
    tx.commit();
    if (c.isPostgres())
        c.executeDdl("VACUUM ANALYZE");
}

// A ward request of the demo's 2400125 for the item, sent by the ward and charged as request
// entry's save charges it (the request master row waiting, the nurse rows taken over by the
// slip). Its request number.
QString chargeWardRequest(db::Connection& c, const QString& ward, const QString& item, const QString& description)
{
    c.Execute("INSERT INTO Clinical_area..tbQuarnNurseCommunication (RequestNum, IdNum, HospNum, PatientType, RoomID, RevenueID, ItemID, "
              "Description, Quantity, RequestDate, RequestBy, RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, getdate(), ?, ?)",
              {ward, "2400125", "100262", "I", "410", "QN", item, description, 1, "NURSE1", "W"});
    c.Execute("INSERT INTO Clinical_area..tbQuarnNurseLogBook (RequestNum, IdNum, HospNum, PatientType, RevenueID, ItemID, Description, "
              "Amount, Quantity, RequestBy, RequestDate, RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate(), ?)",
              {ward, "2400125", "100262", "I", "QN", item, description, "450", 1, "NURSE1", "W"});
    db::TransactionGuard tx(c);
    const QString request = charging::NextRequestNum(c);
    const QString slip = charging::NextChargeSlip(c);
    c.proc("Clinical_area..sp_Quarnaddrequest", {"100262", "2400125", request, item, "450", "1005", "I", slip, "CLERK1", ward, "", 1, "0",
                                                 "", "0", "", "450", "QN"});
    charging::TakeOver_WardLine(c, {"I", item, "2400125", "2400125", ward}, slip, "CLERK1", charging::ServerDate(c));
    tx.commit();
    return request;
}

void setUpSession(const std::shared_ptr<db::Connection>& conn)
{
    auto& st = modHeartStart::state();
    st.gConnection = conn;
    st.gCodeSearch = std::make_shared<Sennavic::clscodesearch>();
    st.gCodeSearch->Initialize_Classes();
    st.gCodeSearch->Connection = conn;
    st.gPatient = std::make_shared<Dorvane::clsPatient>();
    st.gPatient->OpenConnection(conn);
    st.gPatientMaster = st.gPatient->clsPatientMaster();
    st.gPatientSearch = std::make_shared<Quiltor::clsPatientSearch>();
    st.gPatientSearch->InitConnection(conn, "QNAPPSRV01");
    st.gAdmission = st.gPatientSearch->Admission();
    st.gCurrentUser = std::make_shared<Varnex_User::clsCurrentUser>();
    st.gCurrentUser->EmployeeCode = "TECH1";
    st.gCurrentUser->EmployeeName = "VILLANUEVA, ANNA MARIE";
}

struct Exam {
    const char* name;
    QString item, description;
    std::function<std::unique_ptr<exams::frmExamBase>()> make;
};

struct Times {
    double open = 1e12, save = 1e12;
    bool failed = false;
};

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Milliseconds per first result: the window opened on a request charged and waiting (loaded
// with its header), then saved; the best round of kRounds, each of kPerRound requests (the
// machine's noise is larger than the work). The requests are charged before each round.
Times time(db::Connection& c, const Exam& exam, int& serial)
{
    Times best;
    for (int round = 0; round < kRounds; ++round) {
        QStringList requests;
        for (int i = 0; i < kPerRound; ++i)
            requests << chargeWardRequest(c, QString("NRB-%1").arg(++serial), exam.item, exam.description);
        double open = 0, save = 0;
        for (const QString& request : requests) {
            ui::testing::Script script;
            std::unique_ptr<exams::frmExamBase> w = exam.make();
            w->ShowRecord = false;
            w->PatHospNum = "100262";
            w->PatIdNum = "2400125";
            w->PatRequestNum = request;
            auto t0 = std::chrono::steady_clock::now();
            w->Load();
            open += msSince(t0);
            script.answer(vbOK);
            t0 = std::chrono::steady_clock::now();
            const bool saved = w->Save_Heart();
            save += msSince(t0);
            w->Unload();
            QCoreApplication::processEvents();
            if (!saved) {
                std::fprintf(stderr, "%s: the first save of %s failed\n", exam.name, qPrintable(request));
                best.failed = true;
                return best;
            }
        }
        best.open = std::min(best.open, open / kPerRound);
        best.save = std::min(best.save, save / kPerRound);
    }
    return best;
}

void run(const char* name, const settings::Values& values)
{
    settings::override(values);
    std::shared_ptr<db::Connection> conn = db::Connection::open(values);
    hospitaldb::prepare(*conn);
    hospitaldb::loadDemoDataIfEmpty(*conn);
    setUpSession(conn);
    const Exam exams[] = {
        {"ECG", "1", "12-LEAD ECG", [] { return std::make_unique<frmResultECG>(); }},
        {"venous", "7", "VENOUS DUPLEX SCAN, LOWER EXTREMITIES", [] { return std::make_unique<frmExamVenousLower>(); }},
    };
    int serial = 0;
    fill(*conn, 1, 1000);
    std::vector<Times> small;
    for (const Exam& e : exams) {
        time(*conn, e, serial);  // warm-up
        small.push_back(time(*conn, e, serial));
    }
    fill(*conn, 1001, 100000);
    std::printf("\n%s: a first result (a charged ward request waiting)\n\n| exam | step | 1k ms | 100k ms | ratio |\n|---|---|---|---|---|\n",
                name);
    bool met = true;
    for (size_t i = 0; i < std::size(exams); ++i) {
        time(*conn, exams[i], serial);
        const Times large = time(*conn, exams[i], serial);
        if (large.failed || small[i].failed) {
            met = false;
            continue;
        }
        const double openRatio = large.open / small[i].open, saveRatio = large.save / small[i].save;
        met = met && saveRatio <= 1.5;
        std::printf("| %s | open | %.2f | %.2f | %.2f |\n", exams[i].name, small[i].open, large.open, openRatio);
        std::printf("| %s | first save | %.2f | %.2f | %.2f%s |\n", exams[i].name, small[i].save, large.save, saveRatio,
                    saveRatio <= 1.5 ? "" : " **over 1.5**");
    }
    std::printf("\n%s: goal (a first ECG and venous result save within 1.5 x from 1k to 100k) %s\n", name, met ? "met" : "NOT met");
    std::fflush(stdout);
    session::reset();
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBothBackends(argc, argv, "qn_bench_ecg", run);
}

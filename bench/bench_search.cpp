// The searches and lookups of the patient finder, the previous-patient and out-patient pick
// windows, the watch, the nurse communication list, the code search, the results inquiry, the
// cash results and the nurse row checks of a save, on the search data set
// with 1,000 and then 100,000 filler rows in every table they read: the time of each statement at
// both sizes and the ratio (the rows found stay the same). SQLite always; PostgreSQL when
// QUARNELLE_BENCH_PG names a server (libpq keywords: host=… port=… user=…).
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "components/sennavic/clscodesearch.h"
#include "components/sennavic/frmCodeSearch.h"
#include "bench_backends.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/settings.h"
#include "platform/ui/script.h"
#include "support/search_data.h"

namespace {

struct Statement {
    QString label;
    std::function<int(db::Connection&)> run;  // the rows found
    bool fullList = false;                    // every row of its table: grows with it
    bool quick = false;                       // a name search: within 5 ms at 100k on SQLite
};

std::function<int(db::Connection&)> proc(const QString& name, const db::Params& values)
{
    return [name, values](db::Connection& c) { return c.proc(name, values).RecordCount(); };
}

// A pick of the code search: no exact code, the dialog lists the doctors and the first is picked.
int codeSearchPick(db::Connection&, const std::shared_ptr<db::Connection>& conn)
{
    Sennavic::clscodesearch cs;
    cs.SearchMode = true;
    cs.Initialize_Classes();
    cs.Connection = conn;
    cs.OtherSectionID = "QN";
    ui::testing::Script script;
    int listed = 0;
    script.onModal<Sennavic::frmCodeSearch>([&](Sennavic::frmCodeSearch& f) {
        listed = f.FirstRows ? f.FirstRows->RecordCount() : -1;
        f.window()->findChild<QPushButton*>("cmdOK")->click();
    });
    cs.SearchListing("SANT", 1);
    return listed;
}

std::vector<Statement> statements(const std::shared_ptr<db::Connection>& conn)
{
    const QString f = "Clinical_area..";
    std::vector<Statement> out{
        {"get_Quarnpatientbylastname I \"SANT\"", proc(f + "get_Quarnpatientbylastname", {"I", "SANT"}), false, true},
        {"get_Quarnpatientbylastname O \"SAN\"", proc(f + "get_Quarnpatientbylastname", {"O", "SAN", "0"})},
        {"get_Quarnpatientbylastname W \"SAN\"", proc(f + "get_Quarnpatientbylastname", {"W", "SAN"})},
        {"get_Quarnpatientbyfirstname I \"SANTOS\", \"J\"", proc(f + "get_Quarnpatientbyfirstname", {"I", "SANTOS", "J"})},
        {"get_Quarnpatientbyfirstname O \"SANTOS\", \"A\"", proc(f + "get_Quarnpatientbyfirstname", {"O", "SANTOS", "A", "1"})},
        {"get_Quarnpatientbyfirstname W \"SANTOS\", \"R\"", proc(f + "get_Quarnpatientbyfirstname", {"W", "SANTOS", "R"})},
        {"get_Quarnpatientbyidnum I \"240000\"", proc(f + "get_Quarnpatientbyidnum", {"I", "240000"})},
        {"get_Quarnpatientbyidnum O \"O24001\"", proc(f + "get_Quarnpatientbyidnum", {"O", "O24001"})},
        {"get_Quarnpatientbyidnum W \"W100\"", proc(f + "get_Quarnpatientbyidnum", {"W", "W100"})},
        {"get_Quarnpatientbyhospnum I \"100002\"", proc(f + "get_Quarnpatientbyhospnum", {"I", "100002"})},
        {"get_Quarnpatientbyhospnum O \"10000\"", proc(f + "get_Quarnpatientbyhospnum", {"O", "10000"})},
        {"get_Quarnpatientbyhospnum W \"W1\"", proc(f + "get_Quarnpatientbyhospnum", {"W", "W1"})},
        {"Get_Quarnpatient I (full list)", proc(f + "Get_Quarnpatient", {"I"}), true},
        {"Get_Quarnpatient O (full list)", proc(f + "Get_Quarnpatient", {"O"}), true},
        {"Get_Quarnpatient W (full list)", proc(f + "Get_Quarnpatient", {"W"}), true},
        {"spQuarn_SearchPreviousPatient I 1 \"SANT\"", proc(f + "spQuarn_SearchPreviousPatient", {"I", 1, "SANT"})},
        {"spQuarn_SearchPreviousPatient O 1 \"SANT\"", proc(f + "spQuarn_SearchPreviousPatient", {"O", 1, "SANT"})},
        {"spQuarn_SearchPreviousPatient O 1 \"W100\"", proc(f + "spQuarn_SearchPreviousPatient", {"O", 1, "W100"})},
        {"spQuarn_SearchPreviousPatient I 2 \"2400002\"", proc(f + "spQuarn_SearchPreviousPatient", {"I", 2, "2400002"})},
        {"spQuarn_SearchPreviousPatient O 2 \"W1001\"", proc(f + "spQuarn_SearchPreviousPatient", {"O", 2, "W1001"})},
        {"sp_SearchQuarn_SubRegisteredOPD \"SAN\"", proc(f + "sp_SearchQuarn_SubRegisteredOPD", {"SAN"})},
        {"sp_SearchQuarn_FullRegisteredOPD \"O2400104\"", proc(f + "sp_SearchQuarn_FullRegisteredOPD", {"O2400104"})},
        {"sp_QuarnSearchOutPatient \"O2400104\"", proc(f + "sp_QuarnSearchOutPatient", {"O2400104"})},
        {"sp_QuarnSearchCashPatient \"W1001\"", proc(f + "sp_QuarnSearchCashPatient", {"W1001"})},
        {"sp_QuarnSearchRevenue '0' \"Q\"", proc("CLINICAL_AREA..sp_QuarnSearchRevenue", {"0", "Q"})},
        {"sp_QuarnCheckPending", proc(f + "sp_QuarnCheckPending", {})},
        {"sp_QuarnCommunication (nurse list)", proc(f + "sp_QuarnCommunication", {})},
        {"code search pick, doctors \"SANT\"", [conn](db::Connection& c) { return codeSearchPick(c, conn); }},
        // The result side: the results inquiry, the cash results and the nurse row checks of a save.
        {"sp_QuarnGetPatient L \"SANT\"", proc(f + "sp_QuarnGetPatient", {"L", "SANT", "", ""}), false, true},
        {"sp_QuarnGetPatient L \"SANTOS\", \"J\"", proc(f + "sp_QuarnGetPatient", {"L", "SANTOS", "J", ""}), false, true},
        {"sp_QuarnGetPatient H \"10000\"", proc(f + "sp_QuarnGetPatient", {"H", "", "", "10000"})},
        {"sp_Quarncashgetpatient L \"SAN\"", proc(f + "sp_Quarncashgetpatient", {"L", "SAN", "", ""}), false, true},
        {"sp_Quarncashgetpatient H \"W100\"", proc(f + "sp_Quarncashgetpatient", {"H", "", "", "W100"})},
        {"sp_QuarnCheckNurseCommunicationFile 1 \"T500\"", proc(f + "sp_QuarnCheckNurseCommunicationFile", {"1", "I", "HS", "1", "A500", "T500"})},
        {"sp_QuarnCheckNurseLogBook 1 \"T500\"", proc(f + "sp_QuarnCheckNurseLogBook", {"1", "I", "A500", "HS", "1", "T500"})},
        {"sp_QuarnCommSearchExam_ByRequestNum \"N24001\"", proc(f + "sp_QuarnCommSearchExam_ByRequestNum", {"N24001"})},
    };
    return out;
}

// The ward's log book rows of the filler's ward request rows (taken over, as they are).
void fillNurseLogBook(db::Connection& c, int from, int to)
{
    c.Execute("INSERT INTO Clinical_area..tbQuarnNurseLogBook (RequestNum, IdNum, HospNum, PatientType, RevenueID, ItemID, Description, "
              "Quantity, RequestDate, referencenum, RecordStatus) "
              "WITH RECURSIVE n(i) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER)) "
              "SELECT 'T' || CAST(i AS TEXT), 'A' || CAST(i AS TEXT), 'F' || CAST(i AS TEXT), 'I', 'QN', '1', '12-LEAD ECG', 1, getdate(), "
              "'CB' || CAST(i AS TEXT), 'X' FROM n",
              {from, to});
}

struct Timing {
    double ms = 0;
    int rows = 0;
};

// The fastest of 40 runs after 5 to warm up: what the statement costs, without what else the
// machine did meanwhile.
Timing timeOf(const Statement& s, db::Connection& c)
{
    Timing t;
    for (int i = 0; i < 5; ++i)
        t.rows = s.run(c);
    double best = 1e12;
    for (int i = 0; i < 40; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        s.run(c);
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    t.ms = best;
    return t;
}

bool run(const char* name, const settings::Values& values)
{
    settings::override(values);
    std::shared_ptr<db::Connection> conn = db::Connection::open(values);
    hospitaldb::prepare(*conn);
    testsupport::loadSearchFixture(*conn);
    const std::vector<Statement> list = statements(conn);

    fillNurseLogBook(*conn, 1, 1000);
    testsupport::loadSearchFiller(*conn, 1, 1000);
    std::vector<Timing> small;
    for (const Statement& s : list)
        small.push_back(timeOf(s, *conn));
    fillNurseLogBook(*conn, 1001, 100000);
    testsupport::loadSearchFiller(*conn, 1001, 100000);
    bool met = true;
    std::printf("\n%s\n\n| statement | rows | 1k ms | 100k ms | ratio |\n|---|---|---|---|---|\n", name);
    for (size_t i = 0; i < list.size(); ++i) {
        const Timing large = timeOf(list[i], *conn);
        const double ratio = large.ms / std::max(small[i].ms, 1e-6);
        const bool ok = list[i].fullList || (ratio <= 2.0 && large.rows == small[i].rows);
        met = met && ok;
        std::printf("| %s | %d%s | %.3f | %.3f | %.2f%s |\n", qPrintable(list[i].label), large.rows,
                    large.rows == small[i].rows ? "" : QString(" (1k: %1)").arg(small[i].rows).toUtf8().constData(), small[i].ms, large.ms,
                    ratio, list[i].fullList ? " (full list)" : ok ? "" : " **over 2**");
        if (list[i].quick && std::string(name) == "SQLite" && large.ms > 5.0) {
            std::printf("| (name search over 5 ms at 100k) | | | | |\n");
            met = false;
        }
    }
    std::printf("\n%s: goal (every search at most 2 x from 1k to 100k%s) %s\n", name,
                std::string(name) == "SQLite" ? ", the name searches within 5 ms at 100k" : "", met ? "met" : "NOT met");
    std::fflush(stdout);
    session::reset();
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBothBackends(argc, argv, "qn_bench_search", [](const char* name, const settings::Values& v) { run(name, v); });
}

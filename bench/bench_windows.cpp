// Every window that has a search, opened from the main window's menu as the clerk opens it, and
// its first search, on the demo hospital with 100,000 filler rows in every file the searches and
// lists read: the time to open (the window loaded and shown, with any list it fills at once) and
// the time of the first search (typed, then Enter or the window's search button, until the list
// shows). Goal: each within 100 ms. A list of every row of a file that grows (every admission)
// is shown with its row count (the grid's rows: a paged list counts every row, read or not). SQLite always; PostgreSQL when QUARNELLE_BENCH_PG names a server.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <functional>

#include "assessment/frmAssesment.h"
#include "assessment/frmListAssessment.h"
#include "bench_backends.h"
#include "assessment/frmPatientList.h"
#include "charging/frmRePrinting.h"
#include "common/frmListPrevPatients.h"
#include "components/dorvane/clsPatient.h"
#include "components/pellox100/KeyPress.h"
#include "components/quiltor/clsPatientSearch.h"
#include "components/sennavic/clscodesearch.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "hospitaldb/hospitaldb.h"
#include "patients/frmCommunication.h"
#include "patients/frmListCashComm.h"
#include "patients/frmListPatient.h"
#include "patients/frmPatientLedger.h"
#include "platform/announcer/character.h"
#include "platform/db/connection.h"
#include "platform/session.h"
#include "platform/session_state.h"
#include "platform/settings.h"
#include "platform/ui/script.h"
#include "platform/widgets/listgrid.h"
#include "results/frmBuildFileTagging.h"
#include "results/frmCodedInterpretation.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInquiry.h"
#include "shell/mdiMainMenu.h"
#include "support/search_data.h"

namespace {

// Rows from..to in the files the result side and the nurse lists read, beside the search filler.
void fill(db::Connection& c, int from, int to)
{
    const auto insert = [&](const QString& into, const QString& select) { bench::insertSeries(c, from, to, into, select); };
    db::TransactionGuard tx(c);
    insert("Clinical_area..tbQuarnLogBook (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, UserID, DoctorID, "
           "CardioId, FormType, VerifyByID)",
           "SELECT 'B' || CAST(i AS TEXT), 'F' || CAST(i AS TEXT), 'A' || CAST(i AS TEXT), '1', getdate(), getdate(), 'I', 'TECH1', "
           "'1003', '1001', 'D', 'READER1'");
    insert("Clinical_area..tbQuarnMaster (requestnum, HospNum, idnum, ItemID, Amount, DoctorID, PatientType, Refnum, UserID, "
           "NurseRequestNum, FormType, Quantity, RevenueID, requeststatus, TransDate)",
           "SELECT 'B' || CAST(i AS TEXT), 'F' || CAST(i AS TEXT), 'A' || CAST(i AS TEXT), '1', '450', '1003', 'I', 'CB' || CAST(i AS TEXT), "
           "'CLERK1', 'T' || CAST(i AS TEXT), 'D', 1, 'QN', 'W', getdate()");
    insert("Clinical_area..tbQuarnNurseLogBook (RequestNum, IdNum, HospNum, PatientType, RevenueID, ItemID, Description, Quantity, "
           "RequestDate, referencenum, RecordStatus)",
           "SELECT 'T' || CAST(i AS TEXT), 'A' || CAST(i AS TEXT), 'F' || CAST(i AS TEXT), 'I', 'QN', '1', '12-LEAD ECG', 1, getdate(), "
           "'CB' || CAST(i AS TEXT), 'X'");
    tx.commit();
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

using ModalHandler = std::function<void(ui::testing::Script&, std::function<void(ui::Form&)>)>;

// What the clerk does first in a window: types into a box, then presses Enter or a button (or
// only presses the button). A search that answers with a pick list is timed until the list shows.
struct Search {
    const char* box;
    QString typed;
    const char* button = nullptr;  // none: Enter in the box
    ModalHandler pick = {};        // the pick list it opens
};

struct Measured {
    double open = -1, search = -1;
    int rows = -1;
    QStringList messages;
};

int rowsOf(ui::Form& f);

// The first search in an open window, and the rows its first list shows after.
void firstSearch(ui::testing::Script& script, ui::Form& f, const Search& s, Measured& m)
{
    QWidget* w = f.window();
    auto* box = w && *s.box ? w->findChild<QLineEdit*>(s.box) : nullptr;
    if (!w || (*s.box && !box)) {
        m.messages << QString("no box %1").arg(s.box);
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    bool picked = false;
    if (s.pick)
        s.pick(script, [&](ui::Form& list) {
            m.search = msSince(t0);
            m.rows = rowsOf(list);
            picked = true;
        });
    if (box) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, s.typed);
    }
    if (s.button) {
        if (auto* b = w->findChild<QAbstractButton*>(s.button))
            b->click();
        else
            m.messages << QString("no button %1").arg(s.button);
    } else {
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    if (!picked) {
        m.search = msSince(t0);
        m.rows = rowsOf(f);
    }
}

int rowsOf(ui::Form& f)
{
    QWidget* w = f.window();
    if (const auto* grid = w ? w->findChild<widgets::ListGrid*>() : nullptr)
        return grid->Rows() - grid->FixedRows();
    const auto* view = w ? w->findChild<QAbstractItemView*>() : nullptr;
    return view && view->model() ? view->model()->rowCount() : -1;
}

struct Window {
    const char* entry;  // the menu entry or button
    const char* title;
    std::function<ui::Form&()> form;
    Search search;
    // A modal window: the handler runs inside it (Script::onModal of its class).
    ModalHandler modal = {};
    // A list of every row of a file that grows: why its time grows with the files.
    const char* wholeList = nullptr;
};

template <class F>
ModalHandler modalOf()
{
    return [](ui::testing::Script& s, std::function<void(ui::Form&)> h) {
        s.onModal<F>([h](F& f) {
            h(f);
            if (f.isLoaded())
                f.Unload();
        });
    };
}

std::vector<Window> windows()
{
    return {
        {"mnuInPatientRequestEntry", "In-patient request entry: patient list", []() -> ui::Form& { return frmListPatient::Default(); },
         {"txtTextSearch", "FERNANDEZ"}},
        {"mnuChargeEntry", "Out-patient charge entry: patient list", []() -> ui::Form& { return frmListPatient::Default(); },
         {"txtTextSearch", "DE LEON"}},
        {"mnuReprintCharge", "Re-printing of charges: previous patients", []() -> ui::Form& { return frmRePrinting::Default(); },
         {"txtRequestEntry_0", "FERNANDEZ", nullptr, modalOf<frmListPrevPatients>()}},
        {"mnuPatientLedger", "Patient ledger", []() -> ui::Form& { return frmPatientLedger::Default(); },
         {"txtRequestEntry", "2400122", "cmdSearch"}},
        {"mnuCashIn", "Assessment, in-patient: Find", []() -> ui::Form& { return frmAssesment::Default(); },
         {"", {}, "cmdFind", modalOf<frmPatientList>()}, modalOf<frmAssesment>(),
         "whole list: Find with no name lists every admission; shown when counted with its first page read, the rest read as it is scrolled to"},
        {"mnuCashReg", "Assessment, out-patient: Find", []() -> ui::Form& { return frmAssesment::Default(); },
         {"", {}, "cmdFind", modalOf<frmPatientList>()}, modalOf<frmAssesment>(),
         "whole list: Find with no name lists every registration and walk-in; shown when counted with its first page read, the rest read as it is scrolled to"},
        {"mnuAssessmentStatus", "Assessment status", []() -> ui::Form& { return frmListAssessment::Default(); },
         {"txtAssesNo", "1", "cmdSearch"}},
        {"mnuViewEditResults", "Results inquiry", []() -> ui::Form& { return frmResultInquiry::Default(); },
         {"txtTextSearch", "SANTIAGO"}},
        {"mnuResultEntry", "Result entry: pending list", []() -> ui::Form& { return frmResultEntry::Default(); },
         {"txtTextSearch", "FERNANDEZ"}},
        {"mnuRequestCancel", "Request cancellation: pending list", []() -> ui::Form& { return frmResultEntry::Cancellation(); },
         {"txtTextSearch", "FERNANDEZ"}},
        {"tlbCashLinkEntry", "Cash link entry", []() -> ui::Form& { return frmListCashComm::Default(); },
         {"txtTextSearch", "AGUILAR", "cmdSearch"}},
        {"cmdCommunication", "Nurse communication list", []() -> ui::Form& { return frmCommunication::Default(); }, {"", {}}},
        {"mnuTagging", "Build file tagging", []() -> ui::Form& { return frmBuildFileTagging::Default(); }, {"txtSearch", "ECG", "cmdSearch"},
         modalOf<frmBuildFileTagging>()},
        {"mnuCoded", "Coded interpretations", []() -> ui::Form& { return frmCodedInterpretation::Default(); },
         {"txtSearch", "SINUS", "cmdSearch"}, modalOf<frmCodedInterpretation>()},
    };
}

// The menu entry, or the button, as the clerk picks it.
std::function<void()> entryOf(mdiMainMenu& menu, const char* entry)
{
    QWidget* w = menu.window();
    if (auto* a = w ? w->findChild<QAction*>(entry) : nullptr) {
        a->setEnabled(true);
        a->setVisible(true);
        return [a] { a->trigger(); };
    }
    if (auto* b = w ? w->findChild<QAbstractButton*>(entry) : nullptr) {
        b->setEnabled(true);
        return [b] { b->click(); };
    }
    return {};
}

Measured measure(mdiMainMenu& menu, const Window& win)
{
    Measured m;
    const std::function<void()> pick = entryOf(menu, win.entry);
    if (!pick) {
        m.messages << "no menu entry";
        return m;
    }
    ui::testing::Script script;
    const auto t0 = std::chrono::steady_clock::now();
    if (win.modal) {
        win.modal(script, [&](ui::Form& f) {
            m.open = msSince(t0);
            if (*win.search.box || win.search.button)
                firstSearch(script, f, win.search, m);
            else
                m.rows = rowsOf(f);
        });
        pick();
    } else {
        pick();
        QCoreApplication::processEvents();
        m.open = msSince(t0);
        ui::Form& f = win.form();
        if (!f.isLoaded()) {
            m.messages << "did not open";
        } else {
            if (*win.search.box || win.search.button)
                firstSearch(script, f, win.search, m);
            else
                m.rows = rowsOf(f);
            f.Unload();
            QCoreApplication::processEvents();
        }
    }
    for (const auto& msg : script.messages())
        m.messages << '"' + msg.text.simplified() + '"';
    return m;
}

QStringList g_unexpected;

void run(const char* name, const settings::Values& values)
{
    settings::override(values);
    std::shared_ptr<db::Connection> conn = db::Connection::open(values);
    hospitaldb::prepare(*conn);
    hospitaldb::loadDemoDataIfEmpty(*conn);
    auto& st = modHeartStart::state();
    st.gConnection = conn;
    st.gKeyPress = std::make_shared<Pellox100::KeyPress>();
    st.gPatient = std::make_shared<Dorvane::clsPatient>();
    st.gPatient->OpenConnection(conn);
    st.gPatientMaster = st.gPatient->clsPatientMaster();
    st.gCodeSearch = std::make_shared<Sennavic::clscodesearch>();
    st.gCodeSearch->Initialize_Classes();
    st.gCodeSearch->Connection = conn;
    st.gPatientSearch = std::make_shared<Quiltor::clsPatientSearch>();
    st.gPatientSearch->InitConnection(conn, "QNAPPSRV01");
    st.gAdmission = st.gPatientSearch->Admission();
    st.gCurrentUser = std::make_shared<Varnex_User::clsCurrentUser>();
    st.gCurrentUser->EmployeeCode = "CLERK1";
    st.gCurrentUser->EmployeeName = "REYES, MARIA CLARA";

    fill(*conn, 1, 100000);
    testsupport::loadSearchFiller(*conn, 1, 100000);

    mdiMainMenu& menu = mdiMainMenu::Default();
    menu.Load();
    if (auto* timer = menu.window()->findChild<QTimer*>("Timer1"))
        timer->stop();
    menu.Show();
    QCoreApplication::processEvents();

    std::printf("\n%s, 100,000 rows a file\n\n| window | open ms | first search ms | rows listed | notes |\n|---|---|---|---|---|\n", name);
    bool met = true;
    for (const Window& w : windows()) {
        measure(menu, w);  // warm-up: the first opening of a window builds what later ones reuse
        g_unexpected.clear();
        Measured m = measure(menu, w);
        const bool ok = m.open >= 0 && m.open <= 100 && m.search <= 100;
        met = met && ok;
        if (w.wholeList)
            m.messages.prepend(w.wholeList);
        std::printf("| %s (%s) | %s | %s | %s | %s%s |\n", w.title, w.entry, m.open < 0 ? "-" : qPrintable(QString::number(m.open, 'f', 1)),
                    m.search < 0 ? "-" : qPrintable(QString::number(m.search, 'f', 1)),
                    m.rows < 0 ? "-" : qPrintable(QString::number(m.rows)), qPrintable((m.messages + g_unexpected).join("; ")),
                    ok ? "" : " **over 100 ms**");
    }
    std::printf("\n%s: goal (every window and its first search within 100 ms) %s\n", name, met ? "met" : "NOT met");
    std::fflush(stdout);
    menu.Unload();
    session::reset();
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runOnBothBackends(argc, argv, "qn_bench_windows", [](const char* name, const settings::Values& v) {
        ui::testing::setFailureReporter([](const QString& what) { g_unexpected << what.simplified(); });
        run(name, v);
    });
}

// Every window of the main window's menus and toolbar, and the result window of every exam form
// type, opened as the program opens it on the 1024 x 768 screen at the program's look: it fits,
// opens on its first tab, shows every text whole, and no two labels overlap.
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>

#include "assessment/frmAssesment.h"
#include "assessment/frmCancel.h"
#include "assessment/frmListAssessment.h"
#include "charging/frmRePrinting.h"
#include "common/frmDeletePassword.h"
#include "exams/arterial_lower/frmExamArterialLower.h"
#include "exams/arterial_upper/frmExamArterialUpper.h"
#include "exams/arterial_upper/frmExamArterioFistula.h"
#include "exams/carotid/frmExamCarotid.h"
#include "exams/dobutamine/frmExamDobutamine.h"
#include "exams/ecg/frmExamHolter.h"
#include "exams/ecg/frmExamOthersJorvel.h"
#include "exams/ecg/frmResultECG.h"
#include "exams/echo/frmExamStressEcho.h"
#include "exams/echo/frmResultECHO.h"
#include "exams/treadmill/frmExamTreadmill.h"
#include "exams/treadmill/frmExamTreadmillOptions.h"
#include "exams/venous/frmExamVenousLower.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmPatientLedger.h"
#include "patients/finder_test.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInquiry.h"
#include "results/result_windows.h"
#include "shell/report_catalogue.h"
#include "shell/report_dialogs.h"
#include "platform/widgets/entrygrid.h"
#include "support/screen_check.h"

namespace {

using findertest::Script;

class ScreenFit : public findertest::FinderFixture {
protected:
    void SetUp() override
    {
        FinderFixture::SetUp();
        ASSERT_EQ(screencheck::fontProblem(), "");
        load(mainwindowtest::at(9, 5, 0));
        // The main window as a window manager maximises it on the 1024 x 768 screen.
        QWidget* main = mdiMainMenu::Default().window();
        main->setGeometry(screencheck::kBorder, screencheck::kTitleBar, screencheck::kScreenWidth - 2 * screencheck::kBorder,
                          screencheck::kScreenHeight - screencheck::kTitleBar - screencheck::kBorder);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }

    // What a window shows, as one list of findings: its fit, its tabs against firstTab, its texts.
    static QStringList findings(ui::Form& f, int firstTab)
    {
        QWidget* w = f.window();
        QStringList out;
        if (!w) {
            out << "not open";
            return out;
        }
        QCoreApplication::processEvents();
        if (const QString fit = screencheck::fitProblem(w); !fit.isEmpty())
            out << "fit: " + fit;
        for (const QString& tab : screencheck::currentTabs(w))
            if (!tab.endsWith(" " + QString::number(firstTab)))
                out << "opens on tab: " + tab;
        out << screencheck::problems(w);
        return out;
    }

    // A window the entry shows and leaves open (an MDI child or a modeless window).
    template <class W>
    void shownBy(const std::function<void()>& open, W& f, int firstTab = 0)
    {
        open();
        ASSERT_TRUE(f.isLoaded());
        EXPECT_EQ(findings(f, firstTab), QStringList());
        if constexpr (requires { f.CloseWithoutAsking = true; })
            f.CloseWithoutAsking = true;
        f.Unload();
    }

    // A modal window W the entry opens: looked at, then unloaded.
    template <class W>
    void modalBy(Script& script, const std::function<void()>& open, int firstTab = 0)
    {
        bool seen = false;
        script.onModal<W>([&seen, firstTab](W& f) {
            seen = true;
            picktest::showActive(f);
            EXPECT_EQ(findings(f, firstTab), QStringList());
            if constexpr (requires { f.CloseWithoutAsking = true; })
                f.CloseWithoutAsking = true;
            if (f.isLoaded())
                f.Unload();
        });
        open();
        EXPECT_TRUE(seen);
    }

    // A report entry chosen: its dialog first, whether or not its file is installed.
    static void report(const char* entry) { shell::runReport(*shell::reportEntry(entry)); }

    void click(const char* button) { control<QAbstractButton>(button)->click(); }

    // A request charged and not yet resulted, as the pending list lists it.
    results::ResultOpening pending()
    {
        const db::Recordset rs = conn().query("SELECT HospNum, idnum, requestnum FROM Clinical_area..tbQuarnMaster WHERE requeststatus = ? "
                                              "ORDER BY requestnum",
                                              {"X"});
        EXPECT_GT(rs.RecordCount(), 0);
        return {false, rs.text(0, 0), rs.text(0, 1), rs.text(0, 2), 0};
    }
};

TEST_F(ScreenFit, EveryWindowOfTheMenusAndToolbarFitsAndShowsItsWholeText)
{
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Case> cases{
        {"charge entry", [this] { shownBy([&] { menu("mnuChargeEntry"); }, frmListPatient::Default()); }},
        {"in-patient request entry", [this] { shownBy([&] { menu("mnuInPatientRequestEntry"); }, frmListPatient::Default()); }},
        {"re-print charge slip", [this] { shownBy([&] { menu("mnuReprintCharge"); }, frmRePrinting::Default()); }},
        {"patient's ledger", [this] { shownBy([&] { menu("mnuPatientLedger"); }, frmPatientLedger::Default()); }},
        {"assessment status", [this] { shownBy([&] { menu("mnuAssessmentStatus"); }, frmListAssessment::Default()); }},
        {"results inquiry", [this] { shownBy([&] { menu("mnuViewEditResults"); }, frmResultInquiry::Default()); }},
        {"result entry", [this] { shownBy([&] { menu("mnuResultEntry"); }, frmResultEntry::Default()); }},
        {"request cancellation", [this] { shownBy([&] { menu("mnuRequestCancel"); }, frmResultEntry::Cancellation()); }},
        {"cash link list", [this] { shownBy([&] { click("tlbCashLinkEntry"); }, frmListCashComm::Default()); }},
        {"nurse communication list", [this] { shownBy([&] { click("cmdCommunication"); }, frmCommunication::Default()); }},
        {"cash basis in-patient",
         [this] {
             Script s;
             modalBy<frmAssesment>(s, [&] { menu("mnuCashIn"); });
         }},
        {"cash basis regular patient",
         [this] {
             Script s;
             modalBy<frmAssesment>(s, [&] { menu("mnuCashReg"); });
         }},
        {"discharge notices",
         [this] {
             Script s;
             modalBy<frmDischargeNotice>(s, [&] { menu("mnuListDischargeNotice"); });
         }},
        {"change user",
         [this] {
             Script s;
             s.onModal<Varnex_User::frmSignOn>([](Varnex_User::frmSignOn& f) {
                 picktest::showActive(f);
                 EXPECT_EQ(findings(f, 0), QStringList());
                 QTest::mouseClick(f.window()->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
             });
             click("tlbChangeUser");
         }},
        {"request grid",
         [this] {
             frmRequest::Default().PatIdNum = "2400125";
             shownBy([] { frmRequest::Default().Show(); }, frmRequest::Default());
         }},
        {"out-patient charge entry",
         [this] {
             search(frmListPatient::OutPatient, 0, "DE LEON");
             Script s;
             modalBy<frmOutRequest>(s, [&] { in<QPushButton>(finder(), "cmdProcess")->click(); });
         }},
        {"cancellation window",
         [this] {
             menu("mnuRequestCancel");
             frmResultEntry& list = frmResultEntry::Cancellation();
             ASSERT_TRUE(list.isLoaded());
             list.mfgrdPatient->setRow(1);
             shownBy([&] { list.cmdProcess->click(); }, frmCancel::Default());
         }},
        {"verification",
         [this] {
             Script s;
             // Its two boxes each labelled.
             s.onModal<frmDeletePassword>([](frmDeletePassword& f) {
                 picktest::showActive(f);
                 EXPECT_EQ(findings(f, 0), QStringList());
                 auto* label = f.window()->findChild<QLabel*>("lblPassword");
                 ASSERT_TRUE(label);
                 EXPECT_EQ(label->text(), "Password");
                 EXPECT_TRUE(label->isVisible());
                 f.Unload();
             });
             frmDeletePassword::Default().ShowModal();
         }},
        {"monthly report dates",
         [this] {
             Script s;
             modalBy<frmDateEntry>(s, [&] { report("mnuInPatientRep"); });
         }},
        {"discharges date",
         [this] {
             Script s;
             modalBy<frmDateEntry>(s, [&] { report("mnuListOfDischarges"); });
         }},
        {"summary of charges date",
         [this] {
             Script s;
             modalBy<frmDateEntry>(s, [&] { report("mnuSummCharges"); });
         }},
        {"procedure fee exam",
         [this] {
             Script s;
             modalBy<frmReport>(s, [&] { report("mnuProcedureFee"); });
         }},
        {"readers fee doctor",
         [this] {
             Script s;
             modalBy<frmReport>(s, [&] { report("mnuReadersFee"); });
         }},
        {"monthly summary month and reader",
         [this] {
             Script s;
             modalBy<frmDateDoctorEntry>(s, [&] { report("mnuMonthSummary"); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
    }
}

TEST_F(ScreenFit, EveryResultWindowFitsAndShowsItsWholeText)
{
    const results::ResultOpening first = pending();
    results::ResultOpening saved = first;
    saved.ShowRecord = true;
    struct Case {
        const char* what;
        std::function<void(Script&)> run;
    };
    // Dobutamine and stress echo open on their third tab, as their users know them.
    const auto of = [&](const char* letter, const results::ResultOpening& o) { return [letter, o] { results::OpenResult(letter, o); }; };
    const std::vector<Case> cases{
        {"echo", [&](Script& s) { modalBy<frmResultECHO>(s, of("A", first)); }},
        {"ecg", [&](Script& s) { modalBy<frmResultECG>(s, of("D", first)); }},
        {"treadmill protocol", [&](Script& s) { modalBy<frmExamTreadmillOptions>(s, of("E", first)); }},
        {"dobutamine", [&](Script& s) { modalBy<frmExamDobutamine>(s, of("F", first), 2); }},
        {"holter", [&](Script& s) { modalBy<frmExamHolter>(s, of("G", first)); }},
        {"venous", [&](Script& s) { modalBy<frmExamVenousLower>(s, of("H", first)); }},
        {"arterial lower", [&](Script& s) { modalBy<frmExamArterialLower>(s, of("I", first)); }},
        {"arterial upper", [&](Script& s) { modalBy<frmExamArterialUpper>(s, of("J", first)); }},
        {"carotid", [&](Script& s) { modalBy<frmExamCarotid>(s, of("K", first)); }},
        {"stress echo", [&](Script& s) { modalBy<frmExamStressEcho>(s, of("L", first), 2); }},
        {"fistula", [&](Script& s) { modalBy<frmExamArterioFistula>(s, of("M", first)); }},
        {"other exam", [&](Script& s) { modalBy<frmExamOthersJorvel>(s, of("", saved)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script;
        c.run(script);
    }
    // The treadmill window under each protocol.
    for (int protocol = 1; protocol <= 4; ++protocol) {
        SCOPED_TRACE("treadmill protocol " + std::to_string(protocol));
        results::ResultOpening o = saved;
        o.Options = protocol;
        Script script;
        modalBy<frmExamTreadmill>(script, of("E", o));
    }
}

TEST_F(ScreenFit, TheRequestGridShowsAsManyLinesAsItsWindowHasRoomFor)
{
    // The clerk finds the admission by its number and processes it.
    menu("mnuInPatientRequestEntry");
    processAdmission("2400125");
    frmRequest& f = frmRequest::Default();
    ASSERT_TRUE(f.isLoaded());
    QCoreApplication::processEvents();
    QWidget* w = f.window();
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(frame);
    auto* grid = w->findChild<widgets::EntryGrid*>("grdInput");
    ASSERT_TRUE(grid);

    // The window stands at the workspace's top, and the height it leaves below itself and the
    // height its grid has below its last whole line hold no other line: the grid shows as many
    // lines as the workspace has room for.
    const QSize workspace = frame->mdiArea()->viewport()->size();
    EXPECT_EQ(frame->geometry().top(), 0);
    EXPECT_LE(frame->geometry().bottom(), workspace.height() - 1);
    // The titles stand in the grid's header; its lines fill the grid's viewport.
    const int line = grid->rowHeight(0);
    ASSERT_GT(line, 0);
    const int shown = grid->viewport()->height() / line;
    const int belowWindow = workspace.height() - 1 - frame->geometry().bottom();
    const int belowLastLine = grid->viewport()->height() - shown * line;
    EXPECT_LT(belowWindow + belowLastLine, line) << belowWindow << " px below the window, " << belowLastLine << " below the grid's last line";
    // More than the two lines the grid is set up with, at 1024 x 768.
    // The clerk goes down line after line, each new one added below the last: every line the
    // grid has room for shows at once, the last of them whole.
    grid->setFocus();
    while (grid->Rows() - 1 < shown)
        QTest::keyClick(grid, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Rows() - 1, shown);
    const QRect last = grid->visualRect(grid->model()->index(shown - 1, 1));
    EXPECT_LE(last.bottom(), grid->viewport()->height() - 1) << "the last line stands at " << last.y() << " in " << grid->viewport()->height();
    EXPECT_GE(last.top(), 0);
    RecordProperty("lines", shown);
    RecordProperty("line_height", line);
    RecordProperty("grid_height", grid->viewport()->height());
    RecordProperty("workspace_height", workspace.height());
    EXPECT_GT(shown, 2) << "the grid is " << grid->viewport()->height() << " px high in a workspace of " << workspace.height();
    EXPECT_EQ(findings(f, 0), QStringList());
    f.CloseWithoutAsking = true;
    f.Unload();
}

}  // namespace

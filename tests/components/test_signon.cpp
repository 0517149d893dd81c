// The sign-on component: its dialog, the check against the password table, and the connection.
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "components/component_test.h"
#include "components/varnex_user/clsCurrentUser.h"
#include "components/varnex_user/frmSignOn.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/script.h"

using componenttest::control;
using ui::testing::Script;
using Varnex_User::clsCurrentUser;
using Varnex_User::frmSignOn;

namespace {

// Drives `clsCurrentUser::ShowMain` through a scripted `frmSignOn` and checks what the user object
// holds afterwards. A test first queues message answers and dialog handlers on a `Script`, then
// calls `ShowMain`, during which they are used up in order. `expectDialog` turns a list of tries
// and an ending into that queue. Most tests hand over the fixture's `session()` connection; the
// others leave the object to open one from the settings, which decides whether the connection
// outlives a failed sign-on.
struct Try {
    QString id;
    QString password;
    bool byEnter = false;  // Enter in the password box instead of a click on OK
};

// How the dialog goes away. With `Accepted` the last try is the one that signs on; with the other
// three every try is refused first and the dialog is then dismissed.
enum class End { Accepted, Cancel, Escape, CloseBox };

class ComponentSignOn : public componenttest::ComponentTest {
protected:
    // Queues the dialog: every try typed and submitted in turn, then the end. A refused try
    // must leave the dialog open with the id kept and the password box emptied.
    void expectDialog(Script& script, std::vector<Try> tries, End end)
    {
        // An accepted last try raises no message: four tries ending in `Accepted` need three
        // answers, one try ending in `Cancel` needs one. `Accepted` needs at least one try, since
        // the subtraction is unsigned.
        const size_t refusals = end == End::Accepted ? tries.size() - 1 : tries.size();
        for (size_t i = 0; i < refusals; ++i)
            script.answer(vbOK);  // each refusal's message
        // The handler runs later, inside `ShowMain`, when this function has already returned, so
        // it holds its own copies of the tries and the ending.
        script.onModal<frmSignOn>([tries, end](frmSignOn& f) {
            QWidget* w = f.window();
            auto* id = control<QLineEdit>(w, "txtUserID");
            auto* pw = control<QLineEdit>(w, "txtPassword");
            // Stops only this handler on failure; the test body goes on after `ShowMain`.
            ASSERT_TRUE(id && pw);
            EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
            EXPECT_EQ(w->windowTitle(), "Sign On");
            for (size_t i = 0; i < tries.size(); ++i) {
                id->setText(tries[i].id);
                pw->setText(tries[i].password);
                if (tries[i].byEnter)
                    QTest::keyClick(pw, Qt::Key_Return);
                else
                    QTest::mouseClick(control<QPushButton>(w, "cmdOK"), Qt::LeftButton);
                const bool last = i + 1 == tries.size();
                // Leaves before the checks below, which hold only for a dialog that is still open
                // after a refusal.
                if (last && end == End::Accepted)
                    return;
                ASSERT_TRUE(f.isLoaded()) << "the dialog closed after a refused try " << i;
                // Compared with the id exactly as typed, so a refusal may neither trim it nor
                // change its case.
                EXPECT_EQ(id->text(), tries[i].id);
                EXPECT_EQ(pw->text(), "");
            }
            // Reached with the dialog still open, after the last refusal or at once when there
            // were no tries.
            switch (end) {
            case End::Cancel: QTest::mouseClick(control<QPushButton>(w, "cmdCancel"), Qt::LeftButton); break;
            case End::Escape: QTest::keyClick(pw, Qt::Key_Escape); break;
            case End::CloseBox: w->close(); break;
            case End::Accepted: break;
            }
        });
    }

    // A fresh user for department "QN" on the fixture's connection. Sign-on state is therefore not
    // carried between users, while the connection is the same for all of them.
    std::shared_ptr<clsCurrentUser> handedUser()
    {
        auto u = std::make_shared<clsCurrentUser>();
        u->PasswordDeptCode = "QN";
        u->setConnection(session());
        return u;
    }
};

TEST_F(ComponentSignOn, TriesAndTheirOutcome)
{
    // Taken from the dialog itself, so the cases check which refusal is chosen, not its wording.
    const QString invalid = frmSignOn::invalidText();
    const QString otherDept = frmSignOn::otherDepartmentText();
    // Each row holds one message per refused try, in order. `code` is the stored id: typing
    // "clerk1" still expects "CLERK1".
    const struct {
        const char* name;
        std::vector<Try> tries;
        End end;
        std::vector<QString> messages;
        QString code;  // "" when not signed on
        QString employeeName;
    } cases[] = {
        {"accepted", {{"CLERK1", "clerk1"}}, End::Accepted, {}, "CLERK1", "REYES, MARIA LOURDES"},
        {"Enter in the password box", {{"CLERK2", "clerk2", true}}, End::Accepted, {}, "CLERK2", "BAUTISTA, JOEL"},
        {"id and password trimmed", {{"  CLERK1 ", " clerk1   "}}, End::Accepted, {}, "CLERK1", "REYES, MARIA LOURDES"},
        {"id in any case, the stored id kept", {{"clerk1", "clerk1"}}, End::Accepted, {}, "CLERK1", "REYES, MARIA LOURDES"},
        {"reader of the section", {{"READER2", "reader2"}}, End::Accepted, {}, "READER2", "GONZAGA, TERESITA"},
        {"wrong password, then right",
         {{"CLERK1", "wrong"}, {"CLERK1", "clerk1"}}, End::Accepted, {invalid}, "CLERK1", "REYES, MARIA LOURDES"},
        {"password is case-sensitive", {{"CLERK1", "CLERK1"}}, End::Cancel, {invalid}, "", ""},
        {"another department, then a clerk",
         {{"READER1", "reader1"}, {"CLERK2", "clerk2", true}}, End::Accepted, {otherDept}, "CLERK2", "BAUTISTA, JOEL"},
        {"unknown id", {{"NOBODY", "clerk1"}}, End::Escape, {invalid}, "", ""},
        {"empty id and password", {{"", ""}}, End::Cancel, {invalid}, "", ""},
        {"another's password", {{"CLERK1", "clerk2"}}, End::CloseBox, {invalid}, "", ""},
        {"three refusals, then right",
         {{"CLERK1", "x"}, {"READER1", "reader1"}, {"TECH1", "tech2"}, {"TECH1", "tech1"}}, End::Accepted,
         {invalid, otherDept, invalid}, "TECH1", "VILLANUEVA, ANNA MARIE"},
        {"cancelled at once", {}, End::Cancel, {}, "", ""},
        {"Esc at once", {}, End::Escape, {}, "", ""},
        {"close box at once", {}, End::CloseBox, {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto user = handedUser();
        Script script;
        expectDialog(script, c.tries, c.end);
        user->ShowMain();
        // Fatal, because the loop below indexes the script's messages by the expected count.
        ASSERT_EQ(script.messages().size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(script.messages()[i].text, c.messages[i]);
            EXPECT_EQ(script.messages()[i].title, "Message");
            EXPECT_EQ(script.messages()[i].icon, vbExclamation);
        }
        // An empty `code` stands for no sign-on and makes all the identity checks below expect
        // empty values.
        EXPECT_EQ(user->Connected(), !c.code.isEmpty());
        EXPECT_EQ(user->EmployeeCode, c.code);
        EXPECT_EQ(user->EmployeeID, c.code);
        EXPECT_EQ(user->UserID, c.code);
        EXPECT_EQ(user->EmployeeName, c.employeeName);
        EXPECT_EQ(user->serverpassword(), "");
        // A connection handed over stays, signed on or not.
        EXPECT_EQ(user->sqlconnection(), session());
        // The server name is filled by a successful sign-on, not by merely having a connection.
        EXPECT_EQ(user->ServerName.isEmpty(), c.code.isEmpty());
    }
}

TEST_F(ComponentSignOn, OpensInTheMiddleOfTheScreenWithoutAWindowManager)
{
    auto user = handedUser();
    Script script;
    // Filled by the handler. They start empty, so the check after `ShowMain` notices a handler
    // that gave up before measuring.
    QRect shown;
    QRect screen;
    script.onModal<frmSignOn>([&](frmSignOn& f) {
        QWidget* w = f.window();
        w->show();
        // Position and frame are read only once the window is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        shown = w->frameGeometry();
        screen = w->screen()->availableGeometry();
        // Closes the dialog so that `ShowMain` can return.
        QTest::keyClick(control<QLineEdit>(w, "txtUserID"), Qt::Key_Escape);
    });
    user->ShowMain();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_NE(shown.topLeft(), screen.topLeft());
    // Its middle on the screen's middle, to the pixel that halving leaves.
    EXPECT_LE((shown.center() - screen.center()).manhattanLength(), 2)
        << shown.x() << "," << shown.y() << " " << shown.width() << " x " << shown.height() << " on " << screen.width() << " x " << screen.height();
    EXPECT_TRUE(screen.contains(shown));
}

// The reverse of the "QN" cases: CLERK1 is refused despite the right password, and READER1,
// refused there, signs on.
TEST_F(ComponentSignOn, OtherDepartmentCodeSignsOnItsOwnEmployees)
{
    auto user = handedUser();
    // Replaces the "QN" set by `handedUser`; it has to be in place before `ShowMain`.
    user->PasswordDeptCode = "MD";
    Script script;
    expectDialog(script, {{"CLERK1", "clerk1"}, {"READER1", "reader1"}}, End::Accepted);
    user->ShowMain();
    EXPECT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode, "READER1");
    EXPECT_EQ(user->EmployeeName, "DELA CRUZ, ROBERTO");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, frmSignOn::otherDepartmentText());
}

TEST_F(ComponentSignOn, OpensItsOwnConnectionFromTheSettings)
{
    // No `setConnection` here, so `ShowMain` has to open a connection itself.
    clsCurrentUser user;
    user.PasswordDeptCode = "QN";
    EXPECT_EQ(user.sqlconnection(), nullptr);
    {
        Script script;
        expectDialog(script, {{"CLERK1", "clerk1"}}, End::Accepted);
        user.ShowMain();
    }
    ASSERT_TRUE(user.Connected());
    const auto c = user.sqlconnection();
    ASSERT_NE(c, nullptr);
    // A separate connection object, yet to the same database as the fixture's.
    EXPECT_NE(c, session());
    EXPECT_EQ(c->ConnectionString(), session()->ConnectionString());
    // Proves the connection is still usable after the dialog has gone; the test data holds five
    // password rows.
    EXPECT_EQ(c->query("SELECT COUNT(*) AS n FROM Password..tbPasswordMain").toInt("n"), 5);
    // Only the prefix is compared, as it follows the backend of the run.
    EXPECT_TRUE(user.ServerName.startsWith(testsupport::usePostgres() ? "PostgreSQL" : "SQLite")) << user.ServerName.toStdString();
}

// Unlike a connection handed over, which stays after a cancel, one opened by the object itself is
// dropped.
TEST_F(ComponentSignOn, CancelledSignOnReleasesTheConnectionItOpened)
{
    clsCurrentUser user;
    user.PasswordDeptCode = "QN";
    Script script;
    expectDialog(script, {{"CLERK1", "nope"}}, End::Cancel);
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
    EXPECT_EQ(user.sqlconnection(), nullptr);
    EXPECT_EQ(user.EmployeeCode, "");
}

TEST_F(ComponentSignOn, ConnectionFailureIsToldAndNoDialogShows)
{
    // Must outlive `ShowMain`: the file is removed on destruction, and the data folder is
    // impossible only while a plain file stands in its path.
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    settings::Values bad = settings::current();
    bad.backend = settings::Backend::SQLite;
    bad.dataFolder = notAFolder.fileName() + "/data";  // below a file: cannot be created
    // Has to precede `ShowMain`, which reads the settings when it connects.
    settings::override(bad);

    clsCurrentUser user;
    user.PasswordDeptCode = "QN";
    Script script;
    script.answer(vbOK);
    user.ShowMain();  // no modal handler: a dialog would fail the test
    EXPECT_FALSE(user.Connected());
    EXPECT_EQ(user.sqlconnection(), nullptr);
    ASSERT_EQ(script.messages().size(), 1u);
    // Only the first line is fixed; the detail after the line break is left open.
    EXPECT_TRUE(script.messages()[0].text.startsWith("Cannot connect to the database.\n")) << script.messages()[0].text.toStdString();
    EXPECT_EQ(script.messages()[0].icon, vbCritical);
}

TEST_F(ComponentSignOn, ChangeUserSignsOnAgainOnTheFirstConnection)
{
    auto first = handedUser();
    auto second = handedUser();
    Script script;
    // Dialogs are served in the order queued: CLERK1 for the first `ShowMain`, TECH1 for the
    // second.
    expectDialog(script, {{"CLERK1", "clerk1"}}, End::Accepted);
    expectDialog(script, {{"TECH1", "tech1"}}, End::Accepted);
    first->ShowMain();
    second->ShowMain();
    // Checked after both sign-ons, so the second must leave the first user's identity alone.
    EXPECT_EQ(first->EmployeeCode, "CLERK1");
    EXPECT_EQ(second->EmployeeCode, "TECH1");
    EXPECT_EQ(second->sqlconnection(), first->sqlconnection());
}

TEST_F(ComponentSignOn, ASecondShowStartsFromNoOne)
{
    auto user = handedUser();
    Script script;
    expectDialog(script, {{"CLERK1", "clerk1"}}, End::Accepted);
    // No tries, so no message answer is queued; the second dialog is simply cancelled.
    expectDialog(script, {}, End::Cancel);
    user->ShowMain();
    EXPECT_TRUE(user->Connected());
    user->ShowMain();
    // Cancelling does not fall back to CLERK1: the earlier sign-on is gone.
    EXPECT_FALSE(user->Connected());
    EXPECT_EQ(user->EmployeeCode, "");
    EXPECT_EQ(user->EmployeeName, "");
}

}  // namespace

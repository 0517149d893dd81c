#pragma once
// The sign-on dialog of Varnex_User.clsCurrentUser (caption "Sign On"): employee id txtUserID,
// password txtPassword, cmdOK and cmdCancel. Enter in the id box moves to the password box, Enter
// in the password box is OK, Esc is Cancel. A refused sign-on is told in a message box and the
// dialog stays open with the password box emptied; Cancel or the close box gives up.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Varnex_User {

class clsCurrentUser;

class frmSignOn : public ui::Form {
    Q_OBJECT
public:
    explicit frmSignOn(clsCurrentUser& user) : m_user(user) {}

    // The refusals, as the message box shows them (title "Message").
    static QString invalidText() { return QStringLiteral("Invalid user ID or password."); }
    static QString otherDepartmentText() { return QStringLiteral("This employee is not allowed to sign on in this section."); }

    bool Accepted = false;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    clsCurrentUser& m_user;
    QLabel* lblTitle = nullptr;
    QLabel* lblUserID = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace Varnex_User

#pragma once
// Varnex_User.clsCurrentUser: the sign-on. ShowMain opens the session's one connection from the
// settings (or uses the one handed over with setConnection, as Change User and tests do), shows
// the sign-on dialog frmSignOn and checks the typed employee id and password against
// Password..tbPasswordMain: the password scrambled with modEncryption (mode "E", the settings'
// key) and the employee of the department PasswordDeptCode.
//
//   auto user = std::make_shared<Varnex_User::clsCurrentUser>();
//   user->PasswordDeptCode = settings::current().signOnDepartment;
//   user->ShowMain();
//   if (!user->Connected()) return;   // cancelled, or no connection (already told)
//   gConnection = user->sqlconnection();
//
// After a sign-on: EmployeeCode and EmployeeID are the password table's EmployeeId (as stored),
// UserID the same id, EmployeeName "LASTNAME, FIRSTNAME", ServerName a description of the
// backend (never a password), serverpassword() "".
#include <QString>
#include <memory>

#include "platform/db/connection.h"

namespace Varnex_User {

class frmSignOn;

class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();
    clsCurrentUser(const clsCurrentUser&) = delete;
    clsCurrentUser& operator=(const clsCurrentUser&) = delete;

    // The department whose employees may sign on; set before ShowMain.
    QString PasswordDeptCode;

    // The modal sign-on; returns when the user has signed on or given up.
    void ShowMain();

    bool Connected() const { return m_connected; }
    // The signed-on session's connection, open; null before a sign-on, and after a cancelled one
    // when the component had opened it itself.
    std::shared_ptr<db::Connection> sqlconnection() const { return m_conn; }
    // Hands over an open connection: ShowMain then checks on it instead of opening its own.
    void setConnection(std::shared_ptr<db::Connection> connection);

    QString EmployeeName;  // "LASTNAME, FIRSTNAME"
    QString EmployeeCode;  // the password table's EmployeeId: the user stamp of saved rows
    QString EmployeeID;    // the same id
    QString ServerName;    // "SQLite (folder)" or "PostgreSQL (service …)"
    QString UserID;        // the signed-on employee's id
    QString serverpassword() const { return {}; }  // our connection never hands a password around

private:
    friend class frmSignOn;
    enum class Check { Accepted, Invalid, OtherDepartment };
    // The check the dialog asks for, with the id and password as typed.
    Check signOn(const QString& typedId, const QString& typedPassword);
    void clearUser();

    std::shared_ptr<db::Connection> m_conn;
    bool m_ownConnection = false;
    bool m_connected = false;
};

}  // namespace Varnex_User

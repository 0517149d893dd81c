#pragma once
// The reader's signature: an employee id and password checked against the password table.
// Accepted only for an employee of a verifying department who holds both verification rights.
// The result form reads OKProceed, VerifyID and VerifyName from the default instance after the
// modal show; they keep their values after the dialog unloads.
#include <QString>

#include "platform/ui/form.h"

class QLineEdit;
class QLabel;
class QPushButton;

class frmDeletePassword : public ui::Form {
    Q_OBJECT
public:
    frmDeletePassword();
    static frmDeletePassword& Default() { return session::instance<frmDeletePassword>(); }

    bool OKProceed = false;
    QString VerifyID;
    // Kept across openings: only an acceptance changes it.
    QString VerifyName;

    // True when the id and password belong to a verifier; sets VerifyName from the table.
    bool GetPassword(const QString& employeeId, const QString& password);

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdEnter_Click();
    void txtUserID_Enter();

private:
    // The id of the employee whose id and password these are, when he lacks the verification
    // rights; "" when they are no employee's.
    static QString employeeWithoutRights(const QString& employeeId, const QString& password);

    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdEnter = nullptr;
    QLabel* lblRemarks = nullptr;
};

#pragma once
// "Request Cancellation": one charged request that still waits for its result, shown with its
// patient and charge, and Revoke, which undoes the charge in one transaction: status "R" on the
// request master row (and an in-patient exam's nurse rows), the reversal of every billing row,
// stock issue, fund payment and discount the charge posted. A request paid on an official receipt
// only changes status. The pending-result list in cancellation mode opens it.
#include <QString>
#include <memory>

#include "platform/ui/form.h"
#include "platform/vb/currency.h"

class QLineEdit;
class QPushButton;
class clsPDAF;
namespace db { class Connection; }

class frmCancel : public ui::Form {
    Q_OBJECT
public:
    frmCancel();
    ~frmCancel() override;
    static frmCancel& Default() { return session::instance<frmCancel>(); }
    bool isMdiChild() const override { return true; }

    // Shows the request of the three properties; an open window loads them afresh.
    void Show();

    // Set before Show.
    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;

    // Null while the window is not loaded.
    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtRequestNum = nullptr;
    QLineEdit* txtTransDate = nullptr;
    QLineEdit* txtCslip = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtPrice = nullptr;
    QLineEdit* txtDiscountType = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtNetAmount = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmCancel = nullptr;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;

private slots:
    void cmdRevoke_Click();
    void cmCancel_Click();

private:
    // The charged line as loading read it.
    struct Exam {
        bool found = false;
        QString requestNum;  // the request shown, as the list gave it
        QString code;
        QString refNum;
        QString nurseRequestNum;
        QString quantity;  // plain decimal text
        vb::Currency amount;
        vb::Currency netAmount;
        QString discountType;
        bool readerFee = false;
        QString reader;
        vb::Currency readerFeeAmount;
        QString location;  // the department's store, for a medicine or supply
        QString invCode;
    };
    enum class Outcome { Revoked, NoData, Closed, Failed };

    // The boxes and the charged line from the three properties, nothing kept from an earlier one.
    void LoadRequest();
    Outcome Revoke();
    void Reverse(db::Connection& c, bool inPatient, const QString& department, const QString& revokeDate, const QString& user);
    void CloseWindow();

    Exam m_exam;
    std::unique_ptr<clsPDAF> m_fund;  // made on first use, kept for every later revoke
};

#pragma once
// The fund view ("Viewing"): the patient's section charges, total fund, fund balance and the bill
// left after the fund, for the registration the caller sets. A dialog, shown modally; "&Close"
// or Esc closes it.
#include <QString>
#include <memory>

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class clsPDAF;

class frmPDAF : public ui::Form {
    Q_OBJECT
public:
    frmPDAF();
    ~frmPDAF() override;
    static frmPDAF& Default() { return session::instance<frmPDAF>(); }

    QString IdNum;
    QString HospNum;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdClose_Click();

private:
    std::unique_ptr<clsPDAF> m_fund;
    QLabel* lblTitle = nullptr;
    QLabel* lblHospBill = nullptr;
    QLabel* lblTotalCDF = nullptr;
    QLabel* lblCDFBalance = nullptr;
    QLabel* lblNetHospBill = nullptr;
    QLineEdit* txtHospBill = nullptr;
    QLineEdit* txtTotalCDF = nullptr;
    QLineEdit* txtCDFBalance = nullptr;
    QLineEdit* txtNetHospBill = nullptr;
    QPushButton* cmdClose = nullptr;
};

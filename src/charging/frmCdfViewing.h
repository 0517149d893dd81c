#pragma once
// The fund balance of an admission ("CDF"): hospital bill, total fund, fund balance and the bill
// left after the fund, as modCDF::Compute_CDFBalance last set them. A fixed tool window, shown
// modally; "&Close" or Esc closes it.
#include "platform/ui/form.h"
#include "platform/vb/currency.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmCdfViewing : public ui::Form {
    Q_OBJECT
public:
    frmCdfViewing();
    static frmCdfViewing& Default() { return session::instance<frmCdfViewing>(); }

    vb::Currency HospBill;
    vb::Currency TotalCDF;
    vb::Currency PaidCDF;
    vb::Currency CDFBalance;
    vb::Currency NetHospBill;

    // 1234.5 → "1,234.50", -1234.5 → "(1,234.50)".
    static QString FormatAmount(vb::Currency amount);

protected:
    QWidget* createWindow() override;
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdClose_Click();

private:
    void Form_Activate();
    QLabel* lblTitle = nullptr;
    QLabel* lblPaidCDF = nullptr;
    QLineEdit* txtHospBill = nullptr;
    QLineEdit* txtTotalCDF = nullptr;
    QLineEdit* txtPaidCDF = nullptr;
    QLineEdit* txtCDFBalance = nullptr;
    QLineEdit* txtNetHospBill = nullptr;
    QPushButton* cmdClose = nullptr;
};

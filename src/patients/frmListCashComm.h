#pragma once
// The cash link list ("List of Cash Patients"): receipts paid at the cashier for the section's
// exams that wait for a walk-in patient's charges. Choose hands the receipt's number and amount to
// the patient finder, switched to walk-ins, with the patient's name to search for.
//
// Columns read: 0 patient's name, 3 official receipt, 4 amount (shown as "##,###.00").
#include "platform/db/recordset.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
namespace widgets { class ListGrid; }

class frmListCashComm : public ui::Form {
    Q_OBJECT
public:
    frmListCashComm();
    static frmListCashComm& Default() { return session::instance<frmListCashComm>(); }
    bool isMdiChild() const override { return true; }

    // Null while the window is not loaded.
    QLineEdit* txtTextSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    widgets::ListGrid* mfgrdPatient = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdSearch_Click();
    void cmdChoose_Click();
    void cmdCancel_Click();

private:
    // The list from the statement; a list that finds nothing is told and keeps the rows shown.
    void fill(db::Recordset rs);
};

#pragma once
// The patient finder ("List of Patients"): in-patients, registered out-patients or walk-ins by
// last name (or last name, comma, first name), admission number or hospital number. Process
// refuses a closed account or one placed under cash basis and opens in-patient request entry, or
// out-patient charge entry for an out-patient or a walk-in who paid a receipt. The opener chooses
// the patient type and locks it; the clerk never changes it.
//
// Columns read by Process: in-patients 1 admission, 3 billed date, 5 account status; out-patients
// 1 registration; walk-ins 0 hospital number.
#include <QString>

#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace widgets { class ListGrid; }

class frmListPatient : public ui::Form {
    Q_OBJECT
public:
    frmListPatient();
    static frmListPatient& Default() { return session::instance<frmListPatient>(); }
    bool isMdiChild() const override { return true; }

    enum PatientType { InPatient = 0, OutPatient = 1, WalkIn = 2 };

    // The receipt the cash link list handed in; kept for the rest of the run.
    QString CashOrNum;
    double CashPrice = 0;
    // The patient's name the cash link list handed in with the receipt; empty once closed.
    QString HandedPatient;
    // The receipt this opening holds from the cash link list, "NAME (OR number)"; empty when none.
    QString HeldReceipt() const;

    // Request entry's openings: the patient type (or, with -1, the one chosen) locked and Add
    // Cash Patient hidden.
    static void ShowForRequestEntry(int patientType = -1);

    // The controls the openers set; null while the window is not loaded.
    QComboBox* cboPatientType = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    QPushButton* cmdAddCashPatient = nullptr;
    QPushButton* cmdCashInPatient = nullptr;
    QPushButton* cmdCashLink = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;
    widgets::ListGrid* mfgrdPatient = nullptr;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void tlbbtnSearch_Click();
    void cmdProcess_Click();
    void cmdAddCashPatient_Click();
    void cmdCashInPatient_Click();
    void cmdCashLink_Click();
    void cmdClose_Click();

private:
    void focusSearchText();
    void processInPatient(int row);
    void processOutPatient(int row);
    void processWalkIn(int row);
    void setHeader();
};

#pragma once
// The patient's ledger: the clerk finds an in-patient admission or a registered out-patient's
// registration and prints the ledger report of its charges. The window writes nothing.
#include <QString>

#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPatientLedger : public ui::Form {
    Q_OBJECT
public:
    frmPatientLedger();
    static frmPatientLedger& Default() { return session::instance<frmPatientLedger>(); }
    bool isMdiChild() const override { return true; }

    // The out-patient search: false when no registered out-patient answers the box's text;
    // otherwise the pick list was shown (a pick writes into the admission box).
    bool Search_RegisteredOPD();
    // Fills the display boxes; true when the patient was found.
    bool GetPatient_Info(const QString& number);

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdSearch_Click();
    void cmdShowLedger_Click();
    void cmdExit_Click();
    void Reset_RequestEntry();

private:
    void loadNumber(const QString& number);

    QComboBox* cboPatientType = nullptr;
    QLineEdit* txtRequestEntry = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* lblPatientName = nullptr;
    QLabel* lblHospNum = nullptr;
    QLabel* lblRoom = nullptr;
    QLabel* lblAdmDate = nullptr;
    QLabel* lblDcrDate = nullptr;
    QLabel* lblCompany = nullptr;
    QPushButton* cmdShowLedger = nullptr;
    QPushButton* cmdExit = nullptr;
};

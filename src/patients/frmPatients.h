#pragma once
// Walk-in registration: a walk-in cash patient gets the next walk-in number of the hospital's
// counter, which becomes the patient's hospital number, and is written into the cash patient
// file. The window never loads or edits a patient: every save issues a new number.
#include <QString>

#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db { class Connection; }

class frmPatients : public ui::Form {
    Q_OBJECT
public:
    frmPatients();
    static frmPatients& Default() { return session::instance<frmPatients>(); }

    // The number after the counter's last one: its prefix letter followed by the number after
    // it, without leading zeros ("A0099" gives "A100", "A" gives "A1"). "" when the counter holds
    // no prefix letter or more than digits after it.
    static QString NextWalkInNum(const QString& lastNum);
    // Inside the caller's transaction: takes the counter row under its lock, advances it past
    // every number already given to a patient and returns the number issued. Throws db::Error
    // when there is no counter or it cannot be read.
    static QString TakeWalkInNum(db::Connection& c);

    // The codes of the last picks; what Save sends.
    QString TownCode;
    QString CivilStatusCode;
    bool Changed = false;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdExit_Click();
    void cmdTown_Click();
    void cmdCivilStatus_Click();

private:
    void fieldEdited(const QString& text);
    // Focus left a box for w: the lookups run unless w is one of the five buttons.
    bool causesValidation(QWidget* w) const;
    void txtZipCode_Validate(bool& cancel);
    void txtTown_Validate();
    void txtCivilStatus_Validate();
    void mskBdate_Validate();
    void pickTown(const QString& criteria);
    void pickCivilStatus();
    // Writes the patient; false (rolled back) when any step failed.
    bool saveWalkIn();

    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* mskBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QPushButton* cmdTown = nullptr;
    QLineEdit* txtTown = nullptr;
    QLineEdit* txtCivilStatus = nullptr;
    QPushButton* cmdCivilStatus = nullptr;
    QComboBox* cboSex = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;
    // Enter was pressed in the zip code box: the focus leaving it now comes from that key.
    bool zipEntered = false;
};

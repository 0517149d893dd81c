#pragma once
// In-patient request entry ("Request Entry"): the exams, medicines and supplies charged to one
// admission, on the entry grid grdInput. Opened by the patient finder, the cash in-patient list
// or the nurse communication list: it shows the admission, pre-fills the grid from the ward
// request or the paid receipt, refuses a patient already cleared for discharge, and asks before
// it closes.
//
// Grid columns: 1 Dept.ID, 2 Code, 3 Description, 4 Type, 5 Quantity, 6 Amount, 7 Amt/Item,
// 8 Revenue, 9 DoctorID, 10 Doctor, 11 Doctors Fee, 12 (sends the cursor back to 1),
// 13 stock location and 14 inventory code of the line's department, 15 nothing.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/form.h"
#include "platform/vb/currency.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
namespace widgets { class EntryGrid; }

class frmRequest : public ui::Form {
    Q_OBJECT
public:
    frmRequest();
    static frmRequest& Default() { return session::instance<frmRequest>(); }
    bool isMdiChild() const override { return true; }

    // Set by the caller before Show.
    QString PatientType;  // "I"
    bool CashBasis = false;  // the charges were paid on an official receipt
    QString PatIdNum;  // the admission
    QString RequestNum;  // the ward request (nurse communication only)
    QString CashOrNum;  // the official receipt (cash basis only)
    double CashPrice = 0;  // kept, not used here
    bool NurseCommnunication = false;

    QString ChargeSlip;  // charge slip number of the last save

    // Posts the grid in one transaction (cash basis, ward request or direct entry). True after
    // the commit and "Data Successfully Saved!"; false when refused or rolled back, with nothing
    // written. A saved opening is read-only: its lines cannot be posted twice.
    bool Save_request();

    // Fresh at each opening.
    QString RequestDoctorID;
    QString RoomClass;
    QString AccountCompany;
    QString PrevCivilStatus;
    QString PrevDateRequested;
    QString PrevRemarks;
    QStringList NurseRequestNums;  // index 0 unused: entry i is grid row i's ward request
    vb::Currency CashTotal;
    bool CloseWithoutAsking = false;
    bool FirstActivation = false;

    // Showing the opener again after the closing question; nothing happens while unset.
    std::function<void()> ShowPatientFinder;
    std::function<void()> ShowCommunication;

    QString RevenueCodeList;  // the revenue codes, each followed by CR/LF
    bool LookupFailed = false;
    bool SaveInProgress = false;  // True while the save reads the lines
    QString SaveRefNum;  // the reference of the last save of this opening: slip or receipt number

    // Lays the grid out; once per opening, before any line is filled.
    void Initialize_TableInput();
    // A medicine or supply into the current row: the criteria is the code when it is a number,
    // else the text picked from the list of the location.
    void Search_Drug(const QString& strCriteria, const QString& strLocation);
    // True when every line in use (up to the first without a Code) has a reader.
    bool ValidatePayPatient();

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdDoctor_Click();
    void cmdClose_Click();
    void cmdCDF_Click();
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void grdInput_EnterCell();
    void grdInput_CellLookup();
    void grdInput_CellChange();
    void grdInput_KeyPress(int& KeyAscii);

private:
    void Form_Activate();
    void txtDoctor_KeyPress(int& KeyAscii);
    void pickDoctor(const QString& criteria, const QString& separator);
    void Load_Admission();
    void Load_PreviousRecord();
    void Fill_NurseRequest();
    void Fill_CashReceipt();
    void Load_RevenueCodeList();
    void Search_RevenueLocation(const QString& strDeptID);
    void Search_OtherRevenue(const QString& strCode);
    void Toggle_FreeTextItem();
    void showGross();
    // The charge slip of a save, printed from this workstation's temporary rows.
    void Print_ChargeSlip(const QString& RefNum);
    struct SaveLine {
        int row;
        QString code;
    };
    // The grid rows in use: from row 1 up to the first without a Code.
    QList<SaveLine> linesInUse() const;

    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLabel* lblOrNum = nullptr;
    QLineEdit* txtOrNo = nullptr;
    QLabel* lblAmount = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QRadioButton* optPay = nullptr;
    QRadioButton* optService = nullptr;
    QLineEdit* txtGross = nullptr;
    widgets::EntryGrid* grdInput = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdCDF = nullptr;
};

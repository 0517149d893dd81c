#pragma once
// Out-patient request entry ("OutPatient Request Entry"): what is charged to a patient who is
// not admitted, on the entry grid grdInput. Opened modally for a registered out-patient, a
// walk-in cash patient (with the exams of a paid receipt) or an out-patient's ward request. It
// shows the patient, the patient's discount and pay or service class, checks the patient's fund,
// prices each line under the patient's own discount, saves everything in one transaction and
// prints the charge slip.
//
// Grid columns: 1 Dept.ID, 2 Code, 3 Description, 4 Type, 5 Quantity, 6 Amt/Item, 7 Amount,
// 8 Net, 9 Discount, 10 Revenue, 11 DoctorsID, 12 Doctor, 13 Doctor Fee, 14 (sends the cursor
// back to 1), 15 stock location and 16 inventory code of the line's department.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsPDAF;
namespace widgets { class EntryGrid; }

class frmOutRequest : public ui::Form {
    Q_OBJECT
public:
    bool CashBasis = false;  // a walk-in who paid the receipt CashOrNum
    QString CashOrNum;  // the official receipt (cash basis only)
    double CashPrice = 0;  // the receipt's amount (cash basis only)
    QString RequestNum;  // the ward request (nurse communication only)
    bool NurseCommnunication = false;  // opened from the nurse communication list
    frmOutRequest();
    ~frmOutRequest() override;
    static frmOutRequest& Default() { return session::instance<frmOutRequest>(); }

    // Set by the caller before Show, with the five above.
    QString Idnumber;  // the registration; a walk-in's hospital number
    QString RoomID;    // the room shown

    QString ChargeSlip;  // the charge slip of the last save; a walk-in's receipt

    // Fresh at each opening.
    QString RequestDoctorID;
    QString AccountNum;
    QString AccountCompany;
    QString PrevCivilStatus;
    QString PrevDateRequested;
    QString PrevRemarks;
    QStringList NurseRequestNums;  // entry i is grid row i's ward request; entry 0 unused
    bool FirstActivation = false;
    bool CloseWithoutAsking = false;

    // After the closing question, the patient finder's type list is set to the type of this
    // opening ("Walk-In" or "Out-Patient"); nothing happens while unset.
    std::function<void(const QString& patientType)> SetFinderPatientType;

    QString RevenueCodeList;  // the revenue codes, each followed by CR/LF
    bool LookupFailed = false;
    bool SaveInProgress = false;  // True while the save reads the lines

    // Lays the grid out; once per opening, before any line is filled.
    void Initialize_TableInput();
    // A medicine or supply into the current row at its out-patient price.
    void Search_Drug(const QString& strCriteria, const QString& strLocation);
    // Posts every line in one transaction; True when committed. Refuses, posting nothing, a
    // patient not found, a grid without lines, lines already posted and (a paying patient's ward
    // request) lines without a reader.
    bool Save_Data();
    // True when every line in use (up to the first without a Code) has a reader.
    bool ValidatePayPatient();

    // The window's own fund object, made on first use.
    clsPDAF& PatientFund();

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdCDF_Click();
    void cmdClose_Click();
    void grdInput_EnterCell();
    void grdInput_CellLookup();
    void grdInput_CellChange();
    void grdInput_KeyPress(int& KeyAscii);

private:
    void Form_Activate();
    void txtDoctor_KeyPress(int& KeyAscii);
    bool Load_WalkIn();
    bool Load_OutPatient();
    void Load_Discount();
    void Load_PreviousRecord();
    void Fill_WardRequest();
    void Fill_CashReceipt();
    void Check_Fund();
    void Show_FundView();
    void Print_ChargeSlip(const QString& RefNum);
    void Load_RevenueCodeList();
    void Search_RevenueLocation(const QString& strDeptID);
    void Search_OtherRevenue(const QString& strCode);
    void Toggle_FreeTextItem();
    // Net and Discount of a row from its own amount; a professional fee row has none.
    void PriceDiscount(int row);
    void ShowTotals();
    void enableSaving(bool on);

    std::unique_ptr<clsPDAF> m_fund;
    bool m_patientFound = false;  // the finder of this opening returned the patient
    bool m_fundPays = false;      // a fund company with a balance: no discount is given
    QString m_discountType;       // the patient's discount type of this opening; "" none
    bool m_posted = false;        // the lines of this opening are saved

    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLabel* lblOrNum = nullptr;
    QLineEdit* txtOrNo = nullptr;
    QLabel* lblAmount = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QRadioButton* optPay = nullptr;
    QRadioButton* optService = nullptr;
    QLabel* lblDiscount = nullptr;
    QLineEdit* txtNetAmount = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtGross = nullptr;
    widgets::EntryGrid* grdInput = nullptr;
    QLabel* lblCompany = nullptr;
    QPushButton* cmdCDF = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
};

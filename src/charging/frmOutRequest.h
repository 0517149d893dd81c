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
#include <functional>
#include <memory>

#include "charging/request_window.h"

class clsPDAF;

class frmOutRequest : public charging::RequestWindow {
    Q_OBJECT
public:
    frmOutRequest();
    ~frmOutRequest() override;
    static frmOutRequest& Default() { return session::instance<frmOutRequest>(); }

    // Set by the caller before Show, with CashBasis, CashOrNum, CashPrice (the receipt's amount),
    // RequestNum and NurseCommnunication.
    QString Idnumber;  // the registration; a walk-in's hospital number
    QString RoomID;    // the room shown

    // Fresh at each opening.
    QString AccountNum;

    // After the closing question, the patient finder's type list is set to the type of this
    // opening ("Walk-In" or "Out-Patient"); nothing happens while unset.
    std::function<void(const QString& patientType)> SetFinderPatientType;

    // Posts every line in one transaction; True when committed. Refuses, posting nothing, a
    // patient not found, a grid without lines, lines already posted and (a paying patient's ward
    // request) lines without a reader. ChargeSlip is then the slip; a walk-in's receipt.
    bool Save_Data();

    // The window's own fund object, made on first use.
    clsPDAF& PatientFund();

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    QString DischargeNumber() const override { return Idnumber; }
    void Focus_First() override;
    void Show_Opener() override;
    void Enter_DeptCell() override;
    void Search_OtherRevenue(const QString& strCode) override;
    // Net and Discount of a row from its own amount; a professional fee row has none.
    void Price_Line(int row) override;
    void Show_Totals() override;
    void Show_TotalsAfterKey() override;
    void enableSaving(bool on) override;

private:
    void cmdSave_Click() override;
    void cmdSavePrint_Click() override;
    void cmdCDF_Click() override;
    bool Load_WalkIn();
    bool Load_OutPatient();
    void Load_Discount();
    void Load_PreviousRecord();
    void Fill_WardRequest();
    void Fill_CashReceipt();
    void Check_Fund();
    void Show_FundView();
    void Print_ChargeSlip(const QString& RefNum);

    std::unique_ptr<clsPDAF> m_fund;
    bool m_patientFound = false;  // the finder of this opening returned the patient
    bool m_fundCompany = false;   // the patient's account is with a fund company (asked once per opening)
    bool m_fundPays = false;      // a fund company with a balance: no discount is given
    QString m_discountType;       // the patient's discount type of this opening; "" none
    bool m_posted = false;        // the lines of this opening are saved

    QLabel* lblDiscount = nullptr;
    QLineEdit* txtNetAmount = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLabel* lblCompany = nullptr;
};

#pragma once
// Out-patient request entry ("OutPatient Request Entry"): what is charged to a patient who is
// not admitted, on the entry grid grdInput. Here the grid: its set-up, the item, medicine,
// supply, professional fee and reader lookups, out-patient prices, each line's net and discount
// under the patient's discount, and the gross, net and discount totals.
//
// Grid columns: 1 Dept.ID, 2 Code, 3 Description, 4 Type, 5 Quantity, 6 Amt/Item, 7 Amount,
// 8 Net, 9 Discount, 10 Revenue, 11 DoctorsID, 12 Doctor, 13 Doctor Fee, 14 (sends the cursor
// back to 1), 15 stock location and 16 inventory code of the line's department.
#include <QString>

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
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
    static frmOutRequest& Default() { return session::instance<frmOutRequest>(); }

    QString Idnumber;  // the registration, set by the caller before Show
    QString RoomID;    // the room shown

    QString RevenueCodeList;  // the revenue codes, each followed by CR/LF
    bool LookupFailed = false;
    bool SaveInProgress = false;  // True while the save reads the lines

    // Lays the grid out; once per opening, before any line is filled.
    void Initialize_TableInput();
    // A medicine or supply into the current row at its out-patient price.
    void Search_Drug(const QString& strCriteria, const QString& strLocation);

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;

private slots:
    void grdInput_EnterCell();
    void grdInput_CellLookup();
    void grdInput_CellChange();
    void grdInput_KeyPress(int& KeyAscii);

private:
    void Load_RevenueCodeList();
    void Search_RevenueLocation(const QString& strDeptID);
    void Search_OtherRevenue(const QString& strCode);
    void Toggle_FreeTextItem();
    // Net and Discount of a row from its own amount; a professional fee row has none.
    void PriceDiscount(int row);
    void ShowTotals();

    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtNetAmount = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtGross = nullptr;
    widgets::EntryGrid* grdInput = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
};

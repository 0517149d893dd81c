#pragma once
// In-patient request entry ("Request Entry"): the exams, medicines and supplies charged to one
// admission, on the entry grid grdInput. Here the grid: its set-up, the item, medicine, supply
// and reader lookups from its cells, the pricing by room class, the free-text item "36", the
// running gross amount, and the reader check the save makes.
//
// Grid columns: 1 Dept.ID, 2 Code, 3 Description, 4 Type, 5 Quantity, 6 Amount, 7 Amt/Item,
// 8 Revenue, 9 DoctorID, 10 Doctor, 11 Doctors Fee, 12 (sends the cursor back to 1),
// 13 stock location and 14 inventory code of the line's department, 15 nothing.
#include <QString>

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
namespace widgets { class EntryGrid; }

class frmRequest : public ui::Form {
    Q_OBJECT
public:
    frmRequest();
    static frmRequest& Default() { return session::instance<frmRequest>(); }
    bool isMdiChild() const override { return true; }

    QString PatIdNum;  // the admission, set by the caller before Show

    QString RevenueCodeList;  // the revenue codes, each followed by CR/LF
    bool LookupFailed = false;
    bool SaveInProgress = false;  // True while the save reads the lines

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
    void showGross();

    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtGross = nullptr;
    widgets::EntryGrid* grdInput = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
};

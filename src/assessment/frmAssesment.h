#pragma once
// "Assesment Entry - OPD Rate": a cash-basis assessment of a regular or confined patient, its
// lines priced at the out-patient rate on the entry grid, saved under a new assessment number
// (one transaction, the counters under their row lock) and its slip printed. A modal dialog; the
// main window chooses the patient type before showing it.
#include <QString>

#include "platform/ui/form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace widgets { class EntryGrid; }

class frmAssesment : public ui::Form {
    Q_OBJECT
public:
    frmAssesment();
    static frmAssesment& Default() { return session::instance<frmAssesment>(); }

    // The opener's choice: Confined patients (in-patients) or Regular patients.
    void SetPatientType(bool confined);

    void Initialize_TableInput();
    // The next assessment number, shown; nothing is reserved.
    void AssignBatchNo();
    // The save; True when committed.
    bool SaveAssessment();

    // Kept after a save, for the slip.
    QString AssessmentNum;
    QString SavedHospNum;
    QString SavedIdNum;

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    // While the grid holds lines not saved: "Save changes?"; Yes saves first, and a save refused
    // keeps the window open.
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Find();
    void txtPatName_Change();
    void txtPatName_Enter();
    void txtPatName_Validate();
    void cmdNext_Click();
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void grdInput_CellLookup();
    void grdInput_KeyPress(int& KeyAscii);
    void grdInput_EnterCell();
    void grdInput_CellChange();
    // The reader's columns open on a section exam line, closed on any other.
    void Follow_Department(int row);
    // What refuses the save of the line at row (empty when it holds), and the column to show.
    QString Check_Line(int row, int& col) const;
    // The current column's action; Enter adds those of the quantity and the amount.
    void Run_Action(bool enter, int& KeyAscii);
    void Validate_Department(const QString& strDeptID);
    void Search_ExamCode(const QString& strCode);
    void Search_DoctorCode(const QString& strCode);
    bool Search_Reader(const QString& strCode);
    bool Search_SupplyItem(const QString& strCode, const QString& strLocation);
    void Show_Total();
    // Save and Save and Print: only while a found patient is shown and a line holds an item.
    void Update_Saving();
    int Lines_InUse() const;
    void Print_AssessmentSlip();

    bool m_patientFound = false;
    bool m_itemFound = false;
    bool m_filling = false;
    bool m_saved = false;

    QGroupBox* Frame2 = nullptr;
    QRadioButton* optReg = nullptr;
    QRadioButton* optConfined = nullptr;
    QLineEdit* txtPatName = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtCivilStatus = nullptr;
    QLineEdit* txtBDate = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdnumber = nullptr;
    QLineEdit* txtAssesNo = nullptr;
    QLineEdit* txtGross = nullptr;
    widgets::EntryGrid* grdInput = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool m_confined = false;
};

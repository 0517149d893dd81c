#pragma once
// What the in-patient and out-patient request entry windows do alike: the patient and hospital
// frames, the first activation's refusal of a cleared account, the doctor box, the closing
// question, the entry grid's lay-out, lookups and keys, and the save's and the slip's common
// steps. Each window gives its own columns, grid shape and drug prices, and supplies the steps
// where its rules differ (named hooks below).
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include "common/request_grid.h"
#include "platform/ui/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace db { class Connection; }
namespace widgets { class EntryGrid; }

namespace charging {

// What a window says of a patient whose account is cleared for discharge.
inline const QString kAccountCleared = "Patient`s account is alreary cleared. Contact Billing for Information.";

// The grid columns both windows have, by their number in each window's grid.
struct RequestColumns {
    int dept, code, description, type, quantity, amtItem, amount, revenue, doctorId, doctor, doctorFee, back, location, invCode;
};

// The grid's shape: its column count, widths (twips), titles and the columns the clerk never types.
struct RequestGridShape {
    int cols;
    QList<int> widths;
    QStringList headers;
    QList<int> locked;
};

// The drug and supply list of a window: the list's titles and which selling price a line takes.
struct RequestDrugList {
    QString csrTitle;   // the supplies list (location "32")
    QString drugTitle;  // any other location
    bool outPatientPrice;
};

class RequestWindow : public ui::Form {
    Q_OBJECT
public:
    bool CashBasis = false;  // the charges were paid on an official receipt
    QString CashOrNum;       // the official receipt (cash basis only)
    double CashPrice = 0;
    QString RequestNum;      // the ward request (nurse communication only)
    bool NurseCommnunication = false;  // opened from the nurse communication list

    QString ChargeSlip;  // the charge slip of the last save

    // Fresh at each opening.
    QString RequestDoctorID;
    QString AccountCompany;
    QString PrevCivilStatus;
    QString PrevDateRequested;
    QString PrevRemarks;
    QStringList NurseRequestNums;  // entry i is grid row i's ward request; entry 0 unused
    bool FirstActivation = false;
    bool CloseWithoutAsking = false;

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
    // The patient this opening holds, as its boxes show him: "LAST, FIRST (number)"; empty
    // while the window is closed. A hand-over refuses to change an opening that holds one.
    QString HeldPatient() const;

protected:
    RequestWindow(const RequestColumns& columns, RequestGridShape shape, RequestDrugList drugs, QString typedDoctorSeparator);

    bool eventFilter(QObject* watched, QEvent* event) final;
    void Form_Unload(bool& cancel) override;

    // --- what a window's buildUi uses
    // The patient's boxes, created in the order given; names as long as nameLength.
    QGroupBox* buildPatientFrame(QWidget* w, int nameLength, const QList<QLineEdit* RequestWindow::*>& order);
    // The hospital numbers, room, receipt and doctor boxes; its layout is a QGridLayout.
    QGroupBox* buildHospitalFrame(QWidget* w);
    // Pay or Service, shown and never chosen here.
    QGroupBox* buildClassification(QWidget* parent);
    // The four buttons, created in this order: each window lays them out itself.
    void buildButtons(QWidget* w, const QList<QPushButton* RequestWindow::*>& order);
    // The buttons' and the grid's handlers.
    void connectEvents();
    // The window's fixed size: at least minW × minH twips, and room for every grid column. With
    // tallAsRoom the window takes the whole height of its room and the grid the height to spare.
    void Fit_Window(QWidget* w, int minW, int minH, bool tallAsRoom = false);

    // --- what a window's Form_Load uses
    // Forgets the last opening: the fields above, the window at the top left, the receipt boxes off.
    void Reset_Opening();
    void Enable_Receipt(bool on);
    // An empty grid of n pre-filled lines and the one below them.
    void Prepare_Lines(int n);
    // The cursor on the first line's Dept.ID.
    void Place_Cursor();
    // The columns every pre-filled exam line has alike.
    void Fill_ExamLine(int row, const QString& dept, const QString& code, const QString& exam, const QString& quantity);
    // A section item looked up into the current row (code, description, STATION, 1, revenue QN);
    // False when not found, told unless the clerk gave up the pick.
    bool Fill_SectionItem(const QString& strCode);

    // --- the save's checks
    // A section item line whose code is not on file (a lookup told "Item Code does not exist."
    // and the clerk went on): the message names the line and its code, and True refuses the save.
    bool Refuse_UnknownItem();

    // --- the save's and the slip's end
    // Runs post in one transaction, handing it the server's time; True when committed. A failure
    // rolls everything back, writes its reason to the program log and says "Data Not Successfully
    // Saved." after the rollback.
    bool Post_Lines(const std::function<void(const QDateTime& serverDate)>& post);
    // The lines of this opening are posted: nothing more is typed or saved here.
    void Lines_Posted();
    // Closes through the closing question whatever the grid holds (Exit, and Save's close).
    void Close_Asking();
    // A line typed or filled and not saved yet: the close box and Escape ask only then.
    bool Has_UnsavedLines() const;
    // The slip's first twenty values; the rest of them are the window's.
    QList<QVariant> SlipValues(const QString& RefNum, const QString& remarks, const QString& printDate, const QString& age,
                               const QString& hostCode) const;

    // --- hooks
    // The number a cleared account is looked up by.
    virtual QString DischargeNumber() const = 0;
    // Where the cursor goes once the first activation let the patient through.
    virtual void Focus_First();
    // Shows the opener again after the closing question was answered Yes.
    virtual void Show_Opener() = 0;
    // The Dept.ID cell entered: its drop-down list.
    virtual void Enter_DeptCell() = 0;
    // A section item's price, after Fill_SectionItem found it.
    virtual void Search_OtherRevenue(const QString& strCode) = 0;
    // A line's amount changed (a lookup, its quantity, a typed amount).
    virtual void Price_Line(int row);
    // The totals after a typed amount, and after a key in the grid.
    virtual void Show_Totals() = 0;
    virtual void Show_TotalsAfterKey() { Show_Totals(); }
    virtual void enableSaving(bool on);

    virtual void cmdSave_Click() = 0;
    virtual void cmdSavePrint_Click() = 0;
    virtual void cmdCDF_Click() = 0;
    void cmdClose_Click();
    void Close_ByEscape();
    void grdInput_EnterCell();
    void grdInput_CellLookup();
    void grdInput_CellChange();
    void grdInput_KeyPress(int& KeyAscii);

    void Form_Activate();
    void txtDoctor_KeyPress(int& KeyAscii);
    // The doctor picked into the doctor box, his code kept as the request's doctor.
    void pickDoctor(const QString& criteria, const QString& separator);
    void Load_RevenueCodeList();
    void Search_RevenueLocation(const QString& strDeptID);
    void Toggle_FreeTextItem();
    // A quantity typed into row's cell that is no whole number of at least 1 is refused with a
    // message, the cell keeping what it held; false then.
    bool Check_Quantity(int row);
    // Whether the Code cell of row may be looked up (a paid line may not).
    virtual bool Lookup_Allowed(int row) const;
    // What refuses the save of these grid rows before anything is written: a quantity that is
    // no whole number, a fee line without a positive fee; empty when they may be saved.
    QString Check_Lines(const QList<int>& rows) const;
    // Gross Amount: the sum of the Amount column.
    QString grossText(const char* format) const;

    bool m_linesPosted = false;  // this opening's lines are saved
    bool m_askToClose = false;   // the close came from Exit or Save, which always ask

    const RequestColumns m_cols;
    const RequestGridShape m_shape;
    const RequestDrugList m_drugs;
    const QString m_typedDoctorSeparator;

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
    QRadioButton* optPay = nullptr;
    QRadioButton* optService = nullptr;
    QLineEdit* txtGross = nullptr;
    widgets::EntryGrid* grdInput = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdCDF = nullptr;
};

// --- steps of both saves, inside the save's transaction

// The next charge slip number ("C" number "W"), drawn under the counter's lock.
QString NextChargeSlip(db::Connection& c);
// The next request number, drawn under the counter's lock.
QString NextRequestNum(db::Connection& c);

// A ward request's line taken over by the slip refNum: its nurse communication row and its nurse
// log book row, when on file, are marked "X" under the slip.
struct WardLine {
    QString patientType;  // "I" or "O"
    QString code;
    QString commIdNum;  // the number the communication row is checked with
    QString logIdNum;   // the number the log book row is checked with
    QString wardRequest;
};
// A line whose communication row no longer waits (taken over or revoked on another workstation)
// fails the whole save with WardRequestGone.
void TakeOver_WardLine(db::Connection& c, const WardLine& line, const QString& refNum, const QString& user, const QDateTime& serverDate);

struct WardRequestGone : std::runtime_error {
    explicit WardRequestGone(const QString& request)
        : std::runtime_error("the ward request is no longer pending"), wardRequest(request)
    {
    }
    QString wardRequest;
};

// A doctor's or professional fee line: its amount is the fee the clerk types.
bool IsFeeLine(const QString& dept, const QString& revenue);
// What a fee line's Amount must be; the message that refuses the save of line n otherwise.
QString FeeLineMessage(int line);

}  // namespace charging

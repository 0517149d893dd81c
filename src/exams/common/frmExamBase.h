#pragma once
// The base of every result window. It owns the shared course of a result: the contract through
// which the result lists open it, the patient, admission and log book header, the doctor, reader,
// fellow and zip code lookups, the four buttons with their verified and unverified states,
// Save_Heart as one transaction, verification through the password dialog and the report.
//
// A window supplies its record, its binding table (controls to record fields), its key table,
// its caption, form type letter and report, and overrides the named hooks where its course
// differs; every hook's default is the reference course.
//
//   class frmResultX : public exams::frmExamBase {
//   public:
//       frmResultX() : frmExamBase({"CAPTION", "X", "\\ResultX.rpt", "CAPTION"}) {}
//   protected:
//       exams::ExamRecord& record() override { return gX(); }
//       void buildExam(QWidget* body) override;           // the window's own controls
//       std::vector<exams::Binding> bindings() override;   // the controls of the record's fields
//       std::vector<exams::KeyRule> keys() override;        // Enter and apostrophe per box
//   };
#include <QString>
#include <functional>
#include <vector>

#include "exams/common/bindings.h"
#include "exams/common/result_steps.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace db { class Connection; }
namespace widgets { class DateTimePicker; }

namespace exams {

class ExamRecord;

// What a window is: its caption, the letter its results are logged with, its report file in the
// program's folder and the report viewer's caption.
struct ExamWindow {
    QString caption;
    QString formType;
    QString reportFile;
    QString viewerCaption;
};

// One row of a key table. Enter: next takes the focus, or enter runs; the key still reaches the
// box. apostrophe: a typed apostrophe becomes a backquote.
struct KeyRule {
    QWidget* box = nullptr;
    QWidget* next = nullptr;
    bool apostrophe = false;
    std::function<void()> enter;
};

class frmExamBase : public ui::Form {
    Q_OBJECT
public:
    explicit frmExamBase(ExamWindow window);
    ~frmExamBase() override;

    // The contract, set by the opener before the window shows.
    bool ShowRecord = false;  // false: first result of a pending request; true: a saved result reopened
    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;

    // Saves the log book row, the record and, on a first result's first save, the request's
    // status changes, in one transaction; true when it committed.
    bool Save_Heart();

    const ExamWindow& description() const { return m_window; }
    // The controls bound to the record's fields, as a save copies them.
    std::vector<Binding> boundControls() { return bindings(); }

    // Adds the four reader titles to the reader-title box (once more at each call).
    void FillCombo_Title();

    // Copies the controls into the record, and the record into the controls (one loop each).
    void FillExamRecord();
    void ShowExamRecord();

    // Messages of the window.
    static constexpr const char* kSaved = "Data Successfully Saved.";
    static constexpr const char* kNotSaved = "Data Not Successfully Saved.";
    static constexpr const char* kTaken = "The request was revoked or resulted on another workstation.";

protected:
    // --- what a window supplies
    virtual ExamRecord& record() = 0;
    virtual void buildExam(QWidget* body) = 0;
    virtual std::vector<Binding> bindings() = 0;
    virtual std::vector<KeyRule> keys() { return {}; }
    // The fellow row shows on the windows that save a fellow.
    virtual bool hasCardioFellow() const { return false; }
    // The reader-title box (cmbCardioTitle) beside the reader: filled by FillCombo_Title, shown
    // from a reopened result's log book row, logged trimmed as value 14.
    virtual bool hasReaderTitle() const { return false; }

    // --- named hooks; each default is the reference course
    // The database objects the window names.
    virtual const ExamStatements& statements() const { return kCardioStatements; }
    // Before the patient and log book header are read, and after it was read (found: the log
    // book row of a reopened result, or the master row of a first one, was there), before the
    // saved record is loaded into the window.
    virtual void beforeHeader() {}
    virtual void afterHeader(bool found) { (void)found; }
    // Inside the save's transaction, after the record's save; a throw fails the whole save.
    virtual void insideSave(db::Connection& c) { (void)c; }
    // After the commit, before Save_Heart returns true.
    virtual void afterCommit() {}
    // Verify stamps the verifier without saving first; only a result with its log book row.
    virtual bool verifyWithoutSaving() const { return false; }
    // The preview of Save/Preview may be printed.
    virtual bool previewPrinting() const { return false; }
    // The save button previews the report ("&Save/Preview"); without, it is "&Save" and closes
    // the window after a good save.
    virtual bool saveShowsReport() const { return true; }
    // Print / Save stamps the printing employee as the verifier; without, it stamps nothing and
    // closes the window when the viewer closes.
    virtual bool printStampsVerifier() const { return true; }
    // The result date picker's label.
    virtual QString resultDateCaption() const { return "Date/Time:"; }
    virtual QString viewerCaption() const { return m_window.viewerCaption; }
    // The result's report file in the program's folder.
    virtual QString reportFile() const { return m_window.reportFile; }
    // Log book values 11 (form type), 13 (treadmill protocol) and 14 (reader title).
    virtual QString logBookFormType() const { return m_window.formType; }
    virtual QString logBookTreadmillType() const { return {}; }
    virtual QString logBookReaderTitle() const;
    // Enter in the reader id box.
    virtual void txtReaderId_Enter() { cmdReader_Click(); }
    // The box that takes the focus after the zip code browse picked an address.
    virtual QWidget* afterZipBrowse();
    // Header boxes the window saves itself, not through its record: they stay editable.
    virtual std::vector<QLineEdit*> headerBoxesSavedByWindow() { return {}; }

    // Enter's own reader lookup: the pick in search mode, the reader as "DR. " first and last
    // name, and on a pick a Tab to the next box.
    void lookUpReaderByEnter();
    // The result counts as verified by id from here on; the technician label shows the technician,
    // " / " and the verifier's name.
    void markVerified(const QString& id, const QString& name);
    // The record holds this request's saved values (loaded at opening, or saved by this window).
    bool recordLoaded() const { return m_recordLoaded; }

    // --- the window's state while open
    QString strExamCode;
    QString strPatientType;
    QString strNurseRequestNum;
    QString strFormType;
    QString strVerifyID;
    bool blnBrowseZip = false;

    // --- the header's controls (null while not loaded)
    QLineEdit *txtLname = nullptr, *txtFname = nullptr, *txtMname = nullptr;
    QLineEdit *txtBdate = nullptr, *txtAge = nullptr, *txtSex = nullptr;
    QLineEdit *txtHospNum = nullptr, *txtIdNum = nullptr, *txtAdmDate = nullptr;
    QLineEdit *txtRoom = nullptr, *txtRequestNum = nullptr, *txtTransDate = nullptr;
    QLineEdit* txtOccupation = nullptr;
    QLineEdit *txtHeight = nullptr, *txtWeight = nullptr, *txtBP = nullptr;
    widgets::DateTimePicker* txtResultDate = nullptr;
    QLineEdit* txtPhoneNum = nullptr;
    QLineEdit *txtHouseStreet = nullptr, *txtBarangay = nullptr, *txtZipCode = nullptr, *txtTown = nullptr;
    QPushButton* cmdReader1 = nullptr;
    QLineEdit *txtDoctorId = nullptr, *txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit *txtReaderId = nullptr, *txtReader = nullptr;
    QPushButton* cmdReader = nullptr;
    QLineEdit *txtCardioFellowID = nullptr, *txtCardioFellow = nullptr;
    QPushButton* cmdCardioFellow = nullptr;
    QLineEdit* txtTechnician = nullptr;
    QPushButton *cmdSave = nullptr, *cmdVerify = nullptr, *cmdPrint = nullptr, *cmdCancel = nullptr;
    QComboBox* cmbCardioTitle = nullptr;  // with hasReaderTitle()

    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void cmdSave_Click();
    void cmdVerify_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdDoctor_Click();
    void cmdReader_Click();
    void cmdCardioFellow_Click();
    void cmdReader1_Click();
    void txtDoctorId_Change();

private:
    void loadPatient();
    void loadHeader();
    // false: the zip code is not known and the focus stays in its box.
    bool txtZipCode_Validate();
    // The request master and nurse rows of a first result; throws RequestTaken when the master
    // row no longer waits for its result.
    void setFirstResultStatuses(db::Connection& c);
    void showReport(bool printable);

    ExamWindow m_window;
    std::vector<Binding> m_bindings;
    std::vector<KeyRule> m_keys;
    bool m_recordLoaded = false;  // the record holds this request's saved values
    bool m_statusesSet = false;   // this window has set the first result's statuses
    QString m_technician;         // the technician on the technician line, without a verifier
};

}  // namespace exams

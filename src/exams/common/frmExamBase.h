#pragma once
// The base of every result window. It owns the shared course of a result: the contract through
// which the result lists open it, the patient, admission and log book header, the doctor, reader,
// fellow and zip code lookups, the four buttons with their verified and unverified states,
// Save_Heart as one transaction, verification through the password dialog and the report.
//
// A window takes its form row from the registry (exams/common/exam_form.h: caption, letter,
// report, statements and policies), supplies its record and its control rows
// (exams/common/exam_controls.h), from which the base makes, places, binds and Enter-walks its
// controls and holds them by name, and overrides the named hooks where its course differs; every
// hook's default is the reference course.
//
//   class frmResultX : public exams::frmExamBase {
//   public:
//       frmResultX() : frmExamBase(exams::ExamForm::of("X")) {}
//   protected:
//       exams::ExamRecord& record() override { return gX(); }
//       exams::ExamLayout layout() const override;          // one row per control
//       std::vector<exams::KeyRule> keys() override;        // only Enters of its own
//   };
//
// A window not yet given rows builds its controls itself (buildExam, bindings, keys).
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "exams/common/bindings.h"
#include "exams/common/exam_controls.h"
#include "exams/common/exam_form.h"
#include "exams/common/result_steps.h"
#include "platform/ui/form.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace db { class Connection; }
namespace widgets { class DateTimePicker; }

namespace exams {

class ExamRecord;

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
    explicit frmExamBase(const ExamForm& form);
    // A window's form is its registry row, never a list of texts.
    frmExamBase(std::initializer_list<QString>) = delete;
    ~frmExamBase() override;

    // The contract, set by the opener before the window shows.
    bool ShowRecord = false;  // false: first result of a pending request; true: a saved result reopened
    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;

    // Saves the log book row, the record and, on a first result's first save, the request's
    // status changes, in one transaction; true when it committed.
    bool Save_Heart();

    const ExamForm& description() const { return m_form; }
    // The controls bound to the record's fields, as a save copies them.
    std::vector<Binding> boundControls() { return bindings(); }
    // The window's control rows (empty for a window that builds its controls itself).
    const ExamLayout& controlRows() const { return m_layout; }
    // The record the window loads and saves.
    ExamRecord& examRecord() { return record(); }
    // A control made from the rows (or a header box a row names), by name; null while the window
    // is closed, or for a name no row gives.
    QWidget* control(const QString& name) const;
    template <class T>
    T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }
    // The caption a row put before its control, by the control's name; null as control() is.
    QLabel* captionOf(const QString& name) const;

    // Adds the four reader titles to the reader-title box (once more at each call).
    void FillCombo_Title();

    // Copies the controls into the record, and the record into the controls (one loop each).
    void FillExamRecord();
    void ShowExamRecord();

    // Messages of the window.
    static constexpr const char* kSaved = "Data Successfully Saved.";
    static constexpr const char* kNotSaved = "Data Not Successfully Saved.";
    // A first result's save refused because the request no longer waits for it (one message).
    static constexpr const char* kSavedElsewhere =
        "Data Not Successfully Saved.\r\nThe result of this request was saved on another workstation.";
    static constexpr const char* kRevoked = "Data Not Successfully Saved.\r\nThe request was revoked.";
    static constexpr const char* kExit = "Changes will be ignored! Do you wish to exit?";

    // Something was typed or picked since the window opened or last saved.
    bool changedSinceSave() const;

protected:
    // --- what a window supplies
    virtual ExamRecord& record() = 0;
    // One row per control below the header; empty for a window that builds them itself.
    virtual ExamLayout layout() const { return {}; }
    // The controls below the header: by default made from the rows.
    virtual void buildExam(QWidget* body);
    // The record's fields by control: by default the rows'.
    virtual std::vector<Binding> bindings();
    // Enter and apostrophe rules of the window's own, ahead of the rows'.
    virtual std::vector<KeyRule> keys() { return {}; }
    // After the rows' controls were made: the widgets no row describes, put in a page's grid.
    virtual void addSpecialWidgets(const std::vector<QGridLayout*>& pages) { (void)pages; }


    // --- the form's policies (its row's fields)
    bool hasCardioFellow() const { return m_form.cardioFellow; }
    bool hasReaderTitle() const { return m_form.readerTitle; }
    const ExamStatements& statements() const { return *m_form.statements; }
    bool verifyWithoutSaving() const { return m_form.verifyWithoutSaving; }
    bool previewPrinting() const { return m_form.previewPrinting; }
    bool saveShowsReport() const { return m_form.saveShowsReport; }
    bool printStampsVerifier() const { return m_form.printStampsVerifier; }
    QString resultDateCaption() const { return m_form.resultDateCaption; }
    // Log book value 11: the form's letter, or the one the header row holds.
    QString logBookFormType() const { return m_form.logBookFormType == LogBookFormType::Header ? strFormType : m_form.formType; }
    // Enter in the reader id box: the reader looked up by Enter, or the reader button.
    void txtReaderId_Enter();

    // --- named hooks; each default is the reference course
    // Before the patient and log book header are read, and after it was read (found: the log
    // book row of a reopened result, or the master row of a first one, was there), before the
    // saved record is loaded into the window.
    virtual void beforeHeader() {}
    virtual void afterHeader(bool found) { (void)found; }
    // Inside the save's transaction, after the record's save; a throw fails the whole save.
    virtual void insideSave(db::Connection& c) { (void)c; }
    // After the commit, before Save_Heart returns true.
    virtual void afterCommit() {}
    virtual QString viewerCaption() const { return m_form.viewerCaption; }
    // The result's report file in the program's folder.
    virtual QString reportFile() const { return m_form.reportFile; }
    // Log book values 13 (treadmill protocol) and 14 (reader title).
    virtual QString logBookTreadmillType() const { return {}; }
    virtual QString logBookReaderTitle() const;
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
    // After a first result's failed save: the message when the request no longer waits for its
    // result (resulted on another workstation, or revoked); "" while it still waits.
    QString takenReason() const;
    // What the user can change, in the window's order: compared to tell unsaved changes.
    QStringList typedValues() const;
    // Unsaved changes asked about as Cancel asks; true when the window may close.
    bool mayClose();
    void showReport(bool printable);

    ExamForm m_form;
    ExamLayout m_layout;
    MadeControls m_made;
    std::vector<Binding> m_bindings;
    std::vector<KeyRule> m_keys;
    bool m_recordLoaded = false;  // the record holds this request's saved values
    bool m_statusesSet = false;   // this window has set the first result's statuses
    bool m_browseRefused = false; // the zip code refused on the browse button's press: its click goes
    QString m_technician;         // the technician on the technician line, without a verifier
    QStringList m_savedValues;    // typedValues() at opening and after the last save
};

}  // namespace exams

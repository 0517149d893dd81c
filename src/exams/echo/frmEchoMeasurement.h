#pragma once
// "ECHO - M-MODE MEASUREMENT": the M-mode and Doppler measurements of a request, typed on two
// tabs, saved through gEchoMeasurement, verified and printed. One program-wide instance, opened
// modally by the echo result windows under their request number; it hands nothing back.
// It is no result window: of their course it takes the control rows (its boxes, their bindings
// and Enter rules), the reader's signature, the verifier's stamp and the report call
// (exams/common).
#include <QString>
#include <vector>

#include "exams/common/bindings.h"
#include "exams/common/exam_controls.h"
#include "exams/common/frmExamBase.h"
#include "platform/ui/form.h"

class frmEchoMeasurement : public ui::Form {
    Q_OBJECT
public:
    frmEchoMeasurement();
    static frmEchoMeasurement& Default() { return session::instance<frmEchoMeasurement>(); }

    // The patient search of the request: the header and the exam id; true when it found a row.
    bool Load_InitPatient(const QString& strIdNum);

    // Inputs of one opening, set before the show; closing clears them.
    QString AdmitNumber;
    QString HospNumber;
    QString TransDate;   // "MM/dd/yyyy": the "Date:" box and the record's ResultDate
    QString RequestNum;
    QString FileNum;
    QString TapeNum;
    QString VerifiedBy;  // the verifier's id; empty while the result is not verified

    // What a result window hands the dialog for its request.
    struct ResultRequest {
        QString admitNumber;
        QString transDate;  // as the window shows it
        QString requestNum;
        QString fileNum;
        QString tapeNum;
        QString verifiedBy;
        QString hospNumber = {};  // the stress echo hands its patient's too
    };
    // The dialog opened modally on a result window's request: the numbers trimmed, the request
    // date as "MM/dd/yyyy". True when the result was not verified and the dialog verified it:
    // verifyId and verifyName then hold the verifier the log book row took.
    static bool OpenForResult(const ResultRequest& r, QString& verifyId, QString& verifyName);

    // The controls bound to the measurement record's fields, as a save copies them.
    std::vector<exams::Binding> boundControls() { return bindings(); }

    static constexpr const char* kReport = "\\ResultECHOMeasurement.rpt";
    static constexpr const char* kViewerCaption = "ECHOCARDIOGRAM";

protected:
    void buildUi(QWidget* w) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cmdSave_Click();
    void cmdVerify_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void ShowExamRecord();
    void FillExamRecord();
    // Writes the tape number on the request's measurement row, when there is one.
    void updateTapeNum();
    bool saveMeasurements();
    std::vector<exams::Binding> bindings();
    // A control of the dialog by name; null while it is closed.
    QWidget* control(const QString& name) const;

    QString m_examId;
    exams::MadeControls m_made;
    std::vector<exams::Binding> m_bindings;
    std::vector<exams::KeyRule> m_keys;
};

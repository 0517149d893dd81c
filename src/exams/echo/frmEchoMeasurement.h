#pragma once
// "ECHO - M-MODE MEASUREMENT": the M-mode and Doppler measurements of a request, typed on two
// tabs, saved through gEchoMeasurement, verified and printed. One program-wide instance, opened
// modally by the echo result windows under their request number; it hands nothing back.
// It is no result window: of their course it takes the binding table, the reader's signature,
// the verifier's stamp and the report call (exams/common).
#include <QString>
#include <array>
#include <vector>

#include "exams/common/bindings.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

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
    // The next control of the tab order after w that can take the focus, its tab shown.
    void focusNext(QWidget* w);
    std::vector<exams::Binding> bindings();

    QString m_examId;
    std::vector<exams::Binding> m_bindings;
    std::vector<QWidget*> m_order;  // the tab order

    QLineEdit *txtIdNum = nullptr, *txtFullName = nullptr, *txtAge = nullptr, *txtDate = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLineEdit *txtRVWall_Dia = nullptr, *txtRVWall_Sys = nullptr, *txtRVDia_Dia = nullptr, *txtRVDia_Sys = nullptr;
    QLineEdit *txtIvs_Dia = nullptr, *txtIvs_Sys = nullptr, *txtIvs_Frac = nullptr;
    QLineEdit *txtLV_Dia = nullptr, *txtLV_Sys = nullptr, *txtLV_Frac = nullptr, *txtLV_DiaVol = nullptr, *txtLV_SysVol = nullptr;
    QLineEdit *txtLV_SV = nullptr, *txtLV_EFTei = nullptr, *txtLV_EF = nullptr, *txtLV_EFsim = nullptr, *txtLV_CO = nullptr;
    QLineEdit *txtLPVW_Dia = nullptr, *txtLPVW_Sys = nullptr, *txtLPVW_Dia_Frac = nullptr, *txtLPVW_IVS = nullptr;
    QLineEdit *txtLPVW_PE = nullptr, *txtLPVW_PEPost = nullptr;
    QLineEdit *txtMITRAL_DE = nullptr, *txtMITRAL_EF = nullptr, *txtMITRAL_ESeptal = nullptr;
    QLineEdit *txtAoatic_AoDia = nullptr, *txtAoatic_LADia = nullptr, *txtAoatic_LAAo = nullptr, *txtAoatic_AoCusp = nullptr;
    QLineEdit *txtAoatic_LVET = nullptr, *txtAoatic_LVPEP = nullptr, *txtAoatic_HR = nullptr;
    std::array<QLineEdit*, 13> txtSpectral{};
    std::array<QLineEdit*, 5> txtOthers{};
    std::array<QLineEdit*, 4> txtColorFlow{};
    std::array<QLineEdit*, 8> txtAbOther{};
    QPushButton *cmdSave = nullptr, *cmdVerify = nullptr, *cmdPrint = nullptr, *cmdCancel = nullptr;
};

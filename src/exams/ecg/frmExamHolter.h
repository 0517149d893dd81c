#pragma once
// The Holter result window (form type "G"): the tape and file numbers, the hook-up and disconnect
// dates and times, the duration as typed, the referring doctor and the interpretation. The hidden
// indications, medication and room boxes are never shown but load and save like the others.
#include "exams/common/frmExamBase.h"

class QFrame;
class QTabWidget;

class frmExamHolter : public exams::frmExamBase {
    Q_OBJECT
public:
    frmExamHolter();

protected:
    exams::ExamRecord& record() override;
    void buildExam(QWidget* body) override;
    std::vector<exams::Binding> bindings() override;
    void beforeHeader() override;
    void afterHeader(bool found) override;

private:
    QLineEdit *txtTapeNum = nullptr, *txtFileNumber = nullptr;
    QFrame* frameDetails = nullptr;
    QLineEdit *txtRefferedBy = nullptr, *txtDuration = nullptr;
    widgets::DateTimePicker *dtHookDate = nullptr, *dtDisconnectDate = nullptr;
    QPlainTextEdit* txtInterpretation = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QPlainTextEdit *txtIndications = nullptr, *txtMedication = nullptr;
    QLineEdit* txtRoomNumber = nullptr;
};

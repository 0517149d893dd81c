#pragma once
// The echocardiogram result window (form type "A"): the result window base with, in its header,
// the file and tape numbers and a date-only result date; the type and quality of study, rhythm,
// heart rate, blood pressure, height, weight and body surface area on the "&DETAILS" tab and the
// interpretation on the "&INTERPRETATION" tab. Height and weight live on the log book row; the
// tape number is written after each save by an update of its own. "Form 2" opens the echo
// measurement dialog on the same request.
#include "exams/echo/frmExamMeasured.h"

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;

class frmResultECHO : public exams::frmExamMeasured {
    Q_OBJECT
public:
    frmResultECHO();

protected:
    exams::ExamRecord& record() override;
    void buildExam(QWidget* body) override;
    std::vector<exams::Binding> bindings() override;
    std::vector<exams::KeyRule> keys() override;
    std::vector<QLineEdit*> headerBoxesSavedByWindow() override { return {txtHeight, txtWeight}; }

    void afterHeader(bool found) override;
    void insideSave(db::Connection& c) override;

private slots:
    void chkContrastStudy_Click();

private:
    void showInterpretation();

    QLineEdit *txtFileNum = nullptr, *txtTapeNum = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QCheckBox *chkMode = nullptr, *chk2Dimensional = nullptr, *chkCombined = nullptr, *chkContrastStudy = nullptr;
    QLineEdit* txtOthersStudy = nullptr;
    QCheckBox *chkPoor = nullptr, *chkFair = nullptr, *chkGood = nullptr;
    QCheckBox *chkRhythmSinus = nullptr, *chkRhythmAtrial = nullptr, *chkRhythmOthers = nullptr;
    QLineEdit *txtRhythmHR = nullptr, *txtRhythmBP = nullptr, *txtBSA = nullptr;
    QPushButton* cmdForm2 = nullptr;
    QPlainTextEdit *txtClinicalFindings = nullptr, *txtCardiacFindings = nullptr, *txtInformationDesired = nullptr;
    QPlainTextEdit *txtInterpretation = nullptr, *txtPertinentFindings = nullptr;
};

#pragma once
// The echocardiogram result window (form type "A"): the result window base with, in its header,
// the file and tape numbers and a date-only result date; the type and quality of study, rhythm,
// heart rate, blood pressure, height, weight and body surface area on the "&DETAILS" tab and the
// interpretation on the "&INTERPRETATION" tab. Height and weight live on the log book row; the
// tape number is written after each save by an update of its own. "Form 2" opens the echo
// measurement dialog on the same request.
#include "exams/echo/frmExamMeasured.h"

class frmResultECHO : public exams::frmExamMeasured {
    Q_OBJECT
public:
    frmResultECHO();

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    std::vector<exams::KeyRule> keys() override;
    std::vector<QLineEdit*> headerBoxesSavedByWindow() override { return {txtHeight, txtWeight}; }

    void beforeHeader() override;
    void afterHeader(bool found) override;
    void insideSave(db::Connection& c) override;

private slots:
    void chkContrastStudy_Click(bool ticked);
};

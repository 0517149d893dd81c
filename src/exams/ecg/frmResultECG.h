#pragma once
// The electrocardiogram result window (form type "D"): the reference result window. Below the
// header, the rates and axis on the "&DETAILS" tab and the interpretation on the
// "&INTERPRETATION" tab. The hidden boxes are never shown but load and save like the others.
#include <QTabWidget>

#include "exams/common/frmExamBase.h"

class frmResultECG : public exams::frmExamBase {
    Q_OBJECT
public:
    frmResultECG();

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    std::vector<exams::KeyRule> keys() override;

private:
    void showInterpretation();
    QTabWidget* tabStrip() const { return control<QTabWidget>("SSTab1"); }
};

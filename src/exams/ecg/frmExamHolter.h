#pragma once
// The Holter result window (form type "G"): the tape and file numbers, the hook-up and disconnect
// dates and times, the duration as typed, the referring doctor and the interpretation, on a blue
// framed panel. The indications, medication and room boxes stand on a tab page inside it that is
// never shown, but load and save like the others.
#include "exams/common/frmExamBase.h"

class frmExamHolter : public exams::frmExamBase {
    Q_OBJECT
public:
    frmExamHolter();

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    std::vector<exams::Binding> bindings() override;
    void beforeHeader() override;
    void afterHeader(bool found) override;
};

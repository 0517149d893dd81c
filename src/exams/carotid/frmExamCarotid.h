#pragma once
// The carotid duplex result window (form type "K", and the pending list's window for a letter
// with no window of its own). Below the header, three tabs: the indications, previous
// procedures and risk factors; the brachial pressures and the velocity table; the right and left
// interpretations. Its rows are the window's whole tab order, the header's boxes among them, and
// Enter moves along it in the findings. It names the section database's objects, looks the reader
// up by Enter itself, saves with "&Save" and closes, and prints without stamping a verifier.
#include "exams/common/frmExamBase.h"

class frmExamCarotid : public exams::frmExamBase {
    Q_OBJECT
public:
    frmExamCarotid();

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
};

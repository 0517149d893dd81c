#pragma once
// The upper-limb arterial duplex result window (form type "J", record gArterialUpper, report
// ResultArterialUpper.rpt): the upper-limb duplex details with the previous scan's date in a date
// picker blank until set, in the duplex windows' colours.
#include "exams/arterial_upper/frmExamUpperDuplex.h"

class frmExamArterialUpper : public exams::frmExamUpperDuplex {
    Q_OBJECT
public:
    frmExamArterialUpper();

protected:
    exams::ExamRecord& record() override;
    // The header's boxes on the information colour, the lookup buttons out of the tab order and
    // the result date with its time.
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    // Verify, the reader title, the result date, and last the previous scan's date.
    std::vector<exams::ControlRow> lastRows(const std::vector<exams::ControlRow>& date) const override;
    // The header's part of the tab order: the technician line after the buttons, and the three
    // "..." lookup buttons outside it.
    std::vector<QWidget*> headerOrder() override;
};

#pragma once
// The details the two upper-limb duplex windows share, the arteriovenous fistula window and the
// upper-limb arterial window, on the duplex part: "&DETAILS 1" (the indications by side with the
// previous scan's date and Cat No, the risk factors with their remarks, the pulses "Femoral",
// "Popliteal", "Post."), "&Details 2" (velocity, reversal, plaque and stenosis of the five arteries
// of each side) and "Details 3" (the right and left conclusions, kept as plain text), their
// fields, Enter and tab order. What differs between the two windows is the previous scan's date
// box (a masked box or a date picker), whether a risk factor box keeps a greyed state, the look of
// the pages and the end of the tab order (lastRows).
//
//   class frmExamX : public exams::frmExamUpperDuplex {
//   public:
//       frmExamX() : frmExamUpperDuplex(exams::ExamForm::of("X"), {exams::IndicationDateBox::Picker, true, true}) {}
//   protected:
//       exams::ExamRecord& record() override { return gX(); }
//   };
#include "exams/duplex/frmExamDuplex.h"

namespace exams {

// What differs between the upper-limb windows.
struct UpperDuplexLook {
    IndicationDateBox dateBox = IndicationDateBox::Masked;
    bool riskStates = false;  // the risk factor boxes keep "2" (greyed) as well as "0" and "1"
    bool coloured = false;    // the pages blue, their captions boxed; the date box wider
};

class frmExamUpperDuplex : public frmExamDuplex {
    Q_OBJECT
public:
    frmExamUpperDuplex(const ExamForm& form, UpperDuplexLook look);
    frmExamUpperDuplex(std::initializer_list<QString>, UpperDuplexLook) = delete;

    static const QStringList kPulses;    // the pulse columns
    static const QStringList kArteries;  // the findings' columns

protected:
    // In tab order: the indications, risk factors, pulses and Cat No, the findings right then
    // left, the conclusions, then the risk remarks and lastRows().
    ExamLayout layout() const override;
    // The end of the tab order after the risk remarks, of the header's controls and the previous
    // scan's date: the reader title, Verify, the previous scan's date and the result date.
    virtual std::vector<ControlRow> lastRows(const std::vector<ControlRow>& date) const;

private:
    UpperDuplexLook m_look;
};

}  // namespace exams

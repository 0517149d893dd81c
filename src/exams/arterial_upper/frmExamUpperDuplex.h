#pragma once
// The details the two upper-limb duplex windows share, the arteriovenous fistula window and the
// upper-limb arterial window, on the duplex part: "&DETAILS 1" (the indications by side with the
// previous scan's date and Cat No, the risk factors with their remarks, the pulses "Femoral",
// "Popliteal", "Post."), "&Details 2" (velocity, reversal, plaque and stenosis of the five arteries
// of each side) and "Details 3" (the right and left conclusions, kept as plain text), their
// fields, Enter and tab order. What differs between the two windows is the previous scan's date
// box (a masked box or a date picker), whether a risk factor box keeps a greyed state, and the end
// of the tab order (lastInOrder).
//
//   class frmExamX : public exams::frmExamUpperDuplex {
//   public:
//       frmExamX() : frmExamUpperDuplex(exams::ExamForm::of("X"), exams::IndicationDateBox::Picker, true) {}
//   protected:
//       exams::ExamRecord& record() override { return gX(); }
//   };
#include "exams/duplex/frmExamDuplex.h"

class QTextEdit;

namespace exams {

class frmExamUpperDuplex : public frmExamDuplex {
    Q_OBJECT
public:
    // riskStates: the risk factor boxes keep "2" (greyed) as well as "0" and "1".
    frmExamUpperDuplex(const ExamForm& form, IndicationDateBox dateBox, bool riskStates);
    frmExamUpperDuplex(std::initializer_list<QString>, IndicationDateBox, bool) = delete;

    static const QStringList kPulses;    // the pulse columns
    static const QStringList kArteries;  // the findings' columns

protected:
    void buildTabs(QTabWidget* tabs) override;
    std::vector<Binding> ownBindings() override;
    // The details after the header: the indications, risk factors, pulses and Cat No, the
    // findings right then left, the conclusions, then the risk remarks and lastInOrder().
    std::vector<QWidget*> detailsOrder() override;
    // The boxes of the three tabs whose Enter moves on (not the date boxes nor the conclusions).
    std::vector<QWidget*> enterToTab() override;
    // The end of the tab order after the risk remarks: the reader title, Verify, the previous
    // scan's date and the result date, in the window's own order.
    virtual std::vector<QWidget*> lastInOrder();

    QTextEdit *txtRightConclusion = nullptr, *txtLeftConclusion = nullptr;
};

}  // namespace exams

#pragma once
// The lower-limb arterial duplex result window (form type "I"), on the duplex part. Below the
// header, four tabs: the indications, risk factors and pulses; the brachial pressures, the wave
// tracings and pressures of six sites per leg and the exercise symptoms; the aorta and the
// velocity, reversal, plaque and stenosis of eight segments per leg; the right and left
// interpretations.
#include "exams/duplex/frmExamDuplex.h"

class frmExamArterialLower : public exams::frmExamDuplex {
    Q_OBJECT
public:
    frmExamArterialLower();

    static constexpr int kSites = 6;     // the wave tracing rows
    static constexpr int kSegments = 8;  // the duplex finding columns

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
};

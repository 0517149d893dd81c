#pragma once
// The lower-limb arterial duplex result window (form type "I"), on the duplex part. Below the
// header, four tabs: the indications, risk factors and pulses; the brachial pressures, the wave
// tracings and pressures of six sites per leg and the exercise symptoms; the aorta and the
// velocity, reversal, plaque and stenosis of eight segments per leg; the right and left
// interpretations.
#include <array>

#include "exams/duplex/frmExamDuplex.h"

class frmExamArterialLower : public exams::frmExamDuplex {
    Q_OBJECT
public:
    frmExamArterialLower();

    static constexpr int kSites = 6;     // the wave tracing rows
    static constexpr int kSegments = 8;  // the duplex finding columns

protected:
    exams::ExamRecord& record() override;
    void buildTabs(QTabWidget* tabs) override;
    std::vector<exams::Binding> ownBindings() override;
    std::vector<QWidget*> detailsOrder() override;
    std::vector<QWidget*> enterToTab() override;

private:
    using Sites = std::array<QLineEdit*, kSites>;
    void buildDetails2(QWidget* page);
    void buildDetails3(QWidget* page);
    void buildInterpretation(QWidget* page);

    QLineEdit *txtRightResting = nullptr, *txtLeftResting = nullptr, *txtRightPostStress = nullptr, *txtLeftPostStress = nullptr;
    Sites txtRightAmplitude{}, txtRightNotch{}, txtRightPressure{}, txtLeftAmplitude{}, txtLeftNotch{}, txtLeftPressure{};
    QLineEdit* txtExerciseSymptoms = nullptr;
    std::array<QLineEdit*, 5> txtAorta{};
    QTextEdit *txtInterpretationR = nullptr, *txtInterpretationl = nullptr;
};

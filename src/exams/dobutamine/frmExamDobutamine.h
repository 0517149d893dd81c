#pragma once
// The dobutamine stress echocardiogram result window (form type "F"). The header adds the tape
// and file numbers and the predicted maximum heart rates; below it, three tabs: the referring
// physician with the stage grid (twelve stages, ten findings each) and the extension's minutes;
// the medications, the resting 2D echo and the reasons for stopping; the conclusion with its
// coronary territories, the comments and "M- Mode", which opens the echo measurement dialog on
// the same request. It opens on the third tab.
#include "exams/echo/frmExamMeasured.h"

namespace widgets { class GridEntry; }

class frmExamDobutamine : public exams::frmExamMeasured {
    Q_OBJECT
public:
    frmExamDobutamine();

    // The stage grid: a header row over twelve stages; the label column and ten findings.
    static constexpr int kRows = 13;
    static constexpr int kCols = 11;
    // The stages whose label is saved (Stage1 to Stage3).
    static constexpr int kSavedLabels[] = {8, 11, 12};

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    std::vector<exams::Binding> bindings() override;
    std::vector<exams::KeyRule> keys() override;

private:
    // The stage grid's shape, headings and stage labels.
    void InitStageGrid(widgets::GridEntry& g);
};

#pragma once
// The stress echocardiogram result window (form type "L"): the file and tape numbers in the
// header; three tabs in a frame: the exercise data with "M- Mode" (the echo measurement dialog of
// the same request), the resting echo narrative with the wall-motion grid and its legend, and the
// comments with the conclusion, on which it opens. Every value is typed and stored as text.
// Verify stamps without saving; Enter in the reader id box looks the reader up itself.
#include <array>

#include "exams/echo/frmExamMeasured.h"

namespace widgets { class GridEntry; }

class frmExamStressEcho : public exams::frmExamMeasured {
    Q_OBJECT
public:
    frmExamStressEcho();

    // The grid's rows, top to bottom, as column 0 names them.
    static const std::array<const char*, 4> kViews;

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    std::vector<exams::Binding> bindings() override;
    std::vector<exams::KeyRule> keys() override;
    void beforeHeader() override { InitWallMotionGrid(); }

private:
    void InitWallMotionGrid();
    // The legend and the wall-motion grid under its headings, in their frame on page.
    void addWallMotion(QGridLayout* page);
    // The conclusion's captions in plain type under its bold title, the risk kinds in their lines.
    void lookOfConclusion(QWidget* conclusion);
    // The wall-motion grid; null while the window is closed.
    widgets::GridEntry* wallMotion() const;
};

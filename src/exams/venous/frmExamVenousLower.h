#pragma once
// The lower-limb venous duplex result window (form type "H"), a duplex window: under the header,
// "&DETAILS 1" (thirteen indication rows of each leg, eight risk factors with their remarks, the
// pulses) and "&Details 2" (the CAVA flow and clot, and the right and left findings grids, a row
// per finding and a column per vein segment). Verify stamps a saved result without saving it.
#include <QPointer>

#include "exams/duplex/frmExamDuplex.h"

namespace widgets { class GridEntry; }

class frmExamVenousLower : public exams::frmExamDuplex {
    Q_OBJECT
public:
    frmExamVenousLower();

    // The findings grids' rows (1 to 6) as the record names them, and their labels.
    static const QStringList kKinds;
    static const QStringList kKindLabels;
    // The vein segments, the grids' columns 1 to 10.
    static const QStringList kSegments;

protected:
    exams::ExamRecord& record() override;
    exams::ExamLayout layout() const override;
    // The two findings grids, under the CAVA row.
    void addSpecialWidgets(const std::vector<QGridLayout*>& pages) override;
    // The rows' fields and every cell of the grids.
    std::vector<exams::Binding> bindings() override;
    std::vector<QWidget*> headerOrder() override;
    // The grids after the clot.
    std::vector<QWidget*> tabOrder() override;

private:
    // Both grids: 7 rows by 11 columns, the label column closed to typing, the labels written.
    void InitVenousGrids();

    QPointer<widgets::GridEntry> m_right, m_left;
};

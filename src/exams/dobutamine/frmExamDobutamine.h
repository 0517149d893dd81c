#pragma once
// The dobutamine stress echocardiogram result window (form type "F"). The header adds the tape
// and file numbers and the predicted maximum heart rates; below it, three tabs: the referring
// physician with the stage grid (twelve stages, ten findings each) and the extension's minutes;
// the medications, the resting 2D echo and the reasons for stopping; the conclusion with its
// coronary territories, the comments and "M- Mode", which opens the echo measurement dialog on
// the same request. It opens on the third tab.
#include <array>

#include "exams/echo/frmExamMeasured.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QTabWidget;
class QTextEdit;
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
    void buildExam(QWidget* body) override;
    std::vector<exams::Binding> bindings() override;
    std::vector<exams::KeyRule> keys() override;
    // A verified result's preview prints.

private slots:

private:
    void InitStageGrid();
    void buildDetails(QWidget* tab);
    void buildDetails2(QWidget* tab);
    void buildDetails3(QWidget* tab);
    void setTabChain();
    // Enter as Tab along the window's tab order, its tab brought up.
    void focusAfter(QWidget* box);

    QLineEdit *txtTapeNum = nullptr, *txtFileNum = nullptr;
    QLineEdit *txtPmhr100 = nullptr, *txtPmhr85 = nullptr, *txtPMHR70 = nullptr;
    QGroupBox* frameDetails = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* txtReferringPhysician = nullptr;
    widgets::GridEntry* gdTrans = nullptr;
    QLineEdit* txtMins = nullptr;
    QPlainTextEdit* txtMedications = nullptr;
    QTextEdit* rtfResting2DEcho = nullptr;
    std::array<QCheckBox*, 9> chkReason{};
    QLineEdit *txtArrhythmia = nullptr, *txtOthers = nullptr, *txtSideEffects = nullptr;
    QCheckBox *chkConcNormal = nullptr, *chkConcSubMax = nullptr, *chkConcIschem = nullptr, *chkConcAbnormal = nullptr;
    QFrame* fraAbnormal = nullptr;
    std::array<QCheckBox*, 12> chkUnderAbnormal{};
    QCheckBox* chkComments = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* cmdForm2 = nullptr;
    std::vector<QWidget*> m_tabChain;  // the window's tab order
};

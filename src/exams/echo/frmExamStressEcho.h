#pragma once
// The stress echocardiogram result window (form type "L"): the file and tape numbers in the
// header; three tabs: the exercise data with "M- Mode" (the echo measurement dialog of the same
// request), the resting echo narrative with the wall-motion grid and its legend, and the
// comments with the conclusion, on which it opens. Every value is typed and stored as text.
// Verify stamps without saving; Enter in the reader id box looks the reader up itself.
#include <array>

#include "exams/echo/frmExamMeasured.h"

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QGroupBox;
namespace widgets { class GridEntry; }

class frmExamStressEcho : public exams::frmExamMeasured {
    Q_OBJECT
public:
    frmExamStressEcho();

    // The grid's rows, top to bottom, as column 0 names them.
    static const std::array<const char*, 4> kViews;

protected:
    exams::ExamRecord& record() override;
    void buildExam(QWidget* body) override;
    std::vector<exams::Binding> bindings() override;
    std::vector<exams::KeyRule> keys() override;
    void beforeHeader() override { InitWallMotionGrid(); }

private slots:

private:
    void InitWallMotionGrid();
    QWidget* buildDetails1();
    QWidget* buildDetails2();
    QWidget* buildDetails3();
    // Enter as Tab: the next control of the tabs' order, its tab brought up.
    void focusAfter(QWidget* box);

    QLineEdit *txtFileNum = nullptr, *txtTapeNum = nullptr;
    QTabWidget* SSTab1 = nullptr;
    // "&DETAILS 1"
    QLineEdit* txtRefferedBy = nullptr;
    QPlainTextEdit* txtMedication = nullptr;
    QLineEdit *txtProtocol = nullptr, *txtMets = nullptr, *txtPMHR = nullptr, *txtDoubleProduct1 = nullptr, *txtDoubleProduct2 = nullptr;
    QToolButton* cmdForm2 = nullptr;
    QGroupBox* fraProtocol = nullptr;
    QCheckBox *chkChestPlan = nullptr, *chkChestPlan2 = nullptr;
    QLineEdit *txtStDep1 = nullptr, *txtSTDep2 = nullptr;
    QCheckBox *chkArr1 = nullptr, *chkArr2 = nullptr;
    QLineEdit* txtPresent = nullptr;
    QCheckBox *chkBP1 = nullptr, *chkBP2 = nullptr, *chkHR1 = nullptr, *chkHR2 = nullptr;
    QLineEdit *txtRestingBP = nullptr, *txtPeakBP = nullptr, *txtRestingHR = nullptr, *txtPeakHR = nullptr;
    // "&Details 2"
    QLineEdit *txtReasonForStop = nullptr, *txtEchocardiographic = nullptr;
    QPlainTextEdit* txtResting2DEcho = nullptr;
    widgets::GridEntry* gdEntry = nullptr;
    // "Details 3"
    QPlainTextEdit* txtComments = nullptr;
    QCheckBox *chkNormal = nullptr, *chkAbnormal = nullptr;
    std::array<QCheckBox*, 4> chkLad{}, chkLadMi{}, chkLadIsche{};
    QCheckBox *chkHighRisk = nullptr, *chkLowRisk = nullptr, *chkOthers = nullptr;
    QCheckBox *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    std::array<QLineEdit*, 9> txtConc{};

    std::vector<QWidget*> m_order;  // the tabs' controls in tab order
};

#pragma once
// The carotid duplex result window (form type "K", and the pending list's window for a letter
// with no window of its own). Below the header, three tabs: the indications, previous
// procedures and risk factors; the brachial pressures and the velocity table; the right and left
// interpretations. It names the section database's objects, looks the reader up by Enter itself,
// saves with "&Save" and closes, and prints without stamping a verifier.
#include <array>

#include "exams/common/frmExamBase.h"

class QTabWidget;
class QGroupBox;

class frmExamCarotid : public exams::frmExamBase {
    Q_OBJECT
public:
    frmExamCarotid();

    static constexpr int kRows = 13;  // the velocity table's

protected:
    exams::ExamRecord& record() override;
    void buildExam(QWidget* body) override;
    std::vector<exams::Binding> bindings() override;
    std::vector<exams::KeyRule> keys() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Column = std::array<QLineEdit*, kRows>;
    // Enter as Tab: the next box of the tab order that can take the focus, its tab brought up.
    void focusAfter(QWidget* box);
    void buildDetails1(QWidget* tab);
    void buildDetails2(QWidget* tab);
    void buildInterpretation(QWidget* tab);
    void setTabChain();

    QLineEdit *txtFileNum = nullptr, *txtTapeNum = nullptr, *txtDOB = nullptr, *txtReferral = nullptr;
    QGroupBox* frameDetails = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QCheckBox*, 15> chkIndication{};
    std::array<QLineEdit*, 15> txtIndication{};
    std::array<QCheckBox*, 5> chkPrevious{};
    QLineEdit *txtPrevRCE = nullptr, *txtPrevLCE = nullptr, *txtPCS = nullptr, *txtPCSleft = nullptr, *txtPCSRight = nullptr;
    QLineEdit *txtCATScan = nullptr, *txtOtherData = nullptr, *txtPrevScan = nullptr, *txtCatNo = nullptr;
    widgets::MaskedEdit *dtPreRCE = nullptr, *dtPreLCE = nullptr, *dtPreCS = nullptr, *dtPreScan = nullptr;
    QCheckBox *chkSmoking = nullptr, *chkDiabetes = nullptr, *chkHypercho = nullptr, *chkCOPD = nullptr;
    QCheckBox *chkAngina = nullptr, *chkHypertension = nullptr, *chkFamily = nullptr;
    QLineEdit *txtHypertension = nullptr, *txtFamilyHistory = nullptr;
    QLineEdit *txtRightBrachial = nullptr, *txtRightBruit = nullptr, *txtLeftBrachial = nullptr, *txtLeftBruit = nullptr;
    Column txtRSystole{}, txtRDiastole{}, txtRStenosis{}, txtLSystole{}, txtLDiastole{}, txtLStenosis{};
    QPlainTextEdit *txtInterpretationRight = nullptr, *txtInterpretationLeft = nullptr;
    std::vector<QWidget*> m_tabChain;  // the window's tab order
    std::vector<QWidget*> m_covered;   // the "Vertebral flow" boxes under the wide Systole box
};

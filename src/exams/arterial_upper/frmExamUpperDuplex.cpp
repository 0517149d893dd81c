#include "exams/arterial_upper/frmExamUpperDuplex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exams/common/controls.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/maskedit.h"

namespace exams {

const QStringList frmExamUpperDuplex::kPulses{"Femoral", "Popliteal", "Post."};
const QStringList frmExamUpperDuplex::kArteries{"Subclavian", "Axillary", "Brachial", "Radial", "Ulnar"};

frmExamUpperDuplex::frmExamUpperDuplex(const ExamForm& form, IndicationDateBox dateBox, bool riskStates)
    : frmExamDuplex(form,
                    {.indications = kIndications, .riskFactors = kRiskFactors, .pulses = kPulses, .riskStates = riskStates, .dateBox = dateBox})
{
    connect(this, &ui::Form::unloaded, this, [this] { txtRightConclusion = txtLeftConclusion = nullptr; });
}

void frmExamUpperDuplex::buildTabs(QTabWidget* tabs)
{
    auto* page2 = new QWidget;
    page2->setObjectName("Picture2");
    auto* v2 = new QVBoxLayout(page2);
    v2->addWidget(heading(" Duplex Findings", page2));
    v2->addWidget(buildFindings(page2, {kArteries,
                                        {" Velocity (cm/sec) :", " Reversal :", " Plaque :", " Stenosis (%) :"},
                                        "R I G H T   S I D E",
                                        "L E F T  S I D E",
                                        true}));
    v2->addStretch(1);
    tabs->addTab(page2, "&Details 2");

    auto* page3 = new QWidget;
    page3->setObjectName("Picture3");
    auto* g = new QGridLayout(page3);
    g->addWidget(heading("Interpretation/Conclusion", page3), 0, 0, 1, 2);
    txtRightConclusion = richBox(page3, "txtRightConclusion");
    txtLeftConclusion = richBox(page3, "txtLeftConclusion");
    g->addWidget(new QLabel("R I G H T ", page3), 1, 0, Qt::AlignTop);
    g->addWidget(txtRightConclusion, 1, 1);
    g->addWidget(new QLabel("L E F T", page3), 2, 0, Qt::AlignTop);
    g->addWidget(txtLeftConclusion, 2, 1);
    tabs->addTab(page3, "Details 3");
}

std::vector<Binding> frmExamUpperDuplex::ownBindings()
{
    std::vector<Binding> b = findingBindings({"RVelocity", "RReversal", "RPlaque", "RStenosis", "LVelocity", "LReversal", "LPlaque", "LStenosis"});
    b.push_back(multiLine("RightConclusion", txtRightConclusion));
    b.push_back(multiLine("LeftConclusion", txtLeftConclusion));
    return b;
}

std::vector<QWidget*> frmExamUpperDuplex::detailsOrder()
{
    return all(txtRightIndic, txtLeftIndic, chkRiskFactor, txtPulsesRight, txtPulsesLeft, std::vector<QWidget*>{txtIndicCatNo}, txtRVelocity,
               txtRReversal, txtRPlaque, txtRStenosis, txtLVelocity, txtLReversal, txtLPlaque, txtLStenosis,
               std::vector<QWidget*>{txtRightConclusion, txtLeftConclusion}, txtRiskRemarks, lastInOrder());
}

std::vector<QWidget*> frmExamUpperDuplex::lastInOrder() { return {cmbCardioTitle, cmdVerify, dtIndicDate, txtResultDate}; }

std::vector<QWidget*> frmExamUpperDuplex::enterToTab()
{
    return all(txtRightIndic, txtLeftIndic, chkRiskFactor, txtRiskRemarks, txtPulsesRight, txtPulsesLeft, std::vector<QWidget*>{txtIndicCatNo},
               txtRVelocity, txtRReversal, txtRPlaque, txtRStenosis, txtLVelocity, txtLReversal, txtLPlaque, txtLStenosis);
}

}  // namespace exams

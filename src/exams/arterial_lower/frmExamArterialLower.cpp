#include "exams/arterial_lower/frmExamArterialLower.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exams/arterial_lower/clsArterialLower.h"
#include "exams/common/controls.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/maskedit.h"

namespace {

using exams::heading;
using exams::indexed;

const char* const kSiteRows[] = {"Post. Tibial", "Dorsalis Pedis", "Post stress PT", "Post stress DP", "A B I", "Post. Stress A B I"};

}  // namespace

frmExamArterialLower::frmExamArterialLower()
    : frmExamDuplex(exams::ExamForm::of("I"), {kIndications, kRiskFactors, {"Femoral", "Popliteal", "Post. Tibial", "", "D.Pedis", "Graft"}})
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtRightResting = txtLeftResting = txtRightPostStress = txtLeftPostStress = txtExerciseSymptoms = nullptr;
        txtRightAmplitude = txtRightNotch = txtRightPressure = txtLeftAmplitude = txtLeftNotch = txtLeftPressure = {};
        txtAorta = {};
        txtInterpretationR = txtInterpretationl = nullptr;
    });
}

exams::ExamRecord& frmExamArterialLower::record() { return modHeartStart::gArterialLower(); }

void frmExamArterialLower::buildTabs(QTabWidget* tabs)
{
    const std::pair<const char*, void (frmExamArterialLower::*)(QWidget*)> pages[] = {
        {"&Details 2", &frmExamArterialLower::buildDetails2},
        {"DETAILS 3", &frmExamArterialLower::buildDetails3},
        {"Interpretation", &frmExamArterialLower::buildInterpretation}};
    int n = 2;
    for (const auto& [caption, build] : pages) {
        auto* page = new QWidget;
        page->setObjectName(QString("Picture%1").arg(n++));
        (this->*build)(page);
        tabs->addTab(page, caption);
    }
}

void frmExamArterialLower::buildDetails2(QWidget* page)
{
    using exams::line;
    auto* g = new QGridLayout(page);
    g->addWidget(heading("R I G H T", page), 0, 0, 1, 3, Qt::AlignCenter);
    g->addWidget(heading("L E F T", page), 0, 4, 1, 3, Qt::AlignCenter);
    line(txtRightResting, page, "txtRightResting", 1000);
    line(txtLeftResting, page, "txtLeftResting", 1000);
    line(txtRightPostStress, page, "txtRightPostStress", 1000);
    line(txtLeftPostStress, page, "txtLeftPostStress", 1000);
    const auto pressure = [&](int row, const char* caption, QLineEdit* right, QLineEdit* left) {
        const auto mmHg = [&](QLineEdit* box, int col) {
            auto* h = new QHBoxLayout;
            h->addWidget(box);
            h->addWidget(new QLabel("mmHg", page));
            h->addStretch(1);
            g->addLayout(h, row, col, 1, 3);
        };
        mmHg(right, 0);
        g->addWidget(new QLabel(caption, page), row, 3, Qt::AlignCenter);
        mmHg(left, 4);
    };
    pressure(1, "Brachial (resting)", txtRightResting, txtLeftResting);
    pressure(2, "Brachial (post stress)", txtRightPostStress, txtLeftPostStress);

    for (int side = 0; side < 2; ++side) {
        const int col = side * 4;
        g->addWidget(heading("Wave Tracing", page), 3, col, 1, 2, Qt::AlignCenter);
        g->addWidget(heading("amplitude", page), 4, col, Qt::AlignCenter);
        g->addWidget(heading("notch", page), 4, col + 1, Qt::AlignCenter);
        g->addWidget(heading("Pressure", page), 4, col + 2, Qt::AlignCenter);
    }
    const struct {
        Sites* boxes;
        const char* name;
        int col;
    } arrays[] = {{&txtRightAmplitude, "txtRightAmplitude", 0}, {&txtRightNotch, "txtRightNotch", 1}, {&txtRightPressure, "txtRightPressure", 2},
                  {&txtLeftAmplitude, "txtLeftAmplitude", 4},   {&txtLeftNotch, "txtLeftNotch", 5},   {&txtLeftPressure, "txtLeftPressure", 6}};
    for (int k = 0; k < kSites; ++k) {
        g->addWidget(new QLabel(kSiteRows[k], page), 5 + k, 3, Qt::AlignCenter);
        for (const auto& a : arrays)
            g->addWidget(line((*a.boxes)[k], page, indexed(a.name, k), 1000), 5 + k, a.col);
    }
    auto* symptoms = new QHBoxLayout;
    symptoms->addWidget(new QLabel("Exercise Symptoms:", page));
    symptoms->addWidget(line(txtExerciseSymptoms, page, "txtExerciseSymptoms"), 1);
    g->addLayout(symptoms, 5 + kSites, 0, 1, 7);
    g->setRowStretch(6 + kSites, 1);
}

void frmExamArterialLower::buildDetails3(QWidget* page)
{
    using exams::line;
    auto* v = new QVBoxLayout(page);
    v->addWidget(heading(" Duplex Findings", page));
    auto* aorta = new QHBoxLayout;
    const char* before[] = {" AORTA: Size: ", " Plaque:", " Velocity:", " cm/sec:", " Stenosis:"};
    for (int k = 0; k < 5; ++k) {
        aorta->addWidget(new QLabel(before[k], page));
        aorta->addWidget(line(txtAorta[k], page, indexed("txtAorta", k), 900));
        if (k == 0)
            aorta->addWidget(new QLabel(" cm.", page));
    }
    aorta->addWidget(new QLabel(" %", page));
    aorta->addStretch(1);
    v->addLayout(aorta);
    v->addWidget(buildFindings(page, {{" ILIAC", "Common", "Deep", "SFA", "POP", "A.TIB", "P.TIB", "Peroneal"},
                                      {" Velocity (cm/sec):", " Reversal:", " Plaque:", " Stenosis(%):"},
                                      " Right Side",
                                      " Left Side"}));
    v->addStretch(1);
}

void frmExamArterialLower::buildInterpretation(QWidget* page)
{
    auto* v = new QVBoxLayout(page);
    txtInterpretationR = richBox(page, "txtInterpretationR");
    txtInterpretationl = richBox(page, "txtInterpretationl");
    v->addWidget(heading("R I G H T", page));
    v->addWidget(txtInterpretationR, 1);
    v->addWidget(heading("L E F T", page));
    v->addWidget(txtInterpretationl, 1);
}

std::vector<exams::Binding> frmExamArterialLower::ownBindings()
{
    using namespace exams;
    std::vector<Binding> b{text("RightResting", txtRightResting), text("RightPostStress", txtRightPostStress),
                           text("LeftResting", txtLeftResting), text("LeftPostStress", txtLeftPostStress)};
    const std::pair<const char*, const Sites*> sites[] = {{"RAmplitude", &txtRightAmplitude}, {"RNotch", &txtRightNotch},
                                                          {"RPressure", &txtRightPressure},   {"LAmplitude", &txtLeftAmplitude},
                                                          {"LNotch", &txtLeftNotch},          {"LPressure", &txtLeftPressure}};
    for (const auto& [field, boxes] : sites)
        for (int k = 0; k < kSites; ++k)
            b.push_back(text(field + QString::number(k + 1), (*boxes)[k]));
    b.push_back(text("ExerciseSymptoms", txtExerciseSymptoms));
    for (int k = 0; k < 5; ++k)
        b.push_back(text("Aorta" + QString::number(k + 1), txtAorta[k]));
    for (Binding& f : findingBindings({"RightVelocity", "RightReversal", "RightPlaque", "RightStenosis", "LeftVelocity", "LeftReversal",
                                       "LeftPlaque", "LeftStenosis"}))
        b.push_back(std::move(f));
    b.push_back(multiLine("InterpretationR", txtInterpretationR));
    b.push_back(multiLine("InterpretationL", txtInterpretationl));
    return b;
}

std::vector<QWidget*> frmExamArterialLower::detailsOrder()
{
    // The boxes whose Enter moves on, then the title, Verify, the interpretations and the two dates.
    std::vector<QWidget*> order = enterToTab();
    order.insert(order.end(), {cmbCardioTitle, cmdVerify, txtInterpretationR, txtInterpretationl, dtIndicDate, txtResultDate});
    return order;
}

std::vector<QWidget*> frmExamArterialLower::enterToTab()
{
    // In tab order: the left segments from stenosis back to velocity.
    return all(txtRightIndic, txtLeftIndic, chkRiskFactor, txtRiskRemarks, txtPulsesRight, txtPulsesLeft,
               std::vector<QWidget*>{txtIndicCatNo, txtRightResting, txtLeftResting, txtRightPostStress, txtLeftPostStress},
               txtRightAmplitude, txtRightNotch, txtRightPressure, txtLeftAmplitude, txtLeftNotch, txtLeftPressure,
               std::vector<QWidget*>{txtExerciseSymptoms}, txtAorta, txtRVelocity, txtRReversal, txtRPlaque, txtRStenosis, txtLStenosis,
               txtLReversal, txtLPlaque, txtLVelocity);
}

#include "exams/ecg/frmResultECG.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtMath>

#include "exams/common/controls.h"
#include "exams/ecg/clsECG.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"

namespace {

// The hexaxial reference circle: the frontal-plane lead angles in steps of 30 degrees, limb
// leads marked, for reading the axis.
QPixmap hexaxialCircle(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double r = size / 2.0 - 22;
    p.drawEllipse(c, r, r);
    const struct {
        int angle;
        const char* lead;
    } leads[] = {{0, "I"}, {60, "II"}, {120, "III"}, {-30, "aVL"}, {-150, "aVR"}, {90, "aVF"}};
    QFont f = ui::programFont(7);
    p.setFont(f);
    for (int a = -180; a < 180; a += 30) {
        const double t = qDegreesToRadians(double(a));
        const QPointF end(c.x() + r * std::cos(t), c.y() + r * std::sin(t));
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawLine(c, end);
        p.setPen(Qt::black);
        const QPointF label(c.x() + (r + 12) * std::cos(t), c.y() + (r + 12) * std::sin(t));
        QString text = QString::number(a > 0 ? a : a);
        for (const auto& l : leads)
            if (l.angle == a)
                text = QString("%1 %2").arg(l.lead).arg(a);
        p.drawText(QRectF(label.x() - 20, label.y() - 7, 40, 14), Qt::AlignCenter, text);
    }
    return pm;
}

}  // namespace

frmResultECG::frmResultECG() : frmExamBase(exams::ExamForm::of("D"))
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtFileNum = txtTapeNum = txtRate = txtRateP_R = txtRateQRS = txtRateQ_T = txtRange = nullptr;
        txtAxis = txtAxisP = txtAxisQRS = txtAxisT = nullptr;
        txtMedication = txtDescription = txtRhythm = txtInterpretation = txtClinicalInterpretation = nullptr;
        SSTab1 = nullptr;
    });
}

exams::ExamRecord& frmResultECG::record() { return modHeartStart::gECG(); }

void frmResultECG::buildExam(QWidget* body)
{
    using exams::line;
    using exams::lines;

    QHBoxLayout* numbers = exams::numberRow(body, {{"ECG #", &txtFileNum, "txtFileNum"}, {"Tape #", &txtTapeNum, "txtTapeNum"}});
    txtTapeNum->setReadOnly(true);  // never saved

    SSTab1 = new QTabWidget(body);
    SSTab1->setObjectName("SSTab1");
    auto* details = new QWidget;
    details->setObjectName("tabDetails");
    auto* dg = new QGridLayout(details);
    const auto labelled = [&](const QString& label, QWidget* control, int row, int col) {
        auto* l = new QLabel(label, details);
        dg->addWidget(l, row, col);
        dg->addWidget(control, row, col + 1);
        return l;
    };
    line(txtRate, details, "txtRate", 900);
    line(txtRateP_R, details, "txtRateP_R", 900);
    line(txtRateQRS, details, "txtRateQRS", 900);
    line(txtRateQ_T, details, "txtRateQ_T", 900);
    line(txtRange, details, "txtRange", 900);
    line(txtAxis, details, "txtAxis", 900);
    line(txtAxisP, details, "txtAxisP", 900);
    line(txtAxisQRS, details, "txtAxisQRS", 900);
    line(txtAxisT, details, "txtAxisT", 900);
    lines(txtMedication, details, "txtMedication");
    lines(txtDescription, details, "txtDescription");
    lines(txtRhythm, details, "txtRhythm");
    ui::limitTyping(txtMedication, 75);
    ui::limitTyping(txtDescription, 100);
    ui::limitTyping(txtRhythm, 100);
    labelled("Rate A:", txtRate, 0, 0);
    labelled("P-R:", txtRateP_R, 0, 2);
    labelled("QRS:", txtRateQRS, 0, 4);
    labelled("Q-T:", txtRateQ_T, 0, 6);
    QLabel* hidden[] = {labelled("Range:", txtRange, 0, 8), labelled("P. :", txtAxisP, 2, 0), labelled("QRS :", txtAxisQRS, 2, 2),
                        labelled("T. ", txtAxisT, 2, 4), labelled("Medication:", txtMedication, 3, 0),
                        labelled("Description:", txtDescription, 4, 0), labelled("Rhythm", txtRhythm, 5, 0)};
    labelled("         V:", txtAxis, 1, 0);
    for (QLabel* l : hidden)
        l->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtRange, txtAxisP, txtAxisQRS, txtAxisT, txtMedication, txtDescription, txtRhythm})
        w->setVisible(false);
    auto* circle = new QLabel(details);
    circle->setObjectName("picAxis");
    circle->setPixmap(hexaxialCircle(ui::twips(3300)));
    dg->addWidget(circle, 0, 10, 6, 1);
    dg->setColumnStretch(9, 1);
    SSTab1->addTab(details, "&DETAILS");

    auto* interpretation = new QWidget;
    interpretation->setObjectName("tabInterpretation");
    auto* ig = new QVBoxLayout(interpretation);
    lines(txtInterpretation, interpretation, "txtInterpretation");
    txtInterpretation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lines(txtClinicalInterpretation, interpretation, "txtClinicalInterpretation");
    txtClinicalInterpretation->setVisible(false);
    ui::limitTyping(txtClinicalInterpretation, 100);
    ig->addWidget(new QLabel("Interpretation:", interpretation));
    ig->addWidget(txtInterpretation, 1);
    ig->addWidget(txtClinicalInterpretation);
    SSTab1->addTab(interpretation, "&INTERPRETATION");
    SSTab1->setCurrentIndex(0);
    SSTab1->setMinimumHeight(ui::twips(3900));

    exams::stackBody(body, numbers, SSTab1);
}

std::vector<exams::Binding> frmResultECG::bindings()
{
    using namespace exams;
    return {text("RequestNum", txtRequestNum),
            text("FileNum", txtFileNum),
            picker("DateExam", txtResultDate),
            multiLine("ClinicalImpression", txtClinicalInterpretation),
            multiLine("Medication", txtMedication),
            text("Rate", txtRate),
            text("RateP_R", txtRateP_R),
            text("RateQRS", txtRateQRS),
            text("RateQ_T", txtRateQ_T),
            text("RateRange", txtRange),
            text("Axis", txtAxis),
            text("AxisP", txtAxisP),
            text("AxisQRS", txtAxisQRS),
            text("AsisT", txtAxisT),
            multiLine("Description", txtDescription),
            multiLine("Rhytm", txtRhythm),
            multiLine("Interpretation", txtInterpretation)};
}

void frmResultECG::showInterpretation()
{
    SSTab1->setCurrentIndex(1);
    txtInterpretation->setFocus();
}

std::vector<exams::KeyRule> frmResultECG::keys()
{
    const auto interpretation = [this] { showInterpretation(); };
    return {{txtLname, txtRate, false, {}},
            {txtRate, txtRateP_R, true, {}},
            {txtRateP_R, txtRateQRS, true, {}},
            {txtRateQRS, txtRateQ_T, true, {}},
            {txtRateQ_T, txtAxis, true, {}},
            {txtRange, txtAxis, true, {}},
            {txtAxis, nullptr, true,
             [this] {
                 showInterpretation();
                 // The tab strip comes second in the window's focus order from here on.
                 ui::setTabIndex(SSTab1, 1);
             }},
            {txtAxisP, txtAxisQRS, false, {}},
            {txtAxisQRS, txtAxisT, false, {}},
            {txtAxisT, nullptr, false, interpretation},
            {txtDoctor, nullptr, true, {}},
            {txtInterpretation, nullptr, true, {}}};
}

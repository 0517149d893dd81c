/*
 * Lays out the electrocardiogram result on two tabs, measurements first and interpretation second,
 * and draws a reference circle beside the measurements. The key rules lead from the last name to
 * the rate, and from the axis box over to the interpretation tab through showInterpretation().
 * Values go to and from one program-wide record, so two ECG windows open together would share its
 * fields.
 */
#include "exams/ecg/frmResultECG.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtMath>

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
    // The margin of 22 pixels holds the angle labels: their centres lie 12 pixels outside the
    // circle and their boxes reach 7 further up or down, 19 in all. A size of 44 or less would
    // leave no radius.
    const double r = size / 2.0 - 22;
    p.drawEllipse(c, r, r);
    // Each angle must be a multiple of 30 from -180 to 150, or no spoke of the loop below matches
    // it and the lead goes unmarked.
    const struct {
        int angle;
        const char* lead;
    } leads[] = {{0, "I"}, {60, "II"}, {120, "III"}, {-30, "aVL"}, {-150, "aVR"}, {90, "aVF"}};
    QFont f = ui::programFont(7);
    p.setFont(f);
    // Twelve spokes, from -180 to 150; 180 is left out because it would fall on the -180 spoke.
    // The y axis of the pixmap grows downwards, so positive angles run clockwise: 90 has cosine 0
    // and sine 1 and ends at the bottom, where aVF belongs. Negating the sine would turn the
    // diagram upside down.
    for (int a = -180; a < 180; a += 30) {
        const double t = qDegreesToRadians(double(a));
        const QPointF end(c.x() + r * std::cos(t), c.y() + r * std::sin(t));
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawLine(c, end);
        p.setPen(Qt::black);
        const QPointF label(c.x() + (r + 12) * std::cos(t), c.y() + (r + 12) * std::sin(t));
        QString text = QString::number(a > 0 ? a : a);
        // A spoke with a lead gets both, as in "II 60"; one without, such as 30, keeps the bare
        // number.
        for (const auto& l : leads)
            if (l.angle == a)
                text = QString("%1 %2").arg(l.lead).arg(a);
        p.drawText(QRectF(label.x() - 20, label.y() - 7, 40, 14), Qt::AlignCenter, text);
    }
    return pm;
}

}  // namespace

frmResultECG::frmResultECG() : frmExamBase(exams::ExamForm::of("D")) {}

exams::ExamRecord& frmResultECG::record() { return modHeartStart::gECG(); }

exams::ExamLayout frmResultECG::layout() const
{
    using namespace exams;
    using K = ControlKind;
    // These page numbers follow the order of the tab list below, and showInterpretation() relies
    // on the interpretation being tab 1.
    constexpr int details = 0, interpretation = 1;
    // field, kind, name, caption, page, row, column, row span, column span, width, flags, length
    return {"SSTab1",
            3900,
            {{"tabDetails", "&DETAILS", 9}, {"tabInterpretation", "&INTERPRETATION"}},
            {{"RequestNum", K::Line, "txtRequestNum", "", 0, 0, 0, 1, 1, 0, Header},
             {"DateExam", K::Picker, "txtResultDate", "", 0, 0, 0, 1, 1, 0, Header},
             {"FileNum", K::Line, "txtFileNum", "ECG #", kNumberRow, 0, 0, 1, 1, 1500},
             {"", K::Line, "txtTapeNum", "Tape #", kNumberRow, 0, 0, 1, 1, 1500, ReadOnly | NotSaved},
             {"Rate", K::Line, "txtRate", "Rate A:", details, 0, 0, 1, 1, 900, EnterNext | Apostrophe},
             {"RateP_R", K::Line, "txtRateP_R", "P-R:", details, 0, 2, 1, 1, 900, EnterNext | Apostrophe},
             {"RateQRS", K::Line, "txtRateQRS", "QRS:", details, 0, 4, 1, 1, 900, EnterNext | Apostrophe},
             {"RateQ_T", K::Line, "txtRateQ_T", "Q-T:", details, 0, 6, 1, 1, 900, EnterNext | Apostrophe},
             {"RateRange", K::Line, "txtRange", "Range:", details, 0, 8, 1, 1, 900, Hidden | EnterNext | Apostrophe},
             {"Axis", K::Line, "txtAxis", "         V:", details, 1, 0, 1, 1, 900},
             {"AxisP", K::Line, "txtAxisP", "P. :", details, 2, 0, 1, 1, 900, Hidden | EnterNext},
             {"AxisQRS", K::Line, "txtAxisQRS", "QRS :", details, 2, 2, 1, 1, 900, Hidden | EnterNext},
             {"AsisT", K::Line, "txtAxisT", "T. ", details, 2, 4, 1, 1, 900, Hidden},
             {"Medication", K::Lines, "txtMedication", "Medication:", details, 3, 0, 1, 1, 0, Hidden, 75},
             {"Description", K::Lines, "txtDescription", "Description:", details, 4, 0, 1, 1, 0, Hidden, 100},
             {"Rhytm", K::Lines, "txtRhythm", "Rhythm", details, 5, 0, 1, 1, 0, Hidden, 100},
             {"", K::Label, "lblInterpretation", "Interpretation:", interpretation, 0, 0},
             {"Interpretation", K::Lines, "txtInterpretation", "", interpretation, 1, 0, 1, 1, 0, Stretch | ScrollBar | Apostrophe},
             {"ClinicalImpression", K::Lines, "txtClinicalInterpretation", "", interpretation, 2, 0, 1, 1, 0, Hidden, 100}},
            {"Cardiologist"}};
}

void frmResultECG::addSpecialWidgets(const std::vector<QGridLayout*>& pages)
{
    // Created without a parent: adding it to the page's layout gives it one, which then deletes
    // it. Column 10 lies to the right of the measurement boxes, and the span of six rows covers
    // rows 0 to 5 of the details page.
    auto* circle = new QLabel;
    circle->setObjectName("picAxis");
    circle->setPixmap(hexaxialCircle(ui::twips(3300)));
    pages.at(0)->addWidget(circle, 0, 10, 6, 1);
}

void frmResultECG::showInterpretation()
{
    // The page comes up first, so that the box is visible when it is given the focus.
    tabStrip()->setCurrentIndex(1);
    control("txtInterpretation")->setFocus();
}

std::vector<exams::KeyRule> frmResultECG::keys()
{
    // The txtAxis row has no EnterNext flag in layout(); its rule here moves on to the other tab
    // instead. The actions capture this window, so the rules must not be used after it is gone.
    return {{txtLname, control("txtRate"), false, {}},
            {control("txtAxis"), nullptr, true,
             [this] {
                 showInterpretation();
                 // The tab strip comes second in the window's focus order from here on.
                 ui::setTabIndex(tabStrip(), 1);
             }},
            {control("txtAxisT"), nullptr, false, [this] { showInterpretation(); }},
            {txtDoctor, nullptr, true, {}}};
}

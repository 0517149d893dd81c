#include "exams/arterial_upper/frmExamArterialUpper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "exams/arterial_upper/upper_limb_record.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/ui/look.h"

namespace {


const QColor kPage(62, 118, 210);
const QColor kBox(221, 221, 221);
const QColor kHeading(192, 192, 0);
const QColor kRowName(255, 224, 192);
const QColor kFindings(128, 64, 0);

// How a boxed label of the pages looks.
struct Look {
    QColor ground;
    QColor text;  // invalid: the window text colour
    double points = 8.25;
    bool bold = false;
    Qt::Alignment align = Qt::AlignCenter;
};

// The labels of the three pages by their captions (a caption not here is a row name).
const std::vector<std::pair<QStringList, Look>>& looks()
{
    static const std::vector<std::pair<QStringList, Look>> l{
        {QStringList{"RIGHT", "LEFT", "Femoral", "Popliteal", "Post.", "Right", "Left"} + exams::frmExamUpperDuplex::kArteries,
         {kHeading, {}}},
        {{" Date:", " Cat No:"}, {kHeading, {}, 8.25, false, Qt::AlignLeft | Qt::AlignVCenter}},
        {{" Duplex Findings", " Velocity (cm/sec) :", " Reversal :", " Plaque :", " Stenosis (%) :"},
         {kFindings, QColor(0, 255, 0), 9.75, false, Qt::AlignLeft | Qt::AlignVCenter}},
        {{"R I G H T   S I D E", "L E F T  S I D E", "R I G H T ", "L E F T"}, {kRowName, {}, 9.75, true}},
        {{"Interpretation/Conclusion"}, {kRowName, QColor(107, 29, 40)}},
    };
    return l;
}

void paint(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

void box(QLabel* label, const Look& look)
{
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    paint(label, QPalette::Window, look.ground);
    if (look.text.isValid())
        paint(label, QPalette::WindowText, look.text);
    QFont f = label->font();
    ui::setPoints(f, look.points);
    f.setBold(look.bold);
    label->setFont(f);
    label->setAlignment(look.align);
}

// A page of the tabs: blue, its entry boxes grey, its check boxes' captions yellow, its labels
// boxed.
void paintPage(QWidget* page)
{
    page->setAutoFillBackground(true);
    paint(page, QPalette::Window, kPage);
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w))
            paint(w, QPalette::Base, kBox);
        else if (qobject_cast<QCheckBox*>(w))
            paint(w, QPalette::WindowText, QColor(255, 255, 0));
    }
    for (QLabel* label : page->findChildren<QLabel*>()) {
        Look look{kRowName, {}};
        for (const auto& [captions, l] : looks())
            if (captions.contains(label->text()))
                look = l;
        box(label, look);
    }
    // The risk factor and pulse blocks' headings.
    for (QGroupBox* g : page->findChildren<QGroupBox*>())
        g->setStyleSheet("QGroupBox::title { background-color: rgb(192, 192, 0); color: palette(window-text); }");
}

}  // namespace

frmExamArterialUpper::frmExamArterialUpper()
    : frmExamUpperDuplex(exams::ExamForm::of("J"), exams::IndicationDateBox::Picker, true)
{
}

exams::ExamRecord& frmExamArterialUpper::record() { return modHeartStart::gArterialUpper(); }

void frmExamArterialUpper::buildTabs(QTabWidget* tabs)
{
    frmExamUpperDuplex::buildTabs(tabs);
    // The header's boxes on the information colour, as the tool tips.
    QWidget* w = tabs->window();
    const auto information = [](QLineEdit* e) {
        paint(e, QPalette::Base, e->palette().color(QPalette::ToolTipBase));
        e->setProperty("ownBackground", true);
    };
    for (const char* frame : {"fraPatient", "fraHospital", "fraOther"})
        for (QLineEdit* e : w->findChild<QWidget*>(frame)->findChildren<QLineEdit*>())
            information(e);
    for (QLineEdit* e : {txtDoctorId, txtDoctor, txtReaderId, txtReader, txtCardioFellowID, txtCardioFellow, txtFileNum, txtTapeNum})
        information(e);
    // The lookup buttons take a click, never a Tab.
    for (QPushButton* b : {cmdReader1, cmdDoctor, cmdReader, cmdCardioFellow})
        b->setFocusPolicy(Qt::ClickFocus);
    // The result date as "05/09/2005 03:05:PM".
    txtResultDate->setDisplayFormat("MM/dd/yyyy hh:mm:AP");
    for (int t = 0; t < tabs->count(); ++t)
        paintPage(tabs->widget(t));
    // The whole date beside the picker's button.
    dtIndicDate->setFixedWidth(ui::twips(1500));
    // The pulse columns beside their row names.
    if (auto* pulses = qobject_cast<QGridLayout*>(tabs->findChild<QGroupBox*>("fraPulses")->layout()))
        pulses->setColumnStretch(pulses->columnCount(), 1);
}

std::vector<QWidget*> frmExamArterialUpper::headerOrder()
{
    return {txtLname,     txtFname,     txtMname,      txtBdate,    txtAge,      txtSex,       txtHospNum,  txtIdNum,
            txtAdmDate,   txtRoom,      txtRequestNum, txtTransDate, cmdSave,    cmdPrint,     cmdCancel,   txtTechnician,
            SSTab1,       txtCardioFellowID, txtCardioFellow, txtDoctorId, txtReaderId, txtPhoneNum, txtTown, txtZipCode,
            txtBarangay,  txtDoctor,    txtHeight,     txtOccupation, txtReader, txtBP,        txtTapeNum,  txtFileNum,
            txtWeight};
}

std::vector<QWidget*> frmExamArterialUpper::lastInOrder() { return {cmdVerify, cmbCardioTitle, txtResultDate, dtIndicDate}; }

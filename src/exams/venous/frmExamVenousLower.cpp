#include "exams/venous/frmExamVenousLower.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "exams/common/controls.h"
#include "exams/venous/clsVenousLower.h"
#include "platform/ui/form.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/gridentry.h"

namespace {

const QStringList kVenousIndications{"Pain",       "Swelling", "Heat",         "Cord",          "Varicosities",           "Hematoma", "Stasis dermatitis",
                               "Ulceration", "Trauma",   "Previous DVT", "Previous Vein surg/inj", "Other",    "Previous Scan"};
const QStringList kVenousRiskFactors{"Smoking", "Diabetes", "Hypercholesterolemia", "COPD", "Angina", "Hypertension", "Family History", "Hormone"};
const QStringList kVenousPulses{"Femoral", "Popliteal", "Post.", "Tibial", "D.Pedis", "Graft"};

const QColor kPanel(62, 118, 210);
const QColor kFindingsBox(221, 221, 221);
const QColor kCaption(255, 255, 0);
const QColor kHeading(192, 192, 0);
const QColor kRowLabel(255, 224, 192);

void paint(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

// A boxed label on its own ground.
void boxed(QLabel* l, const QColor& ground, Qt::Alignment align)
{
    l->setAutoFillBackground(true);
    paint(l, QPalette::Window, ground);
    paint(l, QPalette::WindowText, Qt::black);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(align | Qt::AlignVCenter);
}

}  // namespace

const QStringList frmExamVenousLower::kKinds{"Sphon", "Phasic", "Augmented", "Reflux", "Compre", "Clot"};
const QStringList frmExamVenousLower::kKindLabels{"Spontaneous", "Phasic", "Augmented", "Reflux", "Compressible", "Clot"};
const QStringList frmExamVenousLower::kSegments{"Iliac", "Common", "DEEP", "FEM", "POPLIT", "A.TIB", "P.TIB", "Peroneal", "G.Saph", "L.Saph"};

frmExamVenousLower::frmExamVenousLower()
    : frmExamDuplex(exams::ExamForm::of("H"), {kVenousIndications, kVenousRiskFactors, kVenousPulses, false, true})
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtCavaFlow = txtClot = nullptr;
        gdEntryRight = gdEntryLeft = nullptr;
    });
}

exams::ExamRecord& frmExamVenousLower::record() { return modHeartStart::gVenousLower(); }

void frmExamVenousLower::buildTabs(QTabWidget* tabs)
{
    // "Hormone" stands beside "Smoking", on the top row of the risk factors.
    if (auto* risks = tabs->widget(0)->findChild<QGroupBox*>("fraRiskFactors"))
        if (auto* g = qobject_cast<QGridLayout*>(risks->layout())) {
            const int last = int(chkRiskFactor.size()) - 1;
            g->removeWidget(chkRiskFactor[last]);
            g->removeWidget(txtRiskRemarks[last]);
            g->addWidget(chkRiskFactor[last], 0, 2);
            g->addWidget(txtRiskRemarks[last], 0, 3);
        }

    auto* page = new QWidget;
    page->setObjectName("Picture2");
    auto* v = new QVBoxLayout(page);
    auto* cava = new QHBoxLayout;
    auto* flow = new QLabel(" CAVA: Flow:", page);
    auto* clot = new QLabel(" Clot:", page);
    boxed(flow, kRowLabel, Qt::AlignLeft);
    boxed(clot, kRowLabel, Qt::AlignLeft);
    cava->addWidget(flow);
    cava->addWidget(exams::line(txtCavaFlow, page, "txtCavaFlow", 3000));
    cava->addWidget(clot);
    cava->addWidget(exams::line(txtClot, page, "txtClot", 3000));
    cava->addStretch(1);
    v->addLayout(cava);
    for (auto [grid, name] : {std::pair{&gdEntryRight, "gdEntryRight"}, std::pair{&gdEntryLeft, "gdEntryLeft"}}) {
        *grid = new widgets::GridEntry(page);
        (*grid)->setObjectName(name);
        (*grid)->setFixedSize(ui::twips(10215), ui::twips(1725));
        (*grid)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        (*grid)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->addWidget(*grid);
    }
    v->addStretch(1);
    tabs->addTab(page, "&Details 2");
    // The result date as "05/09/2005 03:05:PM".
    txtResultDate->setDisplayFormat("MM/dd/yyyy hh:mm:AP");
    InitVenousGrids();
    colour();
}

void frmExamVenousLower::InitVenousGrids()
{
    for (widgets::GridEntry* g : {gdEntryRight, gdEntryLeft}) {
        g->setRows(7);
        g->setCols(11);
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setColWidth(0, 2500);
        for (int c = 1; c <= 10; ++c)
            g->setColWidth(c, 755);
        g->ColDisable(0, true);
        for (int r = 1; r <= 6; ++r)
            g->setTextMatrix(r, 0, kKindLabels[r - 1]);
        g->setTextMatrix(0, 0, g == gdEntryRight ? "RIGHT SIDE" : "LEFT SIDE");
        for (int c = 1; c <= 10; ++c)
            g->setTextMatrix(0, c, kSegments[c - 1]);
        g->setRowHeight(0, 270);
        for (int r = 1; r < g->Rows(); ++r)
            g->setRowHeight(r, 225);
    }
}

void frmExamVenousLower::colour()
{
    // The panels in blue, their boxes light grey, the check boxes' captions yellow, headings olive
    // and row names peach.
    for (int t = 0; t < SSTab1->count(); ++t) {
        QWidget* panel = SSTab1->widget(t);
        panel->setAutoFillBackground(true);
        paint(panel, QPalette::Window, kPanel);
        // Rows of the height of the form's boxes, close together, so the window fits the screen.
        for (QLineEdit* e : panel->findChildren<QLineEdit*>()) {
            paint(e, QPalette::Base, kFindingsBox);
            e->setFixedHeight(ui::twips(285));
        }
        for (QLayout* l : panel->findChildren<QLayout*>()) {
            l->setSpacing(2);
            l->setContentsMargins(4, 2, 4, 2);
        }
        for (QCheckBox* c : panel->findChildren<QCheckBox*>())
            paint(c, QPalette::WindowText, kCaption);
        for (QGroupBox* g : panel->findChildren<QGroupBox*>())
            paint(g, QPalette::WindowText, kCaption);
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (!l->autoFillBackground()) {
                const bool row = kVenousIndications.contains(l->text());
                boxed(l, row ? kRowLabel : kHeading, Qt::AlignHCenter);
                l->setSizePolicy(row ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
            }
    }
    // A column of equal remark boxes beside the risk factors.
    for (QLineEdit* remark : txtRiskRemarks)
        remark->setFixedWidth(ui::twips(2000));
}

std::vector<exams::Binding> frmExamVenousLower::ownBindings()
{
    std::vector<exams::Binding> b{exams::text("CavaFlow", txtCavaFlow), exams::text("Clot", txtClot)};
    for (auto [grid, side] : {std::pair{gdEntryRight, "Right"}, std::pair{gdEntryLeft, "Left"}})
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 10; ++c)
                b.push_back(exams::cell(side + kKinds[r - 1] + QString::number(c), grid, r, c));
    return b;
}

std::vector<QWidget*> frmExamVenousLower::headerOrder()
{
    return {txtLname,      txtFname,  txtMname,    txtBdate,   txtAge,      txtSex,       txtHospNum,  txtIdNum,   txtAdmDate,
            txtRoom,       txtRequestNum, txtTransDate, cmdSave, cmdPrint,  cmdCancel,    txtTechnician, SSTab1,   txtDoctorId,
            txtReaderId,   txtPhoneNum, txtTown,   txtZipCode, txtBarangay, txtDoctor,    txtHeight,   txtOccupation, txtReader,
            txtBP,         txtTapeNum, txtFileNum, txtWeight};
}

std::vector<QWidget*> frmExamVenousLower::detailsOrder()
{
    return all(txtRightIndic, txtLeftIndic, chkRiskFactor, txtPulsesRight, txtPulsesLeft,
               std::vector<QWidget*>{txtCavaFlow, txtClot, gdEntryRight, gdEntryLeft}, txtRiskRemarks,
               std::vector<QWidget*>{cmbCardioTitle, cmdVerify, txtResultDate});
}

std::vector<QWidget*> frmExamVenousLower::enterToTab()
{
    return all(chkRiskFactor, txtRiskRemarks, txtPulsesRight, txtPulsesLeft, txtRightIndic, txtLeftIndic,
               std::vector<QWidget*>{txtCavaFlow, txtClot});
}

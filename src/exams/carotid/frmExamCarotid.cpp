#include "exams/carotid/frmExamCarotid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "exams/carotid/clsCarotidJorvel.h"
#include "exams/common/controls.h"
#include "platform/ui/keys.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/maskedit.h"

namespace {

using exams::heading;
using exams::indexed;

const char* const kIndications[] = {"HeadTrauma", "High Risk ",   "Memory Lost", "Pre-Op Evaluation", "Previous Bruit",
                                    "Weakness",   "Dizziness",    "Previous CVA", "Paresis",          "Syncope",
                                    "Numbness",   "Previous TIA", "Dysphasia",    "Paresthesias",     "Amaurosis"};
const char* const kVelocityRows[] = {"Proximal ICA",     "Distal ICA",     "Proximal CCA", "Distal CCA",     "Bulb",
                                     "ECA",              "Subclavian",     "Vertebral",    "ICA/CCA ratio", "Resistance index",
                                     "Vertebral flow",   "Plaque Composition", "Plaque Surface"};
// Rows of the velocity table whose Systole box spans the three columns, and whose %Stenosis box
// alone is shown, spanning them.
constexpr int kVertebralFlow = 10;
constexpr int kPlaqueFirst = 11;

}  // namespace

frmExamCarotid::frmExamCarotid()
    : frmExamBase(exams::ExamForm::of("K"))
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtFileNum = txtTapeNum = txtDOB = txtReferral = nullptr;
        frameDetails = nullptr;
        SSTab1 = nullptr;
        chkIndication = {};
        txtIndication = {};
        chkPrevious = {};
        txtPrevRCE = txtPrevLCE = txtPCS = txtPCSleft = txtPCSRight = txtCATScan = txtOtherData = txtPrevScan = txtCatNo = nullptr;
        dtPreRCE = dtPreLCE = dtPreCS = dtPreScan = nullptr;
        chkSmoking = chkDiabetes = chkHypercho = chkCOPD = chkAngina = chkHypertension = chkFamily = nullptr;
        txtHypertension = txtFamilyHistory = txtRightBrachial = txtRightBruit = txtLeftBrachial = txtLeftBruit = nullptr;
        txtRSystole = txtRDiastole = txtRStenosis = txtLSystole = txtLDiastole = txtLStenosis = {};
        txtInterpretationRight = txtInterpretationLeft = nullptr;
        m_tabChain.clear();
        m_covered.clear();
    });
}

exams::ExamRecord& frmExamCarotid::record() { return modHeartStart::gCarotidJorvel(); }

namespace {

QLineEdit* lineBox(QWidget* parent, const QString& name, int width = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (width > 0)
        e->setFixedWidth(ui::twips(width));
    return e;
}

QCheckBox* tickBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

widgets::MaskedEdit* dateBox(QWidget* parent, const char* name)
{
    auto* d = new widgets::MaskedEdit("##/##/####", parent);
    d->setObjectName(name);
    d->setFixedWidth(ui::twips(1200));
    return d;
}

}  // namespace

void frmExamCarotid::buildExam(QWidget* body)
{
    // The header's boxes that the record keeps.
    QHBoxLayout* numbers = exams::numberRow(body, {{"File #", &txtFileNum, "txtFileNum"},
                                                   {"Tape #", &txtTapeNum, "txtTapeNum"},
                                                   {"DOB:", &txtDOB, "txtDOB", 1300},
                                                   {"Referral Source", &txtReferral, "txtReferral", 3500}});

    exams::framedTabs(frameDetails, SSTab1, body);
    const std::pair<const char*, void (frmExamCarotid::*)(QWidget*)> tabs[] = {{"&Details I", &frmExamCarotid::buildDetails1},
                                                                                {"&Details II", &frmExamCarotid::buildDetails2},
                                                                                {"Interpretation", &frmExamCarotid::buildInterpretation}};
    for (const auto& [caption, build] : tabs) {
        auto* tab = new QWidget;
        (this->*build)(tab);
        SSTab1->addTab(tab, caption);
    }
    exams::compactRows(frameDetails);
    SSTab1->setCurrentIndex(0);
    exams::stackBody(body, numbers, frameDetails);
    setTabChain();
}

void frmExamCarotid::buildDetails1(QWidget* tab)
{
    tab->setObjectName("tabDetails1");
    auto* v = new QVBoxLayout(tab);
    v->addWidget(heading("Risk Factor", tab));

    // Four columns of up to four rows, filled column by column.
    auto* indications = new QGridLayout;
    for (int i = 0; i < 15; ++i) {
        chkIndication[i] = tickBox(tab, indexed("chkIndication", i), kIndications[i]);
        txtIndication[i] = lineBox(tab, indexed("txtIndication", i), 1100);
        indications->addWidget(chkIndication[i], i % 4, (i / 4) * 2);
        indications->addWidget(txtIndication[i], i % 4, (i / 4) * 2 + 1);
    }
    v->addLayout(indications);

    auto* history = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        chkPrevious[i] = tickBox(tab, indexed("chkPrevious", i), QString());
        history->addWidget(chkPrevious[i], i, 0);
    }
    txtPrevRCE = lineBox(tab, "txtPrevRCE");
    txtPrevLCE = lineBox(tab, "txtPrevLCE");
    txtPCS = lineBox(tab, "txtPCS");
    txtPCSleft = lineBox(tab, "txtPCSleft", 600);
    txtPCSRight = lineBox(tab, "txtPCSRight", 600);
    txtCATScan = lineBox(tab, "txtCATScan");
    txtOtherData = lineBox(tab, "txtOtherData");
    txtPrevScan = lineBox(tab, "txtPrevScan", 1500);
    txtCatNo = lineBox(tab, "txtCatNo", 1200);
    dtPreRCE = dateBox(tab, "dtPreRCE");
    dtPreLCE = dateBox(tab, "dtPreLCE");
    dtPreCS = dateBox(tab, "dtPreCS");
    dtPreScan = dateBox(tab, "dtPreScan");
    const char* captions[] = {"Previous Right Carotid Endarterectomy", "Previous Left Carotid Endarterectomy", "Previous Carotid Stenosis",
                              "CAT Scan", "Other Data:"};
    for (int i = 0; i < 5; ++i)
        history->addWidget(new QLabel(captions[i], tab), i, 1);
    const auto dated = [&](int row, QLineEdit* details, widgets::MaskedEdit* date) {
        history->addWidget(details, row, 2);
        history->addWidget(new QLabel("Date", tab), row, 3);
        history->addWidget(date, row, 4);
    };
    dated(0, txtPrevRCE, dtPreRCE);
    dated(1, txtPrevLCE, dtPreLCE);
    dated(2, txtPCS, dtPreCS);
    auto* percent = new QHBoxLayout;
    percent->addWidget(new QLabel("Left ", tab));
    percent->addWidget(txtPCSleft);
    percent->addWidget(new QLabel("%      Right", tab));
    percent->addWidget(txtPCSRight);
    percent->addWidget(new QLabel("%", tab));
    percent->addStretch(1);
    history->addLayout(percent, 2, 5);
    history->addWidget(txtCATScan, 3, 2, 1, 4);
    history->addWidget(txtOtherData, 4, 2);
    history->addWidget(new QLabel("Date", tab), 4, 3);
    history->addWidget(dtPreScan, 4, 4);
    auto* scan = new QHBoxLayout;
    scan->addWidget(new QLabel("Previous Scan", tab));
    scan->addWidget(txtPrevScan);
    scan->addWidget(new QLabel("CAT No:", tab));
    scan->addWidget(txtCatNo);
    scan->addStretch(1);
    history->addLayout(scan, 4, 5);
    history->setColumnStretch(2, 1);
    v->addLayout(history);

    v->addWidget(heading("Risk Factor", tab));
    auto* risks = new QGridLayout;
    chkSmoking = tickBox(tab, "chkSmoking", "Smoking");
    chkDiabetes = tickBox(tab, "chkDiabetes", "Diabetes");
    chkHypercho = tickBox(tab, "chkHypercho", "Hypercholesterolemia");
    chkCOPD = tickBox(tab, "chkCOPD", "COPD");
    chkAngina = tickBox(tab, "chkAngina", "Angina");
    chkHypertension = tickBox(tab, "chkHypertension", "Hypertension");
    chkFamily = tickBox(tab, "chkFamily", "Family History");
    txtHypertension = lineBox(tab, "txtHypertension", 2500);
    txtFamilyHistory = lineBox(tab, "txtFamilyHistory", 2500);
    risks->addWidget(chkSmoking, 0, 0);
    risks->addWidget(chkDiabetes, 0, 1);
    risks->addWidget(chkHypercho, 0, 2);
    risks->addWidget(chkCOPD, 0, 3);
    risks->addWidget(chkAngina, 1, 0);
    risks->addWidget(chkHypertension, 1, 1);
    risks->addWidget(txtHypertension, 1, 2);
    risks->addWidget(chkFamily, 1, 3);
    risks->addWidget(txtFamilyHistory, 1, 4);
    risks->setColumnStretch(5, 1);
    v->addLayout(risks);
    v->addStretch(1);
}

void frmExamCarotid::buildDetails2(QWidget* tab)
{
    tab->setObjectName("tabDetails2");
    auto* g = new QGridLayout(tab);
    g->addWidget(heading("RIGHT", tab), 0, 0, 1, 3, Qt::AlignCenter);
    g->addWidget(heading("LEFT", tab), 0, 4, 1, 3, Qt::AlignCenter);
    txtRightBrachial = lineBox(tab, "txtRightBrachial", 1000);
    txtRightBruit = lineBox(tab, "txtRightBruit", 1000);
    txtLeftBrachial = lineBox(tab, "txtLeftBrachial", 1000);
    txtLeftBruit = lineBox(tab, "txtLeftBruit", 1000);
    const auto side = [&](QLineEdit* bp, QLineEdit* bruit, int col) {
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel("Brachial BP", tab));
        h->addWidget(bp);
        h->addWidget(new QLabel("Bruit", tab));
        h->addWidget(bruit);
        h->addStretch(1);
        g->addLayout(h, 1, col, 1, 3);
    };
    side(txtRightBrachial, txtRightBruit, 0);
    side(txtLeftBrachial, txtLeftBruit, 4);

    const char* columns[] = {"Systole", "Diastole", "%Stenosis", "Velocity in cm/sec", "Systole", "Diastole", "%Stenosis"};
    for (int c = 0; c < 7; ++c)
        g->addWidget(heading(columns[c], tab), 2, c, Qt::AlignCenter);
    const struct {
        Column* boxes;
        const char* name;
        int col;
    } arrays[] = {{&txtRSystole, "txtRSystole", 0},  {&txtRDiastole, "txtRDiastole", 1}, {&txtRStenosis, "txtRStenosis", 2},
                  {&txtLSystole, "txtLSystole", 4},  {&txtLDiastole, "txtLDiastole", 5}, {&txtLStenosis, "txtLStenosis", 6}};
    for (int i = 0; i < kRows; ++i) {
        auto* name = new QLabel(kVelocityRows[i], tab);
        name->setObjectName(indexed("lblStudyNum", 20 + i));
        g->addWidget(name, 3 + i, 3, Qt::AlignCenter);
    }
    for (const auto& a : arrays) {
        const bool systole = QString(a.name).endsWith("Systole");
        const bool stenosis = QString(a.name).endsWith("Stenosis");
        for (int i = 0; i < kRows; ++i) {
            QLineEdit* box = lineBox(tab, indexed(a.name, i), 1100);
            (*a.boxes)[i] = box;
            const int row = 3 + i;
            if (i >= kPlaqueFirst) {
                if (stenosis) {
                    // Placed at the Systole column, as wide as the three.
                    box->setMinimumWidth(0);
                    box->setMaximumWidth(QWIDGETSIZE_MAX);
                    g->addWidget(box, row, a.col - 2, 1, 3);
                } else {
                    box->setVisible(false);  // carried through unseen
                }
            } else if (i == kVertebralFlow && systole) {
                box->setMinimumWidth(0);
                box->setMaximumWidth(QWIDGETSIZE_MAX);
                g->addWidget(box, row, a.col, 1, 3);
            } else {
                g->addWidget(box, row, a.col);
                if (i == kVertebralFlow)
                    m_covered.push_back(box);
            }
        }
    }
    // The wide Systole boxes lie over the row's other boxes.
    txtRSystole[kVertebralFlow]->raise();
    txtLSystole[kVertebralFlow]->raise();
    for (QWidget* w : m_covered)
        w->installEventFilter(this);
    g->setRowStretch(3 + kRows, 1);
}

void frmExamCarotid::buildInterpretation(QWidget* tab)
{
    tab->setObjectName("tabInterpretation");
    auto* v = new QVBoxLayout(tab);
    const auto box = [tab](const char* name) {
        auto* e = new QPlainTextEdit(tab);
        e->setObjectName(name);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return e;
    };
    txtInterpretationRight = box("txtInterpretationRight");
    txtInterpretationLeft = box("txtInterpretationLeft");
    v->addWidget(new QLabel("Right", tab));
    v->addWidget(txtInterpretationRight, 1);
    v->addWidget(new QLabel("Left", tab));
    v->addWidget(txtInterpretationLeft, 1);
}

void frmExamCarotid::setTabChain()
{
    std::vector<QWidget*>& c = m_tabChain;
    c = {txtLname,    txtFname,       txtMname,      txtBdate,          txtAge,          txtSex,           txtHospNum,
         txtIdNum,    txtAdmDate,     txtRoom,       txtRequestNum,     txtTransDate,    txtOccupation,    txtHeight,
         txtWeight,   txtBP,          txtFileNum,    txtTapeNum,        txtReader,       cmdReader,        txtHouseStreet,
         txtBarangay, txtZipCode,     cmdReader1,    txtTown,           txtDoctor,       cmdDoctor,        cmdSave,
         cmdPrint,    cmdCancel,      txtPhoneNum,   txtReaderId,       txtDoctorId,     txtCardioFellowID, cmdCardioFellow,
         txtCardioFellow};
    c.insert(c.end(), chkIndication.begin(), chkIndication.end());
    c.insert(c.end(), txtIndication.begin(), txtIndication.end());
    c.insert(c.end(), {txtPrevRCE, txtPrevLCE, txtPCS, txtPCSleft, txtPCSRight});
    c.insert(c.end(), {chkSmoking, chkDiabetes, chkHypercho, chkCOPD, chkAngina, chkHypertension, chkFamily});
    c.insert(c.end(), {txtRightBrachial, txtRightBruit, txtLeftBrachial, txtLeftBruit});
    // The velocity table column by column, the right side first; the unseen boxes are passed over.
    for (const Column* col : {&txtRSystole, &txtRDiastole, &txtRStenosis, &txtLSystole, &txtLDiastole, &txtLStenosis})
        for (QLineEdit* box : *col)
            if (!box->isHidden())
                c.push_back(box);
    c.insert(c.end(), {txtInterpretationRight, txtInterpretationLeft, txtReferral, txtDOB, txtCATScan, txtOtherData, txtPrevScan, txtCatNo});
    c.insert(c.end(), chkPrevious.begin(), chkPrevious.end());
    c.insert(c.end(), {txtHypertension, txtFamilyHistory, cmbCardioTitle, cmdVerify, dtPreRCE, dtPreLCE, dtPreCS, dtPreScan, txtResultDate});
    for (size_t i = 0; i + 1 < c.size(); ++i)
        QWidget::setTabOrder(c[i], c[i + 1]);
}

void frmExamCarotid::focusAfter(QWidget* box) { ui::focusNextInOrder(m_tabChain, box, SSTab1, true); }

bool frmExamCarotid::eventFilter(QObject* watched, QEvent* event)
{
    // A covered box comes up while it has the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (QWidget* w : m_covered)
            if (w == watched) {
                if (event->type() == QEvent::FocusIn)
                    w->raise();
                else
                    w->lower();
            }
    return frmExamBase::eventFilter(watched, event);
}

std::vector<exams::KeyRule> frmExamCarotid::keys()
{
    // Enter moves on in the findings (the interpretations take it as a new line).
    std::vector<QWidget*> moving(chkIndication.begin(), chkIndication.end());
    moving.insert(moving.end(), txtIndication.begin(), txtIndication.end());
    moving.insert(moving.end(), chkPrevious.begin(), chkPrevious.end());
    moving.insert(moving.end(), {txtPrevRCE, txtPrevLCE, txtPCS, txtPCSleft, txtPCSRight, txtCATScan, txtOtherData, txtPrevScan, txtCatNo,
                                 dtPreRCE, dtPreLCE, dtPreCS, dtPreScan, chkSmoking, chkDiabetes, chkHypercho, chkCOPD, chkAngina,
                                 chkHypertension, chkFamily, txtHypertension, txtFamilyHistory, txtRightBrachial, txtRightBruit,
                                 txtLeftBrachial, txtLeftBruit});
    for (const Column* col : {&txtRSystole, &txtRDiastole, &txtRStenosis, &txtLSystole, &txtLDiastole, &txtLStenosis})
        for (QLineEdit* box : *col)
            if (!box->isHidden())
                moving.push_back(box);
    std::vector<exams::KeyRule> rules;
    for (QWidget* w : moving)
        rules.push_back({w, nullptr, false, [this, w] { focusAfter(w); }});
    return rules;
}

std::vector<exams::Binding> frmExamCarotid::bindings()
{
    using namespace exams;
    std::vector<Binding> b{text("RequestNum", txtRequestNum), text("FileNum", txtFileNum), picker("ResultDate", txtResultDate),
                           text("Referral", txtReferral),     text("DOB", txtDOB),         text("TapeNum", txtTapeNum)};
    for (int i = 0; i < 15; ++i)
        b.push_back(tick("Indication" + QString::number(i + 1), chkIndication[i]));
    for (int i = 0; i < 15; ++i)
        b.push_back(text("IndiComment" + QString::number(i + 1), txtIndication[i]));
    b.insert(b.end(), {text("PrevRCE", txtPrevRCE), masked("PrevRCEDate", dtPreRCE), text("PrevLCE", txtPrevLCE),
                       masked("PrevLCEDate", dtPreLCE), text("PrevStenosis", txtPCS), masked("PrevStenosisDate", dtPreCS),
                       text("PCSLeft", txtPCSleft), text("PCSRight", txtPCSRight), text("CATScan", txtCATScan),
                       text("OtherData", txtOtherData), text("PrevScan", txtPrevScan), masked("PrevScanDate", dtPreScan),
                       text("CatNo", txtCatNo), tick("RFSmoking", chkSmoking), tick("RFDiabetis", chkDiabetes),
                       tick("RFHypercho", chkHypercho), tick("RFCopd", chkCOPD), tick("RFAngina", chkAngina),
                       tick("RFHypertension", chkHypertension), tick("RFFamilyHis", chkFamily)});
    for (int i = 0; i < 5; ++i)
        b.push_back(tick("Previous" + QString::number(i + 1), chkPrevious[i]));
    b.insert(b.end(), {text("RBrachialBP", txtRightBrachial), text("RBruit", txtRightBruit), text("LBrachialBP", txtLeftBrachial),
                       text("LBruit", txtLeftBruit)});
    const std::pair<const char*, const Column*> velocity[] = {{"RSystole", &txtRSystole}, {"RDiastole", &txtRDiastole},
                                                              {"RStenosis", &txtRStenosis}, {"LSystole", &txtLSystole},
                                                              {"LDiastole", &txtLDiastole}, {"LStenosis", &txtLStenosis}};
    for (const auto& [field, col] : velocity)
        for (int i = 0; i < kRows; ++i)
            b.push_back(text(field + QString::number(i + 1), (*col)[i]));
    b.insert(b.end(), {text("Hypertension", txtHypertension), text("FamilyHistory", txtFamilyHistory),
                       multiLine("RightConclusion", txtInterpretationRight), multiLine("LeftConclusion", txtInterpretationLeft)});
    return b;
}

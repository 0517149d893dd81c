#include "exams/dobutamine/frmExamDobutamine.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exams/common/controls.h"
#include "exams/dobutamine/clsDobutamine.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/gridentry.h"

namespace {

// The stage labels of rows 1 to 12.
const char* const kStages[] = {"Resting",     "O",        "I",         "II",              "III",             "IV",
                               "____mins Extension", "Immed. Post", "Atro .75", "Atro 1.00", "5 min Post-Dobu", "10 min Post-Dobu"};

// Each column: its header, the characters it asks for, and the record's fields of its cells.
struct StageColumn {
    const char* header;
    int characters;
    const char* field;
};
const StageColumn kColumns[] = {{"Stage", 15, nullptr},     {"Prex", 9, "LADPrex"},       {"Diet", 9, "LADDist"},
                                {"LCX", 9, "LCX"},           {"RCA", 9, "RCA"},             {"IVRT", 9, "IVRT"},
                                {"BP", 13, "BP"},            {"HR", 9, "HR"},               {"ST Dep.", 10, "STDep"},
                                {"ARRHYTHMA", 13, "Arrhythma"}, {"REMARKS", 65, "Remarks"}};

const char* const kReasons[] = {"New wall motion abnormality", "Diastolic BP increased by > 15 mm Hg", "HR > 85% of predicted maximum",
                                "Arrhythmia",                  "Others",                               "ST depression > 2 mm",
                                "Systolic BP decreased by > 30 mm Hg", "Max dobutamine dose already reached", "Side Effects"};
const char* const kVessels[] = {"Lad proximal", "Lad distal", "LCx", "RCx"};

constexpr const char* kLegend =
    "  Legend : 3 - Normal     2 - Hypokinetic     1 - Akinetic     0 - Dyskinetic     T - Has Thickening     NT - Has No Thickening";

// The pages' colours.
const QColor kBlue(62, 118, 210);
const QColor kCyan(192, 255, 255);
const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);

QString indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

void colour(QWidget* w, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
}

QWidget* page(const char* name)
{
    auto* tab = new QWidget;
    tab->setObjectName(name);
    tab->setAutoFillBackground(true);
    QPalette p = tab->palette();
    p.setColor(QPalette::Window, kBlue);
    p.setColor(QPalette::WindowText, kYellow);
    tab->setPalette(p);
    return tab;
}

QLabel* label(const QString& text, QWidget* parent, const QColor& c)
{
    auto* l = new QLabel(text, parent);
    colour(l, c);
    return l;
}

}  // namespace

frmExamDobutamine::frmExamDobutamine()
    : frmExamMeasured(exams::ExamForm::of("F"))
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtTapeNum = txtFileNum = txtPmhr100 = txtPmhr85 = txtPMHR70 = txtReferringPhysician = txtMins = nullptr;
        txtArrhythmia = txtOthers = txtSideEffects = nullptr;
        frameDetails = nullptr;
        SSTab1 = nullptr;
        gdTrans = nullptr;
        txtMedications = txtComments = nullptr;
        rtfResting2DEcho = nullptr;
        chkReason = {};
        chkUnderAbnormal = {};
        chkConcNormal = chkConcSubMax = chkConcIschem = chkConcAbnormal = chkComments = nullptr;
        fraAbnormal = nullptr;
        cmdForm2 = nullptr;
        m_tabChain.clear();
    });
}

exams::ExamRecord& frmExamDobutamine::record() { return modHeartStart::gDobutamine(); }

void frmExamDobutamine::buildExam(QWidget* body)
{
    using exams::line;
    // The header's frame takes the tape and file numbers and the predicted maximum heart rates.
    auto* other = body->parentWidget()->findChild<QGroupBox*>("fraOther");
    auto* og = static_cast<QGridLayout*>(other->layout());
    auto* rates = new QHBoxLayout;
    const std::pair<const char*, QLineEdit**> header[] = {{"Tape #", &txtTapeNum},      {"File #", &txtFileNum},
                                                          {"PMHR: 100%", &txtPmhr100},  {"85%", &txtPmhr85},
                                                          {"70%", &txtPMHR70}};
    const char* names[] = {"txtTapeNum", "txtFileNum", "txtPmhr100", "txtPmhr85", "txtPMHR70"};
    for (size_t i = 0; i < std::size(header); ++i) {
        line(*header[i].second, other, names[i], i < 2 ? 1200 : 700);
        auto* l = new QLabel(header[i].first, other);
        l->setObjectName(QString(names[i]) + "_Label");
        rates->addWidget(l);
        rates->addWidget(*header[i].second);
    }
    rates->addStretch(1);
    og->addLayout(rates, og->rowCount(), 0, 1, og->columnCount());

    frameDetails = new QGroupBox(body);
    frameDetails->setObjectName("frameDetails");
    SSTab1 = new QTabWidget(frameDetails);
    SSTab1->setObjectName("SSTab1");
    const std::pair<const char*, void (frmExamDobutamine::*)(QWidget*)> tabs[] = {{"&DETAILS", &frmExamDobutamine::buildDetails},
                                                                                   {"&Details II", &frmExamDobutamine::buildDetails2},
                                                                                   {"Details III", &frmExamDobutamine::buildDetails3}};
    const char* pages[] = {"tabDetails", "tabDetails2", "tabDetails3"};
    for (size_t t = 0; t < std::size(tabs); ++t) {
        QWidget* tab = page(pages[t]);
        (this->*tabs[t].second)(tab);
        SSTab1->addTab(tab, tabs[t].first);
    }
    SSTab1->setCurrentIndex(2);
    SSTab1->setMinimumSize(ui::twips(10875), ui::twips(3990));
    auto* fl = new QVBoxLayout(frameDetails);
    fl->addWidget(SSTab1);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frameDetails, 1);

    InitStageGrid();
    setTabChain();
}

void frmExamDobutamine::buildDetails(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* physician = new QHBoxLayout;
    physician->addWidget(label("Referring Physician", tab, kCyan));
    exams::line(txtReferringPhysician, tab, "txtReferringPhysician", 8715);
    physician->addWidget(txtReferringPhysician, 1);
    v->addLayout(physician);

    gdTrans = new widgets::GridEntry(tab);
    gdTrans->setObjectName("gdTrans");
    gdTrans->setMinimumSize(ui::twips(10275 + 750), ui::twips(2595));
    gdTrans->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(gdTrans, 1);

    auto* bottom = new QHBoxLayout;
    exams::line(txtMins, tab, "txtMins", 465);
    bottom->addWidget(txtMins);
    bottom->addWidget(label("mins Extension", tab, kCyan));
    auto* legend = new QLabel(kLegend, tab);
    legend->setObjectName("lblLegend");
    legend->setFrameShape(QFrame::Box);
    legend->setAutoFillBackground(true);
    QPalette lp = legend->palette();
    lp.setColor(QPalette::Window, lp.color(QPalette::Highlight));
    lp.setColor(QPalette::WindowText, lp.color(QPalette::ToolTipBase));
    legend->setPalette(lp);
    bottom->addWidget(legend, 1);
    v->addLayout(bottom);

    for (QLineEdit* e : {txtReferringPhysician, txtMins}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        e->setPalette(p);
    }
}

void frmExamDobutamine::buildDetails2(QWidget* tab)
{
    auto* g = new QGridLayout(tab);
    g->addWidget(label("Medications:", tab, kYellow), 0, 0);
    exams::lines(txtMedications, tab, "txtMedications")->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMedications->setFixedHeight(ui::twips(555));
    g->addWidget(txtMedications, 0, 1);
    auto* resting = label("Resting       2D Echo", tab, kYellow);
    resting->setObjectName("lblResting2DEcho_6");
    resting->setWordWrap(true);
    resting->setFixedWidth(ui::twips(810));
    g->addWidget(resting, 1, 0);
    rtfResting2DEcho = new QTextEdit(tab);
    rtfResting2DEcho->setObjectName("rtfResting2DEcho");
    rtfResting2DEcho->setFixedHeight(ui::twips(555));
    g->addWidget(rtfResting2DEcho, 1, 1);

    auto* reasons = new QGroupBox("Reason For Stopping", tab);
    reasons->setObjectName("fraReason");
    colour(reasons, kCyan);
    auto* rg = new QGridLayout(reasons);
    for (int i = 0; i < 9; ++i) {
        exams::check(chkReason[i], reasons, indexed("chkReason", i), kReasons[i]);
        colour(chkReason[i], kYellow);
        // The left column holds the first five, the right the other four.
        rg->addWidget(chkReason[i], i < 5 ? i : i - 5, i < 5 ? 0 : 2);
    }
    exams::line(txtArrhythmia, reasons, "txtArrhythmia", 1680);
    exams::line(txtOthers, reasons, "txtOthers", 6450);
    exams::line(txtSideEffects, reasons, "txtSideEffects", 1905);
    rg->addWidget(txtArrhythmia, 3, 1, Qt::AlignLeft);
    rg->addWidget(txtOthers, 4, 1, 1, 3, Qt::AlignLeft);
    rg->addWidget(txtSideEffects, 3, 3, Qt::AlignLeft);
    rg->setColumnStretch(3, 1);
    g->addWidget(reasons, 2, 0, 1, 2);
    g->setRowStretch(3, 1);

    // Each text box is open while its reason is ticked; unticked, it keeps its text.
    const std::pair<int, QLineEdit*> texts[] = {{3, txtArrhythmia}, {4, txtOthers}, {8, txtSideEffects}};
    for (const auto& [i, box] : texts) {
        box->setEnabled(false);
        ui::on(chkReason[i], &QCheckBox::toggled, this, [box = box](bool on) { box->setEnabled(on); });
    }
}

void frmExamDobutamine::buildDetails3(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* conclusion = new QGroupBox("Conclusion", tab);
    conclusion->setObjectName("fraConclusion");
    colour(conclusion, kCyan);
    v->addWidget(conclusion);
    v->setContentsMargins(ui::twips(135), ui::twips(45), ui::twips(135), ui::twips(45));
    auto* cv = new QVBoxLayout(conclusion);
    cv->setSpacing(ui::twips(30));
    exams::check(chkConcNormal, conclusion, "chkConcNormal", "Normal Coronary arteries");
    exams::check(chkConcSubMax, conclusion, "chkConcSubMax", "Submaximal");
    exams::check(chkConcIschem, conclusion, "chkConcIschem", "No ischemia at level achieved");
    exams::check(chkConcAbnormal, conclusion, "chkConcAbnormal",
                 "Abnormal coronary artery                            MI                                              Ischemia");
    for (QCheckBox* c : {chkConcNormal, chkConcSubMax, chkConcIschem})
        colour(c, kGreen);
    colour(chkConcAbnormal, kCyan);
    cv->addWidget(chkConcNormal);
    auto* levels = new QHBoxLayout;
    levels->addWidget(chkConcSubMax);
    levels->addWidget(chkConcIschem);
    levels->addStretch(1);
    cv->addLayout(levels);
    cv->addWidget(chkConcAbnormal);

    fraAbnormal = new QFrame(conclusion);
    fraAbnormal->setObjectName("fraAbnormal");
    auto* ag = new QGridLayout(fraAbnormal);
    ag->setContentsMargins(ui::twips(180), 0, 0, 0);
    ag->setVerticalSpacing(0);
    for (int i = 0; i < 12; ++i) {
        // Four vessel rows by three columns: the vessel, then MI, then ischemia.
        exams::check(chkUnderAbnormal[i], fraAbnormal, indexed("chkUnderAbnormal", i), i < 4 ? kVessels[i] : "");
        colour(chkUnderAbnormal[i], kYellow);
        chkUnderAbnormal[i]->setFixedWidth(ui::twips(i < 4 ? 2175 : 645));
        ag->addWidget(chkUnderAbnormal[i], i % 4, i / 4);
    }
    ag->setColumnMinimumWidth(0, ui::twips(2880));
    ag->setColumnMinimumWidth(1, ui::twips(2475));
    ag->setColumnStretch(3, 1);
    fraAbnormal->setEnabled(false);
    cv->addWidget(fraAbnormal);

    exams::check(chkComments, conclusion, "chkComments", "COMMENTS");
    colour(chkComments, kYellow);
    cv->addWidget(chkComments);
    auto* comments = new QHBoxLayout;
    exams::button(cmdForm2, conclusion, "cmdForm2", "M- Mode", 1065);
    cmdForm2->setFixedHeight(ui::twips(945));
    exams::lines(txtComments, conclusion, "txtComments")->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComments->setFixedHeight(ui::twips(915));
    txtComments->setEnabled(false);
    comments->addWidget(cmdForm2);
    comments->addWidget(txtComments, 1);
    cv->addLayout(comments);

    // Unticking only closes: the text or the ticks inside stay.
    ui::on(chkComments, &QCheckBox::toggled, this, [this](bool on) { txtComments->setEnabled(on); });
    ui::on(chkConcAbnormal, &QCheckBox::toggled, this, [this](bool on) { fraAbnormal->setEnabled(on); });
    ui::on(cmdForm2, &QPushButton::clicked, this, &frmExamDobutamine::cmdForm2_Click);
}

void frmExamDobutamine::InitStageGrid()
{
    widgets::GridEntry& g = *gdTrans;
    g.setRows(kRows);
    g.setCols(kCols);
    // The header row is fixed; every stage's cell takes typing, its label too.
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowHeight(0, 400);
    g.setRowHeight(10, 10);  // "Atro 1.00": practically hidden, its cells still copied
    g.setRowHeight(11, 700);
    g.setRowHeight(12, 700);
    QStringList titles;
    for (const StageColumn& c : kColumns)
        titles << QString(c.header).leftJustified(c.characters);
    g.setFormatString(titles.join('|'));
    // The widths the window sets stand over the format string's.
    for (int c = 0; c <= 4; ++c)
        g.setColWidth(c, 1100);
    // The stage column as wide as its longest stage, "____mins Extension".
    g.setColWidth(0, 1850);
    for (int r = 1; r < kRows; ++r)
        g.setTextMatrix(r, 0, kStages[r - 1]);
}

std::vector<exams::Binding> frmExamDobutamine::bindings()
{
    using namespace exams;
    std::vector<Binding> b{text("RequestNum", txtRequestNum),     text("FileNum", txtFileNum),        text("TapeNo", txtTapeNum),
                           picker("DateExam", txtResultDate),     text("ReferringPhysician", txtReferringPhysician),
                           text("PMHR100", txtPmhr100),           text("PMHR85", txtPmhr85),          text("PMHR70", txtPMHR70),
                           text("Weight", txtWeight),             multiLine("Medication", txtMedications),
                           multiLine("Resting2DEcho", rtfResting2DEcho), text("MinsExtension", txtMins)};
    for (int k = 0; k < 3; ++k)
        b.push_back(cell("Stage" + QString::number(k + 1), gdTrans, kSavedLabels[k], 0));
    for (int c = 1; c < kCols; ++c)
        for (int r = 1; r < kRows; ++r)
            b.push_back(cell(kColumns[c].field + QString::number(r), gdTrans, r, c));
    // A reason's text is saved only while the reason is ticked, and shown only for a ticked one.
    const std::pair<int, std::pair<const char*, QLineEdit*>> texts[] = {
        {3, {"Arrhythmia", txtArrhythmia}}, {4, {"Others", txtOthers}}, {8, {"SideEffects", txtSideEffects}}};
    for (int i = 0; i < 9; ++i) {
        b.push_back(tick("ReasonForStop" + QString::number(i + 1), chkReason[i]));
        for (const auto& [reason, t] : texts) {
            if (reason != i)
                continue;
            QCheckBox* ticked = chkReason[i];
            QLineEdit* box = t.second;
            b.push_back(Binding{
                t.first, box, [=] { return ticked->isChecked() ? box->text() : QString(); },
                [=](const QString& v) {
                    if (ticked->isChecked())
                        box->setText(v);
                }});
        }
    }
    b.insert(b.end(), {tick("ConcNormal", chkConcNormal), tick("ConcSubmaximal", chkConcSubMax), tick("ConcIschem", chkConcIschem),
                       tick("ConcAbnormal", chkConcAbnormal)});
    // The territories load and save as they stand, "Abnormal coronary artery" ticked or not: a
    // resave keeps them.
    const char* const blocks[] = {"AbUnder", "AbUnderMI", "AbUnderIschemia"};
    for (int i = 0; i < 12; ++i)
        b.push_back(tick(blocks[i / 4] + QString::number(i % 4 + 1), chkUnderAbnormal[i]));
    // The comments are saved only while "COMMENTS" is ticked; stored ones tick it.
    b.push_back(Binding{
        "Comments", txtComments, [this] { return chkComments->isChecked() ? txtComments->toPlainText() : QString(); },
        [this](const QString& v) {
            chkComments->setChecked(!v.isEmpty());
            if (!v.isEmpty())
                txtComments->setPlainText(v);
        }});
    return b;
}

void frmExamDobutamine::setTabChain()
{
    std::vector<QWidget*>& c = m_tabChain;
    c = {txtLname,    txtFname,  txtMname,    txtBdate,       txtAge,        txtSex,     txtHospNum, txtIdNum,      txtAdmDate,
         txtRoom,     txtRequestNum, txtTransDate, cmdSave,    cmdPrint,      cmdCancel,  txtTechnician, SSTab1,     txtDoctorId,
         txtReaderId, txtPhoneNum, txtHouseStreet, txtTown,    cmdReader1,    txtZipCode, txtBarangay, cmdDoctor,     txtDoctor,
         txtHeight,   txtOccupation, cmdReader,  txtReader,      txtBP,         txtTapeNum, txtFileNum,  txtWeight,     gdTrans};
    c.insert(c.end(), chkReason.begin(), chkReason.begin() + 4);
    c.insert(c.end(), {txtArrhythmia, chkReason[4], txtOthers});
    c.insert(c.end(), chkReason.begin() + 5, chkReason.end());
    c.insert(c.end(), {txtSideEffects, chkConcNormal, chkConcSubMax, chkConcAbnormal});
    c.insert(c.end(), chkUnderAbnormal.begin(), chkUnderAbnormal.end());
    c.insert(c.end(), {chkComments, txtComments, txtReferringPhysician, txtPmhr100, txtPmhr85, txtPMHR70, cmdVerify, cmdForm2, txtMins,
                       rtfResting2DEcho, txtMedications, chkConcIschem, txtResultDate});
    for (size_t i = 0; i + 1 < c.size(); ++i)
        QWidget::setTabOrder(c[i], c[i + 1]);
}

void frmExamDobutamine::focusAfter(QWidget* box) { ui::focusNextInOrder(m_tabChain, box, SSTab1, true); }

std::vector<exams::KeyRule> frmExamDobutamine::keys()
{
    const auto bringUp = [this](int tab, QWidget* target) {
        return [this, tab, target] {
            SSTab1->setCurrentIndex(tab);
            target->setFocus();
        };
    };
    std::vector<exams::KeyRule> rules{{txtLname, nullptr, false, bringUp(0, txtReferringPhysician)},
                                      {txtOthers, nullptr, false, bringUp(2, chkConcNormal)}};
    std::vector<QWidget*> moving{txtReferringPhysician, txtArrhythmia, txtSideEffects, chkComments, chkConcNormal, chkConcSubMax,
                                 chkConcAbnormal};
    moving.insert(moving.end(), chkReason.begin(), chkReason.end());
    moving.insert(moving.end(), chkUnderAbnormal.begin(), chkUnderAbnormal.end());
    for (QWidget* w : moving)
        rules.push_back({w, nullptr, false, [this, w] { focusAfter(w); }});
    return rules;
}


#include "exams/echo/frmExamStressEcho.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "exams/common/controls.h"
#include "exams/echo/clsStressEcho.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/widgets/gridentry.h"
#include "platform/ui/look.h"

const std::array<const char*, 4> frmExamStressEcho::kViews = {"Parasternal Long Axis", "Parasternal Short Axis", "Apical 4-Chamber",
                                                              "Apical 2-Chamber"};

namespace {

// The record's fields of the grid's rows, top to bottom.
const char* const kViewFields[] = {"LongAxis", "ShortAxis", "A4Chamber", "A2Chamber"};

// The grid's columns, in twips.
constexpr int kViewColumn = 2900;
constexpr int kScoreColumn = 625;
constexpr int kGridWidth = 8025;
constexpr int kGridHeight = 1140;

QString indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

QLabel* label(const QString& text, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A label drawn in a box, as the legend's and the grid headings' are.
QLabel* boxed(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(align);
    // In the window's own colours, not the blue page's.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
    l->setPalette(p);
    return l;
}

// A tab page on a filled blue panel, its captions in yellow.
QWidget* bluePage(const char* name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    QPalette blue = page->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 128));
    blue.setColor(QPalette::WindowText, QColor(255, 255, 0));
    page->setPalette(blue);
    return page;
}

}  // namespace

frmExamStressEcho::frmExamStressEcho()
    : frmExamMeasured(exams::ExamForm::of("L"), true)
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtFileNum = txtTapeNum = txtRefferedBy = txtProtocol = txtMets = txtPMHR = txtDoubleProduct1 = txtDoubleProduct2 = nullptr;
        txtStDep1 = txtSTDep2 = txtPresent = txtRestingBP = txtPeakBP = txtRestingHR = txtPeakHR = nullptr;
        txtReasonForStop = txtEchocardiographic = nullptr;
        txtMedication = txtResting2DEcho = txtComments = nullptr;
        SSTab1 = nullptr;
        cmdForm2 = nullptr;
        fraProtocol = nullptr;
        chkChestPlan = chkChestPlan2 = chkArr1 = chkArr2 = chkBP1 = chkBP2 = chkHR1 = chkHR2 = nullptr;
        chkNormal = chkAbnormal = chkHighRisk = chkLowRisk = chkOthers = nullptr;
        Option1 = Option2 = Option3 = Option4 = nullptr;
        chkLad = chkLadMi = chkLadIsche = {};
        txtConc = {};
        gdEntry = nullptr;
        m_order.clear();
    });
}

exams::ExamRecord& frmExamStressEcho::record() { return modHeartStart::gStressEcho(); }

void frmExamStressEcho::buildExam(QWidget* body)
{
    // The file and tape numbers stand in the header's untitled frame.
    auto* other = body->parentWidget()->findChild<QGroupBox*>("fraOther");
    auto* og = static_cast<QGridLayout*>(other->layout());
    exams::line(txtFileNum, other, "txtFileNum", 1300);
    exams::line(txtTapeNum, other, "txtTapeNum", 1300);
    og->addWidget(label("File #", other), 1, 6);
    og->addWidget(txtFileNum, 1, 7);
    og->addWidget(label("Tape #", other), 2, 6);
    og->addWidget(txtTapeNum, 2, 7);

    SSTab1 = new QTabWidget(body);
    SSTab1->setObjectName("SSTab1");
    SSTab1->addTab(buildDetails1(), "&DETAILS 1");
    SSTab1->addTab(buildDetails2(), "&Details 2");
    SSTab1->addTab(buildDetails3(), "Details 3");
    SSTab1->setCurrentIndex(2);
    auto* frame = new QGroupBox(body);
    frame->setObjectName("fraDetails");
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(SSTab1);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame, 1);

    for (size_t i = 0; i + 1 < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i], m_order[i + 1]);
    ui::on(cmdForm2, &QToolButton::clicked, this, &frmExamStressEcho::cmdForm2_Click);
}

QWidget* frmExamStressEcho::buildDetails1()
{
    using exams::check;
    using exams::line;
    QWidget* tab = bluePage("tabDetails1");
    auto* v = new QVBoxLayout(tab);

    auto* top = new QGridLayout;
    line(txtRefferedBy, tab, "txtRefferedBy");
    exams::lines(txtMedication, tab, "txtMedication");
    txtMedication->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMedication->setFixedHeight(ui::twips(700));
    ui::limitTyping(txtMedication, 75);
    top->addWidget(label("Referred By:", tab), 0, 0);
    top->addWidget(txtRefferedBy, 0, 1);
    top->addWidget(label("Medication:", tab), 1, 0, Qt::AlignTop);
    top->addWidget(txtMedication, 1, 1);
    v->addLayout(top);
    v->addWidget(label("DATA", tab, true));

    auto* data = new QHBoxLayout;
    line(txtProtocol, tab, "txtProtocol", 1500);
    line(txtMets, tab, "txtMets", 800);
    line(txtPMHR, tab, "txtPMHR", 800);
    line(txtDoubleProduct1, tab, "txtDoubleProduct1", 1000);
    line(txtDoubleProduct2, tab, "txtDoubleProduct2", 1000);
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"Protocol ", txtProtocol}, {"Mets", txtMets}, {"%PMHR", txtPMHR}, {"Double Product", txtDoubleProduct1}, {"To", txtDoubleProduct2}};
    for (const auto& [caption, box] : boxes) {
        data->addWidget(label(caption, tab));
        data->addWidget(box);
    }
    data->addStretch(1);
    v->addLayout(data);

    auto* responses = new QHBoxLayout;
    // A tall button, its picture above its caption.
    cmdForm2 = new QToolButton(tab);
    cmdForm2->setObjectName("cmdForm2");
    cmdForm2->setText("M- Mode");
    cmdForm2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cmdForm2->setIcon(tab->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdForm2->setIconSize(QSize(32, 32));
    cmdForm2->setFixedWidth(ui::twips(1100));
    cmdForm2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    responses->addWidget(cmdForm2);
    fraProtocol = new QGroupBox(tab);
    fraProtocol->setObjectName("fraProtocol");
    auto* pg = new QGridLayout(fraProtocol);
    // The " Chest Plan" box is never shown; the uncaptioned one beside it heads the line.
    check(chkChestPlan, fraProtocol, "chkChestPlan", " Chest Plan");
    chkChestPlan->setVisible(false);
    check(chkChestPlan2, fraProtocol, "chkChestPlan2", QString());
    line(txtStDep1, fraProtocol, "txtStDep1", 1000);
    line(txtSTDep2, fraProtocol, "txtSTDep2", 2000);
    auto* st = new QHBoxLayout;
    st->addWidget(chkChestPlan);
    st->addWidget(chkChestPlan2);
    st->addWidget(txtStDep1);
    st->addWidget(label("ST Depression in", fraProtocol));
    st->addWidget(txtSTDep2);
    st->addStretch(1);
    pg->addLayout(st, 0, 0, 1, 7);
    check(chkArr1, fraProtocol, "chkArr1", "None");
    check(chkArr2, fraProtocol, "chkArr2", "Present");
    line(txtPresent, fraProtocol, "txtPresent", 3000);
    pg->addWidget(label("Arrhythmia", fraProtocol), 1, 0);
    pg->addWidget(chkArr1, 1, 1);
    pg->addWidget(chkArr2, 1, 2);
    pg->addWidget(txtPresent, 1, 3, 1, 4);
    const auto response = [&](int row, const char* caption, QCheckBox*& normal, const char* normalName, QCheckBox*& abnormal,
                              const char* abnormalName, QLineEdit*& resting, const char* restingName, QLineEdit*& peak,
                              const char* peakName) {
        check(normal, fraProtocol, normalName, "Normal");
        check(abnormal, fraProtocol, abnormalName, "Abnormal");
        line(resting, fraProtocol, restingName, 1000);
        line(peak, fraProtocol, peakName, 1000);
        pg->addWidget(label(caption, fraProtocol), row, 0);
        pg->addWidget(normal, row, 1);
        pg->addWidget(abnormal, row, 2);
        pg->addWidget(label("Resting", fraProtocol), row, 3);
        pg->addWidget(resting, row, 4);
        pg->addWidget(label("Peak", fraProtocol), row, 5);
        pg->addWidget(peak, row, 6);
    };
    response(2, "BP Response", chkBP1, "chkBP1", chkBP2, "chkBP2", txtRestingBP, "txtRestingBP", txtPeakBP, "txtPeakBP");
    response(3, "HR Response", chkHR1, "chkHR1", chkHR2, "chkHR2", txtRestingHR, "txtRestingHR", txtPeakHR, "txtPeakHR");
    pg->setColumnStretch(7, 1);
    responses->addWidget(fraProtocol, 1);
    v->addLayout(responses);
    v->addStretch(1);

    m_order.insert(m_order.end(), {txtRefferedBy, txtMedication, txtProtocol, txtMets, txtPMHR, txtDoubleProduct1, txtDoubleProduct2,
                                   cmdForm2, chkChestPlan, chkChestPlan2, txtStDep1, txtSTDep2, chkArr1, chkArr2, txtPresent, chkBP1,
                                   chkBP2, txtRestingBP, txtPeakBP, chkHR1, chkHR2, txtRestingHR, txtPeakHR});
    return tab;
}

QWidget* frmExamStressEcho::buildDetails2()
{
    using exams::line;
    QWidget* tab = bluePage("tabDetails2");
    auto* v = new QVBoxLayout(tab);
    auto* top = new QGridLayout;
    line(txtReasonForStop, tab, "txtReasonForStop");
    line(txtEchocardiographic, tab, "txtEchocardiographic");
    exams::lines(txtResting2DEcho, tab, "txtResting2DEcho");
    txtResting2DEcho->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResting2DEcho->setFixedHeight(ui::twips(900));
    top->addWidget(label("Reason For Stopping Exercise", tab), 0, 0);
    top->addWidget(txtReasonForStop, 0, 1);
    top->addWidget(label("Echocardiographic Window", tab), 1, 0);
    top->addWidget(txtEchocardiographic, 1, 1);
    top->addWidget(label("Resting 2D Echo Narrative Report", tab), 2, 0, 1, 2);
    top->addWidget(txtResting2DEcho, 3, 0, 1, 2);
    v->addLayout(top);

    auto* wallMotion = new QGroupBox(tab);
    wallMotion->setObjectName("fraWallMotion");
    auto* wl = new QHBoxLayout(wallMotion);

    auto* legend = new QGroupBox("LEGEND", wallMotion);
    legend->setObjectName("fraLegend");
    auto* lg = new QGridLayout(legend);
    lg->setSpacing(2);
    lg->addWidget(boxed(" SP - Septal Perforator", legend), 0, 0, 1, 2);
    lg->addWidget(boxed(" NT - No Thickening Observed", legend), 1, 0, 1, 2);
    lg->addWidget(boxed(" T - Thickening Observed", legend), 2, 0, 1, 2);
    lg->addWidget(boxed(" 3 - Normal", legend), 3, 0);
    lg->addWidget(boxed(" 2 - Hypokinetic", legend), 3, 1);
    lg->addWidget(boxed("1  - Akinetic", legend), 4, 0);
    lg->addWidget(boxed(" 0 - Dyskinetic", legend), 4, 1);
    wl->addWidget(legend, 0, Qt::AlignTop);

    // The headings over the grid's columns, in three lines; LCX and RCA reach through the third.
    auto* grid = new QWidget(wallMotion);
    grid->setObjectName("fraGrid");
    auto* hg = new QGridLayout(grid);
    hg->setSpacing(0);
    hg->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment centre = Qt::AlignCenter;
    QFont small = grid->font();
    ui::setPoints(small, 7);
    const auto heading = [&](const QString& text, int row, int col, int rows, int cols) {
        QLabel* l = boxed(text, grid, centre);
        l->setWordWrap(true);
        if (row == 2)
            l->setFont(small);
        hg->addWidget(l, row, col, rows, cols);
    };
    heading(QString(), 0, 0, 3, 1);
    for (int group = 0; group < 2; ++group) {
        const int c = 1 + group * 4;
        heading(group == 0 ? "RESTING" : "POST EXERCISE", 0, c, 1, 4);
        heading("LAD", 1, c, 1, 2);
        heading("LCX", 1, c + 2, 2, 1);
        heading("RCA", 1, c + 3, 2, 1);
        heading("Before 1st SP", 2, c, 1, 1);
        heading(group == 0 ? "After 1st SP" : "After 1st  SP", 2, c + 1, 1, 1);
    }
    hg->setColumnMinimumWidth(0, ui::twips(kViewColumn));
    for (int c = 1; c <= 8; ++c)
        hg->setColumnMinimumWidth(c, ui::twips(kScoreColumn));
    hg->setRowMinimumHeight(2, ui::twips(450));
    gdEntry = new widgets::GridEntry(grid);
    gdEntry->setObjectName("gdEntry");
    gdEntry->setFixedSize(ui::twips(kGridWidth), ui::twips(kGridHeight));
    gdEntry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gdEntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hg->addWidget(gdEntry, 3, 0, 1, 9, Qt::AlignLeft | Qt::AlignTop);
    grid->setFixedWidth(ui::twips(kGridWidth));
    wl->addWidget(grid, 0, Qt::AlignTop);
    wl->addStretch(1);
    v->addWidget(wallMotion);
    v->addStretch(1);

    m_order.insert(m_order.end(), {txtReasonForStop, txtEchocardiographic, txtResting2DEcho, gdEntry});
    return tab;
}

QWidget* frmExamStressEcho::buildDetails3()
{
    using exams::check;
    QWidget* tab = bluePage("tabDetails3");
    auto* v = new QVBoxLayout(tab);
    v->addWidget(label("Comments", tab));
    exams::lines(txtComments, tab, "txtComments");
    txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComments->setFixedHeight(ui::twips(650));
    v->addWidget(txtComments);

    auto* conclusion = new QGroupBox("Conclusion", tab);
    conclusion->setObjectName("fraConclusion");
    QFont bold = conclusion->font();
    bold.setBold(true);
    conclusion->setFont(bold);
    QFont plain = bold;
    plain.setBold(false);
    auto* cg = new QGridLayout(conclusion);
    cg->setVerticalSpacing(1);
    const auto own = [&](QCheckBox* c) {
        c->setFont(plain);
        return c;
    };
    cg->addWidget(own(check(chkNormal, conclusion, "chkNormal", "Normal coronaries")), 0, 0, 1, 3);
    cg->addWidget(own(check(chkAbnormal, conclusion, "chkAbnormal", "Abnormal coronaries")), 1, 0);
    auto* mi = label("MI", conclusion);
    auto* ischemia = label("Ischemia", conclusion);
    mi->setFont(plain);
    ischemia->setFont(plain);
    cg->addWidget(mi, 1, 1, Qt::AlignCenter);
    cg->addWidget(ischemia, 1, 2, Qt::AlignCenter);
    const char* territories[] = {"LAD After 1st septal perforator", "LAD before 1st septal perforator", "LCX", "RCA"};
    for (int i = 0; i < 4; ++i) {
        cg->addWidget(own(check(chkLad[i], conclusion, indexed("chkLad", i), territories[i])), 2 + i, 0);
        cg->addWidget(own(check(chkLadMi[i], conclusion, indexed("chkLadMi", i), QString())), 2 + i, 1, Qt::AlignCenter);
        cg->addWidget(own(check(chkLadIsche[i], conclusion, indexed("chkLadIsche", i), QString())), 2 + i, 2, Qt::AlignCenter);
    }
    // Each risk line's caption leaves a gap in which its two risk kinds stand.
    const QString gap(45, ' ');
    const auto riskLine = [&](int row, QCheckBox*& line, const char* name, const char* caption, QCheckBox*& coronary,
                              const char* coronaryName, QCheckBox*& arrhythmic, const char* arrhythmicName) {
        own(check(line, conclusion, name, QString(caption) + gap + "event"));
        QFont kinds = plain;
        ui::setPoints(kinds, 7);
        check(coronary, line, coronaryName, "Coronary")->setFont(kinds);
        check(arrhythmic, line, arrhythmicName, "Arrhythmic")->setFont(kinds);
        auto* h = new QHBoxLayout(line);
        const int indicator = line->style()->pixelMetric(QStyle::PM_IndicatorWidth) + line->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        h->setContentsMargins(indicator + QFontMetrics(plain).horizontalAdvance(QString(caption) + " "), 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(coronary);
        h->addWidget(arrhythmic);
        h->addStretch(1);
        cg->addWidget(line, row, 0, 1, 3);
    };
    riskLine(6, chkHighRisk, "chkHighRisk", "High Risk for future", Option1, "Option1", Option2, "Option2");
    riskLine(7, chkLowRisk, "chkLowRisk", "Low Risk for future", Option3, "Option3", Option4, "Option4");
    cg->addWidget(own(check(chkOthers, conclusion, "chkOthers", "Others")), 8, 0);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    for (int i = 0; i < 9; ++i) {
        exams::line(txtConc[i], conclusion, indexed("txtConc", i), 4500);
        txtConc[i]->setFont(plain);
        lines->addWidget(txtConc[i]);
    }
    cg->addLayout(lines, 0, 3, 9, 1);
    cg->setColumnStretch(4, 1);
    v->addWidget(conclusion);
    v->addStretch(1);

    m_order.insert(m_order.end(), {txtComments, chkNormal, chkAbnormal});
    for (int i = 0; i < 4; ++i)
        m_order.insert(m_order.end(), {chkLad[i], chkLadMi[i], chkLadIsche[i]});
    m_order.insert(m_order.end(), {chkHighRisk, Option1, Option2, chkLowRisk, Option3, Option4, chkOthers});
    m_order.insert(m_order.end(), txtConc.begin(), txtConc.end());
    return tab;
}

void frmExamStressEcho::InitWallMotionGrid()
{
    gdEntry->setRows(4);
    gdEntry->setCols(9);
    gdEntry->setColWidth(0, kViewColumn);
    for (int c = 1; c <= 8; ++c)
        gdEntry->setColWidth(c, kScoreColumn);
    gdEntry->ColDisable(0, true);
    // Each row a quarter of the grid, so that every row shows without scrolling.
    for (int r = 0; r < 4; ++r) {
        gdEntry->setRowHeight(r, (kGridHeight - 60) / 4);
        gdEntry->setTextMatrix(r, 0, kViews[size_t(r)]);
    }
}

std::vector<exams::Binding> frmExamStressEcho::bindings()
{
    using namespace exams;
    std::vector<Binding> b{checkBox("Option1", Option1),
                           checkBox("Option2", Option2),
                           checkBox("Option3", Option3),
                           checkBox("Option4", Option4),
                           text("RequestNum", txtRequestNum),
                           text("FileNum", txtFileNum),
                           text("TapeNum", txtTapeNum),
                           picker("DateExam", txtResultDate),
                           text("Age", txtAge),
                           text("TelNum", txtPhoneNum),
                           text("RefferingPhysician", txtRefferedBy),
                           multiLine("Medications", txtMedication),
                           text("Protocol", txtProtocol),
                           text("METS", txtMets),
                           text("PMHR", txtPMHR),
                           text("DblProduct1", txtDoubleProduct1),
                           text("DblProduct2", txtDoubleProduct2),
                           checkBox("ChestPlain1", chkChestPlan),
                           checkBox("ChestPlain2", chkChestPlan2),
                           text("STDepression1", txtStDep1),
                           text("STDepression2", txtSTDep2),
                           checkBox("ArrHythmia1", chkArr1),
                           checkBox("ArrHythmia2", chkArr2),
                           checkBox("BPResponse1", chkBP1),
                           checkBox("BPResponse2", chkBP2),
                           checkBox("HRResponse1", chkHR1),
                           checkBox("HRResponse2", chkHR2),
                           text("RestingBP", txtRestingBP),
                           text("RestingBPPeak", txtPeakBP),
                           text("RestingHR", txtRestingHR),
                           text("RestingHRPeak", txtPeakHR),
                           text("ReasonStopping", txtReasonForStop),
                           text("EchoCardiographic", txtEchocardiographic),
                           multiLine("Resting2DEcho", txtResting2DEcho)};
    for (int r = 0; r < clsStressEcho::kViews; ++r)
        for (int c = 1; c <= clsStressEcho::kTerritories; ++c)
            b.push_back(cell(kViewFields[r] + QString::number(c), gdEntry, r, c));
    b.insert(b.end(), {multiLine("Comments", txtComments), checkBox("Normal", chkNormal), checkBox("Abnormal", chkAbnormal)});
    // The territory lines are loaded and saved whatever "Abnormal coronaries" holds.
    for (int i = 0; i < 4; ++i)
        b.push_back(checkBox("Lad" + QString::number(i + 1), chkLad[i]));
    for (int i = 0; i < 4; ++i)
        b.push_back(checkBox("LadMi" + QString::number(i + 1), chkLadMi[i]));
    for (int i = 0; i < 4; ++i)
        b.push_back(checkBox("LadIschemia" + QString::number(i + 1), chkLadIsche[i]));
    b.insert(b.end(), {checkBox("HighRisk", chkHighRisk), checkBox("LowRisk", chkLowRisk), checkBox("Others", chkOthers)});
    for (int i = 0; i < 9; ++i)
        b.push_back(text("Conc" + QString::number(i + 1), txtConc[i]));
    b.push_back(text("ArrPresent", txtPresent));
    return b;
}

void frmExamStressEcho::focusAfter(QWidget* box) { ui::focusNextInOrder(m_order, box, SSTab1, false); }

std::vector<exams::KeyRule> frmExamStressEcho::keys()
{
    std::vector<QWidget*> moving{chkChestPlan, chkChestPlan2, chkArr1,     chkArr2,     chkBP1,           chkBP2,
                                 chkHR1,       chkHR2,        chkNormal,   chkAbnormal};
    moving.insert(moving.end(), chkLad.begin(), chkLad.end());
    moving.insert(moving.end(), chkLadMi.begin(), chkLadMi.end());
    moving.insert(moving.end(), chkLadIsche.begin(), chkLadIsche.end());
    moving.insert(moving.end(), {chkHighRisk, chkLowRisk, chkOthers, txtRefferedBy, txtProtocol, txtMets, txtPMHR, txtDoubleProduct1,
                                 txtDoubleProduct2, txtStDep1, txtSTDep2, txtRestingBP, txtPeakBP, txtRestingHR, txtPeakHR,
                                 txtReasonForStop, txtEchocardiographic, txtResting2DEcho});
    std::vector<exams::KeyRule> rules;
    for (QWidget* w : moving)
        rules.push_back({w, nullptr, false, [this, w] { focusAfter(w); }});
    // The conclusion lines step down; the last keeps the focus.
    for (size_t i = 0; i + 1 < txtConc.size(); ++i)
        rules.push_back({txtConc[i], txtConc[i + 1], false, {}});
    return rules;
}


#include "exams/duplex/frmExamDuplex.h"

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

#include "exams/common/controls.h"
#include "platform/ui/keys.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/maskedit.h"

namespace exams {

namespace {

// n boxes named name(0) … name(n - 1).
std::vector<QLineEdit*> boxes(QWidget* parent, const char* name, int n, int width)
{
    std::vector<QLineEdit*> out(n);
    for (int i = 0; i < n; ++i)
        line(out[i], parent, indexed(name, i), width);
    return out;
}

}  // namespace

const QStringList frmExamDuplex::kIndications{"Claudication", "Rest pain", "Gangrene",        "Ulceration", "Infected", "Paresthesia",
                                              "Pallor",       "Dependent Rubor", "Aneurysm", "Thin Skin",  "Other",    "Previous Scan"};
const QStringList frmExamDuplex::kRiskFactors{"Smoking", "Diabetes", "Hypercholesterolemia", "COPD", "Angina/MI", "Hypertension",
                                              "Family History"};

frmExamDuplex::frmExamDuplex(const ExamForm& form, DuplexDetails1 details1) : frmExamBase(form), m_details1(std::move(details1))
{
    connect(this, &ui::Form::unloaded, this, [this] {
        txtFileNum = txtTapeNum = txtIndicCatNo = nullptr;
        frameDetails = nullptr;
        SSTab1 = nullptr;
        dtIndicDate = nullptr;
        for (auto* v : {&txtRightIndic, &txtLeftIndic, &txtRiskRemarks, &txtPulsesRight, &txtPulsesLeft, &txtRVelocity, &txtRReversal,
                        &txtRPlaque, &txtRStenosis, &txtLVelocity, &txtLReversal, &txtLPlaque, &txtLStenosis})
            v->clear();
        chkRiskFactor.clear();
        m_order.clear();
    });
}

void frmExamDuplex::buildExam(QWidget* body)
{
    // The header rows a duplex window keeps but never shows.
    QWidget* w = body->window();
    for (const char* name : {"txtHouseStreet", "txtHouseStreet_Label", "txtPhoneNum", "txtPhoneNum_Label"})
        if (QWidget* c = w->findChild<QWidget*>(name))
            c->setVisible(false);
    if (auto* fellow = w->findChild<QLabel*>("txtCardioFellowID_Label"))
        fellow->setText("Refferal");

    QHBoxLayout* numbers = numberRow(body, {{"File #", &txtFileNum, "txtFileNum"}, {"Tape #", &txtTapeNum, "txtTapeNum"}});

    framedTabs(frameDetails, SSTab1, body);
    auto* page = new QWidget;
    page->setObjectName("Picture1");
    buildDetails1(page);
    SSTab1->addTab(page, "&DETAILS 1");
    buildTabs(SSTab1);
    exams::compactRows(frameDetails);
    SSTab1->setCurrentIndex(0);
    stackBody(body, numbers, frameDetails);

    m_order = headerOrder();
    for (QWidget* c : detailsOrder())
        m_order.push_back(c);
    for (size_t i = 0; i + 1 < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i], m_order[i + 1]);
}

void frmExamDuplex::buildDetails1(QWidget* page)
{
    const DuplexDetails1& d = m_details1;
    auto* h = new QHBoxLayout(page);

    auto* indications = new QGridLayout;
    indications->addWidget(heading("RIGHT", page), 0, 0, Qt::AlignCenter);
    indications->addWidget(heading("LEFT", page), 0, 2, Qt::AlignCenter);
    txtRightIndic = boxes(page, "txtRightIndic", int(d.indications.size()), 1500);
    txtLeftIndic = boxes(page, "txtLeftIndic", int(d.indications.size()), 1500);
    for (int k = 0; k < d.indications.size(); ++k) {
        indications->addWidget(txtRightIndic[k], k + 1, 0);
        indications->addWidget(new QLabel(d.indications[k], page), k + 1, 1, Qt::AlignCenter);
        indications->addWidget(txtLeftIndic[k], k + 1, 2);
    }
    auto* left = new QVBoxLayout;
    left->addLayout(indications);
    if (d.indicationDate) {
        auto* foot = new QHBoxLayout;
        if (d.dateBox == IndicationDateBox::Picker) {
            auto* picker = new widgets::DateTimePicker(page);
            picker->setDateOnly(true);
            picker->setAllowBlank(true);
            picker->setBlank();
            dtIndicDate = picker;
        } else {
            dtIndicDate = new widgets::MaskedEdit("##/##/####", page);
        }
        dtIndicDate->setObjectName("dtIndicDate");
        dtIndicDate->setFixedWidth(ui::twips(1200));
        line(txtIndicCatNo, page, "txtIndicCatNo", 1200);
        foot->addWidget(new QLabel(" Date:", page));
        foot->addWidget(dtIndicDate);
        foot->addWidget(new QLabel(" Cat No:", page));
        foot->addWidget(txtIndicCatNo);
        foot->addStretch(1);
        left->addLayout(foot);
    }
    left->addStretch(1);
    h->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* risks = new QGroupBox("Risk Factors", page);
    risks->setObjectName("fraRiskFactors");
    auto* rg = new QGridLayout(risks);
    chkRiskFactor.assign(d.riskFactors.size(), nullptr);
    txtRiskRemarks = boxes(risks, "txtRiskRemarks", int(d.riskFactors.size()), 3000);
    for (int k = 0; k < d.riskFactors.size(); ++k) {
        check(chkRiskFactor[k], risks, indexed("chkRiskFactor", k), d.riskFactors[k]);
        rg->addWidget(chkRiskFactor[k], k, 0);
        rg->addWidget(txtRiskRemarks[k], k, 1);
    }
    right->addWidget(risks);

    auto* pulses = new QGroupBox("Pulses", page);
    pulses->setObjectName("fraPulses");
    auto* pg = new QGridLayout(pulses);
    txtPulsesRight = boxes(pulses, "txtPulsesRight", int(d.pulses.size()), 800);
    txtPulsesLeft = boxes(pulses, "txtPulsesLeft", int(d.pulses.size()), 800);
    pg->addWidget(new QLabel("Right", pulses), 1, 0);
    pg->addWidget(new QLabel("Left", pulses), 2, 0);
    for (int k = 0; k < d.pulses.size(); ++k) {
        if (d.pulses[k].isEmpty()) {
            // Kept and saved, never shown.
            txtPulsesRight[k]->setVisible(false);
            txtPulsesLeft[k]->setVisible(false);
            continue;
        }
        pg->addWidget(new QLabel(d.pulses[k], pulses), 0, k + 1, Qt::AlignCenter);
        pg->addWidget(txtPulsesRight[k], 1, k + 1);
        pg->addWidget(txtPulsesLeft[k], 2, k + 1);
    }
    right->addWidget(pulses);
    right->addStretch(1);
    h->addLayout(right, 1);
}

QWidget* frmExamDuplex::buildFindings(QWidget* page, const DuplexFindings& f)
{
    auto* block = new QWidget(page);
    block->setObjectName("fraFindings");
    auto* g = new QGridLayout(block);
    const int n = int(f.segments.size());
    const struct {
        std::vector<QLineEdit*>* boxes;
        const char* name;
    } right[] = {{&txtRVelocity, "txtRVelocity"}, {&txtRReversal, "txtRReversal"}, {&txtRPlaque, "txtRPlaque"}, {&txtRStenosis, "txtRStenosis"}},
      left[] = {{&txtLVelocity, "txtLVelocity"}, {&txtLReversal, "txtLReversal"}, {&txtLPlaque, "txtLPlaque"}, {&txtLStenosis, "txtLStenosis"}};
    int row = 0;
    const auto side = [&](const QString& title, const auto& arrays, bool headings) {
        g->addWidget(heading(title, block), row, 0);
        if (headings)
            for (int k = 0; k < n; ++k)
                g->addWidget(heading(f.segments[k], block), row, k + 1, Qt::AlignCenter);
        ++row;
        for (int r = 0; r < 4; ++r, ++row) {
            g->addWidget(new QLabel(f.rows.value(r), block), row, 0);
            *arrays[r].boxes = boxes(block, arrays[r].name, n, 900);
            for (int k = 0; k < n; ++k)
                g->addWidget((*arrays[r].boxes)[k], row, k + 1);
        }
    };
    side(f.right, right, true);
    side(f.left, left, !f.headingsOnce);
    g->setColumnStretch(n + 1, 1);
    return block;
}

std::vector<Binding> frmExamDuplex::findingBindings(const QStringList& fields)
{
    std::vector<Binding> b;
    const std::vector<QLineEdit*>* arrays[] = {&txtRVelocity, &txtRReversal, &txtRPlaque, &txtRStenosis,
                                               &txtLVelocity, &txtLReversal, &txtLPlaque, &txtLStenosis};
    for (int a = 0; a < 8 && a < fields.size(); ++a)
        for (size_t k = 0; k < arrays[a]->size(); ++k)
            b.push_back(text(fields[a] + QString::number(k + 1), (*arrays[a])[k]));
    return b;
}

QTextEdit* frmExamDuplex::richBox(QWidget* parent, const QString& name)
{
    auto* e = new QTextEdit(parent);
    e->setObjectName(name);
    e->setAcceptRichText(true);
    return e;
}

std::vector<Binding> frmExamDuplex::bindings()
{
    std::vector<Binding> b{text("RequestNum", txtRequestNum), text("FileNum", txtFileNum), text("TapeNum", txtTapeNum),
                           picker("DateExam", txtResultDate), text("PatAge", txtAge),       text("DateOfBirth", txtBdate),
                           text("ReferralSource", txtCardioFellow)};
    const auto run = [&b](const QString& field, const std::vector<QLineEdit*>& boxes) {
        for (size_t k = 0; k < boxes.size(); ++k)
            b.push_back(text(field + QString::number(k + 1), boxes[k]));
    };
    run("RightIndic", txtRightIndic);
    run("LeftIndic", txtLeftIndic);
    for (size_t k = 0; k < chkRiskFactor.size(); ++k)
        b.push_back(m_details1.riskStates ? checkState("RiskFactor" + QString::number(k + 1), chkRiskFactor[k])
                                          : checkBox("RiskFactor" + QString::number(k + 1), chkRiskFactor[k]));
    run("RiskRemarks", txtRiskRemarks);
    run("PulsesRight", txtPulsesRight);
    run("PulsesLeft", txtPulsesLeft);
    if (m_details1.indicationDate) {
        if (auto* p = qobject_cast<widgets::DateTimePicker*>(dtIndicDate))
            b.push_back(picker("IndicationDate", p));
        else
            b.push_back(masked("IndicationDate", static_cast<widgets::MaskedEdit*>(dtIndicDate)));
        b.push_back(text("IndicationCatNo", txtIndicCatNo));
    }
    for (Binding& own : ownBindings())
        b.push_back(std::move(own));
    return b;
}

std::vector<QWidget*> frmExamDuplex::headerOrder()
{
    return {txtLname,   txtFname,    txtMname,  txtBdate,    txtAge,     txtSex,    txtHospNum, txtIdNum,      txtAdmDate,
            txtRoom,    txtRequestNum, txtTransDate, cmdSave, cmdPrint, cmdCancel, SSTab1,     txtDoctorId,   txtReaderId,
            txtPhoneNum, txtTown,    cmdReader1, txtZipCode, txtBarangay, cmdDoctor, txtDoctor, txtHeight,   txtOccupation,
            cmdReader,  txtReader,   txtBP,     txtTapeNum,  txtFileNum, txtWeight};
}

QWidget* frmExamDuplex::afterZipBrowse() { return txtBarangay; }

std::vector<KeyRule> frmExamDuplex::keys()
{
    std::vector<KeyRule> rules;
    for (QWidget* box : enterToTab())
        rules.push_back({box, nullptr, false, [this, box] { ui::focusNextInOrder(m_order, box, SSTab1, true); }});
    return rules;
}

}  // namespace exams

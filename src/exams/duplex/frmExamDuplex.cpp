/*
 * Describes a duplex result window as lists of ControlRow and finishes the window built from them.
 * duplexRows returns its rows in separate groups and findingRows returns one block, so they can be
 * joined in the order a window needs. That order matters beyond layout, because tabOrder walks the
 * rows to decide where the focus goes. buildExam lets the base make the controls, then frames the
 * tabs, applies the looks and stores m_order, which the rules from keys follow later.
 */
#include "exams/duplex/frmExamDuplex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "exams/common/controls.h"
#include "exams/common/exam_look.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"

namespace exams {

namespace {

using K = ControlKind;

// Makes a row of one cell placed inside a named panel. The page is left at 0 and the spans at 1,
// so a caller that needs others sets them on the returned row.
ControlRow at(const QString& field, K kind, const QString& name, const QString& caption, const QString& panel, int row, int column,
              int width = 0, unsigned flags = 0, int look = kPlainLook)
{
    ControlRow r{field, kind, name, caption, 0, row, column, 1, 1, width, flags};
    r.panel = panel;
    r.look = look;
    return r;
}

// A control of the header at this place of the window's tab order, bound to field where one is given.
ControlRow headerRow(const QString& name, const QString& field = {}, ControlKind kind = K::Line)
{
    ControlRow r{field, kind, name, "", 0};
    // A header control without a field is marked NotSaved, except a button, which gets Header
    // alone.
    r.flags = Header | (field.isEmpty() && kind != K::Button ? NotSaved : 0u);
    return r;
}

// Control names count from 0 and record fields from 1: for k = 0 the box is txtRightIndic_0 and
// its field RightIndic1.
QString element(const QString& name, int i) { return QString("%1_%2").arg(name).arg(i); }
QString field(const QString& name, int i) { return name + QString::number(i + 1); }

// How a caption of a coloured page is drawn by its look.
struct Drawn {
    QColor ground;
    QColor text = Qt::black;
    double points = 8.25;
    bool bold = false;
    Qt::Alignment align = Qt::AlignCenter;
};

// Cases that give only a ground take the defaults of Drawn: black, 8.25 points, not bold, centred.
// Looks without a case, kRowNameLook among them, are drawn as row names.
Drawn coloured(int lookOf)
{
    using namespace look;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    switch (lookOf) {
    case kHeadingLook:
    case kCaptionLook:
        return {kHeading};
    case kLeftCaptionLook:
        return {kHeading, Qt::black, 8.25, false, left};
    case kLeftRowNameLook:
        return {kRowName, Qt::black, 8.25, false, left};
    case kBandHeadingLook:
    case kBandLook:
        return {kFindings, kFindingsText, 9.75, false, left};
    case kSideLook:
    case kSideCaptionLook:
        return {kRowName, Qt::black, 9.75, true};
    case kConclusionLook:
        return {kRowName, kConclusion};
    default:
        return {kRowName};
    }
}

// On a plain page only the headings stand out, in bold.
bool boldWhenPlain(int lookOf)
{
    return lookOf == kHeadingLook || lookOf == kBandHeadingLook || lookOf == kSideLook || lookOf == kConclusionLook;
}

}  // namespace

const QStringList frmExamDuplex::kIndications{"Claudication", "Rest pain", "Gangrene",        "Ulceration", "Infected", "Paresthesia",
                                              "Pallor",       "Dependent Rubor", "Aneurysm", "Thin Skin",  "Other",    "Previous Scan"};
const QStringList frmExamDuplex::kRiskFactors{"Smoking", "Diabetes", "Hypercholesterolemia", "COPD", "Angina/MI", "Hypertension",
                                              "Family History"};

// Builds the first details page's rows group by group. Panels are pushed before the rows that name
// them, and each group stays separate so that the caller decides the order between them.
DuplexRows duplexRows(const ExamForm& form, const DuplexDetails1& d)
{
    DuplexRows out;
    out.header = {headerRow("txtRequestNum", "RequestNum"), headerRow("txtAge", "PatAge"), headerRow("txtBdate", "DateOfBirth"),
                  headerRow("txtCardioFellow", "ReferralSource"),
                  {"FileNum", K::Line, "txtFileNum", "File #", kNumberRow, 0, 0, 1, 1, 1500},
                  {"TapeNum", K::Line, "txtTapeNum", "Tape #", kNumberRow, 0, 0, 1, 1, 1500}};
    // Index 3 is the txtCardioFellow row of the list above, so the two must change together. The
    // row is hidden rather than left out, which keeps its field among the rows.
    if (!form.cardioFellow)
        out.header[3].flags |= Hidden;

    // The indications on the left, the risk factors over the pulses on the right.
    const QString indications = "fraIndications", factors = "fraFactors", risks = "fraRiskFactors", pulses = "fraPulses";
    auto& ind = out.indications;
    ind.push_back(at("", K::Panel, indications, "", "", 0, 0));
    ind.push_back(at("", K::Label, "lblIndicRight", "RIGHT", indications, 0, 0, 0, Centered, kHeadingLook));
    ind.push_back(at("", K::Label, "lblIndicLeft", "LEFT", indications, 0, 2, 0, Centered, kHeadingLook));
    const int n = int(d.indications.size());
    for (int k = 0; k < n; ++k)
        ind.push_back(at(field("RightIndic", k), K::Line, element("txtRightIndic", k), "", indications, k + 1, 0, 1500, EnterNext));
    // The row starts at the caption's column and the box takes the next one, so column 1 here puts
    // the box under the LEFT heading in column 2.
    for (int k = 0; k < n; ++k)
        ind.push_back(at(field("LeftIndic", k), K::Line, element("txtLeftIndic", k), d.indications[k], indications, k + 1, 1, 1500,
                         EnterNext | Centered, kRowNameLook));
    // Row 0 holds the headings and rows 1 to n the indications, so the date's panel goes to n + 1:
    // with twelve indications, row 13. Its three columns cover the right boxes, the names and the
    // left boxes.
    if (d.indicationDate) {
        const QString foot = "fraIndicationDate";
        ControlRow panel = at("", K::Panel, foot, "", indications, n + 1, 0);
        panel.columnSpan = 3;
        ind.push_back(panel);
        const bool picker = d.dateBox == IndicationDateBox::Picker;
        // DateOnly is given to the picker alone; the masked box gets no flags.
        out.date.push_back(at("IndicationDate", picker ? K::Picker : K::Masked, "dtIndicDate", " Date:", foot, 0, 0, d.dateWidth,
                              picker ? DateOnly : 0u, kLeftCaptionLook));
        out.catNo.push_back(at("IndicationCatNo", K::Line, "txtIndicCatNo", " Cat No:", foot, 0, 2, 1200, EnterNext, kLeftCaptionLook));
    }

    out.risks.push_back(at("", K::Panel, factors, "", "", 0, 1));
    ControlRow riskPanel = at("", K::Panel, risks, "Risk Factors", factors, 0, 0, 0, 0, d.panelLook);
    out.risks.push_back(riskPanel);
    const int last = int(d.riskFactors.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        // With seven risk factors and lastRiskBesideFirst set, k = 6 goes to row 0, columns 2 and
        // 3, instead of row 6. The test k > 0 keeps a single risk factor in its normal place.
        const bool beside = d.lastRiskBesideFirst && k == last && k > 0;
        out.risks.push_back(at(field("RiskFactor", k), d.riskStates ? K::State : K::Check, element("chkRiskFactor", k), d.riskFactors[k],
                               risks, beside ? 0 : k, beside ? 2 : 0, 0, EnterNext));
        out.remarks.push_back(
            at(field("RiskRemarks", k), K::Line, element("txtRiskRemarks", k), "", risks, beside ? 0 : k, beside ? 3 : 1, d.remarksWidth, EnterNext));
    }

    out.pulses.push_back(at("", K::Panel, pulses, "Pulses", factors, 1, 0, 0, 0, d.panelLook));
    for (int k = 0; k < d.pulses.size(); ++k)
        if (!d.pulses[k].isEmpty())
            out.pulses.push_back(at("", K::Label, element("lblPulse", k), d.pulses[k], pulses, 0, k + 1, 0, Centered, kHeadingLook));
    // The first box carries the row's caption and so starts at column 0; the others start at k +
    // 1. Each box thus stands under its heading, which is also at k + 1.
    for (const auto& [side, caption, row] : {std::tuple{"Right", "Right", 1}, std::tuple{"Left", "Left", 2}})
        for (int k = 0; k < d.pulses.size(); ++k)
            // A box under no heading is kept and saved, never shown.
            out.pulses.push_back(at(field(QString("Pulses") + side, k), K::Line, element(QString("txtPulses") + side, k), k == 0 ? caption : "",
                                    pulses, row, k == 0 ? 0 : k + 1, 800, EnterNext | (d.pulses[k].isEmpty() ? Hidden : 0u),
                                    kCaptionLook));
    return out;
}

ExamPage details1Page() { return page("Picture1", "&DETAILS 1", 1, 1); }

// Lays out the right side in grid rows 0 to 4 and the left in 5 to 9, one column for each segment.
// The order argument lists indexes into arrays; it changes the sequence of the rows, and so the
// tab order, but not where a box stands.
std::vector<ControlRow> findingRows(const DuplexFindings& f, std::initializer_list<int> order)
{
    const QString panel = "fraFindings";
    std::vector<ControlRow> out;
    ControlRow block = at("", K::Panel, panel, "", "", f.row, 0);
    block.page = f.page;
    out.push_back(block);
    const int n = int(f.segments.size());
    const char* const arrays[] = {"txtRVelocity", "txtRReversal", "txtRPlaque", "txtRStenosis",
                                  "txtLVelocity", "txtLReversal", "txtLPlaque", "txtLStenosis"};
    const auto side = [&](const char* name, const QString& heading, const char* segments, int row, bool headings) {
        out.push_back(at("", K::Label, name, heading, panel, row, 0, 0, 0, f.sideLook));
        if (headings)
            for (int k = 0; k < n; ++k)
                out.push_back(at("", K::Label, element(segments, k), f.segments[k], panel, row, k + 1, 0, Centered, kHeadingLook));
    };
    side("lblFindingsRight", f.right, "lblRSegment", 0, true);
    // With headingsOnce the left side keeps its own title but relies on the segment headings above
    // the right side.
    side("lblFindingsLeft", f.left, "lblLSegment", 5, !f.headingsOnce);
    // Indexes 0 to 3 are the right side and 4 to 7 the left, in the same four kinds. For a = 6,
    // txtLPlaque, the grid row is 1 + 2 + 5 = 8, and the caption is the third of f.rows.
    for (const int a : order)
        for (int k = 0; k < n; ++k)
            out.push_back(at(field(f.fields.value(a), k), K::Line, element(arrays[a], k), k == 0 ? f.rows.value(a % 4) : "", panel,
                             1 + a % 4 + (a / 4) * 5, k == 0 ? 0 : k + 1, 900, EnterNext, f.rowLook));
    // The rows made through at still have page 0, so the whole block gets its page here.
    for (ControlRow& r : out)
        r.page = f.page;
    return out;
}

ControlRow titleRow() { return headerRow("cmbCardioTitle"); }
ControlRow verifyRow() { return headerRow("cmdVerify", "", K::Button); }
ControlRow resultDateRow() { return headerRow("txtResultDate", "DateExam", K::Picker); }

// Keeps the groups in the order given, which tabOrder later follows for controls it has not yet
// placed.
std::vector<ControlRow> joined(std::initializer_list<std::vector<ControlRow>> groups)
{
    std::vector<ControlRow> out;
    for (const auto& g : groups)
        out.insert(out.end(), g.begin(), g.end());
    return out;
}

frmExamDuplex::frmExamDuplex(const ExamForm& form, bool colouredPages) : frmExamBase(form), m_coloured(colouredPages) {}

// Looks the widget up by name, so it is of use only once the base's buildExam has made the tabs.
QTabWidget* frmExamDuplex::tabs() const { return control<QTabWidget>(controlRows().tabsName); }

void frmExamDuplex::buildExam(QWidget* body)
{
    // The header rows a duplex window keeps but never shows.
    QWidget* w = body->window();
    for (const char* name : {"txtHouseStreet", "txtHouseStreet_Label", "txtPhoneNum", "txtPhoneNum_Label"})
        if (QWidget* c = w->findChild<QWidget*>(name))
            c->setVisible(false);
    if (auto* fellow = w->findChild<QLabel*>("txtCardioFellowID_Label"))
        fellow->setText("Refferal");

    // Everything below needs the controls that this call makes.
    frmExamBase::buildExam(body);
    // The tabs in their frame.
    QTabWidget* t = tabs();
    auto* frame = new QGroupBox(body);
    frame->setObjectName("frameDetails");
    // replaceWidget hands back the old layout item, which the caller must delete. That removes the
    // item only; the tab widget lives on and moves into the frame's layout next.
    delete body->layout()->replaceWidget(t, frame);
    (new QVBoxLayout(frame))->addWidget(t);
    // The pulse columns beside their row names.
    if (auto* pulses = qobject_cast<QGridLayout*>(control("fraPulses")->layout()))
        pulses->setColumnStretch(pulses->columnCount(), 1);
    exams::compactRows(frame);
    drawLooks();

    // Stored because the Enter rules use the same sequence as Tab. Linking neighbours in pairs
    // sets the whole chain.
    m_order = tabOrder();
    for (size_t i = 0; i + 1 < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i], m_order[i + 1]);
}

// Works in two passes: first whole pages when coloured, then each row's caption by its look. The
// row pass comes second so that a caption's own colours stand over the page's.
void frmExamDuplex::drawLooks()
{
    QTabWidget* t = tabs();
    if (m_coloured)
        for (int p = 0; p < t->count(); ++p) {
            QWidget* page = t->widget(p);
            look::fill(page, look::kPage);
            for (QWidget* c : page->findChildren<QWidget*>()) {
                if (qobject_cast<QLineEdit*>(c) || qobject_cast<QTextEdit*>(c))
                    look::paint(c, QPalette::Base, look::kBox);
                else if (qobject_cast<QCheckBox*>(c))
                    look::paint(c, QPalette::WindowText, look::kCaption);
            }
        }
    for (const ControlRow& r : controlRows().rows) {
        // Header rows and the tape and file numbers are outside the coloured tab pages, so their
        // captions are left alone.
        if (r.page == kNumberRow || r.has(Header))
            continue;
        if (r.kind == K::Panel) {
            auto* g = control<QGroupBox>(r.name);
            // On a plain window a panel's title keeps its look.
            if (!m_coloured || !g)
                continue;
            if (r.look == kYellowTitleLook)
                look::paint(g, QPalette::WindowText, look::kCaption);
            else
                g->setStyleSheet(QString("QGroupBox::title { background-color: %1; color: palette(window-text); }").arg(look::kHeading.name()));
            continue;
        }
        // A label row is its own caption; any other control may have none, and is then skipped.
        QLabel* l = r.kind == K::Label ? control<QLabel>(r.name) : captionOf(r.name);
        if (!l)
            continue;
        QFont f = l->font();
        // The plain look changes only the weight, so the label's font, size and colours stay as
        // they were.
        if (!m_coloured) {
            f.setBold(boldWhenPlain(r.look));
            l->setFont(f);
            continue;
        }
        const Drawn d = coloured(r.look);
        look::boxed(l, d.ground, d.text);
        ui::setPoints(f, d.points);
        f.setBold(d.bold);
        l->setFont(f);
        l->setAlignment(d.align);
    }
}

// The fixed first part of the tab order. The tab widget stands among the header's controls,
// straight after cmdCancel.
std::vector<QWidget*> frmExamDuplex::headerOrder()
{
    return {txtLname,  txtFname,      txtMname,     txtBdate, txtAge,   txtSex,      txtHospNum, txtIdNum,   txtAdmDate,  txtRoom,
            txtRequestNum, txtTransDate, cmdSave,   cmdPrint, cmdCancel, tabs(),     txtDoctorId, txtReaderId, txtPhoneNum, txtTown,
            cmdReader1, txtZipCode,   txtBarangay,  cmdDoctor, txtDoctor, txtHeight,  txtOccupation, cmdReader, txtReader,  txtBP};
}

std::vector<QWidget*> frmExamDuplex::tabOrder()
{
    std::vector<QWidget*> order = headerOrder();
    // Tape comes before file here, although duplexRows lists the file number first; being placed
    // already, both are passed over in the loop below.
    for (QWidget* c : {control("txtTapeNum"), control("txtFileNum"), static_cast<QWidget*>(txtWeight)})
        order.push_back(c);
    for (const ControlRow& r : controlRows().rows) {
        QWidget* c = control(r.name);
        // Labels and panels take no typing, and a row may have no control. The search keeps each
        // control from being added twice, which would break the chain of pairs in buildExam.
        if (r.kind == K::Label || r.kind == K::Panel || !c || std::find(order.begin(), order.end(), c) != order.end())
            continue;
        order.push_back(c);
    }
    return order;
}

// The same box that follows txtZipCode in headerOrder.
QWidget* frmExamDuplex::afterZipBrowse() { return txtBarangay; }

std::vector<KeyRule> frmExamDuplex::keys()
{
    std::vector<KeyRule> rules;
    for (const ControlRow& r : controlRows().rows)
        if (r.has(EnterNext))
            if (QWidget* box = control(r.name))
                rules.push_back({box, nullptr, false, [this, box] { ui::focusNextInOrder(m_order, box, tabs(), true); }});
    return rules;
}

}  // namespace exams

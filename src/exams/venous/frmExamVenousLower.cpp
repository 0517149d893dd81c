/*
 * Assembles the lower-limb venous result window on top of the duplex base form. layout describes
 * the standard controls, addSpecialWidgets puts a right and a left findings grid on the second
 * page, and bindings links the grid cells to fields of the shared record. Grid rows are kinds of
 * finding and columns are vein segments, and the same order yields both the labels and the field
 * names. The grids must exist before bindings or tabOrder uses them.
 */
#include "exams/venous/frmExamVenousLower.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "exams/venous/clsVenousLower.h"
#include "platform/ui/form.h"
#include "platform/widgets/datetimepicker.h"
#include "platform/widgets/gridentry.h"

namespace {

using namespace exams;
using K = ControlKind;

// The list lengths, 13 indications, 8 risk factors and 6 pulses, match kIndications, kRiskFactors
// and kPulses of the record.
const QStringList kVenousIndications{"Pain",       "Swelling", "Heat",         "Cord",          "Varicosities",           "Hematoma", "Stasis dermatitis",
                               "Ulceration", "Trauma",   "Previous DVT", "Previous Vein surg/inj", "Other",    "Previous Scan"};
const QStringList kVenousRiskFactors{"Smoking", "Diabetes", "Hypercholesterolemia", "COPD", "Angina", "Hypertension", "Family History", "Hormone"};
const QStringList kVenousPulses{"Femoral", "Popliteal", "Post.", "Tibial", "D.Pedis", "Graft"};

// The CAVA's flow and clot, over the grids.
std::vector<ControlRow> cava()
{
    // The panel comes first and is bound to no field; the two text rows refer to it by name, so
    // "fraCava" must be spelled alike in both places.
    std::vector<ControlRow> out{{"", K::Panel, "fraCava", "", 1, 0, 0}};
    for (const auto& [field, name, caption, col] :
         {std::tuple{"CavaFlow", "txtCavaFlow", " CAVA: Flow:", 0}, std::tuple{"Clot", "txtClot", " Clot:", 2}}) {
        ControlRow r{field, K::Line, name, caption, 1, 0, col, 1, 1, 3000, EnterNext};
        r.panel = "fraCava";
        r.look = kLeftRowNameLook;
        out.push_back(r);
    }
    return out;
}

}  // namespace

// These are pieces of record field names, while kKindLabels holds the text shown for the same
// index: "Compre" appears as "Compressible". Reordering one list without the other would put
// findings under the wrong label.
const QStringList frmExamVenousLower::kKinds{"Sphon", "Phasic", "Augmented", "Reflux", "Compre", "Clot"};
const QStringList frmExamVenousLower::kKindLabels{"Spontaneous", "Phasic", "Augmented", "Reflux", "Compressible", "Clot"};
const QStringList frmExamVenousLower::kSegments{"Iliac", "Common", "DEEP", "FEM", "POPLIT", "A.TIB", "P.TIB", "Peroneal", "G.Saph", "L.Saph"};

frmExamVenousLower::frmExamVenousLower() : frmExamDuplex(ExamForm::of("H"), true) {}

ExamRecord& frmExamVenousLower::record() { return modHeartStart::gVenousLower(); }

ExamLayout frmExamVenousLower::layout() const
{
    DuplexDetails1 details{kVenousIndications, kVenousRiskFactors, kVenousPulses, false, true};
    // A column of equal remark boxes; "Hormone" beside "Smoking", on the top row.
    details.remarksWidth = 2000;
    details.lastRiskBesideFirst = true;
    details.panelLook = kYellowTitleLook;
    const DuplexRows d = duplexRows(description(), details);
    return {"SSTab1",
            0,
            {details1Page(), page("Picture2", "&Details 2", -1, 3)},
            joined({d.header, d.indications, d.risks, d.pulses, cava(), d.remarks, {titleRow()},
                    {verifyRow()}, {resultDateRow()}}),
            {"IndicationDate", "IndicationCatNo", "Results", "DuplexFindings", "DateUpdate"}};
}

void frmExamVenousLower::addSpecialWidgets(const std::vector<QGridLayout*>& pages)
{
    // Row 0 of the page is taken by the CAVA panel, so the right grid goes to row 1 and the left
    // to row 2.
    int row = 1;
    // The pairs hold the members' addresses, so assigning through them sets m_right and m_left
    // themselves.
    for (auto [grid, name] : {std::pair{&m_right, "gdEntryRight"}, std::pair{&m_left, "gdEntryLeft"}}) {
        *grid = new widgets::GridEntry;
        (*grid)->setObjectName(name);
        (*grid)->setFixedSize(ui::twips(10215), ui::twips(1725));
        (*grid)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        (*grid)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pages.at(1)->addWidget(*grid, row++, 0);
    }
    // The result date as "05/09/2005 03:05:PM".
    txtResultDate->setDisplayFormat("MM/dd/yyyy hh:mm:AP");
    // Has to follow the loop above, as it works on both grids.
    InitVenousGrids();
}

void frmExamVenousLower::InitVenousGrids()
{
    for (widgets::GridEntry* g : {m_right.data(), m_left.data()}) {
        // One header row plus 6 kinds, and one label column plus 10 segments.
        g->setRows(7);
        g->setCols(11);
        g->setFixedRows(1);
        g->setFixedCols(1);
        // The widths add up to 2500 + 10 × 755 = 10050. The grid has a fixed size and no scroll
        // bars, so wider columns or extra rows need that size checked too.
        g->setColWidth(0, 2500);
        for (int c = 1; c <= 10; ++c)
            g->setColWidth(c, 755);
        g->ColDisable(0, true);
        for (int r = 1; r <= 6; ++r)
            g->setTextMatrix(r, 0, kKindLabels[r - 1]);
        g->setTextMatrix(0, 0, g == m_right ? "RIGHT SIDE" : "LEFT SIDE");
        for (int c = 1; c <= 10; ++c)
            g->setTextMatrix(0, c, kSegments[c - 1]);
        g->setRowHeight(0, 270);
        for (int r = 1; r < g->Rows(); ++r)
            g->setRowHeight(r, 225);
    }
}

std::vector<Binding> frmExamVenousLower::bindings()
{
    // Adds 2 × 6 × 10 = 120 cell bindings to those of the base. The field name is side, kind and
    // column number: row 2, column 3 of the right grid is "RightPhasic3". Row 0 and column 0 hold
    // labels and are not bound.
    std::vector<Binding> b = frmExamDuplex::bindings();
    for (auto [grid, side] : {std::pair{m_right.data(), "Right"}, std::pair{m_left.data(), "Left"}})
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 10; ++c)
                b.push_back(cell(side + kKinds[r - 1] + QString::number(c), grid, r, c));
    return b;
}

std::vector<QWidget*> frmExamVenousLower::headerOrder()
{
    return {txtLname,    txtFname,      txtMname,     txtBdate,    txtAge,     txtSex,        txtHospNum, txtIdNum,
            txtAdmDate,  txtRoom,       txtRequestNum, txtTransDate, cmdSave,  cmdPrint,      cmdCancel,  txtTechnician,
            tabs(),      txtDoctorId,   txtReaderId,  txtPhoneNum, txtTown,    txtZipCode,    txtBarangay, txtDoctor,
            txtHeight,   txtOccupation, txtReader,    txtBP};
}

std::vector<QWidget*> frmExamVenousLower::tabOrder()
{
    std::vector<QWidget*> order = frmExamDuplex::tabOrder();
    const auto clot = std::find(order.begin(), order.end(), control("txtClot"));
    // Entry goes from the clot box to the right grid, then the left. If the box is not in the
    // base's order the grids go last; the test avoids stepping past the end.
    order.insert(clot == order.end() ? clot : clot + 1, {m_right.data(), m_left.data()});
    return order;
}

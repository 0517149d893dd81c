#include "exams/carotid/frmExamCarotid.h"

#include <QEvent>
#include <QGridLayout>
#include <QWidget>

#include "exams/carotid/clsCarotidJorvel.h"

namespace {

using namespace exams;  // the rows and their flags
using K = ControlKind;

constexpr int kDetails1 = 0, kDetails2 = 1, kInterpretation = 2;

const char* const kIndications[] = {"HeadTrauma", "High Risk ",   "Memory Lost", "Pre-Op Evaluation", "Previous Bruit",
                                    "Weakness",   "Dizziness",    "Previous CVA", "Paresis",          "Syncope",
                                    "Numbness",   "Previous TIA", "Dysphasia",    "Paresthesias",     "Amaurosis"};
const char* const kVelocityRows[] = {"Proximal ICA",     "Distal ICA",     "Proximal CCA", "Distal CCA",     "Bulb",
                                     "ECA",              "Subclavian",     "Vertebral",    "ICA/CCA ratio", "Resistance index",
                                     "Vertebral flow",   "Plaque Composition", "Plaque Surface"};
constexpr int kVelocities = clsCarotidJorvel::kVelocityRows;
// Rows of the velocity table whose Systole box spans the three columns, and whose %Stenosis box
// alone is shown, spanning them.
constexpr int kVertebralFlow = 10;
constexpr int kPlaqueFirst = 11;
// The first page's count of grid rows, and the velocity table's first grid row on the second.
constexpr int kDetails1Rows = 15;
constexpr int kFirstVelocity = 3;

// A box of the header where it stands in the window's tab order; its kind only says that it takes
// the focus (the reader title's list is given as a box).
ControlRow header(const QString& name, K kind = K::Line) { return {"", kind, name, "", 0, 0, 0, 1, 1, 0, Header | NotSaved}; }

ControlRow caption(const QString& name, const QString& text, int page, int row, int column, int span = 1, unsigned flags = 0)
{
    return {"", K::Label, name, text, page, row, column, 1, span, 0, flags};
}

// A box that moves on to the next of the tab order by Enter.
ControlRow moving(const QString& field, K kind, const QString& name, const QString& text, int row, int column, int span = 1,
                  int width = 0, int page = kDetails1)
{
    return {field, kind, name, text, page, row, column, 1, span, width, EnterNext};
}

void append(std::vector<ControlRow>& rows, const std::vector<ControlRow>& more) { rows.insert(rows.end(), more.begin(), more.end()); }

// Raises a box lying under a wider one while it has the focus.
class RaisedWhileFocused : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            static_cast<QWidget*>(watched)->raise();
        else if (event->type() == QEvent::FocusOut)
            static_cast<QWidget*>(watched)->lower();
        return false;
    }
};

}  // namespace

frmExamCarotid::frmExamCarotid() : frmExamBase(exams::ExamForm::of("K")) {}

exams::ExamRecord& frmExamCarotid::record() { return modHeartStart::gCarotidJorvel(); }

exams::ExamLayout frmExamCarotid::layout() const
{
    ExamLayout l;
    // The spare width goes right of the first page's rows, and to the velocity table's row names.
    l.pages = {{"tabDetails1", "&Details I", 9}, {"tabDetails2", "&Details II", 6}, {"tabInterpretation", "Interpretation"}};
    l.frameName = "frameDetails";
    l.wholeTabOrder = true;
    l.compact = true;
    std::vector<ControlRow>& r = l.rows;
    // field, kind, name, caption, page, row, column, row span, column span, width, flags
    for (const char* name : {"txtLname", "txtFname", "txtMname", "txtBdate", "txtAge", "txtSex", "txtHospNum", "txtIdNum", "txtAdmDate",
                             "txtRoom"})
        r.push_back(header(name));
    r.push_back({"RequestNum", K::Line, "txtRequestNum", "", 0, 0, 0, 1, 1, 0, Header});
    for (const char* name : {"txtTransDate", "txtOccupation", "txtHeight", "txtWeight", "txtBP"})
        r.push_back(header(name));
    // The row over the tabs, in the order of its columns.
    r.push_back({"FileNum", K::Line, "txtFileNum", "File #", kNumberRow, 0, 0, 1, 1, 1500});
    r.push_back({"TapeNum", K::Line, "txtTapeNum", "Tape #", kNumberRow, 0, 1, 1, 1, 1500});
    append(r, {header("txtReader"), header("cmdReader", K::Button), header("txtHouseStreet"), header("txtBarangay"), header("txtZipCode"),
               header("cmdReader1", K::Button), header("txtTown"), header("txtDoctor"), header("cmdDoctor", K::Button),
               header("cmdSave", K::Button), header("cmdPrint", K::Button), header("cmdCancel", K::Button), header("txtPhoneNum"),
               header("txtReaderId"), header("txtDoctorId"), header("txtCardioFellowID"), header("cmdCardioFellow", K::Button),
               header("txtCardioFellow")});

    // Details I: the indications in four columns of up to four rows, filled column by column.
    r.push_back(caption("lblIndications", "Risk Factor", kDetails1, 0, 0, 9, Bold));
    constexpr int indications = clsCarotidJorvel::kIndications;
    for (int i = 0; i < indications; ++i)
        r.push_back(moving(QString("Indication%1").arg(i + 1), K::Tick, QString("chkIndication_%1").arg(i), kIndications[i], 1 + i % 4,
                           1 + 2 * (i / 4)));
    for (int i = 0; i < indications; ++i)
        r.push_back(moving(QString("IndiComment%1").arg(i + 1), K::Line, QString("txtIndication_%1").arg(i), "", 1 + i % 4,
                           2 + 2 * (i / 4), 1, 1100));
    // The previous procedures, each ticked by the box before its caption.
    const char* previous[] = {"Previous Right Carotid Endarterectomy", "Previous Left Carotid Endarterectomy", "Previous Carotid Stenosis",
                              "CAT Scan", "Other Data:"};
    const int previousRow[] = {5, 6, 7, 9, 10};
    for (int i = 0; i < 5; ++i)
        r.push_back(caption(QString("lblPrevious_%1").arg(i), previous[i], kDetails1, previousRow[i], 1, 3));
    append(r, {moving("PrevRCE", K::Line, "txtPrevRCE", "", 5, 4, 2), moving("PrevLCE", K::Line, "txtPrevLCE", "", 6, 4, 2),
               moving("PrevStenosis", K::Line, "txtPCS", "", 7, 4, 2), moving("PCSLeft", K::Line, "txtPCSleft", "Left ", 8, 3, 1, 600),
               moving("PCSRight", K::Line, "txtPCSRight", "%      Right", 8, 5, 1, 600), caption("lblPercent", "%", kDetails1, 8, 7)});
    r.push_back(caption("lblRiskFactor", "Risk Factor", kDetails1, 12, 0, 9, Bold));
    append(r, {moving("RFSmoking", K::Tick, "chkSmoking", "Smoking", 13, 1), moving("RFDiabetis", K::Tick, "chkDiabetes", "Diabetes", 13, 3),
               moving("RFHypercho", K::Tick, "chkHypercho", "Hypercholesterolemia", 13, 5, 2),
               moving("RFCopd", K::Tick, "chkCOPD", "COPD", 13, 7, 2), moving("RFAngina", K::Tick, "chkAngina", "Angina", 14, 1),
               moving("RFHypertension", K::Tick, "chkHypertension", "Hypertension", 14, 3),
               moving("RFFamilyHis", K::Tick, "chkFamily", "Family History", 14, 6)});

    // Details II: the brachial pressures, then the velocity table column by column, the right side
    // first. Each column of the table takes two of the grid's, so that a side's caption, box,
    // caption and box stand over its three columns.
    append(r, {caption("lblRight", "RIGHT", kDetails2, 0, 0, 6, Bold | Centered), caption("lblLeft", "LEFT", kDetails2, 0, 8, 6, Bold | Centered)});
    append(r, {moving("RBrachialBP", K::Line, "txtRightBrachial", "Brachial BP", 1, 0, 2, 1000, kDetails2),
               moving("RBruit", K::Line, "txtRightBruit", "Bruit", 1, 3, 2, 1000, kDetails2),
               moving("LBrachialBP", K::Line, "txtLeftBrachial", "Brachial BP", 1, 8, 2, 1000, kDetails2),
               moving("LBruit", K::Line, "txtLeftBruit", "Bruit", 1, 11, 2, 1000, kDetails2)});
    const char* headings[] = {"Systole", "Diastole", "%Stenosis", "Velocity in cm/sec", "Systole", "Diastole", "%Stenosis"};
    for (int c = 0; c < 7; ++c)
        r.push_back(caption(QString("lblColumn_%1").arg(c), headings[c], kDetails2, kFirstVelocity - 1, 2 * c, 2, Bold | Centered));
    for (int i = 0; i < kVelocities; ++i)
        r.push_back(caption(QString("lblStudyNum_%1").arg(20 + i), kVelocityRows[i], kDetails2, kFirstVelocity + i, 6, 2, Centered));
    const std::pair<const char*, int> columns[] = {{"RSystole", 0}, {"RDiastole", 2}, {"RStenosis", 4},
                                                   {"LSystole", 8}, {"LDiastole", 10}, {"LStenosis", 12}};
    for (const auto& [field, column] : columns) {
        std::vector<ControlRow> run =
            numbered({field, K::Line, QString("txt") + field, "", kDetails2, kFirstVelocity, column, 1, 2, 1100, EnterNext}, kVelocities, true);
        const bool stenosis = QString(field).endsWith("Stenosis"), systole = QString(field).endsWith("Systole");
        for (int i = kVertebralFlow; i < kVelocities; ++i) {
            ControlRow& box = run[size_t(i)];
            if (i >= kPlaqueFirst && !stenosis) {
                box.flags = Hidden;  // carried through unseen
            } else if (i >= kPlaqueFirst || systole) {
                // As wide as the three columns, from the Systole column on.
                box.column = stenosis ? column - 4 : column;
                box.columnSpan = 6;
                box.width = 0;
            }
        }
        append(r, run);
    }

    // The interpretations, where Enter starts a new line.
    append(r, {caption("lblInterpretationRight", "Right", kInterpretation, 0, 0),
               {"RightConclusion", K::Lines, "txtInterpretationRight", "", kInterpretation, 1, 0, 1, 1, 0, Stretch | ScrollBar | NoWrap},
               caption("lblInterpretationLeft", "Left", kInterpretation, 2, 0),
               {"LeftConclusion", K::Lines, "txtInterpretationLeft", "", kInterpretation, 3, 0, 1, 1, 0, Stretch | ScrollBar | NoWrap}});

    r.push_back({"Referral", K::Line, "txtReferral", "Referral Source", kNumberRow, 0, 3, 1, 1, 3500});
    r.push_back({"DOB", K::Line, "txtDOB", "DOB:", kNumberRow, 0, 2, 1, 1, 1300});
    append(r, {moving("CATScan", K::Line, "txtCATScan", "", 9, 4, 4), moving("OtherData", K::Line, "txtOtherData", "", 10, 4, 2),
               moving("PrevScan", K::Line, "txtPrevScan", "Previous Scan", 11, 3, 2, 1500),
               moving("CatNo", K::Line, "txtCatNo", "CAT No:", 11, 6, 1, 1200)});
    for (int i = 0; i < 5; ++i)
        r.push_back(moving(QString("Previous%1").arg(i + 1), K::Tick, QString("chkPrevious_%1").arg(i), "", previousRow[i], 0));
    append(r, {moving("Hypertension", K::Line, "txtHypertension", "", 14, 4, 2, 2500),
               moving("FamilyHistory", K::Line, "txtFamilyHistory", "", 14, 7, 2, 2500)});
    append(r, {header("cmbCardioTitle"), header("cmdVerify", K::Button)});
    append(r, {moving("PrevRCEDate", K::Masked, "dtPreRCE", "Date", 5, 6, 1, 1200), moving("PrevLCEDate", K::Masked, "dtPreLCE", "Date", 6, 6, 1, 1200),
               moving("PrevStenosisDate", K::Masked, "dtPreCS", "Date", 7, 6, 1, 1200),
               moving("PrevScanDate", K::Masked, "dtPreScan", "Date", 10, 6, 1, 1200)});
    r.push_back({"ResultDate", K::Picker, "txtResultDate", "", 0, 0, 0, 1, 1, 0, Header});
    return l;
}

void frmExamCarotid::addSpecialWidgets(const std::vector<QGridLayout*>& pages)
{
    // The spare height of a page goes below its rows.
    pages.at(kDetails1)->setRowStretch(kDetails1Rows, 1);
    pages.at(kDetails2)->setRowStretch(kFirstVelocity + kVelocities, 1);
    // The wide "Vertebral flow" Systole boxes lie over the row's other boxes, which come up while
    // they have the focus.
    for (const char* side : {"R", "L"}) {
        control(QString("txt%1Systole_%2").arg(side).arg(kVertebralFlow))->raise();
        for (const char* column : {"Diastole", "Stenosis"}) {
            QWidget* covered = control(QString("txt%1%2_%3").arg(side, column).arg(kVertebralFlow));
            covered->installEventFilter(new RaisedWhileFocused(covered));
        }
    }
}

#include "exams/echo/frmEchoMeasurement.h"

#include <QFrame>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "exams/common/controls.h"
#include "common/frmDeletePassword.h"
#include "exams/common/result_steps.h"
#include "exams/echo/clsEchoMeasurement.h"
#include "platform/db/connection.h"
#include "platform/session_state.h"
#include "platform/ui/connect.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "exams/common/clsLogBook.h"
#include "platform/ui/look.h"

namespace {

void message(const QString& text) { MsgBox(text, vbInformation, "Message"); }

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The pages, their columns and frames: two columns of frames on each tab, each column a plain area.
enum Page { partI, partII, leftI, rightI, leftII, rightII, rvWall, rvDiameter, ivs, lvDiameter, lpvw, mitral, aortic, spectral, others,
            colorFlow, abnormal };

// The dialog's boxes, one row each in the tab order, in their frames: a label and its box (a box
// beside the row before stands in the right half of it), and on "Part I" the normal value at the
// right. Enter moves on from every box but those below the aortic frame's edge.
exams::ExamLayout measurementRows()
{
    using namespace exams;
    using K = ControlKind;
    ExamLayout l{"SSTab1",
                 0,
                 {{"tabPartI", "Part I"},
                  {"tabPartII", "Part II"},
                  {"fraPartILeft", "", -1, partI, 0, 0, 1, 1, Plain},
                  {"fraPartIRight", "", -1, partI, 0, 2, 1, 1, Plain},
                  {"fraPartIILeft", "", -1, partII, 0, 0, 1, 1, Plain},
                  {"fraPartIIRight", "", -1, partII, 0, 1, 1, 1, Plain},
                  {"fraRVWall", "RV WALL", 5, leftI, 1, 0},
                  {"fraRVDiameter", "RV DIAMETER", 5, leftI, 2, 0},
                  {"fraIVS", "IVS Thickness", 5, leftI, 3, 0},
                  {"fraLVDiameter", "LV DIAMETER", 5, leftI, 4, 0},
                  {"fraLPVW", "LPVW THICKNESS", 5, rightI, 1, 0},
                  {"fraMitral", "MITRAL VALVE", 5, rightI, 2, 0},
                  {"fraAortic", "AORTIC/LEFT ATRIUM", 5, rightI, 3, 0},
                  {"fraSpectral", "Spectral Doppler Measurement", 5, leftII, 0, 0},
                  {"fraOthers", "OTHERS", 5, rightII, 0, 0},
                  {"fraColorFlow", "Color Flow Studies", 5, rightII, 1, 0},
                  {"fraAbnormal", "Other abnormal color flow studies describe", 5, rightII, 2, 0}},
                 {},
                 {}};
    std::vector<int> rowOf(l.pages.size(), -1);
    const auto box = [&](int frame, const QString& caption, const QString& name, const QString& field, const QString& normal = {},
                         unsigned flags = EnterNext, bool beside = false) {
        if (!beside)
            ++rowOf[size_t(frame)];
        const int row = rowOf[size_t(frame)];
        l.rows.push_back({field, K::Line, name, caption, frame, row, beside ? 3 : 0, 1, 1, 900, flags});
        if (!normal.isEmpty())
            l.rows.push_back({"", K::Label, "lbl" + name.mid(3) + "_NV", normal, frame, row, 5, 1, 1, 0, Right});
    };
    for (int column : {leftI, rightI})
        l.rows.push_back({"", K::Label, "lblNV", "N.V.", column, 0, 0, 1, 1, 1200, Centered | Right});
    box(rvWall, "DIA", "txtRVWall_Dia", "RVWall_Dia", "0.5-0.8 cm");
    box(rvWall, "SYS", "txtRVWall_Sys", "RVWall_Sys");
    box(rvDiameter, "DIA", "txtRVDia_Dia", "RVDiameter_Dia", "2.1-3.2 cm");
    box(rvDiameter, "SYS", "txtRVDia_Sys", "RVDiameter_Sys", "1.5-2.2 cm");
    box(ivs, "DIA", "txtIvs_Dia", "IVSThickness_Dia", "0.7-1.1 cm");
    box(ivs, "SYS", "txtIvs_Sys", "IVSThickness_Sys");
    box(ivs, "Frac Thicking", "txtIvs_Frac", "IVSThickness_Frac", "27-70 %");
    box(lvDiameter, "DIA", "txtLV_Dia", "LVDiameter_Dia", "4-5.0 cm");
    box(lvDiameter, "SYS", "txtLV_Sys", "LVDiameter_Sys", "2-3.8 cm");
    box(lvDiameter, "FRAC SHTNG", "txtLV_Frac", "LVDiameter_Frac", "28-41 %");
    box(lvDiameter, "DIA VOL", "txtLV_DiaVol", "LVDiameter_DiaVol", "66-214 ml");
    box(lvDiameter, "SYS VOL", "txtLV_SysVol", "LVDiameter_SysVol", "24-89 ml");
    box(lvDiameter, "SV", "txtLV_SV", "LVDiameter_SV", "75-100 ml");
    box(lvDiameter, "EF(Teichholz)", "txtLV_EFTei", "LVDiameter_EFT", {}, EnterNext, true);
    box(lvDiameter, "EF(cubed)", "txtLV_EF", "LVDiameter_EF", "15-90 %");
    box(lvDiameter, "EF(simpsons)", "txtLV_EFsim", "LVDiameter_EFsim", {}, EnterNext, true);
    box(lvDiameter, "CO", "txtLV_CO", "LVDiameter_CO", "4-8 Vm");
    box(lpvw, "DIA", "txtLPVW_Dia", "LPVW_Dia", "0.7-1.1 cm");
    box(lpvw, "SYS", "txtLPVW_Sys", "LPVW_Sys");
    box(lpvw, "FRAC SHTNG", "txtLPVW_Dia_Frac", "LPVW_Frac", "25-80 %");
    box(lpvw, "IVS/LVPW", "txtLPVW_IVS", "LPVW_IVS", "<1.3-1.0 cm");
    box(lpvw, "PE", "txtLPVW_PE", "LPVW_PE");
    l.rows.push_back({"", K::Label, "lblLPVW_PE_Ant", "Ant.", lpvw, rowOf[lpvw], 2});
    box(lpvw, "Post.", "txtLPVW_PEPost", "LPVW_PEPost");
    box(mitral, "D-E", "txtMITRAL_DE", "Mitral_DE", "1.4-2.2 cm");
    box(mitral, "E-F", "txtMITRAL_EF", "Mitral_EF", "4.10.4 cm");
    box(mitral, "E-SEPTAL", "txtMITRAL_ESeptal", "Mitral_ESeptal", "02.0.7 cm");
    box(aortic, "AO DIA-D", "txtAoatic_AoDia", "Aortic_AoDia", "2.2-3.7 cm");
    box(aortic, "LA DIA-S", "txtAoatic_LADia", "Aortic_LaDia", "2.5-4 cm");
    box(aortic, "LA/AO", "txtAoatic_LAAo", "Aortic_La", "0.87-1.11");
    box(aortic, "AO CUSP SEP", "txtAoatic_AoCusp", "Aortic_AoCusp", "1.5-2.6 cm");
    // Below the frame's lower edge: never seen, loaded and saved all the same.
    box(aortic, "LVET", "txtAoatic_LVET", "Aortic_Lvet", {}, Hidden);
    box(aortic, "LVPEP", "txtAoatic_LVPEP", "Aortic_Lvpep", {}, Hidden);
    box(aortic, "HR:", "txtAoatic_HR", "Aortic_HR", {}, Hidden);

    // "Part II": numbered boxes, each with its own label.
    const auto run = [&](int frame, const char* name, const char* field, const QStringList& labels, std::vector<int> order = {}) {
        if (order.empty())
            for (int i = 0; i < labels.size(); ++i)
                order.push_back(i);
        for (int i : order)
            box(frame, labels[i], QString("%1_%2").arg(name).arg(i), QString("%1%2").arg(field).arg(i + 1), {},
                frame == colorFlow && i == 3 ? Hidden | EnterNext : EnterNext);
    };
    run(spectral, "txtSpectral", "Spectral",
        {"MV E/A", "IVRT", "Dec. T", "TV E/A", "AV Before", "After", "PV", "L AFF", "R FF", "TR JET", "RVSP", "Acc TIME", "PAP"});
    run(others, "txtOthers", "Others", {"MPA Diam:", "LVOT Diam:", "RA Diam", "RV Diam", "Heart Rate:"});
    // The PR box is never seen.
    run(colorFlow, "txtColorFlow", "ColorFlow", {"MR:", "AR:", "TR:", "PR:"});
    // Screen order: box 7 stands fifth.
    run(abnormal, "txtAbOther", "OtherAbs",
        {"Qp/Qs:", "AV gradient:", "MV gradient:", "AVA by Continuity EQ:", "MVA by PHT", "MVA by planimetry", "Wilkin's Score",
         "AVA by Planimetry"},
        {0, 1, 2, 3, 7, 4, 5, 6});
    return l;
}

}  // namespace

frmEchoMeasurement::frmEchoMeasurement()
{
    setCaption("ECHO - M-MODE MEASUREMENT");
    connect(this, &ui::Form::unloaded, this, [this] {
        // The inputs and the exam id belong to one opening.
        AdmitNumber.clear();
        HospNumber.clear();
        TransDate.clear();
        RequestNum.clear();
        FileNum.clear();
        TapeNum.clear();
        VerifiedBy.clear();
        m_examId.clear();
        m_bindings.clear();
        m_keys.clear();
    });
}

QWidget* frmEchoMeasurement::control(const QString& name) const
{
    if (!isLoaded())
        return nullptr;
    const auto it = m_made.byName.find(name);
    return it == m_made.byName.end() ? nullptr : it->second.data();
}

void frmEchoMeasurement::buildUi(QWidget* w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont arial = ui::programFont(8.25);
    w->setFont(arial);

    // --- the header: the patient of the request, filled by its search
    auto* header = new QGroupBox(w);
    header->setObjectName("fraHeader");
    auto* hg = new QGridLayout(header);
    const struct {
        const char* label;
        const char* name;
        int width, row, column;
    } boxes[] = {{"Admission Number:", "txtIdNum", 1500, 0, 0}, {"Patient Name:", "txtFullName", 4500, 0, 2},
                 {"Age:", "txtAge", 700, 1, 0},                {"Date:", "txtDate", 1300, 1, 2}};
    std::vector<QLineEdit*> headerBoxes;
    for (const auto& b : boxes) {
        QLineEdit* e = nullptr;
        headerBoxes.push_back(exams::line(e, header, b.name, b.width, true));
    }
    for (size_t i = 0; i < std::size(boxes); ++i) {
        hg->addWidget(new QLabel(boxes[i].label, header), boxes[i].row, boxes[i].column);
        hg->addWidget(headerBoxes[i], boxes[i].row, boxes[i].column + 1, boxes[i].row == 0 ? Qt::Alignment() : Qt::AlignLeft);
    }

    // --- the two tabs, from the rows
    const exams::ExamLayout rows = measurementRows();
    auto* body = new QWidget(w);
    m_made = exams::makeControls(rows, body, w);
    for (QLineEdit* e : headerBoxes)
        m_made.byName[e->objectName()] = e;
    // A line between the columns of "Part I".
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    m_made.grids.at(partI)->addWidget(line, 0, 1);
    // The columns' frames close together, their boxes lined up: the whole dialog stands on a
    // 1024 x 768 screen.
    for (int column : {leftI, rightI, leftII, rightII}) {
        m_made.grids.at(size_t(column))->setContentsMargins(0, 0, 0, 0);
        m_made.grids.at(size_t(column))->setSpacing(2);
    }
    for (size_t p = rvWall; p < rows.pages.size(); ++p) {
        QGridLayout* grid = m_made.grids.at(p);
        const bool normals = rows.pages[p].in == leftI || rows.pages[p].in == rightI;
        grid->setContentsMargins(6, 2, 6, 2);
        grid->setVerticalSpacing(1);
        grid->setColumnMinimumWidth(0, ui::twips(normals ? 1300 : 2200));
        grid->setColumnMinimumWidth(2, ui::twips(400));
        if (normals)
            grid->setColumnMinimumWidth(5, ui::twips(1200));
    }
    for (QLabel* nv : w->findChildren<QLabel*>("lblNV")) {
        QFont bold = nv->font();
        bold.setBold(true);
        nv->setFont(bold);
        nv->setFrameShape(QFrame::Box);
    }
    // "After" is indented under "AV Before".
    w->findChild<QLabel*>("txtSpectral_5_Label")->setIndent(ui::twips(300));

    // --- the buttons
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *cmdSave = nullptr, *cmdVerify = nullptr, *cmdPrint = nullptr, *cmdCancel = nullptr;
    exams::resultButtons(buttons, w, cmdSave, cmdVerify, cmdPrint, cmdCancel, "&Print/Save");

    auto* layout = new QVBoxLayout(w);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
    layout->addWidget(header);
    layout->addWidget(body);
    layout->addLayout(buttons);

    // The tab order: both tabs' boxes in their rows' order, three buttons, the header, Verify.
    std::vector<QWidget*> order;
    for (const exams::ControlRow& r : rows.rows)
        if (r.kind != exams::ControlKind::Label)
            order.push_back(control(r.name));
    order.insert(order.end(), {cmdCancel, cmdSave, cmdPrint});
    order.insert(order.end(), headerBoxes.begin(), headerBoxes.end());
    order.push_back(cmdVerify);
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // Enter moves on along the rows, and from the last box to Cancel.
    m_keys = {{control("txtAbOther_6"), cmdCancel, false, {}}};
    for (exams::KeyRule& k : exams::keysOf(rows, m_made))
        m_keys.push_back(std::move(k));
    for (const exams::KeyRule& k : m_keys)
        k.box->installEventFilter(this);

    m_bindings = bindings();

    ui::on(cmdSave, &QPushButton::clicked, this, &frmEchoMeasurement::cmdSave_Click);
    ui::on(cmdVerify, &QPushButton::clicked, this, &frmEchoMeasurement::cmdVerify_Click);
    ui::on(cmdPrint, &QPushButton::clicked, this, &frmEchoMeasurement::cmdPrint_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmEchoMeasurement::cmdCancel_Click);
}

std::vector<exams::Binding> frmEchoMeasurement::bindings()
{
    using exams::custom;
    const auto none = [](const QString&) {};
    std::vector<exams::Binding> b = exams::bindingsOf(measurementRows(), m_made);
    // From the opening, not from a box: shown nowhere.
    b.push_back(custom("RequestNum", [this] { return RequestNum; }, none));
    b.push_back(custom("FileNum", [this] { return FileNum; }, none));
    b.push_back(custom("ResultDate", [this] { return TransDate; }, none));
    b.push_back(custom("ExamID", [this] { return m_examId; }, none));
    b.push_back(custom("TapeNum", [this] { return TapeNum; }, none));
    return b;
}

bool frmEchoMeasurement::eventFilter(QObject* watched, QEvent* event)
{
    if (isLoaded() && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event)))
        for (const exams::KeyRule& rule : m_keys) {
            if (rule.box != watched)
                continue;
            // A box of the other tab: that tab is shown first.
            if (rule.next)
                ui::focusNextInOrder({rule.box, rule.next}, rule.box, qobject_cast<QTabWidget*>(control("SSTab1")), false);
            return true;
        }
    return ui::Form::eventFilter(watched, event);
}

// --- opening

void frmEchoMeasurement::Form_Load()
{
    // A failing search is told ("Error : ") and the dialog opens all the same.
    ui::runGuarded([this] { Load_InitPatient(RequestNum); });
    // Without the patient row the request's measurements are loaded all the same: a save must
    // not blank them.
    ui::runGuarded([this] { ShowExamRecord(); });
    control("txtRVWall_Dia")->setFocus();
}

bool frmEchoMeasurement::Load_InitPatient(const QString& strIdNum)
{
    m_examId.clear();
    const db::Recordset rs = modHeartStart::gConnection().proc("Cardio..spHrt_SearchPatientResultExho", {strIdNum});
    if (rs.RecordCount() == 0)
        return false;
    if (isLoaded()) {
        for (const auto& [box, text] : {std::pair<const char*, QString>{"txtIdNum", rs.text(0, "IdNum")},
                                        {"txtFullName", rs.text(0, "FullName")},
                                        {"txtAge", rs.text(0, "Age")},
                                        {"txtDate", TransDate}})
            static_cast<QLineEdit*>(control(box))->setText(text);
    }
    m_examId = rs.text(0, "ItemID");
    return true;
}

void frmEchoMeasurement::ShowExamRecord()
{
    clsEchoMeasurement& r = modHeartStart::gEchoMeasurement();
    if (!r.SearchECHOMeasurement(RequestNum))
        return;
    exams::showRecord(r, m_bindings);
    // No patient row: the stored exam is kept.
    if (m_examId.isEmpty())
        m_examId = r.ExamID();
}

void frmEchoMeasurement::FillExamRecord() { exams::fillRecord(modHeartStart::gEchoMeasurement(), m_bindings); }

// --- the buttons

bool frmEchoMeasurement::saveMeasurements()
{
    // The measurements and the tape number, which the record's save does not carry, in one
    // transaction: a failure of either writes neither and is told ("Error : ").
    return ui::runGuarded([this] {
        db::TransactionGuard guard(modHeartStart::gConnection());
        FillExamRecord();
        modHeartStart::gEchoMeasurement().SaveECHOMeasurement();
        updateTapeNum();
        guard.commit();
    });
}

void frmEchoMeasurement::updateTapeNum()
{
    modHeartStart::gConnection().Execute("UPDATE Cardio..tbHrt_EchoPartnerMeasurement SET Tapenum = ? WHERE RequestNum = ?",
                                         {TapeNum, vb::Trim(RequestNum)});
}

void frmEchoMeasurement::cmdSave_Click()
{
    if (!VerifiedBy.isEmpty() && !exams::askSignature()) {
        message("You are not allowed to update result.");
        return;
    }
    if (!saveMeasurements())
        return;
    message("Data was saved.");
    exams::showResultReport(kReport, RequestNum, kViewerCaption, false);
}

void frmEchoMeasurement::cmdPrint_Click()
{
    if (VerifiedBy.isEmpty()) {
        message("Please verify before printing data...");
        return;
    }
    if (!exams::askSignature()) {
        message("You are not allowed to update/print result.");
        return;
    }
    const QString printer = frmDeletePassword::Default().VerifyID;
    // Saved first: a save that fails stamps nothing, and the tape number reaches a row this save
    // creates.
    if (!saveMeasurements())
        return;
    // The employee who prints is recorded as the verifier.
    exams::stampVerifier(exams::kCardioStatements.verify, RequestNum, printer);
    message("Data was saved.");
    exams::showResultReport(kReport, RequestNum, kViewerCaption, true);
}

void frmEchoMeasurement::cmdVerify_Click()
{
    if (!VerifiedBy.isEmpty()) {
        message("Result is already verified..");
        return;
    }
    // Only a result on the log book can be verified: unsaved, there is nothing to stamp.
    if (!exams::requireLogBookRow(exams::kCardioStatements.logBook, RequestNum))
        return;
    if (!exams::askSignature()) {
        message("You are not allowed to verify result.");
        return;
    }
    const QString verifier = vb::Trim(frmDeletePassword::Default().VerifyID);
    updateTapeNum();
    exams::stampVerifier(exams::kCardioStatements.verify, RequestNum, verifier);
    VerifiedBy = verifier;
}

void frmEchoMeasurement::cmdCancel_Click() { Unload(); }

bool frmEchoMeasurement::OpenForResult(const ResultRequest& r, QString& verifyId, QString& verifyName)
{
    frmEchoMeasurement& d = Default();
    const QDateTime requested = vb::DateTimeOf(r.transDate);
    d.AdmitNumber = vb::Trim(r.admitNumber);
    d.TransDate = requested.isValid() ? vb::Format(requested, "mm/dd/yyyy") : QString();
    d.RequestNum = vb::Trim(r.requestNum);
    d.FileNum = vb::Trim(r.fileNum);
    d.TapeNum = vb::Trim(r.tapeNum);
    d.VerifiedBy = r.verifiedBy;
    d.HospNumber = vb::Trim(r.hospNumber);
    d.ShowModal();
    // A verification made in the dialog verifies the result window too.
    if (!r.verifiedBy.isEmpty())
        return false;
    clsLogBook& lb = modHeartStart::gLogBook();
    if (!lb.SearchHeartLogBook(r.requestNum) || lb.VerifyID.isEmpty())
        return false;
    verifyId = lb.VerifyID;
    verifyName = lb.VerifyName;
    return true;
}

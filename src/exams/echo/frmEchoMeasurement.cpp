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

// One box of a tab: its frame, label, control and record field, and on "Part I" the normal
// value beside it. beside: the box stands in the right half of the row before it.
struct Box {
    QString frame;
    QString label;
    QLineEdit** edit;
    QString name;
    QString field;
    QString normal = {};
    bool beside = false;
    bool hidden = false;
};

void message(const QString& text) { MsgBox(text, vbInformation, "Message"); }

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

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
        m_order.clear();
        for (QLineEdit** e : {&txtIdNum, &txtFullName, &txtAge, &txtDate, &txtRVWall_Dia, &txtRVWall_Sys, &txtRVDia_Dia, &txtRVDia_Sys,
                              &txtIvs_Dia, &txtIvs_Sys, &txtIvs_Frac, &txtLV_Dia, &txtLV_Sys, &txtLV_Frac, &txtLV_DiaVol, &txtLV_SysVol,
                              &txtLV_SV, &txtLV_EFTei, &txtLV_EF, &txtLV_EFsim, &txtLV_CO, &txtLPVW_Dia, &txtLPVW_Sys, &txtLPVW_Dia_Frac,
                              &txtLPVW_IVS, &txtLPVW_PE, &txtLPVW_PEPost, &txtMITRAL_DE, &txtMITRAL_EF, &txtMITRAL_ESeptal,
                              &txtAoatic_AoDia, &txtAoatic_LADia, &txtAoatic_LAAo, &txtAoatic_AoCusp, &txtAoatic_LVET, &txtAoatic_LVPEP,
                              &txtAoatic_HR})
            *e = nullptr;
        txtSpectral.fill(nullptr);
        txtOthers.fill(nullptr);
        txtColorFlow.fill(nullptr);
        txtAbOther.fill(nullptr);
        SSTab1 = nullptr;
        cmdSave = cmdVerify = cmdPrint = cmdCancel = nullptr;
    });
}

void frmEchoMeasurement::buildUi(QWidget* w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont arial = ui::programFont(8.25);
    w->setFont(arial);

    // --- the header
    auto* header = new QGroupBox(w);
    header->setObjectName("fraHeader");
    auto* hg = new QGridLayout(header);
    const auto locked = [](QLineEdit*& e, QWidget* parent, const char* name, int width) { exams::line(e, parent, name, width, true); };
    locked(txtIdNum, header, "txtIdNum", 1500);
    locked(txtFullName, header, "txtFullName", 4500);
    locked(txtAge, header, "txtAge", 700);
    locked(txtDate, header, "txtDate", 1300);
    hg->addWidget(new QLabel("Admission Number:", header), 0, 0);
    hg->addWidget(txtIdNum, 0, 1);
    hg->addWidget(new QLabel("Patient Name:", header), 0, 2);
    hg->addWidget(txtFullName, 0, 3);
    hg->addWidget(new QLabel("Age:", header), 1, 0);
    hg->addWidget(txtAge, 1, 1, Qt::AlignLeft);
    hg->addWidget(new QLabel("Date:", header), 1, 2);
    hg->addWidget(txtDate, 1, 3, Qt::AlignLeft);

    SSTab1 = new QTabWidget(w);
    SSTab1->setObjectName("SSTab1");

    // --- "Part I": two columns of frames, each with its normal values under "N.V."
    const std::vector<Box> partI{
        {"RV WALL", "DIA", &txtRVWall_Dia, "txtRVWall_Dia", "RVWall_Dia", "0.5-0.8 cm"},
        {"RV WALL", "SYS", &txtRVWall_Sys, "txtRVWall_Sys", "RVWall_Sys"},
        {"RV DIAMETER", "DIA", &txtRVDia_Dia, "txtRVDia_Dia", "RVDiameter_Dia", "2.1-3.2 cm"},
        {"RV DIAMETER", "SYS", &txtRVDia_Sys, "txtRVDia_Sys", "RVDiameter_Sys", "1.5-2.2 cm"},
        {"IVS Thickness", "DIA", &txtIvs_Dia, "txtIvs_Dia", "IVSThickness_Dia", "0.7-1.1 cm"},
        {"IVS Thickness", "SYS", &txtIvs_Sys, "txtIvs_Sys", "IVSThickness_Sys"},
        {"IVS Thickness", "Frac Thicking", &txtIvs_Frac, "txtIvs_Frac", "IVSThickness_Frac", "27-70 %"},
        {"LV DIAMETER", "DIA", &txtLV_Dia, "txtLV_Dia", "LVDiameter_Dia", "4-5.0 cm"},
        {"LV DIAMETER", "SYS", &txtLV_Sys, "txtLV_Sys", "LVDiameter_Sys", "2-3.8 cm"},
        {"LV DIAMETER", "FRAC SHTNG", &txtLV_Frac, "txtLV_Frac", "LVDiameter_Frac", "28-41 %"},
        {"LV DIAMETER", "DIA VOL", &txtLV_DiaVol, "txtLV_DiaVol", "LVDiameter_DiaVol", "66-214 ml"},
        {"LV DIAMETER", "SYS VOL", &txtLV_SysVol, "txtLV_SysVol", "LVDiameter_SysVol", "24-89 ml"},
        {"LV DIAMETER", "SV", &txtLV_SV, "txtLV_SV", "LVDiameter_SV", "75-100 ml"},
        {"LV DIAMETER", "EF(Teichholz)", &txtLV_EFTei, "txtLV_EFTei", "LVDiameter_EFT", "", true},
        {"LV DIAMETER", "EF(cubed)", &txtLV_EF, "txtLV_EF", "LVDiameter_EF", "15-90 %"},
        {"LV DIAMETER", "EF(simpsons)", &txtLV_EFsim, "txtLV_EFsim", "LVDiameter_EFsim", "", true},
        {"LV DIAMETER", "CO", &txtLV_CO, "txtLV_CO", "LVDiameter_CO", "4-8 Vm"},
        {"LPVW THICKNESS", "DIA", &txtLPVW_Dia, "txtLPVW_Dia", "LPVW_Dia", "0.7-1.1 cm"},
        {"LPVW THICKNESS", "SYS", &txtLPVW_Sys, "txtLPVW_Sys", "LPVW_Sys"},
        {"LPVW THICKNESS", "FRAC SHTNG", &txtLPVW_Dia_Frac, "txtLPVW_Dia_Frac", "LPVW_Frac", "25-80 %"},
        {"LPVW THICKNESS", "IVS/LVPW", &txtLPVW_IVS, "txtLPVW_IVS", "LPVW_IVS", "<1.3-1.0 cm"},
        {"LPVW THICKNESS", "PE", &txtLPVW_PE, "txtLPVW_PE", "LPVW_PE"},
        {"LPVW THICKNESS", "Post.", &txtLPVW_PEPost, "txtLPVW_PEPost", "LPVW_PEPost"},
        {"MITRAL VALVE", "D-E", &txtMITRAL_DE, "txtMITRAL_DE", "Mitral_DE", "1.4-2.2 cm"},
        {"MITRAL VALVE", "E-F", &txtMITRAL_EF, "txtMITRAL_EF", "Mitral_EF", "4.10.4 cm"},
        {"MITRAL VALVE", "E-SEPTAL", &txtMITRAL_ESeptal, "txtMITRAL_ESeptal", "Mitral_ESeptal", "02.0.7 cm"},
        {"AORTIC/LEFT ATRIUM", "AO DIA-D", &txtAoatic_AoDia, "txtAoatic_AoDia", "Aortic_AoDia", "2.2-3.7 cm"},
        {"AORTIC/LEFT ATRIUM", "LA DIA-S", &txtAoatic_LADia, "txtAoatic_LADia", "Aortic_LaDia", "2.5-4 cm"},
        {"AORTIC/LEFT ATRIUM", "LA/AO", &txtAoatic_LAAo, "txtAoatic_LAAo", "Aortic_La", "0.87-1.11"},
        {"AORTIC/LEFT ATRIUM", "AO CUSP SEP", &txtAoatic_AoCusp, "txtAoatic_AoCusp", "Aortic_AoCusp", "1.5-2.6 cm"},
        // Below the frame's lower edge: never seen, loaded and saved all the same.
        {"AORTIC/LEFT ATRIUM", "LVET", &txtAoatic_LVET, "txtAoatic_LVET", "Aortic_Lvet", "", false, true},
        {"AORTIC/LEFT ATRIUM", "LVPEP", &txtAoatic_LVPEP, "txtAoatic_LVPEP", "Aortic_Lvpep", "", false, true},
        {"AORTIC/LEFT ATRIUM", "HR:", &txtAoatic_HR, "txtAoatic_HR", "Aortic_HR", "", false, true},
    };

    // --- "Part II": the Doppler, others, color flow and abnormal flow frames; indexed boxes.
    static const char* const spectral[] = {"MV E/A", "IVRT", "Dec. T", "TV E/A", "AV Before", "After", "PV",
                                           "L AFF",  "R FF", "TR JET", "RVSP",   "Acc TIME",  "PAP"};
    static const char* const others[] = {"MPA Diam:", "LVOT Diam:", "RA Diam", "RV Diam", "Heart Rate:"};
    static const char* const colorFlow[] = {"MR:", "AR:", "TR:", "PR:"};
    static const char* const abnormal[] = {"Qp/Qs:",     "AV gradient:",      "MV gradient:",   "AVA by Continuity EQ:",
                                           "MVA by PHT", "MVA by planimetry", "Wilkin's Score", "AVA by Planimetry"};
    std::vector<Box> partII;
    const auto indexed = [&](const char* frame, const char* label, QLineEdit*& e, const char* set, int i, const QString& field,
                             bool hidden = false) {
        partII.push_back({frame, label, &e, QString("%1_%2").arg(set).arg(i), field, {}, false, hidden});
    };
    for (int i = 0; i < 13; ++i)
        indexed("Spectral Doppler Measurement", spectral[i], txtSpectral[i], "txtSpectral", i, QString("Spectral%1").arg(i + 1));
    for (int i = 0; i < 5; ++i)
        indexed("OTHERS", others[i], txtOthers[i], "txtOthers", i, QString("Others%1").arg(i + 1));
    for (int i = 0; i < 4; ++i)
        indexed("Color Flow Studies", colorFlow[i], txtColorFlow[i], "txtColorFlow", i, QString("ColorFlow%1").arg(i + 1), i == 3);
    // Screen order: box 7 stands fifth.
    for (int i : {0, 1, 2, 3, 7, 4, 5, 6})
        indexed("Other abnormal color flow studies describe", abnormal[i], txtAbOther[i], "txtAbOther", i,
                QString("OtherAbs%1").arg(i + 1));

    // A column of frames: each frame a grid of label, box (and a second label and box in the
    // same row), and the normal value at the right.
    const auto column = [](QWidget* page, const std::vector<Box>& boxes, std::vector<QString> frames, bool normals) {
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        if (normals) {
            auto* nv = new QLabel("N.V.", page);
            nv->setObjectName("lblNV");
            QFont bold = nv->font();
            bold.setBold(true);
            nv->setFont(bold);
            nv->setFrameShape(QFrame::Box);
            nv->setAlignment(Qt::AlignCenter);
            nv->setFixedWidth(ui::twips(1200));
            col->addWidget(nv, 0, Qt::AlignRight);
        }
        for (const QString& frame : frames) {
            auto* g = new QGroupBox(frame, page);
            auto* grid = new QGridLayout(g);
            // Tight rows: the whole dialog stands on a 1024 x 768 screen.
            grid->setContentsMargins(6, 2, 6, 2);
            grid->setVerticalSpacing(1);
            int row = -1;
            for (const Box& b : boxes) {
                if (frame != b.frame)
                    continue;
                if (!b.beside)
                    ++row;
                auto* label = new QLabel(b.label, g);
                label->setObjectName(b.name + "_Label");
                QLineEdit* edit = exams::line(*b.edit, g, b.name, 900);
                const int c = b.beside ? 3 : 0;
                grid->addWidget(label, row, c);
                grid->addWidget(edit, row, c + 1);
                if (b.name == "txtLPVW_PE")
                    grid->addWidget(new QLabel("Ant.", g), row, 2);
                if (normals && !b.normal.isEmpty())
                    grid->addWidget(new QLabel(b.normal, g), row, 5, Qt::AlignRight);
                if (b.hidden) {
                    label->setVisible(false);
                    edit->setVisible(false);
                }
            }
            // The boxes of a column's frames line up.
            grid->setColumnMinimumWidth(0, ui::twips(normals ? 1300 : 2200));
            grid->setColumnMinimumWidth(2, ui::twips(400));
            grid->setColumnStretch(5, 1);
            if (normals)
                grid->setColumnMinimumWidth(5, ui::twips(1200));
            col->addWidget(g);
        }
        col->addStretch(1);
        return col;
    };

    auto* page1 = new QWidget;
    page1->setObjectName("tabPartI");
    auto* p1 = new QHBoxLayout(page1);
    p1->addLayout(column(page1, partI, {"RV WALL", "RV DIAMETER", "IVS Thickness", "LV DIAMETER"}, true));
    auto* line = new QFrame(page1);
    line->setFrameShape(QFrame::VLine);
    p1->addWidget(line);
    p1->addLayout(column(page1, partI, {"LPVW THICKNESS", "MITRAL VALVE", "AORTIC/LEFT ATRIUM"}, true));
    SSTab1->addTab(page1, "Part I");

    auto* page2 = new QWidget;
    page2->setObjectName("tabPartII");
    auto* p2 = new QHBoxLayout(page2);
    p2->addLayout(column(page2, partII, {"Spectral Doppler Measurement"}, false));
    p2->addLayout(column(page2, partII, {"OTHERS", "Color Flow Studies", "Other abnormal color flow studies describe"}, false));
    SSTab1->addTab(page2, "Part II");
    SSTab1->setCurrentIndex(0);
    // "After" is indented under "AV Before".
    w->findChild<QLabel*>("txtSpectral_5_Label")->setIndent(ui::twips(300));

    // --- the buttons
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    exams::resultButtons(buttons, w, cmdSave, cmdVerify, cmdPrint, cmdCancel, "&Print/Save");

    auto* layout = new QVBoxLayout(w);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
    layout->addWidget(header);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    // The tab order: both tabs' boxes in their tables' order, three buttons, the header, Verify.
    for (const std::vector<Box>* tab : std::initializer_list<const std::vector<Box>*>{&partI, &partII})
        for (const Box& b : *tab)
            m_order.push_back(*b.edit);
    for (QWidget* c : std::initializer_list<QWidget*>{cmdCancel, cmdSave, cmdPrint, txtIdNum, txtFullName, txtAge, txtDate, cmdVerify})
        m_order.push_back(c);
    for (size_t i = 1; i < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i - 1], m_order[i]);
    // Enter moves on in every box of the two tabs but the three below the aortic frame's edge.
    for (const std::vector<Box>* tab : std::initializer_list<const std::vector<Box>*>{&partI, &partII})
        for (const Box& b : *tab)
            if (*b.edit != txtAoatic_LVET && *b.edit != txtAoatic_LVPEP && *b.edit != txtAoatic_HR)
                (*b.edit)->installEventFilter(this);

    m_bindings = bindings();

    ui::on(cmdSave, &QPushButton::clicked, this, &frmEchoMeasurement::cmdSave_Click);
    ui::on(cmdVerify, &QPushButton::clicked, this, &frmEchoMeasurement::cmdVerify_Click);
    ui::on(cmdPrint, &QPushButton::clicked, this, &frmEchoMeasurement::cmdPrint_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmEchoMeasurement::cmdCancel_Click);
}

std::vector<exams::Binding> frmEchoMeasurement::bindings()
{
    using exams::custom;
    using exams::text;
    const auto none = [](const QString&) {};
    std::vector<exams::Binding> b{
        // From the opening, not from a box: shown nowhere.
        custom("RequestNum", [this] { return RequestNum; }, none),
        custom("FileNum", [this] { return FileNum; }, none),
        custom("ResultDate", [this] { return TransDate; }, none),
        custom("ExamID", [this] { return m_examId; }, none),
        text("RVWall_Dia", txtRVWall_Dia),
        text("RVWall_Sys", txtRVWall_Sys),
        text("RVDiameter_Dia", txtRVDia_Dia),
        text("RVDiameter_Sys", txtRVDia_Sys),
        text("IVSThickness_Dia", txtIvs_Dia),
        text("IVSThickness_Sys", txtIvs_Sys),
        text("IVSThickness_Frac", txtIvs_Frac),
        text("LVDiameter_Dia", txtLV_Dia),
        text("LVDiameter_Sys", txtLV_Sys),
        text("LVDiameter_Frac", txtLV_Frac),
        text("LVDiameter_DiaVol", txtLV_DiaVol),
        text("LVDiameter_SysVol", txtLV_SysVol),
        text("LVDiameter_SV", txtLV_SV),
        text("LVDiameter_EFT", txtLV_EFTei),
        text("LVDiameter_EF", txtLV_EF),
        text("LVDiameter_EFsim", txtLV_EFsim),
        text("LVDiameter_CO", txtLV_CO),
        text("LPVW_Dia", txtLPVW_Dia),
        text("LPVW_Sys", txtLPVW_Sys),
        text("LPVW_Frac", txtLPVW_Dia_Frac),
        text("LPVW_IVS", txtLPVW_IVS),
        text("LPVW_PE", txtLPVW_PE),
        text("LPVW_PEPost", txtLPVW_PEPost),
        text("Mitral_DE", txtMITRAL_DE),
        text("Mitral_EF", txtMITRAL_EF),
        text("Mitral_ESeptal", txtMITRAL_ESeptal),
        text("Aortic_AoDia", txtAoatic_AoDia),
        text("Aortic_LaDia", txtAoatic_LADia),
        text("Aortic_La", txtAoatic_LAAo),
        text("Aortic_AoCusp", txtAoatic_AoCusp),
        text("Aortic_Lvet", txtAoatic_LVET),
        text("Aortic_Lvpep", txtAoatic_LVPEP),
        text("Aortic_HR", txtAoatic_HR),
    };
    for (int i = 0; i < 13; ++i)
        b.push_back(text(QString("Spectral%1").arg(i + 1), txtSpectral[i]));
    for (int i = 0; i < 5; ++i)
        b.push_back(text(QString("Others%1").arg(i + 1), txtOthers[i]));
    for (int i = 0; i < 4; ++i)
        b.push_back(text(QString("ColorFlow%1").arg(i + 1), txtColorFlow[i]));
    for (int i = 0; i < 8; ++i)
        b.push_back(text(QString("OtherAbs%1").arg(i + 1), txtAbOther[i]));
    // Last: the tape number of the opening.
    b.push_back(custom("TapeNum", [this] { return TapeNum; }, none));
    return b;
}

bool frmEchoMeasurement::eventFilter(QObject* watched, QEvent* event)
{
    if (isLoaded() && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        focusNext(static_cast<QWidget*>(watched));
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void frmEchoMeasurement::focusNext(QWidget* w)
{
    // A box of the other tab: that tab is shown first.
    ui::focusNextInOrder(m_order, w, SSTab1, false);
}

// --- opening

void frmEchoMeasurement::Form_Load()
{
    // A failing search is told ("Error : ") and the dialog opens all the same.
    ui::runGuarded([this] { Load_InitPatient(RequestNum); });
    // Without the patient row the request's measurements are loaded all the same: a save must
    // not blank them.
    ui::runGuarded([this] { ShowExamRecord(); });
    txtRVWall_Dia->setFocus();
}

bool frmEchoMeasurement::Load_InitPatient(const QString& strIdNum)
{
    m_examId.clear();
    const db::Recordset rs = modHeartStart::gConnection().proc("Cardio..spHrt_SearchPatientResultExho", {strIdNum});
    if (rs.RecordCount() == 0)
        return false;
    if (isLoaded()) {
        txtIdNum->setText(rs.text(0, "IdNum"));
        txtFullName->setText(rs.text(0, "FullName"));
        txtAge->setText(rs.text(0, "Age"));
        txtDate->setText(TransDate);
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

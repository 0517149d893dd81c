#include "patients/frmListCashComm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "patients/frmListPatient.h"
#include "patients/list_windows.h"
#include "platform/ui/connect.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "platform/widgets/listgrid.h"
#include "shell/session_state.h"

namespace {

const int kWidths[] = {4500, 4000, 2000, 1500, 1200, 1000};
const QString kAmountFormat = "##,###.00";

}  // namespace

frmListCashComm::frmListCashComm()
{
    setCaption("List of Cash Patients");
    connect(this, &ui::Form::unloaded, this, [this] {
        txtTextSearch = nullptr;
        cmdSearch = cmdChoose = cmdCancel = nullptr;
        mfgrdPatient = nullptr;
    });
}

void frmListCashComm::buildUi(QWidget* w)
{
    w->setFixedSize(ui::twips(11610), ui::twips(7080));
    QFont arial("Arial");
    arial.setPointSizeF(9);
    w->setFont(arial);
    QFont small("Arial");
    small.setPointSizeF(8.25);

    auto* label = new QLabel("Name of Patient", w);
    label->setObjectName("Label2");
    label->setFont(small);
    txtTextSearch = new QLineEdit(w);
    txtTextSearch->setObjectName("txtTextSearch");
    txtTextSearch->setFixedWidth(ui::twips(4155));
    txtTextSearch->installEventFilter(this);
    cmdSearch = new QPushButton("...", w);
    cmdSearch->setObjectName("cmdSearch");
    cmdSearch->setFixedSize(ui::twips(435), ui::twips(285));
    auto* search = new QHBoxLayout;
    search->addWidget(label);
    search->addWidget(txtTextSearch);
    search->addWidget(cmdSearch);
    search->addStretch(1);

    mfgrdPatient = patients::makeListGrid(w);
    auto* hint = new QLabel("Double click patient or Click button to choose.", w);
    hint->setObjectName("Label1");
    QFont bold = small;
    bold.setBold(true);
    hint->setFont(bold);
    QPalette blue = hint->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    hint->setPalette(blue);

    QFont sans("MS Sans Serif");
    sans.setPointSizeF(8.25);
    cmdChoose = new QPushButton("&Choose", w);
    cmdChoose->setObjectName("cmdChoose");
    cmdCancel = new QPushButton("C&ancel", w);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdChoose, cmdCancel}) {
        b->setFont(sans);
        b->setFixedSize(ui::twips(1155), ui::twips(375));
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(search);
    layout->addWidget(mfgrdPatient, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    ui::on(cmdSearch, &QPushButton::clicked, this, &frmListCashComm::cmdSearch_Click);
    ui::on(cmdChoose, &QPushButton::clicked, this, &frmListCashComm::cmdChoose_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &frmListCashComm::cmdCancel_Click);
    ui::on(mfgrdPatient, &widgets::ListGrid::DblClick, this, &frmListCashComm::cmdChoose_Click);
    ui::on(mfgrdPatient, &widgets::ListGrid::EnterCell, this, [this] {
        mfgrdPatient->setCol(0);
        cmdChoose->setEnabled(true);
    });
    QObject::connect(mfgrdPatient, &widgets::ListGrid::KeyPress, this, [this](int& KeyAscii) {
        if (KeyAscii != 13)
            return;
        KeyAscii = 0;
        ui::runGuarded([this] { cmdChoose_Click(); });
    });
    patients::placeAtTopLeft(w);
}

void frmListCashComm::Form_Load()
{
    fill(modHeartStart::gConnection().proc("Cardio..sp_hrtcashlink"));
}

bool frmListCashComm::eventFilter(QObject* watched, QEvent* event)
{
    if (!isLoaded())
        return ui::Form::eventFilter(watched, event);
    if (watched == window() && event->type() == QEvent::WindowActivate && txtTextSearch->isVisible())
        txtTextSearch->setFocus();
    if (watched == txtTextSearch && event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            ui::runGuarded([this] { cmdSearch_Click(); });
            return true;
        }
        if (e->key() == Qt::Key_Down) {
            if (mfgrdPatient->isVisible())
                mfgrdPatient->setFocus();
            return true;
        }
        bool took = false;
        ui::runGuarded([&] { took = patients::typeUpper(txtTextSearch, *e); });
        return took;
    }
    return ui::Form::eventFilter(watched, event);
}

void frmListCashComm::fill(db::Recordset rs)
{
    if (rs.RecordCount() == 0) {
        MsgBox("No data to process.", vbOKOnly, "Message");
        return;
    }
    mfgrdPatient->setUpdatesEnabled(false);
    mfgrdPatient->setDataSource(std::move(rs));
    if (mfgrdPatient->Cols() > 4) {
        // Grouped amounts are text to the grid: they line up at the right as numbers do.
        mfgrdPatient->gridModel()->setAlignment(4, widgets::GridAlign::Right);
        for (int r = mfgrdPatient->FixedRows(); r < mfgrdPatient->Rows(); ++r) {
            const QString amount = mfgrdPatient->TextMatrix(r, 4);
            const auto money = vb::Currency::fromText(amount.trimmed());
            mfgrdPatient->setTextMatrix(r, 4, vb::Format(money.value_or(vb::Currency(vb::Val(amount))), kAmountFormat));
        }
    }
    for (int c = 0; c < 6 && c < mfgrdPatient->Cols(); ++c)
        mfgrdPatient->setColWidth(c, kWidths[c]);
    mfgrdPatient->setUpdatesEnabled(true);
    mfgrdPatient->viewport()->update();
}

void frmListCashComm::cmdSearch_Click()
{
    if (QWidget* w = window()) {
        QWidget* frame = w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow") ? w->parentWidget() : w;
        frame->move(0, 0);
    }
    fill(modHeartStart::gConnection().proc("Cardio..sp_hrtsearchcashlink", {txtTextSearch->text()}));
}

void frmListCashComm::cmdChoose_Click()
{
    const int row = mfgrdPatient->Row();
    // An empty list has nothing to hand over.
    if (row < mfgrdPatient->FixedRows() || row >= mfgrdPatient->Rows() || mfgrdPatient->Cols() < 5)
        return;
    const QString orNum = mfgrdPatient->TextMatrix(row, 3);
    const QString amount = mfgrdPatient->TextMatrix(row, 4);
    const QString name = mfgrdPatient->TextMatrix(row, 0);
    if (amount.trimmed().isEmpty())
        return;

    frmListPatient& finder = frmListPatient::Default();
    finder.CashOrNum = orNum;
    finder.CashPrice = vb::Val(QString(amount).remove(','));
    finder.Load();
    if (!finder.isLoaded())
        return;
    finder.cboPatientType->setCurrentIndex(frmListPatient::WalkIn);
    finder.cboPatientType->setEnabled(false);
    finder.txtTextSearch->setText(name);
    finder.Show();
    Unload();
}

void frmListCashComm::cmdCancel_Click()
{
    Unload();
}

/*
 * Shows four fund figures for one registration in a small dialog: charges, total fund, fund
 * balance and the bill left after the fund. HospNum and IdNum must be set before Form_Load runs,
 * because it copies them into a new clsPDAF, has that object work out the figures and then fills
 * the boxes made by buildUi. The boxes are filled once per load, so a changed registration shows
 * when the form loads again. Close and Esc both end in cmdClose_Click.
 */
#include "charging/frmPDAF.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "charging/clsPDAF.h"
#include "charging/fund_boxes.h"
#include "platform/ui/shown.h"
#include "platform/ui/connect.h"

using charging::amountBox;
using charging::label;

frmPDAF::frmPDAF()
{
    setCaption("Viewing");
}

frmPDAF::~frmPDAF() = default;

void frmPDAF::buildUi(QWidget* w)
{
    lblTitle = charging::cdfDetailsBand(w);

    lblHospBill = label("Cost Center Charges :", "lblHospBill", w);
    lblTotalCDF = label("Total CDF :", "lblTotalCDF", w);
    lblCDFBalance = label("CDF Balance :", "lblCDFBalance", w);
    lblNetHospBill = label("Net Hosp. Bill After CDF :", "lblNetHospBill", w);
    txtHospBill = amountBox("txtHospBill", w);
    txtTotalCDF = amountBox("txtTotalCDF", w);
    txtCDFBalance = amountBox("txtCDFBalance", w);
    txtNetHospBill = amountBox("txtNetHospBill", w);
    cmdClose = new QPushButton("&Close", w);
    cmdClose->setObjectName("cmdClose");

    auto* grid = new QGridLayout;
    const std::pair<QLabel*, QLineEdit*> rows[] = {
        {lblHospBill, txtHospBill}, {lblTotalCDF, txtTotalCDF}, {lblCDFBalance, txtCDFBalance}, {lblNetHospBill, txtNetHospBill}};
    int r = 0;
    // The row number moves on after the amount box is placed, so a label and its box share one
    // row.
    for (const auto& [l, t] : rows) {
        grid->addWidget(l, r, 0);
        grid->addWidget(t, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(ui::twips(180), ui::twips(120), ui::twips(180), ui::twips(180));
    body->addLayout(grid);
    body->addLayout(buttons);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(lblTitle);
    v->addLayout(body);

    ui::on(cmdClose, &QPushButton::clicked, this, &frmPDAF::cmdClose_Click);
}

void frmPDAF::Form_Load()
{
    // A new fund object at each load keeps figures of an earlier registration out of the boxes.
    m_fund = std::make_unique<clsPDAF>();
    m_fund->HospNum = HospNum;
    m_fund->IdNum = IdNum;
    m_fund->DeptID = "QN";
    // The call takes no arguments, so the three fields above must be set first; the Output amounts
    // are read after it.
    m_fund->Show_FundBalance();
    txtHospBill->setText(ui::moneyText(m_fund->OutputHospBill()));
    txtTotalCDF->setText(ui::moneyText(m_fund->OutputTotalFund()));
    txtCDFBalance->setText(ui::moneyText(m_fund->OutputFundBalance()));
    txtNetHospBill->setText(ui::moneyText(m_fund->OutputNetBill()));

    // Centred on the window that opens it, else on the screen.
    QWidget* w = window();
    // The size must be final before the move below, which takes half of it off the centre point.
    w->adjustSize();
    const QWidget* owner = QApplication::activeWindow();
    // Stays a null rectangle, which is not valid, when no other window is active, and the screen
    // is used instead. On a free area of 1920 by 1080 at 0,0 the centre is 959,539; a window of
    // 400 by 300 has its own centre at 199,149 and so goes to 760,390.
    QRect around = owner && owner != w ? owner->frameGeometry() : QRect();
    if (!around.isValid())
        if (const QScreen* s = QGuiApplication::primaryScreen())
            around = s->availableGeometry();
    w->move(around.center() - w->rect().center());
}

bool frmPDAF::eventFilter(QObject* watched, QEvent* event)
{
    // Esc presses Close: the key reaches the window when the control with the focus leaves it.
    if (watched == window() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cmdClose->click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmPDAF::cmdClose_Click()
{
    Unload();
}

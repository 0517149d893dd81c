/*
 * Shows five fund and bill amounts that other code puts into the public members; nothing is
 * computed or stored here. buildUi lays out the boxes, Form_Load fills them and centres the window
 * on the primary screen, and eventFilter fills them again whenever the window is activated, so
 * changed members show up at the next activation. Closing empties the boxes but leaves the members
 * as they are.
 */
#include "charging/frmCdfViewing.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "charging/fund_boxes.h"
#include "platform/ui/connect.h"
#include "platform/vb/vb.h"

using charging::amountBox;
using charging::label;

frmCdfViewing::frmCdfViewing() { setCaption("CDF"); }

// The sign is taken off before formatting, so no minus appears inside the parentheses: -0.5 gives
// "(0.50)". Zero is not below zero and gives a plain "0.00".
QString frmCdfViewing::FormatAmount(vb::Currency amount)
{
    // Fixed grouping and a leading zero, whatever the workstation's number settings.
    return amount < vb::Currency() ? '(' + vb::Format(-amount, "#,##0.00") + ')' : vb::Format(amount, "#,##0.00");
}

QWidget* frmCdfViewing::createWindow()
{
    // A tool window: no minimise or maximise button, no task bar entry.
    return new QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void frmCdfViewing::buildUi(QWidget* w)
{
    lblTitle = charging::cdfDetailsBand(w);

    txtHospBill = amountBox("txtHospBill", w);
    txtTotalCDF = amountBox("txtTotalCDF", w);
    txtCDFBalance = amountBox("txtCDFBalance", w);
    txtNetHospBill = amountBox("txtNetHospBill", w);
    txtPaidCDF = amountBox("txtPaidCDF", w);
    lblPaidCDF = label("Utilized CDF :", "lblPaidCDF", w);
    cmdClose = new QPushButton("&Close", w);
    cmdClose->setObjectName("cmdClose");

    auto* grid = new QGridLayout;
    // The order of the pairs fixes their grid rows. The balance is third, so it lands in row 2,
    // the row the hidden utilized pair below names by number; moving a pair means changing that
    // number too.
    const std::pair<QLabel*, QLineEdit*> rows[] = {{label("Hospital Bill :", "lblHospBill", w), txtHospBill},
                                                   {label("Total CDF :", "lblTotalCDF", w), txtTotalCDF},
                                                   {label("CDF Balance :", "lblCDFBalance", w), txtCDFBalance},
                                                   {label("Net Hosp. Bill After CDF :", "lblNetHospBill", w), txtNetHospBill}};
    int r = 0;
    for (const auto& [l, t] : rows) {
        grid->addWidget(l, r, 0);
        // The row advances here, after the label has used it, so a label and its box share one
        // row.
        grid->addWidget(t, r++, 1);
    }
    // The utilized fund sits where the balance is, always hidden.
    grid->addWidget(lblPaidCDF, 2, 0);
    grid->addWidget(txtPaidCDF, 2, 1);
    lblPaidCDF->hide();
    txtPaidCDF->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(ui::twips(180), ui::twips(120), ui::twips(180), ui::twips(180));
    body->addLayout(grid);
    body->addLayout(buttons);
    auto* v = new QVBoxLayout(w);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(lblTitle);
    v->addLayout(body);

    ui::on(cmdClose, &QPushButton::clicked, this, &frmCdfViewing::cmdClose_Click);
}

void frmCdfViewing::Form_Load()
{
    Form_Activate();
    QWidget* w = window();
    w->adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

void frmCdfViewing::Form_Activate()
{
    txtHospBill->setText(FormatAmount(HospBill));
    txtTotalCDF->setText(FormatAmount(TotalCDF));
    txtPaidCDF->setText(FormatAmount(PaidCDF));
    txtCDFBalance->setText(FormatAmount(CDFBalance));
    txtNetHospBill->setText(FormatAmount(NetHospBill));
}

bool frmCdfViewing::eventFilter(QObject* watched, QEvent* event)
{
    // The refill does not consume the event; it still goes on to the base filter. Esc below is
    // consumed, so nothing further handles it.
    if (watched == window() && event->type() == QEvent::WindowActivate)
        Form_Activate();
    // Esc presses Close.
    if (watched == window() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cmdClose->click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmCdfViewing::cmdClose_Click()
{
    // Only the texts go; the next load or activation writes them again from the members.
    for (QLineEdit* t : {txtHospBill, txtTotalCDF, txtPaidCDF, txtCDFBalance, txtNetHospBill})
        t->clear();
    Unload();
}

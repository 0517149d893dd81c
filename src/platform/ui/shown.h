#pragma once
// How the windows and lists show a person's name, an amount of money and a birth date where no
// window gives a form of its own: one form each, everywhere.
#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/vb/currency.h"

namespace ui {

// "LAST, FIRST M.": the last name, a comma and a blank, the first name, and the middle name's
// initial with its dot; a part that is empty is left out with its separator.
QString personName(const QString& last, const QString& first, const QString& middle);

// "17,900.00": thousands grouped, two decimals, "0.00" for nothing, "-1,250.50" below zero.
QString moneyText(vb::Currency amount);
// A stored amount (a number, or text such as "17900" or "17,900.00") in that form; text that is
// no amount is shown as it is.
QString moneyText(const QVariant& amount);

// "MM/dd/yyyy", never with a time; empty for no date. A date and time, or a text the server
// gives ("1980-05-17 00:00:00", "05/17/1980 12:00:00 AM"), shows its date.
QString birthDateText(const QVariant& date);

}  // namespace ui

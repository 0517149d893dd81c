#pragma once
// The one message box of the program. Under a test script (platform/ui/script.h) it answers from
// the script; otherwise it is a QMessageBox.
#include <QList>
#include <QString>

#include "platform/ui/vbconst.h"

namespace ui {

// The title of every message box that names none.
QString programTitle();

// buttons: one of vbOKOnly … vbRetryCancel, plus an icon, plus vbDefaultButton2.
// Returns vbOK … vbNo. "\r\n" and "\n" break lines.
int MsgBox(const QString& text, int buttons = vbOKOnly, const QString& title = QString());

namespace detail {
// The answers a button set offers, in VB's order (vbYesNo: vbYes, vbNo).
QList<int> answersOf(int buttons);
// "vbYes" for vbYes.
QString answerName(int answer);
}  // namespace detail

}  // namespace ui

using ui::MsgBox;

/*
 * Shows a message box described by VB's button flags and returns VB's answer code. MsgBox settles
 * the title, then either hands the call to the test script or builds a real box. The flags are one
 * number read in parts: the low three bits choose the button set, another group the icon, and a
 * further flag the default button. The answer is found by position, through a list of buttons kept
 * parallel to the list of answers.
 */
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QPushButton>

#include "platform/ui/placement.h"
#include "platform/ui/script.h"

namespace ui {
namespace detail {

QList<int> answersOf(int buttons)
{
    // vbYesNo + vbQuestion + vbDefaultButton2 is 4 + 32 + 256 = 292, and 292 & 7 is 4 again. A set
    // not listed here offers vbOK alone.
    switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString answerName(int answer)
{
    static const char* const names[] = {"vbOK", "vbCancel", "vbAbort", "vbRetry", "vbIgnore", "vbYes", "vbNo"};
    // Relies on the codes running from vbOK = 1 to vbNo = 7 in the order of names.
    if (answer >= vbOK && answer <= vbNo)
        return names[answer - 1];
    return QString::number(answer);
}

}  // namespace detail

namespace {

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int buttons)
{
    switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A message stands over the middle of the window that raised it, with or without a window
// manager: the box places itself once it has its final size.
class CentredBox : public QMessageBox {
public:
    CentredBox(Icon icon, const QString& title, const QString& text, QWidget* over)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, over ? over->window() : nullptr), m_over(over)
    {
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        // The base class goes first because it settles the box's size, which centreOn reads.
        QMessageBox::showEvent(e);
        ui::centreOn(this, m_over);
    }

private:
    QPointer<QWidget> m_over;  // the raising window may close while the box is up
};

int realMsgBox(const QString& text, int buttons, const QString& title)
{
    QString lines = text;
    // The pairs go first; replacing '\r' alone at the start would turn each "\r\n" into two line
    // breaks.
    lines.replace("\r\n", "\n").replace('\r', '\n');
    CentredBox box(iconOf(buttons), title, lines, ui::raisingWindow());
    // Otherwise Qt guesses the format, and a text containing tags could be shown as markup.
    box.setTextFormat(Qt::PlainText);
    const QList<int> answers = detail::answersOf(buttons);
    QList<QPushButton*> shown;
    for (int a : answers)
        shown << box.addButton(standardButton(a));
    // The second button becomes the default only if there is one; a lone OK stays the default
    // whatever the flag.
    box.setDefaultButton(shown.value((buttons & vbDefaultButton2) && shown.size() > 1 ? 1 : 0));
    // Wide enough for its title bar to show the whole title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(ui::titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
    const int i = shown.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // When no button was clicked, the answer is vbCancel if offered, else the first one: vbAbort
    // for vbAbortRetryIgnore.
    return i >= 0 ? answers[i] : (answers.contains(vbCancel) ? vbCancel : answers.first());
}

}  // namespace

QString programTitle()
{
    return QStringLiteral("Quarnelle");
}

int MsgBox(const QString& text, int buttons, const QString& title)
{
    // Settled before the branch, so a script is given the same title as a real box.
    const QString t = title.isEmpty() ? programTitle() : title;
    if (testing::detail::scripted())
        return testing::detail::message(text, buttons, t);
    return realMsgBox(text, buttons, t);
}

}  // namespace ui

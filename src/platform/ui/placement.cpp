/*
 * Places windows at the top left, over another window or in the middle of the screen. Where a
 * window's final size or frame is known only once it shows, a small event filter, owned by the
 * window, waits for the Show event, does the move and removes itself. raisingWindow finds the
 * window that a message should stand over, and centreOn does the placing.
 */
#include "platform/ui/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

namespace ui {
namespace {

class TopLeft : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = static_cast<QWidget*>(watched);
        // A fixed border: the frame the main window puts w in offers no minimise or maximise
        // button (w's fixed size keeps the frame from being resized).
        if (event->type() == QEvent::ParentChange)
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                      | Qt::WindowCloseButtonHint);
        if (event->type() == QEvent::Show) {
            moveToTopLeft(w);
            // Works for the first show only, so later shows leave the window where it was moved.
            // deleteLater is used because the filter is still running its own method.
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void placeAtTopLeft(QWidget* w)
{
    w->installEventFilter(new TopLeft(w));
}

void moveToTopLeft(QWidget* w)
{
    // Inside an MDI area the position belongs to the frame; moving w would only shift it within
    // that frame.
    QWidget* frame = w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow") ? w->parentWidget() : w;
    frame->move(0, 0);
}

QWidget* raisingWindow()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    // The walk stops at an MDI child before it gets to the main window, so a message is centred on
    // the child that raised it.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p))
            return p->isVisible() ? p : nullptr;
    return nullptr;
}

void centreOn(QWidget* w, QWidget* over)
{
    if (!w || !over)
        return;
    // Mapped to global coordinates because an MDI child's own position is relative to its parent.
    const QRect target(over->mapToGlobal(QPoint(0, 0)), over->size());
    QRect frame = w->frameGeometry();
    frame.moveCenter(target.center());
    if (QScreen* screen = over->screen()) {
        const QRect area = screen->availableGeometry();
        // On an area from 0 to 1023, a frame 400 wide may start at 624 at most; the 1 is there
        // because right() is left plus width minus 1. For a frame wider than the area, the inner
        // max keeps the upper bound from falling below the lower one, which std::clamp does not
        // allow, and the left edge stays on screen.
        frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
    }
    w->move(frame.topLeft());
}

namespace {

void moveToScreenCentre(QWidget* w)
{
    // A window not yet shown is centred on the primary screen.
    QScreen* screen = w->isVisible() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = w->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    w->move(frame.topLeft());
}

// Once more when w shows: its size is final only then.
class ScreenCentre : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            moveToScreenCentre(static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void centreOnScreen(QWidget* w)
{
    if (!w)
        return;
    moveToScreenCentre(w);
    // A window already visible has its final size, so the move above is enough.
    if (!w->isVisible())
        w->installEventFilter(new ScreenCentre(w));
}

int titleBarWidth(const QString& caption)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    // Three buttons of 24 pixels and the bar's margins.
    return QFontMetrics(bold).horizontalAdvance(caption) + 3 * 24 + 2 * 12;
}

}  // namespace ui

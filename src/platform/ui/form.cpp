/*
 * Runs the life of a form's window while the form object outlives it. Load builds the widgets and
 * puts an event filter on them; Unload, a close event, a failed load and the destructor each go
 * through detachWindow, which drops the pointers, cuts the signal connections and then emits
 * unloaded. runModal waits for that signal in a local event loop. The placing and sizing helpers
 * share one pointer to the MDI area and fall back to the screen or to a fixed dialog size when no
 * visible area is set.
 */
#include "platform/ui/form.h"

#include <QGuiApplication>
#include <QScreen>

#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>
#include <stdexcept>

#include "platform/ui/connect.h"
#include "platform/ui/script.h"

namespace ui {

void maximise(QWidget* w)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w->setGeometry(screen->availableGeometry());
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

namespace {

// QPointer turns null when the area is deleted, so mdiArea() returns nullptr afterwards and its
// callers take their fallback.
QPointer<QMdiArea>& area()
{
    static QPointer<QMdiArea> a;
    return a;
}

}  // namespace

void setMdiArea(QMdiArea* a)
{
    area() = a;
}

QMdiArea* mdiArea()
{
    return area();
}

void fitToWorkspace(QWidget* w)
{
    QMdiArea* a = mdiArea();
    if (a && a->isVisible())
        w->setGeometry(QRect(a->mapToGlobal(QPoint(0, 0)), a->size()));
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        w->setGeometry(screen->availableGeometry());
}

QSize childRoom()
{
    QMdiArea* a = mdiArea();
    if (a && a->isVisible()) {
        QStyle* s = a->style();
        const int border = s->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, a);
        const int title = s->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, a);
        // A viewport of 1000 x 700 with a border of 4 and a title bar of 30 leaves 992 x 662.
        return a->viewport()->size() - QSize(2 * border, title + 2 * border);
    }
    return dialogRoom();
}

namespace {
QStatusBar* mainStatusBar()
{
    QMdiArea* a = mdiArea();
    auto* main = a ? qobject_cast<QMainWindow*>(a->window()) : nullptr;
    // The main window's own bar only: statusBar() would make one where it has none.
    return main ? main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
}  // namespace

void statusMessage(const QString& text)
{
    if (QStatusBar* bar = mainStatusBar()) {
        if (text.isEmpty())
            bar->clearMessage();
        else
            bar->showMessage(text);
    }
}

QSize dialogRoom() { return QSize(1024 - 2 * 4, 768 - 30 - 4); }

void fitWithin(QWidget* w, QWidget* give, QSize room)
{
    QSize want = w->sizeHint();
    // With a hint of 1100 and a room of 1016, a minimum width of 400 drops by 84 to 316. It stops
    // at 0, so w can still end up larger than room.
    if (give && want.width() > room.width())
        give->setMinimumWidth(std::max(0, give->minimumWidth() - (want.width() - room.width())));
    if (give && want.height() > room.height())
        give->setMinimumHeight(std::max(0, give->minimumHeight() - (want.height() - room.height())));
    // The hint is asked for again because want still holds the size from before give shrank.
    w->setFixedSize(w->sizeHint());
}

Form::Form() = default;

// Form_Unload is not asked here, so the form cannot refuse. The outer widget is picked before
// detachWindow, which clears m_subWindow; deleting an MDI frame deletes the form's widget inside
// it.
Form::~Form()
{
    if (QWidget* w = m_window) {
        QWidget* top = m_subWindow ? static_cast<QWidget*>(m_subWindow) : w;
        detachWindow();
        delete top;
    }
}

void Form::Load()
{
    if (isLoaded())
        return;
    QWidget* w = createWindow();
    w->setObjectName(metaObject()->className());
    w->setWindowTitle(m_caption);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->installEventFilter(this);
    // Set before buildUi and Form_Load, so window() and setCaption() already work inside them and
    // a nested Load() returns at once.
    m_window = w;
    try {
        buildUi(w);
        Form_Load();
    } catch (...) {
        // A failed load leaves the form unloaded, so a later Load starts afresh, and the caller
        // still gets the exception.
        detachWindow();
        delete w;
        throw;
    }
}

QWidget* Form::createWindow()
{
    return new QWidget(nullptr, isMdiChild() ? Qt::Widget : Qt::Dialog);
}

bool Form::Unload()
{
    if (!isLoaded())
        return true;
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel)
        return false;
    destroyWidgets();
    return true;
}

void Form::destroyWidgets()
{
    // Both pointers are copied first, because detachWindow clears the members.
    QWidget* top = m_subWindow ? static_cast<QWidget*>(m_subWindow) : m_window.data();
    QMdiSubWindow* sub = m_subWindow;
    detachWindow();
    if (!top)
        return;
    // Hidden at once, since the deletion waits for the event loop.
    top->hide();
    if (sub && sub->mdiArea())
        sub->mdiArea()->removeSubWindow(sub);
    // Later, not now: "Unload Me" runs inside a click handler of a control of this window.
    top->deleteLater();
}

void Form::detachWindow()
{
    QWidget* w = m_window;
    if (!w)
        return;
    // Cleared before unloaded is emitted, so a slot on that signal finds isLoaded() false. A
    // second call stops at the test above, which keeps the signal to one per load.
    m_window = nullptr;
    m_subWindow = nullptr;
    w->removeEventFilter(this);
    // No handler of this form may run on widgets that are going.
    QObject::disconnect(w, nullptr, this, nullptr);
    for (QObject* o : w->findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
    emit unloaded();
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == m_window) {
        bool cancel = false;
        // A false return from runGuarded counts as a cancel and keeps the window open.
        if (!runGuarded([&] { Form_Unload(cancel); }))
            cancel = true;
        if (cancel) {
            event->ignore();
            // Returning true keeps the event from the widget, and the ignored event tells Qt that
            // the close was refused.
            return true;
        }
        // Qt deletes the widget (WA_DeleteOnClose); an MDI frame goes with it.
        QMdiSubWindow* sub = m_subWindow;
        detachWindow();
        if (sub)
            sub->deleteLater();
        return false;
    }
    return QObject::eventFilter(watched, event);
}

void Form::Show()
{
    Load();
    QWidget* w = m_window;
    // Form_Load may have unloaded the form again, which leaves nothing to show.
    if (!w)
        return;
    QMdiArea* a = isMdiChild() ? mdiArea() : nullptr;
    if (a) {
        if (!m_subWindow) {
            m_subWindow = a->addSubWindow(w);
            m_subWindow->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Read before show() and setActiveSubWindow(), which would make it true in every case.
        const bool wasActive = a->activeSubWindow() == m_subWindow && m_subWindow->isVisible();
        m_subWindow->show();
        a->setActiveSubWindow(m_subWindow);
        m_subWindow->raise();
        // A child becoming the active one inside a frame that is active already gets no activation
        // of its own from Qt; its Activate handler (a cleared patient's refusal) must still run.
        if (!wasActive) {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(w, &activate);
        }
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

void Form::ShowModal()
{
    if (isMdiChild())
        throw std::logic_error(std::string(metaObject()->className()) + " is an MDI child and cannot be modal");
    runModal(*this);
}

void Form::setCaption(const QString& caption)
{
    m_caption = caption;
    if (m_window)
        m_window->setWindowTitle(caption);
}

void runModal(Form& form)
{
    if (testing::detail::scripted()) {
        testing::detail::modal(form);
        return;
    }
    form.Load();
    QWidget* w = form.window();
    // If Form_Load unloaded the form, the signal has gone out before the loop was connected, and
    // waiting for it would never end.
    if (!w)
        return;
    QEventLoop loop;
    QObject::connect(&form, &Form::unloaded, &loop, &QEventLoop::quit);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Modality has to be set before show(); Qt does not apply a change to a window already
    // visible.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    // The form may be destroyed while the loop runs, so nothing after this touches it.
    loop.exec(QEventLoop::DialogExec);
}

}  // namespace ui

#include "platform/ui/connect.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <exception>

#include "platform/db/connection.h"
#include "platform/program_log.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"

namespace ui {

void tellConnectionLost(const db::ConnectionLost& e)
{
    MsgBox("The connection to the database was lost." "\n" + e.message(), vbCritical);
}

namespace detail {
namespace {

// The form the clerk was working in: the dialog, or the MDI child, that holds the focus.
QString activeForm()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w->objectName();
    return {};
}

// The window whose handler failed: the form the handler belongs to, or the form or window holding
// the widget it was connected with; the focus may be in another window, or nowhere.
QString windowOf(const QObject* context)
{
    for (const QObject* o = context; o; o = o->parent()) {
        if (qobject_cast<const Form*>(o))
            return o->metaObject()->className();
        if (const auto* w = qobject_cast<const QWidget*>(o)) {
            for (; w; w = w->parentWidget())
                if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
            break;
        }
    }
    return activeForm();
}

}  // namespace

void handlerFailed(const QObject* context)
{
    const QString window = windowOf(context);
    // Called inside the handler's catch: the exception is still there to be logged.
    try {
        throw;
    } catch (const std::exception& e) {
        programlog::failed(window, e);
    } catch (...) {
        programlog::write(window, QString(), "unknown error");
    }
    // Before the message: no message box while a transaction is open.
    db::rollbackOpenTransactions();
    try {
        throw;
    } catch (const db::ConnectionLost& e) {
        tellConnectionLost(e);
    } catch (const db::Error& e) {
        MsgBox("Error : " + e.description(), vbCritical);
    } catch (const std::exception& e) {
        MsgBox("Error : " + QString::fromLocal8Bit(e.what()), vbCritical);
    } catch (...) {
        MsgBox("Error : unknown error", vbCritical);
    }
}

}  // namespace detail
}  // namespace ui

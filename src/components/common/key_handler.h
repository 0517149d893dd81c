#pragma once
// A key handler on one control of a component's dialog: handler(key) runs, guarded as every event
// handler is (platform/ui/connect.h), for each key press the control receives; it returns true
// when it took the key.
#include <QKeyEvent>
#include <QObject>
#include <functional>

#include "platform/ui/connect.h"
#include "platform/ui/form.h"

namespace components {

class KeyHandler : public QObject {
public:
    using Handler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;
    KeyHandler(QObject* control, Handler h) : QObject(control), m_handler(std::move(h)) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        bool took = false;
        ui::runGuarded([&] { took = m_handler(k->key(), k->modifiers()); });
        return took;
    }

private:
    Handler m_handler;
};

inline bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Enter and Esc on a control of an open dialog: Enter runs ok, Esc cancel; any other key goes to
// other, when given. Keys reaching a closed dialog are left alone.
inline void dialogKeys(ui::Form* form, QObject* control, std::function<void()> ok, std::function<void()> cancel,
                       KeyHandler::Handler other = {})
{
    new KeyHandler(control, [=](int key, Qt::KeyboardModifiers modifiers) {
        if (!form->isLoaded())
            return false;
        if (isEnter(key)) {
            ok();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancel();
            return true;
        }
        return other ? other(key, modifiers) : false;
    });
}

}  // namespace components

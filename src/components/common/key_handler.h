#pragma once
// A key handler on one control of a component's dialog: handler(key) runs, guarded as every event
// handler is (platform/ui/connect.h), for each key press the control receives; it returns true
// when it took the key.
#include <QKeyEvent>
#include <QObject>
#include <functional>

#include "platform/ui/connect.h"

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

}  // namespace components

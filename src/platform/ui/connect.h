#pragma once
// The one way an event handler is connected. An exception escaping a handler rolls back every
// open transaction and shows "Error : " and its description ("The connection to the database was
// lost." and the server's reason when the connection went); it never reaches Qt.
//
//   ui::on(cmdSave, &QPushButton::clicked, this, &frmX::cmdSave_Click);
//   ui::on(txtName, &QLineEdit::textChanged, this, [this](const QString& t) { … });
#include <QObject>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace db { class ConnectionLost; }

namespace ui {

// Tells the user that the connection to the database was lost, and the server's reason.
void tellConnectionLost(const db::ConnectionLost& e);

namespace detail {
// Logs the exception being handled under the name of the window that holds `context` (a form or
// one of its widgets; without one, the window holding the focus), rolls back every open
// transaction and tells the user what it says; only inside a catch.
void handlerFailed(const QObject* context = nullptr);
}  // namespace detail

// Runs f; false when it threw (already rolled back and shown). `context` names the window in the
// program log.
template <class F>
bool runGuarded(const QObject* context, F&& f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        detail::handlerFailed(context);
        return false;
    }
}

template <class F>
    requires std::invocable<F&>
bool runGuarded(F&& f)
{
    return runGuarded(nullptr, std::forward<F>(f));
}

namespace detail {

// Takes only as many of the signal's arguments as the handler wants, as Qt does for a slot.
template <class F>
struct Guarded {
    F f;
    const QObject* context = nullptr;  // Qt disconnects the handler when it goes
    template <class... A>
        requires std::invocable<F&, A...>
    void operator()(A&&... a)
    {
        runGuarded(context, [&] { std::invoke(f, std::forward<A>(a)...); });
    }
};

}  // namespace detail

// A handler that is a member of the receiver: on(sender, &S::signal, form, &frmX::cmdX_Click).
template <class Sender, class Signal, class Receiver, class Slot>
    requires std::derived_from<Receiver, QObject> && std::is_member_function_pointer_v<Slot>
QMetaObject::Connection on(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
{
    auto call = [receiver, slot](auto&&... a) -> decltype(std::invoke(slot, receiver, std::forward<decltype(a)>(a)...)) {
        return std::invoke(slot, receiver, std::forward<decltype(a)>(a)...);
    };
    return QObject::connect(sender, signal, receiver, detail::Guarded<decltype(call)>{call, receiver});
}

// Any callable, disconnected when context goes.
template <class Sender, class Signal, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
QMetaObject::Connection on(Sender* sender, Signal signal, const QObject* context, F&& handler)
{
    return QObject::connect(sender, signal, context, detail::Guarded<std::decay_t<F>>{std::forward<F>(handler), context});
}

}  // namespace ui

#pragma once

// The one way every page wires a control to its handler: the handler runs inside the
// application's error boundary (ui::runHandler), so an error escaping it reaches its box and the
// program goes on.

#include "ui/widgets/boxes/messagebox.h"

#include <QObject>
#include <type_traits>
#include <utility>

namespace ui {

// Calls handler with the signal's arguments, or with none. A function of its own: clang 14
// compiles both branches of an if constexpr that sits in a lambda within a generic lambda.
template <typename Handler, typename... Args>
void callHandler(const Handler& handler, const Args&... args)
{
    if constexpr (std::is_invocable_v<const Handler&, const Args&...>)
        handler(args...);
    else
        handler();
}

// handler takes the signal's arguments, or none.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       Handler handler)
{
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)](const auto&... args) {
                                runHandler([&] { callHandler(handler, args...); });
                            });
}

} // namespace ui

// The one way the tests reach a window's controls: by their object names.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace pivro {

// The control named name in window (its object name); the test program stops, naming it, when
// the window has none of that type.
template <class Control>
Control* Child(const QObject* window, const char* name) {
    Control* control = window ? window->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
    if (!control) qFatal("no control %s", name);
    return control;
}
template <class Control>
Control* Child(const QObject& window, const char* name) { return Child<Control>(&window, name); }
template <class Control, class Owner>
Control* Child(const Owner& owner, const char* name) requires requires { owner.get(); } { return Child<Control>(owner.get(), name); }

} // namespace pivro

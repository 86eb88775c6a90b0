#pragma once

#include <QString>

#include <cstring>

namespace ketora {

// The name a working window is registered, opened and found by, which is also its Qt
// objectName. The window manager takes nothing else, and every name is a constant of the
// names header of the window's subsystem (`window::CFiles`), so a misspelt name does not
// compile.
class WindowName {
public:
    explicit constexpr WindowName(const char *name) : m_name(name) {}

    QString text() const { return QString::fromLatin1(m_name); }
    operator QString() const { return text(); }

    friend bool operator==(WindowName a, WindowName b) { return std::strcmp(a.m_name, b.m_name) == 0; }

private:
    const char *m_name;
};

} // namespace ketora

// A windows library declares its names with a list macro that hands each name to its
// argument, and KETORA_DECLARE_WINDOW_NAMES(list, NAMES): for each name `N` the constant
// `window::N` whose text is "N", and `window::list`, every name of the library, which the
// window-name test checks against the registered and the planned windows. The constant and
// its text come from one spelling, so they cannot differ.
#define KETORA_WINDOW_NAME_CONSTANT(name) inline constexpr WindowName name{#name};
#define KETORA_WINDOW_NAME_ITEM(name) name,
#define KETORA_DECLARE_WINDOW_NAMES(list, NAMES)                              \
    namespace ketora::window {                                                \
    NAMES(KETORA_WINDOW_NAME_CONSTANT)                                        \
    inline constexpr WindowName list[] = {NAMES(KETORA_WINDOW_NAME_ITEM)};    \
    }

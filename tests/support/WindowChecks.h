#pragma once

#include "WindowTestFixture.h"

#include <QtTest>

// Finding and working controls in window tests, failing the test (or, for a missing control,
// stopping at once) when a control is not there.
namespace ketora::windowchecks {

template <typename T> T *control(QWidget *window, const QString &name)
{
    T *widget = WindowTestFixture::control<T>(window, name);
    if (!widget)
        qFatal("control %s not found", qPrintable(name));
    return widget;
}

inline void click(QWidget *window, const QString &name)
{
    QVERIFY2(WindowTestFixture::click(window, name), qPrintable(name));
}

inline void type(QWidget *window, const QString &name, const QString &text)
{
    QVERIFY2(WindowTestFixture::type(window, name, text), qPrintable(name));
}

} // namespace ketora::windowchecks

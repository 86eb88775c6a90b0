#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace ketora {

// The hourglass while a step runs; the arrow comes back when the guard goes out of scope,
// however the step ends.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace ketora

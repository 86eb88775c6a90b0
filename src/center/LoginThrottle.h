#pragma once

#include <QDateTime>

#include <chrono>

namespace ketora {

// The wait before a wrong password is answered on one desk: one second after the first
// failure, doubling with each further one up to half a minute, so guessing at the login
// window goes slowly. A desk that saw no failure for a quarter of an hour starts again at one
// second; a good login starts it again too. The time comes from the caller (the session's
// clock), so tests fix it.
class LoginThrottle {
public:
    static constexpr std::chrono::milliseconds firstDelay{1000};
    static constexpr std::chrono::milliseconds longestDelay{30000};
    static constexpr std::chrono::minutes forgottenAfter{15};

    // Counts a wrong password typed at `now`; returns how long to wait before answering it.
    std::chrono::milliseconds failed(const QDateTime &now);
    void succeeded() { m_failures = 0; }
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
    QDateTime m_lastFailure;
};

} // namespace ketora

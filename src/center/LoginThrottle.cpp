/*
 * Works out the growing wait after each wrong password. The count restarts after fifteen quiet
 * minutes, and the wait doubles from one second up to longestDelay.
 */
#include "center/LoginThrottle.h"

#include <algorithm>

namespace ketora {

std::chrono::milliseconds LoginThrottle::failed(const QDateTime &now)
{
    const qint64 quietSeconds = std::chrono::duration_cast<std::chrono::seconds>(forgottenAfter).count();
    if (m_lastFailure.isValid() && m_lastFailure.secsTo(now) >= quietSeconds)
        m_failures = 0;
    m_lastFailure = now;
    ++m_failures;
    // 1, 2, 4, 8, 16 seconds, then the longest.
    const int doublings = std::min(m_failures - 1, 5);
    // From the sixth failure on, 1000 ms × 32 = 32000 ms, which is capped to 30000 ms.
    return std::min(firstDelay * (1 << doublings), longestDelay);
}

} // namespace ketora

#include "demo/SampleRandom.h"

#include <numeric>
#include <stdexcept>

namespace ketora {

int SampleRandom::between(int low, int high)
{
    if (high < low)
        throw std::invalid_argument("SampleRandom::between: empty range");
    const quint64 range = static_cast<quint64>(static_cast<qint64>(high) - low) + 1;
    // Draws past the last whole multiple of the range are thrown back, so the remainder is
    // not biased towards the low numbers.
    const quint64 outcomes = quint64(1) << 32;
    const quint64 limit = outcomes - outcomes % range;
    quint64 draw = m_engine();
    while (draw >= limit)
        draw = m_engine();
    return static_cast<int>(low + static_cast<qint64>(draw % range));
}

int SampleRandom::weighted(const QList<int> &weights)
{
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    int draw = between(1, total);
    for (int i = 0; i < weights.size(); ++i) {
        draw -= weights.at(i);
        if (draw <= 0)
            return i;
    }
    return static_cast<int>(weights.size()) - 1;
}

} // namespace ketora

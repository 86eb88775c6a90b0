#pragma once

#include <QList>
#include <QtGlobal>

#include <random>

namespace ketora {

// The sample center's only source of chance. std::mt19937's sequence is fixed by the C++
// standard, but the standard distributions are not (each library maps the raw numbers its
// own way), so the bounded draws are made here: the same seed gives the same center with
// every compiler and standard library.
class SampleRandom {
public:
    explicit SampleRandom(quint32 seed)
        : m_engine(seed)
    {}

    // A whole number from `low` to `high`, both included, each equally likely.
    int between(int low, int high);
    // True in `percent` of the draws (0 never, 100 always).
    bool chance(int percent) { return between(1, 100) <= percent; }
    // An index chosen by weights: index i comes up with weight[i] / sum of the weights.
    int weighted(const QList<int> &weights);

    template <typename T>
    const T &pick(const QList<T> &items)
    {
        return items.at(between(0, static_cast<int>(items.size()) - 1));
    }

private:
    std::mt19937 m_engine;
};

} // namespace ketora

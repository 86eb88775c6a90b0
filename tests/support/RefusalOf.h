#pragma once

#include "base/Refusal.h"

#include <QString>

#include <optional>

namespace ketora {

// The refusal `work` throws; nullopt when it goes through.
template <typename Work> std::optional<Refusal> refusalOf(Work work)
{
    try {
        work();
    } catch (const Refusal &refusal) {
        return refusal;
    }
    return std::nullopt;
}

// Its text; empty when it goes through.
template <typename Work> QString refusalTextOf(Work work)
{
    const std::optional<Refusal> refusal = refusalOf(work);
    return refusal ? refusal->text() : QString();
}

} // namespace ketora

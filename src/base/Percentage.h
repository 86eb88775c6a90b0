#pragma once

#include "base/Refusal.h"

#include <QString>

namespace ketora {

// A percentage (a discount) is 0 to 100: more than the whole, or less than nothing, is never
// a true value.
inline QString percentageMessage()
{
    return QStringLiteral("A percentage must be a number from 0 to 100.");
}

// Throws a Refusal naming `field` for a percentage outside 0 .. 100.
inline void requirePercentage(double percent, const QString &field)
{
    if (!(percent >= 0 && percent <= 100))
        throw Refusal(percentageMessage(), Refusal::Icon::Warning, field);
}

} // namespace ketora

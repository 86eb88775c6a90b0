#pragma once

#include "base/Money.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace ketora {

// The rules of an amount a user types, wherever it is typed: an amount box, a command-line
// option, a line of an import.
//
// Bounds: at most 99,999,999.99 and, where a negative amount is taken, at least
// -99,999,999.99. They keep every sum far inside Money's 64-bit range: a running balance
// would need over nine million amounts at the bound to leave it, and the stores keep such a
// balance exactly (docs/data-format.md).
inline constexpr Money typedMoneyMaximum = Money::fromTenThousandths(9'999'999'999 * 100);
inline constexpr Money typedMoneyMinimum = Money::fromTenThousandths(-9'999'999'999 * 100);

// The decimals a typed amount may have: dollars and cents for what is charged or paid, four
// places for a rate (a price per minute, a monthly rate with fractions of a cent).
enum class MoneyPlaces { Cents, Rate };

// What parseTypedMoney() read: the amount, or none. `problem` says what is wrong when the
// text is an amount the rules refuse (a fraction of a cent, too many decimals, out of
// bounds); it is empty when the text is no amount at all, and when `amount` is set.
struct TypedMoney {
    std::optional<Money> amount;
    QString problem;
};

// Reads a typed amount as Money::parse() does and holds it to the bounds and the places: a
// fraction of a cent is refused, never rounded.
TypedMoney parseTypedMoney(QStringView text, MoneyPlaces places = MoneyPlaces::Cents);

// Why an amount cannot be taken as typed: a fraction of a cent (for MoneyPlaces::Cents) or
// out of bounds; nullopt when it can.
std::optional<QString> typedMoneyProblem(Money amount, MoneyPlaces places = MoneyPlaces::Cents);

} // namespace ketora

#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace ketora {

// How a layout shows a stored value ({Amount:money}). Every format shows an empty value as
// nothing.
enum class ValueFormat {
    Text,       // as stored
    Upper,      // in capitals
    Money,      // "$1,234.50", negative "($5.00)"; a computed "$21.125" keeps its decimals
    Amount,     // "1,234.50", negative "-5.00"; likewise
    Cents,      // "$21.13": rounded to cents, halves away from zero, negative "($5.00)"
    Number,     // the exact number, "12.5"
    Integer,    // "13"
    Date,       // "03/07/24"
    LongDate,   // "03/07/2024"
    Weekday,    // "Thu"
    DayName,    // "Thursday"
    Time,       // "7:05 AM"
    Hours,      // minutes as hours and minutes, "9:45"
    Phone,      // ten digits as "(513) 555-0142"
    YesNo,      // "Yes" / "No"
    RateLabel,  // a billing-history rate label without its billing-type digit
    TransType,  // a ledger row's kind in words: "Payment", "Credit", "Charge", "Billing"
};

// The format of a name ("money"), or nullopt for an unknown name.
std::optional<ValueFormat> valueFormatNamed(const QString &name);

QString formatValue(const QVariant &stored, ValueFormat format);

// A value as a cell of a CSV file: figures as plain numbers ("-12.50", minutes as decimal
// hours "9.75") that a spreadsheet reads as numbers, everything else as its shown text.
struct CsvValue {
    QString text;
    bool isNumber = false;
};
CsvValue csvValue(const QVariant &stored, ValueFormat format);

} // namespace ketora

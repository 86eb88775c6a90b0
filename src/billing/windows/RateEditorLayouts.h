#pragma once

#include "rates/RateTables.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ketora {

// What one input of a rate editor shows: a money amount (two decimals at least), a plain
// number (hours, minutes, percent), the grace period (0 to 59 minutes) or a check box.
enum class RateFieldKind { Amount, Number, GracePeriod, Flag };

struct RateInput {
    QString label;
    QString field;
    RateFieldKind kind = RateFieldKind::Amount;
};

// The inputs of one rate editor, in tab order, and how the editor behaves.
struct RateEditorLayout {
    QString windowName;
    QString caption;          // the caption before a rate is shown
    QList<RateInput> fields;
    int columns = 1;          // the inputs are laid out in this many columns
    bool closesChoosers = false;   // its Ok also closes the progressive choosers
    bool hasAdditionalDays = false;
};

namespace rateeditors {
inline const QString hourly = QStringLiteral("HourlyRates");
inline const QString daily = QStringLiteral("DailyRates");
inline const QString additionalDays = QStringLiteral("AdditionalDays");
inline const QString weekly = QStringLiteral("WeeklyRates");
inline const QString biweekly = QStringLiteral("BiweeklyRates");
inline const QString monthly = QStringLiteral("MonthlyRates");
inline const QString progressiveHours = QStringLiteral("ProgressiveHours");
inline const QString specialRates = QStringLiteral("SpecialRates");
inline const QString chooser = QStringLiteral("ProgressiveChooser");
inline const QString subsidyChooser = QStringLiteral("ProgressiveSubChooser");
} // namespace rateeditors

// The layout of the editor of that window name; `semimonthly` renames the biweekly inputs.
RateEditorLayout rateEditorLayout(const QString &windowName, bool semimonthly);
// Every editor window (the choosers included), for closing them all.
QStringList rateEditorNames();

// The editor of a billing type's rates: the window name, its caption for a rate and its
// help topic, the subsidy topic for subsidy rates.
QString rateEditorName(BillingType type);
QString rateEditorCaption(BillingType type, const QString &rateName, bool semimonthly);
int rateHelpTopic(BillingType type, Side side);

// "Biweekly" or, for a semimonthly center, "Semimonthly".
QString biweeklyWord(bool semimonthly);

} // namespace ketora

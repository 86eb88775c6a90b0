#pragma once

#include "shell/framework/WindowName.h"

// The names the rates and billing windows are registered, opened and found by:
// `window::ParentRates`, ..., and all of them in `window::billingWindows`.
// Not built yet, and opened as such: ReviewLedgers, LateFee, AutoCreditDebit, ChargeAuthorize.
#define KETORA_BILLING_WINDOW_NAMES(name) \
    name(ParentRates)                     \
    name(NameRateTable)                   \
    name(EditRateName)                    \
    name(HourlyRates)                     \
    name(DailyRates)                      \
    name(AdditionalDays)                  \
    name(WeeklyRates)                     \
    name(BiweeklyRates)                   \
    name(MonthlyRates)                    \
    name(ProgressiveHours)                \
    name(SpecialRates)                    \
    name(ProgressiveChooser)              \
    name(ProgressiveSubChooser)           \
    name(CopySchedule)                    \
    name(BillingFrontEnd)                 \
    name(PastClosing)                     \
    name(GenChrgAndDisc)                  \
    name(SheetOptions)                    \
    name(FamilyAbsent)                    \
    name(SubOptions)                      \
    name(ProgressiveOptions)              \
    name(ReviewLedgers)                   \
    name(LateFee)                         \
    name(AutoCreditDebit)                 \
    name(ChargeAuthorize)

KETORA_DECLARE_WINDOW_NAMES(billingWindows, KETORA_BILLING_WINDOW_NAMES)

namespace ketora {

// What the copy window (`CopySchedule`) is opened for: copying a rate's hour table or a day's
// schedule (each offered by the window that opened it), or setting a person's vacation dates.
enum class CopyUse { Rate, Schedule, Vacation };

// What the automatic credit/debit run (`AutoCreditDebit`) is opened for: the families the
// user chooses in it, or the members of a group (the request's recordIds) posted from the
// group's window.
enum class CreditDebitUse { ChosenFamilies, GroupMembers };

} // namespace ketora

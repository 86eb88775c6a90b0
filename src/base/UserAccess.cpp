#include "base/UserAccess.h"

namespace ketora {

bool mayDo(UserMode mode, Action action)
{
    if (mode == UserMode::Unrestricted)
        return true;
    const bool assistant = mode == UserMode::Assistant;
    switch (action) {
    // What the assistant may do and anyone at the desk may not.
    case Action::Billing:
    case Action::ClientTimes:
    case Action::DeleteLedgerRows:
    case Action::EditLedgerRows:
    case Action::RefundDeposits:
    case Action::SeeHourlyPay:
    case Action::RegisterAutoPay:
    case Action::GroupChildrenChanges:
    case Action::ShowPins:
        return assistant;
    // What the restricted mode never reaches (the billing window and the times window are
    // closed to it), so only the assistant is kept from it.
    case Action::PostBilling:
    case Action::ChangeClockedTimes:
    // What only the administrator does.
    case Action::EmployeeTimes:
    case Action::LateFees:
    case Action::AutoCreditDebit:
    case Action::FinancialReports:
    case Action::CenterSetup:
    case Action::SeeSocialSecurityNumbers:
    case Action::ManagePasswords:
        return false;
    }
    return false;
}

QString userRightsMessage()
{
    return QStringLiteral("You do not have the correct user rights to use this option.");
}

QString shownSocialSecurityNumber(const QString &stored, UserMode mode)
{
    if (stored.isEmpty() || mayDo(mode, Action::SeeSocialSecurityNumbers))
        return stored;
    QString digits;
    for (const QChar c : stored) {
        if (c.isDigit())
            digits.append(c);
    }
    return QStringLiteral("***-**-") + (digits.size() >= 4 ? digits.right(4) : QStringLiteral("****"));
}

} // namespace ketora

#include "ledger/windows/LedgerWindowSupport.h"

#include "shell/Prompter.h"

namespace ketora::ledgerwindows {

QString bookPurpose(LedgerBook book)
{
    switch (book) {
    case LedgerBook::Subsidy:
        return QStringLiteral("Subsidy");
    case LedgerBook::Expenses:
        return QStringLiteral("Expenses");
    case LedgerBook::Family:
        break;
    }
    return QStringLiteral("Parent");
}

LedgerBook bookOfPurpose(const QString &purpose)
{
    if (purpose == QLatin1String("Subsidy"))
        return LedgerBook::Subsidy;
    if (purpose == QLatin1String("Expenses"))
        return LedgerBook::Expenses;
    return LedgerBook::Family;
}

void showRefusal(Prompter &prompter, const LedgerRefusal &refusal)
{
    if (refusal.severity == LedgerRefusal::Severity::Error)
        prompter.error(refusal.message);
    else
        prompter.information(refusal.message);
}

} // namespace ketora::ledgerwindows

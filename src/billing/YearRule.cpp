#include "billing/YearRule.h"

#include "billing/BillingPeriods.h"
#include "ledger/Ledger.h"
#include "store/Database.h"

namespace ketora {

QString postingNextYearWarning()
{
    return QStringLiteral("Posting for this date range is not recommended. If you post this date "
                          "range in this year's ledger, you will not be able to re-post it next "
                          "year. We recommend trying again after the New Year. Do you want to "
                          "continue anyway?");
}

static bool postedInLastYearsLedger(const DataFolder &folder, const BillingRequest &request)
{
    const QString lastYear = ledgerFileName(LedgerKind::Family, request.today.addYears(-1));
    if (!folder.exists(lastYear))
        return false;
    const Database ledger = Database::open(folder, lastYear);
    return ledger
        .selectFirst(QStringLiteral("SELECT 1 FROM LedgerTable WHERE \"Desc\" = ? AND TransType = 'B'"),
                     {weekEndingText(request.period.last)})
        .has_value();
}

std::optional<QString> checkYearRule(const DataFolder &folder, const BillingRequest &request)
{
    const int thisYear = request.today.year();
    const int firstYear = request.period.first.year();
    const int lastYear = request.period.last.year();
    const bool post = request.post;

    // A run posts into this year's ledger. Once next year's ledger exists, this year's
    // balances have been carried into it, and a posting here would no longer reach them.
    if (post && folder.exists(ledgerFileName(LedgerKind::Family, request.today.addYears(1)))) {
        throw Refusal(
            QStringLiteral("Since the Client Ledger for %1 has already been created, you cannot "
                           "POST anymore billing for this year. If you wish to make manual "
                           "adjustments, uncheck POST to preview the chosen year's billing.")
                .arg(thisYear + 1),
            Refusal::Icon::Error);
    }
    if (firstYear == lastYear && firstYear == thisYear)
        return std::nullopt;
    // A period that ends by this year (or a preview, which stores nothing): only a posting
    // can go wrong, by billing again a period whose row already stands in last year's
    // ledger, which a January posting of December's last week would otherwise do.
    if (thisYear >= lastYear || (!post && !request.print)) {
        if ((lastYear >= thisYear && firstYear == lastYear) || !post)
            return std::nullopt;
        if (postedInLastYearsLedger(folder, request)) {
            throw Refusal(
                QStringLiteral("Since this week has already been posted in last year's ledger, "
                               "you cannot bill it again. Uncheck POST to review the chosen "
                               "year's billing or call Vestrel technincal support at "
                               "1-800-555-0142 for more help."),
                Refusal::Icon::Error);
        }
        return std::nullopt;
    }
    // The period ends next year. Started this year, it may be posted now, but then never
    // again next year (the check above refuses it then), so posting asks first. Started next
    // year, it belongs wholly to next year's ledger and statements, which do not exist yet.
    if (thisYear >= firstYear) {
        if (!post || request.answeredYes.contains(BillingQuestion::PostIntoNextYear))
            return std::nullopt;
        return postingNextYearWarning();
    }
    throw Refusal(
        post ? QStringLiteral("Advanced posting for this date range cannot be completed. Try again "
                              "after the New Year.")
             : QStringLiteral("Advanced printing for this date range cannot be completed. Try "
                              "again after the New Year."),
        Refusal::Icon::Error);
}

} // namespace ketora

// Posts a billing period for every family of a data folder and, when told, dies at one moment
// of SQLite's file work, as a killed program or a crash would. Run by tst_billingposting.
//
//   posting_crash_child DIR FIRST LAST TODAY FAMILIES-PER-BATCH count
//       posts, then prints each moment (a flush or a deletion) on stdout, one a line
//   posting_crash_child DIR FIRST LAST TODAY FAMILIES-PER-BATCH MOMENT before|after
//       ends the process (exit code 77) at that moment, numbered from 1
//   posting_crash_child URL FIRST LAST TODAY FAMILIES-PER-BATCH plain
//       posts on a server, whose files are not this process's to crash: the test kills it

#include "BillingFixture.h"
#include "support/CrashingVfs.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace ketora;
using testing::CrashingVfs;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 7)
        return 2;
    const DataFolder folder(arguments[1]);
    const auto date = [](const QString &text) { return QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); };
    const bool counting = arguments[6] == QLatin1String("count");
    if (arguments[6] == QLatin1String("plain")) {
        // Posting alone.
    } else if (counting) {
        CrashingVfs::installCounting();
    } else {
        if (arguments.size() < 8)
            return 2;
        CrashingVfs::installCrashingAt(arguments[6].toInt(),
                                       arguments[7] == QLatin1String("after") ? CrashingVfs::When::After
                                                                               : CrashingVfs::When::Before,
                                       77);
    }
    BillingRequest request = everyoneRequest(folder, {date(arguments[2]), date(arguments[3])}, date(arguments[4]));
    request.post = true;
    // Batches by count alone, so every run of the same folder reaches the same moments.
    request.postingBatch = {arguments[5].toInt(), 24 * 3600 * 1000};
    const BillingResult result = runBilling(folder, request);
    if (result.outcome != BillingResult::Outcome::Completed || !result.notPosted.isEmpty())
        return 1;
    if (counting) {
        QTextStream out(stdout);
        for (const QString &moment : CrashingVfs::moments())
            out << moment << "\n";
    }
    return 0;
}

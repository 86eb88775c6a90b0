// A bank's deposit list of 5,000, 20,000 and 100,000 payments imported into a generated
// center, while another desk adds a ledger row every 20 ms: how long each import takes, how
// long it holds the write lock, and the longest the other desk waited for one row.
//
//   ledger_import_bench [--families N] [--lines N,N,...] [--server URL]
//
// The center is the sample center of `ketora-cli demo DIR --families N --months 1 --seed 7`
// on 03/20/2024 (200 families unless told). Each size is imported into a center of its own,
// so every import starts from the same ledger. --server URL (postgresql://user@host:port/postgres,
// a database from which new databases can be made) measures the same on a PostgreSQL server
// too, in databases of its own that are dropped at the end.

#include "BenchDatabases.h"
#include "demo/SampleCenter.h"
#include "ledger/LedgerEntry.h"
#include "ledger/LedgerFamilies.h"
#include "ledger/LedgerImport.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace ketora;
using ketora::bench::copyFolder;
using ketora::bench::ServerDatabases;

namespace {

const QDate benchToday(2024, 3, 20);

struct Figures {
    int lines = 0;
    double importMs = 0;
    double writeMs = 0;        // from the end of the checks to the commit
    double longestWaitMs = 0;  // the other desk's slowest row while the import ran
    int otherRows = 0;
    bool completed = false;
};

QByteArray depositList(const QList<qint64> &families, int lines)
{
    QByteArray csv = importHeader.toUtf8() + "\n";
    for (int line = 0; line < lines; ++line) {
        csv += QByteArray::number(families[line % families.size()]) + ",03/" + QByteArray::number(1 + line % 19).rightJustified(2, '0')
            + "/2024," + QByteArray::number(10 + line % 500) + "." + QByteArray::number(line % 100).rightJustified(2, '0')
            + ",,"  + QByteArray::number(100000 + line) + "\n";
    }
    return csv;
}

// Another desk: adds a debit to one family every 20 ms on a connection of its own until told
// to stop, and keeps the longest time one row took.
class OtherDesk {
public:
    OtherDesk(const DataFolder &folder, qint64 family)
        : m_thread([this, folder, family] { run(folder, family); })
    {
    }
    ~OtherDesk() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    double longestMs() const { return m_longestMs; }
    int rows() const { return m_rows; }

private:
    void run(const DataFolder &folder, qint64 family)
    {
        LedgerEntry ledger(folder, LedgerBook::Family, benchToday.year(), benchToday);
        while (!m_stop) {
            QElapsedTimer timer;
            timer.start();
            ledger.add({family, benchToday, transtype::debit, 0, QStringLiteral("Late fee"), Money::fromCents(500), {}, {}});
            m_longestMs = std::max<double>(m_longestMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
            ++m_rows;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<double> m_longestMs{0};
    std::atomic<int> m_rows{0};
    std::thread m_thread;
};

Figures measure(const DataFolder &center, int lines, QTextStream &out)
{
    QList<qint64> families;
    for (const ListEntry &family : ledgerFamilies(center, FamilyStatus::Active))
        families.append(family.id);
    const QByteArray csv = depositList(families, lines);
    ensureYearLedgers(center, benchToday, benchToday);

    Figures figures;
    figures.lines = lines;
    QElapsedTimer timer;
    qint64 checkedAt = 0;
    ImportResult result;
    {
        OtherDesk other(center, families.first());
        timer.start();
        result = importPayments(center, csv, benchToday, LedgerEntry::Duplicates::Refused,
                                [&] { checkedAt = timer.nsecsElapsed(); });
        const qint64 done = timer.nsecsElapsed();
        other.stop();
        figures.importMs = static_cast<double>(done) / 1e6;
        figures.writeMs = static_cast<double>(done - checkedAt) / 1e6;
        figures.longestWaitMs = other.longestMs();
        figures.otherRows = other.rows();
    }
    figures.completed = result.problems.isEmpty() && result.added.size() == lines;
    out << lines << " lines: " << QString::number(figures.importMs, 'f', 0) << " ms (writing "
        << QString::number(figures.writeMs, 'f', 0) << " ms); the other desk added " << figures.otherRows
        << " rows, the slowest in " << QString::number(figures.longestWaitMs, 'f', 0) << " ms"
        << (figures.completed ? "" : "; THE IMPORT FAILED") << "\n";
    out.flush();
    return figures;
}

void printTable(const QString &store, const QList<Figures> &figures, QTextStream &out)
{
    out << store << "\n";
    for (const Figures &f : figures) {
        out << "  " << QString::number(f.lines).rightJustified(7) << " lines " << QString::number(f.importMs, 'f', 0).rightJustified(8)
            << " ms  writing " << QString::number(f.writeMs, 'f', 0).rightJustified(6) << " ms  other desk's slowest row "
            << QString::number(f.longestWaitMs, 'f', 0).rightJustified(6) << " ms\n";
    }
    if (figures.size() > 1 && figures.first().importMs > 0) {
        out << "  " << figures.last().lines << " lines took " << QString::number(figures.last().importMs / figures.first().importMs, 'f', 1)
            << "x the time of " << figures.first().lines << "\n";
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int families = 200;
    QList<int> sizes{5000, 20000, 100000};
    QString server;
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--families")) {
            families = arguments[i + 1].toInt();
        } else if (arguments[i] == QLatin1String("--lines")) {
            sizes.clear();
            for (const QString &size : arguments[i + 1].split(QLatin1Char(',')))
                sizes.append(size.toInt());
        } else if (arguments[i] == QLatin1String("--server")) {
            server = arguments[i + 1];
        }
    }
    const SampleCenterOptions sample{families, 1, 7};

    QTemporaryDir temporary;
    const QString clean = QDir(temporary.path()).filePath(QStringLiteral("clean"));
    QElapsedTimer timer;
    timer.start();
    makeSampleCenter(DataFolder(clean), sample, benchToday);
    out << "center of " << families << " families made in " << timer.elapsed() << " ms\n-- data folder\n";
    QList<Figures> onFolder;
    bool completed = true;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString path = QDir(temporary.path()).filePath(QStringLiteral("center%1").arg(i));
        copyFolder(clean, path);
        onFolder.append(measure(DataFolder(path), sizes[i], out));
        completed = completed && onFolder.last().completed;
    }
    QList<Figures> onServer;
    if (!server.isEmpty()) {
        QStringList names;
        for (const int size : sizes)
            names.append(QString::number(size));
        const ServerDatabases databases(server, QStringLiteral("import_bench"), names);
        out << "-- PostgreSQL server\n";
        for (int i = 0; i < sizes.size(); ++i) {
            makeSampleCenter(databases.location(i), sample, benchToday);
            onServer.append(measure(databases.location(i), sizes[i], out));
            completed = completed && onServer.last().completed;
        }
    }
    out << "\n";
    printTable(QStringLiteral("data folder"), onFolder, out);
    if (!onServer.isEmpty())
        printTable(QStringLiteral("PostgreSQL server"), onServer, out);
    return completed ? 0 : 1;
}

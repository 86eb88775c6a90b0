/*
 * Checks the project's library dependencies by building two graphs and testing them. The links
 * graph comes from the file the build writes, one tab-separated line per library giving its source
 * folders and linked libraries. The includes graph comes from scanning each library's headers and
 * sources for quoted includes and mapping each header's folder back to the library that owns it.
 * `tangles` finds cycles in either graph. The tests require both graphs to be free of cycles,
 * every included library to be reachable through links, and windows libraries to sit only on
 * engines and the framework. `initTestCase` fills `m_project` once before the other tests read it.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// Library name -> the libraries it depends on.
using Graph = QMap<QString, QSet<QString>>;

// The groups of libraries that depend on each other round a cycle (the strongly connected
// components of more than one library, or one that depends on itself), each sorted.
QList<QStringList> tangles(const Graph &graph)
{
    // `index` records the order in which each library is first visited. `lowest` is the smallest
    // index the library's search subtree can reach through libraries still on the stack. When the
    // two are equal, the library is the root of a component, and everything above it on the stack
    // belongs to that component.
    QHash<QString, int> index;
    QHash<QString, int> lowest;
    QStringList stack;
    QSet<QString> onStack;
    QList<QStringList> found;
    int next = 0;
    // The lambda is held in a `std::function` so that it can call itself, so recursion depth grows
    // with the longest dependency chain.
    std::function<void(const QString &)> visit = [&](const QString &library) {
        index[library] = lowest[library] = next++;
        stack.append(library);
        onStack.insert(library);
        for (const QString &needed : graph.value(library)) {
            if (!index.contains(needed)) {
                visit(needed);
                lowest[library] = std::min(lowest[library], lowest[needed]);
            } else if (onStack.contains(needed)) {
                // An edge to a library still on the stack stays inside the current component, so
                // it lowers `lowest` by that library's visit index.
                lowest[library] = std::min(lowest[library], index[needed]);
            }
        }
        // A library that is not a root stays on the stack for an ancestor to pop with its
        // component.
        if (lowest[library] != index[library])
            return;
        QStringList component;
        QString member;
        do {
            member = stack.takeLast();
            onStack.remove(member);
            component.append(member);
        } while (member != library);
        // A lone library counts as a tangle only when it depends on itself. In the "itself" row,
        // a>a yields {"a"}, while b alone is dropped.
        if (component.size() > 1 || graph.value(library).contains(library)) {
            component.sort();
            found.append(component);
        }
    };
    for (auto it = graph.constBegin(); it != graph.constEnd(); ++it) {
        if (!index.contains(it.key()))
            visit(it.key());
    }
    // Sorting the individually sorted components makes the result independent of visit order. The
    // "two apart" row yields "a,b" before "c,d,e".
    std::sort(found.begin(), found.end());
    return found;
}

bool isWindowsLibrary(const QString &library)
{
    return library.endsWith(QLatin1String("_windows"));
}

// What the build writes (cmake/LibraryGraph.cmake) and what the sources include.
struct Project {
    QMap<QString, QStringList> folders;   // library -> its source folders
    Graph links;
    Graph includes;
    // One include that makes each include edge, "from -> to" -> "file includes header".
    QHash<QString, QString> includeExample;
    int filesRead = 0;
};

Project readProject()
{
    Project project;
    QFile file(QStringLiteral(KETORA_LIBRARY_GRAPH));
    // An unopened file leaves the project empty, which `initTestCase` then rejects.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return project;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // A missing field reads as an empty string through `value()`, so a short line gives no
        // folders or no links.
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString library = fields.value(0);
        project.folders[library] = fields.value(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QStringList linked = fields.value(2).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        project.links[library] = QSet<QString>(linked.begin(), linked.end());
        // A library listing itself as linked is dropped, so it never shows up as a self-cycle.
        project.links[library].remove(library);
    }

    const QDir root(QStringLiteral(KETORA_SOURCE_DIR));
    // When two libraries claim the same folder, `insert` overwrites, so the library last in key
    // order owns it.
    QHash<QString, QString> owner;   // folder -> library
    for (auto it = project.folders.constBegin(); it != project.folders.constEnd(); ++it) {
        for (const QString &folder : it.value())
            owner.insert(folder, it.key());
    }
    // Headers are included with their folder below src/ ("records/ListsEngine.h"), or beside
    // the file that includes them.
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    for (auto it = project.folders.constBegin(); it != project.folders.constEnd(); ++it) {
        const QString &library = it.key();
        // Touching the entry gives every library a key, even one with no includes, so `tangles`
        // and the later tests see it.
        project.includes[library];
        for (const QString &folder : it.value()) {
            const QDir dir(root.filePath(folder));
            // Only files directly in the folder are read, not those in subfolders.
            const QStringList names = dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
            for (const QString &name : names) {
                QFile source(dir.filePath(name));
                if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
                    continue;
                ++project.filesRead;
                for (const QString &text : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'))) {
                    const QRegularExpressionMatch match = include.match(text);
                    if (!match.hasMatch())
                        continue;
                    const QString header = match.captured(1);
                    // The header is looked up beside the including file first, then under src/.
                    // One found in neither place, such as a system header, makes no edge.
                    QString path = dir.filePath(header);
                    if (!QFileInfo::exists(path))
                        path = root.filePath(QStringLiteral("src/") + header);
                    if (!QFileInfo::exists(path))
                        continue;
                    const QString headerFolder = root.relativeFilePath(QFileInfo(path).absolutePath());
                    const QString needed = owner.value(headerFolder);
                    // A header in a folder no library owns, or in the library's own folders, makes
                    // no edge.
                    if (needed.isEmpty() || needed == library)
                        continue;
                    project.includes[library].insert(needed);
                    // Only the last include seen for each edge is kept as its example.
                    project.includeExample.insert(library + QLatin1String(" -> ") + needed,
                                                  folder + QLatin1Char('/') + name + QLatin1String(" includes ") + header);
                }
            }
        }
    }
    return project;
}

// Every library the library reaches through the graph, itself left out.
QSet<QString> reached(const Graph &graph, const QString &library)
{
    QSet<QString> seen;
    // The search starts from the direct dependencies, and the library itself is never added to
    // `seen`, even when a cycle leads back to it.
    QStringList pending(graph.value(library).begin(), graph.value(library).end());
    while (!pending.isEmpty()) {
        const QString next = pending.takeLast();
        if (next == library || seen.contains(next))
            continue;
        seen.insert(next);
        for (const QString &further : graph.value(next))
            pending.append(further);
    }
    return seen;
}

// For each tangle, lists its members, then every edge between two members, with the example
// include where one is known, such as "  a -> b (dir/x.cpp includes y.h)".
QString describe(const QList<QStringList> &found, const Graph &graph,
                 const QHash<QString, QString> &examples = {})
{
    QStringList text;
    for (const QStringList &component : found) {
        text.append(QStringLiteral("libraries on a cycle: ") + component.join(QLatin1String(", ")));
        for (const QString &from : component) {
            for (const QString &to : component) {
                if (!graph.value(from).contains(to))
                    continue;
                const QString edge = from + QLatin1String(" -> ") + to;
                text.append(QLatin1String("  ") + edge
                            + (examples.contains(edge) ? QLatin1String(" (") + examples.value(edge) + QLatin1Char(')') : QString()));
            }
        }
    }
    return text.join(QLatin1Char('\n'));
}

} // namespace

class LibraryGraphTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tanglesAreFound_data();
    void tanglesAreFound();
    void linksFormNoCycle();
    void includesFormNoCycle();
    void everyIncludedLibraryIsLinked();
    void windowsStandOnEnginesAndTheFramework();

private:
    Project m_project;
};

void LibraryGraphTest::initTestCase()
{
    m_project = readProject();
    // An empty or unread graph would let every check below pass.
    QVERIFY2(m_project.folders.contains(QStringLiteral("ketora_base"))
                 && m_project.folders.contains(QStringLiteral("ketora_framework")),
             "the library graph written by the build lists the project's libraries");
    for (auto it = m_project.folders.constBegin(); it != m_project.folders.constEnd(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key() + QLatin1String(" has no source folder")));
    // The threshold catches a source root that resolves to the wrong place and reads almost
    // nothing.
    QVERIFY(m_project.filesRead > 100);
    // A library with known includes that has none found means the include scan did not work.
    QVERIFY(!m_project.includes.value(QStringLiteral("ketora_records")).isEmpty());
}

void LibraryGraphTest::tanglesAreFound_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QStringList>("expected");   // each tangle joined by ","

    // "x>y" means x depends on y. Each expected entry is one tangle's members joined by commas, in
    // the order `tangles` returns them.
    QTest::newRow("tiers") << QStringList{"a>b", "a>c", "b>c", "c>d"} << QStringList{};
    QTest::newRow("two libraries") << QStringList{"a>b", "b>a", "b>c"} << QStringList{"a,b"};
    QTest::newRow("round three, one beside") << QStringList{"r>l", "l>b", "b>a", "a>r", "b>s"}
                                             << QStringList{"a,b,l,r"};
    QTest::newRow("two apart") << QStringList{"a>b", "b>a", "c>d", "d>e", "e>c", "a>c"}
                               << QStringList{"a,b", "c,d,e"};
    QTest::newRow("itself") << QStringList{"a>a", "a>b"} << QStringList{"a"};
}

void LibraryGraphTest::tanglesAreFound()
{
    QFETCH(QStringList, edges);
    QFETCH(QStringList, expected);
    Graph graph;
    for (const QString &edge : edges) {
        const QStringList ends = edge.split(QLatin1Char('>'));
        graph[ends[0]].insert(ends[1]);
        // The target gets a key of its own, as `readProject` gives every library one.
        graph[ends[1]];
    }
    QStringList found;
    for (const QStringList &component : tangles(graph))
        found.append(component.join(QLatin1Char(',')));
    QCOMPARE(found, expected);
}

void LibraryGraphTest::linksFormNoCycle()
{
    const QList<QStringList> found = tangles(m_project.links);
    // The links graph has no examples, so the message lists edges only.
    QVERIFY2(found.isEmpty(), qPrintable(describe(found, m_project.links)));
}

void LibraryGraphTest::includesFormNoCycle()
{
    const QList<QStringList> found = tangles(m_project.includes);
    QVERIFY2(found.isEmpty(), qPrintable(describe(found, m_project.includes, m_project.includeExample)));
}

// A header used without its library linked builds today and breaks with the first function
// moved out of line; the linker also enforces only what the links declare.
void LibraryGraphTest::everyIncludedLibraryIsLinked()
{
    QStringList unlinked;
    for (auto it = m_project.includes.constBegin(); it != m_project.includes.constEnd(); ++it) {
        // Links count transitively, so reaching a library through an intermediate linked library
        // is enough.
        const QSet<QString> linked = reached(m_project.links, it.key());
        for (const QString &needed : it.value()) {
            if (!linked.contains(needed)) {
                const QString edge = it.key() + QLatin1String(" -> ") + needed;
                unlinked.append(edge + QLatin1String(" (") + m_project.includeExample.value(edge) + QLatin1Char(')'));
            }
        }
    }
    unlinked.sort();
    QVERIFY2(unlinked.isEmpty(), qPrintable(QStringLiteral("included but not linked:\n") + unlinked.join(QLatin1Char('\n'))));
}

// A subsystem's windows need its own engine, lower engines and the window framework: never
// another windows library or the application frame, which they reach by window name only.
// Engines hold no widgets, so they need neither windows nor the framework.
void LibraryGraphTest::windowsStandOnEnginesAndTheFramework()
{
    const QString framework = QStringLiteral("ketora_framework");
    const QString registry = QStringLiteral("ketora_window_registry");
    QStringList wrong;
    // Both graphs are checked, and the same wrong edge can appear in each, hence the removal of
    // duplicates below.
    for (const Graph *graph : {&m_project.links, &m_project.includes}) {
        for (auto it = graph->constBegin(); it != graph->constEnd(); ++it) {
            const QString &library = it.key();
            // The registry is skipped, so it may depend on windows libraries and on the framework.
            if (library == registry)
                continue;
            // Any library that neither ends in "_windows" nor is the framework counts as an
            // engine. The framework, too, may not need a windows library.
            const bool engine = !isWindowsLibrary(library) && library != framework;
            for (const QString &needed : it.value()) {
                if (isWindowsLibrary(needed) || (engine && needed == framework))
                    wrong.append(library + QLatin1String(" -> ") + needed);
            }
        }
    }
    wrong.removeDuplicates();
    wrong.sort();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// The test runs with a core application only, with no widgets or GUI.
QTEST_GUILESS_MAIN(LibraryGraphTest)
#include "tst_librarygraph.moc"

/*
 * Shows help pages stored as Qt resources under ":/help", one HTML file per numeric topic plus the
 * contents and index pages, in a text browser inside a window of its own. showTopic, showContents
 * and showIndex each set the topic number that shownTopic() reports, fill the browser, then call
 * present(), which places the window the first time and brings it to the front. Clicked links come
 * back through the anchor handler, which routes numeric page names through showTopic, so a topic
 * without a page gets a message.
 */
#include "shell/framework/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ketora {

static QString topicPage(int topic)
{
    // Topic 155 gives ":/help/155.html", the path that both hasTopic checks and showPage loads.
    return QStringLiteral(":/help/%1.html").arg(topic);
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("KETORA Zevuve Help"));
    m_browser->setObjectName(QStringLiteral("helpText"));
    // Links between pages name a topic ("155.html") or the contents and index pages; they
    // are followed here so a topic without a page says so instead of showing nothing.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // "155.html" gives "155", read as topic 155; "index.html" gives "index"; any other name,
        // "contents.html" among them, falls through to the contents.
        const QString page = url.fileName().section(QLatin1Char('.'), 0, 0);
        bool numeric = false;
        const int topic = page.toInt(&numeric);
        if (numeric)
            showTopic(topic);
        else if (page == QLatin1String("index"))
            showIndex();
        else
            showContents();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 520);
}

bool HelpWindow::hasTopic(int topic)
{
    // Zero and negative numbers never have a page, since m_topic uses 0 for the contents and index
    // and -1 for a missing topic.
    return topic > 0 && QFile::exists(topicPage(topic));
}

void HelpWindow::present()
{
    // Beside the working windows, which open in the middle of the screen, the first time.
    if (!m_placed) {
        // Set before the screen check, so placement is tried only once even when the window has no
        // screen.
        m_placed = true;
        if (const QScreen *screen = this->screen()) {
            const QRect available = screen->availableGeometry();
            // Puts the frame's right edge 16 pixels inside the available area's right edge and its
            // top 96 pixels below the area's top; frameGeometry includes the title bar and
            // borders.
            move(available.right() - frameGeometry().width() - 16, available.top() + 96);
        }
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::showPage(const QString &page)
{
    // ":/help/155.html" becomes "qrc:/help/155.html", the URL form QTextBrowser loads a resource
    // from.
    m_browser->setSource(QUrl(QStringLiteral("qrc") + page));
    present();
}

void HelpWindow::showTopic(int topic)
{
    if (!hasTopic(topic)) {
        m_topic = -1;
        // The message page's Contents link reaches the anchor handler as "contents.html", like a
        // link in a shipped page.
        m_browser->setHtml(
            tr("<h2>Help topic %1</h2><p>The help has no page for topic %1 yet.</p>"
               "<p><a href=\"contents.html\">Contents</a></p>")
                .arg(topic));
        present();
        return;
    }
    m_topic = topic;
    showPage(topicPage(topic));
}

void HelpWindow::showContents()
{
    m_topic = 0;
    showPage(QStringLiteral(":/help/contents.html"));
}

// The index lists every topic page the program carries, by the page's title, so a window
// that ships its own pages never has to edit a list kept elsewhere.
void HelpWindow::showIndex()
{
    m_topic = 0;
    static const QRegularExpression titlePattern(QStringLiteral("<title>(.*)</title>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QMap<QString, int> topics;
    for (const QString &name : QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")})) {
        bool numeric = false;
        // Only numeric file names are listed, so contents.html and other named pages stay out of
        // the index.
        const int topic = name.section(QLatin1Char('.'), 0, 0).toInt(&numeric);
        if (!numeric)
            continue;
        QFile page(QStringLiteral(":/help/") + name);
        page.open(QIODevice::ReadOnly);
        const QString title = titlePattern.match(QString::fromUtf8(page.readAll())).captured(1);
        // A page with no title is listed by its file name; QMap orders its keys, so the table
        // comes out sorted by title.
        topics.insert(title.isEmpty() ? name : title, topic);
    }
    QString html = QStringLiteral("<h1>Help by Topic</h1><table cellpadding=\"3\">");
    for (auto topic = topics.cbegin(); topic != topics.cend(); ++topic) {
        // Each row links to "<topic>.html", which the anchor handler sends through showTopic; the
        // title is HTML-escaped, the number needs none.
        html += QStringLiteral("<tr><td><a href=\"%1.html\">%2</a></td><td>%1</td></tr>")
                    .arg(topic.value())
                    .arg(topic.key().toHtmlEscaped());
    }
    html += QStringLiteral("</table><p><a href=\"contents.html\">Contents</a></p>");
    m_browser->setHtml(html);
    present();
}

QString HelpWindow::shownText() const
{
    return m_browser->toPlainText();
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape with any modifier held goes on to the base handler instead.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ketora

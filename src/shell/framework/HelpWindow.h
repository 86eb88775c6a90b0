#pragma once

#include <QWidget>

class QKeyEvent;
class QTextBrowser;

namespace ketora {

// The program's own help: a small set of HTML pages shipped inside the program, one page per
// numeric topic, shown in a window of its own beside the frame.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page of the topic, or says plainly that the help has no such topic.
    void showTopic(int topic);
    void showContents();
    void showIndex();

    // Whether the help has a page for the topic.
    static bool hasTopic(int topic);
    // The topic shown, 0 for the contents and the index, -1 for a topic that does not exist.
    int shownTopic() const { return m_topic; }
    QString shownText() const;

protected:
    // Escape closes the help, as it cancels every window of the program.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPage(const QString &page);
    void present();

    QTextBrowser *m_browser;
    int m_topic = 0;
    bool m_placed = false;
};

} // namespace ketora

// window-shot: starts the main program's frame offscreen on a data folder, drives it by a list
// of steps, and saves a picture of the frame with its windows. For looking at windows while
// building them and for screenshots; not part of the program.
//
//   window-shot --data DIR --out FILE.png [--size 1300x900] STEP...
//
// Steps, run in order: action:NAME (a menu entry or toolbar tool by objectName),
// open:WINDOW (opens a window by name), click:NAME, type:NAME=TEXT, row:NAME=N (selects row
// N of a list), combo:NAME=N (chooses entry N of a drop-down list), dclick:NAME=N
// (double-clicks row N of a list), tab:NAME=N (a tab widget's page), date:NAME=mm/dd/yyyy
// (a date box), wait:MS. A NAME may be WINDOW/NAME, the control of that name in that working
// window. Every message the program shows is
// printed on stderr and answered Ok or Yes; with --messages PREFIX each is also shown as the
// program shows it and pictured into PREFIX-1.png, PREFIX-2.png, ... before it is answered.
// On a center with a login the steps start in the login window (type:Text1=PASSWORD
// click:cmdOK, or click:cmdUserLogin); a picture taken there shows the login window alone.

#include "WindowRegistry.h"
#include "base/Clock.h"
#include "base/Dates.h"
#include "shell/framework/MessageBoxPrompter.h"
#include "shell/framework/Session.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/framework/WorkingWindow.h"
#include "support/AllWindowNames.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowTestFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

using namespace ketora;

namespace {

class PrintingPrompter : public ScriptedPrompter {
public:
    Answer show(Icon icon, const QString &title, const QString &text, Buttons buttons) override
    {
        std::fprintf(stderr, "message [%s] %s\n", qPrintable(title), qPrintable(text));
        return ScriptedPrompter::show(icon, title, text, buttons);
    }
};

// Shows each message in its own box, as the program does, pictures it and answers Ok or Yes.
class PicturingPrompter : public MessageBoxPrompter {
public:
    explicit PicturingPrompter(QString prefix) : m_prefix(std::move(prefix)) {}

    Answer show(Icon icon, const QString &title, const QString &text, Buttons buttons) override
    {
        std::fprintf(stderr, "message [%s] %s\n", qPrintable(title), qPrintable(text));
        const QString file = QStringLiteral("%1-%2.png").arg(m_prefix).arg(++m_count);
        QTimer::singleShot(300, [file] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            box->grab().save(file);
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->button(QMessageBox::Ok))->click();
        });
        return MessageBoxPrompter::show(icon, title, text, buttons);
    }

private:
    QString m_prefix;
    int m_count = 0;
};

void settle(int milliseconds = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A control by name, or WINDOW/NAME for the control of that name in one working window when
// several windows have a control of that name.
QWidget *findControl(KETORA1 &frame, const QString &name)
{
    if (name.contains(QLatin1Char('/'))) {
        const std::optional<WindowName> window = findWindowName(name.section(QLatin1Char('/'), 0, 0));
        return window ? WindowTestFixture::control<QWidget>(frame.windowManager().find(*window),
                                                            name.section(QLatin1Char('/'), 1))
                      : nullptr;
    }
    // A modal window takes the input while it is open, as it does for a user.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (QWidget *found = WindowTestFixture::control(modal, name); found && found->isVisible())
            return found;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (QWidget *found = WindowTestFixture::control(top, name); found && found->isVisible())
            return found;
    }
    return WindowTestFixture::control(&frame, name);
}

bool runStep(KETORA1 &frame, const QString &step)
{
    const QString kind = step.section(QLatin1Char(':'), 0, 0);
    const QString rest = step.section(QLatin1Char(':'), 1);
    const QString name = rest.section(QLatin1Char('='), 0, 0);
    const QString value = rest.section(QLatin1Char('='), 1);
    if (kind == QLatin1String("action")) {
        QAction *action = frame.findChild<QAction *>(name);
        if (!action)
            return false;
        action->trigger();
    } else if (kind == QLatin1String("open")) {
        const std::optional<WindowName> window = findWindowName(name);
        if (!window || !frame.windowManager().open(*window))
            return false;
    } else if (kind == QLatin1String("click")) {
        QWidget *control = findControl(frame, name);
        if (!control || !WindowTestFixture::click(control, control->objectName()))
            return false;
    } else if (kind == QLatin1String("type")) {
        QWidget *control = findControl(frame, name);
        if (!control || !WindowTestFixture::type(control, control->objectName(), value))
            return false;
    } else if (kind == QLatin1String("row")) {
        auto *view = qobject_cast<QAbstractItemView *>(findControl(frame, name));
        if (!view)
            return false;
        view->setCurrentIndex(view->model()->index(value.toInt(), 0));
    } else if (kind == QLatin1String("dclick")) {
        auto *view = qobject_cast<QAbstractItemView *>(findControl(frame, name));
        const QModelIndex index = view ? view->model()->index(value.toInt(), 0) : QModelIndex();
        if (!index.isValid())
            return false;
        view->setCurrentIndex(index);
        Q_EMIT view->doubleClicked(index);
    } else if (kind == QLatin1String("combo")) {
        auto *box = qobject_cast<QComboBox *>(findControl(frame, name));
        if (!box || value.toInt() < 0 || value.toInt() >= box->count())
            return false;
        box->setCurrentIndex(value.toInt());
        Q_EMIT box->activated(box->currentIndex());
    } else if (kind == QLatin1String("tab")) {
        auto *tabs = qobject_cast<QTabWidget *>(findControl(frame, name));
        if (!tabs)
            return false;
        tabs->setCurrentIndex(value.toInt());
    } else if (kind == QLatin1String("date")) {
        auto *box = qobject_cast<QDateEdit *>(findControl(frame, name));
        const std::optional<QDate> date = dates::parse(value, dates::DateText::MonthDayYear);
        if (!box || !date)
            return false;
        box->setDate(*date);
    } else if (kind == QLatin1String("wait")) {
        settle(value.isEmpty() ? name.toInt() : value.toInt());
    } else {
        return false;
    }
    settle();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("PNG to write."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Frame size."),
                                        QStringLiteral("WxH"), QStringLiteral("1300x900"));
    const QCommandLineOption messagesOption(QStringLiteral("messages"),
                                            QStringLiteral("Picture each message into PREFIX-n.png."),
                                            QStringLiteral("PREFIX"));
    parser.addOptions({dataOption, outOption, sizeOption, messagesOption});
    parser.addPositionalArgument(QStringLiteral("steps"), QStringLiteral("Steps to run."));
    parser.process(app);
    if (!parser.isSet(dataOption) || !parser.isSet(outOption))
        parser.showHelp(2);

    PrintingPrompter printing;
    PicturingPrompter picturing(parser.value(messagesOption));
    Prompter &prompter = parser.isSet(messagesOption) ? static_cast<Prompter &>(picturing) : printing;
    Session session(DataFolder(parser.value(dataOption)), Clock::fromEnvironment());
    KETORA1 frame(session, prompter);
    registerWorkingWindows(frame.windowManager(), session, prompter);
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    frame.resize(size.value(0).toInt(), size.value(1).toInt());
    if (frame.start() != KETORA1::StartResult::Ready)
        return 1;
    settle(200);
    for (const QString &step : parser.positionalArguments()) {
        if (!runStep(frame, step)) {
            std::fprintf(stderr, "step failed: %s\n", qPrintable(step));
            return 1;
        }
    }
    settle(200);
    // Before the login the frame is not shown yet: the picture is the login window alone.
    if (!frame.isVisible()) {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal->grab().save(parser.value(outOption)) ? 0 : 1;
    }
    // Modal windows float above the frame: draw each into the picture where it stands.
    QPixmap picture = frame.grab();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != &frame && top->isVisible() && top->isWindow() && top->windowModality() != Qt::NonModal) {
            QPainter painter(&picture);
            painter.drawPixmap(frame.mapFromGlobal(top->pos()), top->grab());
        }
    }
    return picture.save(parser.value(outOption)) ? 0 : 1;
}

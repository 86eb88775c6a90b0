/*
 * Finds the stored picture name for the request, a child's photo or the family member whose photo
 * field matches the request's purpose, reads its bytes through pictures::read and decodes them. A
 * decoded picture is shown, shrunk to fit the screen; otherwise a missing picture is reported,
 * only when a name was stored, and the window closes.
 */
#include "records/windows/ChildVisual.h"

#include "records/ChildRecord.h"
#include "records/Pictures.h"
#include "records/Sponsors.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "store/StoreError.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace ketora {

ChildVisual::ChildVisual(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("ChildVisual"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Visual"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setAlignment(Qt::AlignCenter);
    QPushButton *exit = button(QStringLiteral("&Exit"), QStringLiteral("Command1"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 1);
    layout->addLayout(buttons);

    QString name;
    try {
        name = storedName();
    } catch (const StoreError &error) {
        prompter.error(error.text());
    }
    // Pictures are kept under the names they have always had, whatever their format, so the
    // reader goes by what the file holds rather than by its name.
    QByteArray picture = pictures::read(session.dataFolder, name).value_or(QByteArray());
    QBuffer buffer(&picture);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // Empty bytes skip decoding and give a null image.
    const QImage image = picture.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        if (!name.isEmpty())
            prompter.information(pictures::missingPictureMessage());
        // The close is posted to the event loop so it happens after construction finishes, not
        // inside the constructor.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The picture may use three quarters of the available screen, or 900 x 700 when there is no
    // primary screen.
    const QSize room = screen ? screen->availableSize() * 3 / 4 : QSize(900, 700);
    QPixmap pixmap = QPixmap::fromImage(image);
    // Pictures are only shrunk, never enlarged; e.g. 2400 x 1200 on a 1920 x 1080 screen gets room
    // 1440 x 810 and is scaled to 1440 x 720.
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_picture->setPixmap(pixmap);
    m_shown = true;
}

QString ChildVisual::storedName()
{
    // A child id takes precedence over a family id.
    if (request().childId) {
        const auto child = ChildRecords(session().dataFolder).read(*request().childId);
        // A child with no record gives an empty name, so the window closes without a message.
        return child ? child->photo : QString();
    }
    if (!request().clientId)
        return QString();
    const SponsorsRecord family = Sponsors(session().dataFolder).read(*request().clientId);
    for (int person = 0; person < SponsorsRecord::personCount; ++person) {
        // The request's purpose is matched against each person's photo field name; with no match
        // the name is empty.
        if (Sponsors::photoField(person) == request().purpose)
            return family.people[person].photo;
    }
    return QString();
}

} // namespace ketora

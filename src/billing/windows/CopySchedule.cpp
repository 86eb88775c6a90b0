#include "billing/windows/CopySchedule.h"

#include "shell/Prompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

CopySchedule::CopySchedule(Session &session, Prompter &prompter, WindowManager &windows,
                           const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("CopySchedule"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Copy Rate"));
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("Label1"));
    m_targets = new QListWidget(this);
    m_targets->setObjectName(QStringLiteral("List1"));
    m_targets->setSelectionMode(QAbstractItemView::MultiSelection);

    QPushButton *selectAll = button(QStringLiteral("Select &all"), QStringLiteral("Command1"));
    QPushButton *selectNone = button(QStringLiteral("Select &none"), QStringLiteral("Command2"));
    connect(selectAll, &QPushButton::clicked, m_targets, &QListWidget::selectAll);
    connect(selectNone, &QPushButton::clicked, m_targets, &QListWidget::clearSelection);

    auto *selection = new QHBoxLayout;
    selection->addWidget(selectAll);
    selection->addWidget(selectNone);
    selection->addStretch();
    QHBoxLayout *buttons = dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"),
                                           Help::None);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_source);
    layout->addWidget(new QLabel(QStringLiteral("Copy into:"), this));
    layout->addWidget(m_targets);
    layout->addLayout(selection);
    layout->addLayout(buttons);
    resize(320, 300);
}

QString CopySchedule::copyRateQuestion()
{
    return QStringLiteral("Copy the Current Rate Table into all the selected tables?");
}

void CopySchedule::offerRateCopy(const QString &source, const QStringList &targets,
                                 std::function<void(const QStringList &chosen)> apply)
{
    m_source->setText(QStringLiteral("From: ") + source);
    m_targets->clear();
    m_targets->addItems(targets);
    m_apply = std::move(apply);
}

bool CopySchedule::save()
{
    if (!prompter().askYesNo(copyRateQuestion()))
        return false;
    QStringList chosen;
    for (int row = 0; row < m_targets->count(); ++row) {
        if (m_targets->item(row)->isSelected())
            chosen.append(m_targets->item(row)->text());
    }
    if (m_apply && !chosen.isEmpty())
        m_apply(chosen);
    return true;
}

} // namespace ketora

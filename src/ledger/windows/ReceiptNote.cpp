/*
 * Builds a small editor for one receipt's note. On save, it writes the note to the receipt
 * numbered by the request's record, in the family ledger of the current year. The constructor only
 * lays out the line edit and the shared dialog buttons; save does all the storage work.
 */
#include "ledger/windows/ReceiptNote.h"

#include "ledger/LedgerEntry.h"
#include "ledger/windows/LedgerWindowSupport.h"
#include "shell/framework/Session.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ketora {

ReceiptNote::ReceiptNote(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("ReceiptNote"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Receipt Note"));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("Text1"));
    // The cap keeps typed text within the note length the ledger entry defines.
    m_note->setMaxLength(LedgerEntry::noteLength);
    m_note->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Note to print on the receipt:"), this));
    layout->addWidget(m_note);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    m_note->setFocus();
}

bool ReceiptNote::save()
{
    // Without a record number there is no receipt to annotate, so save reports success and writes
    // nothing.
    if (!request().recordId)
        return true;
    const QDate today = session().clock.today();
    // The family ledger opened is always today's year, with today as its date.
    LedgerEntry(session().dataFolder, LedgerBook::Family, today.year(), today)
        .setReceiptNote(*request().recordId, m_note->text());
    return true;
}

} // namespace ketora

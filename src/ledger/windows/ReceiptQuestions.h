#pragma once

#include "ledger/Ledger.h"

#include <QList>
#include <QObject>
#include <QString>

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// What follows a payment with receipts once the entry window has closed: for each receipt the
// question whether to add a note (Yes opens the note window `ReceiptNote` on that receipt, and
// the next question waits until it closes), then the offer to print the receipts. It deletes
// itself when done.
class ReceiptQuestions : public QObject {
    Q_OBJECT

public:
    struct Receipt {
        qint64 receiptNumber = 0;
        QString noteQuestion;
    };

    ReceiptQuestions(Session &session, Prompter &prompter, WindowManager &windows,
                     QList<Receipt> receipts, QString printQuestion, QString printSelection);

    void start();

private:
    void askNext();
    void offerPrinting();

    Session &m_session;
    Prompter &m_prompter;
    WindowManager &m_windows;
    QList<Receipt> m_receipts;
    QString m_printQuestion;
    QString m_printSelection;
    int m_next = 0;
};

// The receipt report's selection: the family's payments from the first row just added on.
QString receiptSelection(const LedgerRow &firstRow);

} // namespace ketora

/*
 * Walks a list of receipts one question at a time. Each Yes opens a modal note window, and the
 * walk resumes only when that window signals it has closed. After the last receipt it offers
 * printing and then deletes itself. The index `m_next` carries progress across these re-entries,
 * so askNext is reached only through start and the close signal. The file also builds the report
 * selection for the receipts just added.
 */
#include "ledger/windows/ReceiptQuestions.h"

#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowRequestText.h"
#include "shell/framework/WindowManager.h"
#include "shell/framework/WorkingWindow.h"

namespace ketora {

ReceiptQuestions::ReceiptQuestions(Session &session, Prompter &prompter, WindowManager &windows,
                                   QList<Receipt> receipts, QString printQuestion, QString printSelection)
    : m_session(session), m_prompter(prompter), m_windows(windows), m_receipts(std::move(receipts)),
      m_printQuestion(std::move(printQuestion)), m_printSelection(std::move(printSelection))
{
}

void ReceiptQuestions::start()
{
    askNext();
}

void ReceiptQuestions::askNext()
{
    // A note window closed because the program ends asks nothing more.
    if (m_session.windowRequest == requesttext::programEnding) {
        // The object is deleted later rather than at once, because askNext can be running inside
        // the closing note window's signal.
        deleteLater();
        return;
    }
    while (m_next < m_receipts.size()) {
        // The index advances before the question is asked. A receipt answered No is skipped for
        // good, and one answered Yes is not asked again when askNext resumes.
        const Receipt &receipt = m_receipts[m_next++];
        if (!m_prompter.askYesNo(receipt.noteQuestion))
            continue;
        WindowRequest request = WindowRequest::toEdit();
        request.recordId = receipt.receiptNumber;
        WorkingWindow *note = m_windows.openModal(QStringLiteral("ReceiptNote"), request);
        connect(note, &WorkingWindow::windowClosed, this, &ReceiptQuestions::askNext);
        // Leaving here ends this pass; the connection above re-enters askNext with `m_next`
        // already past this receipt.
        return;
    }
    // Reached once every receipt has been asked; an empty list comes here at once.
    offerPrinting();
}

void ReceiptQuestions::offerPrinting()
{
    if (m_prompter.askYesNo(m_printQuestion)) {
        ReportRequest report;
        report.reportFile = QStringLiteral("Receipt.rpt");
        report.reportTitle = QStringLiteral("Client Receipt");
        report.reportCaption = report.reportTitle;
        report.reportSelection = m_printSelection;
        m_session.report = report;
        m_windows.showReport();
    }
    // The object deletes itself whether or not printing was chosen.
    deleteLater();
}

QString receiptSelection(const LedgerRow &firstRow)
{
    // For a first row of client 12 with TransCount 40, this selects client 12's rows with
    // TransCount 40 or more: the rows just added and any after them.
    return QStringLiteral("{LedgerTable.ClientID}=%1 and {LedgerTable.TransCount}>=%2")
        .arg(firstRow.clientId)
        .arg(firstRow.transCount);
}

} // namespace ketora

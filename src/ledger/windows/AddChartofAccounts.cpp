/*
 * Edits one chart-of-accounts entry in a small form of name and number, bound to the AcctName and
 * AcctNo fields. When the request names a record, the account is looked up and shown, and its
 * number box is disabled. save passes the trimmed name and the number text to
 * ChartOfAccounts::save.
 */
#include "ledger/windows/AddChartofAccounts.h"

#include "ledger/ChartOfAccounts.h"
#include "ledger/windows/LedgerWindowSupport.h"
#include "shell/framework/Session.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

AddChartofAccounts::AddChartofAccounts(Session &session, Prompter &prompter, WindowManager &windows,
                                       const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("AddChartofAccounts"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1_0"));
    // Both boxes cap their length at the chart's own field lengths, so typed text never exceeds
    // what the chart holds.
    m_name->setMaxLength(ChartOfAccounts::nameLength);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Text1_1"));
    m_number->setMaxLength(ChartOfAccounts::numberLength);
    m_number->setFixedWidth(90);
    ledgerwindows::keepProperCase(m_name);
    ledgerwindows::keepProperCase(m_number);
    holdsField(m_name, QStringLiteral("AcctName"));
    holdsField(m_number, QStringLiteral("AcctNo"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Description"), m_name);
    form->addRow(QStringLiteral("Acct #"), m_number);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    okButton()->setText(QStringLiteral("&OK"));

    if (request.recordId) {
        guarded([&] {
            // If find returns nothing, the boxes stay empty and the window still opens.
            if (const auto account = ChartOfAccounts(session.dataFolder).find(*request.recordId)) {
                m_name->setText(account->name);
                m_number->setText(QString::number(account->acctNo));
            }
        });
        // An account keeps its number; only its name is edited.
        m_number->setEnabled(false);
    }
    m_name->setFocus();
}

bool AddChartofAccounts::save()
{
    // The name is trimmed, but the number text is passed exactly as typed.
    ChartOfAccounts(session().dataFolder).save(m_name->text().trimmed(), m_number->text());
    return true;
}

} // namespace ketora

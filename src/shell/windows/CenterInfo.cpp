/*
 * Edits the center's information record in ten one-line boxes, built in a loop from a table whose
 * rows follow the box enum order. The record is read from the data folder when the window is
 * built. save() writes the trimmed box texts back and reloads the session's center settings from
 * the folder. saved() tells the window manager that those settings changed, so the menus that
 * follow them are brought up to date.
 */
#include "shell/windows/CenterInfo.h"

#include "base/TextRules.h"
#include "center/CenterSettings.h"
#include "center/CenterSetup.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// In a Qt input mask, 9 requires a digit, and ";_" shows each unfilled place as an underscore.
const char *const phoneMask = "(999) 999-9999;_";

} // namespace

CenterInfo::CenterInfo(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("CenterInfo"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Center Information"));

    struct BoxSpec {
        const char *label;
        int maxLength;
    };
    // Rows must stay in the order of the box enum, because specs[box] is read by that index.
    // Phone's length of 0 is never applied, since its input mask sets its length.
    const BoxSpec specs[BoxCount] = {
        {"Center Name", 50}, {"Business Name", 50}, {"Street Address", 50}, {"City", 50},
        {"State", 3},        {"County", 50},        {"Zip Code", 10},       {"Phone", 0},
        {"Fed. Tax ID#", 50}, {"CTD#", 50},
    };
    auto *form = new QFormLayout;
    for (int box = 0; box < BoxCount; ++box) {
        auto *edit = new QLineEdit(this);
        // The boxes are named MaskedEdit1_0 through MaskedEdit1_9, in enum order.
        edit->setObjectName(QStringLiteral("MaskedEdit1_%1").arg(box));
        if (box == Phone)
            edit->setInputMask(QLatin1String(phoneMask));
        else
            edit->setMaxLength(specs[box].maxLength);
        form->addRow(QLatin1String(specs[box].label), edit);
        m_boxes[box] = edit;
    }
    m_boxes[Name]->setMinimumWidth(260);
    connect(m_boxes[Name], &QLineEdit::textEdited, this, &CenterInfo::properCaseName);
    // State is uppercased when editing ends, and save uppercases it again for text that never went
    // through editingFinished.
    connect(m_boxes[State], &QLineEdit::editingFinished, this,
            [this] { m_boxes[State]->setText(m_boxes[State]->text().toUpper()); });

    QHBoxLayout *buttons = dialogButtonRow();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    loadRecord();
}

void CenterInfo::loadRecord()
{
    // If the read throws, the error is shown and every box stays empty.
    guarded([this] {
        const CenterInfoRecord record = readCenterInfo(session().dataFolder);
        m_boxes[Name]->setText(record.centerName);
        m_boxes[Business]->setText(record.businessName);
        m_boxes[Street]->setText(record.streetAddress);
        m_boxes[City]->setText(record.city);
        m_boxes[State]->setText(record.state);
        m_boxes[County]->setText(record.county);
        m_boxes[Zip]->setText(record.zipCode);
        m_boxes[Phone]->setText(centerPhoneBox(record.phone));
        m_boxes[FedId]->setText(record.fedId);
        m_boxes[CtdNumber]->setText(record.ctdNumber);
    });
}

void CenterInfo::properCaseName(const QString &text)
{
    QLineEdit *box = m_boxes[Name];
    const CaretText cased = properCase(text, box->cursorPosition());
    if (cased.text != text) {
        box->setText(cased.text);
        box->setCursorPosition(cased.caret);
    }
}

bool CenterInfo::save()
{
    CenterInfoRecord record;
    record.centerName = m_boxes[Name]->text().trimmed();
    record.businessName = m_boxes[Business]->text().trimmed();
    record.streetAddress = m_boxes[Street]->text().trimmed();
    record.city = m_boxes[City]->text().trimmed();
    record.state = m_boxes[State]->text().trimmed().toUpper();
    record.county = m_boxes[County]->text().trimmed();
    record.zipCode = m_boxes[Zip]->text().trimmed();
    // displayText keeps the mask's literals and blanks untrimmed. For example, typing 555 then 12
    // saves "(555) 12_-____".
    record.phone = m_boxes[Phone]->displayText();
    record.fedId = m_boxes[FedId]->text().trimmed();
    record.ctdNumber = m_boxes[CtdNumber]->text().trimmed();
    // If the write throws, the exception leaves save before the reload, so session().center keeps
    // the old settings.
    saveCenterInfo(session().dataFolder, record);
    session().center = loadCenterSettings(session().dataFolder);
    return true;
}

void CenterInfo::saved()
{
    // Called with no arguments: the manager picks up the new values from the session's center
    // settings that save() reloaded.
    windows().centerSettingsChanged();
}

} // namespace ketora

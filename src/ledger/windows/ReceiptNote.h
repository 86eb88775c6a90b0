#pragma once

#include "shell/framework/EditingWindow.h"

class QLineEdit;

namespace ketora {

// "Receipt Note" (window `ReceiptNote`): the note printed on one receipt of this year's family
// ledger, the request's record. An empty note leaves the receipt as it was.
class ReceiptNote : public EditingWindow {
    Q_OBJECT

public:
    ReceiptNote(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    QLineEdit *m_note = nullptr;
};

} // namespace ketora

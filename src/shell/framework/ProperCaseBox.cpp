#include "shell/framework/ProperCaseBox.h"

#include "base/TextRules.h"

#include <QLineEdit>

namespace ketora {

void keepProperCase(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const CaretText cased = properCase(text, box->cursorPosition());
        if (cased.text != text) {
            box->setText(cased.text);
            box->setCursorPosition(cased.caret);
        }
    });
}

} // namespace ketora

#include "shell/framework/ProperCaseBox.h"

#include "base/TextRules.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

namespace ketora {

namespace {

// A name or description is one line: typing or pasting a tab, a line break or another
// control character into the box is refused whole, and the box says why.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        return controlCharacterProblem(input, QString()) ? Invalid : Acceptable;
    }
};

} // namespace

void keepProperCase(QLineEdit *box)
{
    if (!box->validator()) {
        auto *oneLine = new OneLineValidator(box);
        box->setValidator(oneLine);
        QObject::connect(box, &QLineEdit::inputRejected, box, [box, oneLine] {
            if (box->validator() == oneLine)
                QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), oneLineBoxMessage(), box);
        });
    }
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const CaretText cased = properCase(text, box->cursorPosition());
        if (cased.text != text) {
            box->setText(cased.text);
            box->setCursorPosition(cased.caret);
        }
    });
}

QString oneLineBoxMessage()
{
    return QStringLiteral("This box takes one line of text: no tabs, line breaks or other control characters.");
}

} // namespace ketora

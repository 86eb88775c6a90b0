/*
 * Text rules for typed fields. properCase capitalizes names word by word. formatPhone brings a
 * stored phone text into a "(ddd) ddd-dddd" box shape, padding missing digits with '_', and
 * phoneDigits keeps only the digits of a masked text. maskedIsEmpty tells whether a mask still
 * shows nothing but its empty form. controlCharacterProblem and hasQuoteMarks find characters a
 * field refuses.
 */
#include "base/TextRules.h"

#include <algorithm>

namespace ketora {

namespace {

bool startsWord(const QString &text, qsizetype index)
{
    // A hyphen starts a word as whitespace does, so "smith-jones" becomes "Smith-Jones".
    return index == 0 || text[index - 1].isSpace() || text[index - 1] == u'-';
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// The letter that follows "Mc" or a one-letter word's apostrophe keeps a capital.
bool isSecondCapital(const QString &text, qsizetype index)
{
    // Looks two characters back from a letter whose word starts there: in "mcdonald" the d follows
    // "mc" and stays capital, as does the n in "o'neil".
    if (index >= 2 && startsWord(text, index - 2)) {
        const QChar first = text[index - 2];
        const QChar second = text[index - 1];
        if (first.toLower() == u'm' && second.toLower() == u'c')
            return true;
        if (first.isLetter() && isApostrophe(second))
            return true;
    }
    return false;
}

} // namespace

CaretText properCase(const QString &text, int caret)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result[i];
        if (!c.isLetter())
            continue;
        const bool upper = startsWord(result, i) || isSecondCapital(result, i);
        result[i] = upper ? c.toUpper() : c.toLower();
    }
    // Only case changes, one character for one, so every position stays where it was and the caret
    // only needs clamping to the text.
    return {result, std::clamp(caret, 0, static_cast<int>(result.size()))};
}

QString phoneDigits(QStringView masked)
{
    QString digits;
    for (const QChar c : masked) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

QString formatPhone(const QString &stored)
{
    // Only the punctuation positions are checked; whatever stands between them is returned as it
    // is.
    const bool inBoxShape = stored.size() == 14 && stored[0] == u'(' && stored[4] == u')'
            && stored[5] == u' ' && stored[9] == u'-';
    if (inBoxShape)
        return stored;

    QString digits = stored;
    const auto separatorAt = [&stored](qsizetype index) {
        return stored.size() > index && (stored[index] == u' ' || stored[index] == u'-');
    };
    // A separator at index 3 means stored digits split by a blank or hyphen. "555 123-4567" joins
    // as "5551234567", and "555-1234" joins as "5551234".
    if (separatorAt(3)) {
        digits = stored.first(3);
        if (stored.size() > 7 && stored[7] == u'-')
            digits += stored.mid(4, 3) + stored.mid(8, 4);
        else if (stored.size() > 9)
            digits += stored.right(4);
        else
            digits += stored.mid(4);
    }
    // Fewer than four characters are padded on the right ("55" gives "(55_) ___-____"). Longer
    // texts are padded on the left and keep their last ten, so "5551234" gives "(___) 555-1234".
    if (digits.size() < 4)
        digits = digits.leftJustified(10, u'_');
    else
        digits = digits.rightJustified(10, u'_').right(10);
    return u'(' + digits.first(3) + QStringLiteral(") ") + digits.sliced(3, 3) + u'-' + digits.sliced(6, 4);
}

bool maskedIsEmpty(QStringView text, QStringView emptyForm)
{
    if (text.trimmed().isEmpty())
        return true;
    if (text.size() != emptyForm.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A blank also counts as shown where the empty form has '_'.
        const bool shown = text[i] == emptyForm[i] || (emptyForm[i] == u'_' && text[i] == u' ');
        if (!shown)
            return false;
    }
    return true;
}

std::optional<QString> controlCharacterProblem(QStringView text, const QString &fieldName, LineBreaks lineBreaks)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Printable means U+0020 or above and not DEL; with LineBreaks::Kept, CR and LF also pass.
        if (c >= 0x20 && c != 0x7F)
            continue;
        if (lineBreaks == LineBreaks::Kept && (c == u'\n' || c == u'\r'))
            continue;
        const QString what = c == u'\t' ? QStringLiteral("a tab")
                : c == u'\n' || c == u'\r' ? QStringLiteral("a line break")
                : c == 0 ? QStringLiteral("a NUL character")
                : QStringLiteral("a control character");
        // The code is four uppercase hex digits and the position is 1-based: a tab at index 4
        // reads "holds a tab (U+0009, character 5)".
        const QString code = QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
        const QString rule = lineBreaks == LineBreaks::Kept
                ? QStringLiteral("it takes line breaks but no tabs or other control characters")
                : QStringLiteral("it is one line, with no tabs, line breaks or other control characters");
        return QStringLiteral("%1 holds %2 (U+%3, character %4): %5.").arg(fieldName, what, code).arg(i + 1).arg(rule);
    }
    return std::nullopt;
}

bool hasQuoteMarks(QStringView text)
{
    // Straight single and double quotes count, and so do both curly forms of each.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\'' || c == u'"' || c == u'\u2018' || c == u'\u2019' || c == u'\u201C'
                || c == u'\u201D';
    });
}

QString quoteMarksMessage()
{
    return QStringLiteral("Apostophes and Quote marks are not allowed here.");
}

} // namespace ketora

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Rules the entry boxes of the record windows apply to what is typed into them.
namespace ketora {

struct CaretText {
    QString text;
    int caret = 0;
};

// Proper case for a name or text box, applied on every key press. A word starts at the
// beginning of the text and after a blank or a hyphen; its first letter becomes upper case
// and every other letter lower case ("mARY-ann smith" -> "Mary-Ann Smith"), as a keyboard
// left in caps lock must not leave a name in capitals. Two name shapes keep a second
// capital, since the rest-lower rule would otherwise make them impossible to type: a letter
// after "Mc" at the start of a word ("McDonald") and a letter after a one-letter word and an
// apostrophe ("O'Brien", "D'Angelo"); "Children's" is left alone. Only the case of letters
// changes, so the caret stays at the same index (clamped into the text).
CaretText properCase(const QString &text, int caret);

// The digits of a phone box masked "(&&&) ###-####", in order: "(555) 123-4567" gives
// "5551234567", "(___) ___-4567" gives "4567", an empty box "".
QString phoneDigits(QStringView masked);

// A stored phone as the masked box shows it. Older stored forms are read as the address
// window always read them: with a blank or a dash as 4th character the first three are the
// area code, followed by characters 5-7 and 9-12 when the 8th is a dash, else by the last
// four when the text is longer than nine, else by the rest. The digits are then filled with
// "_" to ten places, on the right when fewer than four ("555" -> "(555) ___-____"), else on
// the left ("4567" -> "(___) ___-4567"); of a longer text the last ten are shown. A text
// already in the box's shape is shown unchanged.
QString formatPhone(const QString &stored);

// Whether a masked box shows nothing but its empty form ("(___) ___-____", "__/__/__",
// "__:__"). A box whose prompt places hold blanks ("  /  /  ") and an empty or all-blank
// text count as empty too.
bool maskedIsEmpty(QStringView text, QStringView emptyForm);

// One-line fields (names, descriptions, account names) hold no control character: no tab,
// line break or NUL, nothing else below U+0020 and no DEL (U+007F), wherever they are typed
// or imported; a stored one would break lists, statements and the files outside programs
// read. A multi-line note keeps its line breaks (CR and LF) and refuses the rest. The
// message names the field as the caller gives it ("Desc", "--desc", "the description") and
// the first character refused; nullopt when the text is clean.
enum class LineBreaks { Refused, Kept };
std::optional<QString> controlCharacterProblem(QStringView text, const QString &fieldName,
                                               LineBreaks lineBreaks = LineBreaks::Refused);

// Entry fields that name things looked up by name refuse apostrophes and quote marks,
// typographic ones included.
bool hasQuoteMarks(QStringView text);
QString quoteMarksMessage();

} // namespace ketora

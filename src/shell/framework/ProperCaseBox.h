#pragma once

#include <QString>

class QLineEdit;

namespace ketora {

// Turns what is typed into the box into proper case as it is typed, keeping the caret where
// it was: the one way name boxes of every window behave. A name box is one line: text with a
// tab, a line break or another control character (controlCharacterProblem) is refused as it
// is typed or pasted, and oneLineBoxMessage() shows beside the box.
void keepProperCase(QLineEdit *box);
QString oneLineBoxMessage();

} // namespace ketora

#pragma once

class QLineEdit;

namespace ketora {

// Turns what is typed into the box into proper case as it is typed, keeping the caret where
// it was: the one way name boxes of every window behave.
void keepProperCase(QLineEdit *box);

} // namespace ketora

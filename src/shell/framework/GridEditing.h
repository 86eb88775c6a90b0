#pragma once

class QTableWidget;

namespace ketora {

// Delete or Backspace on an editable cell of the grid clears it as emptying it by typing
// does: the cell's text becomes empty and the grid's itemChanged runs the window's own
// checks and storing, which put the text back when they refuse.
void clearCellOnDelete(QTableWidget *grid);

} // namespace ketora

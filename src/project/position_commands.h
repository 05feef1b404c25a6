#pragma once

#include <string>

class TForm00_Haupt;

// Adding, renaming and removing positions: each changes the file first and the position list and
// the tree only after the file took the change, so that row i stays the file's i-th position. A
// change the file could not take is shown with the reason and changes nothing.

// A new last position, a copy of the last one in the file, taking the screen's state at once.
bool AddPosition(TForm00_Haupt& window, const std::string& name, const std::string& pieces);
// The position in `row` gets the name and number of pieces, in the file at once, keeps its place
// and is shown.
bool RenamePosition(TForm00_Haupt& window, int row, const std::string& name, const std::string& pieces);
// The position in `row` goes; the last one is shown.
bool RemovePosition(TForm00_Haupt& window, int row);

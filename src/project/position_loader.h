#pragma once

#include <string>

class TForm00_Haupt;
class XmlElement;

// Reading a project back: the list of positions, and one position into every form and the design
// model. What a file holds is checked before it is used: counts, row counts and line counts are
// bounded before they index anything, and a position that cannot be loaded leaves the position on
// screen as it was and says why.

// Reads the positions of the file at `path` into the position list and the tree and loads the last
// one; the paths and the caption then name the file. Fails, after a message that names the file
// and the reason, when the file is damaged or holds no position; the project in hand is untouched.
// With `unreadable`, a list that cannot be read is not told but given there (the file, what is
// wrong and where), for the caller to say.
bool OpenPositionList(TForm00_Haupt& window, const std::string& path, std::string* unreadable = nullptr);

// Loads the position in that row of the position list (the row-th position element of the file in
// use, or, when another program changed the file, the one of the row's name; `listed` names it
// when the list does not hold it yet) into the forms and the model and redraws; the position is
// then not calculated. False, after a message, when the file or the position cannot be read.
bool LoadPosition(TForm00_Haupt& window, int row, const std::string& listed = std::string());

// Puts the stored states of one position element back into the controls of every registered form,
// without running their handlers; controls the element does not mention keep their state.
void RestoreControls(const XmlElement& position);

#pragma once

#include <QWidget>

#include <cstdint>

class TStringGrid;

// The project tree with the positions of the open project; docked into the main window's left column.
class TForm01_Projektverwaltung : public QWidget
{
    Q_OBJECT
public:
    explicit TForm01_Projektverwaltung(QWidget* owner);

    uint8_t Placed = 0;  // set by the placing into the main window, cleared by the project reset

    // The position list, hidden: row 0 header, rows 1 to N the positions in file order, column 0
    // the name, column 1 the number of pieces.
    TStringGrid* StrGrid = nullptr;

    void AttachProjectTree();
    void FocusLastNode();
};

extern TForm01_Projektverwaltung* Form01_Projektverwaltung;

#pragma once

#include <QWidget>

#include <cstdint>

// The project tree with the positions of the open project; docked into the main window's left column.
class TForm01_Projektverwaltung : public QWidget
{
    Q_OBJECT
public:
    explicit TForm01_Projektverwaltung(QWidget* owner);

    uint8_t Placed = 0;  // set by the placing into the main window, cleared by the project reset

    void AttachProjectTree();
    void FocusLastNode();
};

extern TForm01_Projektverwaltung* Form01_Projektverwaltung;

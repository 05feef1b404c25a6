#pragma once

#include <QWidget>

#include <cstdint>

// The result overview; its page control is docked into the main window's left column.
class TForm03_Ergebnis : public QWidget
{
    Q_OBJECT
public:
    explicit TForm03_Ergebnis(QWidget* owner);

    uint8_t Placed = 0;  // set by the docking into the main window, cleared by the project reset

    void DockResultPanel();
};

extern TForm03_Ergebnis* Form03_Ergebnis;

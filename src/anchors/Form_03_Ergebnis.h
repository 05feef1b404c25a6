#pragma once

#include <QWidget>

#include <cstdint>

class TPageControl;
class TTabSheet;

// The result overview. Never a window of its own: the start-up docks its pages into the main
// window's third category panel, which stays collapsed.
class TForm03_Ergebnis : public QWidget
{
    Q_OBJECT
public:
    explicit TForm03_Ergebnis(QWidget* owner);

    uint8_t Placed = 0;  // set by the docking into the main window, cleared by the project reset

    void DockResultPanel();

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet4 = nullptr;
    TTabSheet* TabSheet5 = nullptr;
};

extern TForm03_Ergebnis* Form03_Ergebnis;

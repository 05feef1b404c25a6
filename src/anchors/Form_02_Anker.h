#pragma once

#include <QWidget>

#include <cstdint>

// The anchor input panel; its page control is docked into the main window's left column.
class TForm02_Anker : public QWidget
{
    Q_OBJECT
public:
    explicit TForm02_Anker(QWidget* owner);

    uint8_t Placed = 0;  // set by the docking into the main window, cleared by the project reset

    void InitAnchorFormFromModel();
};

extern TForm02_Anker* Form02_Anker;

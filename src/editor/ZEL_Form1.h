#pragma once

#include <QWidget>

#include <cstdint>

// The panel input form; embedded on the main window's 2D page.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner);

    uint8_t Placed = 0;  // set by the embedding into the main window, cleared by the project reset

    void EmbedPanelForm();
};

extern TForm1* Form1;

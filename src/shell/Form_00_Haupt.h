#pragma once

#include <QMainWindow>

// The main window. It will carry the design model of the current position.
class TForm00_Haupt : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm00_Haupt(QWidget* owner);
};

extern TForm00_Haupt* Form00_Haupt;

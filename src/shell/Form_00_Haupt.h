#pragma once

#include <QMainWindow>

#include "shell/model/design_model.h"

// The main window. It will carry the design model of the current position.
class TForm00_Haupt : public QMainWindow, public DesignModel
{
    Q_OBJECT
public:
    explicit TForm00_Haupt(QWidget* owner);
};

extern TForm00_Haupt* Form00_Haupt;

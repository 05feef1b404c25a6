#pragma once

#include <QDialog>

// The layer-thickness correction dialog of the 3D view.
class TDreiD_Import : public QDialog
{
    Q_OBJECT
public:
    explicit TDreiD_Import(QWidget* owner);
};

extern TDreiD_Import* DreiD_Import;

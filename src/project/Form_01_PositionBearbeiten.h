#pragma once

#include <QDialog>

// The dialog that renames a position.
class TForm01_PositionBearbeiten : public QDialog
{
    Q_OBJECT
public:
    explicit TForm01_PositionBearbeiten(QWidget* owner);
};

extern TForm01_PositionBearbeiten* Form01_PositionBearbeiten;

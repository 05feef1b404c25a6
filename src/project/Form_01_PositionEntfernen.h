#pragma once

#include <QDialog>

// The dialog that removes a position.
class TForm01_PositionEntfernen : public QDialog
{
    Q_OBJECT
public:
    explicit TForm01_PositionEntfernen(QWidget* owner);
};

extern TForm01_PositionEntfernen* Form01_PositionEntfernen;

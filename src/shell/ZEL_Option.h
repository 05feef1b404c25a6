#pragma once

#include <QDialog>

// The FE options dialog.
class TZELOption : public QDialog
{
    Q_OBJECT
public:
    explicit TZELOption(QWidget* owner);
};

extern TZELOption* ZELOption;

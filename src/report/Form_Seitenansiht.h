#pragma once

#include <QDialog>

// The print preview of the calculation report and of the mounting-parts list.
class TForm_FR : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_FR(QWidget* owner);
};

extern TForm_FR* Form_FR;

#pragma once

#include <QDialog>

// The shift-step dialog of the panel editor.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner);
};

extern TForm2* Form2;

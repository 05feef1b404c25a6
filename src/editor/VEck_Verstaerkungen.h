#pragma once

#include <QDialog>

// The rectangular-reinforcement dialog of the panel editor.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner);
};

extern TForm3* Form3;

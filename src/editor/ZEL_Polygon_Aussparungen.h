#pragma once

#include <QDialog>

// The polygonal-opening dialog of the panel editor.
class TForm18 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm18(QWidget* owner);
};

extern TForm18* Form18;

#pragma once

#include <QDialog>

// The round-opening dialog of the panel editor.
class TForm17 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm17(QWidget* owner);
};

extern TForm17* Form17;

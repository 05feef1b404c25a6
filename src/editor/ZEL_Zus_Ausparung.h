#pragma once

#include <QDialog>

// The rectangular-opening dialog of the panel editor.
class TForm13 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm13(QWidget* owner);
};

extern TForm13* Form13;

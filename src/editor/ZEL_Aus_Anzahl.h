#pragma once

#include <QDialog>

// The count dialog of the panel editor's items.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* owner);
};

extern TForm4* Form4;

#pragma once

#include <QDialog>

// The update dialog.
class TFormUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit TFormUpdate(QWidget* owner);
};

extern TFormUpdate* FormUpdate;

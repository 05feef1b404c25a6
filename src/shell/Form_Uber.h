#pragma once

#include <QDialog>

// The about box.
class TFormUber : public QDialog
{
    Q_OBJECT
public:
    explicit TFormUber(QWidget* owner);
};

extern TFormUber* FormUber;

#pragma once

#include <QWidget>

// A borderless picture window that explains an anchor choice.
class TFormHint : public QWidget
{
    Q_OBJECT
public:
    explicit TFormHint(QWidget* owner);
};

extern TFormHint* FormHint;

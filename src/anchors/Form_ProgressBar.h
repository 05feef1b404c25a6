#pragma once

#include <QWidget>

// The progress window of long runs (report pages).
class TFormProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit TFormProgressBar(QWidget* owner);
};

extern TFormProgressBar* FormProgressBar;

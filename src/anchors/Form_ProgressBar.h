#pragma once

#include <QWidget>

class QProgressBar;

// The progress window that the calculation report shows while it builds the pages of a position:
// the report sets the bar's maximum and position, shows the window without making it modal and
// closes it when the report is built.
class TFormProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit TFormProgressBar(QWidget* owner);

    QProgressBar* ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFormProgressBar* FormProgressBar;

#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window that the calculation report shows while it builds the pages of a position:
// the report sets the bar's maximum and position, shows the window without making it modal and
// closes it when the report is built. The same window shows a wait whose end nobody can tell (a
// save waiting for another copy of the program): a text above a bar that runs to and fro.
class TFormProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit TFormProgressBar(QWidget* owner);

    QProgressBar* ProgressBar1 = nullptr;
    // The text of a wait; hidden while the report uses the window.
    QLabel* WaitText = nullptr;

    // Shows the wait with `text` and keeps the screen painted (clicks and keys wait until it is
    // over, so that no command starts inside another); EndWait closes it again.
    void ShowWait(const QString& text);
    void EndWait();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> activeBeforeWait_;
};

extern TFormProgressBar* FormProgressBar;

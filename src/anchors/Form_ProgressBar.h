#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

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
    // Ends a wait ("Abbrechen"); shown only with a wait.
    QPushButton* CancelButton = nullptr;

    // Shows the wait with `text` and keeps the screen painted. No command starts inside another:
    // clicks and keys meant for other windows are dropped until it is over. The user ends the
    // wait with the cancel button, Escape or by closing a window; ShowWait then returns false.
    // `cancel` is the button's text. EndWait closes the window again.
    bool ShowWait(const QString& text, const QString& cancel);
    void EndWait();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CancelWait();

    QPointer<QWidget> activeBeforeWait_;
    bool waiting_ = false;
    bool cancelled_ = false;
};

extern TFormProgressBar* FormProgressBar;

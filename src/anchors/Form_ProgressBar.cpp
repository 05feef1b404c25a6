#include "anchors/Form_ProgressBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TFormProgressBar* FormProgressBar = nullptr;

namespace {
// The window's size as the report shows it.
constexpr int kWidth = 498;
constexpr int kHeight = 48;
}  // namespace

TFormProgressBar::TFormProgressBar(QWidget* owner)
    : QWidget(owner, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormProgressBar"));
    resize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    WaitText = new QLabel(this);
    WaitText->setObjectName(QStringLiteral("WaitText"));
    WaitText->setWordWrap(true);
    WaitText->setContentsMargins(8, 6, 8, 2);
    WaitText->hide();
    layout->addWidget(WaitText);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
}

// Centred on the screen each time it comes up.
void TFormProgressBar::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

void TFormProgressBar::ShowWait(const QString& text)
{
    if (WaitText->text() != text)
        WaitText->setText(text);
    if (!isVisible()) {
        // The wait never takes the keyboard from the window the user works in.
        setAttribute(Qt::WA_ShowWithoutActivating);
        activeBeforeWait_ = QApplication::activeWindow();
        WaitText->show();
        ProgressBar1->setRange(0, 0);
        setFixedWidth(kWidth);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        adjustSize();
        show();
        raise();
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormProgressBar::EndWait()
{
    if (WaitText->isHidden())
        return;
    close();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // A window system that gave the wait the keyboard all the same gives it back.
    if (activeBeforeWait_ && activeBeforeWait_->isVisible()) {
        activeBeforeWait_->activateWindow();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    activeBeforeWait_ = nullptr;
    WaitText->hide();
    WaitText->clear();
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kWidth, kHeight);
}

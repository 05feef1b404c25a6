#include "anchors/Form_ProgressBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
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
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->hide();
    layout->addWidget(CancelButton, 0, Qt::AlignRight);
    connect(CancelButton, &QPushButton::clicked, this, &TFormProgressBar::CancelWait);
}

void TFormProgressBar::CancelWait()
{
    if (waiting_)
        cancelled_ = true;
}

// While a wait is shown, the user's clicks and keys reach its own window only; Escape anywhere and
// the closing of a window the user can close end the wait.
bool TFormProgressBar::eventFilter(QObject* watched, QEvent* event)
{
    if (!waiting_)
        return QWidget::eventFilter(watched, event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    const bool own = widget && (widget == this || isAncestorOf(widget));
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            CancelWait();
            return true;
        }
        return !own;
    case QEvent::Close:
        // A splash, a tip or a popup closes by itself (the start's splash on its timer): that is
        // not the user's end of the wait.
        if (widget && widget->isWindow() && widget->windowType() != Qt::SplashScreen &&
            widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup) {
            CancelWait();
            event->ignore();
            return true;
        }
        return false;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return !own;
    default:
        return false;
    }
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

bool TFormProgressBar::ShowWait(const QString& text, const QString& cancel)
{
    if (WaitText->text() != text)
        WaitText->setText(text);
    if (!waiting_) {
        waiting_ = true;
        cancelled_ = false;
        qApp->installEventFilter(this);
        // The wait never takes the keyboard from the window the user works in.
        setAttribute(Qt::WA_ShowWithoutActivating);
        activeBeforeWait_ = QApplication::activeWindow();
        WaitText->show();
        CancelButton->setText(cancel);
        CancelButton->show();
        ProgressBar1->setRange(0, 0);
        setFixedWidth(kWidth);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        adjustSize();
        show();
        raise();
    }
    QApplication::processEvents();
    return !cancelled_;
}

void TFormProgressBar::EndWait()
{
    if (!waiting_)
        return;
    waiting_ = false;
    cancelled_ = false;
    qApp->removeEventFilter(this);
    CancelButton->hide();
    // Hidden, not closed: a close is the user's end of a wait.
    hide();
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

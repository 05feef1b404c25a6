#include "anchors/Form_ProgressBar.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TFormProgressBar* FormProgressBar = nullptr;

TFormProgressBar::TFormProgressBar(QWidget* owner)
    : QWidget(owner, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormProgressBar"));
    resize(498, 48);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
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

/*
 * Builds a frameless, slightly translucent picture window that starts larger than its image and
 * shrinks to 256 by 256 when activated.
 */
#include "anchors/Form_Hint.h"

#include <QEvent>

#include "platform/controls.h"

TFormHint* FormHint = nullptr;

TFormHint::TFormHint(QWidget* owner)
    : QWidget(owner, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormHint"));
    resize(362, 262);
    setWindowOpacity(0.95);
    Image_Hint = new TImage(this, QStringLiteral("Image_Hint"));
    Image_Hint->setGeometry(0, 0, 256, 256);
}

void TFormHint::FormActivate()
{
    resize(256, 256);
}

void TFormHint::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

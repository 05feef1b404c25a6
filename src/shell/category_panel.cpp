/*
 * Stacks a clickable header over a content widget and folds the frame by hiding the content and
 * fixing a smaller height. Expand and Collapse switch the flag, arrow, visibility and height
 * together, and ApplyHeight alone turns that state into a height.
 */
#include "shell/category_panel.h"

#include <QToolButton>
#include <QVBoxLayout>

CategoryPanel::CategoryPanel(const QString& name, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_ = new QToolButton(this);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setArrowType(Qt::DownArrow);
    header_->setAutoRaise(true);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setFocusPolicy(Qt::NoFocus);
    content_ = new QWidget(this);
    content_->setObjectName(name + QStringLiteral("_Content"));
    auto* contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header_);
    layout->addWidget(content_, 1);
    connect(header_, &QToolButton::clicked, this, [this] { collapsed_ ? Expand() : Collapse(); });
    // The panel starts open, at the default height of 200.
    ApplyHeight();
}

void CategoryPanel::Expand()
{
    if (!collapsed_)
        return;
    collapsed_ = false;
    header_->setArrowType(Qt::DownArrow);
    content_->show();
    ApplyHeight();
    // Emitted last, so slots already see the new height; a call that changes nothing emits no
    // signal.
    emit Expanded();
}

void CategoryPanel::Collapse()
{
    if (collapsed_)
        return;
    collapsed_ = true;
    header_->setArrowType(Qt::RightArrow);
    content_->hide();
    ApplyHeight();
    emit Folded();
}

void CategoryPanel::SetExpandedHeight(int height)
{
    expandedHeight_ = height;
    ApplyHeight();
}

void CategoryPanel::SetCaption(const QString& caption)
{
    header_->setText(caption);
}

QString CategoryPanel::Caption() const
{
    return header_->text();
}

void CategoryPanel::ApplyHeight()
{
    // The frame's border counts at top and bottom: a header hint of 22 with a frame width of 1
    // gives 24.
    setFixedHeight(collapsed_ ? header_->sizeHint().height() + 2 * frameWidth() : expandedHeight_);
}

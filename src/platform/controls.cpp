#include "platform/controls.h"

#include <QApplication>
#include <QIconEngine>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "platform/core/exception_box.h"
#include "platform/focus_watcher.h"

// --- TEdit ---------------------------------------------------------------------------------------

TEdit::TEdit(QWidget* parent, const QString& name)
    : QLineEdit(parent), ControlProperties(static_cast<QObject&>(*this)), focus_(new FocusWatcher(*this))
{
    setObjectName(name);
    focus_->onExit = [this] {
        if (OnExit)
            OnExit();
    };
    focus_->onEnter = [this] {
        if (OnEnter)
            OnEnter();
    };
    // Only the user's changes (typing, pasting, undo) make a commit pending; text set in code
    // comes from the model already.
    connect(this, &QLineEdit::textEdited, this, [this] { focus_->MarkEdited(); });
}

TEdit::~TEdit()
{
    // No focus change during the widget's own teardown may reach the handlers, which go first.
    delete focus_;
}

bool TEdit::InExitHandler() const
{
    return focus_->InExitHandler();
}

void TEdit::SetSizeGrowingWithText(int width, int height)
{
    if (givenWidth_ < 0)
        connect(this, &QLineEdit::textChanged, this, [this] { FitWidthToText(); });
    givenWidth_ = width;
    resize(width, height);
    FitWidthToText();
}

void TEdit::FitWidthToText()
{
    if (givenWidth_ < 0)
        return;
    // The width QLineEdit asks for to show this text, worked out as its size hint does for its
    // standard text: the text's advance, the line edit's inner margins and the frame of the style.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    constexpr int kInnerMargin = 2;  // px each side, QLineEdit's own
    constexpr int kCursor = 1;       // px, the text cursor after the last digit
    const int inner = fontMetrics().horizontalAdvance(this->text()) + 2 * kInnerMargin + kCursor + text.left() +
                      text.right() + contents.left() + contents.right();
    const QSize needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, height()), this);
    const int width = std::max(givenWidth_, needed.width());
    if (width != this->width())
        resize(width, height());
}

void TEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitWidthToText();
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (selectAllOnClick_)
        selectAll();
    RunHandler(OnClick);
}

// --- TComboBox -----------------------------------------------------------------------------------

void ComboItems::Add(const QString& text)
{
    // QComboBox selects the first entry added to an empty list; the forms expect no selection
    // until they set one.
    const int selected = box_.currentIndex();
    box_.addItem(text);
    if (box_.currentIndex() != selected)
        box_.setCurrentIndex(selected);
}

void ComboItems::Clear()
{
    box_.clear();
}

int ComboItems::Count() const
{
    return box_.count();
}

QString ComboItems::operator[](int index) const
{
    return box_.itemText(index);
}

int ComboItems::IndexOf(const QString& text) const
{
    return box_.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QStringList ComboItems::ToList() const
{
    QStringList list;
    for (int i = 0; i < box_.count(); ++i)
        list << box_.itemText(i);
    return list;
}

TComboBox::TComboBox(QWidget* parent, const QString& name)
    : QComboBox(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
    setEditable(false);
    // `activated` comes from the user only; `currentIndexChanged` would also fire on code changes.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (std::exchange(indexAtChoiceBegin_, kNoChoiceBegun) == index)
            return;
        RunHandler(OnSelect ? OnSelect : OnChange);
    });
}

void TComboBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    indexAtChoiceBegin_ = currentIndex();
    QComboBox::wheelEvent(event);
}

void TComboBox::showPopup()
{
    indexAtChoiceBegin_ = currentIndex();
    QComboBox::showPopup();
}

void TComboBox::keyPressEvent(QKeyEvent* event)
{
    indexAtChoiceBegin_ = currentIndex();
    QComboBox::keyPressEvent(event);
}

void TComboBox::SetItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

// --- TCheckBox, TRadioButton ---------------------------------------------------------------------

TCheckBox::TCheckBox(QWidget* parent, const QString& name)
    : QCheckBox(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
    connect(this, &QAbstractButton::clicked, this, &TCheckBox::Click);
}

void TCheckBox::SetCheckedAndClick(bool checked)
{
    if (checked == isChecked())
        return;
    setChecked(checked);
    Click();
}

void TCheckBox::Click()
{
    RunHandler(OnClick);
}

TRadioButton::TRadioButton(QWidget* parent, const QString& name)
    : QRadioButton(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (std::exchange(becameChecked_, false))
            RunHandler(OnClick);
    });
}

void TRadioButton::nextCheckState()
{
    becameChecked_ = !isChecked();
    QRadioButton::nextCheckState();
}

void TRadioButton::SetCheckedAndClick(bool checked)
{
    if (checked == isChecked())
        return;
    setChecked(checked);
    if (checked)
        RunHandler(OnClick);
}

// --- TSpeedButton --------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget* parent, const QString& name)
    : QToolButton(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
    setAutoRaise(true);
    // A speed button never takes the focus: clicking it leaves the focus where it is, and Enter
    // passes it by. The pending commit of the focused edit runs before the handler instead.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        const bool committed = commitResult_ ? *commitResult_ : FocusWatcher::CommitPendingExit(window());
        commitResult_.reset();
        if (committed)
            RunHandler(OnClick);
    });
}

void TSpeedButton::SetGroupIndex(int index)
{
    groupIndex_ = index;
    if (index == 0)
        setChecked(false);
    setCheckable(index > 0);
}

void TSpeedButton::SetDown(bool down)
{
    if (groupIndex_ == 0 || down == isChecked())
        return;
    if (!down && !allowAllUp_)
        return;
    setChecked(down);
    if (!down || !parentWidget())
        return;
    for (TSpeedButton* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->groupIndex_ == groupIndex_)
            other->setChecked(false);
    }
}

void TSpeedButton::nextCheckState()
{
    // A click commits before the button goes down, so that a refused input leaves the group as it
    // was; the click signal that follows uses this result.
    commitResult_ = FocusWatcher::CommitPendingExit(window());
    if (*commitResult_)
        SetDown(!isChecked());
}

// --- TMenuItem -----------------------------------------------------------------------------------

TMenuItem::TMenuItem(QObject* parent, const QString& name)
    : QAction(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this](bool checked) {
        if (isCheckable()) {
            // A click does not move the check mark; only the handler (or AutoCheck, once the
            // pending commit has gone through) does.
            const QSignalBlocker blocker(this);
            setChecked(!checked);
        }
        // Menus and key shortcuts act on the active window; its focused edit commits first.
        if (!FocusWatcher::CommitPendingExit(QApplication::activeWindow()))
            return;
        if (isCheckable() && autoCheck_) {
            const QSignalBlocker blocker(this);
            setChecked(checked);
        }
        RunHandler(OnClick);
    });
}

void TMenuItem::SetChecked(bool checked)
{
    if (checked)
        setCheckable(true);
    if (isCheckable())
        setChecked(checked);
}

void TMenuItem::SetDefault(bool on)
{
    default_ = on;
    QFont bold = font();
    bold.setBold(on);
    setFont(bold);
}

TPopupMenu::TPopupMenu(QWidget* parent, const QString& name, bool autoPopup)
    : QMenu(parent), autoPopup_(autoPopup)
{
    setObjectName(name);
}

void TMenuItem::SetAutoCheck(bool on)
{
    autoCheck_ = on;
    if (on)
        setCheckable(true);
}

// --- Containers and static controls --------------------------------------------------------------

TLabel::TLabel(QWidget* parent, const QString& name) : QLabel(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
    // Texts from files and servers land in labels: markup in them must show as written, never load
    // pictures or links. A caption that needs markup sets rich text on purpose.
    setTextFormat(Qt::PlainText);
}

TPanel::TPanel(QWidget* parent, const QString& name) : QFrame(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
}

TImage::TImage(QWidget* parent, const QString& name) : QLabel(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
}

TGroupBox::TGroupBox(QWidget* parent, const QString& name)
    : QGroupBox(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
}

TTabSheet::TTabSheet(QWidget* parent, const QString& name)
    : QWidget(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
}

TPageControl::TPageControl(QWidget* parent, const QString& name)
    : QTabWidget(parent), ControlProperties(static_cast<QObject&>(*this))
{
    setObjectName(name);
}

namespace {

class StandardGlyphEngine : public QIconEngine
{
public:
    explicit StandardGlyphEngine(QStyle::StandardPixmap which) : which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Glyph().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Glyph().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Glyph().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Glyph().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Glyph().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("StandardGlyph"); }
    QIconEngine* clone() const override { return new StandardGlyphEngine(which_); }

private:
    const QIcon& Glyph()
    {
        if (!looked_up_) {
            glyph_ = QApplication::style()->standardIcon(which_);
            looked_up_ = true;
        }
        return glyph_;
    }

    QStyle::StandardPixmap which_;
    QIcon glyph_;
    bool looked_up_ = false;
};

}  // namespace

QIcon StandardGlyph(QStyle::StandardPixmap which)
{
    return QIcon(new StandardGlyphEngine(which));
}

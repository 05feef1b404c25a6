#include "platform/memo.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "platform/core/exception_box.h"
#include "platform/enter_key_focus.h"
#include "platform/focus_watcher.h"

// --- MemoLines -----------------------------------------------------------------------------------

int MemoLines::Count() const
{
    // An empty memo holds no lines, although the document has one empty block.
    return memo_.document()->isEmpty() ? 0 : memo_.document()->blockCount();
}

QString MemoLines::operator[](int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return memo_.document()->findBlockByNumber(index).text();
}

void MemoLines::Add(const QString& line)
{
    if (memo_.document()->isEmpty())
        memo_.setPlainText(line);
    else
        memo_.appendPlainText(line);
}

void MemoLines::Clear()
{
    memo_.clear();
}

void MemoLines::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    const QTextBlock block = memo_.document()->findBlockByNumber(index);
    QTextCursor cursor(block);
    if (block.next().isValid()) {
        cursor.setPosition(block.position());
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else if (index > 0) {
        cursor.setPosition(block.previous().position() + block.previous().length() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    } else {
        cursor.select(QTextCursor::Document);
    }
    cursor.removeSelectedText();
}

QStringList MemoLines::ToList() const
{
    QStringList lines;
    for (int i = 0; i < Count(); ++i)
        lines << (*this)[i];
    return lines;
}

void MemoLines::Assign(const QStringList& lines)
{
    memo_.setPlainText(lines.join(QLatin1Char('\n')));
}

// --- TMemo ---------------------------------------------------------------------------------------

TMemo::TMemo(QWidget* parent, const QString& name)
    : QPlainTextEdit(parent), ControlProperties(static_cast<QObject&>(*this)), focus_(new FocusWatcher(*this))
{
    setObjectName(name);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Scroll bars would take width from the text and change where lines wrap.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    focus_->onEnter = [this] {
        if (OnEnter)
            OnEnter();
    };
    focus_->onExit = [this] {
        if (OnExit)
            OnExit();
    };
    EnterKeyFocusFilter::MarkOwnKeyDownStage(*this);
    // The memo cannot tell the user's changes from code's, so any change makes a commit pending;
    // committing text that came from the model again does no harm.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        focus_->MarkEdited();
        RunHandler(OnChange);
    });
}

TMemo::~TMemo()
{
    // No focus change during the widget's own teardown may reach the handlers, which go first.
    delete focus_;
}

void TMemo::SetWordWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

std::vector<TMemo::DisplayedLine> TMemo::LayoutLines() const
{
    // A memo that has been resized but not shown yet still waits for its resize event, and its
    // text is laid out for the old width; deliver the event now so the count fits the size.
    // The memo's resize places the viewport, and the viewport's resize re-wraps the text.
    auto* self = const_cast<TMemo*>(this);
    self->ensurePolished();
    for (QWidget* widget : {static_cast<QWidget*>(self), viewport()}) {
        if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent resize(widget->size(), QSize());
            QCoreApplication::sendEvent(widget, &resize);
            widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    std::vector<DisplayedLine> lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QTextLayout* text = block.layout();
        const int count = text ? text->lineCount() : 0;
        if (count == 0) {
            lines.push_back({block.position(), block.length() - 1, true});
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const QTextLine line = text->lineAt(i);
            lines.push_back({block.position() + line.textStart(), line.textLength(), i == 0});
        }
    }
    return lines;
}

int TMemo::DisplayedLineCount() const
{
    return static_cast<int>(LayoutLines().size());
}

QStringList TMemo::DisplayedLines() const
{
    const QString text = toPlainText();
    QStringList result;
    for (const DisplayedLine& line : LayoutLines())
        result << text.mid(line.start, line.length);
    return result;
}

void TMemo::DeleteDisplayedLine(int index)
{
    const std::vector<DisplayedLine> lines = LayoutLines();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return;
    QTextCursor cursor(document());
    const DisplayedLine& line = lines[static_cast<size_t>(index)];
    if (index + 1 < static_cast<int>(lines.size())) {
        cursor.setPosition(line.start);
        cursor.setPosition(lines[static_cast<size_t>(index) + 1].start, QTextCursor::KeepAnchor);
    } else {
        // The last line: take the break before it along when it starts a line of its own.
        const DisplayedLine& previous = lines[static_cast<size_t>(std::max(index - 1, 0))];
        const int from = index > 0 && line.startsBlock ? previous.start + previous.length : line.start;
        cursor.setPosition(from);
        cursor.setPosition(line.start + line.length, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        int key = event->key();
        RunHandler([&] { OnKeyDown(key, event->modifiers()); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    if (EnterKeyFocusFilter::PreviewCharacter(*this, *event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

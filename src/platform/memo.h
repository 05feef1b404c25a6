#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

#include "platform/control_properties.h"

class FocusWatcher;
class TMemo;

// The lines of a memo as the text holds them (separated by line breaks), in the style the forms use
// them (Lines.Add, Lines.Clear, Lines.Count, Lines[i]).
class MemoLines
{
public:
    explicit MemoLines(TMemo& memo) : memo_(memo) {}
    MemoLines(const MemoLines&) = delete;
    MemoLines& operator=(const MemoLines&) = delete;

    int Count() const;
    QString operator[](int index) const;
    void Add(const QString& line);
    void Clear();
    void Delete(int index);
    QStringList ToList() const;
    void Assign(const QStringList& lines);

private:
    TMemo& memo_;
};

// Multi-line edit. Word wrap is on and there are no scroll bars unless the form says otherwise. A
// long line that wraps is shown as several lines; DisplayedLineCount and DisplayedLines count and
// read the lines as the user sees them, which is what the forms limit.
class TMemo : public QPlainTextEdit, public ControlProperties
{
    Q_OBJECT
public:
    TMemo(QWidget* parent, const QString& name);
    ~TMemo() override;
    QString ClassName() const override { return QStringLiteral("TMemo"); }

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }

    MemoLines Lines{*this};

    // Lines as displayed at the memo's current width (an empty memo shows one empty line).
    int DisplayedLineCount() const;
    QStringList DisplayedLines() const;
    // Removes a displayed line: its characters and the line break that ends it, or for the last
    // line the break before it, so that the count of displayed lines goes down by one (or the part
    // wrapped onto that line disappears).
    void DeleteDisplayedLine(int index);

    void SetWordWrap(bool on);

    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    // The text changed, by the user or by code.
    std::function<void()> OnChange;
    // A key pressed in the memo, before the memo handles it; setting the key to 0 drops it.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct DisplayedLine
    {
        int start;   // position in the document
        int length;  // characters on the line
        bool startsBlock;
    };
    std::vector<DisplayedLine> LayoutLines() const;

    FocusWatcher* focus_;
};

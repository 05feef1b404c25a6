/*
 * Filters a position name while it is typed or pasted and tells the user which characters were
 * left out. Each edit of the name field goes through the validator, which rewrites the text in
 * place and hands the rejected characters to a callback; the dialog gathers them in droppedParts_
 * and shows them in a red note. The note grows until the dialog is hidden, which empties list and
 * label together. OK is left to the derived dialog through OkClick, for which NameTaken and Refuse
 * are the shared tools.
 */
#include "project/position_name_dialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <QStyle>

#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/string_grid.h"
#include "project/project_file.h"
#include "shell/Form_00_Haupt.h"
#include "texts/form_text_members.h"
#include "model/text_language.h"

PositionNameValidator::PositionNameValidator(QObject* parent, std::function<void(const QString&)> dropped)
    : QValidator(parent), dropped_(std::move(dropped))
{
}

// The ranges are spelled out because QChar::isLetter would also accept letters outside this set,
// such as é or Cyrillic ones.
bool PositionNameValidator::IsLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           QStringLiteral("ÄÖÜäöüß").contains(c);
}

// Never returns Invalid, which would make the field refuse the whole edit; the text is cut down to
// what fits instead. With "1Pos 2" and the cursor at 6, the leading 1 and the blank go, leaving
// "Pos2" with the cursor at 4.
QValidator::State PositionNameValidator::validate(QString& input, int& pos) const
{
    QString kept;
    QString dropped;
    int droppedBeforeCursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // A digit is tested against what was kept, not against its place in the input: in "12a3"
        // the 1 and 2 go and the 3 stays. Dropped characters use up none of the 64.
        if ((IsLetter(c) || (digit && !kept.isEmpty())) && kept.size() < kLongestName) {
            kept += c;
            continue;
        }
        dropped += c;
        // Only characters left of the cursor shift it; those dropped behind it leave it where it
        // is.
        if (i < pos)
            ++droppedBeforeCursor;
    }
    if (!dropped.isEmpty()) {
        input = kept;
        pos = std::max(0, pos - droppedBeforeCursor);
        if (dropped_)
            dropped_(dropped);
    }
    // An empty field is Intermediate, so it can be cleared while editing without counting as a
    // finished name.
    return input.isEmpty() ? Intermediate : Acceptable;
}

PositionNameDialog::PositionNameDialog(QWidget* owner, const QString& name, const char* okName, const char* cancelName)
    : QDialog(owner),
      DuplicateNameMessage(FormTextMember(name.toStdString(), "DuplicateNameText"))
{
    setObjectName(name);
    setModal(true);
    setFixedSize(341, 135);
    L_PosNames = new TLabel(this, QStringLiteral("L_PosNames"));
    L_PosNames->setGeometry(12, 10, 200, 16);
    E_PosNames = new TEdit(this, QStringLiteral("E_PosNames"));
    E_PosNames->setGeometry(12, 28, 220, 21);
    // A letter, then letters and digits: the name becomes the tag of the position's element.
    // The rule holds for pasted text as well as for typing; what it leaves out is said below.
    E_PosNames->setValidator(new PositionNameValidator(E_PosNames, [this](const QString& dropped) { ShowDropped(dropped); }));
    L_Stuckzahl = new TLabel(this, QStringLiteral("L_Stuckzahl"));
    L_Stuckzahl->setGeometry(248, 10, 80, 16);
    E_Stuckzahl = new TEdit(this, QStringLiteral("E_Stuckzahl"));
    E_Stuckzahl->setGeometry(248, 28, 80, 21);
    // Nine digits at most, so the number fits a 32-bit int (999999999). Empty text matches too, so
    // OkClick can meet an empty field.
    E_Stuckzahl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), E_Stuckzahl));
    NameNote = new QLabel(this);
    NameNote->setObjectName(QStringLiteral("NameNote"));
    NameNote->setGeometry(12, 52, 316, 44);
    NameNote->setWordWrap(true);
    NameNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NameNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    NameNote->hide();
    OkButton = new QPushButton(StandardGlyph(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OkButton->setObjectName(QString::fromLatin1(okName));
    OkButton->setGeometry(150, 100, 82, 25);
    // An auto-default button would be clicked by Enter while it has the focus, instead of letting
    // keyPressEvent move on.
    OkButton->setAutoDefault(false);
    CancelButton = new QPushButton(StandardGlyph(QStyle::SP_DialogCancelButton), QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QString::fromLatin1(cancelName));
    CancelButton->setGeometry(246, 100, 82, 25);
    CancelButton->setAutoDefault(false);
    // The lambda calls the pure virtual OkClick at the click, when the derived dialog is fully
    // built.
    connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PositionNameDialog::ShowDropped(const QString& dropped)
{
    // The dialog speaks Chinese too: so does its note.
    const auto text = [](const char* german, const char* english, const char* chinese) {
        // Without a main window there is no language to ask for, so the German text is used.
        return QString::fromStdString(Form00_Haupt ? InLanguage(*Form00_Haupt, german, english, chinese) : german);
    };
    // Everything left out since the dialog opened is named, each once.
    QStringList& parts = droppedParts_;
    for (const QChar c : dropped) {
        const QString part = c == QLatin1Char(' ') ? text("Leerzeichen", "blank", "空格")
                                                   : QStringLiteral("\"") + c + QStringLiteral("\"");
        if (!parts.contains(part))
            parts.push_back(part);
    }
    NameNote->setText(text("Nicht übernommen: %1. Erlaubt sind Buchstaben (auch ä, ö, ü und ß) und Ziffern, am "
                           "Anfang ein Buchstabe, höchstens 64 Zeichen.",
                           "Not taken: %1. Allowed are letters (ä, ö, ü and ß too) and digits, a letter first, at "
                           "most 64 characters.",
                           "未采用：%1。允许使用字母（包括 ä、ö、ü 和 ß）和数字，须以字母开头，最多 64 个字符。")
                          .arg(parts.join(QStringLiteral(", "))));
    NameNote->show();
}

// The list must go with the label: otherwise the next dropped character would bring the old ones
// back into the note.
void PositionNameDialog::ClearNameNote()
{
    droppedParts_.clear();
    NameNote->clear();
    NameNote->hide();
}

void PositionNameDialog::hideEvent(QHideEvent* event)
{
    ClearNameNote();
    QDialog::hideEvent(event);
}

void PositionNameDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next control, as in the main window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// With the whole name selected, the next character typed replaces it.
void PositionNameDialog::Refuse(const char* caption)
{
    E_PosNames->setFocus(Qt::OtherFocusReason);
    E_PosNames->selectAll();
    ShowMessageBox(DuplicateNameMessage, caption, MsgButtons::Ok, MsgIcon::Warning);
}

// The comparison is exact, so "Wand" and "wand" are two names. Rows count from 1, which is why an
// ownRow of 0 excludes none; a rename passes its own row so that keeping the name is not a clash.
bool PositionNameDialog::NameTaken(const QString& name, int ownRow)
{
    TStringGrid* grid = ProjectFile::Instance().PositionList();
    for (int row = 1; row < grid->RowCount(); ++row)
        if (row != ownRow && grid->Cell(0, row) == name)
            return true;
    return false;
}

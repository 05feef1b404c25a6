#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <optional>

#include "platform/control_properties.h"

class FocusWatcher;

// The controls of the program's forms. Each is its Qt widget plus the control properties
// (component name, ImeName, HelpContext, Hint, Tag, class name) and the few behaviours that the
// forms rely on and Qt does not have. Handlers are plain functions that the owning form sets; an
// exception escaping a handler is shown by the application's exception box (RunHandler).

// Single-line edit.
class TEdit : public QLineEdit, public ControlProperties
{
    Q_OBJECT
public:
    TEdit(QWidget* parent, const QString& name);
    ~TEdit() override;
    QString ClassName() const override { return QStringLiteral("TEdit"); }

    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    void SelectAll() { selectAll(); }

    // With this on, a click selects the whole text, so that typing replaces the value.
    void SetSelectAllOnClick(bool on) { selectAllOnClick_ = on; }

    // Runs when the focus really moves on to another control of the window (see FocusWatcher), and
    // before the handler of a speed button or menu item clicked after the user typed into the edit;
    // never while the edit's own exit handler, or the error box it shows, is still open.
    std::function<void()> OnExit;
    std::function<void()> OnEnter;
    // A left click into the edit; it runs after the edit has placed its cursor, so a handler that
    // selects the text keeps its selection.
    std::function<void()> OnClick;

    bool InExitHandler() const;

    // Gives the edit its size; from then on it grows beyond that width whenever its text needs
    // more room in its font, and takes the width back when the text is short again. Its left edge
    // stays where it is: a number is never shown cut off.
    void SetSizeGrowingWithText(int width, int height);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitWidthToText();

    FocusWatcher* focus_;
    bool selectAllOnClick_ = false;
    int givenWidth_ = -1;  // px; -1 while the edit keeps whatever size it is given
};

class TComboBox;

// The entries of a combo box, in the style the forms use them (Items.Add, Items.Clear, ...).
class ComboItems
{
public:
    explicit ComboItems(TComboBox& box) : box_(box) {}
    ComboItems(const ComboItems&) = delete;
    ComboItems& operator=(const ComboItems&) = delete;

    // Adding never selects an entry; the selection stays as it was (none in a fresh list).
    void Add(const QString& text);
    void Clear();
    int Count() const;
    QString operator[](int index) const;
    int IndexOf(const QString& text) const;
    QStringList ToList() const;

private:
    TComboBox& box_;
};

// Drop-down list. Its change handler runs for the user's choices only: filling the list or
// selecting an entry in code runs no handler, and neither does the user's choice of the entry the
// box showed already (nothing changed).
class TComboBox : public QComboBox, public ControlProperties
{
    Q_OBJECT
public:
    TComboBox(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TComboBox"); }

    // Selected entry, -1 for none.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    // Text of the selected entry (empty for none).
    QString Text() const { return currentText(); }

    ComboItems Items{*this};

    // A choice of the user runs OnSelect when the form sets one, otherwise OnChange.
    std::function<void()> OnChange;
    std::function<void()> OnSelect;

protected:
    // The wheel changes the choice only while the box has the focus, so that scrolling a column
    // of inputs cannot change a value under the mouse pointer in passing.
    void wheelEvent(QWheelEvent* event) override;
    // Where a choice of the user begins: the list opens, a key is pressed.
    void showPopup() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kNoChoiceBegun = -2;
    // The entry shown when the user began the choice that is under way.
    int indexAtChoiceBegin_ = kNoChoiceBegun;
};

// Check box. Its click handler runs on the user's clicks and, through SetCheckedAndClick, when code
// changes the state; setChecked stays silent.
class TCheckBox : public QCheckBox, public ControlProperties
{
    Q_OBJECT
public:
    TCheckBox(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TCheckBox"); }

    bool Checked() const { return isChecked(); }
    // Sets the state and, when it changes, runs the click handler as a user's click would.
    void SetCheckedAndClick(bool checked);
    // Runs the click handler for the state the box shows, as the click that left it so would: a
    // state that came back without its handler (a loaded position) takes effect.
    void Click();

    std::function<void()> OnClick;
};

// Radio button. Its click handler runs when the button becomes checked, by the user's click or
// through SetCheckedAndClick; a click on the button that is already checked changes nothing.
class TRadioButton : public QRadioButton, public ControlProperties
{
    Q_OBJECT
public:
    TRadioButton(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TRadioButton"); }

    bool Checked() const { return isChecked(); }
    void SetCheckedAndClick(bool checked);

    std::function<void()> OnClick;

protected:
    void nextCheckState() override;

private:
    bool becameChecked_ = false;
};

// Speed button of a tool bar. With group index 0 it is a plain button that never stays down. With a
// group index above 0 a click toggles it down; the buttons with the same group index and the same
// parent form a group of which at most one is down; a down button comes up again by a click or in
// code only when AllowAllUp is set. Setting Down in code runs no handler. It never takes the focus;
// a click (by the user or through click()) first commits the pending input of the control that has
// the focus in the window (FocusWatcher::CommitPendingExit) and runs no handler, and changes no
// Down state, when that commit fails.
class TSpeedButton : public QToolButton, public ControlProperties
{
    Q_OBJECT
public:
    TSpeedButton(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TSpeedButton"); }

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }

    bool Down() const { return isChecked(); }
    void SetDown(bool down);

    std::function<void()> OnClick;

protected:
    void nextCheckState() override;

private:
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    // Outcome of the commit made by the click in progress.
    std::optional<bool> commitResult_;
};

// Menu item of a main or pop-up menu. Its click handler runs when the user (or code through
// trigger()) chooses it, after the pending input of the control that has the focus in the active
// window has been committed; a failed commit stops the click. A click does not toggle the check
// mark unless AutoCheck is set; setting Checked in code runs no handler.
class TMenuItem : public QAction, public ControlProperties
{
    Q_OBJECT
public:
    TMenuItem(QObject* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TMenuItem"); }

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool on);
    // The default item of a menu is shown in bold.
    bool Default() const { return default_; }
    void SetDefault(bool on);

    std::function<void()> OnClick;

private:
    bool autoCheck_ = false;
    bool default_ = false;
};

// Context menu of a control. The control shows it on a right click only while AutoPopup is on;
// the program switches it on and off with the state of what the menu acts on.
class TPopupMenu : public QMenu
{
    Q_OBJECT
public:
    TPopupMenu(QWidget* parent, const QString& name, bool autoPopup = true);

    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool on) { autoPopup_ = on; }

private:
    bool autoPopup_ = true;
};

// A button with a picture: it behaves as a speed button that never stays down, and it is no
// control whose state a project file keeps.
class TBitBtn : public TSpeedButton
{
    Q_OBJECT
public:
    using TSpeedButton::TSpeedButton;
    QString ClassName() const override { return QStringLiteral("TBitBtn"); }
};

// A command with a shortcut key: it behaves as a menu item, and it is no control whose state a
// project file keeps.
class TAction : public TMenuItem
{
    Q_OBJECT
public:
    using TMenuItem::TMenuItem;
    QString ClassName() const override { return QStringLiteral("TAction"); }
};

// Static text.
class TLabel : public QLabel, public ControlProperties
{
    Q_OBJECT
public:
    TLabel(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TLabel"); }
};

// Panel: a plain container.
class TPanel : public QFrame, public ControlProperties
{
    Q_OBJECT
public:
    TPanel(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TPanel"); }
};

// Picture.
class TImage : public QLabel, public ControlProperties
{
    Q_OBJECT
public:
    TImage(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TImage"); }
};

class TGroupBox : public QGroupBox, public ControlProperties
{
    Q_OBJECT
public:
    TGroupBox(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TGroupBox"); }
};

// Page of a page control.
class TTabSheet : public QWidget, public ControlProperties
{
    Q_OBJECT
public:
    TTabSheet(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TTabSheet"); }
};

class TPageControl : public QTabWidget, public ControlProperties
{
    Q_OBJECT
public:
    TPageControl(QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TPageControl"); }
};

// The application style's standard glyph (OK, cancel, file, bin ...), looked up when a button
// first draws it: the first look-up reads the desktop's icon theme, which the dialogs built at the
// start would otherwise pay for before the main window shows.
QIcon StandardGlyph(QStyle::StandardPixmap which);

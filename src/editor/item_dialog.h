#pragma once

#include <QDialog>
#include <QPushButton>
#include <QStyle>
#include <map>
#include <memory>
#include <optional>

#include "model/numeric_input.h"

class EnterKeyFocusFilter;
class TEdit;
class TGroupBox;
class TLabel;
struct DesignModel;

// What the panel editor's item dialogs (the count dialog and the dialogs of the four item kinds)
// have in common: modal, centred, Enter moves the focus to the next control, Esc and the frame's
// close box end the dialog as its cancel does, and the edits commit straight into the design model.
class ItemDialog : public QDialog
{
    Q_OBJECT
public:
    // The dialog works on the main window's design model; tests give it a model of their own.
    ItemDialog(QWidget* owner, const QString& name, bool closeBox);
    ~ItemDialog() override;
    void SetModel(DesignModel& model) { model_ = &model; }
    DesignModel& Model() const;

    // Ends the dialog as its cancel button does. Esc and the close box come here.
    void reject() override;

protected:
    // The dialog's cancel ("Abbruch"); the count dialog, which has none, drops its count.
    virtual void CancelClick() = 0;
    // Runs once per showing, before the dialog takes the input.
    virtual void FormActivate() = 0;
    // Runs on every close, whichever way the dialog ends.
    virtual void FormClose() {}

    // Closes the dialog with the result; FormClose runs first.
    void Finish(int result);

    void showEvent(QShowEvent* event) override;

    TGroupBox* AddGroupBox(int width, int height);
    TLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                     int pixelSize = 13);
    TEdit* AddEdit(QWidget* parent, const QString& name, int x, int y, int width, int height = 21);
    QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, int x, int y,
                           int width, int height, std::optional<QStyle::StandardPixmap> glyph);

    // The dialogs' number texts: NumberPrecision + 1 significant digits, NumberDigits decimals.
    QString Shown(float value) const;
    NumericEditFormat Format() const;
    // Commits an edit into `slot` through the one commit sequence and writes the slot back. A size
    // (height, length, diameter) of 0 or below is refused with a message and the slot kept. False
    // when the text is no number (the error box was shown, the edit keeps the typing).
    bool CommitEdit(TEdit* edit, float& slot, bool size = false);
    // The number an edit holds now (its committed text); `fallback` when it holds none.
    float ValueOf(const TEdit* edit, float fallback) const;
    // The unit name of LengthUnit ("cm").
    QString UnitName() const;

    // A refused size: the message, and the edit shows again what it showed before the typing.
    void RefuseSize(TEdit* edit);

    // An opening must leave the panel some area. Called after the redraw that laid the dialog's
    // openings into the model: when the panel is left without area, a box says so, the model
    // goes back to what it was when the dialog came up (its edits commit into the model as they
    // are left) and is redrawn, and the result is false: the dialog stays open with what was
    // typed.
    bool OpeningsLeavePanelArea();

    EnterKeyFocusFilter* keyPreview_ = nullptr;

private:
    std::map<const TEdit*, QString> enteredText_;  // each edit's text when the focus came in
    DesignModel* model_ = nullptr;
    std::unique_ptr<DesignModel> shownModel_;
    bool finishing_ = false;
};

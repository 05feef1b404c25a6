#pragma once

#include <QDialog>
#include <QStringList>
#include <QValidator>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class TEdit;
class TLabel;

// The rule of a position name for what is typed or pasted: a letter (A to Z, a to z, Ä, Ö, Ü, ä, ö,
// ü, ß), then letters and digits, at most 64 characters. What does not fit is left out and handed
// to `dropped`, so that the dialog can say it; the rest is taken.
class PositionNameValidator : public QValidator
{
public:
    PositionNameValidator(QObject* parent, std::function<void(const QString&)> dropped);
    State validate(QString& input, int& pos) const override;

    static constexpr int kLongestName = 64;
    static bool IsLetter(QChar c);

private:
    std::function<void(const QString&)> dropped_;
};

// What the add and the rename dialog share: a position name and a number of pieces, typed under
// the rules of a project file (PositionNameValidator; digits only), and a refusal box.
class PositionNameDialog : public QDialog
{
    Q_OBJECT
public:
    PositionNameDialog(QWidget* owner, const QString& name, const char* okName, const char* cancelName);

    TLabel* L_PosNames = nullptr;
    TEdit* E_PosNames = nullptr;
    TLabel* L_Stuckzahl = nullptr;
    TEdit* E_Stuckzahl = nullptr;
    // Says what the name field left out of what was typed or pasted, until the dialog opens again.
    QLabel* NameNote = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The refusal box's text, set by the language texts.
    std::string& DuplicateNameMessage;

protected:
    // Puts the focus back on the name with its text selected and shows the refusal box.
    void Refuse(const char* caption);
    // True when another row than `ownRow` (0: none) of the position list has that name.
    static bool NameTaken(const QString& name, int ownRow);
    void ShowDropped(const QString& dropped);
    void ClearNameNote();
    virtual void OkClick() = 0;
    void keyPressEvent(QKeyEvent* event) override;
    // A closed dialog keeps no note: its words were those of the language it was shown in.
    void hideEvent(QHideEvent* event) override;

private:
    QStringList droppedParts_;
};

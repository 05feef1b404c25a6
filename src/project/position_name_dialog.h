#pragma once

#include <QDialog>

#include <string>

class QPushButton;
class TEdit;
class TLabel;

// What the add and the rename dialog share: a position name and a number of pieces, typed under
// the rules of a project file (a letter, then letters and digits; digits only), and a refusal box.
class PositionNameDialog : public QDialog
{
    Q_OBJECT
public:
    PositionNameDialog(QWidget* owner, const QString& name, const char* okName, const char* cancelName);

    TLabel* L_PosNames = nullptr;
    TEdit* E_PosNames = nullptr;
    TLabel* L_Stuckzahl = nullptr;
    TEdit* E_Stuckzahl = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The refusal box's text, set by the language texts.
    std::string& DuplicateNameMessage;

protected:
    // Puts the focus back on the name with its text selected and shows the refusal box.
    void Refuse(const char* caption);
    // True when another row than `ownRow` (0: none) of the position list has that name.
    static bool NameTaken(const QString& name, int ownRow);
    virtual void OkClick() = 0;
    void keyPressEvent(QKeyEvent* event) override;
};

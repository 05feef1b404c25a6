#pragma once

#include "calc/form_access.h"

class QListWidget;
class QObject;
class QWidget;

// The forms' side of the calculation's narrow interface: controls are found by the component names
// of their form and of themselves; messages go to the red message list of the main window.
class WidgetFormAccess final : public FormAccess
{
public:
    explicit WidgetFormAccess(QListWidget* messageList);

    void SetText(const std::string& form, const std::string& control, const std::string& text) override;
    std::string Text(const std::string& form, const std::string& control) const override;
    void SetEnabled(const std::string& form, const std::string& control, bool enabled) override;
    void SetVisible(const std::string& form, const std::string& control, bool visible) override;
    int ItemIndex(const std::string& form, const std::string& control) const override;
    void SetItemIndex(const std::string& form, const std::string& control, int index) override;
    bool Checked(const std::string& form, const std::string& control) const override;
    std::string Cell(const std::string& form, const std::string& grid, int col, int row) const override;
    std::string ItemText(const std::string& form, const std::string& control, int index) const override;
    void SetCell(const std::string& form, const std::string& grid, int col, int row, const std::string& text) override;
    void AddMessage(const std::string& text) override;
    void ClearMessages() override;
    void SetPosition(const std::string& form, const std::string& control, int left, int top) override;
    int ControlWidth(const std::string& form, const std::string& control) const override;
    int ControlHeight(const std::string& form, const std::string& control) const override;

    // The control of that name on that form, wherever the form is docked now; null for none. A
    // control found before is taken again while it still is.
    static QObject* FindControl(const std::string& form, const std::string& control);
    // The same, searched for among every widget of the program each time.
    static QObject* SearchControl(const std::string& form, const std::string& control);

private:
    QListWidget* messageList_;
};

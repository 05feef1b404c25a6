#pragma once

#include <string>

// The calculation reads a few choices from the forms and writes results into their edits and
// labels (wind pressures, friction forces, bracket dimensions, the editor's right height) and
// messages into the main window's message list. It never sees a widget: it goes through this
// narrow interface, which the GUI implements by component name and tests implement with a fake.
// Texts are UTF-8; forms and controls are named by their component names ("Form02_Anker",
// "Edit27").
class FormAccess
{
public:
    virtual ~FormAccess() = default;

    virtual void SetText(const std::string& form, const std::string& control, const std::string& text) = 0;
    virtual std::string Text(const std::string& form, const std::string& control) const = 0;
    virtual void SetEnabled(const std::string& form, const std::string& control, bool enabled) = 0;
    virtual void SetVisible(const std::string& form, const std::string& control, bool visible) = 0;
    virtual int ItemIndex(const std::string& form, const std::string& control) const = 0;
    virtual void SetItemIndex(const std::string& form, const std::string& control, int index) = 0;
    virtual bool Checked(const std::string& form, const std::string& control) const = 0;
    virtual std::string Cell(const std::string& form, const std::string& grid, int col, int row) const = 0;
    // Entry `index` (from 0) of a list control; empty when it has no such entry. Interfaces that
    // hold no lists keep this default.
    virtual std::string ItemText(const std::string& /*form*/, const std::string& /*control*/, int /*index*/) const
    {
        return {};
    }
    virtual void SetCell(const std::string& form, const std::string& grid, int col, int row, const std::string& text) = 0;

    // Where a control lies on its parent (pixels) and its size: the elevation places the dimension
    // edits over the drawing. Interfaces that place nothing keep these defaults.
    virtual void SetPosition(const std::string& /*form*/, const std::string& /*control*/, int /*left*/,
                             int /*top*/) {}
    virtual int ControlWidth(const std::string& /*form*/, const std::string& /*control*/) const { return 0; }
    virtual int ControlHeight(const std::string& /*form*/, const std::string& /*control*/) const { return 0; }

    // The red message list at the bottom of the main window: add a line, or empty it before a
    // check rebuilds it.
    virtual void AddMessage(const std::string& text) = 0;
    virtual void ClearMessages() = 0;
};

// The one instance the calculation talks to; a null object (which reads empty texts, index -1 and
// unchecked, and drops writes) until the GUI or a test installs its own.
FormAccess& Forms();
void SetFormAccess(FormAccess* access);

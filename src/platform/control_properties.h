#pragma once

#include <QString>

class QObject;

// What every control of the program carries besides its Qt widget: the properties that the project
// file and the control binding read and write, and the class name that the project file writes.
// The component name is the Qt objectName.
class ControlProperties
{
public:
    virtual ~ControlProperties() = default;

    // The class name the project file writes for this control ("TEdit", "TComboBox", ...). A class
    // derived from a control class gives its own name, so that it is not taken for its base.
    virtual QString ClassName() const = 0;

    // The component name (the objectName of the control).
    QString Name() const;

    // Text tag of the control binding.
    QString ImeName() const { return imeName_; }
    void SetImeName(const QString& text) { imeName_ = text; }

    // Number tag of the control binding (the persistence class).
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }

    // The hint is also the control's tool tip.
    QString Hint() const { return hint_; }
    void SetHint(const QString& text);

    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }

    // The control's own Enabled and Visible flags, as the project file stores them: not whether the
    // control can be used or seen, which also depends on its parents (Qt's isEnabled/isVisible), but
    // what was set on the control itself. A control that nobody hid counts as visible, also on a
    // form that is not shown yet.
    bool EnabledFlag() const;
    bool VisibleFlag() const;
    // Sets the flags themselves (a project file's states).
    void SetEnabledFlag(bool enabled);
    void SetVisibleFlag(bool visible);

protected:
    // `self` is the control's own QObject (widget or action); it must outlive this object.
    explicit ControlProperties(QObject& self) : self_(self) {}

private:
    QObject& self_;
    QString imeName_;
    int helpContext_ = 0;
    QString hint_;
    int tag_ = 0;
};

// The control properties of an object, or nullptr when it is no control of ours.
ControlProperties* AsControl(QObject* object);

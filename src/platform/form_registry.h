#pragma once

#include <QString>

#include <vector>

class ControlProperties;
class QWidget;

// The program's forms in the order of their creation, each with the components it owns. A form's
// components are the controls it holds when it is registered, right after its creation, in the
// order in which the form holds them (depth first, in creation order), so that a form whose panel
// is later docked into another window keeps its controls, and names that several forms share
// (`Edit3` of the editor and of its dialogs) never mix. Controls that a form adds later, and that
// no other form owns, are found at the next walk and come after the registered ones.

// Registers a form after the ones registered before. Its class name (the Qt class name, as
// "TForm00_Haupt") is the tag under which the project file stores it.
void RegisterForm(QWidget* form);
// Forgets every form (the forms are being freed).
void ClearFormRegistry();

// The registered forms that still exist, in registration order.
std::vector<QWidget*> RegisteredForms();
// The class name under which the project file stores the form.
QString FormClassName(const QWidget* form);
// The form registered with that class name, or nullptr.
QWidget* FindFormByClassName(const QString& className);

// The components of a form, in its order; only those that still exist.
std::vector<ControlProperties*> FormComponents(QWidget* form);
// The component of that name owned by the form, or nullptr.
ControlProperties* FindFormComponent(QWidget* form, const QString& name);

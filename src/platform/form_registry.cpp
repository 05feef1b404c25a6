/*
 * Keeps one process-wide list of forms, each with the controls assigned to it, and answers lookups
 * from that list. Registration appends a form and walks its children at once; later walks only add
 * controls that no form owns yet, so ownership never moves to another form. Listing a form's
 * components walks again every time, while a lookup by name walks only when the name index gives
 * no living control. Forms and controls are held through QPointer, so freed ones read as null and
 * are skipped when listing.
 */
#include "platform/form_registry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "platform/control_properties.h"

namespace {

struct FormEntry
{
    QPointer<QWidget> form;
    QString className;
    std::vector<QPointer<QObject>> components;
    QHash<QString, QPointer<QObject>> byName;
};

struct Registry
{
    std::vector<FormEntry> forms;
    // The index stays valid because entries are only appended or all dropped together; a freed
    // form keeps its slot with a null pointer.
    QHash<const QObject*, int> owner;  // component -> index of its form
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Adds the form's controls that no form owns yet, in the form's order.
void CollectNewComponents(Registry& registry, int index)
{
    FormEntry& entry = registry.forms[size_t(index)];
    if (!entry.form)
        return;
    const QList<QObject*> children = entry.form->findChildren<QObject*>();
    for (QObject* child : children) {
        // A panel of form 0 docked into form 1 turns up in form 1's walk too, but its controls are
        // already in the owner map and stay with form 0.
        if (!AsControl(child) || registry.owner.contains(child))
            continue;
        registry.owner.insert(child, index);
        // A freed control's address may be taken by a new one, which must not count as owned.
        QObject::connect(child, &QObject::destroyed, [child] { TheRegistry().owner.remove(child); });
        entry.components.emplace_back(child);
        const QString name = child->objectName();
        // The first control with a name keeps it; a later one with the same name is reachable only
        // through the component list.
        if (!name.isEmpty() && !entry.byName.contains(name))
            entry.byName.insert(name, child);
    }
}

int IndexOf(const QWidget* form)
{
    const Registry& registry = TheRegistry();
    for (size_t i = 0; i < registry.forms.size(); ++i)
        if (registry.forms[i].form == form)
            return int(i);
    return -1;
}

}  // namespace

void RegisterForm(QWidget* form)
{
    Registry& registry = TheRegistry();
    registry.forms.push_back(FormEntry{form, QString::fromLatin1(form->metaObject()->className()), {}, {}});
    // The entry has to be in the list before the walk, which finds it by index: the third form
    // gets index 2.
    CollectNewComponents(registry, int(registry.forms.size()) - 1);
}

void ClearFormRegistry()
{
    // Destroyed handlers connected earlier may still run afterwards; removing a key that is no
    // longer in the map does nothing.
    TheRegistry() = Registry{};
}

std::vector<QWidget*> RegisteredForms()
{
    std::vector<QWidget*> forms;
    for (const FormEntry& entry : TheRegistry().forms)
        if (entry.form)
            forms.push_back(entry.form);
    return forms;
}

QString FormClassName(const QWidget* form)
{
    const int index = IndexOf(form);
    return index < 0 ? QString::fromLatin1(form->metaObject()->className())
                     : TheRegistry().forms[size_t(index)].className;
}

QWidget* FindFormByClassName(const QString& className)
{
    // With several living forms of one class, the one registered first wins.
    for (const FormEntry& entry : TheRegistry().forms)
        if (entry.form && entry.className == className)
            return entry.form;
    return nullptr;
}

std::vector<ControlProperties*> FormComponents(QWidget* form)
{
    Registry& registry = TheRegistry();
    const int index = IndexOf(form);
    if (index < 0)
        return {};
    CollectNewComponents(registry, index);
    std::vector<ControlProperties*> components;
    components.reserve(registry.forms[size_t(index)].components.size());
    for (const QPointer<QObject>& component : registry.forms[size_t(index)].components)
        if (component)
            if (ControlProperties* control = AsControl(component))
                components.push_back(control);
    return components;
}

ControlProperties* FindFormComponent(QWidget* form, const QString& name)
{
    Registry& registry = TheRegistry();
    const int index = IndexOf(form);
    if (index < 0)
        return nullptr;
    FormEntry& entry = registry.forms[size_t(index)];
    auto found = entry.byName.constFind(name);
    if (found == entry.byName.constEnd() || !*found) {
        CollectNewComponents(registry, index);
        // Looked up again because inserting into the hash may invalidate the earlier iterator. The
        // entry reference stays good, since the walk adds no forms.
        found = entry.byName.constFind(name);
        if (found == entry.byName.constEnd())
            return nullptr;
    }
    return AsControl(found->data());
}

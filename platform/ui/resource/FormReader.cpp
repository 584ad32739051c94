/*
 * Turns a parsed form resource into live components under a root that the caller passes in. The
 * whole text is parsed first, so a syntax error leaves the root untouched. Then one TFormReader
 * walks the object tree: it makes each child through the factory found for its class name and lets
 * the component read its own properties, serving as their context for handlers and references.
 * References to other components wait in a list until the tree is complete, and Loaded runs only
 * after they are resolved.
 */
#include "platform/ui/resource/FormResource.h"

#include "platform/core/AsciiText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TrackBar.h"

#include <string>
#include <utility>
#include <vector>

namespace Tarvex {
namespace {

std::string AtLine(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// One reading of one resource into its root: the components it makes,
// and the references to resolve once all of them exist.
class TFormReader final : public TReaderContext {
public:
    TFormReader(TComponent& root, const THandlerTable& handlers, const TComponentClasses& classes)
        : m_root(root)
        , m_handlers(handlers)
        , m_classes(classes)
    {
    }

    // An exception from any step ends the reading there: the root keeps its new name and the
    // components made so far, and nothing here rolls them back.
    void Read(const TResourceObject& top)
    {
        m_root.SetName(top.Name);
        m_root.SetLoading(true);
        ReadProperties(m_root, top);
        // The cast gives null when the root is no TWinControl; controls then get no parent until
        // the walk passes a TWinControl on the way down.
        ReadChildren(top, dynamic_cast<TWinControl*>(&m_root));
        // This has to come before the Loaded calls, so that a component finds its references in
        // place when Loaded runs.
        ResolveFixups();
        for (TComponent* component : m_made)
            component->Loaded();
        m_root.Loaded();
    }

    void AddFixup(std::string componentName, std::function<void(TComponent*)> resolve) override
    {
        // A fixup runs long after its property was read, so the line is kept with it; m_line still
        // holds the line of the property that ReadProperties is handing over.
        m_fixups.push_back(TFixup { std::move(componentName), std::move(resolve), m_line });
    }

protected:
    const THandler* FindHandler(std::string_view name) const override { return m_handlers.Find(name); }

private:
    struct TFixup {
        std::string Name;
        std::function<void(TComponent*)> Resolve;
        int Line { 0 };
    };

    void ReadProperties(TComponent& component, const TResourceObject& object)
    {
        for (const TResourceProperty& property : object.Properties) {
            m_line = property.Line;
            bool known = false;
            try {
                known = component.ReadProperty(property, *this);
            } catch (const EResourceError& error) {
                // Handler lookups and value helpers raise errors without a line, which is added
                // here. The unknown-property error below is raised outside the try and so gets its
                // line once.
                throw EResourceError(AtLine(property.Line, error.what()));
            }
            if (!known)
                throw EResourceError(AtLine(property.Line,
                    "Property " + property.Name + " does not exist in " + object.Name + ": " + object.ClassName));
        }
    }

    // Every component belongs to the root; its place in the control tree is
    // the nearest enclosing control that holds controls.
    void ReadChildren(const TResourceObject& object, TWinControl* parent)
    {
        for (const TResourceObject& child : object.Children) {
            const TComponentClasses::TFactory* factory = m_classes.Find(child.ClassName);
            if (!factory)
                throw EResourceError(AtLine(child.Line, "Class " + child.ClassName + " not found"));
            // Names must be unique in the whole resource, not just among siblings, because fixups
            // look components up by name through the root.
            if (m_root.FindComponent(child.Name) || EqualsIgnoreCase(child.Name, m_root.Name()))
                throw EResourceError(AtLine(child.Line, "A component named " + child.Name + " already exists"));
            TComponent* component = (*factory)(&m_root);
            if (!component)
                throw EResourceError(AtLine(child.Line, "Class " + child.ClassName + " made no component"));
            // A component is listed before its own children: if A holds B and C follows A, Loaded
            // runs on A, B, C and then the root.
            m_made.push_back(component);
            component->SetName(child.Name);
            component->SetLoading(true);
            auto* control = dynamic_cast<TControl*>(component);
            if (control && parent)
                control->SetParent(parent);
            ReadProperties(*component, child);
            auto* container = dynamic_cast<TWinControl*>(component);
            // Recursion is bounded by the nesting limit of the parser. A component that is no
            // TWinControl passes on the parent it was given, so controls nested in it land in the
            // nearest enclosing TWinControl.
            ReadChildren(child, container ? container : parent);
        }
    }

    void ResolveFixups()
    {
        for (const TFixup& fixup : m_fixups) {
            TComponent* target = m_root.FindComponent(fixup.Name);
            // A reference may name the form itself, which is matched apart from the components it
            // owns. A name found nowhere goes on as null, and the fixup decides whether that is an
            // error.
            if (!target && EqualsIgnoreCase(fixup.Name, m_root.Name()))
                target = &m_root;
            try {
                fixup.Resolve(target);
            } catch (const EResourceError& error) {
                throw EResourceError(AtLine(fixup.Line, error.what()));
            }
        }
    }

    TComponent& m_root;
    const THandlerTable& m_handlers;
    const TComponentClasses& m_classes;
    std::vector<TComponent*> m_made;
    std::vector<TFixup> m_fixups;
    int m_line { 0 };
};

template <typename T> void RegisterControl(TComponentClasses& classes, std::string className)
{
    classes.Register(std::move(className), [](TComponent* owner) -> TComponent* { return MakeOwned<T>(owner); });
}

} // namespace

// The map's std::less<> lets a string_view be looked up without building a string. Letter case
// counts here, unlike in component names, and the pointer is good only while the table keeps the
// entry.
const THandler* THandlerTable::Find(std::string_view name) const
{
    const auto found = m_handlers.find(name);
    return found != m_handlers.end() ? &found->second : nullptr;
}

// Letter case counts: "TPanel" is found, "tpanel" is not, and ReadChildren then reports the class
// as not found.
const TComponentClasses::TFactory* TComponentClasses::Find(std::string_view className) const
{
    const auto found = m_factories.find(className);
    return found != m_factories.end() ? &found->second : nullptr;
}

// Returned by value, so a caller can register further classes in its own copy, or replace one of
// these by registering the same name again.
TComponentClasses TComponentClasses::Standard()
{
    TComponentClasses classes;
    RegisterControl<TPanel>(classes, "TPanel");
    RegisterControl<TGroupBox>(classes, "TGroupBox");
    RegisterControl<TLabel>(classes, "TLabel");
    RegisterControl<TButton>(classes, "TButton");
    RegisterControl<TCheckBox>(classes, "TCheckBox");
    RegisterControl<TEdit>(classes, "TEdit");
    RegisterControl<TComboBox>(classes, "TComboBox");
    RegisterControl<TTrackBar>(classes, "TTrackBar");
    RegisterControl<TImage>(classes, "TImage");
    return classes;
}

void ReadFormResource(
    TComponent& root, std::string_view text, const THandlerTable& handlers, const TComponentClasses& classes)
{
    const TResourceObject top = ParseFormResource(text);
    TFormReader(root, handlers, classes).Read(top);
}

} // namespace Tarvex

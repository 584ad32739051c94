#pragma once

#include "platform/core/Exception.h"
#include "platform/ui/Component.h"
#include "platform/ui/Events.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Tarvex {

// A form resource in its text shape:
//
//   object Form1: TForm1
//     Left = 305
//     Caption = 'Tarvex 3.0.1 - Configuration'
//     Font.Style = [fsUnderline]
//     OnCreate = FormCreate
//     object Panel2: TPanel
//       ...
//     end
//   end
//
// Values are integers, 'quoted strings' (with '' for a quote and #nn
// character codes between pieces), True/False, identifiers (enumeration
// members, component names, handler names), [sets] and (string lists).

class EResourceError : public Exception {
public:
    using Exception::Exception;
};

struct TIdentifier {
    std::string Name;
    friend bool operator==(const TIdentifier&, const TIdentifier&) = default;
};
struct TSetValue {
    std::vector<std::string> Members;
    friend bool operator==(const TSetValue&, const TSetValue&) = default;
};
struct TStringListValue {
    std::vector<std::string> Items;
    friend bool operator==(const TStringListValue&, const TStringListValue&) = default;
};
using TResourceValue = std::variant<std::int64_t, std::string, bool, TIdentifier, TSetValue, TStringListValue>;

struct TResourceProperty {
    std::string Name; // may be dotted: "Font.Style"
    TResourceValue Value;
    int Line { 0 };
};

struct TResourceObject {
    std::string Name;
    std::string ClassName;
    std::vector<TResourceProperty> Properties;
    std::vector<TResourceObject> Children;
    int Line { 0 };
};

// Raises EResourceError (with the line) on text it cannot read.
TResourceObject ParseFormResource(std::string_view text);

// Event handlers of a form, by name, for binding "OnX = HandlerName".
using THandler =
    std::variant<TNotifyEvent, TMouseEvent, TMouseMoveEvent, TKeyEvent, TKeyPressEvent, TCloseQueryEvent, TCloseEvent>;

class THandlerTable {
public:
    void Add(std::string name, THandler handler) { m_handlers.insert_or_assign(std::move(name), std::move(handler)); }
    const THandler* Find(std::string_view name) const;

private:
    std::map<std::string, THandler, std::less<>> m_handlers;
};

// Classes the reader can make, by class name.
class TComponentClasses {
public:
    using TFactory = std::function<TComponent*(TComponent* owner)>;
    void Register(std::string className, TFactory factory)
    {
        m_factories.insert_or_assign(std::move(className), std::move(factory));
    }
    const TFactory* Find(std::string_view className) const;
    // The platform's own controls: TPanel, TGroupBox, TLabel, TButton,
    // TCheckBox, TEdit, TComboBox, TTrackBar, TImage.
    static TComponentClasses Standard();

private:
    std::map<std::string, TFactory, std::less<>> m_factories;
};

// What a component's property reader can ask of the reader.
class TReaderContext {
public:
    virtual ~TReaderContext() = default;
    // The handler of that name; EResourceError when missing or of another
    // event type than T.
    template <typename T> T Handler(std::string_view name) const
    {
        const THandler* handler = FindHandler(name);
        if (!handler || !std::holds_alternative<T>(*handler))
            throw EResourceError("Invalid event handler '" + std::string(name) + "'");
        return std::get<T>(*handler);
    }
    // Calls resolve with the component of that name (owned by the root)
    // once the whole resource has been read; null when there is none.
    virtual void AddFixup(std::string componentName, std::function<void(TComponent*)> resolve) = 0;

protected:
    virtual const THandler* FindHandler(std::string_view name) const = 0;
};

// Reads a resource into root (the object the resource's top object names):
// makes every child with root as owner and its enclosing control as parent,
// sets properties through TComponent::ReadProperty (EResourceError for an
// unknown one), resolves component references, then calls Loaded on every
// component made, in creation order, and last on root.
void ReadFormResource(
    TComponent& root, std::string_view text, const THandlerTable& handlers, const TComponentClasses& classes);

} // namespace Tarvex

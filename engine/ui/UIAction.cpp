/*
 * Turns bindings stored as names and text into calls on live objects. Resolve finds the target,
 * the action and the component, then MakeArgument converts the argument; the first failure ends
 * that binding with a message. CheckActions does this without calling anything, and RunActions
 * does it afresh before each call, so nothing looked up is kept between runs.
 */
#include "engine/ui/UIAction.h"

#include <strings.h>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

namespace {

constexpr std::string_view kGameObject = "GameObject";
constexpr std::string_view kSetActive = "SetActive";

// A binding looked up: what to call and with what.
struct Resolved {
    GameObject* object = nullptr;
    Component* component = nullptr;      // null for GameObject.SetActive
    const ActionDesc* action = nullptr;  // null for GameObject.SetActive
    Value argument;
};

// The whole text must be a number: "12" is read, but "12px" fails because parsing stops before the
// end, and so does " 12", as from_chars skips no spaces.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Accepts 1, 0, true and false, the words in either case; out is left alone when the text is none
// of these.
bool ParseBool(const std::string& text, bool& out) {
    if (text == "1" || strcasecmp(text.c_str(), "true") == 0) return out = true, true;
    if (text == "0" || strcasecmp(text.c_str(), "false") == 0) return out = false, true;
    return false;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

// The argument of a call: the binding's text read as `kind`, or the dynamic value when the
// text is empty, or the kind's zero value.
bool MakeArgument(ArgKind kind, const std::string& text, const Value* dynamic, Value& out,
                  std::string& error) {
    if (kind == ArgKind::None) return out = std::monostate{}, true;
    // Text written in the binding wins over the dynamic value, so a slider bound with argument "5"
    // sends 5 wherever it is dragged.
    if (text.empty() && dynamic) {
        // A slider passes a float, so an action taking an int gets the nearest whole number: 2.6
        // arrives as 3.
        if (kind == ArgKind::Int && std::holds_alternative<float>(*dynamic))
            return out = static_cast<int>(std::lround(std::get<float>(*dynamic))), true;
        if (kind == ArgKind::Float && std::holds_alternative<int>(*dynamic))
            return out = static_cast<float>(std::get<int>(*dynamic)), true;
        out = *dynamic;
        return true;
    }
    // Reached with empty text only when there is no dynamic value; the number and bool cases then
    // skip parsing and keep their zero.
    bool ok = true;
    switch (kind) {
        case ArgKind::Int: {
            int v = 0;
            ok = text.empty() || ParseNumber(text, v);
            out = v;
            break;
        }
        case ArgKind::Float: {
            float v = 0.0f;
            ok = text.empty() || ParseNumber(text, v);
            out = v;
            break;
        }
        case ArgKind::Bool: {
            bool v = false;
            ok = text.empty() || ParseBool(text, v);
            out = v;
            break;
        }
        case ArgKind::String:
            out = text;
            break;
        case ArgKind::None:
            break;
    }
    if (!ok) error = Str("argument '", text, "' is not ", ArgKindName(kind));
    return ok;
}

// Returns the first match in component order, passing over components already marked destroyed;
// null if there is none.
Component* FindComponentOfType(GameObject& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        if (!c->state().destroyed && type.isInstanceOf(c.get())) return c.get();
    return nullptr;
}

// On success out.object is set, and component and action are either both set or, for
// GameObject.SetActive, both null. On failure out may be partly filled and only error is
// meaningful.
bool Resolve(const UIAction& binding, const Value* dynamic, Resolved& out, std::string& error) {
    GameObject* object = binding.target.get();
    if (!object) return error = "no target object", false;
    out.object = object;
    // GameObject is handled before the registry look-up because SetActive is called on the object
    // directly, not through a registered action.
    if (binding.component == kGameObject) {
        if (binding.action != kSetActive)
            return error = Str("GameObject has no action '", binding.action, "'"), false;
        return MakeArgument(ArgKind::Bool, binding.argument, dynamic, out.argument, error);
    }
    const TypeInfo* type = TypeRegistry::Get().Find(binding.component);
    if (!type) return error = Str("unknown component type '", binding.component, "'"), false;
    // The action is looked up on the type before the object is searched, so a misspelt action is
    // reported as such even if the target also lacks the component.
    out.action = type->FindAction(binding.action);
    if (!out.action)
        return error = Str(binding.component, " has no action '", binding.action, "'"), false;
    out.component = FindComponentOfType(*object, *type);
    if (!out.component)
        return error = Str("target ", object->transform()->Path(), " has no ", binding.component),
               false;
    return MakeArgument(out.action->arg, binding.argument, dynamic, out.argument, error);
}

// The index counts from zero: "onValueChanged[1]" is the second binding in the list.
void LogBroken(const Component& owner, const char* listName, size_t index,
               const std::string& error) {
    Log::Error(Str(owner.TypeName(), " ", owner.transform()->Path(), ": ", listName, "[", index,
                   "]: ", error));
}

}  // namespace

void RegisterUIActionRecord() {
    RegisterRecord<UIAction>("UIAction", [](RecordBuilder<UIAction>& r) {
        r.Field("target", &UIAction::target)
            .Field("component", &UIAction::component)
            .Field("action", &UIAction::action)
            .Field("argument", &UIAction::argument);
    });
}

// Returns true when every binding resolves, and so for an empty list. It goes on after a failure
// so that all broken bindings are logged at once.
bool CheckActions(const std::vector<UIAction>& actions, const Component& owner,
                  const char* listName) {
    bool sound = true;
    for (size_t i = 0; i < actions.size(); ++i) {
        Resolved resolved;
        std::string error;
        // There is no dynamic value yet, so a binding with an empty argument is tried with its
        // kind's zero value and passes.
        if (!Resolve(actions[i], nullptr, resolved, error)) {
            LogBroken(owner, listName, i, error);
            sound = false;
        }
    }
    return sound;
}

void RunActions(const std::vector<UIAction>& actions, const Component& owner, const char* listName,
                const Value* dynamicArgument) {
    // Copied: an action may change the list (or destroy its owner) while it runs.
    const std::vector<UIAction> list = actions;
    for (size_t i = 0; i < list.size(); ++i) {
        Resolved r;
        std::string error;
        // Resolved just before its own call, so a binding sees what earlier ones did, such as
        // destroying its component. A broken one is logged and the rest still run.
        if (!Resolve(list[i], dynamicArgument, r, error)) {
            LogBroken(owner, listName, i, error);
            continue;
        }
        // No component means GameObject.SetActive, the one call made without a registered action.
        if (!r.component) {
            r.object->SetActive(std::get<bool>(r.argument));
            continue;
        }
        World::SafeCall(r.component, list[i].action.c_str(),
                        [&] { r.action->invoke(r.component, r.argument); });
    }
}

}  // namespace eng

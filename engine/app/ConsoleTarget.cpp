/*
 * Turns the text of a console line into something that can be read, written or called.
 * ParseExpression splits the text into path, type and steps, FindComponent picks the live
 * component, and Place walks the steps one at a time, replacing its current ConsolePlace at each.
 * The result holds either a raw address or read and write closures, and Read, Text and Write
 * choose between them. Places keep plain pointers to components and lists, so use one at once
 * rather than storing it across frames. Failures met here leave through Fail as a ConsoleError.
 */
#include "engine/app/ConsoleTarget.h"

#include <charconv>
#include <vector>

#include "engine/app/ValueText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// One step after the type: `.name` or `[index]`.
struct Segment {
    std::string name;  // empty for an index
    // Meaningful only when name is empty; a named step leaves it at 0.
    size_t index = 0;
};

// The parsed text. ParseExpression returns it only with a non-empty typeName and at least one
// segment, the first of them named, so callers read segments[0].name unchecked.
struct Expression {
    std::string path;  // empty: no PATH given
    std::string typeName;
    std::vector<Segment> segments;
};

// Being noreturn, it lets callers use a pointer straight after the check that calls it, and lets
// functions end in it without a return value.
[[noreturn]] void Fail(const std::string& message) {
    throw ConsoleError(message);
}

// Splits by position only, without looking anything up. For example `A/B:Bag.items[2].name` gives
// path `A/B`, type `Bag` and the segments items, index 2 and name.
Expression ParseExpression(std::string_view text) {
    Expression e;
    // The last colon separates the path, so an object name may itself contain colons.
    if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        e.path = std::string(text.substr(0, colon));
        text.remove_prefix(colon + 1);
        if (e.path.empty()) Fail(Str("empty object path in '", text, "'"));
    }
    const size_t typeEnd = text.find_first_of(".[");
    e.typeName = std::string(text.substr(0, typeEnd));
    if (e.typeName.empty()) Fail(Str("expected Type.field, got '", text, "'"));
    // With no `.` or `[` this is npos, so the loop is skipped and the empty segment list is
    // refused below.
    size_t at = typeEnd;
    while (at < text.size()) {
        if (text[at] == '.') {
            const size_t end = text.find_first_of(".[", at + 1);
            Segment s;
            // When no further separator exists, end is npos and the count is huge; substr clamps
            // it to the rest of the text, and at = end then stops the loop.
            s.name = std::string(text.substr(at + 1, end - at - 1));
            if (s.name.empty()) Fail(Str("empty field name in '", text, "'"));
            e.segments.push_back(std::move(s));
            at = end;
        } else {
            const size_t close = text.find(']', at);
            const std::string_view digits = text.substr(at + 1, close - at - 1);
            Segment s;
            auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), s.index);
            // from_chars stops at the first non-digit and reports overflow, so `[2x]`, `[-1]`,
            // `[]`, a missing bracket and a number too big for size_t all end here.
            if (close == std::string_view::npos || digits.empty() || error != std::errc() ||
                end != digits.data() + digits.size())
                Fail(Str("bad index in '", text, "': expected [number]"));
            e.segments.push_back(std::move(s));
            at = close + 1;
        }
    }
    // Refuses a bare `Type` and also `Type[0]`, since a component has to be entered through a
    // named field.
    if (e.segments.empty() || e.segments.front().name.empty())
        Fail(Str("expected Type.field, got '", text, "'"));
    return e;
}

// A plain field becomes an address inside owner. A property has none, so it gets closures that
// hold references to the field description and the owner; both must outlive the place.
ConsolePlace FieldPlace(const FieldDesc& field, void* owner, std::string label) {
    ConsolePlace p;
    p.label = std::move(label);
    p.type = field.type;
    if (!field.IsProperty()) {
        p.address = field.address(owner);
        return p;
    }
    p.read = [&field, owner] { return field.get(owner); };
    // Without a setter, write stays empty, which is how ConsolePlace::Write recognises a read-only
    // property.
    if (field.set) p.write = [&field, owner](const Value& v) { field.set(owner, v); };
    return p;
}

// Leaves both address and write unset, so Write refuses the place while Read and Text go through
// the closure.
ConsolePlace ReadOnly(std::string label, ValueKind kind, std::function<Value()> read) {
    ConsolePlace p;
    p.label = std::move(label);
    p.type = detail::BuiltinDesc(kind);
    p.read = std::move(read);
    return p;
}

// The values every referenced object offers; null when `name` is none of them.
bool ObjectValue(GameObject* object, const std::string& name, const std::string& label,
                 ConsolePlace& out) {
    // The closures query the object each time they run, so they need it to stay alive. An unknown
    // name returns false and leaves out untouched, so the caller can word the error.
    if (name == "activeSelf")
        out = ReadOnly(label, ValueKind::Bool, [object] { return object->activeSelf(); });
    else if (name == "activeInHierarchy")
        out = ReadOnly(label, ValueKind::Bool, [object] { return object->activeInHierarchy(); });
    else if (name == "name")
        out = ReadOnly(label, ValueKind::String, [object] { return object->name(); });
    else if (name == "tag")
        out = ReadOnly(label, ValueKind::String, [object] { return object->tag(); });
    else if (name == "path")
        out = ReadOnly(label, ValueKind::String, [object] { return object->transform()->Path(); });
    else
        return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// ConsolePlace

Value ConsolePlace::Read() const {
    return address ? ReadValue(*type, address) : read();
}

std::string ConsolePlace::Text() const {
    return address ? FormatStored(*type, address) : FormatValue(*type, read());
}

void ConsolePlace::Write(std::string_view text) const {
    // Checked before parsing, so a read-only place reports that even when the text is also
    // malformed. A place with an address is always writable.
    if (!address && !write) Fail(Str(label, " is read-only"));
    Value value;
    std::string error;
    // The text is parsed in full before anything is stored, so a parse error leaves the old value
    // in place.
    if (!ParseValue(*type, text, value, error)) Fail(Str("bad value for ", label, ": ", error));
    if (!address) {
        write(value);
        return;
    }
    if (!WriteValue(*type, address, value, error)) Fail(Str("bad value for ", label, ": ", error));
}

// ---------------------------------------------------------------------------------------
// ConsoleTarget

GameObject* ConsoleTarget::Object(std::string_view path) const {
    GameObject* object = world_.FindByPath(path);
    if (!object) Fail(Str("no object at '", path, "'"));
    return object;
}

ConsoleComponent ConsoleTarget::FindComponent(std::string_view path,
                                              std::string_view typeName) const {
    // The type is looked up first, so a misspelt type is reported as such even when the path is
    // wrong too.
    const TypeInfo* info = registry_.Find(typeName);
    if (!info) Fail(Str("unknown type '", typeName, "'"));
    // Accepts derived types as well, and skips components already marked destroyed that are still
    // in their object's list.
    auto isLive = [info](const Component* c) {
        return !c->state().destroyed && info->isInstanceOf(c);
    };
    // An explicit path takes the first match on that object and does not test whether it is
    // active, unlike the scene search below.
    if (!path.empty()) {
        GameObject* object = Object(path);
        for (const auto& c : object->components())
            if (isLive(c.get())) return {c.get(), info};
        Fail(Str("no ", typeName, " on '", path, "'"));
    }
    // A type may have no instance getter, or one that returns null at the moment; both cases go on
    // to the scene search.
    if (info->instance) {
        if (Component* instance = info->instance()) return {instance, info};
    }
    for (const auto& object : world_.objects()) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components())
            if (isLive(c.get())) return {c.get(), info};
    }
    Fail(Str("no active ", typeName, " in the scene"));
}

// Serves fields and actions alike: the member function passed as find decides which, and Member is
// deduced from it. The named type is asked first, so its member wins over one of the same name on
// the derived type.
template <class Member>
const Member* ConsoleTarget::FindMember(const ConsoleComponent& target,
                                        const Member* (TypeInfo::*find)(std::string_view) const,
                                        std::string_view name) const {
    // info is null when a reference's declared target type is not registered; the component's own
    // type is then the only one asked.
    if (target.info) {
        if (const Member* member = (target.info->*find)(name)) return member;
    }
    const TypeInfo* actual = registry_.Of(target.component);
    return actual && actual != target.info ? (actual->*find)(name) : nullptr;
}

// The caller has already limited root to `Time` or `Scene`, so the else branch below means Scene.
ConsolePlace ConsoleTarget::EngineValue(std::string_view root, std::string_view name,
                                        std::string_view expression) const {
    const std::string label(expression);
    if (root == "Time") {
        if (name == "timeScale") {
            ConsolePlace p = ReadOnly(label, ValueKind::Float, [] { return Time::timeScale(); });
            // std::get<float> relies on the place's Float type, by which Write parses the text.
            p.write = [](const Value& v) { Time::SetTimeScale(std::get<float>(v)); };
            return p;
        }
        if (name == "time") return ReadOnly(label, ValueKind::Float, [] { return Time::time(); });
        if (name == "deltaTime")
            return ReadOnly(label, ValueKind::Float, [] { return Time::deltaTime(); });
        if (name == "unscaledTime")
            return ReadOnly(label, ValueKind::Float, [] { return Time::unscaledTime(); });
        if (name == "frameCount")
            return ReadOnly(label, ValueKind::Int,
                            [] { return static_cast<int>(Time::frameCount()); });
    } else {
        // The active scene is looked up when the value is read, not when the place is made. The
        // closure holds this, so the target must outlive the place.
        if (name == "name")
            return ReadOnly(label, ValueKind::String,
                            [this] { return world_.scenes().activeScene().name; });
        if (name == "index")
            return ReadOnly(label, ValueKind::Int,
                            [this] { return world_.scenes().activeScene().buildIndex; });
    }
    Fail(Str("unknown value '", expression, "'"));
}

ConsolePlace ConsoleTarget::Place(std::string_view expression) const {
    const Expression e = ParseExpression(expression);
    // A registered type called Time or Scene takes precedence over these built-in names.
    const bool engineRoot =
        (e.typeName == "Time" || e.typeName == "Scene") && !registry_.Find(e.typeName);
    if (engineRoot) {
        // Engine values belong to no object and have no parts, so both `X:Time.time` and
        // `Time.time.x` are refused.
        if (!e.path.empty() || e.segments.size() != 1)
            Fail(Str("unknown value '", expression, "'"));
        return EngineValue(e.typeName, e.segments[0].name, expression);
    }

    const ConsoleComponent target = FindComponent(e.path, e.typeName);
    const std::string& first = e.segments[0].name;
    const FieldDesc* field = FindMember(target, &TypeInfo::FindField, first);
    if (!field) {
        // Looked up only to give a more helpful message when the name is an action rather than a
        // field.
        if (FindMember(target, &TypeInfo::FindAction, first))
            Fail(Str(e.typeName, ".", first, " is an action: use call"));
        Fail(Str(e.typeName, " has no field '", first, "'"));
    }
    std::string label = e.typeName + "." + first;
    ConsolePlace place = FieldPlace(*field, target.component, label);

    // Starts at 1 because the first segment is already resolved. In each pass label is extended to
    // include the current step while place.label still names the value before it; the errors use
    // whichever of the two is at fault.
    for (size_t i = 1; i < e.segments.size(); ++i) {
        const Segment& s = e.segments[i];
        const TypeDesc& type = *place.type;
        if (s.name.empty()) {
            label += Str("[", s.index, "]");
            if (type.kind != ValueKind::List)
                Fail(Str(place.label, " is not a list; it cannot be indexed"));
            const size_t size = type.listSize(place.address);
            // Must come before listAt. A list of 3 accepts indexes 0 to 2, and `[3]` fails here.
            if (s.index >= size) Fail(Str(label, ": index out of range (the list has ", size, ")"));
            ConsolePlace element;
            element.label = label;
            element.type = type.element;
            element.address = type.listAt(place.address, s.index);
            place = std::move(element);
            continue;
        }
        label += "." + s.name;
        if (type.kind == ValueKind::Record) {
            const FieldDesc* member = type.FindField(s.name);
            if (!member) Fail(Str(place.label, " (", type.name, ") has no field '", s.name, "'"));
            // The record's own address acts as the owner, so writing a plain member changes the
            // original record and not a copy.
            place = FieldPlace(*member, place.address, label);
        } else if (type.kind == ValueKind::List && s.name == "Count") {
            // The pointers are copied out because place is overwritten by this assignment; the
            // closure then counts the list afresh at every read.
            void* list = place.address;
            const TypeDesc* listType = &type;
            place = ReadOnly(label, ValueKind::Int, [listType, list] {
                return static_cast<int>(listType->listSize(list));
            });
        } else if (type.kind == ValueKind::Ref) {
            // A reference is stored as an id, so it is resolved to a live object before the step
            // can continue.
            eng::Object* object = eng::Object::Resolve(std::get<ObjectId>(place.Read()));
            if (!object) Fail(Str(place.label, " is null"));
            GameObject* owner = dynamic_cast<GameObject*>(object);
            if (auto* component = dynamic_cast<Component*>(object)) {
                owner = component->gameObject();
                const ConsoleComponent referenced{component, registry_.Find(type.refTarget)};
                // The component's fields come before the object's values, so a component field
                // called `name` hides the object's name.
                if (const FieldDesc* member =
                        FindMember(referenced, &TypeInfo::FindField, s.name)) {
                    place = FieldPlace(*member, component, label);
                    continue;
                }
            }
            ConsolePlace value;
            if (!ObjectValue(owner, s.name, label, value))
                Fail(Str(place.label, " (", type.refTarget, ") has no field '", s.name, "'"));
            place = std::move(value);
        } else {
            Fail(Str(place.label, " is a ", KindName(type.kind), "; it has no field '", s.name,
                     "'"));
        }
    }
    return place;
}

// Unlike Place, this gives the built-in Time and Scene names no special treatment. The returned
// action is never null, since an unknown one throws.
std::pair<ConsoleComponent, const ActionDesc*> ConsoleTarget::Action(
    std::string_view expression) const {
    const Expression e = ParseExpression(expression);
    // The parser has ensured the first segment is a name, so counting the segments is enough to
    // refuse `Type.field.Action` or an index.
    if (e.segments.size() != 1) Fail(Str("expected [PATH:]Type.Action, got '", expression, "'"));
    const ConsoleComponent target = FindComponent(e.path, e.typeName);
    const ActionDesc* action = FindMember(target, &TypeInfo::FindAction, e.segments[0].name);
    if (!action) Fail(Str(e.typeName, " has no action '", e.segments[0].name, "'"));
    return {target, action};
}

}  // namespace eng

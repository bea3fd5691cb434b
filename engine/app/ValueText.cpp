/*
 * Converts reflected field values to text and back, choosing the form by the kind in the TypeDesc.
 * FormatStored descends through lists and records and hands each scalar to FormatValue, which
 * dispatches on what the variant holds. ParseValue trims the text, passes it to the small parsers
 * and sets its result only on success; it refuses whole lists and records, which can therefore be
 * printed but not read. References go through live objects: reading looks a path up in the current
 * World, printing resolves the id.
 */
#include "engine/app/ValueText.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"

namespace eng {
namespace {

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text made only of blanks ends here; substr with a start of npos would throw.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// -0 prints as 0: the two compare equal, and the sign there only misleads.
std::string FloatText(float value) {
    return ShortestFloatText(value == 0.0f ? 0.0f : value);
}

std::string Numbers(const float* values, int count) {
    std::string text = "(";
    for (int i = 0; i < count; ++i) {
        if (i) text += ", ";
        text += FloatText(values[i]);
    }
    return text + ")";
}

bool ParseInt(std::string_view text, int& out) {
    // from_chars takes a leading '-' but not a '+', so one '+' is dropped first. A lone "+" leaves
    // nothing and fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseFloat(std::string_view text, float& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "(1, 2, 3)", "1, 2, 3" or "1 2 3": exactly `count` numbers.
bool ParseNumbers(std::string_view text, int count, float* out) {
    text = Trim(text);
    // Brackets come off only as a pair: "(1, 2" keeps its '(' and then fails as a number.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = text.substr(1, text.size() - 2);
    int read = 0;
    while (true) {
        text = Trim(text);
        if (text.empty()) break;
        const size_t end = text.find_first_of(", \t");
        // The count is tested before out[read] is touched, so a surplus number fails instead of
        // being written past the caller's array. Numbers already read stay in `out` on failure,
        // which is why ParseValue passes locals.
        if (read == count || !ParseFloat(text.substr(0, end), out[read])) return false;
        ++read;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end);
        // Blanks go before the comma is looked for, so "1 , 2" reads like "1,2". Only one comma is
        // dropped: "1,,2" leaves ",2", whose first piece is empty and fails.
        text = Trim(text);
        if (!text.empty() && text.front() == ',') text.remove_prefix(1);
    }
    return read == count;
}

std::string EnumText(const TypeDesc& type, int value) {
    for (const EnumEntry& e : type.enumEntries)
        if (e.value == value) return e.name;
    // A value with no entry prints as its number, which ParseEnum reads back.
    return std::to_string(value);
}

// Names must match exactly, case included. Other text is tried as an integer, which is accepted
// whether or not an entry has that value.
bool ParseEnum(const TypeDesc& type, std::string_view text, int& out) {
    for (const EnumEntry& e : type.enumEntries) {
        if (e.name == text) {
            out = e.value;
            return true;
        }
    }
    return ParseInt(text, out);
}

// The object at `path` as the reference type takes it: the object itself, or its component
// of the reference's type.
Object* RefTargetAt(const TypeDesc& type, std::string_view path) {
    // Having no current World gives the same result as an unknown path: no target.
    GameObject* object = World::HasCurrent() ? World::Current().FindByPath(path) : nullptr;
    if (!object) return nullptr;
    if (type.accepts(object)) return object;
    // The first matching component wins, so a second one of the same type cannot be reached by
    // path. Components already marked destroyed may still be listed and are passed over.
    for (const auto& component : object->components())
        if (!component->state().destroyed && type.accepts(component.get())) return component.get();
    return nullptr;
}

// The wording completes ParseValue's message, as in "'abc' is not an integer".
std::string Expected(const TypeDesc& type) {
    switch (type.kind) {
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int:
            return "an integer";
        case ValueKind::Float:
            return "a number";
        case ValueKind::Vec2:
            return "a vector (x, y)";
        case ValueKind::Vec3:
            return "a vector (x, y, z)";
        case ValueKind::Quat:
            return "a quaternion (x, y, z, w)";
        case ValueKind::Color:
            return "a colour (r, g, b, a)";
        case ValueKind::Enum: {
            std::string names;
            for (const EnumEntry& e : type.enumEntries)
                names += (names.empty() ? "" : ", ") + e.name;
            return Str("one of ", type.name, " (", names, ") or its number");
        }
        default:
            return Str("a ", KindName(type.kind));
    }
}

}  // namespace

std::string Unquote(std::string_view text) {
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        // Drops a backslash and keeps whatever follows it, so "a\"b" gives a"b. The bound spares a
        // backslash standing right before the closing quote: it is kept as text, since skipping it
        // would add the closing quote to the result.
        if (text[i] == '\\' && i + 2 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

std::string ObjectText(ObjectId id) {
    Object* object = Object::Resolve(id);
    // A component prints the path of its object, and RefTargetAt finds the component again by the
    // reference's type. An id that resolves to nothing fails both casts and prints as "null".
    if (auto* go = dynamic_cast<GameObject*>(object)) return go->transform()->Path();
    if (auto* component = dynamic_cast<Component*>(object)) return component->transform()->Path();
    return "null";
}

std::string FormatValue(const TypeDesc& type, const Value& value) {
    struct Visitor {
        const TypeDesc& type;
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const {
            // An enum is held as a plain int in the variant, so only the type's kind tells the two
            // apart.
            return type.kind == ValueKind::Enum ? EnumText(type, i) : std::to_string(i);
        }
        std::string operator()(float f) const { return FloatText(f); }
        std::string operator()(const std::string& s) const { return s; }
        // Numbers reads onward from the first component's address, so this and the similar
        // overloads rely on the components lying side by side in memory.
        std::string operator()(const glm::vec2& v) const { return Numbers(&v.x, 2); }
        std::string operator()(const glm::vec3& v) const { return Numbers(&v.x, 3); }
        std::string operator()(const glm::quat& q) const {
            // Copied out by name because the memory order of glm::quat depends on how glm is
            // configured; the text is always x, y, z, w.
            const float xyzw[4] = {q.x, q.y, q.z, q.w};
            return Numbers(xyzw, 4);
        }
        std::string operator()(const Color& c) const { return Numbers(&c.r, 4); }
        std::string operator()(ObjectId id) const { return ObjectText(id); }
    };
    return std::visit(Visitor{type}, value);
}

std::string FormatStored(const TypeDesc& type, const void* address) {
    if (type.kind == ValueKind::List) {
        // The const is cast away to call the type's accessors; this function only reads through
        // them.
        void* list = const_cast<void*>(address);
        std::string text = "[";
        for (size_t i = 0, n = type.listSize(list); i < n; ++i)
            text += (i ? ", " : "") + FormatStored(*type.element, type.listAt(list, i));
        return text + "]";
    }
    if (type.kind == ValueKind::Record) {
        void* record = const_cast<void*>(address);
        std::string text = "{";
        // The text starts as "{", so a size above 1 means a field has been written and a comma is
        // due. A record without fields prints "{}".
        for (const FieldDesc& f : type.fields)
            text += (text.size() > 1 ? ", " : "") + f.name + ": " +
                    FormatStored(*f.type, f.address(record));
        return text + "}";
    }
    return FormatValue(type, ReadValue(type, address));
}

bool ParseValue(const TypeDesc& type, std::string_view text, Value& out, std::string& error) {
    text = Trim(text);
    bool ok = false;
    switch (type.kind) {
        case ValueKind::Bool:
            ok = text == "true" || text == "false";
            if (ok) out = text == "true";
            break;
        case ValueKind::Int: {
            int i = 0;
            ok = ParseInt(text, i);
            if (ok) out = i;
            break;
        }
        case ValueKind::Float: {
            float f = 0.0f;
            ok = ParseFloat(text, f);
            if (ok) out = f;
            break;
        }
        case ValueKind::String:
        case ValueKind::Custom:
            // Cannot fail, so it skips the shared error below. Blanks around the text are already
            // trimmed; those inside quotes survive.
            out = Unquote(text);
            return true;
        case ValueKind::Vec2: {
            glm::vec2 v;
            ok = ParseNumbers(text, 2, &v.x);
            if (ok) out = v;
            break;
        }
        case ValueKind::Vec3: {
            glm::vec3 v;
            ok = ParseNumbers(text, 3, &v.x);
            if (ok) out = v;
            break;
        }
        case ValueKind::Quat: {
            float xyzw[4];
            ok = ParseNumbers(text, 4, xyzw);
            // The glm::quat constructor takes w first while the text has it last: "(0, 0, 0, 1)"
            // becomes quat(1, 0, 0, 0), no rotation.
            if (ok) out = glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
            break;
        }
        case ValueKind::Color: {
            Color c;
            ok = ParseNumbers(text, 4, &c.r);
            if (ok) out = c;
            break;
        }
        case ValueKind::Enum: {
            int i = 0;
            ok = ParseEnum(type, text, i);
            if (ok) out = i;
            break;
        }
        case ValueKind::Ref: {
            // Tested before unquoting, so an object whose path really is null can still be named
            // by writing it in quotes.
            if (text == "null") {
                out = ObjectId{};
                return true;
            }
            const std::string path = Unquote(text);
            if (Object* target = RefTargetAt(type, path)) {
                out = target->id();
                return true;
            }
            error = Str("no ", type.refTarget, " at '", path, "'");
            return false;
        }
        case ValueKind::List:
        case ValueKind::Record:
            error =
                Str("a whole ", KindName(type.kind), " cannot be set; name one of its elements");
            return false;
    }
    // Shared by the kinds that break out of the switch; references, lists and records return
    // earlier with messages of their own.
    if (!ok) error = Str("'", text, "' is not ", Expected(type));
    return ok;
}

}  // namespace eng

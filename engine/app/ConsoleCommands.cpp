// The console's built-in commands: scene, frames, seconds, get, set, call, active, pref,
// expect, echo. Other modules add theirs with Console::AddCommand.

#include <charconv>
#include <cmath>
#include <map>

#include "engine/app/Console.h"
#include "engine/app/ValueText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"

namespace eng {
namespace {

using Table = std::map<std::string, Console::Handler, std::less<>>;

// [[noreturn]] lets functions such as ParseOp end in a call to this without returning a value. The
// throw leaves the handler, so code after a failed check can rely on the check having held.
[[noreturn]] void Fail(const std::string& message) {
    throw ConsoleError(message);
}

// The one word a command takes; more is an error.
std::string OneWord(std::string_view args, const char* usage) {
    // NextWord keeps a quoted text together, so `scene "Level 2"` passes while `scene Level 2`
    // leaves a "2" over and gets the usage message. The quotes are still on during the test and
    // come off only in the return.
    const auto [word, rest] = Console::NextWord(args);
    if (word.empty() || !rest.empty()) Fail(Str("usage: ", usage));
    return Unquote(word);
}

// ---------------------------------------------------------------------------------------
// Frames and scenes

void SceneCommand(Console& console, std::string_view args) {
    const std::string name = OneWord(args, "scene NAME|INDEX");
    std::vector<std::string> errors;
    // A failed load throws below with every collected error on its own indented line, so no frame
    // runs after it.
    if (!console.world().scenes().LoadNow(name, errors)) {
        std::string message = Str("cannot load scene '", name, "'");
        for (const std::string& e : errors)
            message += "\n    " + e;
        Fail(message);
    }
    console.RunFrames(1);
}

void FramesCommand(Console& console, std::string_view args) {
    const long long count = Console::ParseCount(OneWord(args, "frames N"), "frames");
    // ParseCount has already refused negatives and text that is not a number. The limit is checked
    // before the first frame, so a line that asks for too much is refused whole and not cut short.
    if (count > Console::kMaxFrames)
        Fail(Str("frames: ", count, " is more than a line may run (at most ", Console::kMaxFrames,
                 ")"));
    console.RunFrames(count);
}

// Frames of the frame step until `seconds` of frame time have passed (a part frame counts).
void SecondsCommand(Console& console, std::string_view args) {
    const double seconds = Console::ParseSeconds(OneWord(args, "seconds S"), "seconds");
    // No limit check is needed here because FramesFor throws past kMaxFrames. With steps of 1/60
    // s, `seconds 2.5` runs 150 frames.
    console.RunFrames(console.FramesFor(seconds, "seconds"));
}

// ---------------------------------------------------------------------------------------
// Fields and actions

void GetCommand(Console& console, std::string_view args) {
    console.Print(console.target().Place(OneWord(args, "get [PATH:]Type.field")).Text());
}

void SetCommand(Console& console, std::string_view args) {
    const auto [expression, value] = Console::NextWord(args);
    if (expression.empty() || value.empty()) Fail("usage: set [PATH:]Type.field VALUE");
    // The value is all the text after the first word, spaces included, and goes to Write with any
    // quotes still on; only the expression is unquoted here.
    console.target().Place(Unquote(expression)).Write(value);
}

// Gives the type description that ParseValue needs for an action's argument; null means that the
// action takes none, which CallCommand tests. The switch has no default, so a compiler can warn
// when a new ArgKind is not handled.
const TypeDesc* ArgType(ArgKind kind) {
    switch (kind) {
        case ArgKind::Int:
            return detail::BuiltinDesc(ValueKind::Int);
        case ArgKind::Float:
            return detail::BuiltinDesc(ValueKind::Float);
        case ArgKind::Bool:
            return detail::BuiltinDesc(ValueKind::Bool);
        case ArgKind::String:
            return detail::BuiltinDesc(ValueKind::String);
        case ArgKind::None:
            break;
    }
    return nullptr;
}

void CallCommand(Console& console, std::string_view args) {
    const auto [expression, argument] = Console::NextWord(args);
    if (expression.empty()) Fail("usage: call [PATH:]Type.Action [ARG]");
    const auto [target, action] = console.target().Action(Unquote(expression));
    // Stays default-constructed for an action without an argument; invoke is passed it all the
    // same.
    Value value;
    // A missing, malformed or surplus argument is refused before the call, so a bad line never
    // reaches the action.
    if (const TypeDesc* type = ArgType(action->arg)) {
        std::string error;
        if (argument.empty())
            Fail(Str(expression, " needs an argument (", KindName(type->kind), ")"));
        if (!ParseValue(*type, argument, value, error))
            Fail(Str("bad argument for ", expression, ": ", error));
    } else if (!argument.empty()) {
        Fail(Str(expression, " takes no argument"));
    }
    // As for every engine callback: an exception inside the action is logged, and the game goes on.
    // Init-captures: clang before 16 cannot capture structured bindings.
    World::SafeCall(target.component, action->name.c_str(),
                    [component = target.component, call = action, &value] {
                        call->invoke(component, value);
                    });
}

void ActiveCommand(Console& console, std::string_view args) {
    // Takes the whole rest of the line and not one word, so a path with spaces works without
    // quotes.
    const std::string path = Unquote(Console::Trim(args));
    if (path.empty()) Fail("usage: active PATH");
    console.Print(console.target().Object(path)->activeInHierarchy() ? "true" : "false");
}

void EchoCommand(Console& console, std::string_view args) {
    console.Print(args);
}

// ---------------------------------------------------------------------------------------
// The store

std::string PrefText(const std::optional<PrefValue>& value) {
    // Floats go through FormatValue and strings come out without quotes. `pref get` prints this
    // text, and expect shows it when a check on a pref fails.
    if (!value) return "<absent>";
    if (const int* i = std::get_if<int>(&*value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&*value))
        return FormatValue(*detail::BuiltinDesc(ValueKind::Float), *f);
    return std::get<std::string>(*value);
}

// An integer literal stores an int, a literal with a decimal point (or exponent) a float, a
// double-quoted text a string.
PrefValue ParsePrefValue(std::string_view text) {
    // Quotes are looked at first, so "12" in quotes stays a string. The size test keeps a lone
    // quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return Unquote(text);
    int i = 0;
    auto [intEnd, intError] = std::from_chars(text.data(), text.data() + text.size(), i);
    // The integer has to use up the whole text: "2.5" stops after the 2, so it goes on to the
    // float reading and is not stored as 2. A number too large for an int goes on the same way.
    if (intError == std::errc() && intEnd == text.data() + text.size()) return i;
    float f = 0;
    auto [floatEnd, floatError] = std::from_chars(text.data(), text.data() + text.size(), f);
    // isfinite shuts out "inf" and "nan", which from_chars reads as floats.
    if (floatError == std::errc() && floatEnd == text.data() + text.size() && std::isfinite(f))
        return f;
    Fail(Str("bad value '", text,
             "': expected an integer, a number with a decimal point or a \"quoted text\""));
}

void PrefCommand(Console& console, std::string_view args) {
    const auto [verb, rest] = Console::NextWord(args);
    if (verb == "get") {
        console.Print(PrefText(Prefs::Get(OneWord(rest, "pref get KEY"))));
    } else if (verb == "has") {
        console.Print(Prefs::HasKey(OneWord(rest, "pref has KEY")) ? "true" : "false");
    } else if (verb == "set") {
        const auto [key, value] = Console::NextWord(rest);
        if (key.empty() || value.empty()) Fail("usage: pref set KEY VALUE");
        // Parsed before any setter runs, so a bad value leaves the store as it was. The parsed
        // type picks the setter: `pref set Gold 5` stores an int, `5.0` a float and `"5"` a
        // string.
        const PrefValue parsed = ParsePrefValue(value);
        if (const int* i = std::get_if<int>(&parsed))
            Prefs::SetInt(Unquote(key), *i);
        else if (const float* f = std::get_if<float>(&parsed))
            Prefs::SetFloat(Unquote(key), *f);
        else
            Prefs::SetString(Unquote(key), std::get<std::string>(parsed));
    } else if (verb == "reset") {
        // An extra word is refused before anything is deleted, so `pref reset Gold` does not empty
        // the whole store.
        if (!rest.empty()) Fail("usage: pref reset");
        Prefs::DeleteAll();
    } else {
        Fail("usage: pref get|set|has|reset ...");
    }
}

// ---------------------------------------------------------------------------------------
// expect

// What an expect line observed: a scalar value with its type, or (lists, records) only text.
struct Observed {
    // How a failure message names the observed thing, such as "pref Gold".
    std::string label;
    // Picks the way of comparing, and for scalars also how the expected text is parsed. Both
    // observers set it, and the comparisons use it without a null test.
    const TypeDesc* type = nullptr;
    // Filled only when `scalar` is true.
    Value value;
    // Shown as the "got" part of a failure message, and the side that CompareTexts compares.
    std::string text;
    bool scalar = true;
};

Observed ObservePref(std::string_view key) {
    Observed o;
    o.label = Str("pref ", key);
    const std::optional<PrefValue> value = Prefs::Get(key);
    o.text = PrefText(value);
    // A missing key is observed as a string that reads <absent>, so `expect pref Gold == <absent>`
    // holds when the key is not there.
    if (!value || std::holds_alternative<std::string>(*value)) {
        o.type = detail::BuiltinDesc(ValueKind::String);
        o.value = o.text;
    } else if (const int* i = std::get_if<int>(&*value)) {
        o.type = detail::BuiltinDesc(ValueKind::Int);
        o.value = *i;
    } else {
        o.type = detail::BuiltinDesc(ValueKind::Float);
        o.value = std::get<float>(*value);
    }
    return o;
}

Observed ObservePlace(const ConsolePlace& place) {
    Observed o;
    o.label = place.label;
    o.type = place.type;
    // Lists and records are not read into `value`; Compare sends them to CompareTexts, which needs
    // only their text.
    o.scalar = place.type->kind != ValueKind::List && place.type->kind != ValueKind::Record;
    if (o.scalar) o.value = place.Read();
    o.text = place.Text();
    return o;
}

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// Matches whole words, so "<" cannot be taken for the start of "<=" and the order of the table
// does not matter. The operator needs blanks around it, because NextWord splits only at blanks.
Op ParseOp(std::string_view text) {
    static const std::pair<const char*, Op> ops[] = {{"==", Op::Eq}, {"!=", Op::Ne},
                                                     {"<", Op::Lt},  {"<=", Op::Le},
                                                     {">", Op::Gt},  {">=", Op::Ge}};
    for (const auto& [name, op] : ops)
        if (text == name) return op;
    Fail(Str("unknown comparison '", text, "': expected ==, !=, <, <=, > or >="));
}

// Whether `op` holds, given equality (decided by the caller: floats within a tolerance) and order.
bool Holds(Op op, bool equal, bool less) {
    // `equal` outranks `less`, since within a tolerance both can be true. A float of 0.99995
    // against 1 is equal and also less, so `<` fails while `<=` and `>=` hold.
    switch (op) {
        case Op::Eq:
            return equal;
        case Op::Ne:
            return !equal;
        case Op::Lt:
            return !equal && less;
        case Op::Le:
            return equal || less;
        case Op::Gt:
            return !equal && !less;
        case Op::Ge:
            return equal || !less;
    }
    return false;
}

// An absolute distance, not scaled to the size of the numbers: 0.5 matches 0.50005 but not 0.5002.
constexpr double kFloatTolerance = 1e-4;

// Reads `count` floats in a row from each pointer. Callers that pass the address of a first member
// rely on the other members following it without gaps.
bool NearlyEqual(const float* a, const float* b, int count) {
    for (int i = 0; i < count; ++i)
        if (std::fabs(a[i] - b[i]) > kFloatTolerance) return false;
    return true;
}

bool CompareNumbers(const Observed& o, Op op, std::string_view expectedText) {
    double actual = 0;
    // Enums are held as an int too, so what is not an int here has to be a float; std::get would
    // throw for anything else. A double holds both exactly.
    if (const int* i = std::get_if<int>(&o.value))
        actual = *i;
    else
        actual = std::get<float>(o.value);
    double expected = 0;
    Value enumValue;
    std::string error;
    // ParseValue reads the expected text by the enum's own type. Both sides are then plain
    // numbers, so `<` and `>` follow the enum's numeric values.
    if (o.type->kind == ValueKind::Enum) {
        if (!ParseValue(*o.type, expectedText, enumValue, error)) Fail(Str("bad value: ", error));
        expected = std::get<int>(enumValue);
    } else {
        // Read as a double even for an int, so an int may be checked against a fraction: 3 passes
        // `< 3.5`.
        auto [end, err] = std::from_chars(expectedText.data(),
                                          expectedText.data() + expectedText.size(), expected);
        if (err != std::errc() || end != expectedText.data() + expectedText.size())
            Fail(Str("bad value '", expectedText, "': ", o.label, " is a number"));
    }
    const bool isFloat = o.type->kind == ValueKind::Float;
    // The tolerance is for floats alone; ints and enums have to match exactly.
    const bool equal =
        isFloat ? std::fabs(actual - expected) <= kFloatTolerance : actual == expected;
    return Holds(op, equal, actual < expected);
}

// Vectors, quaternions and colours: equal when every component is within the tolerance.
bool CompareComponents(const Observed& o, Op op, std::string_view expectedText) {
    // Components have no single order, so the ordering operators are refused before the expected
    // text is parsed.
    if (op != Op::Eq && op != Op::Ne)
        Fail(Str(o.label, " is a ", KindName(o.type->kind), ": only == and != apply"));
    Value expected;
    std::string error;
    if (!ParseValue(*o.type, expectedText, expected, error)) Fail(Str("bad value: ", error));
    bool equal = false;
    // Each std::get counts on ParseValue having produced the same alternative as the observed
    // value, as both follow `o.type`; a mismatch would throw. A new component type needs a branch
    // here, or it ends up in the quaternion case.
    if (auto* v2 = std::get_if<glm::vec2>(&o.value))
        equal = NearlyEqual(&v2->x, &std::get<glm::vec2>(expected).x, 2);
    else if (auto* v3 = std::get_if<glm::vec3>(&o.value))
        equal = NearlyEqual(&v3->x, &std::get<glm::vec3>(expected).x, 3);
    else if (auto* c = std::get_if<Color>(&o.value))
        equal = NearlyEqual(&c->r, &std::get<Color>(expected).r, 4);
    else {
        const glm::quat a = std::get<glm::quat>(o.value), b = std::get<glm::quat>(expected);
        // Copied out by name, so the comparison does not depend on the order in which glm stores a
        // quaternion's members.
        const float fa[4] = {a.x, a.y, a.z, a.w}, fb[4] = {b.x, b.y, b.z, b.w};
        equal = NearlyEqual(fa, fb, 4);
    }
    // The `less` argument does not matter, since only == and != get this far.
    return Holds(op, equal, false);
}

bool CompareTexts(const Observed& o, Op op, std::string_view expectedText) {
    if (o.scalar && o.type->kind == ValueKind::Bool) {
        // The parsed value is dropped; parsing serves only to reject what is not a bool. Without
        // it, a misspelt `!= ture` would hold whatever the field contained.
        Value expected;
        std::string error;
        if (!ParseValue(*o.type, expectedText, expected, error)) Fail(Str("bad value: ", error));
    }
    // Strings and custom types are ordered character by character, so "10" comes before "9".
    // Bools, lists and records can only be equal or different.
    const bool ordered = o.type->kind == ValueKind::String || o.type->kind == ValueKind::Custom;
    if (!ordered && op != Op::Eq && op != Op::Ne)
        Fail(Str(o.label, " is a ", KindName(o.type->kind), ": only == and != apply"));
    // A string pref is observed without quotes, so they have to come off the expected side before
    // the two can match.
    const std::string expected = Unquote(expectedText);
    return Holds(op, o.text == expected, o.text < expected);
}

// Int, float and enum are compared as numbers and the vector-like kinds component by component.
// The rest, a kind added later included, falls to the text comparison.
bool Compare(const Observed& o, Op op, std::string_view expectedText) {
    if (!o.scalar) return CompareTexts(o, op, expectedText);
    switch (o.type->kind) {
        case ValueKind::Int:
        case ValueKind::Float:
        case ValueKind::Enum:
            return CompareNumbers(o, op, expectedText);
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Quat:
        case ValueKind::Color:
            return CompareComponents(o, op, expectedText);
        default:
            return CompareTexts(o, op, expectedText);
    }
}

// Reads the line from the left, each step passing on what remains. For `expect pref Gold >= 10`,
// `first` is "pref", `key` is "Gold", `rest` becomes ">= 10", and that splits into the operator
// and "10".
void ExpectCommand(Console& console, std::string_view args) {
    constexpr const char* kUsage =
        "expect [get] [PATH:]Type.field OP VALUE  or  expect pref [get] KEY OP VALUE";
    auto [first, rest] = Console::NextWord(args);
    // An optional `get` is dropped, so the words of a `get` line can follow `expect` unchanged.
    // The pref form allows the same after `pref`.
    if (first == "get") std::tie(first, rest) = Console::NextWord(rest);
    Observed observed;
    if (first == "pref") {
        auto [key, afterKey] = Console::NextWord(rest);
        if (key == "get") std::tie(key, afterKey) = Console::NextWord(afterKey);
        if (key.empty()) Fail(Str("usage: ", kUsage));
        observed = ObservePref(Unquote(key));
        // Both branches leave `rest` at the operator, so the code below serves either form.
        rest = afterKey;
    } else {
        if (first.empty()) Fail(Str("usage: ", kUsage));
        observed = ObservePlace(console.target().Place(Unquote(first)));
    }
    // Everything after the operator is the expected value, so one made of several words needs no
    // quotes. Quotes are kept at this point, so a quoted empty text does not count as missing.
    const auto [opText, expected] = Console::NextWord(rest);
    if (opText.empty() || expected.empty()) Fail(Str("usage: ", kUsage));
    const Op op = ParseOp(opText);
    // A check that holds prints nothing; one that fails throws, and that stops the script at this
    // line.
    if (!Compare(observed, op, expected))
        Fail(Str("expected ", observed.label, " ", opText, " ", expected, ", got ", observed.text));
}

}  // namespace

namespace detail {

// Runs while the shared table in Console.cpp is still being built. It must write to `table`
// directly: Console::AddCommand or HasCommand would enter the initialisation of the same static
// again, which is undefined. The signature has to match the declaration there, or the program does
// not link.
void AddBuiltinConsoleCommands(Table& table) {
    table["scene"] = SceneCommand;
    table["frames"] = FramesCommand;
    table["seconds"] = SecondsCommand;
    table["get"] = GetCommand;
    table["set"] = SetCommand;
    table["call"] = CallCommand;
    table["active"] = ActiveCommand;
    table["pref"] = PrefCommand;
    table["expect"] = ExpectCommand;
    table["echo"] = EchoCommand;
}

}  // namespace detail
}  // namespace eng

/*
 * Moves single values between raw memory and the variant type Value, with a TypeDesc saying how
 * the bytes at an address are to be understood. ReadValue and WriteValue switch on the kind and
 * cast the address without any check, so the descriptor must match the object really stored there.
 * Lists and records are not handled by either; their descriptors carry element and field
 * information instead. A failed write returns false with the target left as it was for the
 * built-in, enum and reference kinds.
 */
#include "engine/reflect/TypeDesc.h"

#include <cstring>

#include "engine/core/Log.h"

namespace eng {

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Vec2: return "vector2";
        case ValueKind::Vec3: return "vector3";
        case ValueKind::Quat: return "quaternion";
        case ValueKind::Color: return "colour";
        case ValueKind::Enum: return "enum";
        case ValueKind::Ref: return "reference";
        case ValueKind::List: return "list";
        case ValueKind::Record: return "record";
        case ValueKind::Custom: return "text value";
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can warn
    // when a new kind lacks a name.
    return "?";
}

// Linear search by exact, case-sensitive name; the first match wins. The pointer refers into the
// fields vector, so adding fields later may invalidate it.
const FieldDesc* TypeDesc::FindField(std::string_view field) const {
    for (const FieldDesc& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

namespace detail {

// The table is built on the first call and lives until exit, so callers may keep the pointers.
// Kinds that need a descriptor per C++ type, such as Enum or List, give null.
const TypeDesc* BuiltinDesc(ValueKind kind) {
    static const TypeDesc descs[] = {
        {ValueKind::Bool, "bool"},    {ValueKind::Int, "int"},         {ValueKind::Float, "float"},
        {ValueKind::String, "string"}, {ValueKind::Vec2, "vector2"},   {ValueKind::Vec3, "vector3"},
        {ValueKind::Quat, "quaternion"}, {ValueKind::Color, "colour"},
    };
    for (const TypeDesc& d : descs)
        if (d.kind == kind) return &d;
    return nullptr;
}

}  // namespace detail

namespace {

// Narrow enums are sign-extended to int: a stored byte 0xFF reads as -1.
int ReadEnum(const TypeDesc& type, const void* address) {
    switch (type.enumSize) {
        case 1: return *static_cast<const int8_t*>(address);
        case 2: return *static_cast<const int16_t*>(address);
        default: return *static_cast<const int32_t*>(address);
    }
}

// Writes only as many bytes as the enum occupies, so neighbouring members survive. The value is
// narrowed without a range check: 300 in a one-byte enum becomes 44.
void WriteEnum(const TypeDesc& type, void* address, int value) {
    switch (type.enumSize) {
        case 1: *static_cast<int8_t*>(address) = static_cast<int8_t>(value); break;
        case 2: *static_cast<int16_t*>(address) = static_cast<int16_t>(value); break;
        default: *static_cast<int32_t*>(address) = value; break;
    }
}

// Succeeds only if the variant holds exactly T; nothing is converted, and on a mismatch the
// address is not touched.
template <class T>
bool Put(void* address, const Value& value) {
    if (const T* v = std::get_if<T>(&value)) {
        *static_cast<T*>(address) = *v;
        return true;
    }
    return false;
}

}  // namespace

Value ReadValue(const TypeDesc& type, const void* address) {
    switch (type.kind) {
        case ValueKind::Bool: return *static_cast<const bool*>(address);
        case ValueKind::Int: return *static_cast<const int*>(address);
        case ValueKind::Float: return *static_cast<const float*>(address);
        case ValueKind::String: return *static_cast<const std::string*>(address);
        case ValueKind::Vec2: return *static_cast<const glm::vec2*>(address);
        case ValueKind::Vec3: return *static_cast<const glm::vec3*>(address);
        case ValueKind::Quat: return *static_cast<const glm::quat*>(address);
        case ValueKind::Color: return *static_cast<const Color*>(address);
        case ValueKind::Enum: return ReadEnum(type, address);
        // A reference is read as its object id, without resolving it.
        case ValueKind::Ref: return static_cast<const RefBase*>(address)->id();
        case ValueKind::Custom: return type.toText ? type.toText(address) : std::string();
        case ValueKind::List:
        case ValueKind::Record: break;
    }
    return std::monostate{};
}

bool WriteValue(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    bool ok = false;
    switch (type.kind) {
        case ValueKind::Bool: ok = Put<bool>(address, value); break;
        case ValueKind::Int: ok = Put<int>(address, value); break;
        case ValueKind::Float:
            // Whole numbers are accepted for float fields, so 3 is stored as 3.0; an int field
            // does not take a float in return.
            if (const int* i = std::get_if<int>(&value)) {
                *static_cast<float*>(address) = static_cast<float>(*i);
                ok = true;
            } else {
                ok = Put<float>(address, value);
            }
            break;
        case ValueKind::String: ok = Put<std::string>(address, value); break;
        case ValueKind::Vec2: ok = Put<glm::vec2>(address, value); break;
        case ValueKind::Vec3: ok = Put<glm::vec3>(address, value); break;
        case ValueKind::Quat: ok = Put<glm::quat>(address, value); break;
        case ValueKind::Color: ok = Put<Color>(address, value); break;
        case ValueKind::Enum:
            if (const int* i = std::get_if<int>(&value)) {
                WriteEnum(type, address, *i);
                ok = true;
            }
            break;
        case ValueKind::Ref:
            if (const ObjectId* id = std::get_if<ObjectId>(&value)) {
                Object* target = Object::Resolve(*id);
                // A null id skips the type test, so it can clear any reference. Any other id must
                // resolve to an object that fits the target type.
                if (!id->IsNull() && (!target || !type.accepts(target))) {
                    error = Str("the object is not a ", type.refTarget);
                    return false;
                }
                static_cast<RefBase*>(address)->SetId(*id);
                ok = true;
            }
            break;
        case ValueKind::Custom:
            if (const std::string* text = std::get_if<std::string>(&value))
                return type.fromText && type.fromText(address, *text, error);
            break;
        case ValueKind::List:
        case ValueKind::Record: break;
    }
    // Lists, records and mismatched values end here. Text already in error is kept, so callers
    // should pass it in empty.
    if (!ok && error.empty()) error = Str("expected a ", type.name.empty() ? KindName(type.kind) : type.name.c_str());
    return ok;
}

}  // namespace eng

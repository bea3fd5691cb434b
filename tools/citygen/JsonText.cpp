/*
 * Builds JSON text out of plain strings, from single values up to a whole object tree. Num and
 * Quote make the leaves, Vec and List join ready pieces, Fields gathers pairs in the order added,
 * and Write walks a SceneObject and its children recursively. Only Quote escapes anything, so a
 * raw string has to pass through it or Fields::Text before it reaches Add or List.
 */
#include "JsonText.h"

#include <cmath>
#include <cstdio>

namespace citygen {

std::string Num(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    std::string s = text;
    // Zeros are stripped only behind a decimal point; with 0 decimals "100" would otherwise shrink
    // to "1". At two places 12.5 goes "12.50" to "12.5", and 3 goes "3.00" to "3." to "3".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string Vec(std::initializer_list<double> values, int decimals) {
    std::string out = "[";
    for (double v : values) {
        if (out.size() > 1) out += ", ";
        out += Num(v, decimals);
    }
    return out + "]";
}

std::string List(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) {
        if (out.size() > 1) out += ", ";
        out += item;
    }
    return out + "]";
}

Fields& Fields::Add(const std::string& key, const std::string& value) {
    fields_.emplace_back(key, value);
    return *this;
}

std::string Fields::Object() const {
    std::string out = "{ ";
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i) out += ", ";
        out += Quote(fields_[i].first) + ": " + fields_[i].second;
    }
    return out + " }";
}

// Sets placed, so Write gives a transform even at the origin. Yaw comes before pitch here, the
// reverse of their order in "euler".
SceneObject& SceneObject::At(double px, double py, double pz, double yawDegrees, double pitchDegrees) {
    placed = true;
    x = px, y = py, z = pz, yaw = yawDegrees, pitch = pitchDegrees;
    return *this;
}

// Returns the new child rather than this object, so a chained call goes one level down.
SceneObject& SceneObject::Child(std::string childName) {
    children.push_back({});
    children.back().name = std::move(childName);
    return children.back();
}

std::string Write(const SceneObject& o, int indent) {
    Fields head;
    head.Text("name", o.name);
    if (!o.tag.empty()) head.Text("tag", o.tag);
    if (!o.prefab.empty()) head.Text("prefab", o.prefab);
    if (!o.active) head.Add("active", "false");
    if (o.placed) {
        Fields transform;
        transform.Add("position", Vec({o.x, o.y, o.z}));
        // Compares the rounded text, so a yaw of 0.004 counts as zero and euler is left out.
        if (Num(o.yaw) != "0" || Num(o.pitch) != "0") transform.Add("euler", Vec({o.pitch, o.yaw, 0}));
        head.Add("transform", transform.Object());
    }
    if (!o.components.empty()) head.Add("components", List(o.components));
    std::string text = head.Object();
    if (o.children.empty()) return std::string(indent, ' ') + text;

    // The head without its closing brace, then the children a line each.
    text.resize(text.size() - 2);
    // The comma is right without a check because the head holds at least the name.
    std::string out = std::string(indent, ' ') + text + ",\n" + std::string(indent + 2, ' ') + "\"children\": [\n";
    for (size_t i = 0; i < o.children.size(); ++i) {
        out += Write(o.children[i], indent + 4);
        out += i + 1 < o.children.size() ? ",\n" : "\n";
    }
    // Puts back the " }" cut from the head.
    return out + std::string(indent + 2, ' ') + "] }";
}

}  // namespace citygen

#pragma once
// JsonText: JSON written by hand, so that the generated files stay readable and diff well: one
// object a line where it has no children, numbers rounded to centimetres, fields in the order
// they were added.

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace citygen {

// A number rounded to `decimals` places, without trailing zeros ("12.5", "3", "-0.25").
std::string Num(double value, int decimals = 2);
std::string Quote(const std::string& text);
std::string Vec(std::initializer_list<double> values, int decimals = 2);
std::string List(const std::vector<std::string>& items);

// `{ "key": value, ... }` on one line; values are JSON text already.
class Fields {
public:
    Fields& Add(const std::string& key, const std::string& value);
    Fields& Text(const std::string& key, const std::string& value) { return Add(key, Quote(value)); }
    std::string Object() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// One object of a scene or prefab file.
struct SceneObject {
    std::string name;
    std::string tag;
    std::string prefab;  // made from this prefab file first
    bool active = true;
    bool placed = false;  // has a transform
    double x = 0, y = 0, z = 0;
    double pitch = 0, yaw = 0;  // degrees
    std::vector<std::string> components;  // each a JSON object
    std::deque<SceneObject> children;  // a deque: references to children stay good as more are added

    SceneObject& At(double px, double py, double pz, double yawDegrees = 0, double pitchDegrees = 0);
    SceneObject& Child(std::string childName);
};

// The object and its children, indented by `indent` spaces (no trailing comma or newline).
std::string Write(const SceneObject& object, int indent);

}  // namespace citygen

/*
 * Turns an expanded content tree into live objects in two passes. The first walks the nodes from
 * the roots, making each object, its header values and its components, and notes every component
 * declaration in made_. The second goes through made_ in that same order and writes the fields, so
 * a later layer's value lands on top of an earlier one's. The notes point into the ContentFile's
 * declarations, which must therefore stay alive until the build ends.
 */
#include "engine/content/ContentBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {

class Builder {
public:
    Builder(const ContentFile& file, World& world)
        : file_(file), world_(world), objects_(file.nodes.size()) {}

    std::vector<GameObject*> Build(Transform* parent) {
        // Every object and component exists before any field is set, so references can be
        // set as fields are written, in the order the layers apply.
        for (int root : file_.roots)
            MakeObject(root, parent);
        for (const Made& made : made_)
            WriteFields(made);
        // Moving the vector out leaves the builder empty, so a Builder serves for one Build only.
        return std::move(objects_);
    }

private:
    struct Made {
        Component* component;
        const ComponentDecl* decl;
        int base;
    };

    void MakeObject(int index, Transform* parent) {
        const ContentNode& node = file_.nodes[index];
        GameObject* object = world_.NewObject(node.name, parent);
        objects_[index] = object;
        std::vector<std::pair<const TypeInfo*, Component*>> components;
        for (const ContentNode::Layer& layer : node.layers) {
            ApplyHeader(*layer.decl, object);
            // Only components from earlier layers can be overridden, so two of one type declared
            // in the same layer become two components. If a later layer declares that type again,
            // it changes the first of them.
            const size_t earlier = components.size();
            for (const ComponentDecl& decl : layer.decl->components) {
                Component* component = FindEarlier(components, earlier, decl.type, object);
                if (!component) {
                    component = object->AddComponent(decl.type->create());
                    components.emplace_back(decl.type, component);
                }
                if (decl.enabled) component->SetEnabled(*decl.enabled);
                made_.push_back({component, &decl, layer.base});
            }
        }
        for (int child : node.children)
            MakeObject(child, object->transform());
    }

    // A later layer's component of a type an earlier layer made overrides that one.
    static Component* FindEarlier(
        const std::vector<std::pair<const TypeInfo*, Component*>>& components, size_t earlier,
        const TypeInfo* type, GameObject* object) {
        // An object already has its transform, so a declaration of that type writes to it even in
        // the first layer and never reaches create(), which may be null for Transform.
        if (type->componentType == &Transform::StaticType()) return object->transform();
        for (size_t i = 0; i < earlier; ++i)
            if (components[i].first == type) return components[i].second;
        return nullptr;
    }

    static void ApplyHeader(const ObjectDecl& decl, GameObject* object) {
        // A part the layer does not state is skipped, keeping what an earlier layer or the new
        // object had.
        if (decl.tag) object->SetTag(*decl.tag);
        if (decl.layer) object->SetLayer(*decl.layer);
        if (decl.active) object->SetActive(*decl.active);
        Transform* t = object->transform();
        if (decl.position) t->SetLocalPosition(*decl.position);
        if (decl.rotation) t->SetLocalRotation(*decl.rotation);
        if (decl.scale) t->SetLocalScale(*decl.scale);
    }

    void WriteFields(const Made& made) {
        for (const FieldDecl& f : made.decl->fields) {
            // A property has no address to write to; its value goes through the setter instead.
            if (f.field->IsProperty()) {
                f.field->set(made.component, f.value.scalar);
            } else {
                Write(*f.field->type, f.field->address(made.component), f.value, made.base, made);
            }
        }
    }

    void Write(const TypeDesc& type, void* address, const DecodedValue& value, int base,
               const Made& made) {
        switch (type.kind) {
            case ValueKind::List:
                // An override replaces the list's length as well: two items over a prefab's five
                // leave two. The resize comes before listAt so that every element exists when its
                // address is taken.
                type.listResize(address, value.items.size());
                for (size_t i = 0; i < value.items.size(); ++i)
                    Write(*type.element, type.listAt(address, i), value.items[i], base, made);
                return;
            case ValueKind::Record:
                // Only the fields written in the file are touched; the record's others keep their
                // values.
                for (const auto& [field, item] : value.fields)
                    Write(*field->type, field->address(address), item, base, made);
                return;
            case ValueKind::Ref:
                // refTarget counts nodes in the file that wrote it, so target 2 in a prefab copied
                // in at base 5 is objects_[7]. A null reference writes an empty id, which lets an
                // override clear a prefab's reference.
                static_cast<RefBase*>(address)->SetId(
                    value.refTarget < 0 ? ObjectId{}
                                        : TargetId(type, objects_[value.refTarget + base]));
                return;
            default: {
                std::string error;
                // A value that fails to write is logged with its object's path, and the build
                // carries on.
                if (!WriteValue(type, address, value.scalar, error))
                    Log::Error(Str(file_.label, ": ",
                                   made.component->gameObject()->transform()->Path(), ": ",
                                   made.component->TypeName(), ": ", error));
            }
        }
    }

    // The object itself, or its first component that fits the Ref's type.
    static ObjectId TargetId(const TypeDesc& refType, GameObject* object) {
        if (refType.accepts(object)) return object->id();
        for (const auto& component : object->components())
            if (refType.accepts(component.get())) return component->id();
        return {};
    }

    const ContentFile& file_;
    World& world_;
    std::vector<GameObject*> objects_;
    std::vector<Made> made_;
};

}  // namespace

std::vector<GameObject*> BuildContent(const ContentFile& file, World& world, Transform* parent) {
    return Builder(file, world).Build(parent);
}

}  // namespace eng

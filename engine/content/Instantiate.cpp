/*
 * Makes new object trees in a world, either by building a prefab's content file or by copying a
 * live tree, and then places the root. A copy takes two passes: the first creates objects and
 * components, recording which new id stands for which old one, and the second fills in fields and
 * uses that record to redirect references. Both entry points hold a construction scope until they
 * return, so the root is placed before Awake runs.
 */
#include "engine/content/Instantiate.h"

#include <unordered_map>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Copies a live tree: objects and components first, then fields, so that references into
// the tree can be pointed at the copy.
class TreeCopier {
public:
    explicit TreeCopier(World& world) : world_(world), registry_(TypeRegistry::Get()) {}

    GameObject* Copy(const GameObject& original) {
        GameObject* copy = CopyObject(original, nullptr);
        // Waits until the whole tree exists, since a field may refer to an object or component
        // that is created later in the walk.
        for (const Pending& p : pending_)
            CopyFields(p);
        return copy;
    }

private:
    // Holds plain pointers, so the original and the copy must both stay alive until Copy has gone
    // through the queue.
    struct Pending {
        const TypeInfo* type;
        Component* from;
        Component* to;
    };

    // Index 5 with generation 2 gives 0x0000000500000002; ids that share an index but differ in
    // generation get different keys.
    static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
    void Map(const Object& from, const Object& to) { copies_[Key(from.id())] = to.id(); }

    GameObject* CopyObject(const GameObject& from, Transform* parent) {
        GameObject* to = world_.NewObject(from.name(), parent);
        to->SetTag(from.tag());
        to->SetLayer(from.layer());
        to->SetActive(from.activeSelf());
        Transform* t = to->transform();
        t->SetLocalPosition(from.transform()->localPosition());
        t->SetLocalRotation(from.transform()->localRotation());
        t->SetLocalScale(from.transform()->localScale());
        Map(from, *to);
        // The new object already has its own transform, so it is mapped here and skipped in the
        // loop below instead of being created again.
        Map(*from.transform(), *t);
        for (const auto& component : from.components()) {
            if (component.get() == from.transform() || component->state().destroyed) continue;
            const TypeInfo* type = registry_.Of(component.get());
            if (!type || !type->create) {
                Log::Warning(Str("Instantiate: '", from.transform()->Path(),
                                 "': ", component->TypeName(),
                                 " is not a registered type; the copy has none"));
                // Nothing is mapped for a component left out, so references to it in the copied
                // tree keep the original's id.
                continue;
            }
            std::unique_ptr<Component> made = type->create();
            made->SetEnabled(component->enabled());
            Component* added = to->AddComponent(std::move(made));
            Map(*component, *added);
            pending_.push_back({type, component.get(), added});
        }
        for (Transform* child : from.transform()->children())
            CopyObject(*child->gameObject(), t);
        return to;
    }

    void CopyFields(const Pending& p) {
        for (const FieldDesc& f : p.type->fields) {
            if (f.IsProperty()) {
                if (f.get && f.set) f.set(p.to, f.get(p.from));
            } else {
                CopyValue(*f.type, f.address(p.from), f.address(p.to));
            }
        }
    }

    // Recurses through lists and records so that references nested inside them are redirected too.
    void CopyValue(const TypeDesc& type, void* from, void* to) {
        switch (type.kind) {
            case ValueKind::List: {
                const size_t size = type.listSize(from);
                // Sizes the target first, so listAt has an element to write to at every index.
                type.listResize(to, size);
                for (size_t i = 0; i < size; ++i)
                    CopyValue(*type.element, type.listAt(from, i), type.listAt(to, i));
                return;
            }
            case ValueKind::Record:
                for (const FieldDesc& f : type.fields)
                    CopyValue(*f.type, f.address(from), f.address(to));
                return;
            case ValueKind::Ref: {
                const ObjectId id = static_cast<RefBase*>(from)->id();
                auto it = copies_.find(Key(id));
                // If the tree's id A was copied as B, a reference to A becomes B; an id not in the
                // map is kept as it is.
                static_cast<RefBase*>(to)->SetId(it == copies_.end() ? id : it->second);
                return;
            }
            default: {
                std::string error;
                if (!WriteValue(type, to, ReadValue(type, from), error))
                    Log::Error(Str("Instantiate: a ", type.name, " value did not copy: ", error));
            }
        }
    }

    World& world_;
    const TypeRegistry& registry_;
    std::unordered_map<uint64_t, ObjectId> copies_;
    std::vector<Pending> pending_;
};

// Must run after the root has its parent and local values, because it replaces the position and
// rotation they gave it.
void PlaceRoot(GameObject* root, glm::vec3 position, glm::quat rotation) {
    root->transform()->SetPositionAndRotation(position, rotation);
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                        Transform* parent) {
    std::shared_ptr<const ContentFile> file = prefab.file;
    if (!file && prefab.IsSet()) {
        std::vector<std::string> errors;
        // The prefab is const, so the loaded file is held only for this call and not stored back
        // in it.
        file = LoadPrefabFile(prefab.path, errors);
        for (const std::string& e : errors)
            Log::Error(e);
    }
    if (!file) {
        Log::Error(prefab.IsSet() ? Str("Instantiate: prefab '", prefab.path, "' did not load")
                                  : std::string("Instantiate: the prefab is not set"));
        return nullptr;
    }
    World& world = World::Current();
    World::ConstructionScope scope(world);
    std::vector<GameObject*> objects = BuildContent(*file, world, parent);
    // roots holds indices into the objects BuildContent returns, and a prefab's single root is its
    // first entry.
    GameObject* root = objects[file->roots[0]];
    PlaceRoot(root, position, rotation);
    return root;
}

GameObject* Instantiate(GameObject* original, glm::vec3 position, glm::quat rotation) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    // The copy goes into the original's own world, whereas a prefab is built in the current one.
    World& world = *original->world();
    World::ConstructionScope scope(world);
    GameObject* copy = TreeCopier(world).Copy(*original);
    PlaceRoot(copy, position, rotation);
    return copy;
}

}  // namespace eng

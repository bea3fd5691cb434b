#pragma once
// Skidmarks: the scene's tyre marks, strips of dark quads laid on the ground where wheels
// slip. A fixed budget of marks (`maxMarks`) is kept in a ring: once it is full each new mark
// takes the place of the oldest, so a long drive never grows the mesh.
//
// A wheel adds a mark with the index of its previous one (-1 starts a new strip) and keeps the
// index returned; a quad joins each mark to the previous mark of its strip. A mark closer than
// `minDistance` to the previous one is not added (the previous index comes back). A strip
// whose previous mark has been reused for another strip is not joined to it.
//
// Needs a MeshRenderer on the same object (added at start when missing): the marks are drawn
// through it, in world coordinates relative to this object.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
class Mesh;
}  // namespace eng

namespace game {

class Skidmarks : public eng::Behaviour {
    ENG_COMPONENT(Skidmarks)

public:
    int maxMarks = 1024;         // marks kept, the oldest reused first
    float markWidth = 0.45f;     // across the strip (m)
    float groundOffset = 0.02f;  // above the ground, against flicker (m)
    float minDistance = 0.1f;    // between two marks of a strip (m)

    void Awake() override;
    void LateUpdate() override;

    // Adds a mark at a ground point with its normal and an intensity (0 ... 1), continuing
    // the strip whose last mark is `lastIndex` (-1: a new strip). Returns the mark's index.
    int AddSkidMark(const glm::vec3& position, const glm::vec3& normal, float intensity,
                    int lastIndex);
    // Every mark goes.
    void Clear();

    int markCount() const { return count_; }  // marks laid and still kept
    int quadCount() const;                    // joins drawn

    static void Reflect(eng::TypeBuilder<Skidmarks>& t);

private:
    struct Mark {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec3 side{1.0f, 0.0f, 0.0f};  // unit, across the strip
        float intensity = 0.0f;
        uint64_t serial = 0;      // 0: never used
        int previous = -1;        // the strip's mark before this one
        uint64_t previousSerial = 0;  // what `previous` held when this mark was laid
    };
    bool Joined(const Mark& mark) const;
    void RebuildMesh();

    std::vector<Mark> marks_;
    int next_ = 0;
    int count_ = 0;
    uint64_t serial_ = 0;
    bool dirty_ = false;
    std::shared_ptr<eng::Mesh> mesh_;
};

}  // namespace game

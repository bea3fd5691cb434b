// truck_pictures: the truck store's thumbnails, one PNG a garage truck (ui/menu/truck_<n>.png),
// drawn from the trucks as the game makes them: each prefab of prefabs/trucks/ is made in a
// world of its own and every mesh it shows (its model, its wheels) is drawn from the front
// left, flat-shaded by a fixed light, on a transparent background.
//
//   truck_pictures CONTENT_DIR          writes the pictures
//   truck_pictures --check CONTENT_DIR  exit status 1 unless the checked-in pictures are these
//
// A small rasteriser of its own (no GL, so it runs headless and in CI): depth-tested triangles
// at 4 x 4 samples a pixel, averaged. Plain float arithmetic only, so the pictures are the same
// on every machine.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "GeneratedFiles.h"
#include "engine/app/EngineSetup.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "game/GameTypes.h"
#include "game/vehicle/LampGlow.h"

namespace {

constexpr int kTrucks = 7;
constexpr int kWidth = 144;  // pixels; the store's rows show them 68 x 40
constexpr int kHeight = 84;
constexpr int kSamples = 4;  // a side, per pixel
constexpr int kSampleWidth = kWidth * kSamples;
constexpr int kSampleHeight = kHeight * kSamples;

struct Triangle {
    glm::vec3 corner[3];  // world (m)
    glm::vec3 normal;
    glm::vec4 colour;
};

// The meshes the truck shows: every enabled renderer under it but the lenses of dark lamps.
std::vector<Triangle> TrianglesOf(const eng::GameObject& truck) {
    std::vector<Triangle> out;
    for (eng::MeshRenderer* renderer : eng::MeshRenderer::all()) {
        if (!renderer->transform()->IsChildOf(truck.transform())) continue;
        if (const auto* lamp = renderer->GetComponent<game::VehicleLamp>())
            if (renderer->GetComponent<game::LampGlow>() && !game::LampGlow::IsLit(*lamp)) continue;
        const std::shared_ptr<eng::Mesh>& mesh = renderer->sharedMesh();
        if (!mesh) continue;
        const glm::mat4 toWorld = renderer->meshToWorldMatrix();
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toWorld)));
        const eng::Color& c = renderer->color;
        const std::vector<eng::Vertex>& v = mesh->vertices();
        const std::vector<uint32_t>& index = mesh->indices();
        for (size_t i = 0; i + 2 < index.size(); i += 3) {
            Triangle t;
            for (int k = 0; k < 3; ++k) t.corner[k] = glm::vec3(toWorld * glm::vec4(v[index[i + k]].position, 1.0f));
            t.normal = glm::normalize(normals * v[index[i]].normal);
            // Drawn opaque: see-through glass shows as its tint, as windows do at a distance.
            t.colour = v[index[i]].color * glm::vec4(c.r, c.g, c.b, 1.0f);
            out.push_back(t);
        }
    }
    return out;
}

// Sample colours (premultiplied RGBA) and depths, drawn from the front left.
struct Canvas {
    std::vector<glm::vec4> colour = std::vector<glm::vec4>(kSampleWidth * kSampleHeight, glm::vec4(0.0f));
    std::vector<float> depth = std::vector<float>(kSampleWidth * kSampleHeight, 1e9f);
};

void Draw(const std::vector<Triangle>& triangles, Canvas& canvas) {
    const glm::vec3 eye(-10.5f, 5.6f, 12.5f), target(0.0f, 1.9f, -0.2f);
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    const glm::mat4 projection =
        glm::perspective(glm::radians(19.5f), static_cast<float>(kWidth) / kHeight, 1.0f, 100.0f);
    const glm::mat4 clip = projection * view;
    const glm::vec3 toLight = glm::normalize(glm::vec3(-0.45f, 0.8f, 0.55f));
    for (const Triangle& t : triangles) {
        glm::vec3 screen[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec4 p = clip * glm::vec4(t.corner[k], 1.0f);
            screen[k] = {(p.x / p.w * 0.5f + 0.5f) * kSampleWidth, (0.5f - p.y / p.w * 0.5f) * kSampleHeight, p.w};
        }
        const float area = (screen[1].x - screen[0].x) * (screen[2].y - screen[0].y) -
                           (screen[2].x - screen[0].x) * (screen[1].y - screen[0].y);
        if (std::fabs(area) < 1e-6f) continue;
        const float light = 0.5f + 0.6f * std::max(0.0f, glm::dot(t.normal, toLight));
        const glm::vec4 shaded(glm::min(glm::vec3(t.colour) * light, glm::vec3(1.0f)) * t.colour.w, t.colour.w);
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({screen[0].x, screen[1].x, screen[2].x}))));
        const int x1 = std::min(kSampleWidth - 1, static_cast<int>(std::ceil(std::max({screen[0].x, screen[1].x, screen[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({screen[0].y, screen[1].y, screen[2].y}))));
        const int y1 = std::min(kSampleHeight - 1, static_cast<int>(std::ceil(std::max({screen[0].y, screen[1].y, screen[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                float w[3];
                for (int k = 0; k < 3; ++k) {
                    const glm::vec3& a = screen[(k + 1) % 3];
                    const glm::vec3& b = screen[(k + 2) % 3];
                    w[k] = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
                }
                if (w[0] < 0.0f || w[1] < 0.0f || w[2] < 0.0f) continue;
                const float depth = w[0] * screen[0].z + w[1] * screen[1].z + w[2] * screen[2].z;
                const size_t i = static_cast<size_t>(y) * kSampleWidth + static_cast<size_t>(x);
                if (depth >= canvas.depth[i]) continue;
                canvas.depth[i] = depth;
                canvas.colour[i] = shaded;
            }
        }
    }
}

std::vector<uint8_t> Downsample(const Canvas& canvas) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4));
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    sum += canvas.colour[static_cast<size_t>(py * kSamples + sy) * kSampleWidth + px * kSamples + sx];
            const size_t i = static_cast<size_t>((py * kWidth + px) * 4);
            const float alpha = sum.w / (kSamples * kSamples);
            for (int k = 0; k < 3; ++k) rgba[i + k] = byte(sum.w > 0.0f ? sum[k] / sum.w : 0.0f);
            rgba[i + 3] = byte(alpha);
        }
    }
    return rgba;
}

// Truck n's picture as PNG bytes.
std::string Picture(int n, const std::filesystem::path& scratch) {
    eng::World world;
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);
    world.AddSystem(physics.get());
    eng::Prefab prefab;
    std::string error;
    const std::string path = "prefabs/trucks/Truck" + std::to_string(n) + ".json";
    eng::GameObject* truck = eng::PrefabFromText(prefab, path, error)
                                 ? eng::Instantiate(prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0))
                                 : nullptr;
    if (!truck) throw std::runtime_error("cannot make " + path + (error.empty() ? "" : ": " + error));
    Canvas canvas;
    Draw(TrianglesOf(*truck), canvas);
    const std::filesystem::path file = scratch / ("truck_" + std::to_string(n) + ".png");
    if (!eng::WritePng(file.string(), kWidth, kHeight, Downsample(canvas), false, error))
        throw std::runtime_error(error);
    eng::Destroy(truck);
    world.Frame(0.0f);
    return tools::ReadAll(file);
}

}  // namespace

int main(int argc, char** argv) {
    eng::RegisterEngineTypes(eng::TypeRegistry::Get());
    game::RegisterGameTypes(eng::TypeRegistry::Get());
    // A truck made outside its scenes reports the scene's parts it misses (dashboard, skid marks).
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    return tools::RunGenerator(argc, argv, "truck_pictures", "prefabs/trucks/", [](const std::filesystem::path& content) {
        eng::SetContentRoot(content);
        eng::MeshRenderer::SetTextureRoot(content.string());
        const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                              ("truck_pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        tools::FileSet files;
        for (int n = 0; n < kTrucks; ++n) files["ui/menu/truck_" + std::to_string(n) + ".png"] = Picture(n, scratch);
        std::filesystem::remove_all(scratch);
        return files;
    });
}

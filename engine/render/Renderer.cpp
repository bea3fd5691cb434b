/*
 * Draws the scene's cameras with OpenGL. Render takes them in depth order; for each, DrawCamera
 * may first fill the sun's shadow map, then Collect turns visible MeshRenderers into DrawItems,
 * PrepareItems sorts them and uploads their instances, and DrawRange issues the draws, with the
 * sky between opaque and see-through ones. The picture lands in an off-screen frame, which Present
 * tops with the overlays and copies to the window. The passes share the item lists, the instance
 * buffer and the record of the program in use, so their order matters. Without a window there is
 * no Gl and nothing is drawn.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace eng {
namespace {

// Texels a side. The map covers the sphere round the nearest shadowDistance metres of the
// view (about 190 m across at the default 80 m), so a texel is some 18 cm, blurred to soft
// edges; a larger map would cost its clear and its memory every frame for edges the filter
// softens anyway.
constexpr int kShadowMapSize = 1024;

// The sun's view of a sphere of `radius` round `centre`, as GL clip space. The centre is
// moved in whole texels of the map, so shadow edges do not crawl as the camera moves.
glm::mat4 SunViewProjection(const glm::vec3& toSun, const glm::vec3& centre, float radius) {
    // lookAt needs an up that is not parallel to the view direction. Within about 8 degrees of
    // vertical, where the sine passes 0.99, Y would give a degenerate matrix, so Z takes over.
    const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The view stands at the origin, so it is a pure rotation that depends on the sun alone.
    // Positions in it form a grid that stays put while the camera moves, which is what makes the
    // snapping below work.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -toSun, up);
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    // With a radius of 51.2 m a texel is 0.1 m, and a centre at 7.37 is moved to 7.3.
    const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Depth reaches well beyond the sphere towards the sun, for casters outside it.
    const glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            -c.z - radius * 4.0f, -c.z + radius);
    return projection * view;
}

// Goes to the GPU byte for byte; PointInstances describes this layout to attributes 3 to 7, so
// change the two together.
struct Instance {
    glm::mat4 model;
    glm::vec4 color;
};

// One section of one renderer's mesh. instance is an index into Gl::instances as Collect filled
// it, shared by the sections of a renderer. order starts as the item's own distance and is
// replaced for opaque items in PrepareItems.
struct DrawItem {
    const Mesh* mesh;
    uint32_t firstIndex, indexCount;  // the mesh's section
    unsigned texture;
    MaterialKind material;
    bool transparent;
    bool castsShadows;
    uint32_t instance;
    float distance;  // from the eye to the bounds' centre (m), to draw see-through ones far first
    float order;     // opaque ones: the distance of the nearest item of their mesh
};

// The sphere round the part of a perspective view nearer than `distance`: the smallest
// round the eye and the four far corners. Returns its centre's distance ahead and its radius.
glm::vec2 ViewSliceSphere(float verticalFov, float aspect, float distance) {
    // A centre on the axis equally far from the eye and the far corners lies at (d² + c²) / 2d. At
    // 60 degrees, square, d = 80: c is 65.3, so centre and radius are both 66.7. At 16:9 c grows
    // to 94.2 and the formula gives 95.5, beyond the far end; capped at 80, the radius becomes
    // 94.2. distance must be above 0, which DrawShadowMap checks.
    const float ty = std::tan(glm::radians(verticalFov) * 0.5f), tx = ty * aspect;
    const float corner = distance * std::sqrt(tx * tx + ty * ty);  // off the axis, at the far end
    const float ahead = std::min((distance * distance + corner * corner) / (2.0f * distance), distance);
    return {ahead, std::max(ahead, std::hypot(distance - ahead, corner))};
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// What a camera culls besides its frustum: anything wholly in the fog (the sky behind is the
// fog's colour), and anything smaller than about a pixel from where it stands.
struct DistanceCull {
    float fogEnd = 1e30f;       // m; nothing past it shows
    float pixelAngle = 0.0f;    // rad, one pixel's height at the view's centre

    bool Culls(const Bounds& bounds, const glm::vec3& eye) const {
        const float radius = glm::length(bounds.extents());
        const float distance = glm::distance(eye, bounds.center());
        // Bounds are treated as the sphere round their box. With 60 degrees over 1080 pixels a
        // pixel is about 0.00097 rad, so at 100 m anything under some 0.15 m across goes. The
        // default pixelAngle of 0 turns the size test off.
        return distance - radius > fogEnd || radius * 2.0f < distance * pixelAngle * 1.5f;
    }
};

// The sky dome: rings of directions from below the horizon (hidden by the ground, there so
// no gap shows under a raised camera) up to the zenith, as a triangle list.
std::vector<glm::vec3> SkyDomeDirections() {
    constexpr int kAround = 24;
    // The rings crowd together near the horizon and spread towards the zenith. Eleven elevations
    // make 10 bands of 24 quads, 1440 vertices in all. In the last band the upper ring shrinks to
    // a point, so one triangle of each quad has no area.
    const float elevations[] = {-30, -4, 0, 3, 7, 12, 20, 32, 48, 68, 90};
    std::vector<glm::vec3> ring, triangles;
    auto at = [&](float elevation, int step) {
        const float e = glm::radians(elevation), a = glm::two_pi<float>() * static_cast<float>(step) / kAround;
        return glm::vec3(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
    };
    for (size_t r = 0; r + 1 < std::size(elevations); ++r)
        for (int i = 0; i < kAround; ++i) {
            const glm::vec3 a = at(elevations[r], i), b = at(elevations[r], i + 1);
            const glm::vec3 c = at(elevations[r + 1], i + 1), d = at(elevations[r + 1], i);
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    return triangles;
}

// A shader program with the places of its uniforms. A name the program does not use gives -1,
// which glUniform calls ignore, so UseProgram can set the same list on every kind.
struct MaterialProgram {
    GLuint id = 0;
    GLint uViewProjection = -1, uCameraPosition = -1, uCameraForward = -1, uFogColor = -1,
          uFog = -1, uTexture = -1, uShadowMatrix = -1, uToSun = -1, uSunColor = -1,
          uSkyLight = -1, uGroundLight = -1, uShadowMap = -1, uShadows = -1, uShadowFade = -1,
          uSkyColor = -1, uLampCount = -1, uLampPlace = -1, uLampColor = -1, uSeeThrough = -1,
          uGlow = -1;

    void Build(MaterialKind kind, bool lamps) {
        id = BuildMaterialProgram(kind, lamps);
        auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
        uViewProjection = at("uViewProjection");
        uCameraPosition = at("uCameraPosition");
        uCameraForward = at("uCameraForward");
        uFogColor = at("uFogColor");
        uFog = at("uFog");
        uTexture = at("uTexture");
        uShadowMatrix = at("uShadowMatrix");
        uToSun = at("uToSun");
        uSunColor = at("uSunColor");
        uSkyLight = at("uSkyLight");
        uGroundLight = at("uGroundLight");
        uShadowMap = at("uShadowMap");
        uShadows = at("uShadows");
        uShadowFade = at("uShadowFade");
        uSkyColor = at("uSkyColor");
        uLampCount = at("uLampCount");
        uLampPlace = at("uLampPlace");
        uLampColor = at("uLampColor");
        uSeeThrough = at("uSeeThrough");
        uGlow = at("uGlow");
    }
};

// The light of one camera's view, set on each program as it comes into use.
struct ViewLight {
    glm::mat4 viewProjection{1.0f}, shadowMatrix{1.0f};
    glm::vec3 eye{0.0f}, forward{0.0f, 0.0f, -1.0f};
    bool shadows = false;
    int lampCount = 0;
    glm::vec4 lampPlace[Light::kMaxLamps]{};
    glm::vec3 lampColor[Light::kMaxLamps]{};
};

// UseProgram indexes programs by the MaterialKind value, and the kinds run from 0 to 3. A new kind
// needs this raised, or its index falls outside the array.
constexpr int kMaterialKinds = 4;

// How far the glow masks light up: not at all while the sun is 15 degrees or more above the
// horizon, fully once it is below 3 degrees.
float DuskGlow(const glm::vec3& toSun) {
    // toSun.y is the sine of the sun's height, as toSun has length 1. 0.26 is the sine of 15
    // degrees and 0.05 that of 3; halfway, at 0.155, the glow is 0.5.
    return glm::clamp((0.26f - toSun.y) / 0.21f, 0.0f, 1.0f);
}

}  // namespace

// The GL objects that live as long as the renderer, plus the working lists of a pass. The lists
// are members so that their memory is reused from frame to frame. Create and Destroy both need the
// window's context to be current.
struct Renderer::Gl {
    MaterialProgram programs[kMaterialKinds][2];  // by kind, without and with lamps
    GLuint depthProgram = 0;
    GLint uDepthViewProjection = -1;
    GLuint skyProgram = 0, skyVertices = 0, skyBuffer = 0;
    GLint uSkyViewProjection = -1, uSkyHorizon = -1, uSkyZenith = -1, uSkyToSun = -1,
          uSkySunColor = -1, uSkyClouds = -1, uSkyCloudy = -1, uSkyCloudTint = -1;
    GLsizei skyCount = 0;
    GLuint sunProgram = 0, sunVertices = 0;
    GLint uSunViewProjection = -1, uSunToSun = -1, uSunRight = -1, uSunUp = -1, uSunSunColor = -1;
    GLuint shadowMap = 0, shadowBuffer = 0;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;  // instances the buffer holds
    GLuint whiteTexture = 0;      // stands in for "no texture"

    // The frame's picture: cameras draw here, overlays too; it is shown at EndFrame.
    std::unique_ptr<RenderTexture> frame;
    glm::ivec2 frameSize{0};

    // Collect clears and refills these for the shadow pass and again for the camera pass, so a
    // pass must be drawn before the next one collects.
    std::vector<DrawItem> items;
    std::vector<Instance> instances, sorted;
    std::vector<Camera*> cameras;
    std::vector<std::pair<int, Overlay>> overlays;
    int nextOverlayId = 1;
    ViewLight view;
    // Lets UseProgram skip a program already set up. Code that binds another program or changes
    // view must set this to null, or draws go out with the wrong program or stale light.
    const MaterialProgram* current = nullptr;  // in use while drawing a camera's items

    void Create();
    void Destroy();
    void ResizeFrame(glm::ivec2 size);
    void BindFrame();
    void Upload(const Mesh& mesh);
    void DrawCamera(Camera& camera, Stats& stats);
    void Collect(int cullingMask, const Frustum& frustum, const glm::vec3& eye,
                 const DistanceCull& cull, Stats& stats, bool count);
    // Draws the shadow map for a camera; false when there is no sun or it casts none.
    bool DrawShadowMap(const Camera& camera, glm::mat4& shadowMatrix, Stats& stats);
    // The lamps nearest the eye that reach into the camera's view.
    void ChooseLamps(const Camera& camera);
    void UseProgram(MaterialKind kind);
    // Sorts the collected items and fills the instance buffer; DrawRange then draws a run of them.
    void PrepareItems();
    void DrawRange(size_t begin, size_t end, bool lit, Stats& stats);  // lit: the material programs
    void DrawSky(const Camera& camera);
    void PointInstances(size_t first);
};

void Renderer::Gl::Create() {
    for (int kind = 0; kind < kMaterialKinds; ++kind)
        for (int lamps = 0; lamps < 2; ++lamps)
            programs[kind][lamps].Build(static_cast<MaterialKind>(kind), lamps != 0);
    depthProgram = BuildDepthProgram();
    uDepthViewProjection = glGetUniformLocation(depthProgram, "uViewProjection");

    skyProgram = BuildSkyProgram();
    uSkyViewProjection = glGetUniformLocation(skyProgram, "uViewProjection");
    uSkyHorizon = glGetUniformLocation(skyProgram, "uHorizon");
    uSkyZenith = glGetUniformLocation(skyProgram, "uZenith");
    uSkyToSun = glGetUniformLocation(skyProgram, "uToSun");
    uSkySunColor = glGetUniformLocation(skyProgram, "uSunColor");
    uSkyClouds = glGetUniformLocation(skyProgram, "uClouds");
    uSkyCloudy = glGetUniformLocation(skyProgram, "uCloudy");
    uSkyCloudTint = glGetUniformLocation(skyProgram, "uCloudTint");
    const std::vector<glm::vec3> dome = SkyDomeDirections();
    skyCount = static_cast<GLsizei>(dome.size());
    glGenVertexArrays(1, &skyVertices);
    glBindVertexArray(skyVertices);
    glGenBuffers(1, &skyBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(glm::vec3)),
                 dome.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);

    sunProgram = BuildSunProgram();
    uSunViewProjection = glGetUniformLocation(sunProgram, "uViewProjection");
    uSunToSun = glGetUniformLocation(sunProgram, "uToSun");
    uSunRight = glGetUniformLocation(sunProgram, "uRight");
    uSunUp = glGetUniformLocation(sunProgram, "uUp");
    uSunSunColor = glGetUniformLocation(sunProgram, "uSunColor");
    // Holds no attributes, but a core profile context refuses to draw without a vertex array
    // bound.
    glGenVertexArrays(1, &sunVertices);  // the sun's square is made from the vertex ids

    // Outside the map (border depth 1) everything is lit.
    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    // 16 bits: the sun's box is a few hundred metres deep, so a step is under a centimetre,
    // and a software renderer reads and writes half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // The default minifying filter reads mipmaps, which this texture does not have; left in place,
    // the map would be incomplete and unusable for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // Sampling now compares a given depth with the stored one and returns the outcome instead of
    // the depth. LEQUAL passes when nothing nearer to the sun was drawn there, and the border's
    // depth of 1 lets everything outside the map pass.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    // The buffer has depth but no colour attachment, so colour drawing and reading are switched
    // off to match.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the shadow map's frame buffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenBuffers(1, &instanceBuffer);

    // White, with full alpha because an opaque renderer's texture keeps its glow mask there and 1
    // means no glow. Having a real texture spares the shaders and the batching a case without one.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Renderer::Gl::Destroy() {
    for (auto& kind : programs)
        for (MaterialProgram& program : kind)
            glDeleteProgram(program.id);
    glDeleteProgram(depthProgram);
    glDeleteProgram(skyProgram);
    glDeleteProgram(sunProgram);
    glDeleteVertexArrays(1, &skyVertices);
    glDeleteBuffers(1, &skyBuffer);
    glDeleteVertexArrays(1, &sunVertices);
    glDeleteFramebuffers(1, &shadowBuffer);
    glDeleteTextures(1, &shadowMap);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteTextures(1, &whiteTexture);
    frame.reset();
}

void Renderer::Gl::ResizeFrame(glm::ivec2 size) {
    if (size == frameSize && frame) return;
    frameSize = size;
    // A minimised window can report a side of 0, which no texture can have. The frame is then
    // null, BindFrame does nothing and Present returns early; the next usable size makes a new
    // one.
    frame = size.x > 0 && size.y > 0 ? std::make_unique<RenderTexture>(size.x, size.y) : nullptr;
}

void Renderer::Gl::BindFrame() {
    if (frame) frame->BindForDrawing();
}

void Renderer::Gl::Upload(const Mesh& mesh) {
    Mesh::GpuBuffers& gpu = mesh.gpu();
    // A mesh can outlive the GL context its buffers were made in, and the old names mean nothing
    // in a new one. A different generation therefore makes fresh buffers, while a changed version
    // refills the existing ones.
    const bool current = gpu.vao && gpu.context == GlContext::generation();
    if (current && gpu.version == mesh.version()) return;
    if (!current) {
        gpu.context = GlContext::generation();
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    // The vertex array records the index buffer and the attribute pointers set while it is bound,
    // so it has to be bound before them. DrawRange then needs to bind just this one object.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Attributes 3 to 7 step once per instance instead of once per vertex; that is why the vertex
    // colour sits at 8. Their pointers are not set here: PointInstances must run before each draw.
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    gpu.version = mesh.version();
}

// Points the instance attributes of the bound mesh at instance `first` of the buffer.
void Renderer::Gl::PointInstances(size_t first) {
    // glVertexAttribPointer takes the buffer bound at that moment, and Upload may have left the
    // mesh's own bound. Moving the pointers makes a draw start at any instance. An Instance is 80
    // bytes, so for first = 3 the base is 240, matrix column 2 starts at 272 and the colour at
    // 304. A matrix attribute takes up four locations, 3 to 6.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(
            3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
}

void Renderer::Gl::Collect(int cullingMask, const Frustum& frustum, const glm::vec3& eye,
                           const DistanceCull& cull, Stats& stats, bool count) {
    items.clear();
    instances.clear();
    for (MeshRenderer* renderer : MeshRenderer::all()) {
        const int layer = renderer->gameObject()->layer();
        // A layer outside 0 to 31 has no bit in the mask, so it is drawn by every camera.
        if (layer >= 0 && layer < 32 && !(cullingMask & (1 << layer))) continue;
        const Mesh& mesh = *renderer->sharedMesh();
        if (mesh.indices().empty()) continue;
        const glm::mat4 model = renderer->meshToWorldMatrix();
        const Bounds bounds = mesh.bounds().Transformed(model);
        if (!frustum.Intersects(bounds) || cull.Culls(bounds, eye)) {
            // The shadow pass passes count as false, so a renderer is not counted a second time
            // for the same camera.
            if (count) ++stats.culled;
            continue;
        }
        const auto& texture = renderer->textureAsset();
        const Color& c = renderer->color;
        const float distance = glm::distance(eye, bounds.center());
        // Taken before the instance is pushed below, so it is the index the instance will get. A
        // mesh with three sections adds three items that point at one instance.
        const auto instance = static_cast<uint32_t>(instances.size());
        for (const MeshSection& section : mesh.sections()) {
            const MaterialKind material = renderer->MaterialOf(section);
            items.push_back({&mesh, section.firstIndex, section.indexCount,
                             texture ? texture->glId() : whiteTexture, material,
                             c.a < 1.0f || material == MaterialKind::Glass,
                             renderer->castShadows && material != MaterialKind::Emissive, instance,
                             distance, distance});
        }
        instances.push_back({model, {c.r, c.g, c.b, c.a}});
        if (count) ++stats.drawn;
    }
}

bool Renderer::Gl::DrawShadowMap(const Camera& camera, glm::mat4& shadowMatrix, Stats& stats) {
    const Light* sun = Light::sun();
    if (!sun || !sun->shadows) return false;
    const float distance = RenderSettings::Current().shadowDistance;
    if (distance <= 0.0f) return false;
    // The sphere round the nearest `distance` metres of the view.
    const Transform* eye = camera.transform();
    // An orthographic view has no angle to fit, so fixed proportions serve: at 80 m the centre
    // lies 40 m ahead with a radius of 48, which covers the axis from 8 m behind the eye to 88 m
    // ahead.
    const glm::vec2 sphere = camera.orthographic
                                 ? glm::vec2(distance * 0.5f, distance * 0.6f)
                                 : ViewSliceSphere(camera.fieldOfView, camera.aspect(), distance);
    const glm::vec3 centre = eye->position() + eye->forward() * sphere.x;
    const glm::mat4 sunView = SunViewProjection(-sun->transform()->forward(), centre, sphere.y);

    // The frustum here is the sun's box, not the camera's, so casters outside the view are kept if
    // they lie towards the sun. The default DistanceCull leaves out the fog and pixel tests, which
    // judge what the camera itself would see.
    Collect(camera.cullingMask, Frustum::FromMatrix(sunView), eye->position(), DistanceCull{},
            stats, false);
    // Dropping items leaves instances untouched, so the indices of the remaining items still hold.
    std::erase_if(items, [](const DrawItem& item) { return item.transparent || !item.castsShadows; });
    stats.shadowCasters += static_cast<int>(items.size());
    glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the sun, more so on steep slopes. Without it a
    // lit surface would compare against its own rounded depth and shade itself in stripes.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depthProgram);
    glUniformMatrix4fv(uDepthViewProjection, 1, GL_FALSE, glm::value_ptr(sunView));
    PrepareItems();
    DrawRange(0, items.size(), false, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // From clip space -1..1 to the map's 0..1.
    const glm::mat4 toMap = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix = toMap * sunView;
    return true;
}

void Renderer::Gl::ChooseLamps(const Camera& camera) {
    const glm::vec3 eye = camera.transform()->position();
    const Frustum frustum = camera.frustum();
    std::vector<std::pair<float, const Light*>> near;
    for (const Light* lamp : Light::lamps()) {
        const glm::vec3 at = lamp->transform()->position();
        const float range = lamp->range;
        // A lamp that gives no light should not take one of the limited places, and a range of 0
        // would divide by zero below.
        if (range <= 0.0f || lamp->intensity <= 0.0f) continue;
        Bounds reach;
        reach.Encapsulate(at - glm::vec3(range));
        reach.Encapsulate(at + glm::vec3(range));
        if (frustum.Intersects(reach)) near.emplace_back(glm::distance(eye, at), lamp);
    }
    const size_t count = std::min(near.size(), static_cast<size_t>(Light::kMaxLamps));
    // Just the nearest count lamps need to be in order; the rest are left unsorted. Lamps beyond
    // kMaxLamps are dropped for this view.
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(count), near.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    view.lampCount = static_cast<int>(count);
    for (size_t i = 0; i < count; ++i) {
        const Light& lamp = *near[i].second;
        // The fourth component carries 1 / range, so a shader can scale distance without dividing:
        // 0.1 for a range of 10 m.
        view.lampPlace[i] = glm::vec4(lamp.transform()->position(), 1.0f / lamp.range);
        view.lampColor[i] = Rgb(lamp.color) * lamp.intensity;
    }
}

// Sets the view's light on the program of `kind` (with lamps when any are lit) and uses it.
void Renderer::Gl::UseProgram(MaterialKind kind) {
    const MaterialProgram& p = programs[static_cast<int>(kind)][view.lampCount > 0 ? 1 : 0];
    // Uniforms belong to a program and keep their values, so a program still in use from the last
    // run needs nothing set again. This holds within one view; DrawCamera clears current so the
    // next view's light is sent anew.
    if (current == &p) return;
    current = &p;
    glUseProgram(p.id);
    const RenderSettings& settings = RenderSettings::Current();
    const Light* sun = Light::sun();
    // Without a sun the direction is straight up and the colour black: no sunlight is added, and
    // DuskGlow gives 0 for a height of 1, so the glow masks stay dark.
    const glm::vec3 toSun = sun ? -sun->transform()->forward() : glm::vec3(0, 1, 0);
    const glm::vec3 sunColor = sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0.0f);
    // The sky's light: the ambient light from above, less of it from below.
    const glm::vec3 ambient = Rgb(settings.ambientLight);
    glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(p.uCameraPosition, 1, glm::value_ptr(view.eye));
    glUniform3fv(p.uCameraForward, 1, glm::value_ptr(view.forward));
    const glm::vec3 fogColor = Rgb(settings.fogColor);
    glUniform3fv(p.uFogColor, 1, glm::value_ptr(fogColor));
    // Without fog the range lies beyond anything drawn.
    const glm::vec2 fog = settings.fog ? glm::vec2(settings.fogEndDistance,
                                                   1.0f / std::max(settings.fogEndDistance -
                                                                       settings.fogStartDistance,
                                                                   1e-3f))
                                       : glm::vec2(1e30f, 1e-30f);
    // Holds the end distance and one over the fog's depth: 50 to 400 m gives 400 and 1/350. The
    // lower limit of 1e-3 keeps the division valid when start and end are equal or swapped.
    glUniform2fv(p.uFog, 1, glm::value_ptr(fog));
    glUniform1i(p.uTexture, 0);
    glUniformMatrix4fv(p.uShadowMatrix, 1, GL_FALSE, glm::value_ptr(view.shadowMatrix));
    glUniform3fv(p.uToSun, 1, glm::value_ptr(toSun));
    glUniform3fv(p.uSunColor, 1, glm::value_ptr(sunColor));
    glUniform1f(p.uGlow, DuskGlow(toSun));
    const glm::vec3 skyLight = ambient * 1.1f, groundLight = ambient * 0.75f;
    glUniform3fv(p.uSkyLight, 1, glm::value_ptr(skyLight));
    glUniform3fv(p.uGroundLight, 1, glm::value_ptr(groundLight));
    glUniform1i(p.uShadowMap, 1);
    glUniform1i(p.uShadows, view.shadows ? 1 : 0);
    const float shadowDistance = settings.shadowDistance;
    // Shadows fade over the last fifth of their reach, so they do not stop at a hard line: for 80
    // m the fade starts at 64 m and the second value is 1/16.
    glUniform2f(p.uShadowFade, shadowDistance * 0.8f, 1.0f / std::max(shadowDistance * 0.2f, 1e-3f));
    const glm::vec3 skyColor = Rgb(settings.skyColor);
    glUniform3fv(p.uSkyColor, 1, glm::value_ptr(skyColor));
    glUniform1i(p.uLampCount, view.lampCount);
    if (view.lampCount > 0) {
        glUniform4fv(p.uLampPlace, view.lampCount, glm::value_ptr(view.lampPlace[0]));
        glUniform3fv(p.uLampColor, view.lampCount, glm::value_ptr(view.lampColor[0]));
    }
}

void Renderer::Gl::PrepareItems() {
    // Opaque first, nearest mesh first (the depth test then skips the pixels hidden behind
    // them, which a software renderer would otherwise shade), then see-through ones from the
    // farthest in; alike items in a row become one instanced draw.
    std::map<const Mesh*, float> nearest;
    // Opaque items of one mesh all take the distance of the nearest of them. Sorted by each item's
    // own distance, copies of a box would be scattered among other meshes, and few could share a
    // draw.
    for (const DrawItem& item : items) {
        if (item.transparent) continue;
        auto [it, added] = nearest.emplace(item.mesh, item.distance);
        if (!added) it->second = std::min(it->second, item.distance);
    }
    for (DrawItem& item : items)
        if (!item.transparent) item.order = nearest[item.mesh];
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return b.transparent;
        // Blending depends on order, so distance comes before any grouping for see-through items.
        // Alike ones share a draw when they happen to end up side by side.
        if (a.transparent && a.distance != b.distance) return a.distance > b.distance;
        if (a.order != b.order) return a.order < b.order;
        // Two meshes can have the same order value; this keeps their items from mixing.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
        return a.texture < b.texture;
    });
    // Lays the instances out in item order, so that item i uses instance i and DrawRange can use
    // an item's index as its place in the buffer. A renderer with several sections has its
    // instance copied once for each.
    sorted.clear();
    for (const DrawItem& item : items)
        sorted.push_back(instances[item.instance]);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (sorted.size() > instanceCapacity) {
        // At least doubles, so a slowly growing scene does not reallocate every frame: from 100, a
        // need of 120 gives 200 and a need of 500 gives 500.
        instanceCapacity = std::max(sorted.size(), instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sorted.size() * sizeof(Instance)),
                    sorted.data());
}

void Renderer::Gl::DrawRange(size_t begin, size_t end, bool lit, Stats& stats) {
    glActiveTexture(GL_TEXTURE0);
    for (size_t first = begin; first < end;) {
        const DrawItem& head = items[first];
        size_t last = first + 1;
        // Extends the run while the items can share a draw: same mesh section, texture, material
        // and blending. Five alike boxes followed by a textured one make a draw of five and a draw
        // of one.
        while (last < end && items[last].mesh == head.mesh &&
               items[last].firstIndex == head.firstIndex && items[last].texture == head.texture &&
               items[last].material == head.material &&
               items[last].transparent == head.transparent)
            ++last;
        // See-through items test against the depth buffer but do not write it, so they cannot hide
        // one another. The state stays set until the loop ends, which suits PrepareItems' order:
        // no opaque item follows a see-through one.
        if (head.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        if (lit) {
            UseProgram(head.material);
            // Sent for every run, outside UseProgram, because two runs can use the same program
            // and differ in this alone.
            glUniform1i(current->uSeeThrough, head.transparent ? 1 : 0);
        }
        // Upload may create the vertex array, so it comes before the bind, and PointInstances
        // comes after it because its pointers are recorded in the bound array.
        Upload(*head.mesh);
        glBindVertexArray(head.mesh->gpu().vao);
        PointInstances(first);
        glBindTexture(GL_TEXTURE_2D, head.texture);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(head.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(head.firstIndex * sizeof(uint32_t)),
                                static_cast<GLsizei>(last - first));
        ++stats.drawCalls;
        // Counts the copies too: 36 indices drawn five times add 60 triangles. The shadow pass
        // adds to these totals as well.
        stats.triangles += static_cast<int>(head.indexCount / 3 * (last - first));
        first = last;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::Gl::DrawSky(const Camera& camera) {
    const RenderSettings& settings = RenderSettings::Current();
    const glm::vec3 zenith = Rgb(settings.skyColor);
    // With fog the horizon takes the fog's colour, so distant things fade into the sky behind
    // them. Otherwise it is the sky colour mixed with 35% white: 0.53 becomes about 0.69.
    const glm::vec3 horizon =
        settings.fog ? Rgb(settings.fogColor) : glm::mix(zenith, glm::vec3(1.0f), 0.35f);
    const Light* sun = Light::sun();
    const glm::vec3 toSun = sun ? -sun->transform()->forward() : glm::vec3(0, 1, 0);
    const glm::vec3 sunColor = sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0.0f);
    const glm::mat4& viewProjection = camera.viewProjectionMatrix();
    // The depth buffer is cleared to 1, and LESS would refuse a sky drawn at exactly that depth;
    // LEQUAL lets it fill the pixels no opaque item has covered. Depth writes are off, as the sky
    // should hide nothing.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram);
    glUniformMatrix4fv(uSkyViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uSkyHorizon, 1, glm::value_ptr(horizon));
    glUniform3fv(uSkyZenith, 1, glm::value_ptr(zenith));
    glUniform3fv(uSkyToSun, 1, glm::value_ptr(toSun));
    glUniform3fv(uSkySunColor, 1, glm::value_ptr(sunColor));
    const std::shared_ptr<Texture>& clouds = settings.cloudTexture();
    const unsigned cloudId = clouds ? clouds->glId() : 0;
    const glm::vec3 cloudTint = horizon * 0.25f + glm::vec3(0.8f);
    glUniform1i(uSkyCloudy, cloudId ? 1 : 0);
    glUniform1i(uSkyClouds, 0);
    glUniform3fv(uSkyCloudTint, 1, glm::value_ptr(cloudTint));
    glActiveTexture(GL_TEXTURE0);
    // The sampler gets a valid texture even without clouds; uSkyCloudy tells the shader whether to
    // use it.
    glBindTexture(GL_TEXTURE_2D, cloudId ? cloudId : whiteTexture);
    glBindVertexArray(skyVertices);
    glDrawArrays(GL_TRIANGLES, 0, skyCount);
    // The sun's disc, about a degree and a half across, added onto the sky when it is up.
    if (sun && toSun.y > -0.05f) {
        // The disc's square is spanned by two vectors at right angles to the sun's direction. The
        // cross product vanishes when side is parallel to toSun, so a nearly vertical sun uses X
        // instead of Y.
        const glm::vec3 side = std::abs(toSun.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::normalize(glm::cross(side, toSun)) * 0.035f;
        const glm::vec3 up = glm::normalize(glm::cross(toSun, right)) * 0.035f;
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glUseProgram(sunProgram);
        glUniformMatrix4fv(uSunViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(uSunToSun, 1, glm::value_ptr(toSun));
        glUniform3fv(uSunRight, 1, glm::value_ptr(right));
        glUniform3fv(uSunUp, 1, glm::value_ptr(up));
        glUniform3fv(uSunSunColor, 1, glm::value_ptr(sunColor));
        glBindVertexArray(sunVertices);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // Puts back what the see-through pass after the sky relies on. current is cleared because the
    // sky's programs have replaced the one it names, and UseProgram would otherwise skip binding
    // it.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    current = nullptr;
}

void Renderer::Gl::DrawCamera(Camera& camera, Stats& stats) {
    // Render-texture cameras (the minimap) go without shadows: they are small and overhead.
    view = ViewLight{};
    // The shadow pass comes first: it binds its own frame buffer and viewport and uses the shared
    // item lists, all of which are set again below. When it returns false, shadows stays off and
    // the map's old contents are ignored.
    view.shadows = !camera.targetTexture && DrawShadowMap(camera, view.shadowMatrix, stats);
    glm::ivec4 viewport;
    if (camera.targetTexture) {
        camera.targetTexture->BindForDrawing();
        viewport = {0, 0, camera.targetTexture->width(), camera.targetTexture->height()};
    } else {
        BindFrame();
        const glm::vec4 r = camera.rect;
        viewport = {static_cast<int>(r.x * static_cast<float>(frameSize.x)),
                    static_cast<int>(r.y * static_cast<float>(frameSize.y)), camera.pixelWidth(),
                    camera.pixelHeight()};
    }
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // The scissor keeps a camera's clear inside its own rect.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    GLbitfield clear = 0;
    if (camera.clearFlags == CameraClearFlags::Skybox ||
        camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = camera.clearFlags == CameraClearFlags::Skybox
                            ? RenderSettings::Current().skyColor
                            : camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    // Depth clears depth alone and keeps the colours, so such a camera draws over the picture of
    // the cameras before it.
    if (camera.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    const RenderSettings& settings = RenderSettings::Current();
    DistanceCull cull;
    if (settings.fog) cull.fogEnd = settings.fogEndDistance;
    // Sizes do not shrink with distance in an orthographic view, so pixelAngle stays 0 there and
    // nothing is culled for being small.
    if (!camera.orthographic)
        cull.pixelAngle = glm::radians(camera.fieldOfView) / static_cast<float>(std::max(viewport.w, 1));
    const Transform* eye = camera.transform();
    Collect(camera.cullingMask, camera.frustum(), eye->position(), cull, stats, true);
    view.viewProjection = camera.viewProjectionMatrix();
    view.eye = eye->position();
    view.forward = eye->forward();
    // Must come before the first DrawRange: the lamp count picks the program variant, and
    // UseProgram sends the lamps just once for a program in use.
    ChooseLamps(camera);
    // The shadow map stays on unit 1, where UseProgram points uShadowMap. Unit 0 is made active
    // again because DrawRange binds the items' textures there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The view has changed and the shadow pass has bound another program, so the first UseProgram
    // has to set everything.
    current = nullptr;
    PrepareItems();
    // The first see-through item, or the item count when there is none; the sky is drawn between
    // the two ranges so that glass blends over it.
    const auto opaque = static_cast<size_t>(
        std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.transparent; }) -
        items.begin());
    DrawRange(0, opaque, true, stats);
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera);
    DrawRange(opaque, items.size(), true, stats);
    glUseProgram(0);
    current = nullptr;
}

namespace {
Renderer* currentRenderer = nullptr;
}  // namespace

Renderer* Renderer::Current() {
    return currentRenderer;
}

// Renderers stack: the newest becomes current and remembers the one before it, which its
// destructor restores. They should therefore be destroyed in reverse order. A null window means a
// headless run: gl_ stays null and the other methods return early. A window must outlive its
// renderer, as Destroy still makes GL calls.
Renderer::Renderer(Window* window) : window_(window), previous_(currentRenderer) {
    currentRenderer = this;
    if (!window_) return;
    gl_ = std::make_unique<Gl>();
    gl_->Create();
    Log::Info(Str("Renderer: ", window_->driverDescription()));
}

Renderer::~Renderer() {
    if (currentRenderer == this) currentRenderer = previous_;
    if (gl_) gl_->Destroy();
}

void Renderer::Render() {
    stats_ = Stats{};
    if (!gl_) return;
    const glm::ivec2 size = window_->drawableSize();
    Screen::SetSize(size.x, size.y);
    gl_->ResizeFrame(size);

    // Overlays (the UI) may leave any state behind: start from the state the passes expect.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    auto& cameras = gl_->cameras;
    // Works on a copy, so sorting leaves the cameras' own list in its order. Higher depths draw
    // later and so on top; the stable sort keeps cameras of equal depth in list order from frame
    // to frame.
    cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        // Nothing looks at the world: show black rather than last frame's leftovers.
        gl_->BindFrame();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras)
        gl_->DrawCamera(*camera, stats_);
    stats_.cameras = static_cast<int>(cameras.size());
    // The last camera may have drawn into its own texture, so the frame and its full viewport are
    // put back for whatever draws next.
    gl_->BindFrame();
    glViewport(0, 0, size.x, size.y);
}

void Renderer::Present() {
    if (!gl_ || !gl_->frame) return;
    const glm::ivec2 size = gl_->frameSize;
    gl_->BindFrame();
    glViewport(0, 0, size.x, size.y);
    // Overlays run in the order they were added, later ones on top. One must not add or remove
    // overlays while it runs, since that would change the list being walked.
    for (const auto& [id, overlay] : gl_->overlays)
        overlay();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->frame->glFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both sides have the same size, so pixels are copied one to one. The frame keeps its picture,
    // overlays included, so SaveScreenshot can still read it after the swap, when the window's
    // back buffer is undefined.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    window_->SwapBuffers();
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer overlay. 0 means
// there is no window and the overlay was not kept.
int Renderer::AddOverlay(Overlay overlay) {
    if (!gl_) return 0;
    const int id = gl_->nextOverlayId++;
    gl_->overlays.emplace_back(id, std::move(overlay));
    return id;
}

void Renderer::RemoveOverlay(int id) {
    if (!gl_) return;
    auto& list = gl_->overlays;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [id](const auto& entry) { return entry.first == id; }),
               list.end());
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    if (!gl_) {
        error = Str("cannot write ", path, ": screenshots need a window (this run is headless)");
        return false;
    }
    const glm::ivec2 size = gl_->frameSize;
    if (!gl_->frame) {
        error = Str("cannot write ", path, ": nothing has been drawn yet");
        return false;
    }
    // Four bytes a pixel: 1280 by 720 takes 3,686,400. The sizes are widened before multiplying,
    // so the product is not worked out in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->frame->glFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL hands over the rows from the bottom of the picture up.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The picture on screen is opaque whatever the alpha drawn into it.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return WritePng(path, size.x, size.y, rgba, true, error);
}

}  // namespace eng

#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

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
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace eng {
namespace {

// One sun, ambient light and linear distance fog; the colour is the renderer's times the
// texture's. Both faces are drawn, so meshes need no particular winding.
// The vertex layout both programs share: the mesh's vertices, then one instance's matrix
// and colour.
constexpr const char* kVertexInputs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProjection;
)";

constexpr const char* kVertexShader = R"(
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec4 vShadow;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Rotation times scale: dividing by the squared scale gives the inverse transpose.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor * aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uTexture;
// 0: vertex and renderer colours only, no look-up; 1: the texture's alpha is see-through;
// 2 (opaque): its alpha is a glow mask, 1 - alpha lighting up by uGlow (windows at dusk)
uniform int uTextured;
uniform float uGlow;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
uniform vec2 uShadowFade;     // m from the camera: shadows thin out over this range
uniform float uShadowTexel;   // one texel of the map, in map units
// How much of the sun reaches this point: four look-ups a texel and a half apart, each
// blending its four nearest comparisons (the map's linear filter), so edges come out soft
// over about three texels; shadows fade before their distance ends instead of stopping.
// Walls the sun grazes get a deeper bias, or they shadow themselves in stripes.
float Sunlight(float distance, float facing) {
    if (uShadows == 0 || distance > uShadowFade.y) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    float z = p.z - 0.0015 - 0.004 * (1.0 - facing);
    // Far off a texel is smaller than a pixel: one look-up is as soft there.
    if (distance > uShadowFade.x * 0.5) {
        float far = texture(uShadowMap, vec3(p.xy, z));
        return mix(far, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, distance));
    }
    float d = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d, -d), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d, d), z));
    return lit * 0.25;
}
void main() {
    vec4 texel = uTextured != 0 ? texture(uTexture, vUv) : vec4(1.0);
    float glow = uTextured == 2 ? (1.0 - texel.a) * uGlow : 0.0;
    vec4 base = vColor * vec4(texel.rgb, uTextured == 2 ? 1.0 : texel.a);
    float distance = length(vWorld - uCameraPosition);
    // Faces turned from the sun are in their own shade: no shadow look-up for them.
    float facing = max(dot(normalize(vNormal), uToSun), 0.0);
    float lit = facing > 0.0 ? facing * Sunlight(distance, facing) : 0.0;
    vec3 colour = mix(base.rgb * (uAmbient + uSunColor * lit), vec3(1.0, 0.8, 0.5), glow);
    float clearness = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    oColor = vec4(mix(uFogColor, colour, clearness), base.a);
}
)";

// Depth only, for the shadow map: the same vertex layout as the lit shader.
constexpr const char* kDepthVertexShader = R"(
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

constexpr const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// The sky behind everything: a full-screen triangle at the far plane, drawn after the opaque
// world so that only the pixels it left are shaded. From the horizon's colour (the fog's, so
// far things melt into it) up to the zenith's, with a glow round the sun.
constexpr const char* kSkyVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragmentShader = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform sampler2D uClouds;
uniform int uCloudy;  // 0: no cloud picture, no look-up
out vec4 oColor;
void main() {
    vec3 direction = normalize(vDirection);
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.0, 0.45, direction.y));
    // A flat layer of cloud overhead, thinning to nothing towards the horizon (where it
    // would crowd into stripes).
    if (uCloudy != 0 && direction.y > 0.02) {
        vec4 cloud = texture(uClouds, direction.xz / direction.y * 0.35);
        float cover = cloud.a * smoothstep(0.02, 0.3, direction.y);
        sky = mix(sky, cloud.rgb * (uHorizon * 0.25 + vec3(0.8)), cover);
    }
    // The sun's disc and its glow, from powers by squaring (a software renderer's pow is dear).
    float sun = max(dot(direction, uToSun), 0.0);
    float s4 = sun * sun * sun * sun;
    float s16 = s4 * s4 * s4 * s4;
    sky += uSunColor * (smoothstep(0.9992, 0.9996, sun) * 0.9 + s16 * 0.12);
    oColor = vec4(sky, 1.0);
}
)";

// Texels a side. The map covers the sphere round the nearest shadowDistance metres of the
// view (about 190 m across at the default 80 m), so a texel is some 18 cm, blurred to soft
// edges; a larger map would cost its clear and its memory every frame for edges the filter
// softens anyway.
constexpr int kShadowMapSize = 1024;

// The sun's view of a sphere of `radius` round `centre`, as GL clip space. The centre is
// moved in whole texels of the map, so shadow edges do not crawl as the camera moves.
glm::mat4 SunViewProjection(const glm::vec3& toSun, const glm::vec3& centre, float radius) {
    const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -toSun, up);
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Depth reaches well beyond the sphere towards the sun, for casters outside it.
    const glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            -c.z - radius * 4.0f, -c.z + radius);
    return projection * view;
}

struct Instance {
    glm::mat4 model;
    glm::vec4 color;
};

struct DrawItem {
    const Mesh* mesh;
    unsigned texture;
    bool transparent;
    bool castsShadows;
    uint32_t instance;
    float distance;  // from the eye to the bounds' centre (m), to draw see-through ones far first
    float order;     // opaque ones: the distance of the nearest item of their mesh
};

// The sphere round the part of a perspective view nearer than `distance`: the smallest
// round the eye and the four far corners. Returns its centre's distance ahead and its radius.
glm::vec2 ViewSliceSphere(float verticalFov, float aspect, float distance) {
    const float ty = std::tan(glm::radians(verticalFov) * 0.5f), tx = ty * aspect;
    const float corner = distance * std::sqrt(tx * tx + ty * ty);  // off the axis, at the far end
    const float ahead = std::min((distance * distance + corner * corner) / (2.0f * distance), distance);
    return {ahead, std::max(ahead, std::hypot(distance - ahead, corner))};
}

// Logs the build error of a shader or a program, when there is one.
template <class GetStatus, class GetLog>
void ReportBuildError(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog,
                      const char* what) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return;
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    Log::Error(Str("Renderer: ", what, ": ", log));
}

// `prefix` goes before the source (the vertex inputs), or is null.
GLuint CompileShader(GLenum kind, const char* prefix, const char* source) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {prefix ? prefix : "", source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    ReportBuildError(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                     kind == GL_VERTEX_SHADER ? "the vertex shader does not compile"
                                              : "the fragment shader does not compile");
    return shader;
}

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, bool meshInputs = true) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, meshInputs ? kVertexInputs : nullptr, vertexSource);
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, nullptr, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    ReportBuildError(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                     "the shader program does not link");
    return program;
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// How far the glow masks light up: not at all while the sun is 15 degrees or more above the
// horizon, fully once it is below 3 degrees.
float DuskGlow(const glm::vec3& toSun) {
    return glm::clamp((0.26f - toSun.y) / 0.21f, 0.0f, 1.0f);
}

}  // namespace

struct Renderer::Gl {
    GLuint program = 0;
    GLint uViewProjection = -1, uToSun = -1, uSunColor = -1, uAmbient = -1, uCameraPosition = -1,
          uFogColor = -1, uFogRange = -1, uTexture = -1, uShadowMatrix = -1, uShadowMap = -1,
          uShadows = -1, uTextured = -1, uGlow = -1;
    GLint uShadowFade = -1, uShadowTexel = -1;
    GLuint depthProgram = 0;
    GLint uDepthViewProjection = -1;
    GLuint skyProgram = 0, skyVertices = 0;
    GLint uSkyInverse = -1, uSkyHorizon = -1, uSkyZenith = -1, uSkyToSun = -1, uSkySunColor = -1,
          uSkyClouds = -1, uSkyCloudy = -1;
    GLuint shadowMap = 0, shadowBuffer = 0;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;  // instances the buffer holds
    GLuint whiteTexture = 0;      // stands in for "no texture"

    // The frame's picture: cameras draw here, overlays too; it is shown at EndFrame.
    std::unique_ptr<RenderTexture> frame;
    glm::ivec2 frameSize{0};

    std::vector<DrawItem> items;
    std::vector<Instance> instances, sorted;
    std::vector<Camera*> cameras;
    std::vector<std::pair<int, Overlay>> overlays;
    int nextOverlayId = 1;

    void Create();
    void Destroy();
    void ResizeFrame(glm::ivec2 size);
    void BindFrame();
    void Upload(const Mesh& mesh);
    void DrawCamera(Camera& camera, Stats& stats);
    void Collect(int cullingMask, const Frustum& frustum, const glm::vec3& eye, Stats& stats,
                 bool count);
    // Draws the shadow map for a camera; false when there is no sun or it casts none.
    bool DrawShadowMap(const Camera& camera, glm::mat4& shadowMatrix, Stats& stats);
    void SetUniforms(const Camera& camera, bool shadows, const glm::mat4& shadowMatrix);
    // Sorts the collected items and fills the instance buffer; DrawRange then draws a run of them.
    void PrepareItems();
    void DrawRange(size_t begin, size_t end, bool lit, Stats& stats);  // lit: the main program
    void DrawSky(const Camera& camera);
    void PointInstances(size_t first);
};

void Renderer::Gl::Create() {
    program = LinkProgram(kVertexShader, kFragmentShader);
    depthProgram = LinkProgram(kDepthVertexShader, kDepthFragmentShader);
    uDepthViewProjection = glGetUniformLocation(depthProgram, "uViewProjection");
    uShadowMatrix = glGetUniformLocation(program, "uShadowMatrix");
    uShadowMap = glGetUniformLocation(program, "uShadowMap");
    uShadows = glGetUniformLocation(program, "uShadows");
    uShadowFade = glGetUniformLocation(program, "uShadowFade");
    uShadowTexel = glGetUniformLocation(program, "uShadowTexel");
    skyProgram = LinkProgram(kSkyVertexShader, kSkyFragmentShader, false);
    uSkyInverse = glGetUniformLocation(skyProgram, "uInverseViewProjection");
    uSkyHorizon = glGetUniformLocation(skyProgram, "uHorizon");
    uSkyZenith = glGetUniformLocation(skyProgram, "uZenith");
    uSkyToSun = glGetUniformLocation(skyProgram, "uToSun");
    uSkySunColor = glGetUniformLocation(skyProgram, "uSunColor");
    uSkyClouds = glGetUniformLocation(skyProgram, "uClouds");
    uSkyCloudy = glGetUniformLocation(skyProgram, "uCloudy");
    glGenVertexArrays(1, &skyVertices);  // the sky's triangle is made from the vertex ids

    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the shadow map's frame buffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    uViewProjection = glGetUniformLocation(program, "uViewProjection");
    uToSun = glGetUniformLocation(program, "uToSun");
    uSunColor = glGetUniformLocation(program, "uSunColor");
    uAmbient = glGetUniformLocation(program, "uAmbient");
    uCameraPosition = glGetUniformLocation(program, "uCameraPosition");
    uFogColor = glGetUniformLocation(program, "uFogColor");
    uFogRange = glGetUniformLocation(program, "uFogRange");
    uTexture = glGetUniformLocation(program, "uTexture");
    uTextured = glGetUniformLocation(program, "uTextured");
    uGlow = glGetUniformLocation(program, "uGlow");
    glGenBuffers(1, &instanceBuffer);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Renderer::Gl::Destroy() {
    glDeleteProgram(program);
    glDeleteProgram(depthProgram);
    glDeleteProgram(skyProgram);
    glDeleteVertexArrays(1, &skyVertices);
    glDeleteFramebuffers(1, &shadowBuffer);
    glDeleteTextures(1, &shadowMap);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteTextures(1, &whiteTexture);
    frame.reset();
}

void Renderer::Gl::ResizeFrame(glm::ivec2 size) {
    if (size == frameSize && frame) return;
    frameSize = size;
    frame = size.x > 0 && size.y > 0 ? std::make_unique<RenderTexture>(size.x, size.y) : nullptr;
}

void Renderer::Gl::BindFrame() {
    if (frame) frame->BindForDrawing();
}

void Renderer::Gl::Upload(const Mesh& mesh) {
    Mesh::GpuBuffers& gpu = mesh.gpu();
    const bool current = gpu.vao && gpu.context == GlContext::generation();
    if (current && gpu.version == mesh.version()) return;
    if (!current) {
        gpu.context = GlContext::generation();
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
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
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    gpu.version = mesh.version();
}

// Points the instance attributes of the bound mesh at instance `first` of the buffer.
void Renderer::Gl::PointInstances(size_t first) {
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
                           Stats& stats, bool count) {
    items.clear();
    instances.clear();
    for (MeshRenderer* renderer : MeshRenderer::all()) {
        const int layer = renderer->gameObject()->layer();
        if (layer >= 0 && layer < 32 && !(cullingMask & (1 << layer))) continue;
        const Mesh& mesh = *renderer->sharedMesh();
        if (mesh.indices().empty()) continue;
        const glm::mat4 model = renderer->meshToWorldMatrix();
        const Bounds bounds = mesh.bounds().Transformed(model);
        if (!frustum.Intersects(bounds)) {
            if (count) ++stats.culled;
            continue;
        }
        const auto& texture = renderer->textureAsset();
        const Color& c = renderer->color;
        const float distance = glm::distance(eye, bounds.center());
        items.push_back({&mesh, texture ? texture->glId() : whiteTexture, c.a < 1.0f,
                         renderer->castShadows, static_cast<uint32_t>(instances.size()), distance,
                         distance});
        instances.push_back({model, {c.r, c.g, c.b, c.a}});
    }
    if (count) stats.drawn += static_cast<int>(items.size());
}

bool Renderer::Gl::DrawShadowMap(const Camera& camera, glm::mat4& shadowMatrix, Stats& stats) {
    const Light* sun = Light::sun();
    if (!sun || !sun->shadows) return false;
    const float distance = RenderSettings::Current().shadowDistance;
    if (distance <= 0.0f) return false;
    // The sphere round the nearest `distance` metres of the view.
    const Transform* eye = camera.transform();
    const glm::vec2 sphere = camera.orthographic
                                 ? glm::vec2(distance * 0.5f, distance * 0.6f)
                                 : ViewSliceSphere(camera.fieldOfView, camera.aspect(), distance);
    const glm::vec3 centre = eye->position() + eye->forward() * sphere.x;
    const glm::mat4 sunView = SunViewProjection(-sun->transform()->forward(), centre, sphere.y);

    Collect(camera.cullingMask, Frustum::FromMatrix(sunView), eye->position(), stats, false);
    std::erase_if(items, [](const DrawItem& item) { return item.transparent || !item.castsShadows; });
    stats.shadowCasters += static_cast<int>(items.size());
    glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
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

void Renderer::Gl::SetUniforms(const Camera& camera, bool shadows, const glm::mat4& shadowMatrix) {
    const RenderSettings& settings = RenderSettings::Current();
    glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjectionMatrix()));
    const Light* sun = Light::sun();
    const glm::vec3 toSun = sun ? -sun->transform()->forward() : glm::vec3(0, 1, 0);
    const glm::vec3 sunColor = sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0.0f);
    glUniform3fv(uToSun, 1, glm::value_ptr(toSun));
    glUniform3fv(uSunColor, 1, glm::value_ptr(sunColor));
    glUniform1f(uGlow, DuskGlow(toSun));
    const glm::vec3 ambient = Rgb(settings.ambientLight), fogColor = Rgb(settings.fogColor);
    glUniform3fv(uAmbient, 1, glm::value_ptr(ambient));
    const glm::vec3 eye = camera.transform()->position();
    glUniform3fv(uCameraPosition, 1, glm::value_ptr(eye));
    glUniform3fv(uFogColor, 1, glm::value_ptr(fogColor));
    // Without fog the range lies beyond anything drawn.
    const glm::vec2 range = settings.fog
                                ? glm::vec2(settings.fogStartDistance, settings.fogEndDistance)
                                : glm::vec2(1e30f, 2e30f);
    glUniform2fv(uFogRange, 1, glm::value_ptr(range));
    glUniform1i(uTexture, 0);
    glUniform1i(uShadowMap, 1);
    glUniform1i(uShadows, shadows ? 1 : 0);
    const float shadowDistance = settings.shadowDistance;
    glUniform2f(uShadowFade, shadowDistance * 0.8f, shadowDistance);
    glUniform1f(uShadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
    glUniformMatrix4fv(uShadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::Gl::PrepareItems() {
    // Opaque first, nearest mesh first (the depth test then skips the pixels hidden behind
    // them, which a software renderer would otherwise shade), then see-through ones from the
    // farthest in; alike items in a row become one instanced draw.
    std::map<const Mesh*, float> nearest;
    for (const DrawItem& item : items) {
        if (item.transparent) continue;
        auto [it, added] = nearest.emplace(item.mesh, item.distance);
        if (!added) it->second = std::min(it->second, item.distance);
    }
    for (DrawItem& item : items)
        if (!item.transparent) item.order = nearest[item.mesh];
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.transparent && a.distance != b.distance) return a.distance > b.distance;
        if (a.order != b.order) return a.order < b.order;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.texture < b.texture;
    });
    sorted.clear();
    for (const DrawItem& item : items)
        sorted.push_back(instances[item.instance]);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (sorted.size() > instanceCapacity) {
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
        while (last < end && items[last].mesh == head.mesh && items[last].texture == head.texture &&
               items[last].transparent == head.transparent)
            ++last;
        if (head.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        Upload(*head.mesh);
        glBindVertexArray(head.mesh->gpu().vao);
        PointInstances(first);
        glBindTexture(GL_TEXTURE_2D, head.texture);
        if (lit)
            glUniform1i(uTextured, head.texture == whiteTexture ? 0 : head.transparent ? 1 : 2);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(head.mesh->indices().size()),
                                GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(last - first));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(head.mesh->indices().size() / 3 * (last - first));
        first = last;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::Gl::DrawSky(const Camera& camera) {
    const RenderSettings& settings = RenderSettings::Current();
    const glm::vec3 zenith = Rgb(settings.skyColor);
    const glm::vec3 horizon =
        settings.fog ? Rgb(settings.fogColor) : glm::mix(zenith, glm::vec3(1.0f), 0.35f);
    const Light* sun = Light::sun();
    const glm::vec3 toSun = sun ? -sun->transform()->forward() : glm::vec3(0, 1, 0);
    const glm::vec3 sunColor = sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0.0f);
    const glm::mat4 inverse = glm::inverse(camera.viewProjectionMatrix());
    glUseProgram(skyProgram);
    glUniformMatrix4fv(uSkyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(uSkyHorizon, 1, glm::value_ptr(horizon));
    glUniform3fv(uSkyZenith, 1, glm::value_ptr(zenith));
    glUniform3fv(uSkyToSun, 1, glm::value_ptr(toSun));
    glUniform3fv(uSkySunColor, 1, glm::value_ptr(sunColor));
    const std::shared_ptr<Texture>& clouds = settings.cloudTexture();
    const unsigned cloudId = clouds ? clouds->glId() : 0;
    glUniform1i(uSkyCloudy, cloudId ? 1 : 0);
    glUniform1i(uSkyClouds, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudId ? cloudId : whiteTexture);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::Gl::DrawCamera(Camera& camera, Stats& stats) {
    // Render-texture cameras (the minimap) go without shadows: they are small and overhead.
    glm::mat4 shadowMatrix(1.0f);
    const bool shadows = !camera.targetTexture && DrawShadowMap(camera, shadowMatrix, stats);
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
    if (camera.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    Collect(camera.cullingMask, camera.frustum(), camera.transform()->position(), stats, true);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(program);
    SetUniforms(camera, shadows, shadowMatrix);
    PrepareItems();
    const auto opaque = static_cast<size_t>(
        std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.transparent; }) -
        items.begin());
    DrawRange(0, opaque, true, stats);
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        DrawSky(camera);
        glUseProgram(program);
    }
    DrawRange(opaque, items.size(), true, stats);
    glUseProgram(0);
}

namespace {
Renderer* currentRenderer = nullptr;
}  // namespace

Renderer* Renderer::Current() {
    return currentRenderer;
}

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
    gl_->BindFrame();
    glViewport(0, 0, size.x, size.y);
}

void Renderer::Present() {
    if (!gl_ || !gl_->frame) return;
    const glm::ivec2 size = gl_->frameSize;
    gl_->BindFrame();
    glViewport(0, 0, size.x, size.y);
    for (const auto& [id, overlay] : gl_->overlays)
        overlay();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->frame->glFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    window_->SwapBuffers();
}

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
    std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->frame->glFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The picture on screen is opaque whatever the alpha drawn into it.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return WritePng(path, size.x, size.y, rgba, true, error);
}

}  // namespace eng

#include "engine/render/Shaders.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

// The vertex layout every mesh program shares: the mesh's vertices, then one instance's
// matrix and colour.
constexpr const char* kMeshInputs = R"(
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

// Every material kind, chosen by the defines before it (TEXTURED, LIT, GLASS, LAMPS).
// Lit kinds: the sun and the sky's light per vertex (exact on the art's flat faces, which
// have one normal), a single filtered shadow look-up per pixel, fog by the distance ahead
// (linear along a triangle, so large ground faces fog correctly). Both faces are drawn, so
// meshes need no particular winding.
constexpr const char* kMaterialVertex = R"(
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
out vec4 vColor;
out float vDepth;  // m ahead of the camera
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef LIT
uniform mat4 uShadowMatrix;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;     // ambient light from above
uniform vec3 uGroundLight;  // ambient light from below (the ground's bounce)
out vec3 vAmbient;
out vec3 vSun;     // sunlight the face turns to, before shadows
out vec3 vShadow;  // place in the shadow map, its depth biased
#endif
#ifdef GLASS
uniform vec3 uSkyColor;
out vec4 vReflection;  // the sky seen in the glass, and how much of it
#endif
#ifdef LAMPS
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vColor = iColor * aColor;
    vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef LIT
    // Rotation times scale: dividing by the squared scale gives the inverse transpose.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vec3 normal = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
    float facing = max(dot(normal, uToSun), 0.0);
    vAmbient = mix(uGroundLight, uSkyLight, normal.y * 0.5 + 0.5);
    vSun = uSunColor * facing;
    // Walls the sun grazes get a deeper bias, or they shadow themselves in stripes.
    vec4 map = uShadowMatrix * world;
    vShadow = vec3(map.xy, map.z - 0.0015 - 0.004 * (1.0 - facing));
#endif
#ifdef GLASS
    vec3 view = normalize(world.xyz - uCameraPosition);
    float grazing = 1.0 - abs(dot(view, normal));
    vReflection = vec4(uSkyColor, 0.15 + 0.6 * grazing * grazing * grazing);
#endif
#ifdef LAMPS
    vWorld = world.xyz;
    vNormal = normal;
#endif
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMaterialFragment = R"(
in vec4 vColor;
in float vDepth;
uniform vec3 uFogColor;
uniform vec2 uFog;  // distance ahead with nothing but fog; 1 / the fog's depth
out vec4 oColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uSeeThrough;  // 1: the texture's alpha is see-through; 0 (opaque): a glow mask
uniform float uGlow;      // how far glow masks light up (0 by day, 1 at dusk and night)
#endif
#ifdef LIT
in vec3 vAmbient;
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec2 uShadowFade;  // distance ahead where shadows start to thin; 1 / their fade's length
#endif
#ifdef GLASS
in vec4 vReflection;
#endif
#ifdef LAMPS
in vec3 vWorld;
in vec3 vNormal;
uniform int uLampCount;
uniform vec4 uLampPlace[8];  // position, 1 / range
uniform vec3 uLampColor[8];
// Each lamp's light falls off to nothing at its range, squared for a soft pool.
vec3 LampLight() {
    vec3 normal = normalize(vNormal);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLampPlace[i].xyz - vWorld;
        float distance = length(toLamp);
        float reach = clamp(1.0 - distance * uLampPlace[i].w, 0.0, 1.0);
        float facing = max(dot(normal, toLamp) / max(distance, 1e-3), 0.0) * 0.7 + 0.3;
        sum += uLampColor[i] * (reach * reach * facing);
    }
    return sum;
}
#endif
void main() {
    vec4 base = vColor;
    float glow = 0.0;
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    // An opaque surface's texture alpha marks what lights up as the sun sets (windows).
    if (uSeeThrough == 0) {
        glow = (1.0 - texel.a) * uGlow;
        texel.a = 1.0;
    }
    base *= texel;
#endif
#ifdef LIT
    vec3 sun = vSun;
    // One look-up, which the map's linear filter makes four compares blended: soft edges.
    // Shadows thin out before their distance ends instead of stopping; faces turned from
    // the sun are in their own shade and need none.
    if (uShadows != 0 && sun.r + sun.g + sun.b > 0.0) {
        float fade = clamp((vDepth - uShadowFade.x) * uShadowFade.y, 0.0, 1.0);
        sun *= mix(texture(uShadowMap, vShadow), 1.0, fade);
    }
    vec3 light = vAmbient + sun;
#ifdef LAMPS
    light += LampLight();
#endif
    vec3 colour = mix(base.rgb * light, vec3(1.0, 0.8, 0.5), glow);
#else
    vec3 colour = base.rgb;
#endif
#ifdef GLASS
    colour = mix(colour, vReflection.rgb, vReflection.a);
    base.a = mix(base.a, 1.0, vReflection.a);
#endif
    float clearness = clamp((uFog.x - vDepth) * uFog.y, 0.0, 1.0);
    oColor = vec4(mix(uFogColor, colour, clearness), base.a);
}
)";

// Depth only, for the shadow map: the same vertex layout as the lit programs.
constexpr const char* kDepthVertex = R"(
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A direction seen from the eye (w = 0: no translation) lands on the far plane (z = w).
// Drawn after the opaque world, so the depth test leaves only the pixels it left; the colour
// comes from the dome's vertices, so a pixel only writes it.
// A flat layer of cloud overhead: the layer's place along a direction is its x and z over
// its y, which the projective look-up divides per pixel, so it is exact however coarse the
// dome; it thins to nothing towards the horizon (where it would crowd into stripes).
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec3 vColor;
out vec3 vCloud;    // place in the cloud picture, before dividing by the last
out float vCover;   // how much of the cloud shows
void main() {
    vec3 direction = normalize(aDirection);
    vec3 sky = mix(uHorizon, uZenith, smoothstep(0.0, 0.45, direction.y));
    float sun = max(dot(direction, uToSun), 0.0);
    float s4 = sun * sun * sun * sun;
    vColor = sky + uSunColor * (s4 * s4 * s4 * s4 * 0.12);
    vCloud = vec3(direction.xz * 0.35, max(direction.y, 1e-3));
    vCover = smoothstep(0.02, 0.3, direction.y);
    gl_Position = (uViewProjection * vec4(direction, 0.0)).xyww;
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vColor;
in vec3 vCloud;
in float vCover;
uniform sampler2D uClouds;
uniform int uCloudy;      // 0: a clear sky, no look-up
uniform vec3 uCloudTint;
out vec4 oColor;
void main() {
    vec3 sky = vColor;
    if (uCloudy != 0 && vCover > 0.0) {
        vec4 cloud = textureProj(uClouds, vCloud);
        sky = mix(sky, cloud.rgb * uCloudTint, cloud.a * vCover);
    }
    oColor = vec4(sky, 1.0);
}
)";

// Four corners from the vertex id round the sun's direction; added onto the sky.
constexpr const char* kSunVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uToSun;
uniform vec3 uRight;  // across the disc, its radius long
uniform vec3 uUp;
out vec2 vCorner;
void main() {
    vCorner = vec2(float(gl_VertexID & 1) * 2.0 - 1.0, float(gl_VertexID >> 1) * 2.0 - 1.0);
    vec3 direction = uToSun + uRight * vCorner.x + uUp * vCorner.y;
    gl_Position = (uViewProjection * vec4(direction, 0.0)).xyww;
}
)";

constexpr const char* kSunFragment = R"(
in vec2 vCorner;
uniform vec3 uSunColor;
out vec4 oColor;
void main() {
    float disc = 1.0 - smoothstep(0.55, 0.75, length(vCorner));
    oColor = vec4(uSunColor * (disc * 0.9), 1.0);
}
)";

void ReportBuildError(GLuint object, bool program, const char* what) {
    GLint ok = 0;
    if (program)
        glGetProgramiv(object, GL_LINK_STATUS, &ok);
    else
        glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (ok) return;
    char log[2048] = {};
    if (program)
        glGetProgramInfoLog(object, sizeof log, nullptr, log);
    else
        glGetShaderInfoLog(object, sizeof log, nullptr, log);
    Log::Error(Str("Renderer: ", what, ": ", log));
}

GLuint Compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    ReportBuildError(shader, false,
                     kind == GL_VERTEX_SHADER ? "a vertex shader does not compile"
                                              : "a fragment shader does not compile");
    return shader;
}

// `defines` go before both sources; mesh programs get the shared vertex inputs too.
GLuint Link(const char* vertex, const char* fragment, const std::string& defines, bool meshInputs) {
    const std::string header = "#version 330 core\n" + defines;
    return LinkProgram(header + (meshInputs ? kMeshInputs : "") + vertex, header + fragment);
}

}  // namespace

unsigned LinkProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    ReportBuildError(program, true, "a shader program does not link");
    return program;
}

unsigned BuildMaterialProgram(MaterialKind kind, bool lamps) {
    std::string defines;
    if (kind == MaterialKind::LitTexture || kind == MaterialKind::Emissive)
        defines += "#define TEXTURED\n";
    if (kind != MaterialKind::Emissive) defines += "#define LIT\n";
    if (kind == MaterialKind::Glass) defines += "#define GLASS\n";
    if (lamps && kind != MaterialKind::Emissive) defines += "#define LAMPS\n";
    return Link(kMaterialVertex, kMaterialFragment, defines, true);
}

unsigned BuildDepthProgram() {
    return Link(kDepthVertex, kDepthFragment, "", true);
}

unsigned BuildSkyProgram() {
    return Link(kSkyVertex, kSkyFragment, "", false);
}

unsigned BuildSunProgram() {
    return Link(kSunVertex, kSunFragment, "", false);
}

}  // namespace eng

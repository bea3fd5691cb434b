/*
 * Draws ImGui's output with its own shaders, splitting each command into runs of triangles so that
 * solid areas skip the texture lookup, opaque ones skip blending and invisible ones are not drawn.
 * Init must succeed before Draw does anything, and Shutdown releases what Init made. ImGui's stock
 * OpenGL backend is still started, stopped and called each frame, but the drawing is done here.
 * Classify decides the kind of each triangle, and Draw merges neighbours of one kind.
 */
#include "engine/ui/GLUIBackend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>

#include "engine/render/Shaders.h"

namespace eng {

namespace {
// The GL name travels inside the pointer-sized id, not as an address; ToName undoes it, so the id
// must never be dereferenced.
ImTextureID ToId(GLuint name) {
    return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(name));
}
GLuint ToName(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<uintptr_t>(id));
}

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;   // 2 / display size, y flipped
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

constexpr const char* kTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

// Exact equality is enough because ImGui copies the white pixel's coordinates unchanged into solid
// shapes. A near miss is merely drawn textured.
bool IsWhite(const ImDrawVert& v, ImVec2 white) {
    return v.uv.x == white.x && v.uv.y == white.y;
}

ImU32 Alpha(const ImDrawVert& v) {
    return (v.col >> IM_COL32_A_SHIFT) & 0xFF;
}

}  // namespace

// Plain names without a destructor: dropping this struct frees nothing in GL, so Shutdown has to
// delete them first.
struct GLUIBackend::Gl {
    GLuint flat = 0, textured = 0;
    GLint flatScale = -1, flatOffset = -1, texturedScale = -1, texturedOffset = -1, texture = -1;
    GLuint vao = 0, vbo = 0, ebo = 0;
};

// Constructor and destructor are defined here because the pointer to Gl needs the complete type,
// which exists only in this source.
GLUIBackend::GLUIBackend() = default;
GLUIBackend::~GLUIBackend() = default;

GLUIBackend::TriangleKind GLUIBackend::Classify(const ImDrawVert& a, const ImDrawVert& b,
                                                const ImDrawVert& c, ImVec2 whiteUv,
                                                bool fontAtlas) {
    // Zero alpha at all three corners stays zero across the triangle, and blending would leave the
    // target as it was.
    if (Alpha(a) == 0 && Alpha(b) == 0 && Alpha(c) == 0) return TriangleKind::Hidden;
    // The white coordinate means solid colour only in the font atlas; in another texture the same
    // spot can hold anything.
    if (!fontAtlas || !IsWhite(a, whiteUv) || !IsWhite(b, whiteUv) || !IsWhite(c, whiteUv))
        return TriangleKind::Textured;
    // One translucent corner is enough to need blending, since alpha is interpolated: 255, 255 and
    // 0 give Flat.
    return Alpha(a) == 255 && Alpha(b) == 255 && Alpha(c) == 255 ? TriangleKind::Opaque
                                                                 : TriangleKind::Flat;
}

bool GLUIBackend::Init() {
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return false;
    gl_ = std::make_unique<Gl>();
    gl_->flat = LinkProgram(kVertex, kFlatFragment);
    gl_->flatScale = glGetUniformLocation(gl_->flat, "uScale");
    gl_->flatOffset = glGetUniformLocation(gl_->flat, "uOffset");
    gl_->textured = LinkProgram(kVertex, kTexturedFragment);
    gl_->texturedScale = glGetUniformLocation(gl_->textured, "uScale");
    gl_->texturedOffset = glGetUniformLocation(gl_->textured, "uOffset");
    gl_->texture = glGetUniformLocation(gl_->textured, "uTexture");
    glGenVertexArrays(1, &gl_->vao);
    glGenBuffers(1, &gl_->vbo);
    glGenBuffers(1, &gl_->ebo);
    // The vertex array remembers the index buffer and the attribute layout set below, so Draw need
    // not describe them again.
    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so the colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

void GLUIBackend::Shutdown() {
    if (gl_) {
        glDeleteProgram(gl_->flat);
        glDeleteProgram(gl_->textured);
        glDeleteVertexArrays(1, &gl_->vao);
        glDeleteBuffers(1, &gl_->vbo);
        glDeleteBuffers(1, &gl_->ebo);
        gl_.reset();
    }
    ImGui_ImplOpenGL3_Shutdown();
}

void GLUIBackend::NewFrame() {
    ImGui_ImplOpenGL3_NewFrame();  // makes the font atlas on first use
}

void GLUIBackend::Draw(ImDrawData* data) {
    const ImVec2 size = data->DisplaySize;
    const int width = static_cast<int>(size.x * data->FramebufferScale.x);
    const int height = static_cast<int>(size.y * data->FramebufferScale.y);
    // Zero sizes, as with a minimised window, must leave here, before the divisions by size below.
    if (!gl_ || width <= 0 || height <= 0 || data->CmdListsCount == 0) return;

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    const ImVec2 origin = data->DisplayPos;
    // Maps display coordinates to clip space with y turned over. For 1280 by 720 at origin 0, x
    // runs from -1 to 1 and y from 1 at the top to -1 at the bottom; the offset cancels a non-zero
    // origin.
    const float scale[2] = {2.0f / size.x, -2.0f / size.y};
    const float offset[2] = {-1.0f - origin.x * scale[0], 1.0f - origin.y * scale[1]};
    // Uniforms belong to a program, so both programs need the same scale and offset.
    glUseProgram(gl_->flat);
    glUniform2fv(gl_->flatScale, 1, scale);
    glUniform2fv(gl_->flatOffset, 1, offset);
    glUseProgram(gl_->textured);
    glUniform2fv(gl_->texturedScale, 1, scale);
    glUniform2fv(gl_->texturedOffset, 1, offset);
    glUniform1i(gl_->texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ebo);

    const ImGuiIO& io = ImGui::GetIO();
    const ImTextureID atlas = io.Fonts->TexID;
    const ImVec2 white = io.Fonts->TexUvWhitePixel;
    TriangleKind drawing = TriangleKind::Hidden;  // the state set: none yet
    auto setState = [&](TriangleKind kind) {
        if (kind == drawing) return;
        if (kind == TriangleKind::Opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        // Opaque and Flat share a program and differ only in blending, so the program changes only
        // on entering or leaving Textured, or on the first draw.
        if ((kind == TriangleKind::Textured) != (drawing == TriangleKind::Textured) ||
            drawing == TriangleKind::Hidden)
            glUseProgram(kind == TriangleKind::Textured ? gl_->textured : gl_->flat);
        drawing = kind;
    };
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    const ImVec2 clipScale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Each list replaces the contents of both buffers, so all its draws are issued before the
        // next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value and not a real function, so
                // calling it would crash.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const ImVec2 min((cmd.ClipRect.x - origin.x) * clipScale.x, (cmd.ClipRect.y - origin.y) * clipScale.y);
            const ImVec2 max((cmd.ClipRect.z - origin.x) * clipScale.x, (cmd.ClipRect.w - origin.y) * clipScale.y);
            // An empty rectangle shows nothing, and a negative size would be a GL error in
            // glScissor.
            if (max.x <= min.x || max.y <= min.y) continue;
            // GL counts scissor rows from the bottom and ImGui from the top: at height 720, a clip
            // from y 100 to 300 becomes y 420 with height 200.
            glScissor(static_cast<int>(min.x), static_cast<int>(static_cast<float>(height) - max.y),
                      static_cast<int>(max.x - min.x), static_cast<int>(max.y - min.y));
            glBindTexture(GL_TEXTURE_2D, ToName(cmd.GetTexID()));
            const bool fontAtlas = cmd.GetTexID() == atlas;
            const ImDrawIdx* indices = list->IdxBuffer.Data + cmd.IdxOffset;
            // Indices count from the command's VtxOffset, so it is added here for classifying and
            // passed as base vertex for drawing. low and high stay without it, as the range call
            // expects.
            const ImDrawVert* vertices = list->VtxBuffer.Data + cmd.VtxOffset;
            // Runs of triangles of one kind, drawn as they come so the order is kept. Each
            // draw names the vertices it uses, or a software renderer would shade the whole
            // list's for every run.
            auto draw = [&](unsigned first, unsigned end, TriangleKind kind, ImDrawIdx low, ImDrawIdx high) {
                // Also swallows the empty run that exists before the first triangle.
                if (end == first || kind == TriangleKind::Hidden) return;
                setState(kind);
                glDrawRangeElementsBaseVertex(
                    GL_TRIANGLES, low, high, static_cast<GLsizei>(end - first), kIndexType,
                    reinterpret_cast<void*>((cmd.IdxOffset + first) * sizeof(ImDrawIdx)),
                    static_cast<GLint>(cmd.VtxOffset));
            };
            unsigned runStart = 0;
            TriangleKind runKind = TriangleKind::Hidden;
            ImDrawIdx low = 0, high = 0;
            // With the kinds Opaque, Opaque, Hidden, Textured, the change at index 6 draws 0 to 6,
            // the change at 9 drops the hidden run, and the call after the loop draws 9 to 12.
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const TriangleKind kind = Classify(vertices[indices[i]], vertices[indices[i + 1]],
                                                   vertices[indices[i + 2]], white, fontAtlas);
                if (kind != runKind) {
                    draw(runStart, i, runKind, low, high);
                    runStart = i;
                    runKind = kind;
                    // The range starts again from a vertex of the new run; keeping the old bounds
                    // would widen it needlessly.
                    low = high = indices[i];
                }
                for (unsigned corner = i; corner < i + 3; ++corner) {
                    low = std::min(low, indices[corner]);
                    high = std::max(high, indices[corner]);
                }
            }
            // A run is drawn only when the kind changes, so the last one is still pending here.
            draw(runStart, cmd.ElemCount, runKind, low, high);
        }
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

ImTextureID GLUIBackend::CreateTexture(int width, int height, const unsigned char* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return ToId(name);
}

// The backend keeps no list of textures, so whoever called CreateTexture must hand the id back
// here.
void GLUIBackend::DestroyTexture(ImTextureID texture) {
    const GLuint name = ToName(texture);
    glDeleteTextures(1, &name);
}

}  // namespace eng

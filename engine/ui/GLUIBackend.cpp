#include "engine/ui/GLUIBackend.h"

#include <cstdint>

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>

namespace eng {

namespace {
ImTextureID ToId(GLuint name) {
    return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(name));
}
GLuint ToName(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<uintptr_t>(id));
}
}  // namespace

bool GLUIBackend::Init() {
    return ImGui_ImplOpenGL3_Init("#version 330 core");
}

void GLUIBackend::Shutdown() {
    ImGui_ImplOpenGL3_Shutdown();
}

void GLUIBackend::NewFrame() {
    ImGui_ImplOpenGL3_NewFrame();
}

void GLUIBackend::Draw(ImDrawData* data) {
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

ImTextureID GLUIBackend::CreateTexture(int width, int height, const unsigned char* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return ToId(name);
}

void GLUIBackend::DestroyTexture(ImTextureID texture) {
    const GLuint name = ToName(texture);
    glDeleteTextures(1, &name);
}

}  // namespace eng

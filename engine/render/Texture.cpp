/*
 * Reads pictures into RGBA bytes in memory and hands them to GL only when a GL name is first asked
 * for; render textures make their framebuffer on the first bind in the same way. Each GL name is
 * stored with the context generation it was made in. A name is handed out or deleted only while
 * that generation is the current one; after a new context, Texture uploads again from the pixels
 * it keeps, and RenderTexture makes new, undrawn storage.
 */
#include "engine/render/Texture.h"

#include <filesystem>

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/core/ContainedPath.h"
#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

namespace eng {
namespace {
// Made on the first call, so the order in which files set up their globals does not matter.
std::string& ContentRoot() {
    static std::string root;
    return root;
}
}  // namespace

void Texture::SetContentRoot(std::string folder) {
    ContentRoot() = std::move(folder);
}

const std::string& Texture::contentRoot() {
    return ContentRoot();
}

// An empty path means no picture was asked for and logs nothing; a path that leaves the folder is
// logged as an error, and a failed load as a warning.
std::shared_ptr<Texture> Texture::LoadContent(const std::string& path, const std::string& owner) {
    if (path.empty()) return nullptr;
    // Checked before the join below, because joining an absolute path with the filesystem's slash
    // operator drops the root in front of it.
    if (!IsContainedPath(path)) {
        Log::Error(Str(owner, ": texture '", path,
                       "': the path must stay inside the content folder; drawn untextured"));
        return nullptr;
    }
    std::string error;
    std::shared_ptr<Texture> texture =
        Load((std::filesystem::path(ContentRoot()) / path).string(), error);
    if (!texture) Log::Warning(Str(owner, ": ", error, "; drawn untextured"));
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds; `channels`
    // receives the file's own count and is not used for the size.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = Str("cannot read image ", path, ": ", stbi_failure_reason());
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return FromPixels(w, h, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    return texture;
}

// After a new context the same number may name someone else's texture, so a name from an older
// generation is dropped without a GL call.
Texture::~Texture() {
    if (glId_ && GlContext::alive() && glContext_ == GlContext::generation())
        glDeleteTextures(1, &glId_);
}

unsigned Texture::glId() const {
    if (!GlContext::alive() || pixels_.empty()) return 0;
    // Later calls return here and leave the GL state alone; the uploading call leaves this texture
    // bound and the unpack alignment at 1.
    if (glId_ && glContext_ == GlContext::generation()) return glId_;
    glContext_ = GlContext::generation();
    glGenTextures(1, &glId_);
    glBindTexture(GL_TEXTURE_2D, glId_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    // The minifying filter below reads mip levels; without a full chain the texture would be
    // incomplete and not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Shrunk, the nearest texel of the nearest mip level: one fetch where a blend of two
    // levels takes eight, which a software renderer pays for on every pixel of a textured road
    // or wall; the mip levels keep it from shimmering. Enlarged (close up), filtered.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Coordinates past 1 tile the picture: u = 2.25 reads the same place as 0.25.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return glId_;
}

// A size of zero or less becomes 1, since a framebuffer attachment needs a width and height above
// zero.
RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

// The three objects are made together in BindForDrawing, so the framebuffer's name stands for them
// all.
RenderTexture::~RenderTexture() {
    if (!framebuffer_ || !GlContext::alive() || glContext_ != GlContext::generation()) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colorTexture_);
    glDeleteRenderbuffers(1, &depthBuffer_);
}

unsigned RenderTexture::glId() const {
    return GlContext::alive() && glContext_ == GlContext::generation() ? colorTexture_ : 0;
}

void RenderTexture::BindForDrawing() {
    // Runs on the first bind and again after a new context, whose predecessor's names mean nothing
    // now.
    if (!framebuffer_ || glContext_ != GlContext::generation()) {
        glContext_ = GlContext::generation();
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // There is one level only, so the filter must not ask for mip levels, as GL's default
        // does.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_,
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer_);
        // An incomplete framebuffer is logged once, when made; it is still bound below.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error(
                Str("RenderTexture ", width_, "x", height_, ": the framebuffer is incomplete"));
    }
    // Binding does not change the viewport; the caller sets it to this texture's size.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace eng

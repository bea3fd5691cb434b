#pragma once
// Texture: a picture (PNG and the other formats stb_image reads) as RGBA8, and
// RenderTexture: a picture a camera draws into (the minimap's overhead view).
//
// Both keep their GL objects to themselves and make them on first use with a GL context;
// headless, glId() reads 0 and nothing touches GL. UI code draws them through glId().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture {
public:
    // Reads an image file; on failure returns null and says why, naming the file.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
    // A picture of the content folder (`path` relative to it, kept inside it), for `owner`
    // (named in the warning when it is missing or unreadable): null when `path` is empty or
    // the picture cannot be used.
    static std::shared_ptr<Texture> LoadContent(const std::string& path, const std::string& owner);
    // Where LoadContent's paths start (the engine sets the content folder at start).
    static void SetContentRoot(std::string folder);
    static const std::string& contentRoot();
    // rgba: width * height * 4 bytes, top row first.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // The GL texture, uploaded on the first call; call only with a current GL context.
    unsigned glId() const;

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    mutable unsigned glId_ = 0;
    mutable uint32_t glContext_ = 0;  // GlContext::generation of glId_
};

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The colour texture a camera drew into (0 until one has, and always 0 headless).
    unsigned glId() const;

    // Makes the framebuffer on first use and binds it for drawing; needs a GL context.
    void BindForDrawing();
    unsigned glFramebuffer() const { return framebuffer_; }

private:
    int width_, height_;
    unsigned framebuffer_ = 0, colorTexture_ = 0, depthBuffer_ = 0;
    uint32_t glContext_ = 0;  // GlContext::generation of the GL objects
};

}  // namespace eng

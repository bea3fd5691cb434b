/*
 * Turns four-byte-per-pixel pictures held in memory into PNGs, either as a file on disk or as
 * bytes in a string, refusing a buffer too small for the stated size before stb_image_write reads
 * it.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool bottomRowFirst, std::string& error) {
    // A negative width wraps to a huge value here, harmlessly: the size test below rejects it
    // before rowBytes is used.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<size_t>(height)) {
        error = Str("cannot write ", path, ": the picture is ", width, "x", height, " with ",
                    rgba.size(), " bytes");
        return false;
    }
    // A negative stride walks the rows from the last one, flipping GL's bottom-up rows.
    const uint8_t* first =
        bottomRowFirst ? rgba.data() + rowBytes * static_cast<size_t>(height - 1) : rgba.data();
    // For a 2x3 picture rowBytes is 8, so flipping starts at byte 16 and steps by -8: rows at 16,
    // 8, 0.
    const int stride = bottomRowFirst ? -static_cast<int>(rowBytes) : static_cast<int>(rowBytes);
    if (!stbi_write_png(path.c_str(), width, height, 4, first, stride)) {
        error = Str("cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    return true;
}

// Rows go out in memory order, with no flip; an empty result means failure.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::string bytes;
    if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<size_t>(height)) return bytes;
    // Captures nothing, so it converts to the plain function pointer stb needs; the string arrives
    // through out.
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), static_cast<int>(rowBytes)))
        bytes.clear();
    return bytes;
}

}  // namespace eng

#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool bottomRowFirst, std::string& error) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<size_t>(height)) {
        error = Str("cannot write ", path, ": the picture is ", width, "x", height, " with ",
                    rgba.size(), " bytes");
        return false;
    }
    // A negative stride walks the rows from the last one, flipping GL's bottom-up rows.
    const uint8_t* first =
        bottomRowFirst ? rgba.data() + rowBytes * static_cast<size_t>(height - 1) : rgba.data();
    const int stride = bottomRowFirst ? -static_cast<int>(rowBytes) : static_cast<int>(rowBytes);
    if (!stbi_write_png(path.c_str(), width, height, 4, first, stride)) {
        error = Str("cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace eng

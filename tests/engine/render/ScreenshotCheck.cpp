// screenshot_check FILE WIDTH HEIGHT: the PNG exists, has that size and is not all one colour.

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

// Loads the picture as three channels, dropping alpha, and packs each pixel into one int to count
// distinct colours. It exits with 0 if the size matches and there are at least two colours, 1 if
// loading or a check fails, and 2 for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: screenshot_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "%s: not a readable picture: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    std::set<int> colours;
    for (int i = 0; i < width * height; ++i)
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    stbi_image_free(pixels);
    std::printf("%s: %dx%d, %zu colours\n", argv[1], width, height, colours.size());
    // atoi turns text that is not a number into 0, which no loaded picture's size matches.
    if (width != std::atoi(argv[2]) || height != std::atoi(argv[3])) {
        std::fprintf(stderr, "%s: expected %sx%s\n", argv[1], argv[2], argv[3]);
        return 1;
    }
    return colours.size() > 1 ? 0 : 1;
}

// libFuzzer entry point: a navigation cache file as the city's NavMeshSurface reads it beside
// its scene. Whatever the bytes, reading them returns (no crash, no read past the end), and
// only a file whose header holds its size and checksum gives data, of exactly that size; the
// geometry hash decides nothing else (tried with the file's own hash and another one).
// Seeds: corpus/nav_cache/. Run it: bash scripts/fuzz nav_cache SECONDS.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/NavCacheFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    uint64_t own = 0;
    if (size >= 20)
        for (size_t i = 0; i < 8; ++i)
            own |= static_cast<uint64_t>(data[12 + i]) << (8 * i);
    for (const uint64_t hash : {own, own ^ 1u}) {
        std::string why;
        const std::optional<std::vector<uint8_t>> parsed = eng::ParseNavCache(bytes, hash, why);
        if (parsed && hash != own) __builtin_trap();
        if (parsed && parsed->size() + 32 != size) __builtin_trap();
        if (!parsed && why.empty()) __builtin_trap();
        if (parsed && eng::FormatNavCache(*parsed, hash) != std::vector<uint8_t>(data, data + size))
            __builtin_trap();
    }
    return 0;
}

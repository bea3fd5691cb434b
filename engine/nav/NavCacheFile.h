#pragma once
// NavCacheFile: a built navigation mesh saved beside its scene.
//
// Layout (little-endian): "CHNAVMSH", u32 format version, u64 hash of the geometry it was
// built from, u64 FNV-1a checksum of the data, u32 data size, the data. A file that is short,
// has another magic or version, a wrong checksum or another geometry hash is refused, so a
// stale or damaged cache is rebuilt, never used.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// The data held in `bytes` when they are a sound cache for `geometryHash`; else nothing,
// with `why` saying what was wrong.
std::optional<std::vector<uint8_t>> ParseNavCache(std::span<const uint8_t> bytes,
                                                  uint64_t geometryHash, std::string& why);
std::vector<uint8_t> FormatNavCache(std::span<const uint8_t> data, uint64_t geometryHash);

// Reads and checks the file (a missing file says so in `why`).
std::optional<std::vector<uint8_t>> ReadNavCache(const std::filesystem::path& file,
                                                 uint64_t geometryHash, std::string& why);
// Writes through a temporary file renamed into place; false with `why` on failure.
bool WriteNavCache(const std::filesystem::path& file, std::span<const uint8_t> data,
                   uint64_t geometryHash, std::string& why);

}  // namespace eng

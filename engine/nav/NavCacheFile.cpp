/*
 * Wraps built navigation mesh data in a checked header and unwraps it again. FormatNavCache and
 * ParseNavCache work on memory and must mirror each other field by field; WriteNavCache and
 * ReadNavCache add the file handling around them. Every failure fills why, while success leaves it
 * as it was.
 */
#include "engine/nav/NavCacheFile.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr char kMagic[8] = {'C', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 8 + 4 + 8 + 8 + 4;
// A navigation mesh of the whole city is a few megabytes; anything far larger is not ours.
constexpr uint32_t kMaxDataSize = 256u << 20;

// Xors each byte in and then multiplies, wrapping modulo 2^64. The result is stored in files, so
// changing a constant here makes existing caches read as damaged unless kVersion changes too.
uint64_t Checksum(std::span<const uint8_t> bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// Builds the value byte by byte, so neither the host's byte order nor the alignment of p matters:
// 2C 01 00 00 reads as 300. The caller makes sure that sizeof(T) bytes are there.
template <class T>
T ReadLE(const uint8_t* p) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(p[i]) << (8 * i);
    return value;
}

template <class T>
void WriteLE(std::vector<uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::optional<std::vector<uint8_t>> ParseNavCache(std::span<const uint8_t> bytes,
                                                  uint64_t geometryHash, std::string& why) {
    // The length test comes first: it keeps the fixed offsets below within the buffer and the
    // subtraction of kHeaderSize from wrapping.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        why = "not a navigation cache";
        return std::nullopt;
    }
    const uint8_t* p = bytes.data() + sizeof kMagic;
    const auto version = ReadLE<uint32_t>(p);
    const auto hash = ReadLE<uint64_t>(p + 4);
    const auto checksum = ReadLE<uint64_t>(p + 12);
    const auto size = ReadLE<uint32_t>(p + 20);
    if (version != kVersion) {
        why = Str("format version ", version, ", expected ", kVersion);
        return std::nullopt;
    }
    if (size == 0 || size > kMaxDataSize || bytes.size() - kHeaderSize != size) {
        why = "truncated or padded";
        return std::nullopt;
    }
    const std::span<const uint8_t> data = bytes.subspan(kHeaderSize);
    // The checksum covers the data alone. A changed bit in the stored geometry hash is therefore
    // reported as stale, not as damaged.
    if (Checksum(data) != checksum) {
        why = "damaged (checksum mismatch)";
        return std::nullopt;
    }
    if (hash != geometryHash) {
        why = "stale (built from other geometry)";
        return std::nullopt;
    }
    return std::vector<uint8_t>(data.begin(), data.end());
}

// The size is not checked here, but data that is empty or larger than kMaxDataSize will be refused
// by ParseNavCache.
std::vector<uint8_t> FormatNavCache(std::span<const uint8_t> data, uint64_t geometryHash) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    WriteLE<uint32_t>(out, kVersion);
    WriteLE<uint64_t>(out, geometryHash);
    WriteLE<uint64_t>(out, Checksum(data));
    WriteLE<uint32_t>(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::optional<std::vector<uint8_t>> ReadNavCache(const std::filesystem::path& file,
                                                 uint64_t geometryHash, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no cache file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // tellg gives -1 on failure, which the first test catches before the cast to unsigned. The
    // limit is applied before the buffer is allocated.
    if (length < 0 || static_cast<uint64_t>(length) > kMaxDataSize + kHeaderSize) {
        why = "too large";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    // A read that ends early sets the fail bit, so a file that shrank after it was measured stops
    // here.
    if (!in) {
        why = "cannot be read";
        return std::nullopt;
    }
    return ParseNavCache(bytes, geometryHash, why);
}

bool WriteNavCache(const std::filesystem::path& file, std::span<const uint8_t> data,
                   uint64_t geometryHash, std::string& why) {
    const std::vector<uint8_t> bytes = FormatNavCache(data, geometryHash);
    // The temporary name is in the same directory, so the rename stays on one file system and a
    // failed write leaves the old cache untouched.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, as some platforms will not move an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            why = Str("cannot write ", temporary.string());
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, file, failed);
    if (failed) {
        why = Str("cannot move the cache into place: ", failed.message());
        // The message is already in why, because remove overwrites the error code.
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}

}  // namespace eng

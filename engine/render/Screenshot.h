#pragma once
// Writing pictures as PNG files, or as PNG bytes (for generators that compare them).

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// rgba: width * height * 4 bytes. bottomRowFirst for what GL reads back. Alpha is written
// as it is. False with a message naming the file on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool bottomRowFirst, std::string& error);

// The PNG file's bytes of a top-row-first picture; empty when it cannot be encoded.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace eng

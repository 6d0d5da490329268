/*
 * Reads a generated file whole and picks little-endian numbers and four-letter tags out of its
 * bytes for the tests.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The generated media are read back from the build folder, as the generator wrote them.
inline std::string MediaPath(const std::string &name) {
    return std::string(ZORP_MEDIA_DIR) + "/" + name;
}

inline std::vector<std::uint8_t> ReadMedia(const std::string &name) {
    std::ifstream file(MediaPath(name), std::ios::binary);
    // A file that can't be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::uint32_t Le16(const std::vector<std::uint8_t> &bytes, std::size_t at) {
    // Low byte first: 0x2c, 0x01 gives 300. at() throws past the end.
    return bytes.at(at) | bytes.at(at + 1) << 8;
}

inline std::uint32_t Le32(const std::vector<std::uint8_t> &bytes, std::size_t at) {
    return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

inline std::string Tag(const std::vector<std::uint8_t> &bytes, std::size_t at) {
    // The caller must know that four bytes exist from `at` on.
    return std::string(bytes.begin() + static_cast<long>(at),
                       bytes.begin() + static_cast<long>(at) + 4);
}

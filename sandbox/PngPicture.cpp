/*
 * Writes a PNG by hand. encode starts each row with a filter byte, wraps the rows in an
 * uncompressed zlib stream, and then frames the signature, IHDR, IDAT and IEND. Each chunk carries
 * a big-endian length and a CRC-32 over its type and data.
 */
#include "sandbox/PngPicture.h"

#include <algorithm>
#include <array>

namespace sandbox {

namespace {

// A table-driven CRC-32 whose table is built once, on first use. The crc argument lets a checksum
// continue across several buffers.
std::uint32_t crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    // The CRC covers the four type bytes and the data, but not the length.
    appendBigEndian(out, crc32(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size()));
}

std::string zlibStored(const std::vector<std::uint8_t>& raw) {
    std::string out = "\x78\x01";
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes. Its header is a final-block flag, then the length
    // and its one's complement, both little-endian. When raw is empty, the do-while still writes
    // one empty final block.
    size_t offset = 0;
    do {
        const size_t length = std::min<size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xff);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xff);
        out += static_cast<char>((~length >> 8) & 0xff);
        out.append(reinterpret_cast<const char*>(raw.data() + offset), length);
        offset += length;
    } while (offset < raw.size());
    // The running checksum of the raw bytes follows the blocks, high sum first, in big-endian
    // order.
    appendBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

PngPicture::PngPicture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height * 3), 0) {}

std::string PngPicture::encode() const {
    std::vector<std::uint8_t> raw;
    // Each row is one filter byte plus 3 bytes per pixel, so a 2×2 picture gives 2 × 7 = 14 raw
    // bytes.
    raw.reserve(static_cast<size_t>(height_ * (width_ * 3 + 1)));
    for (int row = 0; row < height_; ++row) {
        raw.push_back(0);  // no filter
        const auto begin = pixels_.begin() + row * width_ * 3;
        raw.insert(raw.end(), begin, begin + width_ * 3);
    }
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width_));
    appendBigEndian(header, static_cast<std::uint32_t>(height_));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace

    std::string out = "\x89PNG\r\n\x1a\n";
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlibStored(raw));
    appendChunk(out, "IEND", "");
    return out;
}

}  // namespace sandbox

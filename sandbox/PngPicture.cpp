#include "sandbox/PngPicture.h"

#include <algorithm>
#include <array>
#include <functional>

namespace sandbox {

namespace {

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
    appendBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

PngPicture::PngPicture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height * 3), 0) {}

void PngPicture::put(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t at = static_cast<size_t>((y * width_ + x) * 3);
    pixels_[at] = static_cast<std::uint8_t>(rgb >> 16);
    pixels_[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
    pixels_[at + 2] = static_cast<std::uint8_t>(rgb);
}

void PngPicture::fill(std::uint32_t rgb) { fillRect(0, 0, width_, height_, rgb); }

void PngPicture::fillRect(int x, int y, int width, int height, std::uint32_t rgb) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) put(column, row, rgb);
}

void PngPicture::fillCircle(int centreX, int centreY, int radius, std::uint32_t rgb) {
    for (int row = -radius; row <= radius; ++row)
        for (int column = -radius; column <= radius; ++column)
            if (row * row + column * column <= radius * radius) put(centreX + column, centreY + row, rgb);
}

std::string PngPicture::encode() const {
    std::vector<std::uint8_t> raw;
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

std::string drawNamedPicture(const std::string& name) {
    const std::uint64_t hash = std::hash<std::string>{}(name);
    static constexpr std::uint32_t palette[] = {0xfc2644, 0x4787a9, 0xf5a623, 0x7ed321,
                                                0x9013fe, 0x50e3c2, 0xbd10e0, 0x2e2e2e};
    const std::uint32_t accent = palette[hash % 8];
    const std::uint32_t second = palette[(hash / 8) % 8];

    if (name.rfind("banner", 0) == 0) {
        PngPicture picture(300, 109);
        picture.fill(accent);
        picture.fillRect(0, 80, 300, 29, second);
        picture.fillCircle(240, 50, 35, 0xffffff);
        picture.fillCircle(240, 50, 20, second);
        picture.fillRect(30, 30, 120, 14, 0xffffff);
        picture.fillRect(30, 52, 80, 10, 0xffffff);
        return picture.encode();
    }
    if (name.rfind("avatar", 0) == 0) {
        PngPicture picture(64, 64);
        picture.fill(0xeeeeee);
        picture.fillCircle(32, 24, 14, accent);
        picture.fillCircle(32, 70, 28, accent);
        return picture.encode();
    }
    // Products: a device-like rounded slab on a light ground, coloured per name.
    PngPicture picture(120, 120);
    picture.fill(0xf5f5f5);
    picture.fillRect(35, 15, 50, 90, accent);
    picture.fillCircle(60, 95, 5, 0xffffff);
    picture.fillRect(41, 23, 38, 62, second == accent ? 0xffffff : second);
    return picture.encode();
}

}  // namespace sandbox

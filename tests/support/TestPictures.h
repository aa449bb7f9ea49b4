#pragma once

#include "kit/render/Picture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// Pictures for tests that take, store or send photos: made in memory, read back pixel by pixel.
namespace TestPictures {

constexpr std::uint32_t red = 0xffff0000;
constexpr std::uint32_t blue = 0xff0000ff;
constexpr std::uint32_t green = 0xff00ff00;

// `width` x `height` pixels (one per point), the left half `left`, the right half `right`.
std::shared_ptr<kit::Picture> halves(int width, int height, std::uint32_t left = red, std::uint32_t right = blue);
// The premultiplied ARGB pixel at (x, y).
std::uint32_t pixel(const kit::Picture& picture, int x, int y);
// Writes `halves(width, height)` as a PNG file.
void writePng(const std::filesystem::path& file, int width, int height);
// A file's bytes ("" when it cannot be read).
std::string contents(const std::filesystem::path& file);
// The PNG file `file` decoded; null when it is not one.
std::shared_ptr<kit::Picture> readPng(const std::filesystem::path& file);

}  // namespace TestPictures

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kit/render/Picture.h"
#include "kit/ui/Geometry.h"

namespace kit {

class View;

// Pictures made off screen with cairo, for photos the application stores or sends. Every
// result is drawn at one pixel per point, so its pixel size is its size in points. A request
// for an empty or unreasonably large canvas answers nothing.
class Imaging {
public:
    Imaging() = delete;

    static constexpr int kMaxSide = 8192;

    // `picture` drawn over a whole canvas of `size`, stretched to fill it (nothing is cropped).
    static std::shared_ptr<Picture> redrawStretched(const Picture& picture, Size size);
    // A copy of `picture` at its size in points, with `overlay` drawn stretched into `rect`
    // (in the picture's points) on top of it.
    static std::shared_ptr<Picture> overlaid(const Picture& picture, const Picture& overlay, Rect rect);
    // The largest square at the centre of `picture`, scaled down when its side is more than
    // `maxSide` points.
    static std::shared_ptr<Picture> centredSquare(const Picture& picture, int maxSide);

    // What `view` shows now (its subtree, over its frame's size), at `pixelsPerPoint`.
    static std::shared_ptr<Picture> rendered(const View& view, double pixelsPerPoint);

    // The PNG file bytes of `picture`; nothing when cairo cannot encode it.
    static std::optional<std::string> encodePNG(const Picture& picture);
    // Encodes `picture` as PNG and replaces `file` with it atomically. False (with the reason in
    // `error`) when either step fails; the old file is then left as it was.
    static bool writePNG(const Picture& picture, const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace kit

#include "usercenter/BaskRecord.h"

#include <algorithm>

namespace BaskRecord {

namespace {

constexpr double kTextTop = 135;
constexpr double kPhotosGap = 15;  // between the text's bottom and the first photo
constexpr double kBottomMargin = 30;
constexpr double kShortestFromBottom = 73;

}  // namespace

std::vector<std::string> photosOf(const kit::Json& record) {
    std::vector<std::string> photos;
    if (!record.is_object()) return photos;
    const auto found = record.find("bask_img");
    if (found == record.end() || !found->is_array()) return photos;
    for (const kit::Json& photo : *found)
        if (photo.is_string() && !photo.get<std::string>().empty()) photos.push_back(photo.get<std::string>());
    return photos;
}

kit::Rect photoFrame(int index, double textHeight, double screenWidth) {
    const double side = screenWidth - 30;
    return {5, textHeight + kTextTop + kPhotosGap + index * (side + 10), side, side};
}

double contentHeight(double textHeight, int photoCount, kit::Size screen) {
    const double side = screen.width - 30;
    const double planned = textHeight + kTextTop + kPhotosGap + side * photoCount + kBottomMargin;
    // The plan leaves out the gaps between photos: from the fifth photo on it would cut the last.
    const double lastBottom = photoCount > 0 ? photoFrame(photoCount - 1, textHeight, screen.width).maxY() : 0;
    return std::max({planned, lastBottom, screen.height - kShortestFromBottom});
}

}  // namespace BaskRecord

#include "kit/ui/ImageView.h"

namespace kit {

ImageView::ImageView(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

std::shared_ptr<ImageView> ImageView::create(Rect frame, std::string imageName) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImageNamed(std::move(imageName));
    return view;
}

void ImageView::setImageNamed(std::string name) {
    imageName_ = std::move(name);
    url_.clear();
    file_.clear();
    urlLoaded_ = false;
    setNeedsDisplay();
}

void ImageView::setImageURL(std::string url, std::string placeholder) {
    imageName_ = std::move(placeholder);
    url_ = std::move(url);
    file_.clear();
    urlLoaded_ = false;
    setNeedsDisplay();
}

void ImageView::setImageFile(std::string path) {
    imageName_.clear();
    url_.clear();
    file_ = std::move(path);
    urlLoaded_ = false;
    setNeedsDisplay();
}

void ImageView::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
}

}  // namespace kit

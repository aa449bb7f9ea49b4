/*
 * Keeps one image source at a time: each setter clears the other sources and the loaded bytes,
 * then asks for a redraw. A URL load finishes asynchronously into data_.
 */
#include "kit/ui/ImageView.h"

namespace kit {

// An image view takes no touches by default.
ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

std::shared_ptr<ImageView> ImageView::create(Rect frame, std::string imageName) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImageNamed(std::move(imageName));
    return view;
}

void ImageView::setImageNamed(std::string name) {
    imageName_ = std::move(name);
    url_.clear();
    file_.clear();
    data_.reset();
    setNeedsDisplay();
}

void ImageView::setImageURL(std::string url, std::string placeholder) {
    imageName_ = std::move(placeholder);
    url_ = std::move(url);
    file_.clear();
    data_.reset();
    setNeedsDisplay();
    if (url_.empty()) return;
    // A cached picture is used at once and no load starts; the redraw was already requested above.
    if ((data_ = ImageLoader::shared().cached(url_))) return;
    // The weak reference keeps a pending load from holding a released view alive.
    std::weak_ptr<View> weak = weak_from_this();
    ImageLoader::shared().load(url_, [weak, url = url_](ImageLoader::Bytes bytes) {
        auto self = std::static_pointer_cast<ImageView>(weak.lock());
        if (!self || !bytes || self->url_ != url) return;  // gone, failed, or asked for another picture since
        self->data_ = std::move(bytes);
        self->setNeedsDisplay();
    });
}

void ImageView::setImageFile(std::string path) {
    imageName_.clear();
    url_.clear();
    file_ = std::move(path);
    data_.reset();
    setNeedsDisplay();
}

}  // namespace kit

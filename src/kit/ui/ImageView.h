#pragma once

#include <memory>
#include <string>

#include "kit/net/ImageLoader.h"
#include "kit/ui/View.h"

namespace kit {

// Shows a picture: an application resource by name, or a remote address with a placeholder
// resource until the picture has loaded.
class ImageView : public View {
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(Rect frame = {});
    static std::shared_ptr<ImageView> create(Rect frame = {}, std::string imageName = {});

    std::string_view kind() const override { return "ImageView"; }

    // A resource picture by name ("" for none); forgets any address.
    void setImageNamed(std::string name);
    // Shows `placeholder` now and the picture at `url` once the image loader has it. A later
    // call wins over an earlier load still in flight.
    void setImageURL(std::string url, std::string placeholder = {});
    // A picture file on disk (for example a photo written by the application).
    void setImageFile(std::string path);

    // The resource shown now: the named picture, or the placeholder while an address loads.
    const std::string& imageName() const { return imageName_; }
    const std::string& imageURL() const { return url_; }
    const std::string& imageFile() const { return file_; }
    // The encoded picture (PNG or JPEG bytes) from imageURL() once it has arrived; null before.
    const ImageLoader::Bytes& imageData() const { return data_; }

    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { redrawWith(contentMode_, mode); }

private:
    std::string imageName_;
    std::string url_;
    std::string file_;
    ImageLoader::Bytes data_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
};

}  // namespace kit

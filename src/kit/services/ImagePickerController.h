#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/render/Picture.h"
#include "kit/ui/Button.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/ViewController.h"

namespace kit {

// Stand-in for the platform's image picker, presented over the screen that asks for a picture.
//  - The photo library is a folder of picture files (set once, from the command line): one row
//    per file, titled with its file name, so a person or the automation console taps the name.
//  - There is no camera unless a test scripts one (setCameraPicture); its screen has a shutter
//    button that takes the scripted picture.
//  - Editing is a centred square crop, scaled down to at most kEditedMaxSide points.
// The picker reports the chosen picture or the cancel; the presenter dismisses it.
class ImagePickerController : public ViewController {
public:
    enum class SourceType { PhotoLibrary, Camera };

    struct MediaInfo {
        SourceType sourceType = SourceType::PhotoLibrary;
        std::shared_ptr<Picture> originalImage;
        // The cropped picture when editing is allowed; else the original.
        std::shared_ptr<Picture> editedImage;
    };

    static constexpr int kEditedMaxSide = 1024;

    explicit ImagePickerController(SourceType sourceType);
    static std::shared_ptr<ImagePickerController> create(SourceType sourceType);

    // The library is always there (it may be empty); the camera only once a test scripted one.
    static bool isSourceTypeAvailable(SourceType sourceType);
    static void setPhotoLibraryDirectory(std::filesystem::path directory);
    static const std::filesystem::path& photoLibraryDirectory();
    // The picture the camera takes; null removes the camera.
    static void setCameraPicture(std::shared_ptr<Picture> picture);

    SourceType sourceType() const { return sourceType_; }
    bool allowsEditing = false;
    std::function<void(ImagePickerController&, const MediaInfo&)> didFinishPickingMedia;
    std::function<void(ImagePickerController&)> didCancel;

    // The library's picture files by name, in name order (read when the view loads).
    const std::vector<std::string>& photoNames() const { return photoNames_; }
    // What tapping a row does: decodes that file and reports it. False (logged, nothing
    // reported) when the file is not in the library or is not a readable picture.
    bool pickPhoto(const std::string& name);
    // The shutter: reports the scripted picture; false when there is no camera.
    bool takePicture();
    void cancel();

protected:
    void viewDidLoad() override;

private:
    void finish(std::shared_ptr<Picture> original);
    void addRows(View& content);

    SourceType sourceType_;
    std::vector<std::string> photoNames_;
};

}  // namespace kit

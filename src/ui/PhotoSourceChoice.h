#pragma once

#include "kit/render/Picture.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/ViewController.h"

#include <functional>
#include <memory>

// How every screen that takes a photo asks for one: an action sheet over the screen with no
// title, "从手机相册选择", "拍照" and "取消"; the chosen source's picker, presented over the screen
// with editing allowed; the edited picture handed on, and also saved to the photo album when it
// came from the camera. The picker is dismissed once the picture has been handed on, or on its
// cancel. Without a camera "拍照" only logs.
class PhotoSourceChoice {
public:
    PhotoSourceChoice() = delete;

    using PictureHandler = std::function<void(std::shared_ptr<kit::Picture> edited)>;

    static constexpr const char* libraryTitle = "从手机相册选择";
    static constexpr const char* cameraTitle = "拍照";
    static constexpr const char* cancelTitle = "取消";

    // `handler` runs only while the screen lives; bind it to the screen weakly.
    static void show(const std::shared_ptr<kit::ViewController>& screen, PictureHandler handler);
    static void openPicker(const std::shared_ptr<kit::ViewController>& screen,
                           kit::ImagePickerController::SourceType source, PictureHandler handler);
};

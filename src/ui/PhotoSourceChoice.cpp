/*
 * Asks the screen's user for a photo source and then for the picture. show puts up the sheet, and
 * its answer reaches sourceChosen through a weak reference to the screen, with the handler carried
 * along. sourceChosen maps button 0 to the library and button 1 to the camera. openPicker moves
 * the handler into the picker's finish callback.
 */
#include "ui/PhotoSourceChoice.h"

#include "kit/foundation/Log.h"
#include "kit/services/PhotoAlbum.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/WeakAction.h"

using SourceType = kit::ImagePickerController::SourceType;

namespace {

// The sheet's answer: its first two buttons open a picker, the cancel button nothing.
void sourceChosen(kit::ViewController& screen, const PhotoSourceChoice::PictureHandler& handler, int index) {
    // Index 2 is the cancel button.
    if (index > 1) return;
    PhotoSourceChoice::openPicker(screen.shared_from_this(), index == 0 ? SourceType::PhotoLibrary : SourceType::Camera,
                                  handler);
}

}  // namespace

void PhotoSourceChoice::show(const std::shared_ptr<kit::ViewController>& screen, PictureHandler handler) {
    auto sheet = kit::ActionSheet::create("", {libraryTitle, cameraTitle, cancelTitle});
    // The sheet's answer runs sourceChosen with the handler bound as an extra argument.
    sheet->show(kit::weakAction(screen->weakAs<kit::ViewController>(), &sourceChosen, std::move(handler)),
                screen->view());
}

void PhotoSourceChoice::openPicker(const std::shared_ptr<kit::ViewController>& screen, SourceType source,
                                   PictureHandler handler) {
    if (!kit::ImagePickerController::isSourceTypeAvailable(source)) {
        kit::log("PhotoSourceChoice: this device has no camera");
        return;
    }
    auto picker = kit::ImagePickerController::create(source);
    picker->allowsEditing = true;
    picker->didFinishPickingMedia = [handler = std::move(handler)](kit::ImagePickerController& chosen,
                                                                   const kit::ImagePickerController::MediaInfo& info) {
        // Only camera shots are saved to the album, before the handler gets the edited picture.
        if (info.sourceType == SourceType::Camera) kit::PhotoAlbum::saveImage(*info.editedImage);
        if (handler) handler(info.editedImage);
        // The picker is dismissed only after the handler has run.
        chosen.dismissViewController(true);
    };
    picker->didCancel = [](kit::ImagePickerController& cancelled) { cancelled.dismissViewController(true); };
    screen->presentViewController(picker, true);
}

/*
 * Keeps a row of three photo slots in step with the photo files in the Documents folder. create
 * builds each slot as an add button holding an image view and a delete mark, with the buttons
 * bound weakly to the row. All state hangs on selectIndex_, the next free slot from 1 to 4.
 * addPicture writes the picture to that slot's file and then raises selectIndex_; deletePhoto
 * renames the later files one slot to the left and then lowers it. showPhotos redraws every slot
 * from selectIndex_ alone, so each change calls it last.
 */
#include "ui/PhotoSlots.h"

#include "ui/PhotoSourceChoice.h"
#include "ui/Style.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/render/Imaging.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

PhotoSlots::PhotoSlots(double top, std::string fileStem)
    : kit::View({0, top, kit::Screen::main().width(), scaled(100)}), fileStem_(std::move(fileStem)) {}

std::shared_ptr<PhotoSlots> PhotoSlots::create(double top, std::string fileStem,
                                               std::weak_ptr<kit::ViewController> owner) {
    // buildSlots runs only after make_shared, because it takes a weak reference to the row for the
    // buttons' actions.
    auto slots = std::make_shared<PhotoSlots>(top, std::move(fileStem));
    slots->owner_ = std::move(owner);
    slots->buildSlots();
    return slots;
}

double PhotoSlots::markRise() { return scaled(9); }

void PhotoSlots::buildSlots() {
    // The slots are 100 wide and 119 apart, which leaves 19-point gaps: slot 2 spans 138 to 238
    // and slot 3 spans 257 to 357 (scaled).
    const double left[slotCount] = {scaled(19), scaled(138), scaled(257)};
    const double side = scaled(100);
    const auto weakSelf = weakAs<PhotoSlots>();
    for (int slot = 1; slot <= slotCount; ++slot) {
        Slot& parts = slots_[index(slot)];
        parts.add = kit::Button::create({left[slot - 1], 0, side, side});
        // The tag gives the slot back in addImageButtonClick; for example, slot 2 carries 6662.
        parts.add->setTag(addButtonTags + slot);
        parts.add->setIdentifier("photoSlot" + std::to_string(slot));
        parts.add->onTap = kit::weakAction(weakSelf, &PhotoSlots::addImageButtonClick);
        parts.photo = kit::ImageView::create({0, 0, side, side});
        parts.photo->setClipsToBounds(true);
        parts.add->addSubview(parts.photo);
        // The mark starts at x 83 and is 34 wide, so it hangs 17 past the slot's right edge and
        // rises markRise above its top.
        parts.remove = kit::Button::create({scaled(83), -markRise(), scaled(34), scaled(18)});
        parts.remove->setImage("revokeBtn");
        parts.remove->setImageText("删除");
        parts.remove->setImage("revoke_sBtn", kit::Button::State::Highlighted);
        parts.remove->setTag(deleteButtonTags + slot);
        parts.remove->setIdentifier("photoDelete" + std::to_string(slot));
        parts.remove->onTap = kit::weakAction(weakSelf, &PhotoSlots::deleteImageButtonClick);
        parts.add->addSubview(parts.remove);
        addSubview(parts.add);
    }
    showPhotos();
}

std::string PhotoSlots::fileName(int slot) const { return fileStem_ + std::to_string(slot) + ".png"; }

std::array<std::string, PhotoSlots::slotCount> PhotoSlots::uploadFileNames() const {
    std::array<std::string, slotCount> names;
    // Only the filled slots get a name. With selectIndex_ 3, slots 1 and 2 are named and slot 3
    // stays "".
    for (int slot = 1; slot < selectIndex_; ++slot) names[index(slot)] = fileName(slot);
    return names;
}

// The whole row follows selectIndex_: photos 1..n with their marks, then the add picture on
// slot n + 1, and nothing after it.
void PhotoSlots::showPhotos() {
    // Example: with selectIndex_ 2 there is one photo, so slot 1 shows it with its mark, slot 2
    // shows the add picture and slot 3 is hidden. With selectIndex_ 4 all three slots show photos
    // and no add picture appears.
    const int photos = selectIndex_ - 1;
    for (int slot = 1; slot <= slotCount; ++slot) {
        Slot& parts = slots_[index(slot)];
        const bool filled = slot <= photos;
        parts.add->setHidden(slot > photos + 1);
        parts.add->setImage(filled ? "" : addImage);
        parts.photo->setHidden(!filled);
        parts.photo->setImageFile(filled ? (kit::Paths::documentsDirectory() / fileName(slot)).string() : "");
        parts.remove->setHidden(!filled);
    }
}

void PhotoSlots::addImageButtonClick(kit::Button& slot) {
    auto owner = owner_.lock();
    if (!owner) return;
    owner->view()->endEditing();
    // The keyboard closes even when the tap is ignored. With selectIndex_ 3, a tap on slot 2 (2 <
    // 3) returns here, while a tap on slot 3 goes on to ask for a photo.
    if (slot.tag() - addButtonTags < selectIndex_) return;  // it already holds a photo
    PhotoSourceChoice::show(owner, kit::weakAction(weakAs<PhotoSlots>(), &PhotoSlots::pictureChosen));
}

void PhotoSlots::pictureChosen(std::shared_ptr<kit::Picture> picture) { addPicture(picture); }

bool PhotoSlots::addPicture(const std::shared_ptr<kit::Picture>& picture) {
    // A selectIndex_ of 4 means every slot is full. Otherwise the picture always goes to slot
    // selectIndex_, whichever button asked.
    if (!picture || selectIndex_ > slotCount) return false;
    auto stored = preparePicture ? preparePicture(picture) : picture;
    // This text is what gets logged when preparePicture returns null, because writePNG is then
    // never called.
    std::string error = "nothing to store";
    if (!stored ||
        !kit::Imaging::writePNG(*stored, kit::Paths::documentsDirectory() / fileName(selectIndex_), &error)) {
        kit::log("PhotoSlots: the photo was not stored: {}", error);
        return false;
    }
    // The count only rises after the file is written, so a failed write leaves the slot showing
    // the add picture.
    ++selectIndex_;
    showPhotos();
    return true;
}

void PhotoSlots::deleteImageButtonClick(kit::Button& mark) { deletePhoto(mark.tag() - deleteButtonTags); }

void PhotoSlots::deletePhoto(int slot) {
    const int photos = selectIndex_ - 1;
    // Indices out of range, such as the marks of empty slots, are ignored.
    if (slot < 1 || slot > photos) return;
    const auto documents = kit::Paths::documentsDirectory();
    int kept = photos - 1;
    // Example: with three photos and slot 1 deleted, files 2→1 and 3→2 are renamed, file 3 is
    // removed, and selectIndex_ becomes 3. If the 3→2 move fails, kept is 1 and only slot 1 stays
    // shown.
    for (int j = slot; j < photos; ++j) {
        if (std::rename((documents / fileName(j + 1)).c_str(), (documents / fileName(j)).c_str()) != 0) {
            // The slots before j still hold their own files; the rest cannot be trusted.
            kit::log("PhotoSlots: moving {} failed: {}", fileName(j + 1), std::strerror(errno));
            kept = j - 1;
            break;
        }
    }
    // The last photo's file has moved, or is the deleted one: no slot shows it any more.
    std::error_code ignored;
    // The last file is only removed when every move succeeded. The error_code form keeps a missing
    // file from throwing.
    if (kept == photos - 1) std::filesystem::remove(documents / fileName(photos), ignored);
    selectIndex_ = kept + 1;
    showPhotos();
}

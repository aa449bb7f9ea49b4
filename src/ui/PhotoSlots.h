#pragma once

#include "kit/render/Picture.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// Three photo slots in a row, for screens that send up to three photos with a text. A slot shows
// the add picture or its photo; a filled slot carries a delete mark over its top-right corner.
// Only the filled slots and the next free one are shown. Tapping the free slot asks for a photo
// (PhotoSourceChoice); the picture is written to the slot's file in the Documents folder
// ("STEM1.png" ... "STEM3.png") before it is shown, and a slot whose file cannot be written
// stays empty. Deleting a photo moves the later photos, and their files, one slot to the left,
// so the file of each slot 1..n is always the photo it shows.
class PhotoSlots : public kit::View {
public:
    static constexpr int slotCount = 3;
    // Slot k's add button carries the tag addButtonTags + k, its delete mark deleteButtonTags + k.
    static constexpr int addButtonTags = 6660;
    static constexpr int deleteButtonTags = 3330;
    static constexpr const char* addImage = "addImageBtn";
    // How far a delete mark rises above the top of its slot.
    static double markRise();

    // Slots along `top` of the owner's view (which it also uses to ask for photos).
    PhotoSlots(double top, std::string fileStem);
    static std::shared_ptr<PhotoSlots> create(double top, std::string fileStem,
                                              std::weak_ptr<kit::ViewController> owner);

    // Runs on each chosen picture before it is stored (the bask editor stamps its mark there).
    std::function<std::shared_ptr<kit::Picture>(const std::shared_ptr<kit::Picture>&)> preparePicture;

    // The next free slot, 1 to 4; the number of photos is selectIndex() - 1.
    int selectIndex() const { return selectIndex_; }
    // The file names the upload sends, in slot order: the filled slots' names, "" for the others.
    std::array<std::string, slotCount> uploadFileNames() const;
    std::string fileName(int slot) const;

    const std::shared_ptr<kit::Button>& addImageButton(int slot) const { return slots_.at(index(slot)).add; }
    const std::shared_ptr<kit::Button>& delectButton(int slot) const { return slots_.at(index(slot)).remove; }
    // The photo file slot `slot` shows; "" while it shows the add picture.
    std::string shownPhoto(int slot) const { return slots_.at(index(slot)).photo->imageFile(); }

    // The targets of the slots' buttons.
    void addImageButtonClick(kit::Button& slot);
    void deleteImageButtonClick(kit::Button& mark);

    // Stores `picture` in the next free slot and shows it; false when every slot is full or the
    // file could not be written (the slot then stays empty).
    bool addPicture(const std::shared_ptr<kit::Picture>& picture);
    // Removes the photo of a filled slot, moving the later ones left.
    void deletePhoto(int slot);

private:
    struct Slot {
        std::shared_ptr<kit::Button> add;
        std::shared_ptr<kit::ImageView> photo;
        std::shared_ptr<kit::Button> remove;
    };

    static size_t index(int slot) { return static_cast<size_t>(slot - 1); }
    void buildSlots();
    void showPhotos();
    void pictureChosen(std::shared_ptr<kit::Picture> picture);

    std::string fileStem_;
    std::weak_ptr<kit::ViewController> owner_;
    std::array<Slot, slotCount> slots_;
    int selectIndex_ = 1;
};

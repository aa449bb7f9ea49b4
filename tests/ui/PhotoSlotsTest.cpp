/*
 * Tests PhotoSlots, a row of slot buttons that take photos in order. Each stored photo is written
 * as a PNG in the documents directory, named from the given prefix and its slot number. Only the
 * next free slot shows the add picture. The shown helper turns each slot's buttons and file into
 * one number per slot, so each case compares a whole row. The tests cover filling, deleting with
 * later photos moving left, a slot whose file path is blocked, and the action sheet that brings
 * photos from the album or the camera.
 */
#include "support/PhotoLibrary.h"
#include "support/ScreenTestFixture.h"
#include "support/TestPictures.h"

#include "ui/PhotoSlots.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Paths.h"
#include "kit/services/ImagePickerController.h"
#include "kit/services/PhotoAlbum.h"
#include "kit/ui/ActionSheet.h"

namespace {

// What one slot shows: nothing, the add picture, or a photo whose file is this many pixels wide.
constexpr int kHidden = -1;
// The markers sit at and below zero, apart from the widths of the test photos, which start at 10.
// A photo that cannot be read back shows as -2.
constexpr int kAdd = 0;

class PhotoSlotsTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        push(screen);
        slots = PhotoSlots::create(205, "slotImage_", screen);
        screen->view()->addSubview(slots);
    }

    // Stores photos 10, 20, 30 pixels wide, one per slot.
    void fill(int photos) {
        // Photo i is 10·i pixels wide and 8 high, so the widths read back tell which photo landed
        // in which slot. A refused photo returns from fill and fails the test.
        for (int i = 1; i <= photos; ++i) ASSERT_TRUE(slots->addPicture(TestPictures::halves(10 * i, 8)));
    }

    // Slot by slot: hidden, the add picture, or the width of the photo it shows (which must be
    // the photo its file holds).
    std::vector<int> shown() const {
        std::vector<int> result;
        for (int slot = 1; slot <= PhotoSlots::slotCount; ++slot) {
            // A hidden add button stands for a hidden slot.
            const bool visible = !slots->addImageButton(slot)->isHidden();
            const std::string photo = slots->shownPhoto(slot);
            if (!visible) {
                result.push_back(kHidden);
            } else if (photo.empty()) {
                EXPECT_EQ(slots->addImageButton(slot)->currentImage(), PhotoSlots::addImage);
                EXPECT_TRUE(slots->delectButton(slot)->isHidden());
                result.push_back(kAdd);
            } else {
                EXPECT_FALSE(slots->delectButton(slot)->isHidden());
                // The shown photo must come from the slot's own file in the documents directory.
                EXPECT_EQ(photo, (kit::Paths::documentsDirectory() / slots->fileName(slot)).string());
                auto picture = TestPictures::readPng(photo);
                // An unreadable file gives -2, which matches no expected value.
                result.push_back(picture ? picture->pixelWidth() : -2);
            }
        }
        return result;
    }

    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    std::shared_ptr<PhotoSlots> slots;
};

TEST_F(PhotoSlotsTest, PhotosFillTheSlotsInOrderAndOnlyTheNextFreeSlotShowsAdd) {
    EXPECT_EQ(shown(), (std::vector<int>{kAdd, kHidden, kHidden}));
    EXPECT_EQ(slots->uploadFileNames(), (std::array<std::string, 3>{"", "", ""}));
    fill(2);
    EXPECT_EQ(shown(), (std::vector<int>{10, 20, kAdd}));
    // selectIndex points one past the filled slots. It is 3 with two photos, and 4 once all three
    // are filled, after which a fourth photo is refused.
    EXPECT_EQ(slots->selectIndex(), 3);
    EXPECT_EQ(slots->uploadFileNames(), (std::array<std::string, 3>{"slotImage_1.png", "slotImage_2.png", ""}));
    fill(1);
    EXPECT_EQ(shown(), (std::vector<int>{10, 20, 10}));
    EXPECT_FALSE(slots->addPicture(TestPictures::halves(5, 5)));
    EXPECT_EQ(slots->selectIndex(), 4);
}

TEST_F(PhotoSlotsTest, DeletingMovesTheLaterPhotosAndTheirFilesLeft) {
    struct Case {
        int photos;
        int deleted;
        std::vector<int> after;
    };
    const Case cases[] = {
        {1, 1, {kAdd, kHidden, kHidden}}, {2, 1, {20, kAdd, kHidden}}, {2, 2, {10, kAdd, kHidden}},
        {3, 1, {20, 30, kAdd}},           {3, 2, {10, 30, kAdd}},      {3, 3, {10, 20, kAdd}},
    };
    // Each case builds fresh slots in place of the ones from SetUp or the previous case, so the
    // photo count starts from nothing.
    for (const Case& c : cases) {
        slots->removeFromSuperview();
        slots = PhotoSlots::create(205, "slotImage_", screen);
        screen->view()->addSubview(slots);
        for (int i = 1; i <= c.photos; ++i) ASSERT_TRUE(slots->addPicture(TestPictures::halves(10 * i, 8)));
        ASSERT_TRUE(kit::test::tap(slots->delectButton(c.deleted)));
        EXPECT_EQ(shown(), c.after) << c.photos << " photos, deleted " << c.deleted;
        // After a delete, selectIndex equals the photo count before it, since one slot fewer is
        // filled. For example, 3 photos with 1 deleted gives 3.
        EXPECT_EQ(slots->selectIndex(), c.photos) << c.photos << " photos, deleted " << c.deleted;
        // Only the shown photos keep files.
        EXPECT_FALSE(std::filesystem::exists(kit::Paths::documentsDirectory() / slots->fileName(c.photos)));
    }
}

TEST_F(PhotoSlotsTest, ASlotWhoseFileCannotBeWrittenStaysEmpty) {
    // A directory standing where slot 2's file would go makes writing that PNG fail.
    std::filesystem::create_directories(kit::Paths::documentsDirectory() / "slotImage_2.png" / "blocked");
    fill(1);
    // The refused photo leaves slot 2 showing add and its upload name empty.
    EXPECT_FALSE(slots->addPicture(TestPictures::halves(20, 8)));
    EXPECT_EQ(shown(), (std::vector<int>{10, kAdd, kHidden}));
    EXPECT_EQ(slots->uploadFileNames()[1], "");
}

TEST_F(PhotoSlotsTest, TheFreeSlotAsksForAPhotoAndAFilledOneDoesNothing) {
    PhotoLibrary library;
    library.add("wide.png", 300, 100);
    // Tapping the free slot opens an action sheet with three choices: album, camera and cancel.
    ASSERT_TRUE(kit::test::tap(slots->addImageButton(1)));
    auto sheet = kit::test::findFirstOf<kit::ActionSheet>(screen->view());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"从手机相册选择", "拍照", "取消"}));
    ASSERT_TRUE(PhotoLibrary::pick(*screen, "wide.png"));
    // The edited picture (the centred square) is stored, and the picker is gone.
    EXPECT_EQ(shown(), (std::vector<int>{100, kAdd, kHidden}));
    EXPECT_FALSE(screen->presentedViewController());

    // Slot 1 now holds a photo, so tapping it brings up no sheet.
    ASSERT_TRUE(kit::test::tap(slots->addImageButton(1)));
    EXPECT_FALSE(kit::test::findFirstOf<kit::ActionSheet>(screen->view()));

    // No camera: "拍照" leaves everything as it was.
    ASSERT_TRUE(kit::test::tap(slots->addImageButton(2)));
    ASSERT_TRUE(kit::test::tapText(screen->view(), "拍照"));
    EXPECT_FALSE(screen->presentedViewController());
    // selectIndex stays at 2, the slot after the single photo.
    EXPECT_EQ(slots->selectIndex(), 2);
}

TEST_F(PhotoSlotsTest, ACameraPictureIsAlsoSavedToTheAlbum) {
    PhotoLibrary library;
    // The camera picture is set before the tap so that takePicture has a picture to deliver. It is
    // both stored in slot 1 and saved once to the album.
    kit::ImagePickerController::setCameraPicture(TestPictures::halves(40, 40));
    ASSERT_TRUE(kit::test::tap(slots->addImageButton(1)));
    ASSERT_TRUE(kit::test::tapText(screen->view(), "拍照"));
    auto picker = std::dynamic_pointer_cast<kit::ImagePickerController>(screen->presentedViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->takePicture());
    EXPECT_EQ(shown(), (std::vector<int>{40, kAdd, kHidden}));
    EXPECT_EQ(kit::PhotoAlbum::savedFiles().size(), 1u);
}

}  // namespace

/*
 * Tests ImagePickerController and PhotoAlbum on a window showing a plain screen. The picker lists
 * the picture files in a library folder set through a static setter. It reports a pick through
 * didFinishPickingMedia and a cancel through didCancel, and with allowsEditing it also reports a
 * centred square crop. The camera source is available only after a camera picture is set. TearDown
 * clears those static settings and resets the shared application, because they outlive each test.
 */
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Paths.h"
#include "kit/services/ImagePickerController.h"
#include "kit/services/PhotoAlbum.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include "support/TempDirectory.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using kit::ImagePickerController;
using SourceType = ImagePickerController::SourceType;

// A window showing a plain screen that presents the picker, over a library folder holding a
// 600 x 600 and a 300 x 200 picture, a text file and a broken picture.
class PhotoServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files are written out of name order, and photoNames is expected to come back in name
        // order regardless.
        TestPictures::writePng(library.path() / "b-wide.png", 300, 200);
        TestPictures::writePng(library.path() / "a-square.png", 600, 600);
        std::ofstream(library.path() / "notes.txt") << "not a picture";
        std::ofstream(library.path() / "c-broken.png") << "not a picture either";
        ImagePickerController::setPhotoLibraryDirectory(library.path());
        // Each test gets a fresh data folder, and the album test expects no saved files at first.
        kit::Paths::setDataDirectory(data.path());
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        ImagePickerController::setPhotoLibraryDirectory({});
        ImagePickerController::setCameraPicture(nullptr);
        kit::Application::shared().reset();
    }

    // Presents a picker that keeps what it reports.
    std::shared_ptr<ImagePickerController> present(SourceType source, bool editing) {
        auto picker = ImagePickerController::create(source);
        picker->allowsEditing = editing;
        // The callbacks store into fixture members, so tests check chosen and cancelled after each
        // tap or call.
        picker->didFinishPickingMedia = [this](ImagePickerController&, const ImagePickerController::MediaInfo& info) {
            chosen = info;
        };
        picker->didCancel = [this](ImagePickerController&) { cancelled = true; };
        screen->presentViewController(picker, true);
        return picker;
    }

    TempDirectory library;
    TempDirectory data;
    std::shared_ptr<kit::Window> window = kit::Window::create();
    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    std::optional<ImagePickerController::MediaInfo> chosen;
    bool cancelled = false;
};

TEST_F(PhotoServicesTest, LibraryRowsAreThePictureFilesAndATapOnANamePicksIt) {
    auto picker = present(SourceType::PhotoLibrary, true);
    // The broken picture is listed because of its name, even though picking it fails. The text
    // file is not listed.
    EXPECT_EQ(picker->photoNames(), (std::vector<std::string>{"a-square.png", "b-wide.png", "c-broken.png"}));
    const auto name = kit::test::findText(window, "b-wide.png");
    ASSERT_TRUE(name);
    // The name's bounds, converted to window coordinates, must start at least 15 points in.
    EXPECT_GE(name->convertRect(name->bounds(), nullptr).x, 15) << "a margin before the name";

    ASSERT_TRUE(kit::test::tapText(window, "b-wide.png"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->sourceType, SourceType::PhotoLibrary);
    EXPECT_EQ(chosen->originalImage->pixelWidth(), 300);
    // Editing crops the centred square.
    EXPECT_EQ(chosen->editedImage->pixelWidth(), 200);
    EXPECT_EQ(chosen->editedImage->pixelHeight(), 200);

    chosen.reset();
    // pickPhoto returns false and reports nothing for a file that does not decode, a file that is
    // not listed, and a name that leads out of the library folder.
    EXPECT_FALSE(picker->pickPhoto("c-broken.png"));
    EXPECT_FALSE(picker->pickPhoto("notes.txt"));
    EXPECT_FALSE(picker->pickPhoto("../a-square.png"));
    EXPECT_FALSE(chosen);

    // Tapping this text reaches didCancel, as the next check shows.
    ASSERT_TRUE(kit::test::tapText(window, "取消"));
    EXPECT_TRUE(cancelled);
}

TEST_F(PhotoServicesTest, WithoutEditingTheOriginalIsReported) {
    auto picker = present(SourceType::PhotoLibrary, false);
    ASSERT_TRUE(picker->pickPhoto("a-square.png"));
    ASSERT_TRUE(chosen);
    // Without editing, the edited and original images compare equal.
    EXPECT_EQ(chosen->editedImage, chosen->originalImage);
}

TEST_F(PhotoServicesTest, CameraExistsOnlyOnceScriptedAndTakesTheScriptedPicture) {
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(SourceType::PhotoLibrary));
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(SourceType::Camera));

    // Setting a camera picture makes the Camera source available. With editing, the reported
    // square takes the shorter of its 64 and 48 sides, 48.
    ImagePickerController::setCameraPicture(TestPictures::halves(64, 48));
    ASSERT_TRUE(ImagePickerController::isSourceTypeAvailable(SourceType::Camera));
    auto picker = present(SourceType::Camera, true);
    ASSERT_TRUE(kit::test::tapText(window, "拍照"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->sourceType, SourceType::Camera);
    EXPECT_EQ(chosen->editedImage->pixelWidth(), 48);
}

TEST_F(PhotoServicesTest, AlbumKeepsEachSavedPictureInItsOwnFile) {
    // The album starts empty. Saves are numbered from IMG_0001.png, and savedFiles lists them in
    // save order, so the second file holds the 20-wide picture.
    EXPECT_TRUE(kit::PhotoAlbum::savedFiles().empty());
    ASSERT_TRUE(kit::PhotoAlbum::saveImage(*TestPictures::halves(10, 10)));
    ASSERT_TRUE(kit::PhotoAlbum::saveImage(*TestPictures::halves(20, 20)));
    const auto files = kit::PhotoAlbum::savedFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "IMG_0001.png");
    EXPECT_EQ(TestPictures::readPng(files[1])->pixelWidth(), 20);
}

}  // namespace

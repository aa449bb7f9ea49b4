/*
 * Implements an image picker that shows either a list of picture files from one process-wide
 * folder or a camera screen whose shutter yields a scripted picture. The folder and the camera
 * picture live in function-local statics shared by every picker, so they must be set before a
 * picker's view loads. viewDidLoad builds a bar with a cancel button and then either the file rows
 * (reading names once into photoNames_) or the shutter. Row taps and the shutter go through
 * pickPhoto or takePicture to finish, which builds the MediaInfo and calls didFinishPickingMedia;
 * cancel calls didCancel.
 */
#include "kit/services/ImagePickerController.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "kit/foundation/Log.h"
#include "kit/render/Imaging.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace kit {

namespace {

constexpr double kBarHeight = 64;
constexpr double kRowHeight = 50;
// A row's name and the rule under it keep this far from the left edge.
constexpr double kRowMargin = 15;
// Enough for any photo a person keeps; a larger file is not read at all.
constexpr std::uintmax_t kMaxFileBytes = 32 * 1024 * 1024;
constexpr size_t kMaxRows = 500;

// Shared by all pickers; an empty path means no library, and the list then has no rows.
std::filesystem::path& libraryDirectory() {
    static std::filesystem::path directory;
    return directory;
}

// Null means there is no camera; isSourceTypeAvailable and takePicture both read it.
std::shared_ptr<Picture>& cameraPicture() {
    static std::shared_ptr<Picture> picture;
    return picture;
}

bool isPictureFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Lowercased byte by byte, so "IMG.JPG" matches ".jpg"; a file named just ".png" has an empty
    // extension in std::filesystem and is skipped.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".gif" ||
           extension == ".bmp";
}

std::vector<std::string> libraryPictureNames() {
    std::vector<std::string> names;
    std::error_code error;
    const auto& directory = libraryDirectory();
    if (directory.empty()) return names;
    // An error opening or stepping the folder ends the loop quietly, keeping the names gathered so
    // far.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && isPictureFile(it->path())) names.push_back(it->path().filename().string());
    }
    // Sorting before trimming keeps the first 500 names in byte order, not an arbitrary 500.
    std::sort(names.begin(), names.end());
    if (names.size() > kMaxRows) names.resize(kMaxRows);
    return names;
}

std::shared_ptr<Picture> readPicture(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // The size is checked before opening, so a missing file or one over 33,554,432 bytes is never
    // read.
    if (error || size > kMaxFileBytes) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // This catches a file that could not be opened; bytes that do not decode come back as a null
    // picture, which pickPhoto logs.
    if (!in) return nullptr;
    return Picture::decode(bytes.str());
}

std::shared_ptr<Button> barButton(Rect frame, std::string title, std::string identifier) {
    auto button = Button::create(frame, std::move(title));
    button->setTitleColor(Color::rgb(0, 122, 255));
    button->setTitleFont(Font::system(16));
    button->setIdentifier(std::move(identifier));
    return button;
}

}  // namespace

ImagePickerController::ImagePickerController(SourceType sourceType) : sourceType_(sourceType) {}

std::shared_ptr<ImagePickerController> ImagePickerController::create(SourceType sourceType) {
    return std::make_shared<ImagePickerController>(sourceType);
}

bool ImagePickerController::isSourceTypeAvailable(SourceType sourceType) {
    // The library counts as available even when no folder was set.
    return sourceType == SourceType::PhotoLibrary || cameraPicture() != nullptr;
}

void ImagePickerController::setPhotoLibraryDirectory(std::filesystem::path directory) {
    libraryDirectory() = std::move(directory);
}

const std::filesystem::path& ImagePickerController::photoLibraryDirectory() { return libraryDirectory(); }

void ImagePickerController::setCameraPicture(std::shared_ptr<Picture> picture) { cameraPicture() = std::move(picture); }

void ImagePickerController::viewDidLoad() {
    // Layout follows the main screen's size, not the view's frame.
    const double width = Screen::main().width(), height = Screen::main().height();
    const bool library = sourceType_ == SourceType::PhotoLibrary;
    view()->setBackgroundColor(library ? Color::white() : Color::black());

    auto bar = View::create({0, 0, width, kBarHeight});
    bar->setBackgroundColor(Color::rgb(248, 248, 248));
    // Centred: on a 375-point screen the 200-wide title starts at x = 87.5.
    auto title = Label::create({(width - 200) / 2, 20, 200, 44}, library ? "照片" : "相机");
    title->setFont(Font::bold(17));
    title->setTextAlignment(TextAlignment::Center);
    bar->addSubview(title);
    // The button sits 70 points in from the right edge; on a 375-point screen it spans x 305 to
    // 365.
    auto cancelButton = barButton({width - 70, 20, 60, 44}, "取消", "pickerCancel");
    const auto weakSelf = weakAs<ImagePickerController>();
    cancelButton->onTap = weakAction(weakSelf, &ImagePickerController::cancel);
    bar->addSubview(cancelButton);
    view()->addSubview(bar);

    if (library) {
        // Names are read once here, so files added later do not appear and pickPhoto refuses them.
        photoNames_ = libraryPictureNames();
        auto list = ScrollView::create({0, kBarHeight, width, height - kBarHeight});
        // Content height is 50 points per file, e.g. 12 files give 600.
        list->setContentSize({width, kRowHeight * static_cast<double>(photoNames_.size())});
        list->setAlwaysBounceVertical(true);
        addRows(*list);
        view()->addSubview(list);
    } else {
        // Centred 100 points above the bottom; a corner radius of 40, half the 80-point side,
        // makes it round.
        auto shutter = barButton({(width - 80) / 2, height - 100, 80, 80}, "拍照", "shutter");
        shutter->setBackgroundColor(Color::white());
        shutter->setCornerRadius(40);
        shutter->onTap = weakAction(weakSelf, &ImagePickerController::takePicture);
        view()->addSubview(shutter);
    }
}

void ImagePickerController::addRows(View& content) {
    const double width = Screen::main().width();
    const auto weakSelf = weakAs<ImagePickerController>();
    for (size_t i = 0; i < photoNames_.size(); ++i) {
        // The whole row takes the tap; the name inside it keeps the margin.
        auto row = Button::create({0, kRowHeight * static_cast<double>(i), width, kRowHeight});
        // The "photo-" identifier plus the file name lets automation find a row by name.
        row->setIdentifier("photo-" + photoNames_[i]);
        row->onTap = weakAction(weakSelf, &ImagePickerController::pickPhoto, photoNames_[i]);
        auto name = Label::create({kRowMargin, 0, width - 2 * kRowMargin, kRowHeight}, photoNames_[i]);
        name->setFont(Font::system(15));
        row->addSubview(name);
        // A 1-point rule on the row's last line, running from the margin to the right edge.
        auto rule = View::create({kRowMargin, kRowHeight - 1, width - kRowMargin, 1});
        rule->setBackgroundColor(Color::black(0.1));
        row->addSubview(rule);
        content.addSubview(row);
    }
}

bool ImagePickerController::pickPhoto(const std::string& name) {
    // Only names from the list read at load are accepted, so a name with path parts or an unlisted
    // file is refused before any path is joined.
    if (sourceType_ != SourceType::PhotoLibrary ||
        std::find(photoNames_.begin(), photoNames_.end(), name) == photoNames_.end()) {
        log("ImagePicker: no photo named {}", outsideValue(name));
        return false;
    }
    auto picture = readPicture(libraryDirectory() / name);
    if (!picture) {
        log("ImagePicker: {} is not a readable picture", name);
        return false;
    }
    finish(std::move(picture));
    return true;
}

bool ImagePickerController::takePicture() {
    // Both the camera source and a scripted picture are required; otherwise nothing is reported.
    if (sourceType_ != SourceType::Camera || !cameraPicture()) return false;
    finish(cameraPicture());
    return true;
}

void ImagePickerController::cancel() {
    if (didCancel) didCancel(*this);
}

void ImagePickerController::finish(std::shared_ptr<Picture> original) {
    MediaInfo info;
    info.sourceType = sourceType_;
    // A null crop result falls back to the original, so editedImage is non-null whenever original
    // is.
    info.editedImage = allowsEditing ? Imaging::centredSquare(*original, kEditedMaxSide) : original;
    if (!info.editedImage) info.editedImage = original;
    info.originalImage = std::move(original);
    // The handler usually dismisses the picker; keep it alive until the report is done.
    auto keep = shared_from_this();
    if (didFinishPickingMedia) didFinishPickingMedia(*this, info);
}

}  // namespace kit

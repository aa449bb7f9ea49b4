/*
 * Lays out one bask post from its JSON record on a white scroll view. buildWinner draws the winner
 * block in the first 75 points, and buildPost draws the post's name, time, wrapped text and photos
 * beneath it. create sets the record before buildContent reads it. The two tap handlers push
 * further screens onto the navigation stack.
 */
#include "usercenter/BaskDetailViewController.h"

#include "catalogue/DetailsViewController.h"
#include "session/StringChecks.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "usercenter/BaskRecord.h"
#include "usercenter/UserDetailsViewController.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace {

constexpr const char* kPhotoPlaceholder = "commodityLoad";
// The scroll view starts at this y and runs down to the screen's bottom edge.
constexpr double kPageTop = 74;

}  // namespace

BaskDetailViewController::BaskDetailViewController()
    : HeaderedViewController({.title = title, .background = Palette::postsBackground()}) {}

std::shared_ptr<BaskDetailViewController> BaskDetailViewController::create(kit::Json baskDetailsDict) {
    auto screen = std::make_shared<BaskDetailViewController>();
    // A record that is not an object is dropped and the screen keeps its empty object, so every
    // field then reads as missing.
    if (baskDetailsDict.is_object()) screen->baskDetailsDict_ = std::move(baskDetailsDict);
    return screen;
}

void BaskDetailViewController::buildContent() {
    const kit::Rect screen = kit::Screen::main().bounds();
    header()->addCartButton(weakAs<kit::ViewController>());

    mainScrollView_ = kit::ScrollView::create({10, kPageTop, screen.width - 20, screen.height - kPageTop});
    mainScrollView_->setBackgroundColor(kit::Color::white());
    mainScrollView_->setShowsVerticalScrollIndicator(false);
    mainScrollView_->setIdentifier("baskDetailPage");
    view()->addSubview(mainScrollView_);
    // Both builders get the full screen width while the scroll view is 20 points narrower, which
    // is why their frames subtract further margins.
    buildWinner(screen.width);
    buildPost(screen.width);
}

void BaskDetailViewController::buildWinner(double width) {
    const kit::Json& d = baskDetailsDict_;
    const kit::Color caption = kit::Color::black(0.6);
    auto avatar = kit::ImageView::create({7.5, 7.5, 60, 60}, "userhead");
    avatar->setImageURL(kit::displayText(d, "announce_img"), "userhead");
    // A 30-point radius on the 60-point square, with clipping, shows the avatar as a circle.
    avatar->setCornerRadius(30);
    avatar->setClipsToBounds(true);
    mainScrollView_->addSubview(avatar);

    // The winner's name is the link to their page, and the product title below is the link to its
    // draw page.
    addLink({75, 2, width - 100, 20}, 14, kit::displayText(d, "announce_name"), "baskWinner",
            &BaskDetailViewController::winnerInfoClick);
    mainScrollView_->addSubview(styledLabel({75, 20, 60, 20}, kit::Font::system(12), caption, "获奖物品："));
    addLink({135, 20, width - 160, 20}, 12, kit::displayText(d, "title"), "baskProduct",
            &BaskDetailViewController::commodityInfoClick);

    mainScrollView_->addSubview(styledLabel({75, 35, 60, 20}, kit::Font::system(12), caption, "幸运号码："));
    // The lucky number uses a translucent red, unlike the grey caption colour around it.
    mainScrollView_->addSubview(styledLabel({135, 35, width - 160, 20}, kit::Font::system(12),
                                            kit::Color::rgb(206, 0, 32, 0.6), kit::displayText(d, "announce_no")));
    mainScrollView_->addSubview(styledLabel({75, 50, 60, 20}, kit::Font::system(12), caption, "揭晓时间："));
    mainScrollView_->addSubview(
        styledLabel({135, 50, width - 160, 20}, kit::Font::system(12), caption, kit::displayText(d, "announce_time")));
    // The separator at y 74.5 closes the winner block; buildPost starts its name line at 75.
    auto separator = kit::View::create({0, 74.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    mainScrollView_->addSubview(separator);
}

void BaskDetailViewController::addLink(kit::Rect frame, double fontSize, std::string text, const char* identifier,
                                       void (BaskDetailViewController::*open)()) {
    auto link = styledLabel(frame, kit::Font::system(fontSize), Palette::linkBlue(), std::move(text));
    // Interaction is turned on so the tap recogniser receives taps; the weak action keeps the link
    // from holding the screen.
    link->setUserInteractionEnabled(true);
    link->setIdentifier(identifier);
    link->addTapRecognizer(kit::weakAction(weakAs<BaskDetailViewController>(), open));
    mainScrollView_->addSubview(link);
}

void BaskDetailViewController::buildPost(double width) {
    const kit::Json& d = baskDetailsDict_;
    const kit::Color caption = kit::Color::black(0.6);
    auto nameLine =
        styledLabel({5, 75, width - 30, 40}, kit::Font::system(14), kit::Color::black(), kit::displayText(d, "name"));
    // The post's name may take two lines within its 40-point height.
    nameLine->setNumberOfLines(2);
    mainScrollView_->addSubview(nameLine);
    // The time is right-aligned in a half-width label ending 30 points short of the width. At 320
    // wide it spans x 130 to 290.
    auto time = styledLabel({width - width / 2 - 30, 115, width / 2, 20}, kit::Font::system(12), caption,
                            kit::displayText(d, "bask_time"));
    time->setTextAlignment(kit::TextAlignment::Right);
    mainScrollView_->addSubview(time);

    contentLabel_ = styledLabel({10, 135, width - 30, 0}, kit::Font::system(12), caption, kit::displayText(d, "text"));
    contentLabel_->setNumberOfLines(0);
    kit::Rect textFrame = contentLabel_->frame();
    // The height is found by fitting the text at its fixed width with a 100000-point limit, so
    // every line shows. The photo frames and the content height below depend on this value.
    textFrame.height = contentLabel_->sizeThatFits({textFrame.width, 100000}).height;
    contentLabel_->setFrame(textFrame);
    mainScrollView_->addSubview(contentLabel_);

    const auto photos = BaskRecord::photosOf(d);
    for (size_t i = 0; i < photos.size(); ++i) {
        // Each photo's frame is derived from its index, the text's height and the width, so the
        // photos follow the text whatever its length.
        auto photo = kit::ImageView::create(BaskRecord::photoFrame(static_cast<int>(i), textFrame.height, width),
                                            kPhotoPlaceholder);
        photo->setImageURL(photos[i], kPhotoPlaceholder);
        mainScrollView_->addSubview(photo);
        photoViews_.push_back(photo);
    }
    const kit::Size screen = kit::Screen::main().bounds().size();
    // The scroll extent is derived from the same text height and photo count used to place the
    // photos.
    mainScrollView_->setContentSize(
        {width - 20, BaskRecord::contentHeight(textFrame.height, static_cast<int>(photos.size()), screen)});
    // Every page opens scrolled to its top.
    mainScrollView_->setContentOffset({0, 0});
}

void BaskDetailViewController::winnerInfoClick() {
    const kit::Json& d = baskDetailsDict_;
    // A post without its winner's id has no page to open.
    const std::string userId = kit::displayText(d, "announce_id");
    // A blank id returns before any screen is created.
    if (isBlankString(std::string_view(userId))) return;
    auto user = UserDetailsViewController::create();
    // The winner's page gets the id, avatar and name under u_id, img and nickname, taken from this
    // post's announce_ fields.
    user->setUserInfoDict({{"u_id", userId},
                           {"img", kit::displayText(d, "announce_img")},
                           {"nickname", kit::displayText(d, "announce_name")}});
    // Nothing is pushed when this screen has no navigation controller.
    if (auto stack = navigationController()) stack->pushViewController(user, true);
}

void BaskDetailViewController::commodityInfoClick() {
    if (auto stack = navigationController())
        stack->pushViewController(DetailsViewController::create(baskDetailsDict_), true);
}

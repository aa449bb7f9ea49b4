/*
 * Records what the application asked to share and shows an action sheet of targets.
 * presentShareSheet builds row titles from the targets plus a close row, copies the current
 * per-target data into the sheet record and shows it; the index the sheet reports maps back to a
 * target, or to none. postShare records a direct post with the target's current data and reports
 * 200 later on the main loop. shownSheet_ is weak, so shownSheet returns only a sheet still alive
 * and on screen.
 */
#include "kit/services/ShareService.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/render/Picture.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Application.h"

namespace kit {

ShareService& ShareService::shared() {
    static ShareService service;
    return service;
}

std::string ShareService::targetName(Target target) {
    switch (target) {
        case Target::WechatTimeline:
            return "微信朋友圈";
        case Target::Qzone:
            return "QQ空间";
        case Target::WechatSession:
            return "微信好友";
        case Target::QQ:
            return "QQ";
    }
    // A value outside the four enumerators gives an empty name.
    return "";
}

bool ShareService::presentShareSheet(const std::shared_ptr<ViewController>& presenter, Sheet sheet,
                                     SheetHandler handler) {
    // All checks come before anything is recorded, so a refused sheet leaves presentedSheets and
    // shownSheet_ unchanged.
    if (!presenter || sheet.targets.empty() || !Application::shared().keyWindow()) return false;
    std::vector<std::string> titles;
    for (Target target : sheet.targets) titles.push_back(targetName(target));
    // The close row is last, at index targets.size(); with two targets, index 2 means none.
    titles.push_back(closeTitle);
    // Copies the whole map, so later edits through shareData() do not change this record.
    sheet.shareData = shareData_;
    auto view = ActionSheet::create("分享到", titles);
    view->setIdentifier("shareSheet");
    // Copied before the sheet is moved into the list, because the handler needs the targets after
    // that move.
    const std::vector<Target> targets = sheet.targets;
    presentedSheets_.push_back(std::move(sheet));
    shownSheet_ = view;
    return view->show([targets, handler = std::move(handler)](int index) {
        // Negative indexes and the close row's index both count as not chosen, so the handler gets
        // nullopt.
        const bool chosen = index >= 0 && index < static_cast<int>(targets.size());
        if (chosen) log("ShareService: shared to {}", targetName(targets[static_cast<size_t>(index)]));
        if (handler) handler(chosen ? std::optional<Target>(targets[static_cast<size_t>(index)]) : std::nullopt);
    });
}

bool ShareService::postShare(Target target, std::string text, std::shared_ptr<Picture> image,
                             const std::shared_ptr<ViewController>& presenter, PostHandler handler) {
    if (!presenter || !image) return false;
    // shareData_[target] inserts an empty entry for a target that has none, which then stays in
    // the map.
    directPosts_.push_back({target, std::move(text), std::move(image), shareData_[target]});
    log("ShareService: posted a picture to {}", targetName(target));
    // Posted rather than called, so the handler never runs inside postShare.
    RunLoop::main().post([handler = std::move(handler)] {
        if (handler) handler(postedCode);
    });
    return true;
}

std::shared_ptr<ActionSheet> ShareService::shownSheet() const {
    auto sheet = shownSheet_.lock();
    return sheet && sheet->isShown() ? sheet : nullptr;
}

}  // namespace kit

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class ActionSheet;
class Picture;
class ViewController;

// Stand-in for the social-share client: records how the application set it up and what it asked
// to share, and shows a share sheet a person can answer. Nothing leaves the machine.
class ShareService {
public:
    // The places a share can go, in the client's own order of preference.
    enum class Target { WechatTimeline, Qzone, WechatSession, QQ };
    static std::string targetName(Target target);

    // How a message to a chat target reads: a text with a link, or a picture.
    enum class MessageType { Text, Image };

    // What one target shares besides the sheet's text and image.
    struct ShareData {
        std::string title;
        std::string url;
        MessageType messageType = MessageType::Text;
    };

    // One picture handed straight to a target, without a sheet.
    struct DirectPost {
        Target target = Target::WechatTimeline;
        std::string text;
        std::shared_ptr<Picture> image;
        ShareData shareData;  // the target's shared data when it was posted
    };
    // The response code of a direct post (200: posted).
    using PostHandler = std::function<void(int responseCode)>;

    // One share sheet as it was asked for.
    struct Sheet {
        std::string appKey;
        std::string shareText;
        std::string shareImage;  // a resource picture by name
        std::vector<Target> targets;
        std::map<Target, ShareData> shareData;  // the shared data when the sheet was shown
    };

    // A target the person chose, or none when the sheet was closed.
    using SheetHandler = std::function<void(std::optional<Target> chosen)>;

    static ShareService& shared();

    void setAppKey(std::string key) { appKey_ = std::move(key); }
    const std::string& appKey() const { return appKey_; }
    void openLog(bool enabled) { logEnabled_ = enabled; }
    bool isLogEnabled() const { return logEnabled_; }

    // The shared data of each target, kept until changed.
    ShareData& shareData(Target target) { return shareData_[target]; }

    // Shows the sheet over the key window: one row per target and a close row. The handler runs
    // once, after the sheet has gone. Answers false (nothing shown, handler dropped) when there
    // is no window or no target.
    bool presentShareSheet(const std::shared_ptr<ViewController>& presenter, Sheet sheet, SheetHandler handler);
    const std::vector<Sheet>& presentedSheets() const { return presentedSheets_; }
    // The sheet on screen, if any.
    std::shared_ptr<ActionSheet> shownSheet() const;
    static constexpr const char* closeTitle = "关闭";

    // Posts `image` with `text` to `target` at once; the handler runs later on the main loop with
    // 200. False (handler dropped) without a presenter or a picture.
    bool postShare(Target target, std::string text, std::shared_ptr<Picture> image,
                   const std::shared_ptr<ViewController>& presenter, PostHandler handler);
    const std::vector<DirectPost>& directPosts() const { return directPosts_; }
    static constexpr int postedCode = 200;

    // An address by which a share or social sign-in returns to the application: kept, and
    // taken as the service's own.
    bool handleOpenURL(std::string address) {
        handledURLs_.push_back(std::move(address));
        return true;
    }
    const std::vector<std::string>& handledURLs() const { return handledURLs_; }
    // Back to the state of a fresh process (for tests).
    void reset() { *this = ShareService(); }

private:
    std::string appKey_;
    bool logEnabled_ = false;
    std::vector<std::string> handledURLs_;
    std::map<Target, ShareData> shareData_;
    std::vector<Sheet> presentedSheets_;
    std::vector<DirectPost> directPosts_;
    std::weak_ptr<ActionSheet> shownSheet_;
};

}  // namespace kit

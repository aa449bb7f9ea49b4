#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/TextScrollView.h"

namespace kit {

// Shows a web page as its text: loads the address over HttpClient (sharing its cookie store),
// takes the page's title and visible text (scripts, styles and tags left out, entities read),
// and scrolls through it, whole however long it is.
class WebView : public TextScrollView {
public:
    explicit WebView(Rect frame = {});
    static std::shared_ptr<WebView> create(Rect frame = {});

    std::string_view kind() const override { return "WebView"; }

    void loadURL(std::string url);
    void loadHTML(const std::string& html);
    bool isLoading() const { return loading_; }
    const std::string& url() const { return url_; }
    const std::string& pageTitle() const { return title_; }
    const std::string& pageText() const { return text(); }

    std::function<void(WebView&)> onStartLoad;
    std::function<void(WebView&)> onFinishLoad;
    std::function<void(WebView&, const std::string& error)> onFailLoad;

    static std::string titleOf(const std::string& html);
    static std::string visibleTextOf(const std::string& html);

private:
    void show(const std::string& html);

    std::string url_;
    std::string title_;
    bool loading_ = false;
    unsigned generation_ = 0;
};

}  // namespace kit

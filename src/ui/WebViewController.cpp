/*
 * Opens a banner's page from its JSON record, reading `title` and `url` through textField.
 */
#include "ui/WebViewController.h"

namespace {

std::string textField(const kit::Json& record, const char* key) {
    // A non-object record, a missing key or a non-string value all give an empty string.
    return record.is_object() && record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : "";
}

}  // namespace

WebViewController::WebViewController(kit::Json bannerDict)
    : WebPageViewController(textField(bannerDict, "title"), textField(bannerDict, "url"),
                            kit::Color::rgb(237, 241, 244)),
      bannerDict_(std::move(bannerDict)) {
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<WebViewController> WebViewController::create(kit::Json bannerDict) {
    return std::make_shared<WebViewController>(std::move(bannerDict));
}

void WebViewController::viewWillAppear(bool) {
    setTitleText(textField(bannerDict_, "title"));
    const std::string address = textField(bannerDict_, "url");
    // On the first appearance the address is only remembered, since buildContent already loads it.
    // A later appearance reloads the page only while the record's url still equals that address.
    if (urlStr_.empty()) {
        urlStr_ = address;
    } else if (urlStr_ == address) {
        loadPage(address);
    }
}

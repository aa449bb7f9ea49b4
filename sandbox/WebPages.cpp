/*
 * Serves a fixed set of HTML pages by file name. Each page is built once from a title and a body
 * by the page helper, kept in a static map, and looked up on every call.
 */
#include "sandbox/WebPages.h"

#include <map>

namespace sandbox {

namespace {

// Wraps a body in a full UTF-8 document; the title appears twice, once as the window title and
// once as the heading.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head>\n<body><h1>" +
           title + "</h1>\n" + body + "\n</body></html>\n";
}

}  // namespace

std::optional<std::string> webPage(const std::string& fileName) {
    // This is a function-local static, so it is built on the first call only. Names are matched
    // exactly, so "Help.html" finds nothing.
    static const std::map<std::string, std::string> pages = {
        {"service.html", page("用户使用协议",
                              "<p>欢迎使用星澜集市。参与即表示您同意本协议。</p>"
                              "<p>每件商品分为若干人次，每人次一个夺宝币，满员后揭晓幸运号码。</p>")},
        {"rule.html", page("公告", "<p>沙盒商城仅用于演示与测试，不产生真实交易。</p>")},
        {"aboutus.html", page("关于我们", "<p>星澜集市：用一块钱实现你心中的梦！</p>")},
        {"help.html", page("帮助",
                           "<p>1、如何参与？选择商品，加入购物车并支付即可。</p>"
                           "<p>2、如何揭晓？最后一人次售出后，按规则计算幸运号码。</p>")},
        {"consumer.html", page("消费保障", "<p>所有商品均为正品，未中奖不退还夺宝币。</p>")},
        {"consult.html", page("咨询", "<p>客服电话：400-000-0000（沙盒）</p>")},
        {"activity.html", page("活动", "<p>新用户注册即送夺宝币（沙盒演示）。</p>")},
        {"paysucceed.html", page("支付成功", "<p>您的订单已支付成功。</p>")},
    };
    const auto found = pages.find(fileName);
    // An unknown name yields no value rather than an empty page.
    if (found == pages.end()) return std::nullopt;
    return found->second;
}

}  // namespace sandbox

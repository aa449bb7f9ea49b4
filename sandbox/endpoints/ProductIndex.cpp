/*
 * Builds the home page answer. Banners come from the state's banner list, and the latest closed
 * periods form the news. Running periods are split into the free and hot lists by their product's
 * flags.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

namespace {

// How many closed periods the news list shows.
constexpr size_t kNewsCount = 6;

Json banners(const ReadingCall& call) {
    Json list = Json::array();
    // Only banners that are kept advance the index, so picture names stay consecutive: if the
    // second item is skipped, the third uses banner-2.png.
    int index = 1;
    for (const Json& item : call.state.banners()) {
        Json banner = Json::object();
        // An item without a type is treated as a product banner.
        const std::string type = item.value("type", "product");
        // A banner that opens a product is itself the product record of its running period.
        if (type != "app") {
            const Period* running = call.state.runningPeriod(item.value("p_id", ""));
            // A product banner whose product has no running period is dropped.
            if (!running) continue;
            banner = call.answers.productRecord(*running);
        }
        banner["banner_img"] = call.answers.pictureUrl("banner-" + std::to_string(index++) + ".png");
        banner["title"] = item.value("title", "");
        banner["type"] = type;
        // The url is made absolute for product banners too.
        banner["url"] = call.answers.absoluteUrl(item.value("url", ""));
        list.push_back(banner);
    }
    return list;
}

}  // namespace

Endpoint productIndexEndpoint() {
    return {"PRODUCT_INDEX", {"udid", "device_type", "idfa", "routermac"}, [](const ReadingCall& call) {
                Json news = Json::array();
                for (const Period* period : call.state.closedPeriods(kNewsCount))
                    news.push_back(call.answers.drawRecord(*period));
                Json free = Json::array();
                Json hot = Json::array();
                for (const Period* period : call.state.runningPeriods("")) {
                    const Product* product = call.state.product(period->pid);
                    // A period can appear in both lists or in neither; a period whose product is
                    // unknown appears in neither.
                    if (product && product->free) free.push_back(call.answers.productRecord(*period));
                    if (product && product->hot) hot.push_back(call.answers.productRecord(*period));
                }
                Json answer = success("");
                answer["banner"] = banners(call);
                answer["news"] = news;
                // The free list goes under "bizhong".
                answer["bizhong"] = free;
                answer["recommend"] = hot;
                return answer;
            }};
}

}  // namespace sandbox

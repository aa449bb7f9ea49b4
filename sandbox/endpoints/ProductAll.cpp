/*
 * Lists the running periods of a category, ten a page, together with every category's name and id.
 */
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

Endpoint productAllEndpoint() {
    return {"PRODUCT_ALL", {"pt_id", "PIN", "idfa", "routermac"}, [](const ReadingCall& call) {
                const auto page = call.page();
                // The page is checked first, so a bad PIN fails even for an unknown category.
                if (!page) return failure("参数错误：PIN");
                Json products = Json::array();
                for (const Period* period : call.state.runningPeriods(call.param("pt_id")))
                    products.push_back(call.answers.productRecord(*period));
                Json types = Json::array();
                for (const Category& category : call.state.categories())
                    types.push_back(Json{{"name", category.name}, {"pt_id", category.ptid}});
                Json answer = success("");
                // Only the products are paged; the category list is sent whole each time.
                answer["pro"] = pageOf(products, *page, 10);
                answer["type"] = types;
                return answer;
            }};
}

}  // namespace sandbox

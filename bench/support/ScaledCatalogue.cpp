/*
 * Copies the seed and swaps its product list for `count` clones, taken from the seed's products in
 * turn and given ids from 1001 up.
 */
#include "ScaledCatalogue.h"

#include <string>

nlohmann::ordered_json scaledCatalogue(const nlohmann::ordered_json& seed, int count, std::optional<int> pastPeriods) {
    nlohmann::ordered_json catalogue = seed;
    const nlohmann::ordered_json& models = seed.at("products");
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (int index = 0; index < count; ++index) {
        // With 3 models and a count of 5, clones 0 to 4 copy models 0, 1, 2, 0 and 1.
        nlohmann::ordered_json product = models.at(static_cast<size_t>(index) % models.size());
        product["p_id"] = std::to_string(1001 + index);
        product["title"] = product.value("title", "") + kScaledTitleMark + std::to_string(index + 1);
        product["hot"] = true;
        product["free"] = false;
        if (pastPeriods) product["past"] = *pastPeriods;
        products.push_back(product);
    }
    catalogue["products"] = products;
    // A banner naming 103 maps to 1001 + 103 - 101 = 1003, the third clone.
    for (nlohmann::ordered_json& banner : catalogue["banners"])
        if (banner.contains("p_id"))
            banner["p_id"] = std::to_string(1001 + std::stoi(banner.value("p_id", "101")) - 101);
    return catalogue;
}

#include "ManyProductsShop.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

Json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

bool writeJson(const std::filesystem::path& file, const Json& value) {
    std::ofstream out(file);
    out << value.dump(1);
    return static_cast<bool>(out);
}

// The sandbox's catalogue with `count` hot products cloned in turn from its own, one past
// period each so that the sandbox starts quickly.
Json catalogueWith(const Json& seed, int count) {
    Json catalogue = seed;
    const Json& models = seed.at("products");
    Json products = Json::array();
    for (int index = 0; index < count; ++index) {
        Json product = models.at(static_cast<size_t>(index) % models.size());
        product["p_id"] = std::to_string(1001 + index);
        product["title"] = product.value("title", "") + ManyProductsShop::kTitleMark + std::to_string(index + 1);
        product["hot"] = true;
        product["free"] = false;
        product["past"] = 1;
        products.push_back(product);
    }
    catalogue["products"] = products;
    // Banners name products by id: they point at the first clones of theirs.
    for (Json& banner : catalogue["banners"])
        if (banner.contains("p_id"))
            banner["p_id"] = std::to_string(1001 + std::stoi(banner.value("p_id", "101")) - 101);
    return catalogue;
}

}  // namespace

ManyProductsShop::ManyProductsShop(int hotProducts) {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("shop-many-products-" + std::to_string(random()));
    const std::filesystem::path seed = folder_ / "seed", pictures = folder_ / "pictures";
    std::filesystem::create_directories(seed);
    const std::filesystem::path original = SHOP_SANDBOX_DATA_DIR;
    const Json catalogue = readJson(original / "catalogue.json");
    if (!catalogue.is_object() || !catalogue.contains("products") || catalogue["products"].empty()) {
        error_ = "the sandbox's catalogue could not be read";
        return;
    }
    for (const char* name : {"users.json", "config.json"}) std::filesystem::copy_file(original / name, seed / name);
    if (!writeJson(seed / "catalogue.json", catalogueWith(catalogue, hotProducts))) {
        error_ = "the seed catalogue could not be written";
        return;
    }
    const std::string draw = std::string("ASAN_OPTIONS=detect_leaks=0 '") + SANDBOX_PICTURE_TOOL + "' '" +
                             (seed / "catalogue.json").string() + "' '" + pictures.string() + "'";
    if (std::system(draw.c_str()) != 0) {
        error_ = "the picture tool could not draw the products";
        return;
    }
    try {
        sandbox_ = std::make_unique<SandboxProcess>(
            SandboxProcess::Options{.seedData = seed.string(), .pictures = pictures.string()});
    } catch (const std::exception& failure) {
        error_ = failure.what();
    }
}

ManyProductsShop::~ManyProductsShop() {
    sandbox_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

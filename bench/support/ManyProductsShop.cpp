/*
 * Builds a throwaway sandbox shop in its own temporary folder. It copies the sandbox's users and
 * config into a seed folder and writes beside them a catalogue scaled to the requested number of
 * hot products. It then runs the picture tool to draw their pictures and starts a SandboxProcess
 * on both. Any failing step stores its reason in error_ and stops, so ready() turns false and
 * sandbox_ can stay null.
 */
#include "ManyProductsShop.h"

#include "ScaledCatalogue.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

Json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file yields a discarded value, which the
    // is_object check below rejects.
    return Json::parse(in, nullptr, false);
}

bool writeJson(const std::filesystem::path& file, const Json& value) {
    std::ofstream out(file);
    out << value.dump(1);
    // The stream's state after the dump tells whether every byte was written.
    return static_cast<bool>(out);
}

}  // namespace

ManyProductsShop::ManyProductsShop(int hotProducts) {
    std::random_device random;
    // The random suffix keeps instances from sharing one folder under the temporary directory.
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
    // One past period each: what these benchmarks look at is the running periods.
    if (!writeJson(seed / "catalogue.json", scaledCatalogue(catalogue, hotProducts, 1))) {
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
        // Any exception from starting the sandbox becomes the reason, leaving sandbox_ null.
        error_ = failure.what();
    }
}

ManyProductsShop::~ManyProductsShop() {
    sandbox_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

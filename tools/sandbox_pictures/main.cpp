// make-sandbox-pictures CATALOGUE OUT_DIR: draws every picture the sandbox shop serves under
// /sandbox/img/ into OUT_DIR from the seed catalogue (sandbox/data/catalogue.json): each
// product's views ("product-P-I.png"), the home banners in order ("banner-N.png"), the faces
// users are shown with ("face-K.png") and a placeholder for anything else. The build runs it;
// the pictures are not kept in the repository.
#include "Canvas.h"
#include "Posters.h"
#include "ProductArt.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

using Json = nlohmann::json;

std::string textOf(const Json& item, const char* key) {
    return item.contains(key) && item[key].is_string() ? item[key].get<std::string>() : "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-sandbox-pictures CATALOGUE OUT_DIR\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const Json catalogue = Json::parse(in, nullptr, false);
    if (!catalogue.is_object()) {
        std::cerr << "make-sandbox-pictures: " << argv[1] << " is not a JSON catalogue\n";
        return 1;
    }
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    bool written = true;
    std::string drawn;
    auto save = [&](const pictures::Canvas& canvas, const std::string& name) {
        written = canvas.save((out / name).string()) && written;
        drawn += name + "\n";
    };

    std::map<std::string, pictures::ProductLook> looks;
    for (const Json& item : catalogue.value("products", Json::array())) {
        const std::string pid = textOf(item, "p_id");
        const pictures::ProductLook look{textOf(item, "art"), pictures::hex(textOf(item, "tint")),
                                         textOf(item, "face_value")};
        if (!pictures::knownKind(look.kind)) {
            std::cerr << "make-sandbox-pictures: product " << pid << " has no known art\n";
            return 1;
        }
        looks[pid] = look;
        const int views = item.value("pictures", 3);
        for (int view = 1; view <= views; ++view) {
            pictures::Canvas canvas(pictures::kProductSize, pictures::kProductSize);
            canvas.backdrop(pictures::shade(look.tint, 0.85));
            pictures::drawProduct(canvas, look, view);
            save(canvas, "product-" + pid + "-" + std::to_string(view) + ".png");
        }
    }
    int banner = 1;
    for (const Json& item : catalogue.value("banners", Json::array())) {
        const auto look = looks.find(textOf(item, "p_id"));
        pictures::Canvas canvas(pictures::kBannerWidth, pictures::kBannerHeight);
        pictures::drawBanner(canvas, textOf(item, "title"), pictures::hex(textOf(item, "tint")),
                             look == looks.end() ? std::nullopt : std::optional(look->second));
        save(canvas, "banner-" + std::to_string(banner++) + ".png");
    }
    for (int face = 0; face < pictures::kFaceCount; ++face) {
        pictures::Canvas canvas(pictures::kFaceSize, pictures::kFaceSize);
        pictures::drawFace(canvas, face);
        save(canvas, "face-" + std::to_string(face) + ".png");
    }
    pictures::Canvas placeholder(pictures::kProductSize, pictures::kProductSize);
    pictures::drawPlaceholder(placeholder);
    save(placeholder, "placeholder.png");

    // The list of what was drawn, written last: the build's sign that the set is complete.
    std::ofstream list(out / "pictures.txt");
    list << drawn;
    if (!written || !list) {
        std::cerr << "make-sandbox-pictures: could not write into " << out << "\n";
        return 1;
    }
    return 0;
}

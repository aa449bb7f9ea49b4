/*
 * Loads the shop's seed from three JSON files in one directory and merges them into one object.
 * readJsonFile parses with exceptions turned off, so both a missing file and broken JSON become a
 * runtime_error that names the path.
 */
#include "sandbox/SeedData.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sandbox {

namespace {

Json readJsonFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    Json value = Json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) throw std::runtime_error("not valid JSON: " + path);
    return value;
}

}  // namespace

Json loadSeedData(const std::string& directory) {
    const Json catalogue = readJsonFile(directory + "/catalogue.json");
    Json seed = Json::object();
    // Only catalogue.json is split into keys, and a key missing there gives an empty array;
    // users.json and config.json are stored whole.
    seed["categories"] = catalogue.value("categories", Json::array());
    seed["products"] = catalogue.value("products", Json::array());
    seed["banners"] = catalogue.value("banners", Json::array());
    seed["users"] = readJsonFile(directory + "/users.json");
    seed["config"] = readJsonFile(directory + "/config.json");
    return seed;
}

}  // namespace sandbox

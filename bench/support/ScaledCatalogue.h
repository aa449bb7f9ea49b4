#pragma once

#include <nlohmann/json.hpp>

#include <optional>

// The sandbox's seed catalogue (catalogue.json) with `count` hot products cloned in turn from its
// own (their kinds, colours, picture counts and past periods), every title numbered after
// kScaledTitleMark: "... #17". `pastPeriods`, when given, is each clone's number of announced
// periods instead of its model's. Banners that name a product point at the first clone of theirs.
nlohmann::ordered_json scaledCatalogue(const nlohmann::ordered_json& seed, int count,
                                       std::optional<int> pastPeriods = std::nullopt);

inline constexpr const char* kScaledTitleMark = " #";

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ScaledCatalogue.h"
#include "support/SandboxProcess.h"

// A sandbox shop whose home lists many hot products, each with pictures of its own, as a shop
// in full season does: a seed catalogue made from the sandbox's own (its products' kinds, colours
// and picture counts in turn, every title numbered), its pictures drawn by the build's picture
// tool, and the sandbox started on both. The folder is removed afterwards.
class ManyProductsShop {
public:
    explicit ManyProductsShop(int hotProducts);
    ~ManyProductsShop();
    ManyProductsShop(const ManyProductsShop&) = delete;
    ManyProductsShop& operator=(const ManyProductsShop&) = delete;

    // False (with the reason in error()) when the seed, its pictures or the sandbox failed.
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const SandboxProcess& sandbox() const { return *sandbox_; }

    // What every product's title ends with, followed by its number: "... #17".
    static constexpr const char* kTitleMark = kScaledTitleMark;

private:
    std::filesystem::path folder_;
    std::unique_ptr<SandboxProcess> sandbox_;
    std::string error_;
};

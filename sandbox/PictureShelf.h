#pragma once

#include <map>
#include <string>
#include <vector>

namespace sandbox {

// The pictures served under "/sandbox/img/", read once from the folder the build draws them
// into (tools/sandbox_pictures): products ("product-101-1.png") and banners ("banner-2.png")
// by their own names; any "avatar-ID.png" as one of the faces, always the same for the same
// ID; any other name as the placeholder.
class PictureShelf {
public:
    explicit PictureShelf(const std::string& directory);

    // The PNG bytes for `name`; null when the folder held no pictures.
    const std::string* find(const std::string& name) const;
    size_t size() const { return pictures_.size(); }

private:
    std::map<std::string, std::string> pictures_;
    std::vector<const std::string*> faces_;
};

}  // namespace sandbox

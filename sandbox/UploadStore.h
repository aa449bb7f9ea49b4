#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace sandbox {

// A file a client uploaded in a multipart request.
struct UploadedPart {
    std::string name;      // the form field ("img1")
    std::string fileName;  // as the client named it ("ImageLow.png")
    std::string contentType;
    std::string bytes;
};

// Pictures the shop keeps from uploads, served under "/sandbox/uploads/NAME". Only the newest
// few are kept, so a client that uploads in a loop cannot fill the sandbox's memory.
class UploadStore {
public:
    static constexpr size_t kCapacity = 200;
    static constexpr const char* kPath = "/sandbox/uploads/";

    struct Upload {
        std::string name;
        std::string contentType;
        std::string bytes;
    };

    // Keeps the picture of `part` under a new name and answers the name; "" when the part is not
    // a PNG or JPEG picture.
    std::string add(const UploadedPart& part);
    const Upload* find(const std::string& name) const;
    void clear();

private:
    std::deque<Upload> uploads_;
    size_t nextNumber_ = 1;
};

// The width and height of PNG bytes, from their header; both 0 when the bytes are not a PNG.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize pngSize(const std::string& bytes);

}  // namespace sandbox

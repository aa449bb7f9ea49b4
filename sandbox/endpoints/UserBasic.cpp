#include "sandbox/endpoints/ShopEndpoints.h"

#include <string_view>

namespace sandbox {

namespace {

constexpr size_t kMaxNicknameCharacters = 64;

size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

Json changeNickname(ShopUser& user, const std::string& nickname) {
    if (nickname.empty()) return failure("昵称不能为空");
    if (nickname.find_first_of("& '%\"+") != std::string::npos) return failure("昵称不能含有特殊符号");
    if (characterCount(nickname) > kMaxNicknameCharacters) return failure("昵称太长");
    user.nickname = nickname;
    return success("昵称修改成功");
}

}  // namespace

// One endpoint for the profile: a multipart POST whose "img1" becomes the user's picture, or a
// GET with a new nickname. The nickname is signed too (it reads "" in a picture upload).
Endpoint userBasicEndpoint() {
    return {"USER_BASIC", {"u_id", "nickname"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"u_id"})) return *error;
                ShopUser* user = call.user();
                if (!user) return failure("用户不存在");
                if (const UploadedPart* picture = call.part("img1")) {
                    const std::string name = call.state.uploads().add(*picture);
                    if (name.empty()) return failure("头像图片无法识别");
                    user->avatar = name;
                    return success("头像修改成功");
                }
                if (!call.parts.empty()) return failure("缺少头像图片");
                if (auto error = call.missing({"nickname"})) return *error;
                return changeNickname(*user, call.param("nickname"));
            }};
}

}  // namespace sandbox

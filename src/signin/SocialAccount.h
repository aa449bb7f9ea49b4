#pragma once

#include "net/SignedRequest.h"

#include <string>

// A social account the user signed in with, handed from sign-in to registration so that the new
// account is bound to it.
struct SocialAccount {
    std::string wxToken;
    std::string qqToken;
    std::string nickName;
    std::string userImage;

    // The account as a request sends it.
    RequestValues requestValues() const {
        return {{"wx_token", wxToken}, {"qq_token", qqToken}, {"nickname", nickName}, {"img", userImage}};
    }
};

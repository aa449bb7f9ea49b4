#pragma once

#include "support/ScreenTestFixture.h"

#include "kit/net/HttpRequest.h"

#include <string>
#include <vector>

// A screen test of the user centre's screens: a stored cipher and the signed-in user "7" with the
// token "tk7", on the user-centre tab.
class UserCentreScreenTest : public ScreenTestFixture {
protected:
    static constexpr int userCentreTab = 4;

    void SetUp() override;

    static void signIn(const std::string& userid = "7", const std::string& token = "tk7");

    // The `sign` a request must carry: md5 of these query values in order, then the key.
    static std::string signOver(const kit::HttpRequest& request, const std::vector<std::string>& signedKeys);
    // The screen on top of the user-centre tab.
    std::shared_ptr<kit::ViewController> top() const;
};

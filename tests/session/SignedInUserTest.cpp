#include "session/SignedInUser.h"

#include "kit/foundation/UserDefaults.h"
#include "support/FullDisk.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using kit::Json;

namespace {

class SignedInUserTest : public ::testing::Test {
protected:
    TempDirectory directory;
    kit::UserDefaults& defaults = kit::UserDefaults::standard();

    void SetUp() override { restart(); }
    void TearDown() override { defaults.synchronize(); }  // nothing left to write once the folder is gone

    // A new run over the same folder: what is in memory is gone, the file is read again.
    void restart() {
        ASSERT_TRUE(defaults.open(directory.path()));
        SignedInUser::restoreAtLaunch();
    }
    static void signIn(const char* userid) {
        SignedInUser::store({{"u_id", userid}, {"token", std::string("tk") + userid}, {"money", "88"}});
    }
    int filesBesideTheStore() const {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
            files += entry.path().filename() != "defaults.json" && entry.is_regular_file();
        return files;
    }
};

TEST_F(SignedInUserTest, ASignOutTheStoreCannotWriteHoldsAcrossRestartsAndKeepsTheRest) {
    signIn("7");
    defaults.set("nickName", "幸运星");
    defaults.set("shopCartMArr", Json::array({{{"p_id", "3"}, {"shopNum", "10"}}}));
    defaults.set("account", "13800000001");
    ASSERT_TRUE(defaults.synchronize());
    {
        FullDisk disk(directory.path());
        SignedInUser::signOut();
        restart();
        EXPECT_FALSE(SignedInUser::isSignedIn()) << "disk still full";
    }
    restart();
    EXPECT_FALSE(SignedInUser::isSignedIn()) << "space returned";
    for (const char* key : {"userid", "userToken", "headImage", "nickName", "money"}) {
        EXPECT_TRUE(defaults.has(key)) << key;
        EXPECT_EQ(defaults.string(key), "") << key;
    }
    EXPECT_EQ(defaults.object("shopCartMArr"), Json::array({{{"p_id", "3"}, {"shopNum", "10"}}}));
    EXPECT_EQ(defaults.string("account"), "13800000001");
}

TEST_F(SignedInUserTest, ASignInTheStoreCannotWriteNeverBringsBackTheUserSignedOutBefore) {
    signIn("7");
    FullDisk disk(directory.path());
    SignedInUser::signOut();
    signIn("8");
    EXPECT_EQ(SignedInUser::useridText(), "8");
    restart();
    EXPECT_FALSE(SignedInUser::isSignedIn());
    EXPECT_EQ(SignedInUser::useridText(), "");
}

TEST_F(SignedInUserTest, AWrittenSignInHoldsAcrossRestartsWithOnePassBesideTheStore) {
    for (const char* userid : {"7", "8", "9"}) signIn(userid);
    restart();
    EXPECT_TRUE(SignedInUser::isSignedIn());
    EXPECT_EQ(SignedInUser::useridText(), "9");
    EXPECT_EQ(filesBesideTheStore(), 1);
    SignedInUser::signOut();
    EXPECT_EQ(filesBesideTheStore(), 0);
}

TEST_F(SignedInUserTest, AUserStoredBeforePassesStaysSignedInAndIsGivenOne) {
    std::ofstream(directory.path() / "defaults.json") << R"({"userid": 7, "userToken": "tk7", "money": "88"})";
    restart();
    EXPECT_TRUE(SignedInUser::isSignedIn());
    EXPECT_EQ(SignedInUser::userid(), Json(7));
    // Once the store is written with it, a sign-out holds as for any other user.
    ASSERT_TRUE(defaults.synchronize());
    FullDisk disk(directory.path());
    SignedInUser::signOut();
    restart();
    EXPECT_FALSE(SignedInUser::isSignedIn());
}

}  // namespace

#include "session/SignedInUser.h"

#include "kit/foundation/UserDefaults.h"
#include "support/FullDisk.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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
    restart();
    EXPECT_EQ(filesBesideTheStore(), 0) << "no pass, and no mark once the store is written";
}

// A road of steps from a store written by an earlier version (user "7" and the other keys), each
// step followed by the store's next write, which fails while the disk is full. A restart loses
// what is in memory, so a restart after a write that failed is also a crash right before that
// write: every crash between two steps is a row here.
enum class Step {
    diskFull,   // the store's writes fail from here ...
    spaceBack,  // ... to here
    restart,
    restartWithNoRoom,  // the launch can make no file at all, not even an empty pass
    signIn,             // user "8"
    signInWithNoRoom,
    signOut,
};

struct Road {
    const char* name;
    std::vector<Step> steps;
    const char* signedInAtLast;  // after space is back and two more restarts; "" for nobody
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

class SignedInUserRoadTest : public SignedInUserTest, public ::testing::WithParamInterface<Road> {
protected:
    static Json earlierStore() {
        return {{"userid", 7},
                {"userToken", "tk7"},
                {"money", "88"},
                {"nickName", "幸运星"},
                {"account", "13800000001"},
                {"shopCartMArr", Json::array({{{"p_id", "3"}, {"shopNum", "10"}}})},
                {"EncryptionAlgorithm", "cipher"},
                {"deliveryAddress", "幸福路 1 号"},
                {"mainEnable", "1"}};
    }
    void SetUp() override {
        std::ofstream(directory.path() / "defaults.json") << earlierStore().dump();
        ASSERT_TRUE(defaults.open(directory.path()));
    }
    void take(Step step) {
        std::optional<FullDisk> noRoom;  // for the step's own work; its store write goes as the disk is
        switch (step) {
            case Step::diskFull:
                disk.emplace(directory.path());
                return;
            case Step::spaceBack:
                disk.reset();
                return;
            case Step::restartWithNoRoom:
                noRoom.emplace(directory.path(), FullDisk::Room::none);
                [[fallthrough]];
            case Step::restart:
                ASSERT_TRUE(defaults.open(directory.path()));
                SignedInUser::restoreAtLaunch();
                break;
            case Step::signInWithNoRoom:
                noRoom.emplace(directory.path(), FullDisk::Room::none);
                [[fallthrough]];
            case Step::signIn:
                signIn("8");
                break;
            case Step::signOut:
                SignedInUser::signOut();
                break;
        }
        noRoom.reset();
        defaults.synchronize();
    }
    int passesBesideTheStore() const {
        int passes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
            passes += entry.path().filename().string().starts_with("signed-in-");
        return passes;
    }

    std::optional<FullDisk> disk;
};

TEST_P(SignedInUserRoadTest, NoUserASignOutEndedIsSignedInAgain) {
    bool signedOut = false;  // by the last of the user's own steps
    const std::vector<Step>& steps = GetParam().steps;
    for (size_t index = 0; index < steps.size(); ++index) {
        const Step step = steps[index];
        take(step);
        if (step == Step::signOut) signedOut = true;
        if (step == Step::signIn || step == Step::signInWithNoRoom) signedOut = false;
        // A launch that can give an earlier version's user no pass signs them out rather than in.
        if (step == Step::restartWithNoRoom || signedOut) {
            EXPECT_FALSE(SignedInUser::isSignedIn()) << "after step " << index + 1;
        }
    }
    take(Step::spaceBack);
    take(Step::restart);
    take(Step::restart);
    const std::string expected = GetParam().signedInAtLast;
    EXPECT_EQ(SignedInUser::isSignedIn(), !expected.empty());
    EXPECT_EQ(SignedInUser::useridText(), expected);
    EXPECT_EQ(passesBesideTheStore(), expected.empty() ? 0 : 1);
    EXPECT_EQ(filesBesideTheStore(), passesBesideTheStore()) << "the sign-out's mark is gone with its work done";
    for (const char* key : {"account", "shopCartMArr", "EncryptionAlgorithm", "deliveryAddress", "mainEnable"})
        EXPECT_EQ(defaults.object(key), earlierStore()[key]) << key;
}

using enum Step;
INSTANTIATE_TEST_SUITE_P(
    Roads, SignedInUserRoadTest,
    ::testing::Values(
        Road{"EarlierUserStaysSignedIn", {restart}, "7"}, Road{"EarlierUserSignedOut", {restart, signOut}, ""},
        Road{"EarlierUserSignedOutOnADiskFullSinceTheFirstLaunch", {diskFull, restart, signOut, restart}, ""},
        Road{"EarlierUserSignedOutOnADiskFullLater", {restart, diskFull, signOut, restart}, ""},
        Road{"EarlierUserGivenAPassTheStoreCannotTakeStaysSignedIn", {diskFull, restart, restart}, "7"},
        Road{"EarlierUserSignedOutThenASignInTheStoreCannotTake", {diskFull, restart, signOut, signIn}, ""},
        Road{"EarlierUserSignedOutThenSignInAndOut", {diskFull, restart, signOut, signIn, signOut}, ""},
        Road{"EarlierUserSignedOutThenSpaceBackAndASignIn", {diskFull, restart, signOut, spaceBack, signIn}, "8"},
        Road{"SignInWithNoRoomForAPassSignedOutAtTheNextLaunch", {restart, signOut, signInWithNoRoom}, ""},
        Road{"SignInWithNoRoomForAPassThenASignOutTheStoreCannotTake",
             {restart, signOut, signInWithNoRoom, diskFull, signOut, restart},
             ""},
        Road{"SignInWithNoRoomAfterASignOutOnAFullDisk", {diskFull, restart, signOut, signInWithNoRoom, signOut}, ""},
        Road{"SignedInHereThenASignOutTheStoreCannotTake", {restart, signOut, signIn, diskFull, signOut, restart}, ""},
        Road{"SignedInHereStaysSignedIn", {restart, signOut, signIn, diskFull, restart}, "8"},
        Road{"EarlierUserWithNoRoomForAPassIsSignedOut", {restartWithNoRoom}, ""},
        // Nothing on disk tells this launch from the first: the user, who never signed out, is back.
        Road{"EarlierUserWithNoRoomForAPassOnAFullDiskComesBackWithSpace", {diskFull, restartWithNoRoom}, "7"}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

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

/*
 * Tests the profile screen and its nickname editor. A chosen avatar is saved under the documents
 * directory, then posted to USER_BASIC.php as a 120 by 120 PNG. Each outcome is reported as a
 * toast, the old picture stays on failure, and only one upload runs at a time. A nickname is
 * checked locally first, then sent as a signed GET. Its answer is shown in a dialog, and it is
 * stored even when the editor has already been left. Both fixtures seed the user defaults before
 * pushing the profile, so its rows read them when it appears.
 */
#include "support/UserCentreScreenTest.h"

#include "support/PhotoLibrary.h"
#include "support/TestPictures.h"

#include "usercenter/EditNameViewController.h"
#include "usercenter/UserInfoViewController.h"

#include "ui/CustomDialogView.h"
#include "ui/YJAlertView.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/UserDefaults.h"

using kit::Json;

namespace {

class ProfileTest : public UserCentreScreenTest {
protected:
    void SetUp() override {
        UserCentreScreenTest::SetUp();
        auto& defaults = kit::UserDefaults::standard();
        defaults.set("nickName", "幸运星");
        defaults.set("account", "13800000001");
        defaults.set("headImage", "http://shop.test/old.png");
        push(screen, userCentreTab);
    }

    // The toast shown over the profile, "" when none.
    std::string toast() const {
        auto shown = kit::test::findFirstOf<YJAlertView>(screen->view());
        if (!shown) return "";
        auto label = kit::test::findFirstOf<kit::Label>(shown);
        return label ? label->text() : "";
    }
    std::filesystem::path avatarFile() const {
        // Where the chosen avatar is written; after a successful upload the head image must show
        // this file.
        return kit::Paths::documentsDirectory() / UserInfoViewController::avatarFileName;
    }

    std::shared_ptr<UserInfoViewController> screen = UserInfoViewController::create();
};

TEST_F(ProfileTest, RowsShowTheStoredProfile) {
    // "7" is the user id expected on the ID row; " ID" keeps its leading space as the screen's
    // label text.
    for (const char* text : {"7", "13800000001", "幸运星", " ID", "账号", "昵称", "头像"})
        EXPECT_TRUE(kit::test::findText(screen->view(), text)) << text;
    EXPECT_EQ(screen->headImageView()->imageURL(), "http://shop.test/old.png");
    EXPECT_TRUE(tabs->isTabBarHidden());
}

// The first upload comes from a 600 by 600 library pick; the second comes from a 300 by 90 picture
// handed straight to pictureChosen, as a camera without editing would give it.
TEST_F(ProfileTest, PickedPictureIsSentAsA120SquarePngStretchedNotCropped) {
    PhotoLibrary library;
    library.add("square.png", 600, 600);
    transport->routeJson("USER_BASIC.php", {{"succeed", "1"}, {"msg", "头像修改成功"}});

    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), "avatarRow")));
    ASSERT_TRUE(PhotoLibrary::pick(*screen, "square.png"));
    drain();
    // A picture that is not square (as a camera without editing gives it) is stretched.
    screen->pictureChosen(TestPictures::halves(300, 90));

    const auto uploads = transport->requestsTo("USER_BASIC.php");
    ASSERT_EQ(uploads.size(), 2u);
    for (const auto& upload : uploads) {
        EXPECT_EQ(upload.method, "POST");
        // Only u_id travels in the query, and the sign header covers just that key; the picture is
        // the single multipart part "img1".
        EXPECT_EQ(queryKeys(upload), std::vector<std::string>{"u_id"});
        EXPECT_EQ(upload.header("sign"), signOver(upload, {"u_id"}));
        ASSERT_EQ(upload.parts.size(), 1u);
        EXPECT_EQ(upload.parts[0].name, "img1");
        EXPECT_EQ(upload.parts[0].fileName, "ImageLow.png");
        EXPECT_EQ(upload.parts[0].contentType, "image/png");
        auto sent = kit::Picture::decode(upload.parts[0].data);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->pixelWidth(), 120);
        EXPECT_EQ(sent->pixelHeight(), 120);
    }
    auto stretched = kit::Picture::decode(uploads[1].parts[0].data);
    // In 120 columns scaled from 300, column 5 maps to source column about 12 and column 115 to
    // about 288, one in each half of the test picture.
    EXPECT_EQ(TestPictures::pixel(*stretched, 5, 60), TestPictures::red);
    EXPECT_EQ(TestPictures::pixel(*stretched, 115, 60), TestPictures::blue);
    EXPECT_EQ(screen->headImageView()->imageFile(), avatarFile().string());
    EXPECT_EQ(toast(), "头像修改成功");
}

TEST_F(ProfileTest, UploadOutcomesAreToastsAndOnlyASuccessKeepsTheNewPicture) {
    struct Case {
        const char* name;
        std::function<void()> route;
        const char* toast;
        bool keepsNewPicture;
    };
    const Case cases[] = {
        {"accepted",
         [&] {
             transport->routeJson("USER_BASIC.php", {{"succeed", "1"}, {"msg", "好了"}});
         },
         "好了", true},
        {"refused",
         [&] {
             transport->routeJson("USER_BASIC.php", {{"succeed", "0"}, {"msg", "不行"}});
         },
         "不行", false},
        {"unreadable", [&] { transport->routeJson("USER_BASIC.php", Json::array()); }, "更新头像失败！", false},
        {"failed", [&] { transport->routeFailure("USER_BASIC.php", "offline"); }, "更新头像失败", false},
    };
    for (const Case& c : cases) {
        c.route();
        screen->pictureChosen(TestPictures::halves(200, 200));
        drain();
        EXPECT_EQ(toast(), c.toast) << c.name;
        // After every outcome the screen must have left the sending state and taken touches again.
        EXPECT_FALSE(screen->sending().isSending()) << c.name;
        EXPECT_TRUE(screen->view()->isUserInteractionEnabled()) << c.name;
        if (c.keepsNewPicture)
            EXPECT_EQ(screen->headImageView()->imageFile(), avatarFile().string()) << c.name;
        else
            EXPECT_EQ(screen->headImageView()->imageURL(), "http://shop.test/old.png") << c.name;
        // Without this the next case's toast() could read the previous toast.
        advance(3);  // the toast goes
    }
}

TEST_F(ProfileTest, AvatarThatCannotBeStoredIsNotSent) {
    // A directory inside the avatar path makes that path a directory, so the avatar cannot be
    // written there; the screen must then send nothing, toast a failure and keep the old picture.
    std::filesystem::create_directories(avatarFile() / "blocked");
    screen->pictureChosen(TestPictures::halves(200, 200));
    EXPECT_TRUE(transport->requestsTo("USER_BASIC.php").empty());
    EXPECT_EQ(toast(), "更新头像失败");
    EXPECT_EQ(screen->headImageView()->imageURL(), "http://shop.test/old.png");
}

TEST_F(ProfileTest, OneUploadAtATimeAndNoCameraDoesNothing) {
    // Held responses keep the first upload pending, so the second choice arrives while it is still
    // in flight and must be dropped.
    transport->holdResponses(true);
    screen->pictureChosen(TestPictures::halves(200, 200));
    screen->pictureChosen(TestPictures::halves(100, 100));
    EXPECT_EQ(transport->requestsTo("USER_BASIC.php").size(), 1u);
    EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
    transport->releaseAll();
    drain();

    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), "avatarRow")));
    ASSERT_TRUE(kit::test::tapText(screen->view(), "拍照"));
    // Choosing "拍照" in this environment presents nothing.
    EXPECT_FALSE(screen->presentedViewController());
}

class NicknameTest : public UserCentreScreenTest {
protected:
    void SetUp() override {
        UserCentreScreenTest::SetUp();
        kit::UserDefaults::standard().set("nickName", "幸运星");
        push(profile, userCentreTab);
        // Tapping the nickname row must push the editor, which the tests then drive.
        ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(profile->view(), "nickNameRow")));
        editor = std::dynamic_pointer_cast<EditNameViewController>(top());
        ASSERT_TRUE(editor);
    }
    void save(const std::string& nickname) {
        editor->userNameText()->setText(nickname);
        ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(editor->view(), "saveButton")));
        drain();
    }

    std::shared_ptr<UserInfoViewController> profile = UserInfoViewController::create();
    std::shared_ptr<EditNameViewController> editor;
};

// Empty input has its own message; whitespace only and any of % + & ' " give the special-symbol
// message. No case may reach the server.
TEST_F(NicknameTest, TypedNameIsCheckedBeforeAnythingIsSent) {
    EXPECT_EQ(editor->userNameText()->text(), "幸运星");
    struct Case {
        const char* nickname;
        const char* message;
    };
    const Case cases[] = {{"", "昵称不能为空"},
                          {"   ", "昵称不能含有特殊符号"},
                          {"a%b", "昵称不能含有特殊符号"},
                          {"a+b", "昵称不能含有特殊符号"},
                          {"a&b", "昵称不能含有特殊符号"},
                          {"a'b", "昵称不能含有特殊符号"},
                          {"a\"b", "昵称不能含有特殊符号"}};
    for (const Case& c : cases) {
        save(c.nickname);
        EXPECT_EQ(dialogMessage(), c.message) << c.nickname;
        answerDialog("确定");
    }
    EXPECT_TRUE(transport->requestsTo("USER_BASIC.php").empty());
}

TEST_F(NicknameTest, AcceptedNameIsStoredAsSentAndShownOnTheProfile) {
    transport->routeJson("USER_BASIC.php", {{"succeed", "1"}, {"msg", "昵称修改成功"}});
    transport->holdResponses(true);
    const std::string sixty(60, 'x');
    save(sixty);
    const auto requests = transport->requestsTo("USER_BASIC.php");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(queryKeys(requests[0]), (std::vector<std::string>{"u_id", "nickname"}));
    EXPECT_EQ(queryValue(requests[0], "nickname"), sixty);
    // The sign is taken over the user id followed by the nickname, "7" plus the sixty characters.
    EXPECT_EQ(requests[0].header("sign"), signOf("7" + sixty));

    // What the field holds when the answer comes does not matter.
    editor->userNameText()->setText("改了主意");
    transport->releaseAll();
    drain();
    EXPECT_EQ(dialogMessage(), "昵称修改成功");
    // Dismissing the success dialog pops the editor back to the profile.
    answerDialog("知道了");
    EXPECT_EQ(kit::UserDefaults::standard().string("nickName"), sixty);
    EXPECT_EQ(top(), profile);
    EXPECT_EQ(profile->nickNameLabel()->text(), sixty);
}

// A refusal shows the server's message with "知道了"; local failures show a fixed message with "确定".
// In every case the editor stays and the stored name is unchanged.
TEST_F(NicknameTest, RefusalsAndFailuresKeepTheEditorAndTheStoredName) {
    struct Case {
        const char* name;
        std::function<void()> route;
        const char* message;
        const char* button;
    };
    const Case cases[] = {
        {"refused",
         [&] {
             transport->routeJson("USER_BASIC.php", {{"succeed", "0"}, {"msg", "昵称已被使用"}});
         },
         "昵称已被使用", "知道了"},
        {"unreadable", [&] { transport->routeJson("USER_BASIC.php", "oops"); }, "昵称修改失败，请稍后重试！", "确定"},
        {"failed", [&] { transport->routeFailure("USER_BASIC.php", "offline"); }, "昵称修改失败，请稍后重试", "确定"},
    };
    for (const Case& c : cases) {
        c.route();
        save("新名字");
        EXPECT_EQ(dialogMessage(), c.message) << c.name;
        answerDialog(c.button);
        EXPECT_EQ(top(), editor) << c.name;
        EXPECT_EQ(kit::UserDefaults::standard().string("nickName"), "幸运星") << c.name;
    }
}

TEST_F(NicknameTest, NameTakenAfterTheEditorWasLeftIsStoredAndShownWithoutADialog) {
    struct Case {
        const char* name;
        // "still held" also sends succeed as the number 1 instead of the string "1"; both must
        // count as success.
        bool editorDestroyed;  // else only popped, still held (as a closing animation would)
        Json answer;
        const char* stored;
    };
    const Case cases[] = {
        {"cancelled", true, {{"succeed", "1"}, {"msg", "昵称修改成功"}}, "新名字"},
        {"still held", false, {{"succeed", 1}, {"msg", "昵称修改成功"}}, "新名字"},
        {"refused", true, {{"succeed", "0"}, {"msg", "昵称已被使用"}}, "幸运星"},
    };
    for (const Case& c : cases) {
        kit::UserDefaults::standard().set("nickName", "幸运星");
        // The previous case reset the editor, so it is reopened from the profile.
        if (!editor) {
            ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(profile->view(), "nickNameRow")));
            editor = std::dynamic_pointer_cast<EditNameViewController>(top());
        }
        transport->routeJson("USER_BASIC.php", c.answer);
        transport->holdResponses(true);
        save("新名字");
        ASSERT_TRUE(kit::test::tapText(editor->view(), "取消"));
        advance(1);
        ASSERT_EQ(top(), profile) << c.name;
        const std::weak_ptr<EditNameViewController> left = editor;
        // Resetting the test's pointer must free the editor in the destroyed cases, which the
        // expired() check confirms.
        if (c.editorDestroyed) editor.reset();
        EXPECT_EQ(left.expired(), c.editorDestroyed) << c.name;

        transport->releaseAll();
        drain();
        EXPECT_TRUE(openDialogs().empty()) << c.name;
        EXPECT_EQ(kit::UserDefaults::standard().string("nickName"), c.stored) << c.name;
        EXPECT_EQ(top(), profile) << c.name;
        // The profile shows it as it comes back on screen.
        stack(userCentreTab)->pushViewController(std::make_shared<kit::ViewController>(), false);
        stack(userCentreTab)->popViewController(false);
        EXPECT_EQ(profile->nickNameLabel()->text(), c.stored) << c.name;
        editor.reset();
        transport->holdResponses(false);
    }
}

TEST_F(NicknameTest, SuccessWhoseDialogIsCrowdedOutIsStoredAtOnce) {
    transport->routeJson("USER_BASIC.php", {{"succeed", "1"}, {"msg", "昵称修改成功"}});
    transport->holdResponses(true);
    save("新名字");
    // The editor does not block repeated saves, so two requests are pending.
    save("新名字");  // a second press sends a second request
    EXPECT_EQ(transport->requestsTo("USER_BASIC.php").size(), 2u);
    // Another dialog is up when the answer arrives, so the success dialog cannot be shown; the
    // name must still be stored at once and the editor closed.
    CustomDialogView::create("温馨提示", "别的消息", {"确定"})->showWithCompletion({});
    // Only one held response is released.
    transport->release();
    drain();
    EXPECT_EQ(kit::UserDefaults::standard().string("nickName"), "新名字");
    EXPECT_EQ(top(), profile);
}

}  // namespace

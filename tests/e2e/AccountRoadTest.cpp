// Registration and sign-in against the sandbox shop: the real screens on the real run loop and
// HTTP client, pushed onto the user centre's stack as its entries would push them; then the
// client program is started over the same data directory to show the stored user survives.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"

#include "app/AppDelegate.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "net/ServerHosts.h"
#include "signin/LoginViewController.h"
#include "signin/RegisterViewController.h"
#include "ui/CustomDialogView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

namespace test = kit::test;
using Json = kit::Json;

// Each test runs against its own sandbox shop and its own data directory.
class AccountRoadTest : public ::testing::Test {
protected:
    SandboxProcess sandbox;
    // A random number keeps runs apart in the temp directory; a clash between two runs is not
    // checked for.
    std::filesystem::path dataDirectory =
        std::filesystem::temp_directory_path() / ("account-road-" + std::to_string(std::random_device()()));
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();

    void SetUp() override {
        std::filesystem::create_directories(dataDirectory);
        kit::Paths::setDataDirectory(dataDirectory);
        ASSERT_TRUE(kit::UserDefaults::standard().open(dataDirectory));
        kit::UserDefaults::standard().set("fristOpenApp", "1");  // past the first-launch guide
        ServerHosts::setApiHost(sandbox.baseUrl());
        kit::Application::shared().setDelegate(delegate);
        kit::Application::shared().launch();
        // Waits until the launch has stored `EncryptionAlgorithm`, so that the requests made later
        // are signed.
        ASSERT_TRUE(runUntil([] { return kit::UserDefaults::standard().has("EncryptionAlgorithm"); }));
        // The shop's notice comes first; a person reads and closes it.
        ASSERT_TRUE(runUntil([this] { return kit::test::findText(delegate->window, "公告") != nullptr; }));
        // Half a second lets the notice settle before it is tapped, and again before the tests
        // push screens.
        kit::RunLoop::main().runFor(0.5);
        ASSERT_TRUE(test::tapText(delegate->window, "知道了"));
        kit::RunLoop::main().runFor(0.5);
    }

    // The application is reset and the run loop drained before the directory is removed, so no
    // pending work writes into it. Removal errors are ignored.
    void TearDown() override {
        kit::Application::shared().reset();
        delegate.reset();
        kit::RunLoop::main().drain();
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory, ignored);
    }

    // Returns false if `done` is still false after 15, in the unit `runFor` takes.
    static bool runUntil(const std::function<bool()>& done) { return kit::RunLoop::main().runUntil(done, 15); }

    // Selecting tab 4 first makes the user centre's stack the visible one. The cast assumes that
    // tab holds a NavigationController.
    std::shared_ptr<kit::NavigationController> userCentreStack() const {
        delegate->mainTabBarController->setSelectedIndex(4);
        return std::static_pointer_cast<kit::NavigationController>(
            delegate->mainTabBarController->viewControllers()[4]);
    }

    // Scans only the window's direct subviews and skips answered dialogs, so a dialog that is
    // still closing is not found again; it returns null when none is open.
    std::shared_ptr<CustomDialogView> openDialog() const {
        for (const auto& view : delegate->window->subviews()) {
            auto dialog = std::dynamic_pointer_cast<CustomDialogView>(view);
            if (dialog && !dialog->isAnswered()) return dialog;
        }
        return nullptr;
    }

    // Waits for the answer's dialog, checks its message and closes it.
    void expectDialog(const std::string& message, const std::string& button) {
        // The lambda keeps nothing, so the dialog is looked up again once it exists.
        ASSERT_TRUE(runUntil([this] { return openDialog() != nullptr; }));
        auto dialog = openDialog();
        EXPECT_EQ(dialog->message(), message);
        // Waiting out the animation before the tap, and again after it, keeps the next step off a
        // dialog that is still moving.
        kit::RunLoop::main().runFor(CustomDialogView::animationDuration + 0.05);
        ASSERT_TRUE(test::tapText(dialog->contentView(), button));
        kit::RunLoop::main().runFor(CustomDialogView::animationDuration + 0.05);
    }

    // Clearing first makes the typed text replace whatever the field held.
    static void fill(const std::shared_ptr<kit::TextField>& field, const std::string& text) {
        field->setText("");
        ASSERT_TRUE(test::type(field, text));
    }
};

}  // namespace

TEST_F(AccountRoadTest, RegisterThenSignInAndTheUserSurvivesARestart) {
    const std::string mobile = "13912345678";
    auto stack = userCentreStack();
    auto signIn = LoginViewController::create();
    stack->pushViewController(signIn, false);
    kit::RunLoop::main().runFor(0.5);
    ASSERT_TRUE(test::tapText(signIn->header(), "注册"));
    kit::RunLoop::main().runFor(0.5);
    auto registration = std::dynamic_pointer_cast<RegisterViewController>(stack->topViewController());
    ASSERT_TRUE(registration);
    fill(registration->accountText(), mobile);
    fill(registration->passworkText(), "secret1");
    ASSERT_TRUE(test::tap(registration->registerButton()));
    expectDialog("注册成功", "知道了");
    // A successful registration pops both the registration and sign-in screens.
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "back at the user centre";
    const std::string registeredId = kit::UserDefaults::standard().string("userid");
    EXPECT_FALSE(registeredId.empty());

    // Signed out as the More page does, then signed in with the new account.
    for (const char* key : {"userid", "userToken", "money"}) kit::UserDefaults::standard().set(key, "");
    // A fresh sign-in screen, as the user centre would push after signing out.
    signIn = LoginViewController::create();
    stack->pushViewController(signIn, false);
    kit::RunLoop::main().runFor(0.5);
    fill(signIn->accountText(), mobile);
    fill(signIn->passworkText(), "wrong12");
    ASSERT_TRUE(test::tap(signIn->loginButton()));
    ASSERT_TRUE(runUntil([this] { return openDialog() != nullptr; }));
    // Any message other than the generic failure shows the sandbox itself rejected the password;
    // its exact wording is not pinned.
    EXPECT_NE(openDialog()->message(), "登录验证失败,请稍后重试") << "the shop answered";
    // The dialog's own message is passed in, so only its closing is checked.
    expectDialog(openDialog()->message(), "知道了");
    EXPECT_EQ(stack->topViewController(), signIn) << "a wrong password keeps the screen";
    fill(signIn->passworkText(), "secret1");
    ASSERT_TRUE(test::tap(signIn->loginButton()));
    ASSERT_TRUE(runUntil([this] { return openDialog() != nullptr; }));
    expectDialog(openDialog()->message(), "知道了");
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "back at the opener";
    EXPECT_EQ(kit::UserDefaults::standard().string("userid"), registeredId);
    const std::string token = kit::UserDefaults::standard().string("userToken");
    EXPECT_FALSE(token.empty());
    // Both the wrong and the right attempt must reach the sandbox signed.
    for (const Json& request : sandbox.receivedRequests("LOGIN"))
        EXPECT_TRUE(request.value("sign_ok", false)) << request.dump();
    // Writes the defaults to disk before another process reads the same directory.
    ASSERT_TRUE(kit::UserDefaults::standard().synchronize());

    // The client program starts over the same store, runs and quits.
    {
        // The scope destroys the client process before the store is reopened here.
        ClientProcess client(sandbox.baseUrl(), {}, dataDirectory);
        client.send("wait 1");
        EXPECT_EQ(client.stop(), 0) << client.log();
    }
    // Reopening reads back whatever the separate client left in the store.
    ASSERT_TRUE(kit::UserDefaults::standard().open(dataDirectory));
    EXPECT_EQ(kit::UserDefaults::standard().string("userid"), registeredId);
    EXPECT_EQ(kit::UserDefaults::standard().string("userToken"), token);
}

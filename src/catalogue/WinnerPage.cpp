/*
 * Makes the user details page for an announced record's winner. It copies announce_img,
 * announce_name and announce_id into a user dictionary under img, nickname and u_id.
 */
#include "catalogue/WinnerPage.h"

#include "usercenter/UserDetailsViewController.h"

std::shared_ptr<kit::ViewController> winnerPageOf(const kit::Json& announced) {
    auto user = UserDetailsViewController::create();
    user->setUserInfoDict({{"img", kit::displayText(announced, "announce_img")},
                           {"nickname", kit::displayText(announced, "announce_name")},
                           {"u_id", kit::displayText(announced, "announce_id")}});
    return user;
}

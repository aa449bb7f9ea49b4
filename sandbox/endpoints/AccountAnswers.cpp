/*
 * Shared pieces of the sign-in and registration answers: the mobile number check and the signed-in
 * answer.
 */
#include "sandbox/endpoints/AccountAnswers.h"

#include "sandbox/Endpoint.h"

#include <algorithm>

namespace sandbox {

bool isMobileNumber(const std::string& text) {
    // For example, "13000000000" passes, while "12000000000" fails on its second digit.
    return text.size() == 11 && text[0] == '1' && text[1] >= '3' && text[1] <= '9' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Json signedInAnswer(const ShopUser& user, const std::string& message) {
    Json answer = success(message);
    answer["u_id"] = user.uid;
    answer["token"] = user.token;
    // Coins are sent as decimal text, not as a number.
    answer["money"] = std::to_string(user.money);
    return answer;
}

}  // namespace sandbox

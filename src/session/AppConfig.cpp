/*
 * Stores the server's configuration answer in UserDefaults and reads it back with built-in
 * fallbacks. storeConfiguration writes the payment keys, then mainEnable (calling onMainEnabled
 * when it is "1"), then the eight texts and the fetch date, and then synchronizes. The readers go
 * through storedText, which uses a built-in text only when its key was never stored. Payment keys
 * stay in cipher form and are decoded by paymentKey on each read.
 */
#include "session/AppConfig.h"

#include "net/ServerHosts.h"
#include "net/TYSignUtil.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Dates.h"
#include "kit/foundation/UserDefaults.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> paymentKeys = {{
    {"AlipayPartnerID", "PartnerID"},
    {"AlipaySellerID", "SellerID"},
    {"AlipayPartnerPrivKey", "PartnerPrivKey"},
    {"AlipayPubKey", "AlipayPubKey"},
    {"IapppayAppID", "IapppayAppID"},
    {"IapppayPrivateKey", "IapppayPrivateKey"},
    {"IapppayPublicKey", "IapppayPublicKey"},
}};

std::string builtInMissRule() {
    return "”不中不收“活动，用户参与所需夺宝币，在开奖后，若未中奖，将会自动退回到个人冻结币中，"
           "冻结币24小时后将会自动解冻成夺宝币！\n"
           "友情提示：夺宝币不可兑换现金，请理性参与！";
}

std::string builtInRulesText() {
    return "1、取该商品最后购买时间前网站所有商品50条购买记录（限时揭晓商品取截止时间前网站所有商品50条"
           "购买时间记录）。\n\n"
           "2、时间按时、分、秒、毫秒依次排列组成一组数值。\n\n"
           "3、将这50组数值之和除以商品总需参与人次后取余数，余数加上10000001即为“幸运澜拾码”。\n\n"
           "4、本活动与苹果公司无关！";
}

// Links a stored key to the answer key it is copied from and to the function that gives its
// built-in text.
struct TextKey {
    std::string_view storedKey;
    std::string_view answerKey;
    std::string (*builtIn)();
};

// In the order they are stored after `mainEnable`.
const std::array<TextKey, 8> textKeys = {{
    {"downLoadURL", "download", [] { return ServerHosts::webHost() + "/"; }},
    {"buyDefault", "buy_default", [] { return std::string("10"); }},
    {"buyMAX", "buy_max", [] { return std::string("500"); }},
    {"userCenterActivity", "activity_url", [] { return ServerHosts::webHost() + "/api/web/activity.html"; }},
    {"missRule", "missRule", builtInMissRule},
    {"shareText", "shareText", [] { return std::string("星澜集市，用一块钱实现你心中的梦！"); }},
    {"freeTitle", "freeTitle", [] { return std::string("不中不收"); }},
    {"rulesText", "rulesText", builtInRulesText},
}};

// The answer's value for `key`; null when the key is missing or holds JSON null.
kit::Json answerValue(const kit::Json& answer, std::string_view key) {
    // A non-object answer gives null for every key. storeConfiguration then clears the payment
    // keys and stores the built-in texts.
    if (!answer.is_object()) return nullptr;
    auto found = answer.find(key);
    return found == answer.end() ? kit::Json(nullptr) : *found;
}

std::string storedTextOr(std::string_view storedKey, std::string (*builtIn)()) {
    auto& defaults = kit::UserDefaults::standard();
    // Whether the key exists decides, not whether it is empty. A stored empty text is returned as
    // is, which is why missRuleOrBuiltIn and rulesTextOrBuiltIn test for empty themselves.
    return defaults.has(storedKey) ? defaults.string(storedKey) : builtIn();
}

// Keys outside textKeys are read straight from UserDefaults, with no built-in fallback.
std::string storedText(std::string_view storedKey) {
    for (const auto& key : textKeys)
        if (key.storedKey == storedKey) return storedTextOr(key.storedKey, key.builtIn);
    return kit::UserDefaults::standard().string(storedKey);
}

}  // namespace

void AppConfig::storeConfiguration(const kit::Json& answer, const std::function<void()>& onMainEnabled) {
    auto& defaults = kit::UserDefaults::standard();
    // Payment keys stay in their cipher form; a missing one removes the stored key.
    for (const auto& [storedKey, answerKey] : paymentKeys) defaults.set(storedKey, answerValue(answer, answerKey));

    kit::Json enable = answerValue(answer, "enable");
    // A missing or null enable, or one whose text is "(null)", counts as "1". Only an explicit
    // other value such as "0" switches to reduced mode.
    std::string mainEnable = enable.is_null() ? "1" : kit::textOf(enable);
    if (mainEnable == "(null)") mainEnable = "1";
    defaults.set("mainEnable", mainEnable);
    // The callback runs after mainEnable is stored but before the texts are written, so it sees
    // the new flag together with the previous texts.
    if (mainEnable == "1" && onMainEnabled) onMainEnabled();

    for (const auto& key : textKeys) {
        kit::Json value = answerValue(answer, key.answerKey);
        // A present non-null value is stored as its text, even when that text is empty. A missing
        // one stores the built-in text, so an answer without buy_max stores "500".
        defaults.set(key.storedKey, value.is_null() ? key.builtIn() : kit::textOf(value));
    }
    defaults.set("getConfInfoTime", kit::todayString());
    defaults.synchronize();
}

// Only a stored exact "0" counts as reduced mode; "1" or any other text does not.
bool AppConfig::isReducedMode() { return kit::UserDefaults::standard().string("mainEnable") == "0"; }

// A share count below 1 is no count: the built-in one stands instead.
int AppConfig::buyDefault() {
    int value = kit::intValue(storedText("buyDefault"));
    // A stored "0" gives 10.
    return value < 1 ? 10 : value;
}

int AppConfig::buyMAX() {
    int value = kit::intValue(storedText("buyMAX"));
    return value < 1 ? 500 : value;
}

std::string AppConfig::downLoadURL() { return storedText("downLoadURL"); }
std::string AppConfig::userCenterActivity() { return storedText("userCenterActivity"); }
std::string AppConfig::missRule() { return storedText("missRule"); }
std::string AppConfig::shareText() { return storedText("shareText"); }
std::string AppConfig::freeTitle() { return storedText("freeTitle"); }
std::string AppConfig::rulesText() { return storedText("rulesText"); }

std::string AppConfig::missRuleOrBuiltIn() {
    std::string text = missRule();
    return text.empty() ? builtInMissRule() : text;
}

std::string AppConfig::rulesTextOrBuiltIn() {
    std::string text = rulesText();
    return text.empty() ? builtInRulesText() : text;
}

std::string AppConfig::paymentKey(std::string_view storedKey) {
    // Decodes on every call; the stored value stays in cipher form.
    return TYSignUtil::sharedMD5Sign().decodeCipher(kit::UserDefaults::standard().string(storedKey));
}

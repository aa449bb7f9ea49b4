/*
 * Builds the CONF answer from the configuration's "conf" section and its payment section. Each
 * payment entry is encoded with encodeCipher under its own salt.
 */
#include "sandbox/CipherEncoder.h"
#include "sandbox/PaymentKeys.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The configuration: limits, texts, the reduced-mode switch `enable` and the payment keys,
// which travel in cipher form like the day's key.
Endpoint confEndpoint() {
    return {"CONF", {"date", "udid", "yueyu", "phonecard", "networktype", "osversion"}, [](const ReadingCall& call) {
                Json answer = success("");
                // Every field of "conf" is copied to the top level of the answer, beside the
                // fields that success adds.
                answer.update(call.state.config().value("conf", Json::object()));
                // Only these two addresses are made absolute, and only when they are strings.
                for (const char* address : {"download", "activity_url"})
                    if (answer.contains(address) && answer[address].is_string())
                        answer[address] = call.answers.absoluteUrl(answer[address].get<std::string>());
                // The salt grows by one for each payment entry encoded, so no two entries share a
                // salt.
                std::uint64_t salt = 1;
                Json payment = call.state.config().value("payment", Json::object());
                const PaymentKeys& keys = PaymentKeys::shared();
                // Keys from the shared PaymentKeys fill in only names the configuration does not
                // already set, so a configured value wins.
                for (const auto& [name, key] : {std::pair{"PartnerPrivKey", keys.merchant.privateKey},
                                                std::pair{"AlipayPubKey", keys.wallet.publicKey},
                                                std::pair{"IapppayPrivateKey", keys.aggregatorApp.privateKey},
                                                std::pair{"IapppayPublicKey", keys.aggregatorPlatform.publicKey}})
                    if (!payment.contains(name)) payment[name] = key;
                // Non-string values are encoded from their JSON text; for example, the number 5 is
                // encoded as "5".
                for (const auto& [key, value] : payment.items())
                    answer[key] = encodeCipher(value.is_string() ? value.get<std::string>() : value.dump(), salt++);
                return answer;
            }};
}

}  // namespace sandbox

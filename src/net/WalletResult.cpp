/*
 * Parses the wallet's result dictionary into a WalletResult and verifies it. from reads the status
 * and memo, and for a paid result only splits the result text into signed text, sign type and
 * signature. check then requires a paid status, both the signed text and the signature, and a
 * passing RSA verification against the given key. signedField reads single fields back out of the
 * signed text.
 */
#include "net/WalletResult.h"

#include "kit/foundation/RSASignature.h"

namespace {

constexpr std::string_view signTypeMarker = "&sign_type=\"";
constexpr std::string_view signatureMarker = "sign=\"";

// The text from `from` up to the next double quote; nothing when the quote is missing.
std::optional<std::string> quotedValue(const std::string& text, size_t from) {
    const size_t end = text.find('"', from);
    if (end == std::string::npos) return std::nullopt;
    return text.substr(from, end - from);
}

void readSignedParts(WalletResult& record, const std::string& result) {
    // Everything before the sign-type marker is the signed text:
    // `a="1"&sign_type="RSA"&sign="XYZ"` gives the signed text `a="1"`, the type RSA and the
    // signature XYZ.
    const size_t marker = result.find(signTypeMarker);
    if (marker == std::string::npos) return;
    record.signedText = result.substr(0, marker);
    const size_t typeStart = marker + signTypeMarker.size();
    record.signType = quotedValue(result, typeStart);
    if (!record.signType) return;
    // The signature search starts after the sign type's value, so a sign=" inside the signed part
    // is never picked up.
    const size_t signature = result.find(signatureMarker, typeStart + record.signType->size());
    if (signature != std::string::npos) record.signature = quotedValue(result, signature + signatureMarker.size());
}

}  // namespace

std::optional<WalletResult> WalletResult::from(const kit::Json& dictionary) {
    if (!dictionary.is_object()) return std::nullopt;
    WalletResult record;
    record.statusCode = kit::intValue(kit::textOf(dictionary, "ResultStatus"));
    // When the capitalised key yields 0, the lowercase key is read instead.
    if (record.statusCode == 0) record.statusCode = kit::intValue(kit::textOf(dictionary, "resultStatus"));
    if (dictionary.contains("memo") && dictionary["memo"].is_string())
        record.memo = dictionary["memo"].get<std::string>();
    if (record.statusCode == paidStatus && dictionary.contains("result") && dictionary["result"].is_string())
        readSignedParts(record, dictionary["result"].get<std::string>());
    return record;
}

std::optional<std::string> WalletResult::signedField(std::string_view key) const {
    if (!signedText) return std::nullopt;
    const std::string marker = std::string(key) + "=\"";
    // Fields are joined by "&": a key counts only at the start or right after one.
    for (size_t at = signedText->find(marker); at != std::string::npos; at = signedText->find(marker, at + 1)) {
        if (at == 0 || (*signedText)[at - 1] == '&') return quotedValue(*signedText, at + marker.size());
    }
    return std::nullopt;
}

WalletResult::Outcome WalletResult::check(const kit::Json& dictionary, std::string_view publicKeyBase64) {
    const auto record = from(dictionary);
    if (!record) return Outcome::noRecord;
    if (record->statusCode != paidStatus) return Outcome::notPaid;
    if (!record->signedText || !record->signature ||
        !kit::RSASignature::verify(*record->signedText, *record->signature, publicKeyBase64))
        return Outcome::signatureInvalid;
    return Outcome::verified;
}

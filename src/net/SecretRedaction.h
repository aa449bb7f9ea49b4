#pragma once

#include <string>
#include <string_view>
#include <vector>

// Takes secrets out of text that leaves the client's hands (a report to the shop), such as an
// error page that echoes a request or an answer:
//  - the value of every key whose name speaks of a secret (token, password, pwd, key, secret,
//    sign; any case, as part of a longer name too), written as JSON ("name": value) or as a
//    form or query field (name=value);
//  - every occurrence of the `known` secrets (the stored user and push tokens, say); texts
//    shorter than four bytes are too common to strike.
// Each value struck becomes "***".
std::string redactSecrets(std::string_view text, const std::vector<std::string>& known = {});

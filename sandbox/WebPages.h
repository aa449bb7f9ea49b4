#pragma once

#include <optional>
#include <string>

namespace sandbox {

// The small HTML pages of our own under "/api/web/" (terms, notice, about, help, guarantee,
// consultation, activity, payment success); empty for a page that does not exist.
std::optional<std::string> webPage(const std::string& fileName);

}  // namespace sandbox

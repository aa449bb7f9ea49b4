#pragma once

#include <string>
#include <string_view>

// Percent-escaping for the addresses the client sends.

// A query value on its own: every byte except the unreserved characters (letters, digits,
// "-", ".", "_", "~") becomes %XX, so "&", "=", "+" and "#" in a value cannot break the query.
std::string escapeQueryValue(std::string_view value);

// A whole address that may already be escaped (a server-given address, or one built from escaped
// values): only the characters an address may not hold become %XX; an existing %XX stays as is.
std::string escapeAddress(std::string_view address);

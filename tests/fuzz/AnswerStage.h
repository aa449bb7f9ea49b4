#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The client under a hostile shop: one answer of one endpoint replaced by arbitrary bytes while
// every other endpoint answers as a healthy shop would. An input reads "ENDPOINT\nBODY"; an
// input that names no known endpoint is given to one picked from its first line.
//
// Each run starts the application as a person would (cipher, configuration, the five tabs), opens
// the screens that read the chosen endpoint, works their main control, lets the answers arrive,
// and reads back everything the window shows. Crashes, sanitizer reports and hangs are the
// findings; nothing is asserted.
namespace answerfuzz {

void runOnce(std::string_view input);

// The endpoints the stage can answer for, in the order a seed corpus lists them.
size_t endpointCount();
std::string endpointName(size_t index);

}  // namespace answerfuzz

#pragma once

#include <string>

// What keeps a stored sign-in valid across launches: an empty file beside the store, named after
// an id that the store keeps with the user. Removing the file ends the sign-in even when the store
// cannot be written (a full disk), for a removal needs no free space: a stored user whose pass is
// gone was signed out. Made and removed durably, before the store is written.
namespace SignInPass {

// A new pass, every older one removed; its id, "" when none could be made (or no store is open).
std::string issue();
// Removes every pass (what cannot be removed is logged).
void revokeAll();
// The pass `id` is there.
bool isValid(const std::string& id);

}  // namespace SignInPass

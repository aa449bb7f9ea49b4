#pragma once

#include <string>

// What keeps a stored sign-in valid across launches: an empty file beside the store, named after
// an id that the store keeps with the user. Ending the file ends the sign-in even when the store
// cannot be written (a full disk), for a rename or a removal needs no free space: a stored user
// whose pass is gone was signed out. Made and ended durably, before the store is written.
namespace SignInPass {

// A new pass, every older one removed; its id, "" when none could be made (or no store is open).
std::string issue();
// Ends every pass. One of them is renamed into the revocation mark (what cannot be renamed or
// removed is logged), so that a sign-out leaves a trace even where the store holds no pass id.
void revokeAll();
// The pass `id` is there.
bool isValid(const std::string& id);

// The revocation mark is there: a pass was revoked since the mark was last cleared.
bool wasRevoked();
// Removes the revocation mark, once the store shows it no longer needs it.
void clearRevocation();

}  // namespace SignInPass

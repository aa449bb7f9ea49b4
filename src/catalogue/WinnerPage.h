#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ViewController.h"

#include <memory>

// The page of the winner an announced record names (its announce_id, announce_name and
// announce_img).
std::shared_ptr<kit::ViewController> winnerPageOf(const kit::Json& announced);

#pragma once

#include "kit/ui/Color.h"
#include "kit/ui/TableViewCell.h"

// A table row across the whole screen, of a fixed height, in its own background colour, that
// shows no highlight when tapped: what most of the client's list rows are.
class ScreenWideCell : public kit::TableViewCell {
protected:
    ScreenWideCell(const char* reuseIdentifier, double height, kit::Color background);
};

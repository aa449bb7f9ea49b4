/*
 * Joins a location's names into one line of description text.
 */
#include "ui/AreaObject.h"

std::string AreaObject::description() const {
    std::string text = region + " " + province + " " + city;
    if (!area.empty()) text += " " + area;
    return text;
}

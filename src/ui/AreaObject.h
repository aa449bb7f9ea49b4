#pragma once

#include <string>

// A location chosen in the region picker: region, province, city and (possibly empty) area.
class AreaObject {
public:
    std::string region;
    std::string province;
    std::string city;
    std::string area;

    // The names joined by single spaces; the area only when there is one. The delivery address
    // shows this text and later splits it at the spaces to preset the picker.
    std::string description() const;
};

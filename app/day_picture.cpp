#include "app/day_picture.h"

namespace lumette {

std::string DayResourceName(int month, int day) {
    if (month != 12)
        return "Bild32";
    switch (day) {
    case 4:
        return "Bild8";
    case 8:
        return "Bild4";
    case 11:
        return "Bild15";
    case 15:
        return "Bild11";
    default:
        return "Bild" + std::to_string(day);
    }
}

} // namespace lumette

#pragma once
// Which picture the calendar shows on a date.

#include <string>

namespace lumette {

// The resource name of the day's picture: "Bild32", the waiting picture, up to and including
// 30 November; from 1 to 31 December "Bild" and the day, except that the 4th and the 8th, and
// the 11th and the 15th, swap their pictures. month is 1 to 12.
std::string DayResourceName(int month, int day);

} // namespace lumette

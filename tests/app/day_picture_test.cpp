#include <gtest/gtest.h>
#include <set>
#include <string>

#include "app/day_picture.h"

namespace {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Up to 30 November every day shows the waiting picture; December uses each of Bild1 .. Bild31
// exactly once, on its own day except for the four swapped days.
TEST(DayPicture, EveryDayOfALeapAndACommonYear) {
    for (int year : {2024, 2026}) {
        int days = 0;
        std::set<std::string> december;
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInMonth(year, month); ++day, ++days) {
                const std::string name = lumette::DayResourceName(month, day);
                if (month < 12) {
                    EXPECT_EQ(name, "Bild32") << year << "-" << month << "-" << day;
                    continue;
                }
                december.insert(name);
                const bool swapped = day == 4 || day == 8 || day == 11 || day == 15;
                EXPECT_EQ(name == "Bild" + std::to_string(day), !swapped) << day;
            }
        EXPECT_EQ(days, year == 2024 ? 366 : 365);
        EXPECT_EQ(december.size(), 31u);
        EXPECT_EQ(december.count("Bild32"), 0u);
    }
}

TEST(DayPicture, TheDaysThatMatter) {
    const struct {
        int month, day;
        const char* name;
    } cases[] = {
        {11, 30, "Bild32"}, {12, 1, "Bild1"},   {12, 4, "Bild8"},   {12, 8, "Bild4"},
        {12, 11, "Bild15"}, {12, 15, "Bild11"}, {12, 24, "Bild24"}, {12, 31, "Bild31"},
        {1, 1, "Bild32"},   {2, 29, "Bild32"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lumette::DayResourceName(c.month, c.day), c.name) << c.month << "/" << c.day;
}

} // namespace

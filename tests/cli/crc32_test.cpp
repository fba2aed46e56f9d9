#include "cli/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace gifimage::cli {
namespace {

TEST(Crc32, GivesTheStandardCheckValue) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()),
              0xCBF43926u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(Crc32, AgreesWithZlib) {
    std::mt19937 random(7);
    for (const std::size_t size : {1u, 2u, 255u, 256u, 4097u, 100000u}) {
        std::vector<std::uint8_t> bytes(size);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(Crc32(bytes.data(), bytes.size()),
                  ::crc32(0, bytes.data(), static_cast<uInt>(bytes.size())))
            << size;
    }
}

} // namespace
} // namespace gifimage::cli

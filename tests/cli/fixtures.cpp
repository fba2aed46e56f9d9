#include "tests/cli/fixtures.h"

namespace clitest {

const std::vector<std::uint8_t> kFirstPixels = {0, 1, 2, 3, 3, 2, 1, 0};
const std::vector<std::uint8_t> kSecondPixels = {1, 0};

Bytes EveryKindOfBlock() {
    using namespace testsupport;
    return Concat({
        Header(4, 2, 4),
        Loop(3),
        GraphicControl(0x07, 25, 3),
        Comment({"say \"hi\"", "\x01\x7f\xe9"}),
        Image(0, 0, 4, 2, kFirstPixels),
        Application("XMP DataXMP", {"ab"}),
        UnknownExtension(0x42),
        PlainText({"Merry"}),
        GraphicControl(0x08, 10, 1),
        WithLocalTable(Image(2, 1, 2, 1, kSecondPixels, 2, 0x40), 2),
        Comment({"end"}),
        {0x3B},
    });
}

} // namespace clitest

#include "tests/cli/fixtures.h"

namespace clitest {

namespace {

void PutSubBlocks(Bytes& out, const std::vector<std::string>& blocks) {
    for (const auto& block : blocks) {
        out.push_back(static_cast<std::uint8_t>(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    out.push_back(0);
}

} // namespace

Bytes Comment(const std::vector<std::string>& lines) {
    Bytes out = {0x21, 0xFE};
    PutSubBlocks(out, lines);
    return out;
}

Bytes PlainText(const std::vector<std::string>& lines) {
    Bytes out = {0x21, 0x01, 0x0C, 0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 1, 0};
    PutSubBlocks(out, lines);
    return out;
}

Bytes Application(const std::string& identity, const std::vector<std::string>& data) {
    Bytes out = {0x21, 0xFF, 0x0B};
    out.insert(out.end(), identity.begin(), identity.end());
    PutSubBlocks(out, data);
    return out;
}

Bytes Loop(int count) {
    return Application("NETSCAPE2.0", {std::string{'\x01', static_cast<char>(count & 0xFF),
                                                   static_cast<char>(count >> 8)}});
}

Bytes UnknownExtension(std::uint8_t label) {
    return {0x21, label, 0x02, 'x', 'y', 0x00};
}

Bytes WithLocalTable(Bytes image, int colors) {
    int sizeBits = 0;
    while ((2 << sizeBits) < colors)
        ++sizeBits;
    image[9] = static_cast<std::uint8_t>(image[9] | 0x80 | sizeBits);
    Bytes table;
    for (int i = 0; i < colors; ++i)
        table.insert(table.end(), 3, static_cast<std::uint8_t>(255 - i));
    image.insert(image.begin() + 10, table.begin(), table.end());
    return image;
}

const std::vector<std::uint8_t> kFirstPixels = {0, 1, 2, 3, 3, 2, 1, 0};
const std::vector<std::uint8_t> kSecondPixels = {1, 0};

Bytes EveryKindOfBlock() {
    using testsupport::GraphicControl;
    using testsupport::Image;
    return testsupport::Concat({
        testsupport::Header(4, 2, 4),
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

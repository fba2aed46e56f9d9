#include "cli/earlier_pictures.h"

#include <fstream>
#include <iterator>
#include <regex>

namespace gifimage::cli {

std::vector<std::string> EarlierPictures(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The list is ours and compact: {"file":IN,...,"pictures":[{"file":"000.bmp",...},...]}.
    const std::size_t pictures = text.find("\"pictures\":[");
    if (pictures == std::string::npos)
        return {};
    static const std::regex entry(R"re("file":"([0-9]+\.(bmp|png|rgba))")re");
    std::vector<std::string> names;
    for (auto match = std::sregex_iterator(text.begin() + static_cast<std::ptrdiff_t>(pictures),
                                           text.end(), entry);
         match != std::sregex_iterator(); ++match)
        names.push_back((*match)[1]);
    return names;
}

} // namespace gifimage::cli

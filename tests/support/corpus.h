#pragma once
// Where the real GIF files for tests live, and helpers to read them.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The corpus folder (beside the repository, or as GIFIMAGE_CORPUS_DIR says).
std::string CorpusDir();

// Every *.gif below the corpus folder, sorted.
std::vector<std::string> CorpusGifFiles();

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

} // namespace testsupport

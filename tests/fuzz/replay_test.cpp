// The inputs the fuzzers once failed on, replayed through the same targets: each must now pass
// (a target aborts on a fault, which fails this test program). Each target's folder holds at
// least one input that the target reads through (a seed where it has no finding yet), so a
// folder that is missing or empty is a fault of the tree, not a pass.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/module_targets.h"
#include "tests/support/corpus.h"

namespace {

std::vector<std::string> Inputs(const std::string& target) {
    std::vector<std::string> paths;
    const std::filesystem::path folder =
        std::filesystem::path(GIFIMAGE_FUZZ_REGRESSIONS_DIR) / target;
    if (!std::filesystem::is_directory(folder))
        return paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            paths.push_back(entry.path().string());
    return paths;
}

void Replay(const std::string& target, void (*run)(const std::uint8_t*, std::size_t)) {
    const std::vector<std::string> inputs = Inputs(target);
    ASSERT_FALSE(inputs.empty()) << "no inputs in " << GIFIMAGE_FUZZ_REGRESSIONS_DIR << "/"
                                 << target;
    for (const std::string& path : inputs) {
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(path);
        run(bytes.data(), bytes.size());
    }
}

TEST(FuzzRegressions, RoundTrip) {
    Replay("round_trip", fuzzing::RoundTrip);
}

TEST(FuzzRegressions, PlayAndCompose) {
    Replay("play", fuzzing::PlayAndCompose);
}

TEST(FuzzRegressions, ImportPicture) {
    Replay("picture", fuzzing::ImportPicture);
}

#ifdef GIFIMAGE_FUZZ_PIXBUF_MODULE
TEST(FuzzRegressions, PixbufModule) {
    Replay("pixbuf", fuzzing::LoadThroughPixbufModule);
}
#endif

#ifdef GIFIMAGE_FUZZ_QT_HANDLER
TEST(FuzzRegressions, QtHandler) {
    Replay("qt_image", fuzzing::ReadThroughQtHandler);
}
#endif

} // namespace

#include "tests/app/e2e/test_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace e2e {

TestFolder::TestFolder() {
    char path[] = "/tmp/lumette-e2e-XXXXXX"; // mkdtemp makes it with mode 0700
    if (!mkdtemp(path))
        throw std::runtime_error("cannot make a temporary folder");
    Path_ = path;
    std::filesystem::create_directory(Runtime());
    std::filesystem::permissions(Runtime(), std::filesystem::perms::owner_all);
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path_, ignored);
}

} // namespace e2e

#pragma once
// A folder of one test's own under /tmp, with a runtime folder in it (mode 0700, as
// XDG_RUNTIME_DIR must be) for the programs the test starts. It goes, with all it holds, when
// the object goes.

#include <string>

namespace e2e {

class TestFolder {
public:
    // Raises std::runtime_error when the folder cannot be made.
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return Path_; }
    std::string Runtime() const { return Path_ + "/runtime"; }

private:
    std::string Path_;
};

} // namespace e2e

#include "cli/loaded_file.h"

#include "cli/command.h"
#include "cli/input_bytes.h"

#include <filesystem>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/exceptions.h"
#include "host/core/file_stream.h"

namespace gifimage::cli {

namespace {

void LoadFromBytes(TGIFImage& image, const std::vector<std::uint8_t>& bytes) {
    host::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    image.LoadFromStream(stream);
}

// A pipe cannot seek, and the reader steps back over the byte that tells it what block comes
// next, so piped input is read into memory first.
void LoadInto(TGIFImage& image, const std::string& file) {
    const std::string path = file == "-" ? "/dev/stdin" : file;
    std::error_code ignored;
    const auto type = std::filesystem::status(path, ignored).type();
    if (type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket) {
        LoadFromBytes(image, ReadInputBytes(file));
    } else {
        host::TFileStream stream(path, host::fmOpenRead | host::fmShareDenyWrite);
        image.LoadFromStream(stream);
    }
}

// The warnings of one load, each text once, in the order first seen: a damaged file can repeat
// one problem hundreds of thousands of times, and its count says as much as the repetitions.
class TWarningTally {
public:
    void Add(const std::string& message) {
        const auto [it, added] = Index_.try_emplace(message, Texts_.size());
        if (added)
            Texts_.push_back({message, 0});
        ++Texts_[it->second].second;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& [text, count] : Texts_)
            lines.push_back(count == 1 ? text : text + " (" + std::to_string(count) + " times)");
        return lines;
    }

private:
    std::unordered_map<std::string, std::size_t> Index_;
    std::vector<std::pair<std::string, long long>> Texts_;
};

// Loads with load(image), keeping every warning and the error.
template <typename Load> TLoadedFile LoadWith(const std::string& file, Load load) {
    TLoadedFile loaded;
    loaded.File = file;
    loaded.Image = std::make_unique<TGIFImage>();
    TWarningTally warnings;
    loaded.Image->OnGIFWarning = [&warnings](host::TObject*, std::uint8_t,
                                             const std::string& message) { warnings.Add(message); };
    try {
        load(*loaded.Image);
        loaded.Ok = true;
    } catch (const std::bad_alloc&) {
        loaded.Error = host::EOutOfMemory().Message();
    } catch (const std::exception& error) {
        loaded.Error = error.what();
    }
    // The handler refers to this function's locals.
    loaded.Image->OnGIFWarning = nullptr;
    loaded.Warnings = warnings.Lines();
    return loaded;
}

} // namespace

TLoadedFile LoadGifFile(const std::string& file) {
    return LoadWith(file, [&](TGIFImage& image) { LoadInto(image, file); });
}

TLoadedFile LoadGifBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    return LoadWith(file, [&](TGIFImage& image) { LoadFromBytes(image, bytes); });
}

std::unique_ptr<TGIFImage> LoadForCommand(std::ostream& err, const std::string& command,
                                          const std::string& file, bool needsScreen) {
    return UsableImage(err, command, LoadGifFile(file), needsScreen);
}

std::unique_ptr<TGIFImage> UsableImage(std::ostream& err, const std::string& command,
                                       TLoadedFile loaded, bool needsScreen) {
    const std::string& file = loaded.File;
    for (const std::string& warning : loaded.Warnings)
        ReportFileProblem(err, command, file, "warning: " + warning);
    if (!loaded.Ok) {
        ReportFileProblem(err, command, file, loaded.Error);
        return nullptr;
    }
    if (needsScreen && (loaded.Image->Width() == 0 || loaded.Image->Height() == 0)) {
        ReportFileProblem(err, command, file, "the logical screen has no pixels");
        return nullptr;
    }
    return std::move(loaded.Image);
}

} // namespace gifimage::cli

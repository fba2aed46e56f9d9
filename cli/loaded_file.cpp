#include "cli/loaded_file.h"

#include "cli/command.h"

#include <filesystem>
#include <new>

#include "host/core/chunked_stream.h"
#include "host/core/exceptions.h"
#include "host/core/file_stream.h"

namespace gifimage::cli {

namespace {

// A pipe cannot seek, and the reader steps back over the byte that tells it what block comes
// next and asks for the size, so piped input is read into memory first. The limit keeps an
// endless producer from filling the memory; no picture this tool is meant for comes near it.
constexpr std::int64_t kMaxPipedBytes = std::int64_t{1} << 30;

void LoadInto(TGIFImage& image, const std::string& path) {
    host::TFileStream file(path, host::fmOpenRead | host::fmShareDenyWrite);
    std::error_code ignored;
    const auto type = std::filesystem::status(path, ignored).type();
    if (type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket) {
        host::TChunkedStream bytes(file, kMaxPipedBytes, "Piped input is larger than 1 GiB");
        image.LoadFromStream(bytes);
    } else {
        image.LoadFromStream(file);
    }
}

} // namespace

TLoadedFile LoadGifFile(const std::string& file) {
    TLoadedFile loaded;
    loaded.File = file;
    loaded.Image = std::make_unique<TGIFImage>();
    std::vector<std::string> warnings;
    loaded.Image->OnGIFWarning = [&warnings](host::TObject*, std::uint8_t,
                                             const std::string& message) {
        warnings.push_back(message);
    };
    try {
        LoadInto(*loaded.Image, file == "-" ? "/dev/stdin" : file);
        loaded.Ok = true;
    } catch (const std::bad_alloc&) {
        loaded.Error = host::EOutOfMemory().Message();
    } catch (const std::exception& error) {
        loaded.Error = error.what();
    }
    // The handler refers to this function's locals.
    loaded.Image->OnGIFWarning = nullptr;
    loaded.Warnings = std::move(warnings);
    return loaded;
}

std::unique_ptr<TGIFImage> LoadForCommand(std::ostream& err, const std::string& command,
                                          const std::string& file, unsigned needs) {
    TLoadedFile loaded = LoadGifFile(file);
    for (const std::string& warning : loaded.Warnings)
        ReportFileProblem(err, command, file, "warning: " + warning);
    if (!loaded.Ok) {
        ReportFileProblem(err, command, file, loaded.Error);
        return nullptr;
    }
    if ((needs & needsScreen) != 0 && (loaded.Image->Width() == 0 || loaded.Image->Height() == 0)) {
        ReportFileProblem(err, command, file, "the logical screen has no pixels");
        return nullptr;
    }
    if ((needs & needsFrames) != 0 && loaded.Image->Frames().ItemCount() == 0) {
        ReportFileProblem(err, command, file,
                          "the file has no frames, and a GIF file is written with one at least");
        return nullptr;
    }
    return std::move(loaded.Image);
}

} // namespace gifimage::cli

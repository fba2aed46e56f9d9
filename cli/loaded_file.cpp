#include "cli/loaded_file.h"

#include "cli/command.h"
#include "cli/input_bytes.h"

#include <filesystem>
#include <new>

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

// Loads with load(image), keeping every warning and the error.
template <typename Load> TLoadedFile LoadWith(const std::string& file, Load load) {
    TLoadedFile loaded;
    loaded.File = file;
    loaded.Image = std::make_unique<TGIFImage>();
    std::vector<std::string> warnings;
    loaded.Image->OnGIFWarning = [&warnings](host::TObject*, std::uint8_t,
                                             const std::string& message) {
        warnings.push_back(message);
    };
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
    loaded.Warnings = std::move(warnings);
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

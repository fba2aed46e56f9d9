#include "gif/model/item.h"

#include "host/core/file_stream.h"

namespace gifimage {

void TGIFItem::ReportWarning(std::uint8_t severity, const std::string& message) {
    if (Warnings_ != nullptr)
        Warnings_->ReportWarning(this, severity, message);
}

void TGIFItem::SaveToNamedFile(const std::string& fileName) {
    host::TFileStream stream(fileName, host::fmCreate);
    SaveToStream(stream);
    // A failure to write the last bytes is told here; the destructor could not tell it.
    stream.Flush();
}

void TGIFItem::LoadFromNamedFile(const std::string& fileName) {
    host::TFileStream stream(fileName, host::fmOpenRead | host::fmShareDenyWrite);
    LoadFromStream(stream);
}

} // namespace gifimage

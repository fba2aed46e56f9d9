#include "cli/info_text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "cli/text_table.h"

namespace gifimage::cli {

namespace {

const char* const kNone = "-";

std::string Dimensions(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string CountOrNone(int count) {
    return count == 0 ? kNone : std::to_string(count);
}

std::string OrNone(const std::optional<int>& value) {
    return value ? std::to_string(*value) : kNone;
}

// The aspect byte gives the pixel's width to height as (byte + 15) / 64; 0 says nothing.
std::string AspectText(int aspect) {
    if (aspect == 0)
        return "0 (not given)";
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, " (pixel aspect %.2f)", (aspect + 15) / 64.0);
    return std::to_string(aspect) + ratio;
}

// Delays count hundredths of a second.
std::string DelayText(const std::optional<int>& delay) {
    if (!delay)
        return kNone;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d s", *delay / 100, *delay % 100);
    return text;
}

std::string DisposalText(const std::optional<int>& disposal) {
    static const char* const names[] = {"unspecified", "keep", "background", "previous"};
    if (!disposal)
        return kNone;
    // The three bits allow 4 to 7, which no decoder gives a meaning.
    return *disposal < 4 ? names[*disposal] : "reserved " + std::to_string(*disposal);
}

// A loop count of 0 repeats without end.
std::string LoopText(const std::optional<int>& loops) {
    if (!loops)
        return kNone;
    return *loops == 0 ? "forever" : std::to_string(*loops);
}

void AppendPrintable(std::string& out, unsigned char byte) {
    static const char hex[] = "0123456789abcdef";
    if (byte >= 0x20 && byte < 0x7F) {
        out += static_cast<char>(byte);
    } else {
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 0x0F];
    }
}

// Everything but printable ASCII is shown as \xNN, so that text from a file can neither garble
// the terminal nor send it control sequences.
std::string PrintableText(const std::string& bytes) {
    std::string out;
    for (const char c : bytes)
        AppendPrintable(out, static_cast<unsigned char>(c));
    return out;
}

// Text of the file between quotes; quotes and backslashes inside are escaped as well, so that
// every escape reads one way.
std::string Quoted(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        if (c == '"' || c == '\\')
            out += '\\';
        AppendPrintable(out, static_cast<unsigned char>(c));
    }
    return out + "\"";
}

void PrintSummary(const TFileInfo& info, std::ostream& out) {
    TTextTable table;
    table.AddRow({"status", info.Ok ? "loaded" : "failed: " + PrintableText(*info.Error)});
    table.AddRow({"logical screen", Dimensions(info.Width, info.Height)});
    table.AddRow({"global colors", CountOrNone(info.GlobalColors)});
    table.AddRow({"background index", std::to_string(info.BackgroundIndex)});
    table.AddRow({"aspect", AspectText(info.Aspect)});
    table.AddRow({"version required", info.Version.value_or(kNone)});
    table.AddRow({"frames", std::to_string(info.Frames.size())});
    table.Print(out, "  ");
}

void PrintFrameTable(const TFileInfo& info, std::ostream& out) {
    if (info.Frames.empty())
        return;
    TTextTable table;
    for (int column = 0; column <= 4; ++column)
        table.AlignRight(column);
    table.AddRow({"frame", "left", "top", "width", "height", "interlaced", "local colors", "delay",
                  "disposal", "transparent", "loop"});
    for (std::size_t i = 0; i < info.Frames.size(); ++i) {
        const TFrameInfo& frame = info.Frames[i];
        table.AddRow({std::to_string(i), std::to_string(frame.Left), std::to_string(frame.Top),
                      std::to_string(frame.Width), std::to_string(frame.Height),
                      frame.Interlaced ? "yes" : "no", CountOrNone(frame.LocalColors),
                      DelayText(frame.Delay), DisposalText(frame.Disposal),
                      OrNone(frame.TransparentIndex), LoopText(frame.LoopCount)});
    }
    table.Print(out, "  ");
}

std::string HexByte(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Notes are printed as they are found, one a line: a comment can hold millions of lines, which
// a table would first gather. The first column is padded to its widest entry, worked out
// beforehand, as a table would pad it.
class TNotes {
public:
    TNotes(std::ostream& out, std::size_t width) : Out_(out), Width_(width) {}
    void Add(const std::string& where, const std::string& text) {
        Out_ << "  " << where << std::string(Width_ - where.size(), ' ') << "  " << text << '\n';
    }

private:
    std::ostream& Out_;
    std::size_t Width_;
};

bool HasNotes(const TExtensionInfo& extension) {
    switch (extension.Kind) {
    case TExtensionInfo::TKind::Comment:
    case TExtensionInfo::TKind::PlainText:
        return extension.Lines != nullptr && extension.Lines->Count() > 0;
    case TExtensionInfo::TKind::Application:
        // A looping block is already the frame's loop column.
        return !extension.LoopCount;
    case TExtensionInfo::TKind::Unknown:
        return true;
    case TExtensionInfo::TKind::GraphicControl:
        // Already the frame's delay, disposal and transparent columns.
        break;
    }
    return false;
}

bool HasNotes(const TFrameInfo& frame) {
    return frame.Empty || std::any_of(frame.Extensions.begin(), frame.Extensions.end(),
                                      [](const TExtensionInfo& e) { return HasNotes(e); });
}

void AddExtensionNotes(TNotes& notes, const std::string& where, const TExtensionInfo& extension) {
    if (!HasNotes(extension))
        return;
    switch (extension.Kind) {
    case TExtensionInfo::TKind::Comment:
        for (const std::string_view line : *extension.Lines)
            notes.Add(where, "comment " + Quoted(line));
        break;
    case TExtensionInfo::TKind::PlainText:
        for (const std::string_view line : *extension.Lines)
            notes.Add(where, "text " + Quoted(line));
        break;
    case TExtensionInfo::TKind::Application:
        notes.Add(where, "application " + Quoted(extension.Identity));
        break;
    case TExtensionInfo::TKind::Unknown:
        notes.Add(where, "unknown extension " + HexByte(extension.Label));
        break;
    case TExtensionInfo::TKind::GraphicControl:
        break;
    }
}

std::string FrameName(std::size_t index) {
    return "frame " + std::to_string(index);
}

// What else a person looks for: frames without pixels, the texts the file carries, the
// applications that left data in it, and the reader's warnings.
void PrintNotes(const TFileInfo& info, std::ostream& out) {
    std::size_t width = info.Warnings.empty() ? 0 : std::string("warning").size();
    for (std::size_t i = 0; i < info.Frames.size(); ++i)
        if (HasNotes(info.Frames[i]))
            width = std::max(width, FrameName(i).size());
    TNotes notes(out, width);
    for (std::size_t i = 0; i < info.Frames.size(); ++i) {
        const std::string where = FrameName(i);
        if (info.Frames[i].Empty)
            notes.Add(where, "no image data");
        for (const auto& extension : info.Frames[i].Extensions)
            AddExtensionNotes(notes, where, extension);
    }
    for (const auto& warning : info.Warnings)
        notes.Add("warning", PrintableText(warning));
}

} // namespace

void WriteInfoText(const TFileInfo& info, std::ostream& out) {
    out << PrintableText(info.File) << '\n';
    PrintSummary(info, out);
    PrintFrameTable(info, out);
    PrintNotes(info, out);
}

} // namespace gifimage::cli

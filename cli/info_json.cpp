#include "cli/info_json.h"

#include <cstdio>

#include "cli/json_writer.h"

namespace gifimage::cli {

namespace {

std::optional<std::string> CrcText(const std::optional<std::uint32_t>& crc) {
    if (!crc)
        return std::nullopt;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(*crc));
    return text;
}

void WriteExtension(TJsonWriter& json, const TExtensionInfo& extension) {
    json.BeginObject();
    json.Key("label").Number(extension.Label);
    switch (extension.Kind) {
    case TExtensionInfo::TKind::GraphicControl:
        json.Key("disposal").Number(extension.Disposal);
        json.Key("delay").Number(extension.Delay);
        json.Key("transparent_index").NumberOrNull(extension.TransparentIndex);
        json.Key("transparent").Bool(extension.Transparent);
        json.Key("user_input").Bool(extension.UserInput);
        break;
    case TExtensionInfo::TKind::Comment:
        json.Key("comment").LineArray(*extension.Lines);
        break;
    case TExtensionInfo::TKind::PlainText:
        json.Key("text").LineArray(*extension.Lines);
        break;
    case TExtensionInfo::TKind::Application:
        json.Key("app").String(extension.Identity);
        if (extension.LoopCount)
            json.Key("loop_count").Number(*extension.LoopCount);
        break;
    case TExtensionInfo::TKind::Unknown:
        break;
    }
    json.EndObject();
}

void WriteFrame(TJsonWriter& json, const TFrameInfo& frame) {
    json.BeginObject();
    json.Key("left").Number(frame.Left);
    json.Key("top").Number(frame.Top);
    json.Key("width").Number(frame.Width);
    json.Key("height").Number(frame.Height);
    json.Key("interlaced").Bool(frame.Interlaced);
    json.Key("local_colors").Number(frame.LocalColors);
    json.Key("empty").Bool(frame.Empty);
    json.Key("pixels_crc32").StringOrNull(CrcText(frame.PixelsCrc32));
    json.Key("transparent_index").NumberOrNull(frame.TransparentIndex);
    json.Key("disposal").NumberOrNull(frame.Disposal);
    json.Key("delay").NumberOrNull(frame.Delay);
    json.Key("loop_count").NumberOrNull(frame.LoopCount);
    json.Key("extensions").BeginArray();
    for (const auto& extension : frame.Extensions)
        WriteExtension(json, extension);
    json.EndArray();
    json.EndObject();
}

} // namespace

void WriteInfoJson(const TFileInfo& info, std::ostream& out) {
    TJsonWriter json(out);
    json.BeginObject();
    json.Key("file").String(info.File);
    json.Key("ok").Bool(info.Ok);
    json.Key("error").StringOrNull(info.Error);
    json.Key("warnings").StringArray(info.Warnings);
    json.Key("width").Number(info.Width);
    json.Key("height").Number(info.Height);
    json.Key("background_index").Number(info.BackgroundIndex);
    json.Key("aspect").Number(info.Aspect);
    json.Key("global_colors").Number(info.GlobalColors);
    json.Key("version").StringOrNull(info.Version);
    json.Key("frames").BeginArray();
    for (const auto& frame : info.Frames)
        WriteFrame(json, frame);
    json.EndArray();
    json.EndObject();
    out << '\n';
}

} // namespace gifimage::cli

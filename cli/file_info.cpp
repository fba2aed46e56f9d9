#include "cli/file_info.h"

#include <zlib.h>

#include "gif/model/animation_facts.h"
#include "gif/model/application_extension.h"
#include "gif/model/comment_extension.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/text_extension.h"

namespace gifimage::cli {

namespace {

TExtensionInfo DescribeExtension(const TGIFExtension& extension) {
    TExtensionInfo info;
    info.Label = extension.ExtensionLabel();
    if (const auto* control = dynamic_cast<const TGIFGraphicControlExtension*>(&extension)) {
        info.Kind = TExtensionInfo::TKind::GraphicControl;
        info.Disposal = control->DisposalMode();
        info.Delay = control->DelayHundredths();
        info.Transparent = control->TransparentFlag();
        info.UserInput = control->WaitForUserInput();
        if (info.Transparent)
            info.TransparentIndex = control->TransparentIndex();
    } else if (const auto* comment = dynamic_cast<const TGIFCommentExtension*>(&extension)) {
        info.Kind = TExtensionInfo::TKind::Comment;
        info.Lines = &comment->Lines();
    } else if (const auto* text = dynamic_cast<const TGIFTextExtension*>(&extension)) {
        info.Kind = TExtensionInfo::TKind::PlainText;
        info.Lines = &text->Lines();
    } else if (const auto* app = dynamic_cast<const TGIFApplicationExtension*>(&extension)) {
        info.Kind = TExtensionInfo::TKind::Application;
        info.Identity.assign(app->IdentBlock().begin(), app->IdentBlock().end());
        if (const auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(app))
            info.LoopCount = loop->LoopCount();
    }
    return info;
}

TFrameInfo DescribeFrame(const TGIFSubImage& frame) {
    TFrameInfo info;
    info.Left = frame.FrameLeft();
    info.Top = frame.FrameTop();
    info.Width = frame.FrameWidth();
    info.Height = frame.FrameHeight();
    info.Interlaced = frame.IsInterlaced();
    info.LocalColors = frame.LocalColorMap().EntryCount();
    info.Empty = frame.IsEmpty();
    if (!info.Empty)
        info.PixelsCrc32 = static_cast<std::uint32_t>(
            crc32_z(0, frame.Pixels(), static_cast<std::size_t>(frame.PixelBytes())));
    if (frame.ControlExtension() != nullptr) {
        const TFrameControl control = FrameControlOf(frame);
        info.Disposal = DisposalOf(frame);
        info.Delay = control.DelayHundredths;
        if (frame.HasTransparency())
            info.TransparentIndex = control.TransparentIndex;
    }
    if (const TGIFAppExtNSLoop* loop = FrameLoopExtension(frame))
        info.LoopCount = loop->LoopCount();
    for (int i = 0; i < frame.Extensions().ItemCount(); ++i)
        info.Extensions.push_back(DescribeExtension(*frame.Extensions().ExtensionAt(i)));
    return info;
}

std::optional<std::string> VersionText(TGIFVersion version) {
    switch (version) {
    case gifVersion87a:
        return "87a";
    case gifVersion89a:
        return "89a";
    case gifVersionNone:
        break;
    }
    return std::nullopt;
}

} // namespace

TFileInfo DescribeFile(const TLoadedFile& loaded) {
    const TGIFImage& image = *loaded.Image;
    const TLogicalScreenDescriptor& screen = image.FileHeader().ScreenDescriptor();
    TFileInfo info;
    info.File = loaded.File;
    info.Ok = loaded.Ok;
    if (!loaded.Ok)
        info.Error = loaded.Error;
    info.Warnings = loaded.Warnings;
    info.Width = screen.LogicalWidth;
    info.Height = screen.LogicalHeight;
    info.BackgroundIndex = screen.BackgroundIndex;
    info.Aspect = screen.AspectByte;
    info.GlobalColors = image.GlobalColorMap().EntryCount();
    info.Version = VersionText(image.RequiredVersion());
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        info.Frames.push_back(DescribeFrame(*image.Frames().FrameAt(i)));
    return info;
}

} // namespace gifimage::cli

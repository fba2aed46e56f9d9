#include "cli/edit_steps.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>

#include "cli/frame_numbers.h"
#include "cli/picture_output.h"
#include "cli/reduction_arguments.h"
#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/editing/animation_resize.h"
#include "gif/model/editing/comments.h"
#include "gif/model/editing/frame_selection.h"
#include "gif/model/editing/screen_geometry.h"

namespace gifimage::cli {

namespace {

using TStep = TCommandArguments::TStep;

// --crop X,Y+WxH.
struct TCrop {
    int Left, Top, Width, Height;
};

std::optional<TCrop> ParseCrop(const std::string& text) {
    TCrop crop{};
    char plus = 0, comma = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c%dx%d%n", &crop.Left, &comma, &crop.Top, &plus,
                    &crop.Width, &crop.Height, &used) != 6 ||
        comma != ',' || plus != '+' || used != static_cast<int>(text.size()) || crop.Left < 0 ||
        crop.Top < 0 || crop.Width <= 0 || crop.Height <= 0)
        return std::nullopt;
    return crop;
}

// --resize WxH, Wx_ or _xH: the sizes, 0 for the one that keeps the aspect.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const std::string width = text.substr(0, x), height = text.substr(x + 1);
    const auto w = width == "_" ? std::optional<int>(0) : NumberInRange(width, 1, 0xFFFF);
    const auto h = height == "_" ? std::optional<int>(0) : NumberInRange(height, 1, 0xFFFF);
    if (!w || !h || (*w == 0 && *h == 0))
        return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<double> ParseScale(const std::string& text) {
    try {
        std::size_t used = 0;
        const double factor = std::stod(text, &used);
        if (used == text.size() && factor > 0 && factor <= 0xFFFF)
            return factor;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<TResizeFilter> ParseFilter(const std::string& name) {
    if (name == "box")
        return TResizeFilter::Box;
    if (name == "mitchell")
        return TResizeFilter::Mitchell;
    if (name == "lanczos")
        return TResizeFilter::Lanczos;
    return std::nullopt;
}

// A side at least 1 pixel long.
int Scaled(int length, double factor) {
    return std::max(1, static_cast<int>(std::lround(length * factor)));
}

void Resize(TGIFDocument& document, const TStep& step, TResizeFilter filter) {
    const int width = document.ScreenWidth(), height = document.ScreenHeight();
    int newWidth = 0, newHeight = 0;
    if (step.Name == "--scale") {
        const double factor = *ParseScale(step.Value);
        newWidth = Scaled(width, factor);
        newHeight = Scaled(height, factor);
    } else {
        std::tie(newWidth, newHeight) = *ParseSize(step.Value);
        if (newWidth == 0)
            newWidth = Scaled(width, double(newHeight) / height);
        if (newHeight == 0)
            newHeight = Scaled(height, double(newWidth) / width);
    }
    ResizeAnimation(document, newWidth, newHeight, filter);
}

std::optional<int> ParseDisposal(const std::string& name) {
    const std::map<std::string, int> names = {{"none", DisposalUnspecified},
                                              {"keep", DisposalKeep},
                                              {"background", DisposalRestoreBackground},
                                              {"previous", DisposalRestorePrevious}};
    const auto found = names.find(name);
    return found == names.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<int> ParseLoop(const std::string& text) {
    return text == "forever" ? 0 : NumberInRange(text, 0, 0xFFFF);
}

std::optional<int> ParseQuarterTurns(const std::string& text) {
    if (text == "90")
        return 1;
    if (text == "180")
        return 2;
    if (text == "270")
        return 3;
    return std::nullopt;
}

// The value problem of one step, in words; nothing when its value is good.
std::optional<std::string> ValueProblem(const TStep& step) {
    const std::string& v = step.Value;
    const auto bad = [&](const std::string& form) -> std::optional<std::string> {
        return "bad value '" + v + "' for " + step.Name + " (" + form + ")";
    };
    if ((step.Name == "--frames" || step.Name == "--delete" || step.Name == "--at") &&
        !ParseFrameList(v))
        return bad("frame numbers such as 0-3,7,-1");
    if (step.Name == "--delay" && !NumberInRange(v, 0, 0xFFFF))
        return bad("hundredths of a second, 0 to 65535");
    if (step.Name == "--loop" && !ParseLoop(v))
        return bad("a count from 0 to 65535, or forever");
    if (step.Name == "--disposal" && !ParseDisposal(v))
        return bad("none, keep, background or previous");
    if ((step.Name == "--transparent" || step.Name == "--background") && !ParseColor(v))
        return bad("RRGGBB, hexadecimal");
    if (step.Name == "--crop" && !ParseCrop(v))
        return bad("X,Y+WxH");
    if (step.Name == "--rotate" && !ParseQuarterTurns(v))
        return bad("90, 180 or 270");
    if (step.Name == "--flip" && v != "h" && v != "v")
        return bad("h or v");
    if (step.Name == "--resize" && !ParseSize(v))
        return bad("WxH, Wx_ or _xH, 1 to 65535");
    if (step.Name == "--scale" && !ParseScale(v))
        return bad("a factor above 0");
    if (step.Name == "--filter" && !ParseFilter(v))
        return bad("box, mitchell or lanczos");
    return std::nullopt;
}

// The frames a --delay or --disposal acts on: those of the --at after it, else all.
std::vector<TGIFFrame*> TargetFrames(TGIFDocument& document, const TStep* at) {
    const int count = PictureCount(document);
    std::vector<int> indices;
    if (at != nullptr)
        indices = ResolveFrameList(*ParseFrameList(at->Value), count);
    else
        for (int i = 0; i < count; ++i)
            indices.push_back(i);
    std::vector<TGIFFrame*> frames;
    for (const int index : indices)
        frames.push_back(&PictureAt(document, index));
    return frames;
}

std::vector<int> FrameIndices(const TGIFDocument& document, const std::string& list) {
    return ResolveFrameList(*ParseFrameList(list), PictureCount(document));
}

void SetBackground(TGIFDocument& document, host::TColor color) {
    const int index = document.GlobalColorMap().FindColor(color);
    if (index < 0)
        throw std::runtime_error("the background colour is not in the global colour table");
    document.FileHeader().SetBackgroundIndex(static_cast<std::uint8_t>(index));
    document.Changed(&document);
}

void SetTransparent(TGIFDocument& document, host::TColor color) {
    for (TGIFFrame* frame : TargetFrames(document, nullptr))
        if (color == host::clNone || frame->EffectiveColorMap().FindColor(color) >= 0)
            frame->SetTransparentColor(color);
}

void ApplyStep(TGIFDocument& document, const TStep& step, const TStep* at, TResizeFilter filter) {
    const std::string& v = step.Value;
    if (step.Name == "--frames")
        SelectFrames(document, FrameIndices(document, v));
    else if (step.Name == "--delete")
        DeleteFrames(document, FrameIndices(document, v));
    else if (step.Name == "--delay")
        for (TGIFFrame* frame : TargetFrames(document, at))
            frame->SetDelay(*NumberInRange(v, 0, 0xFFFF));
    else if (step.Name == "--disposal")
        for (TGIFFrame* frame : TargetFrames(document, at))
            frame->SetDisposal(*ParseDisposal(v));
    else if (step.Name == "--loop")
        document.SetLoopCount(*ParseLoop(v));
    else if (step.Name == "--no-loop")
        document.SetLoopCount(-1);
    else if (step.Name == "--transparent")
        SetTransparent(document, *ParseColor(v));
    else if (step.Name == "--no-transparent")
        SetTransparent(document, host::clNone);
    else if (step.Name == "--background")
        SetBackground(document, *ParseColor(v));
    else if (step.Name == "--crop") {
        const TCrop crop = *ParseCrop(v);
        CropScreen(document, crop.Left, crop.Top, crop.Width, crop.Height);
    } else if (step.Name == "--rotate")
        RotateScreen(document, *ParseQuarterTurns(v));
    else if (step.Name == "--flip")
        FlipScreen(document, v == "h");
    else if (step.Name == "--resize" || step.Name == "--scale")
        Resize(document, step, filter);
    else if (step.Name == "--comment")
        AddComment(document, v);
    else if (step.Name == "--strip-comments")
        StripComments(document);
}

} // namespace

const std::vector<TStepName>& EditStepNames() {
    static const std::vector<TStepName> names = {
        {"--frames", true},     {"--delete", true},      {"--delay", true},
        {"--at", true},         {"--disposal", true},    {"--loop", true},
        {"--no-loop", false},   {"--transparent", true}, {"--no-transparent", false},
        {"--background", true}, {"--crop", true},        {"--rotate", true},
        {"--flip", true},       {"--comment", true},     {"--strip-comments", false},
        {"--resize", true},     {"--scale", true},       {"--filter", true}};
    return names;
}

std::optional<std::string> StepsProblem(const std::vector<TStep>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const auto problem = ValueProblem(steps[i]))
            return problem;
        const bool afterTarget =
            i > 0 && (steps[i - 1].Name == "--delay" || steps[i - 1].Name == "--disposal");
        if (steps[i].Name == "--at" && !afterTarget)
            return std::string("--at must follow --delay or --disposal");
    }
    return std::nullopt;
}

void ApplySteps(TGIFDocument& document, const std::vector<TStep>& steps) {
    // The filter counts for every resize, wherever it is given.
    TResizeFilter filter = TResizeFilter::Box;
    for (const TStep& step : steps)
        if (step.Name == "--filter")
            filter = *ParseFilter(step.Value);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TStep* at =
            i + 1 < steps.size() && steps[i + 1].Name == "--at" ? &steps[i + 1] : nullptr;
        ApplyStep(document, steps[i], at, filter);
    }
}

} // namespace gifimage::cli

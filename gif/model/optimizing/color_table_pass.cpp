// Pass A: every colour table sorted by use. The most used colours get the smallest indices,
// and the colours nothing uses are dropped from the end, which can halve a table's size.

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/frame_order_table.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/optimizing/shared_table.h"

namespace gifimage {

namespace {

// A damaged frame can hold indices beyond its table, in its pixels or as its transparent
// colour. A sort keeps their values, but a table that shrinks below them would change what
// they show, or leave them outside what the encoder accepts, and a transparent index beyond
// the table cannot be renumbered at all (the graphic control takes it for 0, an index that
// pixels show); such a table is left alone.
bool HoldsIndexBeyond(const TGIFFrame& frame, int entryCount) {
    if (frame.HasTransparency() && frame.ControlExtension()->TransparentIndex() >= entryCount)
        return true;
    const std::uint8_t* pixels = frame.Pixels();
    return std::any_of(pixels, pixels + frame.PixelBytes(),
                       [&](std::uint8_t p) { return p >= entryCount; });
}

bool GlobalTableIsSortable(const TGIFDocument& image) {
    const TGIFColorMap& global = image.GlobalColorMap();
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFFrame& frame = *image.Frames().FrameAt(i);
        if (&frame.EffectiveColorMap() == &global && HoldsIndexBeyond(frame, global.EntryCount()))
            return false;
    }
    return true;
}

} // namespace

void SortColorTables(TOptimizerRun& run) {
    TGIFDocument& image = run.Image();
    run.Locked([&] {
        const bool sortable =
            image.GlobalColorMap().EntryCount() > 0 && GlobalTableIsSortable(image);
        // Before the global table drops the colours its own frames do not use; where colours
        // join it, after it dropped them once already (a table read from a file holds the
        // black entries that pad it to a power of two), so that they leave room.
        if (run.Has(OptimizeGlobalTable)) {
            if (run.Has(OptimizeJoinTables) && sortable) {
                image.GlobalColorMap().SortByUsage();
                JoinLocalColors(image);
            }
            const int imageIndexBits = image.MaxIndexBits();
            for (int i = 0; i < run.FrameCount(); ++i)
                MoveToGlobalTable(*image.Frames().FrameAt(i), imageIndexBits);
        }
        if (sortable && run.Has(OptimizeFrameOrder))
            SortGlobalTableByFrames(image);
        else if (sortable)
            image.GlobalColorMap().SortByUsage();
    });
    for (int i = 0; i < run.FrameCount(); ++i) {
        run.Step();
        bool sorted = false;
        run.Locked([&] {
            TGIFFrame& frame = *image.Frames().FrameAt(i);
            TGIFLocalColorMap& table = frame.LocalColorMap();
            sorted = table.EntryCount() > 0 && !HoldsIndexBeyond(frame, table.EntryCount());
            if (sorted)
                table.SortByUsage();
        });
        if (sorted)
            run.Report();
    }
}

} // namespace gifimage

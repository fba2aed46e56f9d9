#pragma once
// Library-wide settings. Every new TGIFImage copies the Default* values when it is created;
// changing them later does not affect existing images. LowColorDisplay and AutoDitherOn are set
// at library start-up from the display depth.

#include <cstdint>

#include "host/core/thread_priority.h"

namespace gifimage {

// How an image is drawn and animated: a 16-bit set.
using TGIFPaintOptions = std::uint16_t;
inline constexpr TGIFPaintOptions poThreaded = 0x0001;    // the painter runs on its own thread
inline constexpr TGIFPaintOptions poTransparent = 0x0002; // transparent pixels are left out
inline constexpr TGIFPaintOptions poAnimate = 0x0004;     // all frames are played
inline constexpr TGIFPaintOptions poLoop = 0x0008;        // repeat as the looping extension says
inline constexpr TGIFPaintOptions poLoopForever = 0x0010; // repeat endlessly
inline constexpr TGIFPaintOptions poCheckCanvas = 0x0020; // stop when the canvas is gone
inline constexpr TGIFPaintOptions poDirectPaint = 0x0040; // paint straight onto the canvas
inline constexpr TGIFPaintOptions poClearOnLoop = 0x0080; // restore the background each pass
inline constexpr TGIFPaintOptions poTile = 0x0100;        // tile instead of stretching
inline constexpr TGIFPaintOptions poDither = 0x0200;      // dither to the browser-safe palette
inline constexpr TGIFPaintOptions poAutoDither = 0x0400;  // ... only on a low-colour display
// Frames follow each other at once, their delays not waited for: for composing an animation's
// pictures (RecordAnimation, ComposeFrames), never for a screen, so Draw leaves it out.
inline constexpr TGIFPaintOptions poNoWait = 0x0800;
// The painter plays on the main thread's message loop, woken by one of its timers at each
// frame's time, where the host's loop offers timers (host/threads/loop_timer.h); it takes the
// place of poThreaded there, and is left out where the loop has none.
inline constexpr TGIFPaintOptions poMessageLoop = 0x1000;

enum TReductionMethod : std::uint8_t {
    reduceNone,
    reduceSystem20,
    reduceHalftone256,
    reduceSystemGray4,
    reduceBlackWhite,
    reduceGray256,
    reduceBrowserSafe,
    reduceOptimal,
    reduceOptimalWithSystem,
    reduceCustomPalette,
    // The octree's palette of 2^ReductionBitCount colours refined to fit the picture
    // (RefinedPalette, gif/color/refined_palette.h), mapped through TNearestColorLookup.
    reduceRefined,
};

enum TDitherMethod : std::uint8_t {
    ditherNone,
    ditherFloydSteinberg,
    ditherStucki,
    ditherSierra,
    ditherJarvisJudiceNinke,
    ditherStevensonArce,
    ditherBurkes,
};

enum TGIFEncoding : std::uint8_t { encLZW = 0, encRunLength = 1 };

inline constexpr TGIFPaintOptions kInitialPaintOptions =
    poThreaded | poTransparent | poAnimate | poLoop | poDither | poAutoDither; // 0x060F

extern TGIFPaintOptions DefaultPaintOptions;
extern TReductionMethod DefaultReductionMethod;
extern int DefaultReductionBitCount;
extern TDitherMethod DefaultDitherMethod;
extern TGIFEncoding DefaultEncoding;
extern host::TThreadPriority DefaultPainterPriority;
extern int DefaultPlaybackSpeed; // percent
extern bool LowColorDisplay;
extern bool AutoDitherOn;
extern bool BuildBitmapsOnLoad;
extern bool OptimizeOnWriteData;

// How many threads a new image reads and writes its frames with (TGIFDocument::ThreadCount): 1
// one after another on the calling thread, 0 as many as AutomaticThreadCount.
extern int DefaultThreadCount;
// Frames are decoded and encoded on worker threads only once an image has this many pixels:
// below it the hand-over costs more than the threads win, and a small picture (the calendar's)
// starts no thread at all. The reader counts the pixels of the frames it has read, the writer
// those of all frames; the reader also decodes a frame of less than a sixteenth of it in place.
// Callers may change it; 0 uses the workers from the first frame.
extern std::int64_t MinThreadedPixels;
// The machine's cores, at most kMaxAutomaticThreads.
int AutomaticThreadCount();
// More buy little: each thread holds a frame coded ahead, and beyond a few the writing of the
// pixels to memory, not the coding, sets the pace (a flat recording decodes about as fast as
// its pixels can be written).
inline constexpr int kMaxAutomaticThreads = 8;

// Frames larger than this many pixels are refused when read, so that a few bytes of a damaged
// or hostile file cannot make the reader allocate gigabytes. Callers may raise it.
extern std::int64_t MaxFramePixels;
// The pixels of one image's frames that their data cannot reach, checked before a frame's
// pixels are allocated: a few hundred bytes can announce many frames of the largest size, and
// what they announce beyond their data is what the reader fills. A frame's data reaches at
// most so many pixels (the LZW codes it holds), so a long animation whose frames are made of
// data is never refused, however long. The default, 2^27 (128 MiB of indices), is half an
// empty frame of 16384 x 16384, or the missing half of a cut-short 4K frame many times over. An
// image whose frames hold more than a quarter of it in all also keeps no frame bitmap longer than
// its painting while it is played (a bitmap takes four bytes per pixel). Callers may raise it.
extern std::int64_t MaxImagePixels;

} // namespace gifimage

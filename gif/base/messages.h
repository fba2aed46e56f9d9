#pragma once
// Every text the library reports: exception messages, warnings, progress messages and names.
// Callers and tests compare against these constants, never against copies of the text.

namespace gifimage::messages {

inline constexpr const char* sImageEmpty = "Image is empty";
inline constexpr const char* sInvalidReduction = "Invalid reduction method";
inline constexpr const char* sGIFImage = "GIF Image";
inline constexpr const char* sProgressLoading = "Loading...";
inline constexpr const char* sProgressSaving = "Saving...";
inline constexpr const char* sProgressConverting = "Converting...";
inline constexpr const char* sProgressRendering = "Rendering...";
inline constexpr const char* sProgressCopying = "Copying...";
inline constexpr const char* sProgressOptimizing = "Optimizing...";
inline constexpr const char* sBadApplicationSize = "Unsupported Application Extension block size";
inline constexpr const char* sUnknownBlockType = "Unknown GIF block type";
inline constexpr const char* sUnsupportedClass = "Object type not supported for operation";
inline constexpr const char* sInvalidData = "Invalid GIF data";
inline constexpr const char* sBadHeight = "Image height too small for contained frames";
inline constexpr const char* sBadWidth = "Image width too small for contained frames";
inline constexpr const char* sFailedClipboard = "Failed to store GIF on clipboard";
inline constexpr const char* sScreenSizeExceeded = "Image exceeds Logical Screen size";
inline constexpr const char* sNoColorTable = "No global or local color table defined";
inline constexpr const char* sBadPixelCoordinates = "Invalid pixel coordinates";
inline constexpr const char* sUnsupportedBitmap = "Unsupported PixelFormat";
inline constexpr const char* sInvalidBitmap = "Invalid image dimensions";
inline constexpr const char* sNoDIB = "Image has no DIB";
inline constexpr const char* sInvalidStream = "Invalid stream operation";
inline constexpr const char* sInvalidColor = "Color not in color table";
inline constexpr const char* sEmptyColorMap = "Color table is empty";
inline constexpr const char* sOutOfData = "Premature end of data";
inline constexpr const char* sTooManyColors = "Color table overflow";
inline constexpr const char* sBadColorIndex = "Invalid color index";
inline constexpr const char* sBadDelay = "Frame delay out of range";
inline constexpr const char* sBadDisposal = "Invalid disposal method";
inline constexpr const char* sBadLoopCount = "Loop count out of range";
// Editing: the frame number or the screen's part does not exist, or nothing would be left.
inline constexpr const char* sNoSuchFrame = "Frame number out of range";
inline constexpr const char* sNoFrameLeft = "No frame would be left";
inline constexpr const char* sCropOutsideScreen = "The crop lies outside the logical screen";
inline constexpr const char* sNoFrameForComment = "No frame to carry the comment";
inline constexpr const char* sBadLossyThreshold = "Lossy threshold out of range (0 to 200)";
inline constexpr const char* sBadThreadCount = "Invalid thread count";
inline constexpr const char* sUnknownPictures =
    "A disposal players read differently leaves the pictures unknown";
inline constexpr const char* sBadVersion = "Unsupported GIF version";
inline constexpr const char* sBadSignature = "Invalid GIF signature";
inline constexpr const char* sScreenBadColorSize =
    "Invalid number of colors specified in Screen Descriptor";
inline constexpr const char* sImageBadColorSize =
    "Invalid number of colors specified in Image Descriptor";
inline constexpr const char* sUnknownExtension = "Unknown extension type";
inline constexpr const char* sBadExtensionLabel = "Invalid extension introducer";
inline constexpr const char* sOutOfMemDIB = "Failed to allocate memory for GIF DIB";
inline constexpr const char* sDecodeTooFewBits = "Decoder bit buffer under-run";
inline constexpr const char* sDecodeCircular = "Circular decoder table entry";
inline constexpr const char* sBadTrailer = "Invalid Image trailer";
inline constexpr const char* sBadExtensionInstance =
    "Internal error: Extension Instance does not match Extension Label";
inline constexpr const char* sUnknownClipboardFormat =
    "Format der Zwischenablage wird nicht unterstützt";
inline constexpr const char* sScanLine = "Bereichsüberschreitung bei Zeilenindex";
inline constexpr const char* sOutOfResources = "Systemressourcen erschöpft.";

// Texts of our own, for limits the reader enforces against damaged files.
inline constexpr const char* sBadCodeSize = "Invalid LZW minimum code size";
inline constexpr const char* sFrameTooLarge = "Image dimensions exceed the frame size limit";
inline constexpr const char* sImageTooLarge = "Image dimensions exceed the image size limit";
inline constexpr const char* sBadControlSize = "Unsupported Graphic Control Extension block size";
inline constexpr const char* sBadTextSize = "Unsupported Plain Text Extension block size";
inline constexpr const char* sScreenTooLarge = "Frame bounds do not fit a logical screen";
// And for colour reductions that have nothing to reduce with.
inline constexpr const char* sInvalidDither = "Invalid dither method";
inline constexpr const char* sNoReductionPalette = "Reduction palette has no colors";

} // namespace gifimage::messages

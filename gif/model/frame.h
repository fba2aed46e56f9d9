#pragma once
// TGIFFrame: one frame as data — the run of extensions before it, the image descriptor, an
// optional local colour table and the pixels, one colour index per pixel, row-major, top row
// first — with its reader. Drawing, writing, copying and importing build on it; TGIFSubImage
// (in gif/model/facade) puts their member functions where callers look for them. The frame
// announces changes of its pixels and colours to one observer (see observers.h).

#include <cstdint>
#include <functional>
#include <memory>

#include "gif/model/block_introducers.h"
#include "gif/model/color_map.h"
#include "gif/model/extension.h"
#include "gif/model/extension_list.h"
#include "gif/model/image_descriptor.h"
#include "gif/model/item.h"
#include "gif/model/local_color_map.h"
#include "gif/model/observers.h"
#include "host/core/colors.h"
#include "host/core/types.h"

namespace gifimage {

class TDecodeAhead;
class TGIFColorMap;
class TGIFDocument;
class TGIFGraphicControlExtension;

class TGIFFrame;

// What a frame asks of the document that holds it; the document implements it, so that frames
// need to know nothing else of documents.
class TFrameOwner {
public:
    // The logical screen, which a frame may grow to hold itself.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual void SetScreenWidth(int value) = 0;
    virtual void SetScreenHeight(int value) = 0;
    // The pixels the frames hold, and the part of them that a read frame's data cannot reach
    // (see TGIFDocument::ReservePixels).
    virtual void ReservePixels(std::int64_t count, std::int64_t unreached) = 0;
    virtual void ReturnPixels(std::int64_t count, std::int64_t unreached) = 0;
    virtual TGIFColorMap& GlobalTable() = 0;
    virtual TGIFWarningSink* FrameWarnings() = 0;
    // The frame is going: the document forgets it.
    virtual void FrameDestroyed(const TGIFFrame* frame) = 0;
    // A new empty frame of the document's own frame class, not yet in its list.
    virtual std::unique_ptr<TGIFFrame> NewFrame() = 0;
    // The reader took another frame from the stream: percent of the stream is read.
    virtual void FrameRead(host::TObject* sender, int percent) = 0;
    // How many threads the reader may decode frames with.
    virtual int CodingThreads() const = 0;

protected:
    ~TFrameOwner() = default;
};

class TGIFFrame : public TGIFItem, public TExtensionHost, public TColorTableUser {
public:
    ~TGIFFrame() override;
    std::string ClassName() const override { return "TGIFFrame"; }

    // 89a for a sorted local table or any extension.
    TGIFVersion RequiredVersion() const override;

    // Every edit of the frame below holds its document's lock while it changes the frame, so
    // that a painter, which reads the frame on its thread with the lock held, never sees it half
    // changed; the edit's notifications run once the lock is let go. Painters only read, so the
    // thread that edits reads without the lock. LoadFromStream alone takes it only for its
    // reset: the reader reads a frame before the frame joins an image.

    // Returns the frame to the empty state; left and top stay.
    void ResetFrame();
    bool IsEmpty() const;

    // Pixel storage. AllocatePixels makes zeroed storage of width * height bytes (none for an
    // empty frame), or storage left as it comes for a caller that writes every pixel itself;
    // an allocation that fails raises EOutOfMemory. unreached: how many of the pixels the data
    // they are decoded from cannot reach (the reader's fill), which the document's budget
    // counts.
    void AllocatePixels(bool zeroed = true, std::int64_t unreached = 0);
    void ReleasePixels();
    // Makes sure there is storage; raises "Image is empty" for a frame of no pixels.
    void EnsurePixels();
    // The pixels, for reading. They are written only through EditPixels, which holds the lock
    // that keeps painters out while it writes.
    const std::uint8_t* Pixels() const { return Pixels_.get(); }
    std::int64_t PixelBytes() const { return PixelBytes_; }
    // Row and pixel access for reading; coordinates outside the frame raise "Invalid pixel
    // coordinates", a frame without storage (empty, or its pixels released) "Image is empty".
    const std::uint8_t* RowPointer(int y) const;
    std::uint8_t PixelAt(int x, int y) const;
    // Runs edit on the pixels (made first, as EnsurePixels makes them) with the document's lock
    // held, so that no painter reads them meanwhile, and drops what was built from them. Row y
    // starts at pixels + y * FrameWidth().
    void EditPixels(const std::function<void(std::uint8_t* pixels)>& edit);

    int FrameLeft() const { return Descriptor_.Left; }
    int FrameTop() const { return Descriptor_.Top; }
    int FrameWidth() const { return Descriptor_.Width; }
    int FrameHeight() const { return Descriptor_.Height; }
    void SetFrameLeft(int value) { SetFrameBounds(value, FrameTop(), FrameWidth(), FrameHeight()); }
    void SetFrameTop(int value) { SetFrameBounds(FrameLeft(), value, FrameWidth(), FrameHeight()); }
    void SetFrameWidth(int value) { SetFrameBounds(FrameLeft(), FrameTop(), value, FrameHeight()); }
    void SetFrameHeight(int value) { SetFrameBounds(FrameLeft(), FrameTop(), FrameWidth(), value); }
    // Sets all four bounds; a new size gets new zeroed pixels, and a logical screen too small
    // for the frame is grown (with warnings unless it was empty). Bounds that no logical
    // screen can hold (beyond 65535, or negative) raise GIFException and change nothing.
    void SetFrameBounds(int left, int top, int width, int height);
    host::TRect FrameBounds() const;

    // The descriptor as read or set; its local table bits are brought in line with the table
    // only in DescriptorToWrite.
    const TImageDescriptor& Descriptor() const { return Descriptor_; }
    // Sets the whole descriptor as it stands, as a copy of another frame's: a new size gets new
    // zeroed pixels, and the logical screen stays as it is (a copy keeps what its source had).
    void SetDescriptor(const TImageDescriptor& descriptor);
    bool IsInterlaced() const { return (Descriptor_.PackedByte & idInterlaced) != 0; }
    // Whether the frame is written interlaced; the pixels stay in row order.
    void SetInterlaced(bool interlaced);
    // The local table when it has entries, else the image's global table when that has
    // entries, else the (empty) local table.
    TGIFColorMap& EffectiveColorMap();
    const TGIFColorMap& EffectiveColorMap() const;
    int IndexBits() const { return LocalColorMap_.BitsNeeded(); }
    int ColorResolutionBits() const { return IndexBits() - 1; }
    // The descriptor as it is written: the packed byte brought in line with the local table.
    TImageDescriptor DescriptorToWrite() const;

    TGIFLocalColorMap& LocalColorMap() { return LocalColorMap_; }
    const TGIFLocalColorMap& LocalColorMap() const { return LocalColorMap_; }
    TGIFExtensionList& Extensions() { return Extensions_; }
    const TGIFExtensionList& Extensions() const { return Extensions_; }

    bool HasTransparency() const { return HasTransparency_; }
    void SetHasTransparency(bool value);
    // The graphic control in force for the delay and the transparency: the first one the frame
    // got. Null without one.
    TGIFGraphicControlExtension* ControlExtension() const { return ControlExtension_; }
    void SetControlExtension(TGIFGraphicControlExtension* extension);
    // The graphic control whose disposal applies: of several, the last one, as players act on
    // the last they read before the image. Null without one.
    TGIFGraphicControlExtension* LastControlExtension() const;
    // The graphic control in force, made (after the frame's other extensions, where it stands
    // just before the image) when the frame has none.
    TGIFGraphicControlExtension& MakeControlExtension();

    // Convenience edits of what the frame's graphic control says. Each edits the one graphic
    // control that holds the value, or makes one when the frame has none: never a second one.
    // The delay in hundredths of a second (0 .. 65535).
    void SetDelay(int hundredths);
    // What happens to the frame's area before the next frame (0 .. 7).
    void SetDisposal(int disposal);
    // The transparent colour by its index in the frame's colour table; below 0: none.
    void SetTransparentIndex(int index);
    // The transparent colour by its value, which must be in the frame's colour table (raises
    // "Color not in color table" otherwise); clNone: none.
    void SetTransparentColor(host::TColor color);

    // The observer of the frame's changes (drawing's bitmap cache of this frame), or null.
    TFrameObserver* Observer() const { return Observer_.get(); }
    void SetObserver(std::unique_ptr<TFrameObserver> observer) { Observer_ = std::move(observer); }
    // Tells the observer; whoever changes pixels, bounds or the local table from outside
    // announces it so.
    void Announce(TFrameChange change);

    // Reads one frame: its run of extensions and, unless that run ends at ";" or at the end of
    // the stream, its image. With ahead, the image data may have been decoded already.
    void LoadFromStream(host::TStream& stream) override;
    void LoadFromStream(host::TStream& stream, TDecodeAhead* ahead);
    // As LoadFromStream, for the reader of a document's frames, into a frame made for it that
    // no list holds yet: no painter can reach the frame, so none of its edits takes the lock
    // meanwhile. Its edits take the lock again once it is read; a frame that fails to read is
    // only destroyed.
    void LoadUnlisted(host::TStream& stream, TDecodeAhead* ahead);

    // What the frame's extensions ask of it.
    TGIFFrame* HostFrame() override { return this; }
    TGIFDocument* HostImage() const override { return OwnerImage(); }
    TGIFWarningSink* HostWarnings() const override { return Warnings(); }
    TDocumentLock* HostLock() const override;
    void ExtensionDestroyed(const TGIFExtension* extension) override;
    void ControlExtensionMade(TGIFGraphicControlExtension* control) override;
    void ControlExtensionDestroyed(const TGIFGraphicControlExtension* control) override;
    void TransparencyChanged(bool transparent) override { HasTransparency_ = transparent; }
    int HostColorCount() const override;

    // What the local table asks of its user.
    void CountTableUsage(TColorUsage& usage, int entryCount) const override;
    void RemapTableUsage(const TColorRemap& map) override;
    void TableColorsChanged() override { Announce(TFrameChange::PaletteChanged); }
    bool TableSortable() const override { return true; }
    void EditTable(const std::function<void()>& edit) override { Locked(edit); }
    TGIFWarningSink* TableWarnings() const override { return Warnings(); }

protected:
    // document and owner are the same object (or both null, for a frame of its own).
    TGIFFrame(TGIFDocument* document, TFrameOwner* owner);

private:
    // Runs an edit of the frame with the lock of its document held.
    void Locked(const std::function<void()>& edit);
    // What ResetFrame, AllocatePixels and ReleasePixels do, without taking the lock: for the
    // frame's reader, whose frame no painter sees yet, and for edits that hold it already.
    void ClearFrame();
    void MakePixels(bool zeroed, std::int64_t unreached);
    void DropPixels();
    // Sets the descriptor, with new zeroed pixels for a new size; the lock is held.
    void TakeDescriptor(const TImageDescriptor& descriptor);
    void ReadImage(host::TStream& stream, TDecodeAhead* ahead);
    // Grows the logical screen to hold the frame's bounds, with warnings unless it was empty.
    void FitScreen();
    void DecodeFramePixels(host::TStream& stream, TDecodeAhead* ahead);
    // Charges the pixels of the frame's area to the owner's budget, unreached of them beyond
    // what the data reaches; answers that part as charged.
    std::int64_t ReserveArea(std::int64_t unreached);

    TFrameOwner* Owner_;
    std::unique_ptr<std::uint8_t[]> Pixels_;
    std::int64_t PixelBytes_ = 0;
    std::int64_t UnreachedPixels_ = 0;
    TImageDescriptor Descriptor_{};
    bool HasTransparency_ = false;
    TGIFGraphicControlExtension* ControlExtension_ = nullptr;
    // True while LoadUnlisted reads the frame.
    bool Unlisted_ = false;
    // Destroyed in the reverse order: the extensions, the local table, then the observer, which
    // may still hear of the others.
    std::unique_ptr<TFrameObserver> Observer_;
    TGIFLocalColorMap LocalColorMap_;
    TGIFExtensionList Extensions_;
};

} // namespace gifimage

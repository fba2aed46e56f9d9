#pragma once
// TColorQuantizer: an octree colour quantizer. Every pixel colour walks down a tree of
// eight-way nodes by the bits of its red, green and blue values, most significant bit first;
// the leaves sum the colours that reach them. Whenever there are more leaves than the colour
// limit, the deepest, most recently created inner node is folded into a leaf. The palette is
// the average colour of each leaf.
//
// A fold removes all children of a node but one, up to seven leaves at once. Where that would
// leave fewer colours than the limit, only the closest children of the node are merged, and
// the node takes no new children from then on: colours that would start one join the nearest
// child instead. So a picture of at least as many colours as the limit always ends with
// exactly the limit. The children's means are noted when the node closes, in integers, so
// that a colour that joins one costs no division; a shortcut key whose colours all join the
// same child leads straight to it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gif/color/row_reader.h"
#include "host/core/object.h"
#include "host/graphics/palette.h"

namespace gifimage {

class TOctreeNode : public host::TObject {
public:
    std::string ClassName() const override { return "TOctreeNode"; }

    bool IsTerminal = false;
    // 64 bits: a picture of more than 8.4 million white pixels would overflow 32-bit sums.
    std::int64_t Hits = 0;
    std::int64_t SumRed = 0;
    std::int64_t SumGreen = 0;
    std::int64_t SumBlue = 0;
    // Next inner node of the same level in that level's list of reducible nodes; not owned.
    TOctreeNode* NextReducible = nullptr;
    // By colour-bit index; destroyed last child first, as the array is.
    std::array<std::unique_ptr<TOctreeNode>, 8> Children;
    // Some children were merged: the node takes no new children, and its children are leaves.
    bool IsClosed = false;
    // Of a closed node: each child's mean colour, rounded, as it was when the node closed.
    // Colours without a child of their own join the nearest of these; keeping them fixed
    // spares a division per pixel, and a colour joins the same child all the way through.
    struct ChildMean {
        int Red, Green, Blue;
        TOctreeNode* Child;
        int SquaredDistance(int red, int green, int blue) const {
            return (Red - red) * (Red - red) + (Green - green) * (Green - green) +
                   (Blue - blue) * (Blue - blue);
        }
    };
    std::vector<ChildMean> ChildMeans;
    // The node's place in the tree: its level, and the colour bits above it (red, green and
    // blue in bits 16, 8 and 0 up, the bits below the level cleared).
    int Level = 0;
    std::uint32_t Path = 0;
};

class TColorQuantizer : public host::TObject {
public:
    // The deepest tree has eight levels below the root, one per colour bit.
    static constexpr int kMaxLeafLevel = 8;

    // colorLimit is the largest number of leaves (at least 1); leafLevel the number of colour
    // bits used (1..8, every caller passes 8). Values outside are brought into range: a limit
    // below 1 could never be reached by folding.
    TColorQuantizer(int colorLimit, int leafLevel);
    std::string ClassName() const override { return "TColorQuantizer"; }

    int ColorLimit() const { return ColorLimit_; }
    int LeafLevel() const { return LeafLevel_; }
    int TerminalCount() const { return TerminalCount_; }

    // Adds every pixel of the picture, row by row, left to right. Returns true.
    bool AddImage(TRowReader& reader);
    // Adds one pixel and folds until the leaves fit the limit again.
    void AddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // One colour per leaf, depth first in child order: the averages of the summed colours
    // (truncated), black for a leaf without hits. At most ColorLimit entries; flags are 0.
    std::vector<host::gdi::PALETTEENTRY> ExtractPalette() const;

private:
    // Child index at a level: one bit of each channel, red the most significant.
    static int ChildIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int level) {
        const int shift = 7 - level;
        return ((red >> shift) & 1) << 2 | ((green >> shift) & 1) << 1 | ((blue >> shift) & 1);
    }

    // AddColor, inlined into the loop of AddImage.
    void AddColorInline(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // The leaf of the colour, creating the nodes of its path that are missing.
    TOctreeNode& LeafFor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // The walk from a node of the colour's path at the given level down to its leaf.
    TOctreeNode& WalkFrom(TOctreeNode* node, int level, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue);
    // A node of the colour's path at the level.
    std::unique_ptr<TOctreeNode> NewNode(int level, std::uint8_t red, std::uint8_t green,
                                         std::uint8_t blue);
    // Folds the most recent inner node of the deepest level that has one, or merges only some
    // of its children where a full fold would leave fewer leaves than the limit; false when no
    // inner node is left.
    bool MergeOneNode();
    // Merges the two children of the node whose union adds the least squared error.
    void MergeClosestChildren(TOctreeNode& node);
    // Notes the means of the children of a node that has just closed.
    static void NoteChildMeans(TOctreeNode& node);
    // The child of a closed node that is strictly nearest to every colour of the shortcut key
    // of the colour given, or none.
    TOctreeNode* ChildOwningKey(const TOctreeNode& node, std::uint8_t red, std::uint8_t green,
                                std::uint8_t blue) const;
    // The child of a closed node whose noted mean is nearer than any other's, or none on a tie.
    static TOctreeNode* StrictlyNearestChild(const TOctreeNode& node, int red, int green, int blue);
    // The child of a closed node whose noted mean colour is nearest (the first on a tie).
    static TOctreeNode& NearestChild(const TOctreeNode& node, std::uint8_t red, std::uint8_t green,
                                     std::uint8_t blue);
    void CollectLeaves(const TOctreeNode& node, std::vector<host::gdi::PALETTEENTRY>& out) const;

    std::unique_ptr<TOctreeNode> Root_;
    int TerminalCount_ = 0;
    std::array<TOctreeNode*, kMaxLeafLevel> ReducibleLists_{};
    int ColorLimit_;
    int LeafLevel_;

    // Where the walk of a colour may start: per key of the top ShortcutLevel_ bits of each
    // channel, the node of the path at that level, or a leaf above it, or a closed node whose
    // child for the colour is missing (what the colour joins then depends on the whole
    // colour); none while unknown. Creating nodes
    // leaves every shortcut right; a fold or merge destroys only nodes below the node folded,
    // and forgets the shortcuts of the colours under it.
    int ShortcutKey(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
        const int shift = 8 - ShortcutLevel_;
        return (red >> shift) << (2 * ShortcutLevel_) | (green >> shift) << ShortcutLevel_ |
               (blue >> shift);
    }
    // Before the children of the node are destroyed.
    void ForgetShortcutsUnder(const TOctreeNode& node);

    int ShortcutLevel_;
    std::vector<TOctreeNode*> Shortcuts_;

    // Nodes folded away, kept for the next new ones: a picture of many colours makes and folds
    // nodes all the time, and taking them back costs less than allocating.
    std::vector<std::unique_ptr<TOctreeNode>> Spare_;
    void Recycle(std::unique_ptr<TOctreeNode>& node);
};

} // namespace gifimage

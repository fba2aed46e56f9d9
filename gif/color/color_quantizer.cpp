#include "gif/color/color_quantizer.h"

#include <algorithm>

namespace gifimage {

TColorQuantizer::TColorQuantizer(int colorLimit, int leafLevel)
    : ColorLimit_(std::max(colorLimit, 1)), LeafLevel_(std::clamp(leafLevel, 1, kMaxLeafLevel)) {}

bool TColorQuantizer::AddImage(TRowReader& reader) {
    const int width = reader.Width();
    for (int y = 0; y < reader.Height(); ++y) {
        const std::uint8_t* pixel = reader.ScanRow(y);
        for (int x = 0; x < width; ++x, pixel += 3)
            AddColor(pixel[2], pixel[1], pixel[0]);
    }
    return true;
}

void TColorQuantizer::AddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::uint32_t color = 1u << 24 | red << 16 | green << 8 | blue;
    TOctreeNode& leaf =
        (LastLeaf_ != nullptr && color == LastColor_) ? *LastLeaf_ : LeafFor(red, green, blue);
    leaf.Hits += 1;
    leaf.SumRed += red;
    leaf.SumGreen += green;
    leaf.SumBlue += blue;
    LastLeaf_ = &leaf;
    LastColor_ = color;
    // One pixel adds at most one leaf; a fold removes one or more.
    while (TerminalCount_ > ColorLimit_ && MergeOneNode())
        LastLeaf_ = nullptr;
}

TOctreeNode& TColorQuantizer::LeafFor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    std::unique_ptr<TOctreeNode>* slot = &Root_;
    for (int level = 0;; ++level) {
        if (!*slot)
            *slot = NewNode(level);
        TOctreeNode& node = **slot;
        if (node.IsTerminal)
            return node;
        slot = &node.Children[static_cast<std::size_t>(ChildIndex(red, green, blue, level))];
    }
}

std::unique_ptr<TOctreeNode> TColorQuantizer::NewNode(int level) {
    auto node = std::make_unique<TOctreeNode>();
    if (level == LeafLevel_) {
        node->IsTerminal = true;
        ++TerminalCount_;
    } else {
        // Newest first: the fold takes the most recent inner node of a level.
        node->NextReducible = ReducibleLists_[static_cast<std::size_t>(level)];
        ReducibleLists_[static_cast<std::size_t>(level)] = node.get();
    }
    return node;
}

bool TColorQuantizer::MergeOneNode() {
    int level = LeafLevel_ - 1;
    while (level > 0 && ReducibleLists_[static_cast<std::size_t>(level)] == nullptr)
        --level;
    TOctreeNode* node = ReducibleLists_[static_cast<std::size_t>(level)];
    if (node == nullptr)
        return false;
    ReducibleLists_[static_cast<std::size_t>(level)] = node->NextReducible;

    int children = 0;
    for (auto& child : node->Children) {
        if (!child)
            continue;
        node->Hits += child->Hits;
        node->SumRed += child->SumRed;
        node->SumGreen += child->SumGreen;
        node->SumBlue += child->SumBlue;
        child.reset();
        ++children;
    }
    // A folded node stays a leaf: later pixels that reach it add to its sums.
    node->IsTerminal = true;
    TerminalCount_ -= children - 1;
    return true;
}

std::vector<host::gdi::PALETTEENTRY> TColorQuantizer::ExtractPalette() const {
    std::vector<host::gdi::PALETTEENTRY> palette;
    palette.reserve(static_cast<std::size_t>(TerminalCount_));
    if (Root_)
        CollectLeaves(*Root_, palette);
    return palette;
}

void TColorQuantizer::CollectLeaves(const TOctreeNode& node,
                                    std::vector<host::gdi::PALETTEENTRY>& out) const {
    if (!node.IsTerminal) {
        for (const auto& child : node.Children)
            if (child)
                CollectLeaves(*child, out);
        return;
    }
    const auto average = [&node](std::int64_t sum) {
        return static_cast<std::uint8_t>(node.Hits == 0 ? 0 : sum / node.Hits);
    };
    out.push_back({average(node.SumRed), average(node.SumGreen), average(node.SumBlue), 0});
}

} // namespace gifimage

#include "gif/color/color_quantizer.h"

#include <algorithm>
#include <climits>

namespace gifimage {

namespace {

// Five bits per channel: 32768 shortcuts, most of them straight to a leaf at 256 colours.
constexpr int kShortcutBits = 5;

} // namespace

TColorQuantizer::TColorQuantizer(int colorLimit, int leafLevel)
    : ColorLimit_(std::max(colorLimit, 1)), LeafLevel_(std::clamp(leafLevel, 1, kMaxLeafLevel)),
      ShortcutLevel_(std::min(LeafLevel_, kShortcutBits)),
      Shortcuts_(std::size_t{1} << (3 * ShortcutLevel_)) {}

// Most pixels of a picture find their leaf straight from the shortcut: that path is kept
// inline, and only the others walk the tree.
inline void TColorQuantizer::AddColorInline(std::uint8_t red, std::uint8_t green,
                                            std::uint8_t blue) {
    TOctreeNode* shortcut = Shortcuts_[static_cast<std::size_t>(ShortcutKey(red, green, blue))];
    TOctreeNode& leaf =
        shortcut != nullptr && shortcut->IsTerminal ? *shortcut : LeafFor(red, green, blue);
    leaf.Hits += 1;
    leaf.SumRed += red;
    leaf.SumGreen += green;
    leaf.SumBlue += blue;
    // One pixel adds at most one leaf; a fold removes one or more.
    while (TerminalCount_ > ColorLimit_ && MergeOneNode()) {
    }
}

bool TColorQuantizer::AddImage(TRowReader& reader) {
    const int width = reader.Width();
    for (int y = 0; y < reader.Height(); ++y) {
        const std::uint8_t* pixel = reader.ScanRow(y);
        for (int x = 0; x < width; ++x, pixel += 3)
            AddColorInline(pixel[2], pixel[1], pixel[0]);
    }
    return true;
}

void TColorQuantizer::AddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    AddColorInline(red, green, blue);
}

TOctreeNode& TColorQuantizer::LeafFor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    TOctreeNode*& shortcut = Shortcuts_[static_cast<std::size_t>(ShortcutKey(red, green, blue))];
    if (shortcut != nullptr)
        return WalkFrom(shortcut, shortcut->Level, red, green, blue);

    if (!Root_)
        Root_ = NewNode(0, red, green, blue);
    TOctreeNode* node = Root_.get();
    int level = 0;
    for (; level < ShortcutLevel_ && !node->IsTerminal; ++level) {
        auto& slot = node->Children[static_cast<std::size_t>(ChildIndex(red, green, blue, level))];
        if (!slot) {
            if (node->IsClosed) // what the colour joins depends on more than its key
                break;
            slot = NewNode(level + 1, red, green, blue);
        }
        node = slot.get();
    }
    // Stopped early at a closed node without a child for the colour: the whole key may still
    // belong to one of its children.
    if (level < ShortcutLevel_ && !node->IsTerminal) {
        if (TOctreeNode* child = ChildOwningKey(*node, red, green, blue)) {
            shortcut = child;
            return *child;
        }
    }
    shortcut = node;
    return WalkFrom(node, level, red, green, blue);
}

// The difference of the squared distances to two means is linear in the colour, so a child
// strictly nearest at all eight corners of the key's cube is strictly nearest in all of it.
TOctreeNode* TColorQuantizer::ChildOwningKey(const TOctreeNode& node, std::uint8_t red,
                                             std::uint8_t green, std::uint8_t blue) const {
    const int shift = 8 - ShortcutLevel_;
    const int side = (1 << shift) - 1;
    const int low[3] = {red >> shift << shift, green >> shift << shift, blue >> shift << shift};
    TOctreeNode* owner = nullptr;
    for (int corner = 0; corner < 8; ++corner) {
        const int r = low[0] + (corner >> 2 & 1) * side, g = low[1] + (corner >> 1 & 1) * side,
                  b = low[2] + (corner & 1) * side;
        TOctreeNode* nearest = StrictlyNearestChild(node, r, g, b);
        if (nearest == nullptr || (owner != nullptr && nearest != owner))
            return nullptr;
        owner = nearest;
    }
    return owner;
}

TOctreeNode* TColorQuantizer::StrictlyNearestChild(const TOctreeNode& node, int red, int green,
                                                   int blue) {
    TOctreeNode* nearest = nullptr;
    int nearestDistance = INT_MAX;
    bool tie = false;
    for (const TOctreeNode::ChildMean& mean : node.ChildMeans) {
        const int distance = mean.SquaredDistance(red, green, blue);
        tie = distance == nearestDistance || (tie && distance > nearestDistance);
        if (distance < nearestDistance) {
            nearest = mean.Child;
            nearestDistance = distance;
        }
    }
    return tie ? nullptr : nearest;
}

TOctreeNode& TColorQuantizer::WalkFrom(TOctreeNode* node, int level, std::uint8_t red,
                                       std::uint8_t green, std::uint8_t blue) {
    for (; !node->IsTerminal; ++level) {
        auto& slot = node->Children[static_cast<std::size_t>(ChildIndex(red, green, blue, level))];
        if (!slot) {
            if (node->IsClosed)
                return NearestChild(*node, red, green, blue);
            slot = NewNode(level + 1, red, green, blue);
        }
        node = slot.get();
    }
    return *node;
}

std::unique_ptr<TOctreeNode> TColorQuantizer::NewNode(int level, std::uint8_t red,
                                                      std::uint8_t green, std::uint8_t blue) {
    std::unique_ptr<TOctreeNode> node;
    if (Spare_.empty()) {
        node = std::make_unique<TOctreeNode>();
    } else {
        node = std::move(Spare_.back());
        Spare_.pop_back();
    }
    const std::uint32_t above = level == 0 ? 0u : (0xFFu << (8 - level)) & 0xFFu;
    node->Level = level;
    node->Path = (red & above) << 16 | (green & above) << 8 | (blue & above);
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
    TOctreeNode*& head = ReducibleLists_[static_cast<std::size_t>(level)];
    TOctreeNode* node = head;
    if (node == nullptr)
        return false;

    // The deepest inner nodes have only leaves below them.
    const auto children = static_cast<int>(std::count_if(
        node->Children.begin(), node->Children.end(), [](const auto& child) { return !!child; }));
    const int excess = TerminalCount_ - ColorLimit_;
    if (children - 1 > excess) {
        // A full fold would leave fewer colours than asked for: merge just enough children.
        // The node stays at the head of its list for a later fold.
        for (int i = 0; i < excess; ++i)
            MergeClosestChildren(*node);
        ForgetShortcutsUnder(*node);
        node->IsClosed = true;
        NoteChildMeans(*node);
        TerminalCount_ -= excess;
        return true;
    }

    head = node->NextReducible;
    ForgetShortcutsUnder(*node);
    for (auto& child : node->Children) {
        if (!child)
            continue;
        node->Hits += child->Hits;
        node->SumRed += child->SumRed;
        node->SumGreen += child->SumGreen;
        node->SumBlue += child->SumBlue;
        Recycle(child);
    }
    node->ChildMeans.clear();
    // A folded node stays a leaf: later pixels that reach it add to its sums.
    node->IsTerminal = true;
    TerminalCount_ -= children - 1;
    return true;
}

// The colours under a node at level L share their top L bits and differ in the bits below:
// their keys form a cube of 2^(ShortcutLevel_ - L) values per channel.
void TColorQuantizer::ForgetShortcutsUnder(const TOctreeNode& node) {
    if (node.Level >= ShortcutLevel_)
        return;
    const int shift = 8 - ShortcutLevel_;
    const int side = 1 << (ShortcutLevel_ - node.Level);
    const int red = static_cast<int>(node.Path >> 16) >> shift;
    const int green = static_cast<int>(node.Path >> 8 & 0xFF) >> shift;
    const int blue = static_cast<int>(node.Path & 0xFF) >> shift;
    for (int r = red; r < red + side; ++r)
        for (int g = green; g < green + side; ++g)
            for (int b = blue; b < blue + side; ++b)
                Shortcuts_[static_cast<std::size_t>(r << (2 * ShortcutLevel_) |
                                                    g << ShortcutLevel_ | b)] = nullptr;
}

namespace {

// A colour in real numbers: the mean of a leaf (which has hits), or a pixel.
struct Mean {
    double Red, Green, Blue;
    Mean(double red, double green, double blue) : Red(red), Green(green), Blue(blue) {}
    explicit Mean(const TOctreeNode& leaf) {
        const double perHit = 1.0 / static_cast<double>(leaf.Hits);
        Red = static_cast<double>(leaf.SumRed) * perHit;
        Green = static_cast<double>(leaf.SumGreen) * perHit;
        Blue = static_cast<double>(leaf.SumBlue) * perHit;
    }
    double SquaredDistance(const Mean& other) const {
        return (Red - other.Red) * (Red - other.Red) +
               (Green - other.Green) * (Green - other.Green) +
               (Blue - other.Blue) * (Blue - other.Blue);
    }
};

} // namespace

// Joining two groups of a and b pixels whose means lie d apart adds a b / (a + b) d^2 to the
// squared error: the pair of least cost is the one that changes the picture least.
void TColorQuantizer::MergeClosestChildren(TOctreeNode& node) {
    std::unique_ptr<TOctreeNode>*keep = nullptr, *drop = nullptr;
    double bestCost = 0;
    for (std::size_t i = 0; i < node.Children.size(); ++i) {
        if (!node.Children[i])
            continue;
        const TOctreeNode& a = *node.Children[i];
        for (std::size_t j = i + 1; j < node.Children.size(); ++j) {
            if (!node.Children[j])
                continue;
            const TOctreeNode& b = *node.Children[j];
            const double hits = static_cast<double>(a.Hits) * static_cast<double>(b.Hits) /
                                static_cast<double>(a.Hits + b.Hits);
            const double cost = hits * Mean(a).SquaredDistance(Mean(b));
            if (keep == nullptr || cost < bestCost) {
                bestCost = cost;
                keep = &node.Children[i];
                drop = &node.Children[j];
            }
        }
    }
    TOctreeNode& kept = **keep;
    kept.Hits += (*drop)->Hits;
    kept.SumRed += (*drop)->SumRed;
    kept.SumGreen += (*drop)->SumGreen;
    kept.SumBlue += (*drop)->SumBlue;
    Recycle(*drop);
}

// Only leaves are folded away, so a spare node has no children; it is made new again here.
void TColorQuantizer::Recycle(std::unique_ptr<TOctreeNode>& node) {
    TOctreeNode& spare = *node;
    spare.IsTerminal = false;
    spare.Hits = spare.SumRed = spare.SumGreen = spare.SumBlue = 0;
    spare.NextReducible = nullptr;
    spare.IsClosed = false;
    spare.ChildMeans.clear();
    Spare_.push_back(std::move(node));
}

void TColorQuantizer::NoteChildMeans(TOctreeNode& node) {
    node.ChildMeans.clear();
    for (const auto& child : node.Children) {
        if (!child)
            continue;
        const auto mean = [&child](std::int64_t sum) {
            const std::int64_t hits = std::max<std::int64_t>(child->Hits, 1);
            return static_cast<int>((sum + hits / 2) / hits);
        };
        node.ChildMeans.push_back(
            {mean(child->SumRed), mean(child->SumGreen), mean(child->SumBlue), child.get()});
    }
}

TOctreeNode& TColorQuantizer::NearestChild(const TOctreeNode& node, std::uint8_t red,
                                           std::uint8_t green, std::uint8_t blue) {
    const TOctreeNode::ChildMean* nearest = &node.ChildMeans.front();
    int nearestDistance = INT_MAX;
    for (const TOctreeNode::ChildMean& mean : node.ChildMeans) {
        const int distance = mean.SquaredDistance(red, green, blue);
        if (distance < nearestDistance) {
            nearest = &mean;
            nearestDistance = distance;
        }
    }
    return *nearest->Child;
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

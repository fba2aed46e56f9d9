#include "app/x11_picture_cache.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <xcb/xcb.h>

namespace lumette {

namespace {

// Finding a picture looks at every kept one whose hash is the same, and at each hash.
constexpr std::size_t kMostPictures = 1024;

std::size_t BytesOf(const QImage& picture) {
    return static_cast<std::size_t>(picture.sizeInBytes());
}

} // namespace

bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    const auto rowBytes = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0)
            return false;
    return true;
}

TX11PictureCache::TX11PictureCache(xcb_connection_t* connection, std::uint32_t window,
                                   std::uint8_t depth, std::size_t budgetBytes)
    : Connection_(connection), Window_(window), Depth_(depth), BudgetBytes_(budgetBytes) {}

TX11PictureCache::~TX11PictureCache() {
    Clear();
}

std::size_t TX11PictureCache::HashOf(const QImage& picture) {
    return std::hash<std::string_view>{}(
        {reinterpret_cast<const char*>(picture.constBits()), BytesOf(picture)});
}

int TX11PictureCache::Find(const QImage& picture, std::size_t hash) const {
    for (std::size_t i = 0; i < Entries_.size(); ++i)
        if (Entries_[i].Hash == hash && SamePixels(Entries_[i].Pixels, picture))
            return static_cast<int>(i);
    return -1;
}

int TX11PictureCache::Keep(const QImage& picture, std::size_t hash) {
    // The copy here and the pixmap in the server.
    const std::size_t bytes = 2 * BytesOf(picture);
    if (UsedBytes_ + bytes > BudgetBytes_ || Entries_.size() == kMostPictures)
        return -1;
    const xcb_pixmap_t pixmap = xcb_generate_id(Connection_);
    xcb_create_pixmap(Connection_, Depth_, pixmap, Window_,
                      static_cast<std::uint16_t>(picture.width()),
                      static_cast<std::uint16_t>(picture.height()));
    Entries_.push_back({hash, picture, pixmap});
    UsedBytes_ += bytes;
    return static_cast<int>(Entries_.size()) - 1;
}

void TX11PictureCache::Clear() {
    for (const TEntry& entry : Entries_)
        xcb_free_pixmap(Connection_, entry.Pixmap);
    Entries_.clear();
    UsedBytes_ = 0;
}

} // namespace lumette

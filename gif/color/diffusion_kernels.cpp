#include "gif/color/diffusion_kernels.h"

namespace gifimage {

namespace {

constexpr TDiffusionTap kStuckiTaps[] = {
    {0, 1, 8},  {0, 2, 4},                                   //
    {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2}, //
    {2, -2, 1}, {2, -1, 2}, {2, 0, 4}, {2, 1, 2}, {2, 2, 1}, //
};
constexpr TDiffusionTap kSierraTaps[] = {
    {0, 1, 5},  {0, 2, 3},                                   //
    {1, -2, 2}, {1, -1, 4}, {1, 0, 5}, {1, 1, 4}, {1, 2, 2}, //
    {2, -1, 2}, {2, 0, 3},  {2, 1, 2},                       //
};
constexpr TDiffusionTap kJaJuNiTaps[] = {
    {0, 1, 7},  {0, 2, 5},                                   //
    {1, -2, 3}, {1, -1, 5}, {1, 0, 7}, {1, 1, 5}, {1, 2, 3}, //
    {2, -2, 1}, {2, -1, 3}, {2, 0, 5}, {2, 1, 3}, {2, 2, 1}, //
};
constexpr TDiffusionTap kSteveArcheTaps[] = {
    {0, 2, 32},                                       //
    {1, -3, 12}, {1, -1, 26}, {1, 1, 30}, {1, 3, 16}, //
    {2, -2, 12}, {2, 0, 26},  {2, 2, 12},             //
    {3, -3, 5},  {3, -1, 12}, {3, 1, 12}, {3, 3, 5},  //
};
constexpr TDiffusionTap kBurkesTaps[] = {
    {0, 1, 8},  {0, 2, 4},                                   //
    {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2}, //
};

const TDiffusionKernel kStucki{3, 2, 42, kStuckiTaps};
const TDiffusionKernel kSierra{3, 2, 32, kSierraTaps};
const TDiffusionKernel kJaJuNi{3, 2, 48, kJaJuNiTaps};
const TDiffusionKernel kSteveArche{4, 3, 200, kSteveArcheTaps};
const TDiffusionKernel kBurkes{2, 2, 32, kBurkesTaps};

} // namespace

TStuckiDitherer::TStuckiDitherer(int rowWidth, TColorLookup& lookup)
    : TKernelDitherer(rowWidth, lookup, kStucki) {}

TSierraDitherer::TSierraDitherer(int rowWidth, TColorLookup& lookup)
    : TKernelDitherer(rowWidth, lookup, kSierra) {}

TJaJuNiDitherer::TJaJuNiDitherer(int rowWidth, TColorLookup& lookup)
    : TKernelDitherer(rowWidth, lookup, kJaJuNi) {}

TSteveArcheDitherer::TSteveArcheDitherer(int rowWidth, TColorLookup& lookup)
    : TKernelDitherer(rowWidth, lookup, kSteveArche) {}

TBurkesDitherer::TBurkesDitherer(int rowWidth, TColorLookup& lookup)
    : TKernelDitherer(rowWidth, lookup, kBurkes) {}

} // namespace gifimage

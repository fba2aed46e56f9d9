#pragma once
// The error-diffusion kernels. Weights are over the divisor; offsets count in the direction
// of the walk, so a right-to-left row mirrors its kernel. * is the current pixel.
//
//   offset           -2  -1   0  +1  +2
//   Stucki /42                *   8   4       Sierra /32              *   5   3
//                     2   4   8   4   2                       2   4   5   4   2
//                     1   2   4   2   1                           2   3   2
//
//   Jarvis-Judice-Ninke /48   *   7   5       Burkes /32              *   8   4
//                     3   5   7   5   3                       2   4   8   4   2
//                     1   3   5   3   1
//
//   offset       -3  -2  -1   0  +1  +2  +3
//   Stevenson-Arce /200       *      32
//                12      26      30      16
//                    12      26      12
//                 5      12      12       5

#include "gif/color/kernel_ditherer.h"

namespace gifimage {

class TStuckiDitherer final : public TKernelDitherer {
public:
    TStuckiDitherer(int rowWidth, TColorLookup& lookup);
    std::string ClassName() const override { return "TStuckiDitherer"; }
};

class TSierraDitherer final : public TKernelDitherer {
public:
    TSierraDitherer(int rowWidth, TColorLookup& lookup);
    std::string ClassName() const override { return "TSierraDitherer"; }
};

class TJaJuNiDitherer final : public TKernelDitherer {
public:
    TJaJuNiDitherer(int rowWidth, TColorLookup& lookup);
    std::string ClassName() const override { return "TJaJuNiDitherer"; }
};

class TSteveArcheDitherer final : public TKernelDitherer {
public:
    TSteveArcheDitherer(int rowWidth, TColorLookup& lookup);
    std::string ClassName() const override { return "TSteveArcheDitherer"; }
};

class TBurkesDitherer final : public TKernelDitherer {
public:
    TBurkesDitherer(int rowWidth, TColorLookup& lookup);
    std::string ClassName() const override { return "TBurkesDitherer"; }
};

} // namespace gifimage

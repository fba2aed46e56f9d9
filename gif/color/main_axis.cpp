#include "gif/color/main_axis.h"

#include <cmath>

namespace gifimage {

namespace {

// Eight steps bring the direction close enough for cutting colours apart and for ordering
// them in a search, which stays exact whatever the axis.
constexpr int kSteps = 8;

double Length(const TColorVector& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

TColorVector MainAxisOf(const TColorCovariance& covariance, TColorVector start) {
    const double startLength = Length(start);
    TColorVector axis = {start[0] / startLength, start[1] / startLength, start[2] / startLength};
    for (int step = 0; step < kSteps; ++step) {
        TColorVector next{};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                next[i] += covariance[i][j] * axis[j];
        const double length = Length(next);
        if (length == 0) // the colours do not spread this way: any axis will do
            break;
        for (std::size_t i = 0; i < 3; ++i)
            axis[i] = next[i] / length;
    }
    return axis;
}

} // namespace gifimage

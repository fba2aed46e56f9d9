#pragma once
// The direction in which a set of colours spreads most: the main axis of their covariance.

#include <array>

namespace gifimage {

using TColorVector = std::array<double, 3>;           // red, green, blue
using TColorCovariance = std::array<TColorVector, 3>; // symmetric

// Found by repeated multiplication from start (not 0), which the answer keeps where the
// colours do not spread at all; of unit length.
TColorVector MainAxisOf(const TColorCovariance& covariance, TColorVector start);

} // namespace gifimage

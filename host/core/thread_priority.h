#pragma once

namespace host {

// Scheduling priorities of threads, lowest first; tpNormal is the middle one.
enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

} // namespace host

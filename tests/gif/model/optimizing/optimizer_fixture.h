#pragma once
// What the optimiser tests share: the virtual clock on which animations are played, and the
// judgement that matters, whether an image still shows the same animation, in memory and once
// written and read back.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "gif/model/facade/image.h"
#include "host/threads/virtual_clock.h"
#include "tests/support/gif_builder.h"

namespace optimizertest {

using testsupport::Bytes;

class OptimizerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    host::TVirtualClock Clock;
};

std::unique_ptr<gifimage::TGIFImage> LoadBytes(const Bytes& bytes);

// Where what after shows first differs from what before shows, in words; nothing when the
// two show the same animation.
std::optional<std::string> AnimationChange(gifimage::TGIFImage& before, gifimage::TGIFImage& after);

// Optimises a copy of the animation in bytes with options and answers the copy; expects it to
// show the same as the original, both in memory and written and read back.
std::unique_ptr<gifimage::TGIFImage> OptimizedUnchanged(const Bytes& bytes,
                                                        gifimage::TOptimizeOptions options);

} // namespace optimizertest

#pragma once
// The display the pictures end up on. Its colour depth comes from the host (the calendar asks
// its window system); without a host it is 32 bits per pixel.

#include <functional>

namespace host::gdi {

using ScreenDepthHook = std::function<int()>;

// Installs the hook that answers the display's bits per pixel; an empty hook restores 32.
// Called on the main thread at start-up, before drawing begins.
void SetScreenDepthHook(ScreenDepthHook hook);

// Bits per pixel of the display: the hook's answer, or 32 without a hook or for an answer that
// is not a positive depth.
int ScreenDepth();

} // namespace host::gdi

#pragma once

namespace lumette {

// Registers the day pictures embedded in the program as resources of type "GIF", "Bild1" to
// "Bild32". Call it once at start-up, before any picture is opened.
void RegisterPictureResources();

} // namespace lumette

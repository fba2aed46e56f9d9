#pragma once
// The comments of an animation: text the file carries that no player shows.

#include <string>

namespace gifimage {

class TGIFDocument;

// Adds a comment of text (its lines split at line breaks) after those before the first picture.
// Raises when the animation has no frame to carry it.
void AddComment(TGIFDocument& document, const std::string& text);

// Removes every comment, of every frame.
void StripComments(TGIFDocument& document);

} // namespace gifimage

#pragma once
// Cutting, mirroring and turning a whole animation. Each works frame by frame on the frames as
// stored, without composing them: the frames' rectangles are cut or moved with their pixels,
// and every disposal acts on the same (moved) rectangle as before, so each picture the result
// shows is the input's picture cut, mirrored or turned. No colour changes.

namespace gifimage {

class TGIFDocument;

// Keeps the part of the logical screen from (left, top), width x height, clipped to the
// screen. A frame that lies wholly outside it stays (its delay still counts) as one transparent
// pixel that leaves the screen as it was. Raises when nothing of the screen is left.
void CropScreen(TGIFDocument& document, int left, int top, int width, int height);

// Mirrors left to right (horizontal) or top to bottom.
void FlipScreen(TGIFDocument& document, bool horizontal);

// Turns clockwise by quarterTurns quarters (any whole number; 1 is 90 degrees).
void RotateScreen(TGIFDocument& document, int quarterTurns);

} // namespace gifimage

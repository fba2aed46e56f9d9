#pragma once
// The pictures an earlier `gifimage frames` left in its folder, as its frames.json lists them,
// so that a new run into the same folder can take away those it does not write again: the
// folder then holds exactly what its frames.json says.

#include <string>
#include <vector>

namespace gifimage::cli {

// The picture names of the list at path: only names of the form the command writes (digits
// and .bmp, .png or .rgba), never a path, whatever the file holds. Nothing when there is no
// list.
std::vector<std::string> EarlierPictures(const std::string& path);

} // namespace gifimage::cli

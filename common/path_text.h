#pragma once

#include <string>
#include <string_view>

// True for ".\" and "./": the current folder, which the path screen never displays.
bool IsCurrentFolderPath(std::string_view path);

// The text a path field stores when the cursor leaves it: a folder path ends in a separator
// (the one the text already uses, else "\"), and a lone separator means no path at all.
std::string CommittedPathText(std::string text);

// Whether two path texts name the same folder in the same words: "\" and "/" count alike.
bool SamePathText(std::string_view a, std::string_view b);

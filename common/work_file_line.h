#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "field_widths.h"

// The columns of a work-file line, counted from 0: the key, the title, the recipe number (the
// title sorter's sort form has its record number there instead), and the database folder path
// from kWorkFolderStart to the end; the number field's blanks fill up to it.
// A key is made from a title and is never wider than it.
constexpr size_t kWorkKeyStart = 0, kWorkKeyWidth = kTitleWidth;
constexpr size_t kWorkTitleStart = kWorkKeyStart + kWorkKeyWidth, kWorkTitleWidth = kTitleWidth;
constexpr size_t kWorkNumberStart = 120, kWorkNumberWidth = 6;
constexpr size_t kWorkFolderStart = 130;

// Writes the key of a title at out (room for kTitleKeyRoom bytes, those after the key may be
// changed too) and returns its length, at most 60.
using TitleKey = std::function<size_t(std::string_view title, char* out)>;
constexpr size_t kTitleKeyRoom = 64;

// The most bytes WriteWorkLine writes for a folder path of this length.
constexpr size_t WorkLineMaxSize(size_t folderLength) {
  return 160 + folderLength;
}

// Writes the work-file line of a title with its CR LF at out and returns its end. It writes
// straight into the caller's buffer, as a pass over a million recipes needs; out must have room
// for WorkLineMaxSize(folder.size()) bytes.
char* WriteWorkLine(char* out, std::string_view title, const TitleKey& key, long long recipeNumber,
                    std::string_view folder);

// The work-file line shared by the duplicate finder and the title sorter's list form, made by
// WriteWorkLine with the key given and without the line's CR LF:
// columns 1-60 the key (upper case, blank-padded), 61-120 the title (blank-padded), 121-126 the
// recipe number through "##,###", 127-130 blanks, 131 on the database folder path. A CR or LF in
// the title becomes a blank, so it cannot split the line. A number too wide for its six
// columns is written whole (after a "%") and the blanks after it shrink, so no digit is lost.
std::string ListWorkLine(std::string_view key, std::string_view title, long long recipeNumber,
                         std::string_view folder);
// The same line appended to out, for writers that reuse one buffer.
void AppendListWorkLine(std::string& out, std::string_view key, std::string_view title,
                        long long recipeNumber, std::string_view folder);

// The line of DUPES.TXT and TITLES.TXT made from such a work-file line: the title (columns
// 61-120) in columns 1-60, a blank, the number columns and a blank in 62-68, the folder path
// from column 69. A number field wider than six columns is taken up to column 130 whole.
void AppendListReportLine(std::string& out, std::string_view workLine);

// The first 60 columns of a work-file line (the key), blank-padded.
std::string_view WorkLineKey(std::string_view workLine);

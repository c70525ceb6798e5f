#pragma once

#include <cstddef>

// The widths of an index record's text fields: a title holds at most 60 bytes, a category name
// at most 11. The work files, reports and screens that show them take their widths from here.
constexpr size_t kTitleWidth = 60;
constexpr size_t kCategoryWidth = 11;

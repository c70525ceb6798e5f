#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sort_entry.h"

// The sort-form line of a recipe: the cleaned title upper-cased in columns 1-60, the title in
// 61-120 (a CR or LF of it as a blank, so it cannot split the line), then the record number in
// INDEX.MME between two blanks.
void AppendSortWorkLine(std::string& out, std::string_view cleanedTitle,
                        std::uint64_t recordNumber);
// The line's title columns (61-120) alone: the cleaned title, a CR or LF of it as a blank,
// blank-padded to 60 bytes at field.
void WriteSortWorkTitle(char* field, std::string_view cleanedTitle);

// The most bytes of a sort-form line, without its line end.
constexpr size_t kSortWorkLineMaxSize = 120 + 22;
// The sort-form line made from its title columns (60 bytes), written at out (room for
// kSortWorkLineMaxSize bytes); returns its length.
size_t WriteSortWorkLine(char* out, const char* titleColumns, std::uint64_t recordNumber);
// The sort's entry of that line.
SortEntry SortWorkEntry(const char* titleColumns, std::uint64_t recordNumber);

// The record number at the end of a sort-form line (from column 121, blanks around it);
// nothing when the text there is not a number.
std::optional<std::uint64_t> SortLineRecordNumber(std::string_view line);

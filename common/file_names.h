#pragma once

#include <string>
#include <string_view>

struct Program;

// The work files, in the current folder.
constexpr const char* kWorkFileName = "TMP001.TXT";
constexpr const char* kSortedWorkFileName = "TMP001.SRT";

// The reports and lists, in the output folder.
constexpr const char* kTitlesListFileName = "TITLES.TXT";
constexpr const char* kDuplicateReportFileName = "DUPES.TXT";
constexpr const char* kZapReportFileName = "CAT.TXT";
constexpr const char* kNoCategoryListFileName = "NOCAT.TXT";

// The path of one of those in the run's output folder, as the files are opened and shown by it.
std::string OutputFile(const Program& program, std::string_view name);

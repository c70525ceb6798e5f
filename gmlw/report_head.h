#pragma once

#include <string>
#include <vector>

#include "gmlw_options.h"

// The four option lines that open the duplicate report and the titles list, each followed by
// an empty line, then one more empty line: nine lines.
std::vector<std::string> OptionLines(const GmlwOptions& options);
// The fourteen lines of DUPES.TXT before the first group.
std::vector<std::string> DuplicateReportHead(const GmlwOptions& options);
// The last line of DUPES.TXT.
std::string DuplicateReportEnd(long long duplicatesFound);

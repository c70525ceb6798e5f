#pragma once

#include <string>
#include <string_view>

// The work-file line and the report line of ListWorkLine and ListReportLine, appended to a
// buffer together with their CR LF. They give the same bytes, without a string and a picture
// formatting per line, which a pass over a million titles would feel.
void AppendWorkLine(std::string& out, std::string_view key, std::string_view title,
                    long long recipeNumber, std::string_view folder);
void AppendReportLine(std::string& out, std::string_view workLine);

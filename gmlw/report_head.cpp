/*
 * Builds the fixed text around the results: the option lines shared by both reports, and the
 * opening and closing lines of the duplicate report. Option values are echoed as the user's text,
 * while the yes or no reading of them decides the wording of the title.
 */
#include "report_head.h"

#include "formats.h"
#include "report_line.h"

std::vector<std::string> OptionLines(const GmlwOptions& options) {
  return {"      Ignore special characters such as !@#$%^&*() ? : <" + options.ignoreSpecial + ">",
          "",
          "      Ignore numerics such as 0123456789 ?           : <" + options.ignoreNumerics + ">",
          "",
          "      Include subset matches which start the same ?  : <" + options.includeSubsets + ">",
          "",
          "      Include recipes flagged for deletion ?         : <" + options.includeFlagged + ">",
          "",
          ""};
}

// The title and its blank line, the nine option lines and one more blank make 12 lines; the column
// heading supplies the rest.
std::vector<std::string> DuplicateReportHead(const GmlwOptions& options) {
  // Including flagged recipes does not count as inexact: it changes which recipes are gathered,
  // not how their titles are compared.
  bool inexact = options.IgnoreSpecial() || options.IgnoreNumerics() || options.IncludeSubsets();
  std::vector<std::string> head = {
      std::string("Potential duplicate Meal-Master (tm) 8.0x recipes found using the ") +
          (inexact ? "in" : "") + "exact method",
      ""};
  for (std::string& line : OptionLines(options)) head.push_back(std::move(line));
  head.push_back("");
  for (std::string& line : ReportHeading("Recipe Title")) head.push_back(std::move(line));
  return head;
}

std::string DuplicateReportEnd(long long duplicatesFound) {
  return FormatCount(duplicatesFound) + " potential duplicates found";
}

#include "json_summary.h"

#include <nlohmann/json.hpp>

#include "cp437.h"
#include "program.h"
#include "release.h"
#include "summary.h"

namespace {

// Keys in the order they are made, so the object reads as the text summary does.
using Json = nlohmann::ordered_json;

// A path text's bytes as the screen shows them: ASCII as it is, the bytes above 127 as their
// code page 437 characters.
std::string CharactersOf(const std::string& text) {
  std::string utf8;
  for (unsigned char c : text) {
    if (c < 128)
      utf8 += char(c);
    else
      utf8 += Cp437ToUtf8(c);
  }
  return utf8;
}

void Put(Json& object, const std::vector<Figure>& figures) {
  for (const Figure& figure : figures)
    std::visit([&](const auto& value) { object[figure.name] = value; }, figure.value);
}

}  // namespace

std::string SummaryJson(Program& program, const RunFigures& figures) {
  FileSystem& files = program.files;
  Json summary = Json::object();
  summary["program"] = program.profile.CommandName();
  summary["version"] = kReleaseVersion;
  if (program.options.restore) summary["restore"] = true;
  if (program.options.dryRun) summary["dry_run"] = true;
  Json databases = Json::array();
  for (const DatabaseFigures& database : figures.databases) {
    Json entry = {{"folder", CharactersOf(database.folder)},
                  {"path", files.HostName(database.folder)}};
    Put(entry, database.figures);
    databases.push_back(std::move(entry));
  }
  summary["databases"] = std::move(databases);
  Json totals = Json::object();
  Put(totals, figures.totals);
  summary["totals"] = std::move(totals);
  Json reports = Json::array();
  for (const std::string& name : figures.files)
    reports.push_back({{"name", name},
                       {"shown", CharactersOf(SummaryFileName(program, name))},
                       {"path", files.HostName(program.state.outputPath + name)}});
  summary["files"] = std::move(reports);
  // A host name that is no UTF-8 gets U+FFFD where its bytes are not, rather than no summary.
  return summary.dump(-1, ' ', true, Json::error_handler_t::replace);
}

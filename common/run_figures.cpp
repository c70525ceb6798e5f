#include "run_figures.h"

#include <cmath>
#include <optional>

#include "program.h"
#include "recipe_files.h"

std::vector<Figure>& RunFigures::Database(const std::string& folder) {
  for (DatabaseFigures& database : databases)
    if (database.folder == folder) return database.figures;
  databases.push_back({folder, {}});
  return databases.back().figures;
}

long long AddDatabases(Program& program, RunFigures& figures) {
  long long recipes = 0;
  VisitDatabases(program.files, program.state.pathGrid, [&](const std::string& folder, int, int) {
    std::vector<Figure>& database = figures.Database(folder);
    std::optional<std::uint64_t> length;
    try {
      length = program.files.FileLength(folder + "INDEX.MME");
    } catch (const TrappedError&) {
    }
    if (length) {
      std::uint64_t records = *length / kIndexRecordSize;
      long long held = records > 0 ? (long long)records - 1 : 0;
      database.push_back({"recipes", held});
      recipes += held;
    }
  });
  return recipes;
}

double Hundredths(double percent) {
  // As the number formats round.
  return double(std::llround(percent * 100)) / 100;
}

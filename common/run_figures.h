#pragma once

#include <string>
#include <variant>
#include <vector>

struct Program;

// The figures of a run as its summary has them, for a script to read: by database folder, in
// total, and the reports written to the output folder.
using FigureValue = std::variant<long long, double, bool, std::string>;

struct Figure {
  std::string name;  // "recipes_zapped"
  FigureValue value;
};

struct DatabaseFigures {
  std::string folder;  // the path text the run used
  std::vector<Figure> figures;
};

struct RunFigures {
  std::vector<DatabaseFigures> databases;
  std::vector<Figure> totals;
  std::vector<std::string> files;  // the reports, by their names in the OutputPath

  // The figures of a folder; a new entry after the others when it has none yet.
  std::vector<Figure>& Database(const std::string& folder);
};

// Every database folder the run visits, in its order, each with the recipes its index holds as
// the run leaves it ("recipes"; left out where the index cannot be looked at). Returns the
// recipes of them all.
long long AddDatabases(Program& program, RunFigures& figures);

// A percentage as the summary prints it, to the hundredth.
double Hundredths(double percent);

// Runs every folder under tests/cases as one test: its files, its keys, then its files and its
// screen (README.md there tells the layout). A failing case prints what differs as a diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch_terminal.h"
#include "command_line.h"
#include "gmlw_profile.h"
#include "output_streams.h"
#include "program_run.h"
#include "recipe_index.h"
#include "run_program.h"
#include "scripted_terminal.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

#ifndef RU_CASES_DIR
#define RU_CASES_DIR "tests/cases"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexTextEnding = ".recipes";
constexpr const char* kCategoryTextEnding = ".names";

// Binary mode keeps carriage returns and other control bytes, since trees are compared byte for
// byte. An unreadable file throws instead of passing for an empty one.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits at "\n" and drops one "\r" before it, so texts with either line end give equal lines:
// "a\r\n\r\nb" gives "a", "", "b". A final line end adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The files of a folder by their names relative to it ("SOUPS/INDEX.MME"), with their bytes.
// In a case folder a ".recipes" file stands for the index it describes, a ".names" file for the
// category file of those names, and ".keep" only keeps its folder; they come out as the run
// would see them.
using Tree = std::map<std::string, std::string>;

// A root that does not exist gives an empty tree, which is what lets a case leave out its "in" or
// "out" folder.
Tree ReadTree(const fs::path& root, bool caseFolder) {
  Tree tree;
  if (!fs::exists(root)) return tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).generic_string();
    if (entry.is_directory()) {
      // The trailing "/" marks a folder. Giving folders entries of their own means that an empty
      // one is created, and missed or reported, like a file.
      tree[name + "/"] = "";
      continue;
    }
    if (caseFolder && entry.path().filename() == ".keep") continue;
    std::string bytes = ReadFile(entry.path());
    if (caseFolder && EndsWith(name, kIndexTextEnding)) {
      // "SOUPS/INDEX.MME.recipes" is stored as "SOUPS/INDEX.MME", with the index bytes built from
      // the text.
      name.resize(name.size() - std::string(kIndexTextEnding).size());
      try {
        bytes = IndexFromText(bytes);
      } catch (const std::runtime_error& error) {
        throw std::runtime_error(entry.path().string() + ", " + error.what());
      }
    } else if (caseFolder && EndsWith(name, kCategoryTextEnding)) {
      name.resize(name.size() - std::string(kCategoryTextEnding).size());
      bytes = TestCategoryFile(Lines(bytes));
    }
    tree[name] = bytes;
  }
  return tree;
}

// The profiles are built on the first call and last as long as the process, so the returned
// reference stays valid.
const ProgramProfile& ProfileNamed(const std::string& name) {
  static const std::map<std::string, ProgramProfile> profiles = {
      {"gmlw", GmlwProfile()}, {"tndr", TndrProfile()}, {"vssl", VsslProfile()}};
  auto found = profiles.find(name);
  if (found == profiles.end()) throw std::runtime_error("no program " + name);
  return found->second;
}

// One key a line: a line is typed key by key, and a name in angle brackets is one key.
void ScriptKeys(const std::string& text, ScriptedTerminal& terminal) {
  static const std::map<std::string, std::string> named = {{"<ENTER>", keys::kEnter},
                                                           {"<ESC>", keys::kEsc},
                                                           {"<TAB>", keys::kTab},
                                                           {"<BACKSPACE>", keys::kBackspace},
                                                           {"<UP>", keys::kUp},
                                                           {"<DOWN>", keys::kDown},
                                                           {"<LEFT>", keys::kLeft},
                                                           {"<RIGHT>", keys::kRight},
                                                           {"<HOME>", keys::kHome},
                                                           {"<END>", keys::kEnd},
                                                           {"<PGUP>", keys::kPgUp},
                                                           {"<PGDN>", keys::kPgDn},
                                                           {"<INS>", keys::kIns},
                                                           {"<DEL>", keys::kDel},
                                                           {"<SHIFT-TAB>", keys::kShiftTab}};
  for (const std::string& line : Lines(text)) {
    if (line.empty() || line[0] == '#') continue;
    // "<>" is too short to be a key and is typed as text. For "<F10>" the substring from 2 of
    // length 5 - 3 gives "10". Names match in upper case only, so "<enter>" throws and is not
    // typed.
    if (line.size() > 2 && line.front() == '<' && line.back() == '>') {
      auto found = named.find(line);
      if (found != named.end())
        terminal.Key(found->second);
      else if (line[1] == 'F')
        terminal.Key(keys::F(std::stoi(line.substr(2, line.size() - 3))));
      else
        throw std::runtime_error("no key " + line);
    } else {
      terminal.Type(line);
    }
  }
}

// The lines of a and b with "-" before those only a has and "+" before those only b has,
// and up to two unchanged lines around each change.
std::string Diff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  size_t n = a.size(), m = b.size();
  // Bounds the table below: 2000 by 2000 lines still pass. The text returned is not empty, because
  // callers take an empty diff to mean equal lines.
  if (n * m > 4'000'000) return "(too long to compare line by line)\n";
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  // common[i][j] is the length of the longest common subsequence of a from line i and b from line
  // j. Filling from the ends has the three neighbours ready, and the extra row and column of zeros
  // stand for a text that has run out.
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  std::vector<std::string> out;
  std::vector<bool> changed;
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      out.push_back("  " + a[i++]);
      changed.push_back(false);
      ++j;
    } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
      out.push_back("- " + a[i++]);
      changed.push_back(true);
    } else {
      out.push_back("+ " + b[j++]);
      changed.push_back(true);
    }
  }
  std::string text;
  for (size_t k = 0; k < out.size(); ++k) {
    bool near = false;
    for (size_t d = k >= 2 ? k - 2 : 0; d <= k + 2 && d < out.size(); ++d)
      near = near || changed[d];
    if (near) text += out[k] + "\n";
  }
  return text;
}

// Tests the end of the path in any case, so "soups/index.bak" counts too. The cast matters:
// toupper is undefined for a negative char.
bool IsIndexName(const std::string& name) {
  std::string upper;
  for (char c : name) upper += char(std::toupper(static_cast<unsigned char>(c)));
  return EndsWith(upper, "INDEX.MME") || EndsWith(upper, "INDEX.BAK") ||
         EndsWith(upper, "INDEX.NEW");
}

// Called for files whose bytes differ, so an empty line diff means a difference that lines do not
// show, such as "\r\n" against "\n".
std::string FileDiff(const std::string& name, const std::string& expected,
                     const std::string& actual) {
  if (IsIndexName(name)) {
    std::string shown = Diff(Lines(IndexAsText(expected)), Lines(IndexAsText(actual)));
    return shown.empty() ? "(the same in text form; other bytes differ)\n" : shown;
  }
  std::string shown = Diff(Lines(expected), Lines(actual));
  return shown.empty() ? "(the same lines; their ends or other bytes differ)\n" : shown;
}

// A run's files as a case folder would hold them: indexes in their text form.
void WriteTree(const fs::path& root, const Tree& tree) {
  for (const auto& [name, bytes] : tree) {
    if (EndsWith(name, "/")) {
      fs::create_directories(root / name);
      continue;
    }
    // An ofstream creates no folders, and even root may not exist when the first entry is a file.
    fs::create_directories((root / name).parent_path());
    if (IsIndexName(name))
      std::ofstream(root / (name + kIndexTextEnding), std::ios::binary) << IndexAsText(bytes);
    else
      std::ofstream(root / name, std::ios::binary) << bytes;
  }
}

// Fills the run's folder from the case, runs the program there, reads the folder back and compares
// it with the input less "gone" plus "out". A malformed case throws, which googletest by default
// reports as a failure of that case.
void RunCase(const fs::path& folder) {
  auto optional = [&](const char* name, const std::string& otherwise) {
    return fs::exists(folder / name) ? ReadFile(folder / name) : otherwise;
  };
  ProgramRun run(ProfileNamed(Lines(ReadFile(folder / "program")).at(0)));
  // The shared files named in "inputs" first, then the case's own.
  Tree input;
  // merge keeps entries already present, so when two shared folders hold the same name the one
  // listed first wins.
  for (const std::string& shared : Lines(optional("inputs", "")))
    input.merge(ReadTree(folder.parent_path() / "inputs" / shared, true));
  // Assignment, unlike merge, lets the case's own file replace a shared one.
  for (auto& [name, bytes] : ReadTree(folder / "in", true)) input[name] = bytes;
  // The map's order puts "SOUPS/" before "SOUPS/INDEX.MME", so a folder is made before what it
  // holds.
  for (const auto& [name, bytes] : input) {
    if (EndsWith(name, "/"))
      run.folder.MakeFolder(name.substr(0, name.size() - 1));
    else
      run.folder.Write(name, bytes);
  }
  // A run without screens has no keys and no screen: what it writes to standard output stands
  // for the screen.
  const CommandLine command = ReadCommandLine(run.profile, Lines(optional("arguments", "")));
  const bool batch = command.action == CommandLine::Action::kBatch;
  if (!batch && command.action != CommandLine::Action::kScreens)
    throw std::runtime_error("the arguments ask for no run: " + command.problem);
  // Neither way of running below is handed these folders, so the option would otherwise be
  // silently ignored.
  if (!command.folders.empty()) throw std::runtime_error("a case runs in its own folder: no -C");
  int status;
  std::string screen;
  if (batch) {
    std::ostringstream out, err;
    // Standard error goes to a stream of its own and stays out of the compared text.
    OutputStreams streams(out, err, run.profile.CommandName());
    BatchTerminal terminal(streams, false);
    status = RunProgram(run.profile, terminal, run.files, command.run);
    screen = out.str();
  } else {
    ScriptKeys(ReadFile(folder / "keys"), run.terminal);
    status = run.Run();
    // Just the last frame is compared, so a case checks the screen as the program left it.
    screen = FrameText(run.terminal.LastFrame());
  }
  const std::string screenFile = batch ? "stdout" : "screen.txt";
  const Tree after = ReadTree(run.folder.Path(), false);

  // Input files that neither "gone" nor "out" names must come through unchanged. Each line of
  // "gone" removes one exact entry: a folder is written "SOUPS/", and its files need lines of
  // their own.
  Tree expected = input;
  for (const std::string& name : Lines(optional("gone", ""))) expected.erase(name);
  for (const auto& [name, bytes] : ReadTree(folder / "out", true)) expected[name] = bytes;

  // Saved before the checks, so a failing case leaves its results too. The case's old results are
  // removed first, or files from an earlier run would linger among the new ones.
  if (const char* keep = std::getenv("RU_CASE_ACTUAL")) {
    fs::path to = fs::path(keep) / folder.filename();
    fs::remove_all(to);
    WriteTree(to / "after", after);
    std::ofstream(to / screenFile, std::ios::binary) << screen;
  }

  EXPECT_EQ(status, std::stoi(optional("status", "0")));
  // A batch run uses its own terminal and reads no script, so these checks apply to screens alone.
  if (!batch) {
    EXPECT_TRUE(run.terminal.Finished()) << "the terminal was not handed back";
    EXPECT_EQ(run.terminal.PendingKeys(), 0u) << "keys of the script were never read";
  }
  // A case without this file expects no output at all. The comparison is of whole texts, line ends
  // included.
  std::string expectedScreen = optional(screenFile.c_str(), "");
  EXPECT_TRUE(screen == expectedScreen) << screenFile << " (- expected, + shown):\n"
                                        << Diff(Lines(expectedScreen), Lines(screen));
  for (const auto& [name, bytes] : expected) {
    auto found = after.find(name);
    if (found == after.end())
      ADD_FAILURE() << name << " is missing after the run";
    else if (found->second != bytes)
      ADD_FAILURE() << name << " differs (- expected, + written):\n"
                    << FileDiff(name, bytes, found->second);
  }
  // The loop above finds missing and changed entries; this one finds files and folders that
  // nothing expected, such as a temporary file left behind.
  for (const auto& [name, bytes] : after)
    if (!expected.count(name)) ADD_FAILURE() << name << " is left after the run";
}

// Defines TestBody itself, which the TEST macros would otherwise do, because the cases are known
// only at run time.
class CaseTest : public testing::Test {
 public:
  explicit CaseTest(fs::path folder) : folder_(std::move(folder)) {}
  void TestBody() override { RunCase(folder_); }

 private:
  fs::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* fixtures = std::getenv("RU_FIXTURES");
  fs::path root = fixtures ? fs::path(fixtures) / "cases" : fs::path(RU_CASES_DIR);
  std::vector<fs::path> folders;
  // Folders without a "program" file are no cases; this passes over the shared "inputs" folder
  // beside them.
  for (const auto& entry : fs::directory_iterator(root))
    if (fs::exists(entry.path() / "program")) folders.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the order of the tests the same from
  // run to run.
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    // Registration has to come before RUN_ALL_TESTS. The lambda copies the folder, as it is called
    // later, and googletest deletes the test it returns.
    testing::RegisterTest("Cases", folder.filename().string().c_str(), nullptr, nullptr, __FILE__,
                          __LINE__, [folder]() -> testing::Test* { return new CaseTest(folder); });
  }
  return RUN_ALL_TESTS();
}

/*
 * Builds a small current folder for one of the three tools, runs the tool in it through scripted
 * screens, and judges the files afterwards. A test calls WriteLayout, takes a snapshot, calls
 * RunCase, perhaps with a wrapped file system that interferes, and hands the snapshots to
 * ExpectOldOrNew. The tool value selects the profile, the options and the settings file, so these
 * must agree with each other.
 */
#include "case_layout.h"

#include <gtest/gtest.h>

#include "gmlw_profile.h"
#include "host_file_system.h"
#include "program_run.h"
#include "recipe_data.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

namespace reliability {

const std::vector<Tool>& AllTools() {
  static const std::vector<Tool> tools = {Tool::kVssl, Tool::kTndr, Tool::kGmlw};
  return tools;
}

ProgramProfile ProfileOf(Tool tool) {
  switch (tool) {
    case Tool::kVssl:
      return VsslProfile();
    case Tool::kTndr:
      return TndrProfile();
    case Tool::kGmlw:
      break;
  }
  return GmlwProfile();
}

std::string NameOf(Tool tool) {
  return tool == Tool::kVssl ? "vssl" : tool == Tool::kTndr ? "tndr" : "gmlw";
}

bool Rewrites(Tool tool) {
  return tool != Tool::kGmlw;
}

std::vector<std::string> OptionsOf(Tool tool) {
  switch (tool) {
    case Tool::kVssl:
      return {"Y", "Y", "N", "Y", "Y", "Y", "Y"};
    case Tool::kTndr:
      return {"Y", "Y", "Y", "N", "Y", "Y", ""};
    case Tool::kGmlw:
      break;
  }
  return {"Y", "Y", "N", "N", "Y", "N"};
}

void WriteLayout(const TempFolder& root, Tool tool, const std::string& cur,
                 const std::vector<std::string>& databases) {
  // A file beside the current folder, which ExpectOldOrNew later uses to show that nothing outside
  // was touched.
  root.Write("elsewhere/target", "outside the case's folders");
  root.MakeFolder(cur + "/OUT");
  std::vector<std::string> folders;
  int salt = 0;
  for (const std::string& db : databases) {
    // Gives each database a title of its own, "Zucchini Soup 1" and "Zucchini Soup 2", while the
    // other two titles repeat across databases.
    ++salt;
    // Unsorted titles, a category in the wrong case, an unknown one, a doubled one.
    root.Write(cur + "/" + db + "/INDEX.MME",
               IndexBytes({{"Zucchini Soup " + std::to_string(salt), {"soups", "Junk"}},
                           {"apple pie", {"Pies", "Pies"}},
                           {"Bean & Bacon Soup", {"Soups"}}}));
    root.Write(cur + "/" + db + "/CATFILE.MME", TestCategoryFile({"Soups", "Pies"}));
    folders.push_back(db + "\\");
  }
  root.Write(cur + "/" + ProfileOf(tool).settingsFile,
             SettingsText(OptionsOf(tool), "OUT\\", folders));
}

bool CaseRun::Showed(const std::string& text) const {
  for (const std::string& frame : frames)
    if (frame.find(text) != std::string::npos) return true;
  return false;
}

CaseRun RunCase(const TempFolder& root, Tool tool, const std::string& cur, const Wrap& wrap) {
  ProgramProfile profile = ProfileOf(tool);
  HostFileSystem host(root.PathOf(cur));
  // An empty wrap means the plain host file system is used.
  FileSystem& files = wrap ? wrap(host) : host;
  ScriptedTerminal terminal;
  StartProcessing(terminal).Key(keys::kEsc);
  CaseRun run;
  run.status = RunProgramScripted(profile, terminal, files);
  // Keys left over show that the run ended before it had read the whole script.
  run.pendingKeys = terminal.PendingKeys();
  for (const TextFrame& frame : terminal.Frames()) run.frames.push_back(FrameText(frame));
  return run;
}

// The database names are path prefixes inside the snapshots, so they count from the snapshots'
// root and not from the current folder as in WriteLayout. A failed ASSERT leaves this function at
// once, and later databases go unchecked.
void ExpectOldOrNew(const TreeSnapshot& before, const TreeSnapshot& after,
                    const TreeSnapshot& newIndexes, const std::vector<std::string>& databases) {
  for (const std::string& db : databases) {
    const std::string* now = FileIn(after, db + "/INDEX.MME");
    const std::string* old = FileIn(before, db + "/INDEX.MME");
    const std::string* fresh = FileIn(newIndexes, db + "/INDEX.MME");
    const std::string* backup = FileIn(after, db + "/INDEX.BAK");
    if (!old) {
      // A folder without its index is left as it is.
      for (const auto& [path, bytes] : before) {
        if (path.rfind(db + "/", 0) != 0) continue;
        const std::string* still = FileIn(after, path);
        EXPECT_TRUE(still && *still == bytes) << path << " changed";
      }
      continue;
    }
    ASSERT_TRUE(now) << db << " has no INDEX.MME";
    ASSERT_TRUE(fresh) << db;
    EXPECT_TRUE(*now == *old || *now == *fresh) << db << "/INDEX.MME is neither old nor new";
    // When the new index equals the old one, no backup is asked for, as the bytes cannot tell
    // whether a rewrite took place.
    if (*now == *fresh && *fresh != *old) {
      EXPECT_TRUE(backup && *backup == *old) << db << ": a new index without the old as backup";
    }
  }
  for (const auto& [path, bytes] : before) {
    if (path.rfind("elsewhere/", 0) != 0) continue;
    const std::string* now = FileIn(after, path);
    EXPECT_TRUE(now && *now == bytes) << path << " changed";
  }
  // The loop above finds changed or lost files, and this one finds added ones.
  for (const auto& [path, bytes] : after) {
    if (path.rfind("elsewhere/", 0) == 0) {
      EXPECT_TRUE(FileIn(before, path)) << path << " made";
    }
  }
}

}  // namespace reliability

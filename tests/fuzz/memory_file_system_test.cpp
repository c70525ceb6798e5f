/*
 * Checks the in-memory file system against the real one by running the same operations on both, so
 * the host supplies the expected results and none are written down here. Each operation is reduced
 * to a text, either a value or an error code, and afterwards both folder trees are turned into
 * text of one format and compared. Two smaller tests cover the memory side alone: handles that
 * stay usable after their file is replaced or deleted, and views of a file's first bytes.
 */
#include "memory_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "host_file_system.h"
#include "temp_folder.h"

namespace {

// What an operation gave: its value as text, or the code it failed with.
std::string Outcome(const std::function<std::string()>& operation) {
  // Only TrappedError becomes text to compare; another exception passes through and fails the
  // test.
  try {
    return operation();
  } catch (const TrappedError& error) {
    return "error " + std::to_string(error.code);
  }
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tree under a folder: every name with its contents ("/" for a folder).
std::string HostTree(const std::string& root) {
  std::string out;
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    paths.push_back(entry.path());
  // The directory iterator promises no order. Paths compare component by component, which puts a
  // folder's contents right behind it as the recursion in MemoryTree does: "a/b" comes before
  // "a.b", although '.' sorts before '/' in plain strings.
  std::sort(paths.begin(), paths.end());
  for (const auto& p : paths) {
    out += std::filesystem::relative(p, root).string();
    out += std::filesystem::is_directory(p) ? "/" : "=" + ReadBytes(p);
    out += "\n";
  }
  return out;
}

// Builds the same text as HostTree, depth first, but without sorting, so a match relies on List
// giving the names in byte order.
std::string MemoryTree(const MemoryFileSystem& files, const std::string& folder = "") {
  std::string out;
  for (const std::string& name : files.List(folder)) {
    std::string path = folder.empty() ? name : folder + "/" + name;
    // A name without file data counts as a folder. An empty file still has data and gives "name=",
    // not "name/".
    if (auto data = files.ReadFile(path)) {
      out += path + "=" + *data + "\n";
    } else {
      out += path + "/\n";
      out += MemoryTree(files, path);
    }
  }
  return out;
}

}  // namespace

// Every step runs on the real file system and on the memory one, set up alike; results, error
// codes and the trees afterwards must agree.
TEST(MemoryFileSystem, BehavesAsTheHostFileSystem) {
  TempFolder folder;
  HostFileSystem host(folder.Path());
  MemoryFileSystem memory(folder.Path());
  for (const char* name : {"Recipes", "recipes", "MM/DB1", "Empty"}) {
    folder.MakeFolder(name);
    memory.MakeFolder(name);
  }
  for (const char* name :
       {"Recipes/INDEX.MME", "recipes/index.mme", "MM/DB1/Index.Mme", "file.txt", "Old.prm"}) {
    // Each file holds its own name, so a read shows which of two spellings was opened. This needs
    // a disk that tells upper and lower case apart.
    folder.Write(name, name);
    memory.WriteFile(name, name);
  }
  // One character more than the 255 that common host file systems allow in a name.
  std::string longName(256, 'A');
  std::string manyNames;
  // 2^19 components of two characters each make a path of 1,048,576 characters.
  for (int i = 0; i < (1 << 19); ++i) manyNames += "A\\";
  using Step = std::function<std::string(FileSystem&)>;
  // The helpers from here on build steps that take the file system as an argument, so one step
  // runs on both. They capture by value because their parameters are gone by the time the step
  // runs.
  auto length = [](std::string path) {
    return Step([path](FileSystem& f) {
      auto n = f.FileLength(path);
      return n ? std::to_string(*n) : "missing";
    });
  };
  auto read = [](std::string path) {
    return Step([path](FileSystem& f) {
      auto file = f.Open(path, OpenMode::kRead);
      std::string bytes(size_t(file->Length()), '\0');
      file->ReadAt(0, bytes.data(), bytes.size());
      return bytes;
    });
  };
  auto write = [](std::string path, OpenMode mode, std::string bytes) {
    return Step([=](FileSystem& f) {
      auto file = f.Open(path, mode);
      file->Append(bytes.data(), bytes.size());
      // Offset 1 is the second byte, so "new" written to a fresh file ends up as "n*w".
      file->WriteAt(1, "*", 1);
      file->Close();
      return std::string("written");
    });
  };
  auto remove = [](std::string path) {
    // Success has no value to compare, so the comma expression yields a fixed word instead.
    return Step([path](FileSystem& f) { return f.Delete(path), std::string("deleted"); });
  };
  auto rename = [](std::string from, std::string to) {
    return Step([=](FileSystem& f) { return f.Rename(from, to), std::string("renamed"); });
  };
  auto replace = [](std::string from, std::string to) {
    return Step([=](FileSystem& f) { return f.Replace(from, to), std::string("replaced"); });
  };
  // The order matters, as steps build on what earlier ones left: new.txt is written, later moved
  // to mm\db1\index.bak, and that file then replaces old.prm. The second delete of INDEX.MME
  // expects the first to have removed it.
  const std::pair<const char*, Step> steps[] = {
      {"exact match first", read("recipes\\index.mme")},
      {"first in byte order", read("RECIPES\\INDEX.MME")},
      {"both separators", length("./mm/db1\\INDEX.MME")},
      {"missing file", length("MM\\DB1\\CATFILE.MME")},
      {"missing folder", length("MM\\DB2\\INDEX.MME")},
      {"file as a folder", length("FILE.TXT\\INDEX.MME")},
      {"folder as a file", length("EMPTY")},
      {"current folder", length(".\\")},
      {"parent of a folder", length("MM\\DB1\\..\\..\\FILE.TXT")},
      {"parent of a missing folder", length("NONE\\..\\FILE.TXT")},
      {"name too long", length(longName)},
      {"open a missing file", read("NONE.TXT")},
      {"open in a missing folder", read("NONE\\X")},
      {"open a folder", read("MM")},
      {"new name upper case", write("new.txt", OpenMode::kWrite, "new")},
      {"existing name kept", write("Old.PRM", OpenMode::kAppend, "+more")},
      {"read and write in place", write("file.txt", OpenMode::kReadWrite, "F")},
      {"write in a missing folder", write("NONE\\X", OpenMode::kWrite, "x")},
      {"write a folder", write("Empty", OpenMode::kWrite, "x")},
      {"write too long a name", write(longName, OpenMode::kWrite, "x")},
      {"rename never replaces", rename("new.txt", "OLD.PRM")},
      {"rename onto itself", rename("new.txt", "NEW.TXT")},
      {"rename a missing file", rename("none", "other")},
      {"rename into a missing folder", rename("new.txt", "NONE\\NEW.TXT")},
      {"rename a folder into itself", rename("MM", "MM\\DB1\\MM")},
      {"rename into another folder", rename("new.txt", "mm\\db1\\index.bak")},
      {"rename dot", rename(".", "X")},
      {"replace", replace("mm\\db1\\index.bak", "old.prm")},
      {"replace a folder", replace("file.txt", "EMPTY")},
      {"replace onto itself", replace("file.txt", "FILE.TXT")},
      {"delete", remove("MM\\DB1\\INDEX.MME")},
      {"delete a missing file", remove("MM\\DB1\\INDEX.MME")},
      {"delete a folder", remove("Empty")},
      {"delete in a missing folder", remove("NONE\\X")},
      {"drive letter", length("C:\\MM\\")},
      {"a NUL byte, which would cut the host path short", length(std::string("..\0X", 4))},
      {"a path far past the system's limit, refused at once", length(manyNames)},
  };
  // A plain reference, not a structured binding: clang 14 cannot capture a binding in a lambda.
  for (const auto& entry : steps) {
    const Step& step = entry.second;
    std::string onHost = Outcome([&] { return step(host); });
    EXPECT_EQ(Outcome([&] { return step(memory); }), onHost) << entry.first;
  }
  // Catches differences that no step returns, such as the case of a newly made name.
  EXPECT_EQ(MemoryTree(memory), HostTree(folder.Path()));
}

TEST(MemoryFileSystem, OpenFilesOutliveDeleteAndReplace) {
  MemoryFileSystem files;
  files.WriteFile("A", "first");
  files.WriteFile("B", "second");
  auto a = files.Open("A", OpenMode::kRead);
  // B's contents now go by the name A, while the handle opened before must still read the old five
  // bytes.
  files.Replace("B", "A");
  char bytes[5];
  EXPECT_EQ(a->ReadAt(0, bytes, 5), 5u);
  EXPECT_EQ(std::string(bytes, 5), "first");
  auto b = files.Open("A", OpenMode::kRead);
  files.Delete("A");
  // Six is the length of "second", which shows that the new open found the replacement.
  EXPECT_EQ(b->Length(), 6u);
  // Nothing is left: Replace took the name B away and Delete removed A.
  EXPECT_EQ(files.List(), std::vector<std::string>{});
}

TEST(MemoryFileSystem, ViewsShowTheFirstBytesOfAFileOpenForReading) {
  MemoryFileSystem files;
  files.WriteFile("INDEX.MME", "abcdef");
  auto file = files.Open("INDEX.MME", OpenMode::kRead);
  auto view = file->View(4);
  // Stops the test here on null, since the next line dereferences the view.
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Data()), size_t(view->Size())), "abcd");
  // Seven bytes are more than the six in the file, so there is no view, not a shorter one.
  EXPECT_EQ(file->View(7), nullptr);
  // Two bytes would fit; the open mode alone rules the view out.
  EXPECT_EQ(files.Open("INDEX.MME", OpenMode::kAppend)->View(2), nullptr);
}

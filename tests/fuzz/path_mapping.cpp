// Path texts through the path mapping: ParseDosPath, and HostPath of the real file system on a
// scratch folder against the in-memory one on the same tree. A text without a leading
// separator and without ".." components must name something inside the current folder.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "dos_path.h"
#include "fuzz_check.h"
#include "fuzz_target.h"
#include "host_file_system.h"
#include "memory_file_system.h"

namespace fs = std::filesystem;

namespace {

// Folders and files that differ only in case, a file where a folder is expected, a name with a
// byte above 127, and folders nested a few deep.
const char* const kFolders[] = {"Recipes", "recipes",    "MM",     "MM/DB1",
                                "sub",     "sub/deeper", "caf\x82"};
const char* const kFiles[] = {"Recipes/INDEX.MME",  "recipes/index.mme", "MM/DB1/INDEX.MME",
                              "MM/DB1/catfile.mme", "index.mme",         "Index.MME",
                              "file.txt",           "sub/deeper/x",      "caf\x82/INDEX.MME"};

// The same tree on the disk and in memory, with the same current folder path. It lives for the
// whole fuzzing process (libFuzzer gives the target no other place to keep it).
struct Scratch {
  Scratch() {
    folder = (fs::temp_directory_path() / ("ru-fuzz-paths-" + std::to_string(::getpid()))).string();
    fs::remove_all(folder);
    fs::create_directories(folder);
    memory.emplace(folder);
    for (const char* name : kFolders) {
      fs::create_directories(folder + "/" + name);
      memory->MakeFolder(name);
    }
    for (const char* name : kFiles) {
      std::ofstream(folder + "/" + name, std::ios::binary) << name;
      memory->WriteFile(name, name);
    }
    host.emplace(folder);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  std::string folder;
  std::optional<HostFileSystem> host;
  std::optional<MemoryFileSystem> memory;
};

std::optional<int> ErrorOf(auto&& operation) {
  try {
    operation();
  } catch (const TrappedError& error) {
    return error.code;
  }
  return std::nullopt;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

enum class Query { kLength, kOpen };

// What a read-only query gives: the length, "missing", or the code it failed with.
std::string Outcome(FileSystem& files, Query query, const std::string& text) {
  try {
    if (query == Query::kOpen) return std::to_string(files.Open(text, OpenMode::kRead)->Length());
    auto length = files.FileLength(text);
    return length ? std::to_string(*length) : "missing";
  } catch (const TrappedError& error) {
    return "error " + std::to_string(error.code);
  }
}

// A host path as the mapping must make it: the start, then one name per component, each the
// component itself or one that differs only in the case of a..z.
void CheckShape(const std::string& host, const std::string& start, const DosPath& dos) {
  if (dos.components.empty()) {
    FUZZ_CHECK(host == (start.empty() ? "/" : start));
    return;
  }
  FUZZ_CHECK(host.compare(0, start.size() + 1, start + "/") == 0);
  std::vector<std::string> names = Split(host.substr(start.size() + 1), '/');
  FUZZ_CHECK(names.size() == dos.components.size());
  for (size_t i = 0; i < names.size(); ++i)
    FUZZ_CHECK(EqualsIgnoringAsciiCase(names[i], dos.components[i]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  std::string text(reinterpret_cast<const char*>(data), size);

  DosPath dos;
  std::optional<int> parseError = ErrorOf([&] { dos = ParseDosPath(text); });
  if (parseError) {
    // Only a drive prefix and a byte no file name can hold are refused.
    FUZZ_CHECK(*parseError == 68 || *parseError == 64);
    FUZZ_CHECK((*parseError == 68) == (size >= 2 && text[1] == ':'));
    FUZZ_CHECK(*parseError == 68 || text.find('\0') != std::string::npos);
    for (bool forCreate : {false, true}) {
      FUZZ_CHECK(ErrorOf([&] { scratch.host->HostPath(text, forCreate); }) == parseError);
      FUZZ_CHECK(ErrorOf([&] { scratch.memory->HostPath(text, forCreate); }) == parseError);
    }
    return 0;
  }
  FUZZ_CHECK(dos.absolute == (size > 0 && IsPathSeparator(text[0])));
  std::string joined;
  for (const std::string& part : dos.components) {
    FUZZ_CHECK(!part.empty());
    for (char c : part) FUZZ_CHECK(!IsPathSeparator(c) && c != '\0');
    joined += part;
  }
  std::string withoutSeparators;
  for (char c : text)
    if (!IsPathSeparator(c)) withoutSeparators += c;
  FUZZ_CHECK(joined == withoutSeparators);

  // Does the text climb out of the current folder at some point?
  int depth = 0;
  bool climbs = false;
  for (const std::string& part : dos.components) {
    if (part == "..")
      climbs |= --depth < 0;
    else if (part != ".")
      ++depth;
  }
  bool inside = !dos.absolute && !climbs;

  // A host path too long for the system is refused as a bad file name, by both alike.
  for (bool forCreate : {false, true}) {
    std::string memoryPath, hostPath;
    std::optional<int> memoryError =
        ErrorOf([&] { memoryPath = scratch.memory->HostPath(text, forCreate); });
    FUZZ_CHECK(!memoryError || *memoryError == 64);
    if (!memoryError) CheckShape(memoryPath, dos.absolute ? "" : scratch.folder, dos);
    if (!inside) continue;
    std::optional<int> hostError =
        ErrorOf([&] { hostPath = scratch.host->HostPath(text, forCreate); });
    FUZZ_CHECK(hostError == memoryError);
    if (hostError) continue;
    CheckShape(hostPath, scratch.folder, dos);
    FUZZ_CHECK(hostPath == memoryPath);
  }
  if (!inside) return 0;

  // The in-memory file system must see the scratch tree as the real one does. Opening for
  // reading fails where the length fails, and with 53 where the file is missing.
  std::string length = Outcome(*scratch.host, Query::kLength, text);
  std::string opened = length == "missing" ? "error 53" : length;
  if (length.rfind("error", 0) != 0 && length != "missing")
    opened = Outcome(*scratch.host, Query::kOpen, text);
  for (auto [query, onHost] : {std::pair{Query::kLength, length}, {Query::kOpen, opened}}) {
    std::string inMemory = Outcome(*scratch.memory, query, text);
    if (onHost != inMemory)
      std::fprintf(stderr, "host: %s, memory: %s\n", onHost.c_str(), inMemory.c_str());
    FUZZ_CHECK(onHost == inMemory);
  }
  return 0;
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // name is relative to the folder; folders on the way are made.
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
  // The same as the system writes it (on Windows with its own separators).
  std::string HostPathOf(const std::string& name) const {
#ifdef _WIN32
    std::string path = PathOf(name);
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
#else
    return PathOf(name);
#endif
  }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void MakeFolder(const std::string& name) const;
  std::vector<std::string> List(const std::string& name = "") const;
  // A symbolic link named name that points at target (taken as written), a hard link, a
  // named pipe; the first and the last in place of a file of that name.
  void Link(const std::string& name, const std::string& target) const;
  void HardLink(const std::string& name, const std::string& existing) const;
  void MakePipe(const std::string& name) const;
  // The permission bits of a file.
  unsigned Mode(const std::string& name) const;
  void SetMode(const std::string& name, unsigned mode) const;

 private:
  std::string path_;
};

// The lines of a text, split at CR LF (the last line without one is kept if not empty).
std::vector<std::string> SplitCrLf(const std::string& text);
// A text of these lines, each ended by CR LF.
std::string CrLfText(const std::vector<std::string>& lines);

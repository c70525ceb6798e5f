// A work file of any bytes as the sort's run reader takes it, line by line through buffers of
// any size (the first input byte picks it), and each line's key and list line for the reports.
// The sorted file's own readers read through TextReader (the text_lines target).
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "line_files.h"
#include "memory_file_system.h"
#include "work_file_line.h"

namespace {

// Lines end at LF; a CR before it, or a CR that ends the file, belongs to the line end.
std::vector<std::string> WorkFileLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = next;
  }
  return lines;
}

std::string Columns(const std::string& line, size_t first, size_t last) {
  return line.size() < first ? "" : line.substr(first - 1, last - first + 1);
}

void CheckReportLine(const std::string& line) {
  std::string report;
  AppendListReportLine(report, line);
  std::string title = Columns(line, 61, 120);
  title.resize(60, ' ');
  std::string number = Columns(line, 121, 130);
  while (number.size() > 6 && number.back() == ' ') number.pop_back();
  if (number.size() < 6) number.resize(6, ' ');
  std::string rest = line.size() > 130 ? line.substr(130) : "";
  FUZZ_CHECK(report == title + " " + number + " " + rest);
  FUZZ_CHECK(WorkLineKey(line) == std::string_view(line).substr(0, 60));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  size_t bufferBytes = 1 + data[0] % 64;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  MemoryFileSystem files;
  files.WriteFile("TMP001.TXT", text);
  std::unique_ptr<FileHandle> file = files.Open("TMP001.TXT", OpenMode::kRead);
  LineReader reader(*file, bufferBytes);
  reader.Reset(0, text.size());
  std::vector<std::string> expected = WorkFileLines(text);
  for (const std::string& want : expected) {
    FUZZ_CHECK(reader.Next());
    std::string line(reader.Line(), reader.Length());
    FUZZ_CHECK(line == want);
    CheckReportLine(line);
  }
  FUZZ_CHECK(!reader.Next());
  file->Close();
  return 0;
}

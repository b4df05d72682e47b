#pragma once
// JsonLinesFile: appends one JSON record per line to a file, for a designer to read a session.
// A file it cannot write, or one whose last line was cut short (a crash mid-write), is reported
// once; the records still go on, to memory only when the file cannot take them.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class JsonLinesFile {
 public:
  JsonLinesFile() = default;
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  // Empty: no file (records are dropped after counting). Opens lazily, at the first record.
  void SetPath(std::string path);
  const std::string& Path() const { return path_; }
  // False when the record could not be written (already reported).
  bool Append(const nlohmann::ordered_json& record);
  size_t Written() const { return written_; }

 private:
  bool Open();
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  size_t written_ = 0;
};

}  // namespace sdk

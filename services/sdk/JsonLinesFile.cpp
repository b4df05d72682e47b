/*
 * Appends JSON records to a file, one per line, opening it at the first record. Append goes
 * through Open, and a failed open or write sets failed_, which turns later records away without
 * another log line until SetPath clears it.
 */
#include "services/sdk/JsonLinesFile.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace sdk {

JsonLinesFile::~JsonLinesFile() {
  if (file_) std::fclose(file_);
}

void JsonLinesFile::SetPath(std::string path) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  failed_ = false;
  path_ = std::move(path);
}

bool JsonLinesFile::Open() {
  if (file_) return true;
  if (failed_ || path_.empty()) return false;
  // Append mode keeps the records already there, and read access lets the last byte be checked
  // below.
  file_ = std::fopen(path_.c_str(), "a+b");
  if (!file_) {
    failed_ = true;
    engine::Log::Error("[Records] cannot write " + path_ + ": " + std::strerror(errno) +
                       "; this session's records are not kept");
    return false;
  }
  // A last line without its end was cut short: start on a fresh line so that no record is lost
  // into it, and say so once.
  if (std::fseek(file_, 0, SEEK_END) == 0 && std::ftell(file_) > 0 && std::fseek(file_, -1, SEEK_END) == 0) {
    const int last = std::fgetc(file_);
    // The stream was just read, and C requires a seek before it may be written.
    std::fseek(file_, 0, SEEK_END);
    if (last != '\n') {
      engine::Log::Warning("[Records] " + path_ + " ends in a damaged line; new records start on the next line");
      std::fputc('\n', file_);
    }
  }
  return true;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
  if (!Open()) return false;
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    engine::Log::Error("[Records] cannot write " + path_ + ": " + std::strerror(errno) +
                       "; this session's records are not kept");
    std::fclose(file_);
    file_ = nullptr;
    failed_ = true;
    return false;
  }
  ++written_;
  return true;
}

}  // namespace sdk

/*
 * Fetches a sheet range over the web and hands the parsed table to a callback. ReadFromSheet
 * builds the link, checks it and sends the request; the answer then passes the connection, status
 * and parse checks in turn. A failure at any of these is logged and gives the callback an empty
 * optional. The link carries the API key, so the messages here name it in its redacted form.
 */
#include "services/sheet/SheetReader.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/WebRequest.h"
#include "foundation/common/KeloLogger.h"

namespace {

const engine::LogChannel kLog("[SheetReader]");
const engine::Color kSheetYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr const char* kKeyParameter = "?key=";

// Every byte but the unreserved ones as %XX, so that a sheet name cannot change the address.
std::string Escaped(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char from a byte above 127 would index outside the digit table.
  for (const unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // The high four bits pick the first digit and the low four the second, so a space, 0x20,
      // becomes %20.
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

// Removes every slash at the end, so that joining the path does not produce a double one.
std::string WithoutTrailingSlash(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string SheetReader::GetLink(const std::string& serviceAddress, const std::string& apiKey,
                                 const std::string& sheetID, const std::string& sheetName) {
  return WithoutTrailingSlash(serviceAddress) + "/v4/spreadsheets/" + Escaped(sheetID) + "/values/" +
         Escaped(sheetName) + kKeyParameter + Escaped(apiKey);
}

std::string SheetReader::Redacted(const std::string& link) {
  // GetLink puts the key last, so cutting at the first marker drops the whole key.
  const size_t at = link.find(kKeyParameter);
  if (at == std::string::npos) return link;
  return link.substr(0, at) + kKeyParameter + "<redacted>";
}

void SheetReader::ReadFromSheet(const std::string& serviceAddress, const std::string& apiKey,
                                const std::string& sheetID, const std::string& sheetName, Callback callback) {
  const std::string link = GetLink(serviceAddress, apiKey, sheetID, sheetName);
  const std::string shown = Redacted(link);
  kLog.Info("Request data from: " + shown);
  // The web layer names an address it refuses in full; ours carries the key, so it is checked here.
  if (!engine::IsOpenableUrl(link)) {
    kLog.Error("Reading " + shown + " failed: not an http or https address");
    if (callback) callback(std::nullopt);
    return;
  }
  // The handler owns its copy of shown and the callback, so it does not depend on this call's
  // locals when the answer arrives.
  engine::WebRequest::Get(link, [shown, callback = std::move(callback)](const engine::WebResponse& r) {
    auto fail = [&](const std::string& why) {
      kLog.Error("Reading " + shown + " failed: " + why);
      if (callback) callback(std::nullopt);
    };
    // Tested before the status, since without an answer there is no status to report.
    if (r.result == engine::WebResponse::Result::ConnectionError) return fail("no answer (" + r.error + ")");
    if (!r.ok()) return fail("the service answered " + std::to_string(r.status));
    std::string why;
    std::optional<SheetData> data = SheetData::Parse(r.text, &why);
    if (!data) return fail(why);
    // Logged before the table is moved into the callback; rows with fewer than two cells have no
    // value to show.
    for (const auto& row : data->values)
      if (row.size() >= 2) KeloExtension::KeloLogger::Log("[Sheet value] " + row[0] + ": " + row[1], kSheetYellow);
    kLog.Info("Requested data from: " + shown);
    if (callback) callback(std::move(data));
  });
}

bool SheetReader::OpenLink(const std::string& serviceAddress, const std::string& apiKey, const std::string& sheetID,
                           const std::string& sheetName) {
  return engine::OpenUrl(GetLink(serviceAddress, apiKey, sheetID, sheetName));
}

#pragma once
// SheetReader: reads a range of a spreadsheet through the spreadsheet web service and hands it
// over as key/value rows. The service address, the API key and the sheet id are settings
// (MarloPublisher); the key never reaches the log.
#include <functional>
#include <optional>
#include <string>

#include "services/sheet/SheetData.h"

class SheetReader {
 public:
  // Nothing when the request failed, the service answered with an error, or the answer was not
  // the values JSON; why is in the log.
  using Callback = std::function<void(std::optional<SheetData> data)>;

  // serviceAddress + "/v4/spreadsheets/" + sheetID + "/values/" + sheetName + "?key=" + apiKey,
  // each part escaped for its place in the address.
  static std::string GetLink(const std::string& serviceAddress, const std::string& apiKey, const std::string& sheetID,
                             const std::string& sheetName);
  // The address as it may be logged: the key replaced.
  static std::string Redacted(const std::string& link);
  static void ReadFromSheet(const std::string& serviceAddress, const std::string& apiKey, const std::string& sheetID,
                            const std::string& sheetName, Callback callback);
  static bool OpenLink(const std::string& serviceAddress, const std::string& apiKey, const std::string& sheetID,
                       const std::string& sheetName);
};

// The publisher's copy is the same reader.
namespace MarloAPI {
using ::SheetData;
using ::SheetReader;
}  // namespace MarloAPI

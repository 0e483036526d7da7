#pragma once
// The report as one JSON object.

#include <string>

#include "cli/Session.h"

namespace cli {

// A minimal JSON writer: objects, arrays, strings, numbers, booleans.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view value);
  void Number(double value);  // non-finite numbers become null
  void Integer(long long value);
  void Bool(bool value);
  void Null();
  void Fixed(double value, int decimals);  // "%.*f", never "-0.0"
  const std::string& str() const { return out_; }

 private:
  void Separate();
  std::string out_;
  bool needComma_ = false;
};

// The form of the --json object; raised when a field changes meaning or goes.
inline constexpr int kJsonVersion = 1;

// "version", "mode", "displayInstant", "title", "tip", "icon", "rows", "values".
std::string ReportToJson(const Session& session);

}  // namespace cli

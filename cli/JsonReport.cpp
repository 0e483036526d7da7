#include "cli/JsonReport.h"

#include "cli/JsonValues.h"
#include "report/SafeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace cli {

void JsonWriter::Separate() {
  if (needComma_) out_ += ',';
  needComma_ = false;
}
void JsonWriter::BeginObject() {
  Separate();
  out_ += '{';
}
void JsonWriter::EndObject() {
  out_ += '}';
  needComma_ = true;
}
void JsonWriter::BeginArray() {
  Separate();
  out_ += '[';
}
void JsonWriter::EndArray() {
  out_ += ']';
  needComma_ = true;
}
void JsonWriter::Key(std::string_view key) {
  String(key);
  out_ += ':';
  needComma_ = false;
}
void JsonWriter::String(std::string_view text) {
  Separate();
  out_ += '"';
  // Printable ASCII without quote or backslash (every time and key the
  // almanac writes) goes as it is: the safe path and the escapes below
  // would leave each of its bytes unchanged.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; })) {
    out_.append(text);
    out_ += '"';
    needComma_ = true;
    return;
  }
  // JSON text is UTF-8 through the one safe path of the files we write:
  // bytes that are not become U+FFFD, bidirectional controls go; every
  // control character (C0, DEL, C1) is escaped, never raw.
  const std::string v = report::DataSafe(text);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto c = static_cast<unsigned char>(v[i]);
    if (c == 0xc2 && i + 1 < v.size() && static_cast<unsigned char>(v[i + 1]) < 0xa0) {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned char>(v[++i]));
      out_ += b;
      continue;
    }
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          out_ += b;
        } else {
          out_ += static_cast<char>(c);
        }
    }
  }
  out_ += '"';
  needComma_ = true;
}
void JsonWriter::Number(double v) {
  Separate();
  if (!std::isfinite(v)) {
    out_ += "null";
  } else {
    // The shortest text that reads back as the same double, the same on
    // every platform (the C runtimes' printf differ in the last digits).
    char b[40];
    const std::to_chars_result r = std::to_chars(b, b + sizeof b, v);
    out_.append(b, r.ptr);
  }
  needComma_ = true;
}
void JsonWriter::Fixed(double v, int decimals) {
  Separate();
  if (!std::isfinite(v)) {
    out_ += "null";
  } else {
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    // No "-0.0".
    if (b[0] == '-' && std::strspn(b + 1, "0.") == std::strlen(b + 1)) out_ += b + 1;
    else out_ += b;
  }
  needComma_ = true;
}

void JsonWriter::Integer(long long v) {
  Separate();
  out_ += std::to_string(v);
  needComma_ = true;
}
void JsonWriter::Bool(bool v) {
  Separate();
  out_ += v ? "true" : "false";
  needComma_ = true;
}

void JsonWriter::Null() {
  Separate();
  out_ += "null";
  needComma_ = true;
}

namespace {

void WriteRows(JsonWriter& w, const TextCanvas& canvas) {
  w.BeginArray();
  for (int r = 1; r <= 31; ++r) {
    const TextRow& row = canvas.rows()[static_cast<std::size_t>(r)];
    w.BeginObject();
    w.Key("row");
    w.Integer(r);
    w.Key("label");
    w.String(row.label.text);
    w.Key("value");
    w.String(row.value.text);
    w.Key("value2");
    w.String(row.value2.text);
    w.Key("colour");
    const TextCell& coloured = !row.value.text.empty() ? row.value : row.value2;
    w.String(coloured.text.empty() ? "white" : ColourName(coloured.colour));
    w.EndObject();
  }
  w.EndArray();
}

void WriteValues(JsonWriter& w, const report::ReportEngine& engine) {
  w.BeginObject();
  WritePhaseValues(w, engine);
  WritePlaceValues(w, engine);
  WritePhaseEventValues(w, engine);
  WriteDayEventValues(w, engine);
  WriteLunarDayValues(w, engine);
  w.EndObject();
}

}  // namespace

std::string ReportToJson(const Session& s) {
  JsonWriter w;
  w.BeginObject();
  w.Key("version");
  w.Integer(kJsonVersion);
  w.Key("mode");
  w.String(s.engine.values.live ? "live" : "simulated");
  w.Key("displayInstant");
  w.Number(s.engine.display.displayInstant);
  w.Key("title");
  w.String(s.shell.title);
  w.Key("tip");
  w.String(s.shell.tip);
  w.Key("icon");
  w.Integer(report::kFirstPhaseIconId + s.shell.iconIndex);
  w.Key("rows");
  WriteRows(w, s.canvas);
  w.Key("values");
  WriteValues(w, s.engine);
  w.EndObject();
  return w.str() + "\n";
}

}  // namespace cli

#include "records/logs/log_record_io.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "core/archive/stored_text_scrambler.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "records/dfd/cp_text.h"
#include "platform/state/process_state.h"

namespace pel::records::logs {

namespace {

// Installed once at start-up and replaceable by tests.
ApplicationKindNameSource g_kind_names;

ApplicationKindNameSource& kind_names() { return g_kind_names; }

std::string field_bytes(const std::uint8_t* field, int width) {
  const int n = std::min<int>(field[0], width - 1);
  return std::string(reinterpret_cast<const char*>(field + 1), static_cast<std::size_t>(n));
}

void put_bytes(std::uint8_t* field, int width, const std::string& bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(width - 1));
  std::memset(field, 0, static_cast<std::size_t>(width));
  field[0] = static_cast<std::uint8_t>(n);
  std::memcpy(field + 1, bytes.data(), n);
}

}  // namespace

void ReadScrambledShortString(const std::uint8_t* file_field, std::uint8_t* entry_field, int width) {
  std::string text = core::UnscrambleStoredText(field_bytes(file_field, width));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  put_bytes(entry_field, width, text);
}

void WriteScrambledShortString(const std::uint8_t* entry_field, std::uint8_t* file_field, int width) {
  put_bytes(file_field, width, core::ScrambleStoredText(field_bytes(entry_field, width)));
}

void PutShortString(std::uint8_t* field, int width, const std::string& utf8) {
  put_bytes(field, width, Utf8ToCp1250(utf8));
}

std::string GetShortString(const std::uint8_t* field, int width) {
  return Cp1250ToUtf8(field_bytes(field, width));
}

double GetDouble(const std::uint8_t* p) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  return std::bit_cast<double>(bits);
}

void PutDouble(std::uint8_t* p, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::string LogTimeText(double value) {
  core::DateTimeParts t;
  if (!core::DecodeDateTime(value, t)) return {};
  const auto two = [](int v) { return core::IntToStrPadLeft("0", v, 2); };
  return core::IntToStrPadLeft("0", t.year, 4) + "/" + two(t.month) + "/" + two(t.day) + " " + two(t.hour) +
         ":" + two(t.minute) + ":" + two(t.second);
}

void SetApplicationKindNameSource(ApplicationKindNameSource source) { kind_names() = std::move(source); }

std::string ApplicationKindName(int kind) {
  if (kind < 0 || kind > 19 || !kind_names()) return {};
  return kind_names()(kind);
}

}  // namespace pel::records::logs

namespace pel::records::logs {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the application kind names", [] { g_kind_names = nullptr; }, [] { return !g_kind_names; });
}  // namespace
}  // namespace pel::records::logs

/*
 * Keeps one process-wide list of numbers and offers a few independent lookups beside it.
 * GlobalIntList hands out the list itself, so a change made by one caller is seen by the next, and
 * ResetAppHelpers empties it. The registration at the end gives the process-state registry that
 * reset together with a test for emptiness. The two table lookups walk a fixed array and take the
 * first match, otherwise a default.
 */
#include "core/app/app_helpers.h"

#include "core/app/current_user.h"
#include "platform/state/process_state.h"

#include <algorithm>

namespace pel::core {

namespace {

struct AppHelperState {
  std::vector<std::int32_t> selected_numbers;
};

AppHelperState g_state;

AppHelperState& state() { return g_state; }

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Bytes outside A-Z and a-z pass unchanged, so the UTF-8 bytes of an accented letter must match
// exactly: "TEXT" equals "text", "Číslo" does not equal "číslo". The size test has to come first,
// because std::equal reads b for as long as a runs.
bool equal_ignoring_ascii_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace

std::unique_ptr<TSetFomType> TSetFomType::CreateWithType(const std::string& text) {
  auto t = std::make_unique<TSetFomType>();
  t->SearchText = text;
  return t;
}

void TParamFramu::AddSettings(std::unique_ptr<TFrameSettings> main,
                              std::unique_ptr<TFrameSettings> main1,
                              std::unique_ptr<TFrameSettings> s2,
                              std::unique_ptr<TFrameSettings> s3,
                              std::unique_ptr<TFrameSettings> s4,
                              std::unique_ptr<TFrameSettings> s5,
                              std::unique_ptr<TFrameSettings> s6) {
  // Assigning the whole array destroys the objects of an earlier call, so pointers got from At do
  // not outlive a second AddSettings.
  entries_ = {std::move(main), std::move(main1), std::move(s2), std::move(s3),
              std::move(s4),   std::move(s5),    std::move(s6)};
}

TFrameSettings* TParamFramu::At(std::size_t position) const {
  return entries_.at(position).get();
}

std::vector<std::int32_t>& GlobalIntList() { return state().selected_numbers; }

void ResetAppHelpers() {
  state().selected_numbers.clear();
}

std::int32_t CurrentUserId() {
  const std::optional<TCurrentUserFacts> user = CurrentUserFacts();
  return user ? user->ID : 0;
}

void MimeTypeByExtension(const std::string& file_name, std::string& mime) {
  if (file_name.empty()) return;
  mime.clear();
  const std::size_t slash = file_name.find_last_of("/\\");
  const std::size_t dot = file_name.rfind('.');
  // A dot before the last separator belongs to a folder: in "a.b/c" the dot is at 1 and the slash
  // at 3, so there is no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return;
  std::string ext = file_name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), ascii_upper);
  struct Entry {
    const char* ext;
    const char* mime;
  };
  static constexpr Entry kTable[] = {
      {".TXT", "text/plain"},
      {".PDF", "application/pdf"},
      {".DOC", "application/msword"},
      {".DOCX", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {".XLS", "application/vnd.ms-excel"},
      {".XLSX", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {".JPG", "image/jpeg"},
      {".JPEG", "image/jpeg"},
      {".PNG", "image/png"},
      {".GIF", "image/gif"},
      {".TIF", "image/tiff"},
      {".TIFF", "image/tiff"},
      {".RTF", "application/rtf"},
  };
  for (const auto& e : kTable) {
    if (ext == e.ext) {
      mime = e.mime;
      return;
    }
  }
}

int UserDataTypeCode(const std::string& type_name) {
  struct Entry {
    const char* name;
    int code;
  };
  static constexpr Entry kTable[] = {
      {"číselník", 3}, {"datumčas", 10}, {"datum", 9},   {"text", 2},
      {"číslo", 5},    {"příznak", 4},   {"soubor", 11}, {"čísloR", 6},
  };
  for (const auto& e : kTable) {
    if (equal_ignoring_ascii_case(type_name, e.name)) return e.code;
  }
  return 1;
}

}  // namespace pel::core

namespace pel::core {
namespace {
// The variable exists for its initialiser, which runs at static initialisation. g_state is defined
// earlier in the same source, so it is constructed before the registration.
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the application helpers", [] { ResetAppHelpers(); }, [] { return g_state.selected_numbers.empty(); });
}  // namespace
}  // namespace pel::core

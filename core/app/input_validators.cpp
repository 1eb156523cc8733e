#include "core/app/input_validators.h"

#include <cmath>

#include "core/app/char_classes.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::core {
namespace {

void report(const std::string& label, const std::string& text, TRecHlasErr& rec) {
  ReportCheckError("Chyba", label, text, rec);
}

std::string padded(std::string_view text, int width) {
  return PadLeftToWidth("0", TrimSpaces(text), width);
}

// The characters of the text that the test refuses, "mezera" for a blank
// when asked, each followed by a comma, the last comma dropped.
std::string refused_chars(std::string_view text, bool (*accepts)(char32_t, bool), bool dot,
                          bool name_blank) {
  std::string out;
  for (char32_t c : utf8_chars(text)) {
    if (accepts(c, dot)) continue;
    if (c == U' ' && !name_blank)
      out += "mezera,";
    else
      out += utf8_encode(c) + ",";
  }
  if (!out.empty()) out.pop_back();
  return out;
}

bool name_accepts(char32_t c, bool) { return IsNameChar(c); }

}  // namespace

bool IsDigitChar(char32_t c, bool allow_full_stop) {
  return IsDigitClass(c) || (allow_full_stop && c == U'.');
}

bool IsNameChar(char32_t c) { return IsNameTextChar(c); }

void RejectKeyNotInClass(char32_t& key, bool allow_full_stop) {
  if (!IsDigitChar(key, allow_full_stop)) key = 0;
}

bool ReportIfBlank(std::string_view text, const std::string& label, TRecHlasErr& rec) {
  if (!IsBlank(text)) return false;
  report(label, " Není vyplněno!", rec);
  return true;
}

bool ValidateAllowedChars(std::string_view text, bool required, bool allow_full_stop,
                          const std::string& label, TRecHlasErr& rec) {
  if (required && ReportIfBlank(text, label, rec)) return false;
  const std::string bad = refused_chars(text, IsDigitChar, allow_full_stop, false);
  if (bad.empty()) return true;
  report(label, ": obsahuje nepovolené znaky \"" + bad + "\"", rec);
  return false;
}

bool ValidateNameText(std::string_view text, bool required, const std::string& label,
                      TRecHlasErr& rec) {
  if (required && ReportIfBlank(text, label, rec)) return false;
  const std::string bad = refused_chars(text, name_accepts, false, true);
  if (bad.empty()) return true;
  report(label, ": obsahuje nepovolené znaky \"" + bad + "\"", rec);
  return false;
}

bool ValidateANText(std::string_view text, bool required, bool& value, std::string& message) {
  const std::string t = TrimSpaces(text);
  if (t.empty()) {
    if (required) {
      message = "Proměnná typu A/N není vyplněna";
      return false;
    }
    value = false;
    return true;
  }
  if (utf8_length(t) >= 2) {
    message = "Proměnná typu A/N je delší než jeden znak: " + t;
    return false;
  }
  const char c = t[0];
  if (c == 'A' || c == 'N' || c == 'a' || c == 'n') {
    value = c != 'N' && c != 'n';
    return true;
  }
  message = "Proměnná typu A/N obsahuje jiný znak: " + t;
  return false;
}

bool ValidateDateText(std::string& text, bool allow_empty_date, const std::string& label,
                      TRecHlasErr& rec) {
  const std::string typed = text;
  // "D.M.RR" is the shortest date typed.
  if (utf8_length(text) < 6) {
    report(label, ": není správně zadáno \"" + typed + "\"", rec);
    return false;
  }
  const std::string normalised = PadDotDateText(text);
  TYPDATUM date{};
  if (!DotTextToDate(normalised, allow_empty_date, date)) {
    report(label, ": není správně zadáno \"" + typed + "\"", rec);
    return false;
  }
  text = normalised;
  return true;
}

bool FindInPaddedList(std::string_view value, std::vector<std::string>& list, int width,
                      bool report_duplicate, int& index, const std::string& label,
                      TRecHlasErr& rec) {
  index = -1;
  if (width >= 1) {
    const std::string v = padded(value, width);
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i] = padded(list[i], width);
      if (list[i] == v) {
        if (report_duplicate) report(label, " (Duplicita)", rec);
        index = static_cast<int>(i);
        return true;
      }
    }
  }
  if (!report_duplicate) report(label, " (není v seznamu, není uvedeno)", rec);
  return false;
}

bool IsUniqueInList(std::string_view value, std::vector<std::string>& list, int width,
                    const std::string& label, TRecHlasErr& rec) {
  int index = -1;
  return !FindInPaddedList(value, list, width, true, index, label, rec);
}

bool ReportDuplicateValues(const std::vector<std::string>& list, int width,
                           const std::string& label, int& first_index, TRecHlasErr& rec) {
  if (width < 1) return true;
  // The single hits below go to a quiet copy: only the summary is shown.
  TRecHlasErr quiet = rec;
  quiet.ShowAtOnce = false;
  quiet.Text.clear();
  first_index = -1;
  std::vector<std::string> duplicates;
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    const std::string item = padded(list[i], width);
    std::vector<std::string> rest(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end());
    if (IsUniqueInList(item, rest, width, label, quiet)) continue;
    if (first_index == -1) first_index = static_cast<int>(i);
    if (IsUniqueInList(item, duplicates, width, label, quiet))
      duplicates.push_back(TrimSpaces(list[i]));
  }
  if (duplicates.empty()) return true;
  std::string joined;
  for (const std::string& d : duplicates) joined += (joined.empty() ? "" : ",") + d;
  report(label, ": Hodnota(-y) jsou duplicitní \"" + joined + "\"", rec);
  return false;
}

bool ValidateWholeOrHalfDays(const std::string& label, std::int32_t error_code, TRecHlasErr& rec,
                             double value) {
  rec.Code = error_code;
  const long double tenths = static_cast<long double>(value) * 10.0L;
  bool ok = IsWholeNumber(tenths);
  if (ok) ok = RoundHalfAwayToInt64(tenths) % 5 == 0;
  if (ok) return true;
  report(label,
         ": přípustné pouze celé dny nebo půlden\r\"" +
             TrimSpaces(FormatRealFixed(10, 1, false, value)) + "\"",
         rec);
  return false;
}

}  // namespace pel::core

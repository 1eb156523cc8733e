/*
 * Turns the text a user types for deduction kinds into a list of strings and tests single kinds
 * against that list. AskDeductionKinds repeats its dialog until ParseDeductionKindText can read
 * the text, which it trims, splits with SplitCommaText and checks entry by entry with WholeNumber.
 * DeductionKindAccepted then reads the finished list. The front entry sets the mode of the whole
 * list ("*", "0", "--" or a plain number), so the order of the entries matters.
 */
#include "reports/deductions/DeductionKinds.h"

#include <algorithm>
#include <charconv>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::reports::deductions {

std::vector<std::string> SplitCommaText(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  // A blank separates just as a comma does, so "1 10" gives two entries; two commas in a row give
  // an empty entry between them.
  const auto separator = [](char c) { return c == ',' || (static_cast<unsigned char>(c) <= ' ' && c != '\0'); };
  while (i < text.size()) {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    if (i >= text.size()) break;
    std::string entry;
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            entry += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        entry += text[i++];
      }
      while (i < text.size() && !separator(text[i])) entry += text[i++];
    } else {
      while (i < text.size() && !separator(text[i])) entry += text[i++];
    }
    out.push_back(entry);
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    if (i < text.size() && text[i] == ',') {
      ++i;
      // A comma at the very end still closes an empty last entry.
      std::size_t j = i;
      while (j < text.size() && static_cast<unsigned char>(text[j]) <= ' ') ++j;
      if (j >= text.size()) out.emplace_back();
    }
  }
  return out;
}

namespace {

std::optional<long long> WholeNumber(const std::string& text) {
  long long n = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes no plus sign, so it is skipped first. Text left after the digits, as in
  // "12a", or a number too large for long long gives nothing.
  if (begin != end && *begin == '+') ++begin;
  const auto [at, ec] = std::from_chars(begin, end, n);
  if (ec != std::errc() || at != end || begin == end) return std::nullopt;
  return n;
}

}  // namespace

TKindListParse ParseDeductionKindText(const std::string& typed) {
  TKindListParse out;
  const std::string text = core::TrimRepeated(",", core::TrimSpaces(typed), true, true);
  if (text.empty()) return out;
  bool exclusion = false;
  for (std::string entry : SplitCommaText(text)) {
    entry = core::TrimSpaces(entry);
    if (entry == "*") {
      out.entries = {"*"};
      return out;
    }
    const std::optional<long long> n = WholeNumber(entry);
    if (!n) {
      // One bad entry rejects the whole text: the kinds read so far are dropped, and the complete
      // trimmed text goes back for the message.
      out.entries.clear();
      out.invalid = text;
      return out;
    }
    if (*n < 0) exclusion = true;
    // Writing the number back drops leading zeros and a plus sign, so "01" becomes "1" and equals
    // the text DeductionKindAccepted makes from its int.
    out.entries.push_back(std::to_string(*n));
  }
  if (out.entries.size() == 1 && out.entries.front() == "0") return out;
  if (exclusion) out.entries.insert(out.entries.begin(), "--");
  return out;
}

std::optional<std::vector<std::string>> AskDeductionKinds() {
  std::string entry = "*";
  std::vector<std::string> list;
  for (;;) {
    const std::optional<std::string> typed = ::platform::dialog_host().ask_text(
        {.caption = "Zadejte druhy srážek pro pro sestavu",
         .prompt = "Zapište druh srážky a oddělte čárkou (např.: 1,10,22 nebo 01,5,11...* = všechny)",
         .initial = entry});
    if (!typed) {
      // A cancel takes the form of a typed 0, so both leave through the same message below.
      list = {"0"};
      break;
    }
    TKindListParse parsed = ParseDeductionKindText(*typed);
    if (parsed.invalid) {
      core::ShowInfoBox("Zadaný výběr \"" + *parsed.invalid + "\" je nesprávný, zadejte prosím znovu", 'W');
      entry.clear();
      continue;
    }
    // An empty text opens the dialog again.
    if (parsed.entries.empty()) {
      entry.clear();
      continue;
    }
    list = std::move(parsed.entries);
    break;
  }
  if (list.size() == 1 && list.front() == "0") {
    core::ShowInfoBox("Nejsou vybrány žádné druhy srážek, sestava se nevytvoří.", 'W');
    return std::nullopt;
  }
  return list;
}

bool DeductionKindAccepted(const std::vector<std::string>& list, int kind) {
  if (list.empty() || list.front() == "0") return false;
  if (list.front() == "*") return true;
  const std::string own = std::to_string(kind);
  // Behind "--" only the negative entries have an effect: {"--", "-22"} refuses 22 and takes 10.
  if (list.front() == "--") return std::find(list.begin(), list.end(), "-" + own) == list.end();
  return std::find(list.begin(), list.end(), own) != list.end();
}

}  // namespace pel::reports::deductions

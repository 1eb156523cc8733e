/*
 * Looks up a company's employees in a locally stored extract of the insolvency register and turns
 * the hits into styled report lines. An import unpacks the update extract into the data folder,
 * and loading then reads the base and the update from there, so new data takes effect only after
 * another load. Both lists hold lines of the form "birth number=entry", and the search prefers the
 * update over the base. Entries carry their fields between text tags, and dates are day counts in
 * which 0 means unknown.
 */
#include "services/isir/InsolvencyCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/app/program_settings.h"
#include "core/archive/zip_helpers.h"
#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/archive_settings.h"

namespace pel::services {
namespace {

constexpr const char* kContact = "\n\rKontaktujte firmu Kovra.";

void warn(const std::string& text) { platform::show_message(platform::kInfoCaption, text, 'W'); }

// The extract's lines (Windows-1250 text, CR LF or LF).
bool read_lines(const std::string& path, const std::string& entry, std::vector<std::string>& lines) {
  std::vector<std::uint8_t> bytes;
  // A read that throws is treated like one that returns false, so callers have a single failure
  // path. In both cases lines keeps its earlier content.
  try {
    if (!core::ReadFileOrZipEntry(path, entry, &bytes, GetArchiveSettings().isir_base_password)) return false;
  } catch (const std::exception&) {
    return false;
  }
  const std::string text =
      core::ToUtf8(core::CodeTable::Windows1250, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  lines.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack a line feed. A file that does end in one gives no extra empty line,
    // because start then equals the size and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

// "DD.MM.YYYY[ HH:MM[:SS]]" in the program's date format; 0 when unreadable.
core::TDateTime parse_date_time(std::string_view text) {
  const std::string t = core::TrimSpaces(text);
  const std::size_t space = t.find(' ');
  core::TYPDATUM date{};
  // Without a space, substr takes the whole text as the date. A date that cannot be read, or an
  // empty one, makes the whole value 0, whatever time follows.
  if (!core::ParseShortDate(t.substr(0, space), date) || core::IsEmptyDate(date)) return 0;
  core::TDateTime value = core::PackedDateToDateTime(date);
  if (space != std::string::npos) {
    int h = 0, m = 0, s = 0;
    // Two fields are enough, so the seconds may be missing. The time is added as a fraction of a
    // day: 06:00 gives 21600 / 86400 = 0.25. An invalid time is ignored and the date stands for
    // midnight.
    if (std::sscanf(t.c_str() + space + 1, "%d:%d:%d", &h, &m, &s) >= 2 && core::IsValidTime(h, m, s))
      value += (h * 3600 + m * 60 + s) / 86400.0;
  }
  return value;
}

// The last line of a list of more than one line is the extract's issue.
core::TDateTime take_date(std::vector<std::string>& lines) {
  // A list with a single line is taken as data without an issue date, so the line stays and the
  // date is 0.
  if (lines.size() <= 1) return 0;
  const core::TDateTime date = parse_date_time(lines.back());
  // The line is removed even if its date was unreadable; otherwise it would stay in the list as a
  // data line.
  lines.pop_back();
  return date;
}

// Upper case on both sides makes the comparison independent of letter case: "ab1=text" gives
// "AB1". A line without "=" is a key as a whole.
std::string key_of(const std::string& line) { return core::utf8_upper(line.substr(0, line.find('='))); }
std::string entry_of(const std::string& line) {
  const std::size_t eq = line.find('=');
  return eq == std::string::npos ? std::string{} : line.substr(eq + 1);
}

struct Found {
  std::string employee;
  std::string birth_number;
  std::string entry;
  core::TDateTime date = 0;
};

std::string date_time_text(core::TDateTime value) {
  core::DateTimeParts p;
  if (!core::DecodeDateTime(value, p)) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, " %d:%02d:%02d", p.hour, p.minute, p.second);
  return core::FormatShortDate(core::DateTimeToPackedDate(value)) + buf;
}

// The same time two calendar months earlier (the day kept within the month).
core::TDateTime two_months_before(core::TDateTime now) {
  core::DateTimeParts p;
  // If the date cannot be taken apart, 61 days stand in for the two months.
  if (!core::DecodeDateTime(now, p)) return now - 61;
  int month = p.month - 2, year = p.year;
  // January and February run into the previous year: from 15 January, month -1 becomes 11 and the
  // result is 15 November.
  if (month < 1) {
    month += 12;
    --year;
  }
  // From 30 April the day 30 does not exist in February, so it is lowered to 29 and, outside a
  // leap year, to 28. Day 28 exists in every month, which ends the loop.
  int day = p.day;
  while (day > 28 && !core::IsValidDateParts(year, month, day, true)) --day;
  // The whole-day part comes from the new date; the time of day is the fraction of now and is
  // carried over unchanged.
  return core::PackedDateToDateTime(core::PackDate(day, month, year)) + (now - std::floor(now));
}

}  // namespace

// Only the base is required. An update that is unreadable or too old gives a warning, but the
// result is still true and the search runs on the base alone.
bool LoadIsirData(const std::string& folder, TIsirData& data) {
  data = TIsirData{};
  if (!read_lines(folder + "OldRc.DTA", "OldRc.DTA", data.base)) {
    warn(std::string("Chyba, nelze načíst základní soubor s daty insolvenčního rejstříku.") + kContact);
    return false;
  }
  // Taking the date also removes the last line, so it must happen before the list is searched, and
  // only once.
  data.date = take_date(data.base);
  if (core::FileMaskExists(folder + "NewRc.DTA")) {
    if (!read_lines(folder + "NewRc.DTA", "NewRc.DTA", data.update)) {
      warn("Upozornění, nelze načíst soubor s aktualizací insolvenčního rejstříku.");
      data.update.clear();
      return true;
    }
    const core::TDateTime update_date = take_date(data.update);
    // An update of the same date as the base is kept. One with an unreadable date counts as 0 and
    // is dropped whenever the base has a date.
    if (data.date > update_date) {
      data.update.clear();
      warn("Soubor aktualizace je starý a nebude načten.");
    } else {
      data.date = update_date;
    }
  }
  return true;
}

// Returns the text between the first open tag and the first close tag. "TX_01.02.2026_TX" has its
// close tag at 13, so 13 - 0 - 3 = 10 characters come back. A missing tag, or a close tag that
// starts before the open one ends, gives an empty string.
std::string ExtractTagged(std::string_view open, std::string_view close, std::string_view entry) {
  const std::size_t a = entry.find(open);
  const std::size_t b = entry.find(close);
  if (a == std::string_view::npos || b == std::string_view::npos || b < a + open.size()) return {};
  return std::string(entry.substr(a + open.size(), b - a - open.size()));
}

// A missing archive gives false without an attempt to unpack. On success the extract lies under
// the name that LoadIsirData looks for.
bool ImportIsirUpdate(const std::string& archive, const std::string& folder) {
  // Only the update extract is taken, under its bare name.
  return core::FileMaskExists(archive) &&
         core::UnzipToFolder(archive, folder, "NewRc.DTA", "", "", GetArchiveSettings().isir_update_password, false);
}

bool IsirUpdateOverdue(core::TDateTime date, core::TDateTime now) {
  // Counts whole hours: exactly three days give 72 and are overdue, 71 hours and 59 minutes are
  // not. The tiny addition keeps a difference of 72 hours from falling to 71 through rounding. An
  // unknown date is never overdue.
  return date > 0 && std::floor((now - date) * 24.0 + 1e-9) >= 72;
}

// Collects the hits first and formats them afterwards, because the heading needs their number and
// the order depends on their dates.
std::vector<TIsirLine> RunIsirSearch(const TIsirData& data, const std::vector<std::string>& employees,
                                     core::TDateTime now, const std::string& company, const std::string& period) {
  using Style = TIsirLine::Style;
  // The first line of a birth number answers for it.
  const auto find = [](const std::vector<std::string>& list, const std::string& key) -> std::optional<std::string> {
    // A line with the right key but no "=" still counts as a hit with an empty entry. That differs
    // from no hit, so the base is not asked in its place.
    for (const std::string& line : list)
      if (key_of(line) == key) return entry_of(line);
    return std::nullopt;
  };
  // In days; an entry exactly 2000 days old is still reported.
  const core::TDateTime limit = now - 2000;
  std::vector<Found> found;
  for (const std::string& employee : employees) {
    const std::string key = key_of(employee);
    std::optional<std::string> entry = find(data.update, key);
    // The base is asked only if the update does not know the key. If the update's entry is then
    // too old, the employee is skipped without going back to the base.
    if (!entry) entry = find(data.base, key);
    if (!entry) continue;
    const core::TDateTime date = parse_date_time(ExtractTagged("TX_", "_TX", *entry));
    // An entry without a readable date is kept, since its age cannot be judged.
    if (date != 0 && date < limit) continue;
    found.push_back({employee, employee.substr(0, employee.find('=')), *entry, date});
  }
  std::vector<TIsirLine> out;
  if (found.empty()) {
    out.push_back({"V insolvenčním rejstříku není uveden žádný zaměstnanec firmy.", Style::Header});
  } else {
    // Sorted from oldest to newest and printed backwards, so the newest comes first. Employees
    // with equal dates appear in the reverse of their order in the input, and entries without a
    // date come last.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.date < b.date; });
    out.push_back({"Výpis za firmu " + company + " (období " + period + ") ", Style::Header});
    out.push_back({"V insolvenčním rejstříku jsou vedeny poslední údaje o těchto zaměstnancích ( počet :" +
                       std::to_string(found.size()) + " ):",
                   Style::Header});
    out.push_back({"", Style::Plain});
    const core::TDateTime mark = two_months_before(now);
    bool mark_pending = true;
    const std::string stars(28, '*');
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
      // The separator is written once, before the first entry older than the mark. It stands above
      // all entries if even the newest is older, and is left out if none is.
      if (mark_pending && it->date < mark) {
        out.push_back({"", Style::Plain});
        out.push_back({stars + " Údaje starší více než 2 měsíce ( do " +
                           core::FormatShortDate(core::DateTimeToPackedDate(mark)) + ")" + stars,
                       Style::Separator});
        out.push_back({"", Style::Plain});
        mark_pending = false;
      }
      out.push_back({entry_of(it->employee) + " rč: " + it->birth_number, Style::Employee});
      out.push_back({"Poslední zápis : " + ExtractTagged("TX_", "_TX", it->entry), Style::Plain});
      out.push_back({"Osoba v rejstříku : " + ExtractTagged("IX_", "_IX", it->entry), Style::Plain});
      out.push_back({"Spis : " + ExtractTagged("SX_", "_SX", it->entry), Style::Plain});
      out.push_back({"Popis : " + ExtractTagged("TPX_", "_TPX", it->entry), Style::Plain});
      out.push_back({"Odkaz : " + ExtractTagged("DX_", "_DX", it->entry), Style::Plain});
      out.push_back({"", Style::Plain});
    }
  }
  // Without a known issue date the two closing lines are left out, the time of the check included.
  if (data.date > 0) {
    out.push_back({"", Style::Plain});
    out.push_back({"Databáze z : " + date_time_text(data.date), Style::Plain});
    out.push_back({"Kontrolováno : " + date_time_text(now), Style::Plain});
  }
  return out;
}

}  // namespace pel::services

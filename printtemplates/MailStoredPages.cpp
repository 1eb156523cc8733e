/*
 * Carries a finished report's pages from output to sent record through one data set.
 * SavePagesToQjfFileSet fills the set and its header entries, CollectMailRecipients reads the "I"
 * entries back to find whom to write to, AnyPageSent looks at the "OD" entries, and SaveSentSetLog
 * stores the set on disk. The header entries are the shared state, so their names and formats must
 * stay the same in the writing and reading functions.
 */
#include "printtemplates/MailStoredPages.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "core/text/S_STR.h"
#include "reportengine/output/SestVystup.h"

namespace pel::printtemplates {
namespace {

std::optional<long> employee_number(const std::string& key) {
  const std::string t = core::TrimSpaces(key);
  // At most nine characters, sign included, so std::stol cannot overflow: the largest value is
  // 999999999. " 0123 " gives 123, and a lone sign is refused below.
  if (t.empty() || t.size() > 9) return std::nullopt;
  std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (std::size_t j = i; j < t.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(t[j]))) return std::nullopt;
  return std::stol(t);
}

}  // namespace

bool SavePagesToQjfFileSet(const reportengine::TSestVystup& output, int page, TQJFFileSetObject& set) {
  bool written = false;
  const int first = page < 0 ? 0 : page;
  const int last = page < 0 ? output.PageCount() - 1 : page;
  // The second condition makes a single page number past the end write nothing and return false.
  for (int p = first; p <= last && p < output.PageCount(); ++p) {
    std::string name, key;
    output.DefaultFileName(p, name, key);
    const std::optional<long> employee = employee_number(key);
    if (!employee) continue;
    std::string metafile;
    if (!output.WritePageMetafile(metafile, p, true)) continue;
    set.AddStream(std::make_unique<TByteStream>(metafile.begin(), metafile.end()));
    // The index is read after AddStream, so it is the new member's own; skipped pages leave no gap
    // in the numbering.
    const std::string k = std::to_string(set.StreamCount() - 1);
    set.SetHeaderValue("I" + k, std::to_string(*employee));
    set.SetHeaderValue("A" + std::to_string(*employee), k);
    // The blank marks the page as not sent: AnyPageSent trims it to nothing.
    set.SetHeaderValue("OD" + k, " ");
    written = true;
  }
  return written;
}

// "0226" gives "VL - 2026/02".
std::string MailSubjectForMonth(const std::string& mes) {
  if (mes.size() != 4) return "VL - " + mes;
  return "VL - 20" + mes.substr(2, 2) + "/" + mes.substr(0, 2);
}

std::vector<MailRecipient> CollectMailRecipients(const TQJFFileSetObject& set,
                                                 const std::function<std::optional<MailRecipient>(long)>& find) {
  std::vector<MailRecipient> out;
  std::set<long> seen;
  for (const std::string& entry : set.MemberEntries("I")) {
    const std::optional<long> id = employee_number(entry);
    // An ID counts as seen before `find` is asked, so an employee with several pages is looked up
    // once, even when unknown.
    if (!id || !seen.insert(*id).second) continue;
    if (std::optional<MailRecipient> r = find(*id)) {
      r->employee_id = *id;
      out.push_back(*r);
    }
  }
  return out;
}

bool AnyPageSent(const TQJFFileSetObject& set) {
  for (int i = 0; i < set.StreamCount(); ++i)
    if (!core::TrimSpaces(set.GetHeaderValue("OD" + std::to_string(i))).empty()) return true;
  return false;
}

std::optional<std::string> FreeSentSetName(const std::string& folder, int month, int year) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  char tail[16];
  std::snprintf(tail, sizeof tail, "_%02d%02d.LEF", month % 100, year % 100);
  for (int n = 1; n <= 999; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", n);
    // Plain concatenation, so `folder` must end with a separator, as kSentSetFolder does. February
    // 2026 gives 001_0226.LEF first.
    const std::string path = folder + number + tail;
    if (!std::filesystem::exists(path, ec)) return path;
  }
  return std::nullopt;
}

bool SaveSentSetLog(TQJFFileSetObject& set, const std::string& folder, int month, int year, std::string& message) {
  message.clear();
  std::string name = set.FileName();
  // A set that already has a file name is written there again; a new number is sought only for an
  // unnamed one.
  if (name.empty()) {
    const std::optional<std::string> free = FreeSentSetName(folder, month, year);
    if (!free) {
      char period[8];
      std::snprintf(period, sizeof period, "%02d%02d", month % 100, year % 100);
      message = "Odeslanou sadu nelze uložit - v adresáři " + folder + " je již 999 sad období " + period + ".";
      return false;
    }
    name = *free;
  }
  std::string error;
  if (!set.SaveToFile(name, false, &error)) {
    message = "Odeslanou sadu nelze uložit do souboru " + name + ".";
    return false;
  }
  return true;
}

}  // namespace pel::printtemplates

/*
 * Turns report records into cell texts, picks the records an export or action works on, and sorts
 * answer files into month folders. A cell key goes to the employee's master record, to a small
 * table of computed items or to the record's own items. A choice of records becomes the current
 * index list of the report list, held by an object that puts the former list back when it is
 * destroyed. The filing works on the disk and leaves its lines in the protocol it is given.
 */
#include "filings/jmhz/screens/JmhzReportScreen.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "filings/records/JmhzReportObjects.h"
#include "filings/records/JmhzReportList.h"
#include "platform/bytes/computed_items.h"
#include "records/dfd/Data_obj.h"

namespace pel::filings::jmhz::screens {

namespace fs = std::filesystem;

namespace {

// The columns whose text comes from the employee's master record.
constexpr std::array<const char*, 18> kMasterKeys = {
    "Y3f",   "Y1a", "Y1e",        "Y8abc", "Jmeno", "Y1b",  "UtvrS", "Y2abc",         "Y1f",
    "Y3j",   "Y10abc", "YVystupRev", "Y62m", "Y10d", "Y112a", "STR_RodneCisN", "YNarozenRev", "Y113a"};

bool IsMasterKey(const std::string& key) {
  return std::find(kMasterKeys.begin(), kMasterKeys.end(), key) != kMasterKeys.end();
}

// The result of the lookup is ignored, so a key that is not found leaves the text empty unless
// GetItemByKey wrote something into it.
std::string RecordItem(Type_JMHZHlas_obj& record, const std::string& key) {
  std::string text;
  double value = 0;
  (void)record.GetItemByKey(key, text, value);
  return text;
}

// Binary mode keeps the bytes as stored, so the later searches compare against the file's own
// content. An empty file still answers true, with an empty text; false means it could not be
// opened.
bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

}  // namespace

std::string JmhzFormTypeText(const std::string& code) {
  if (code == "0") return "Nezadáno";
  if (code == "R") return "Řádné";
  if (code == "S") return "Storno";
  if (code == "O") return "Opravné";
  return code;
}

namespace {

using CellFn = std::string (*)(Type_JMHZHlas_obj&);

// Without its employee a report answers his ID and name from its own
// items; his other columns stay empty.
constexpr auto kUnlinked = platform::MakeComputedItems<CellFn>({
    {"Y1e", [](Type_JMHZHlas_obj& r) { return std::to_string(r.Idzam()); }},
    {"Jmeno", [](Type_JMHZHlas_obj& r) { return RecordItem(r, "CF08"); }},
});

// The report's items shown otherwise than they are stored.
constexpr auto kShown = platform::MakeComputedItems<CellFn>({
    {"x3E80", [](Type_JMHZHlas_obj& r) { return JmhzFormTypeText(RecordItem(r, "3E80")); }},
    {"xZrus", [](Type_JMHZHlas_obj& r) { return std::string(r.CancelMark() != 0 ? "ZRUŠ" : ""); }},
});

}  // namespace

// The master keys are tested first, so a key of that set never reaches the record's own items.
// Without a master, "Y1e" gives the record's ID in digits, "Jmeno" gives its item "CF08", and
// "Y1b", for example, stays empty.
std::string JmhzCellText(Type_JMHZHlas_obj& record, const std::string& key, records::Type_Data_obj* master) {
  if (IsMasterKey(key)) {
    if (master != nullptr) return master->ItemText(key);
    const auto* item = kUnlinked.Find(key);
    return item ? item->fn(record) : std::string();
  }
  if (const auto* item = kShown.Find(key)) return item->fn(record);
  return RecordItem(record, key);
}

// The key comes from the numeric output of the lookup, not from its text. A failed lookup answers
// 0 just as an unbound record does, so 0 is no proof of either case alone.
std::int32_t JmhzRowKeyValue(Type_JMHZHlas_obj& record) {
  if (record.BoundEmployee() == nullptr) return 0;
  std::string text;
  double value = 0;
  if (!record.GetItemByKey("Y1e", text, value)) return 0;
  return static_cast<std::int32_t>(value);
}

bool JmhzNeedsDiscountFix(Type_JMHZHlas_obj& record) {
  records::Type_Data_obj* master = record.BoundEmployee();
  if (master == nullptr) return false;
  if (core::TrimSpaces(master->ItemText("Y2w")) == "CZ") return true;
  const std::string declaration = core::TrimSpaces(master->ItemText("Y23a"));
  return declaration == "2" || declaration == "3";
}

TJmhzChosenRecords::TJmhzChosenRecords(TExtObjectListJMHZHlas26& list, int selection_number)
    : TJmhzListExportData(&list, selection_number), list_(list) {}

// The former index list becomes current again before the last one is freed; the other order would
// free the list still in use.
TJmhzChosenRecords::~TJmhzChosenRecords() {
  RestoreIndex();
  list_.FreeLastIndexList();
}

// The export writer may restore early and the destructor calls this again. The flag lets the first
// call through and turns later ones into nothing, so an index list made current in between is not
// disturbed.
void TJmhzChosenRecords::RestoreIndex() {
  if (restored_) return;
  restored_ = true;
  TJmhzListExportData::RestoreIndex();
}

std::unique_ptr<TJmhzChosenRecords> ChooseJmhzRecords(TExtObjectListJMHZHlas26& list, int code,
                                                      const std::vector<std::int32_t>& row_keys) {
  core::TItemKey key;
  if (code >= 0 && code <= 5) {
    if (row_keys.empty()) {
      core::ShowWarningBox(kJmhzNothingChosen);
      return nullptr;
    }
    // The key function filters and sorts at once: false leaves the record out, true keeps it at
    // sort_key. It holds row_keys by reference, so it must not be kept longer than the caller's
    // vector.
    key = [&row_keys](core::TObject* item, std::int32_t& sort_key) {
      const std::int32_t value = JmhzRowKeyValue(*static_cast<Type_JMHZHlas_obj*>(item));
      const auto at = std::find(row_keys.begin(), row_keys.end(), value);
      if (at == row_keys.end()) return false;
      // The sort key is the position in row_keys. With keys 30, 10, 20 the record of employee 10
      // gets 1, so the list follows the grid and not the stored order. For a repeated key the
      // first position counts.
      sort_key = static_cast<std::int32_t>(at - row_keys.begin());
      return true;
    };
  } else if (code == 14) {
    key = [](core::TObject* item, std::int32_t& sort_key) {
      sort_key = 0;
      return JmhzNeedsDiscountFix(*static_cast<Type_JMHZHlas_obj*>(item));
    };
  } else {
    return nullptr;
  }
  const int number = list.CreateSortedIndexList(key, list.PrectiIndexOL());
  (void)list.NastavAktualIndexOL(number);
  return std::make_unique<TJmhzChosenRecords>(list, number);
}

// From "answer(3_2026).xml" the inner text is "3_2026", which gives month 3 and year 2026. Both
// outputs are cleared at the start and may hold out-of-range values when the answer is false, so
// use them only after true.
bool JmhzResultPeriodFromName(const std::string& path, int& month, int& year) {
  month = year = 0;
  const std::string name = fs::path(path).filename().string();
  const std::size_t open = name.find('(');
  const std::size_t close = name.find(')');
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) return false;
  const std::string inner = name.substr(open + 1, close - open - 1);
  const std::size_t bar = inner.find('_');
  if (bar == std::string::npos || bar < 1) return false;
  // Anything but one to six digits becomes 0, which the final range check refuses. The length
  // limit also keeps std::stoi from overflowing on a long row of digits.
  const auto number = [](const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
      return 0;
    return text.size() > 6 ? 0 : std::stoi(text);
  };
  month = number(inner.substr(0, bar));
  year = number(inner.substr(bar + 1));
  return month >= 1 && month <= 12 && year >= 1;
}

// Neither part is padded: year 2026 and month 3 give "26_3/", year 2005 and month 12 give "5_12/".
std::string JmhzResultsFolder(const std::string& dzmh_dir, int year, int month) {
  std::string dir = dzmh_dir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + std::to_string(year % 100) + "_" + std::to_string(month) + "/";
}

bool FileJmhzResults(const std::string& dzmh_dir, int year, int month, const std::string& month_element,
                     const std::string& year_element, const std::string& guid, core::TExtInfotext& protocol,
                     bool& heading_written) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::directory_iterator it(dzmh_dir, ec);
  if (ec) {
    core::ShowInfoBox(kJmhzResultsUnreadable, 'E');
    return false;
  }
  // The paths are collected before anything is moved, so the renames do not change the folder
  // while it is being walked.
  for (const fs::directory_entry& e : it) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (e.is_regular_file(ec) && ext == ".xml") files.push_back(e.path());
  }
  if (files.empty()) return false;
  std::sort(files.begin(), files.end());
  if (!heading_written) {
    protocol.AddLine(kJmhzResultsHeading, core::kLineHeading);
    heading_written = true;
  }
  protocol.AddLine("Počet importovaných souborů : " + std::to_string(files.size()), core::kLinePlain);
  // Only into the month folders below the DZMH folder, under the file's
  // own name: a name cannot lead anywhere else.
  const auto move_to = [&](const fs::path& file, int m) {
    const fs::path target = JmhzResultsFolder(dzmh_dir, year, m);
    std::error_code e;
    fs::create_directories(target, e);
    // A successful rename clears the error code and a failed one sets it, so the test below speaks
    // for the rename. An existing file of the same name in the month folder is replaced.
    fs::rename(file, target / file.filename(), e);
    if (e) protocol.AddLine("Soubor " + file.filename().string() + " nelze přesunout: " + e.message(), core::kLineError);
  };
  for (auto f = files.rbegin(); f != files.rend(); ++f) {
    int m = 0;
    int y = 0;
    if (JmhzResultPeriodFromName(f->string(), m, y)) {
      // A period in the name settles the matter: an answer of another year stays where it is, and
      // its content is not searched.
      if (y == year) move_to(*f, m);
      continue;
    }
    std::string text;
    if (!ReadText(*f, text)) continue;
    const bool period = text.find(month_element) != std::string::npos && text.find(year_element) != std::string::npos;
    // Both elements must be present, while the GUID is enough alone. The empty test is needed
    // because searching for an empty text succeeds in every file.
    if (period || (!guid.empty() && text.find(guid) != std::string::npos)) move_to(*f, month);
  }
  // True says that answers were found, not that one was moved.
  return true;
}

}  // namespace pel::filings::jmhz::screens

/*
 * Turns the 42-byte records of re-posted wage items into RePostedItem values and back, checks what
 * a user types or imports, and hands the items to the wage posting. Whether the file is read once
 * or kept held by RePostedItemsFile, its bytes go through the same parser. Screen rows are texts:
 * CheckRePostedRowsBeforeSave has to pass them before RePostedRowsToItems converts them, as the
 * conversion leaves out rows without a known employee without a word. PostRePostedItems takes the
 * stored items in their order and sets the employee's posting keys before his amounts.
 */
#include "accounting/engine/reposted_items.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <iterator>

#include "accounting/engine/wage_posting.h"
#include "accounting/engine/work_files.h"
#include "core/app/message_box.h"
#include "platform/bytes/record.h"
#include "platform/files/held_replace.h"
#include "platform/files/shared_file.h"
#include "records/layouts/educpol.h"

namespace pel::accounting {

using TRePostedRecord = ::platform::ByteRecord<educpol::kSize>;
// Parsing steps through the file by kRePostedRecordLength but copies the layout's size; if the two
// differed, a copy could run past the last record.
static_assert(educpol::kSize == kRePostedRecordLength, "a re-posted item is its layout's length");

namespace detail_reposted {

std::vector<RePostedItem> ParseRePostedItems(std::string_view bytes, const std::string& path) {
  // Zero bytes are a valid empty list, while 1 to 41 bytes cannot be a list at all and are
  // refused, so that a damaged file is not taken for an empty one.
  if (!bytes.empty() && bytes.size() < kRePostedRecordLength)
    throw AccountingIoError("Soubor " + path + " je poškozen (kratší než jedna věta)");
  std::vector<RePostedItem> items;
  // Integer division drops an incomplete tail: 100 bytes give 2 records and the last 16 bytes are
  // ignored.
  const std::size_t count = bytes.size() / kRePostedRecordLength;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data() + i * kRePostedRecordLength);
    // The record may start uninitialised because the copy below fills its whole length.
    TRePostedRecord r{::platform::ForOverwrite{}};
    std::copy_n(raw, r.kSize, r.Bytes().begin());
    RePostedItem item;
    item.employee_id = r.i32(educpol::ID_ZAM);
    item.new_centre = r.i32(educpol::NEW_CENTRE);
    item.wage_item = r.u8(educpol::WAGE_ITEM);
    item.amount = r.i32(educpol::AMOUNT);
    // Records of no employee are dropped here, so they are also gone from the file once a list
    // that was read is written back.
    if (item.employee_id > 0) items.push_back(item);
  }
  return items;
}

// Lays the records end to end without a header, so item 2 starts at byte 84. Only the four fields
// of RePostedItem are set; other content of a record that was read is not carried over.
std::vector<std::uint8_t> RePostedItemsBytes(const std::vector<RePostedItem>& items) {
  std::vector<std::uint8_t> bytes(items.size() * kRePostedRecordLength, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    TRePostedRecord r;
    r.set(educpol::ID_ZAM, items[i].employee_id);
    r.set(educpol::NEW_CENTRE, items[i].new_centre);
    r.set(educpol::WAGE_ITEM, items[i].wage_item);
    r.set(educpol::AMOUNT, items[i].amount);
    std::copy(r.Bytes().begin(), r.Bytes().end(), bytes.begin() + static_cast<std::ptrdiff_t>(i * kRePostedRecordLength));
  }
  return bytes;
}

}  // namespace detail_reposted

std::vector<RePostedItem> ReadRePostedItems(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AccountingIoError("Chyba přístupu k souboru " + path);
  // The stream buffer iterators take each byte as it is; formatted reading would skip bytes that
  // look like white space and shift the records.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw AccountingIoError("Chyba přístupu k souboru " + path);
  return detail_reposted::ParseRePostedItems(bytes, path);
}

struct RePostedItemsFile::Held {
  ::platform::SharedFile file;
};

namespace {

// Access and sharing are named once because the opening and the replacement in Write must ask for
// the same, or the hold would change after the first save.
constexpr auto kRePostedHeldAccess = ::platform::FileAccess::ReadWrite;
// Others may read the items (the accounting run does), never write them.
constexpr auto kRePostedHeldShare = ::platform::FileShare::Read;

// A sharing violation gets a text of its own since it passes when the other user closes the file;
// other errors share the general one.
std::string RePostedOpenRefusal(const std::string& path, ::platform::OpenError error) {
  if (error == ::platform::OpenError::SharingViolation)
    return "Soubor " + path + " je otevřen (blokován) jiným uživatelem - zkuste později ...";
  return "Chyba přístupu k souboru " + path;
}

}  // namespace

// Tries to open, then to create, then to open again. The second open is needed only when the file
// appeared between the first two calls; whatever error is left after that is thrown, so a
// constructed object has its file open.
RePostedItemsFile::RePostedItemsFile(std::string path) : path_(std::move(path)), held_(std::make_unique<Held>()) {
  ::platform::OpenError e = held_->file.open_existing(path_, kRePostedHeldAccess, kRePostedHeldShare);
  if (e == ::platform::OpenError::NotFound) {
    // Opening makes the empty file, as the list of the month starts; a
    // program making it in the same instant is found by the second open.
    e = held_->file.create_new(path_, kRePostedHeldShare);
    if (e == ::platform::OpenError::AlreadyExists)
      e = held_->file.open_existing(path_, kRePostedHeldAccess, kRePostedHeldShare);
  }
  if (e != ::platform::OpenError::None) throw AccountingIoError(RePostedOpenRefusal(path_, e));
}

// Defined here, where Held is a complete type, as the unique_ptr needs that to delete it.
// Destroying it ends the hold.
RePostedItemsFile::~RePostedItemsFile() = default;

std::vector<RePostedItem> RePostedItemsFile::Read() {
  const std::int64_t size = held_->file.size();
  if (size < 0) throw AccountingIoError("Chyba přístupu k souboru " + path_);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // Reads from offset 0, so Read can be repeated. A count other than the full size is an error,
  // because a partial buffer could still parse as a shorter, valid-looking list.
  if (size > 0 && held_->file.read_at(bytes.data(), bytes.size(), 0) != size)
    throw AccountingIoError("Chyba přístupu k souboru " + path_);
  return detail_reposted::ParseRePostedItems(bytes, path_);
}

// The new content goes in through the held file, not through a second open of the path, which the
// sharing mode chosen above would refuse for writing.
void RePostedItemsFile::Write(const std::vector<RePostedItem>& items) {
  std::string error;
  if (!::platform::replace_file_held(held_->file, detail_reposted::RePostedItemsBytes(items), kRePostedHeldAccess,
                                     kRePostedHeldShare, &error, ::platform::FileModeRule::DataFile))
    throw AccountingIoError("Chyba přístupu k souboru " + path_ + (error.empty() ? "" : ": " + error));
}

int AddRePostedItemsFromMonthlyItems(std::int32_t employee_id, std::int32_t posting_centre,
                                     const std::vector<MonthlyWageItem>& monthly, std::vector<RePostedItem>& items) {
  int added = 0;
  try {
    for (const MonthlyWageItem& m : monthly) {
      // Centre 0 means the item has no centre of its own. With posting centre 100, items at
      // centres 0, 100 and 200 add just the one at 200.
      if (m.centre == 0 || m.centre == posting_centre) continue;
      items.push_back({employee_id, m.centre, m.wage_item, m.amount});
      // Counted after the push, so the result matches the items really appended even when a push
      // throws.
      ++added;
    }
  } catch (const std::exception&) {
    // What was added stays: the caller saves a shorter list rather than none.
    core::ShowInfoBox("Chyba ve vytváření souboru přeúčtovaných mzdových položek.", 'E');
  }
  return added;
}

bool IsEnterableWageItem(int number) { return number == 6 || (number >= 10 && number <= 99); }

namespace reposted_detail {
bool AnyOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}
// Strips spaces only; tabs and other white space stay and make a number invalid.
std::string TrimmedText(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}
// A whole number of the text (trimmed), or nothing.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  const std::string t = TrimmedText(text);
  // Eleven characters hold a minus sign and ten digits, enough for every 32-bit value such as
  // -2147483648. The limit also keeps the sum below far from overflowing 64 bits.
  if (t.empty() || t.size() > 11) return std::nullopt;
  std::size_t at = t[0] == '-' ? 1 : 0;
  if (at == t.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; at < t.size(); ++at) {
    if (t[at] < '0' || t[at] > '9') return std::nullopt;
    v = v * 10 + (t[at] - '0');
  }
  return t[0] == '-' ? -v : v;
}
// Text that is no number and a number outside 32 bits both become 0, so a caller cannot tell them
// from a typed 0.
std::int32_t NumberOr0(std::string_view text) {
  const auto v = WholeNumber(text);
  return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<std::int32_t>(*v) : 0;
}
}  // namespace reposted_detail

// The order of the rules decides which message is shown. Item 80 in processing category 9 fails
// the rule for 80 and 81 first, so the text about category 9 does not appear for it.
std::optional<std::string> RePostedWageItemRefusal(int n, const RePostedEmployee& e) {
  using reposted_detail::AnyOf;
  const std::string number = std::to_string(n);
  const int kind = e.activity_kind;
  if (!IsEnterableWageItem(n)) return "Mzdová položka M" + number + " nelze zadat.";
  if ((n == 80 || n == 81) && e.processing_category != 1 && e.processing_category != 2)
    return "MP 80 a 81  lze zadat jen u kategorie zpracování 1 a 2.";
  if (e.processing_category == 9 && AnyOf(n, {6, 63, 65, 66, 77, 80, 81, 87, 88, 89}))
    return "U hromadných brigád nelze zadat MP 6,63,65,66,77,80,81,87,88,89";
  // Item 6 passes with rebate 1, 2 or 7, for example, and is refused with 0 and with 3 to 6.
  if (n == 6 && (e.rebate == 0 || (e.rebate >= 3 && e.rebate <= 6)))
    return "Zaměstnanec neuplatňuje slevu, nelze zadat opravu daň.bonusu";
  // 70 lies inside the range IsEnterableWageItem accepts, so it needs this refusal of its own.
  if (n == 70) return "MP " + number + " nelze zadat..zrušena";
  if (n == 60 && kind != 1)
    return "Odměna z dohody o činnosti pouze pro A3f-DruhCinnosti=1(dohoda o pracovní činnosti)";
  if (n == 61 && kind != 2 && kind != 22)
    return "Odměna z dohody o provedení práce pouze pro A3f-DruhCinnosti=2(dohoda o provedení práce)";
  if (kind == 8 && n != 78 && n != 95) return "U pronajatých zaměstnanců lze zadat pouze MP 78, MP 95 ";
  if (n == 65 && !(kind == 3 && e.concurrent == 0))
    return "MP 65 lze zadat pouzem u druhu činnost = 3 (společmíků) a nelze zadat v souběhu";
  if (n == 66 && kind != 4)
    return "Odměny členu stat.org. lze zadat jen pouze u členů.stat.org - druhu činnosti = 4";
  if (n == 47 && kind != 0 && kind != 4)
    return "Podil na zisku členů stat.org lze zadat pouze u druhu činnosti 0 nebo 4";
  if (n == 49 && kind != 7) return "Odměny jednatele lze zadat pouze u činnosti 7";
  if (kind == 4 && !AnyOf(n, {47, 58, 59, 66, 71, 72, 73, 80, 81, 87, 88, 89, 91, 92, 94, 95, 96}))
    return "U druhu činnost = 4 (statutáři) lze zadat pouze MP 47,58,59,66,71..73,80,81,87..89,91,92,94,95,96 ";
  if (n == 78 && kind != 8) return "MP 78 lze zadat pouze u pronajatých zaměstnanců ( drun činnosti = 8 )";
  // Item 95 is in the list allowed for kind 4 above, so the concurrent case is caught here, before
  // the general concurrent rule would answer with its less specific text.
  if (kind == 4 && n == 95 && e.concurrent == 1)
    return "U druhu činnost = 4 (statutáři) lze zadat pouze MP 95 pouze, když není v souběhu.";
  if (e.concurrent == 1 && AnyOf(n, {6, 63, 65, 77, 87, 88, 89, 94, 95}))
    return "U vedlejší činnosti nelze zadat MP 6,63,65,77,87,88,89,94 a 95";
  return std::nullopt;
}

std::optional<std::string> RePostedAmountRefusal(std::string_view text) {
  const std::string t = reposted_detail::TrimmedText(text);
  if (t.empty() || t == "0" || t == "-") return std::string("Pozor nulová částka !!!");
  return std::nullopt;
}

// The upper bound matters because WholeNumber returns 64 bits: 3000000000 parses but has no 32-bit
// value, so it counts as no number.
std::optional<std::int32_t> RePostedPersonalNumber(std::string_view text) {
  const auto v = reposted_detail::WholeNumber(text);
  if (!v || *v <= 0 || *v > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

// Stops at the first bad row, so the user mends one row at a time. An unset lookup counts as
// finding nobody, which refuses the row.
std::optional<RePostedRowRefusal> CheckRePostedRowsBeforeSave(const std::vector<RePostedRow>& rows,
                                                              const RePostedEmployeeLookup& employee) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto number = RePostedPersonalNumber(rows[i].personal_number);
    const int row = static_cast<int>(i);
    if (!number) return RePostedRowRefusal{row, "Nezadané os. číslo"};
    if (!employee || employee(*number) == nullptr)
      return RePostedRowRefusal{row, "Zaměstnanec s os. číslem " + std::to_string(*number) +
                                         " ve mzdách nenalezen, řádek nelze uložit."};
  }
  return std::nullopt;
}

std::vector<RePostedItem> RePostedRowsToItems(const std::vector<RePostedRow>& rows,
                                              const RePostedEmployeeLookup& employee) {
  std::vector<RePostedItem> items;
  for (const RePostedRow& r : rows) {
    const auto number = RePostedPersonalNumber(r.personal_number);
    const RePostedEmployee* e = number && employee ? employee(*number) : nullptr;
    if (e == nullptr) continue;
    // The record keeps the wage item in one byte. A value outside 0 to 255 is stored as 0, because
    // a plain cast would turn 300 into 44, a different item.
    const std::int32_t item = reposted_detail::NumberOr0(r.wage_item);
    items.push_back({e->employee_id, reposted_detail::NumberOr0(r.new_centre),
                     static_cast<std::uint8_t>(item >= 0 && item <= 255 ? item : 0),
                     reposted_detail::NumberOr0(r.amount)});
  }
  return items;
}

bool CheckImportedRePostedRows(std::vector<std::vector<std::string>>& grid, const RePostedEmployeeLookup& employee,
                               const std::function<std::optional<std::string>(int wage_item)>& abbreviation,
                               std::vector<RePostedImportLine>& lines) {
  lines.push_back({"Doplňují se navazující údaje", false});
  // Finds a column by its trimmed title in row 0, so the columns may stand in any order; the first
  // match wins and -1 means absent.
  auto column = [&](std::string_view name) -> int {
    if (grid.empty()) return -1;
    for (std::size_t c = 0; c < grid[0].size(); ++c)
      if (reposted_detail::TrimmedText(grid[0][c]) == name) return static_cast<int>(c);
    return -1;
  };
  const int number_col = column("Hms00"), name_col = column("Jmeno"), abbreviation_col = column("ZkrMP"),
            item_col = column("Hms04");
  // Checked before any row is touched, so a refused file leaves the grid unchanged.
  if (number_col < 0 || name_col < 0 || abbreviation_col < 0 || item_col < 0) {
    lines.push_back({"Chybný soubor mzdových položek, import nebude proveden", true});
    return false;
  }
  // Imported rows may be shorter than the heading; the row is widened to the wanted column before
  // the cell is used.
  auto cell = [](std::vector<std::string>& row, int c) -> std::string& {
    if (static_cast<int>(row.size()) <= c) row.resize(static_cast<std::size_t>(c) + 1);
    return row[static_cast<std::size_t>(c)];
  };
  // Goes from the bottom up so that erasing a row does not shift those still to be checked, and
  // the row number in a message is still the one in the imported file's grid. Row 0, the heading,
  // is left out. The grid has at least that row here, since an empty one has already failed the
  // column check, so size() - 1 cannot wrap round.
  for (std::size_t r = grid.size() - 1; r >= 1; --r) {
    std::vector<std::string>& row = grid[r];
    const std::string text = reposted_detail::TrimmedText(cell(row, number_col));
    const auto number = RePostedPersonalNumber(text);
    // A row that names no employee at all never reaches the grid either.
    if (!number) {
      lines.push_back({"Odstraněna data řádku " + std::to_string(r) + ": os. číslo \"" + text +
                           "\" není platné číslo zaměstnance",
                       true});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(r));
      continue;
    }
    const RePostedEmployee* e = employee ? employee(*number) : nullptr;
    if (e == nullptr) {
      lines.push_back(
          {"Odstraněna data pro zaměstnance: " + std::to_string(*number) + "- zaměstnanec ve mzdách nenalezen", true});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(r));
      continue;
    }
    cell(row, name_col) = e->name;
    const std::int32_t item = reposted_detail::NumberOr0(cell(row, item_col));
    // When no abbreviation is found, the cell keeps what the import brought.
    if (item >= 1 && item <= 98 && abbreviation)
      if (const auto a = abbreviation(item)) cell(row, abbreviation_col) = *a;
  }
  return true;
}

void PostRePostedItems(WagePosting& posting, AccountingRunContext& context, const std::vector<RePostedItem>& items,
                       const std::function<const WageEmployee*(std::int32_t)>& employee, int plant) {
  const WageEmployee* previous = nullptr;
  for (const RePostedItem& item : items) {
    const WageEmployee* e = employee(item.employee_id);
    if (!e || item.new_centre == 0) continue;
    // Keys are set again only when the employee differs from the last one posted. Items ordered A,
    // A, B, A set them three times, so grouping by employee saves work but is not required.
    // Skipped items leave the keys and the remembered employee as they are.
    if (e != previous) SetWagePostingKeys(context, *e, plant);
    previous = e;
    posting.PostRePostedItem(*e, item.wage_item, item.amount, item.new_centre);
  }
}

}  // namespace pel::accounting

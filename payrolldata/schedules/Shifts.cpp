/*
 * Holds a shift definition as a raw record and reaches its fields through a table that gives each
 * item key a read and a write function. The list fills itself from a file whose records are longer
 * than what a definition keeps; the bytes before the position field are copied, and the position
 * follows from the record's place in the file. Load settles the file name, filters the records and
 * sorts them by identifier. SaveAll builds the bytes of the whole table in memory and hands them
 * over at once.
 */
#include "payrolldata/schedules/Shifts.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

std::string Fixed2(double v, char separator) {
  char buf[64];
  // to_chars writes a point whatever the locale, so replacing that one character is enough: 6.3
  // becomes "6.30" and then "6:30".
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  std::string s(buf, r.ptr);
  std::replace(s.begin(), s.end(), '.', separator);
  return s;
}

// "6:30", "6,30", " 6.3 " as 6.30; false when it is no number.
bool ParseHoursText(std::string_view text, double& out) {
  std::string s;
  for (char c : text) {
    if (c == ' ') continue;
    s += (c == ':' || c == ',') ? '.' : c;
  }
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up, so "6:30h" is refused. By then out may already hold 6.30, so
  // callers must go by the result and not by out.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

using SmenyZamRecord = Type_SmenyZam_obj::Buffer;

// An item of a definition: how it is shown and how an entered text is
// stored. The raw text comes with its trimmed form.
struct ShiftItem {
  // A getter writes only what it has to show: texts leave value alone and a time that is not set
  // leaves text alone. It relies on GetItemByKey having cleared both.
  void (*get)(const SmenyZamRecord& r, std::string& text, double& value);
  void (*set)(SmenyZamRecord& r, std::string_view raw, const std::string& trimmed);
};

platform::ConstByteView View(const SmenyZamRecord& r) { return platform::ConstByteView(std::span<const std::uint8_t>(r)); }
platform::ByteView View(SmenyZamRecord& r) { return platform::ByteView(std::span<std::uint8_t>(r)); }

// A text cut by characters to its field; kTrimmed: stored without the
// spaces around it.
template <const auto& F, bool kTrimmed>
constexpr ShiftItem TextItem() {
  // The field is a template argument, so the lambdas capture nothing and convert to the plain
  // function pointers of ShiftItem.
  return {[](const SmenyZamRecord& r, std::string& text, double&) { text = View(r).text(F); },
          [](SmenyZamRecord& r, std::string_view raw, const std::string& trimmed) {
            // Untrimmed items take the raw text, so leading spaces count towards the cut and are
            // kept.
            View(r).set(F, core::utf8_substr(kTrimmed ? std::string_view(trimmed) : raw, 0, F.kWidth - 1));
          }};
}

// A time of day: shown as 6:30, nothing for none; anything outside 0-24
// (an empty or unreadable text too) stored as 99.
template <const auto& F>
constexpr ShiftItem TimeItem() {
  return {[](const SmenyZamRecord& r, std::string& text, double& value) {
            // The field holds hundredths: 630 reads as 6.30 and shows as 6:30. A time that is not
            // set is stored as 9900, reads as 99 and comes back as 0 without text; a stored 0
            // shows no text either.
            value = View(r).i32(F) / 100.0;
            if (value > 24 || value < 0) value = 0;
            if (value != 0) text = Fixed2(value, ':');
          },
          [](SmenyZamRecord& r, std::string_view, const std::string& trimmed) {
            double v = 0;
            // The range is tested only after a successful parse. 24 itself is accepted and stored
            // as 2400.
            if (trimmed.empty() || trimmed == ":" || !ParseHoursText(trimmed, v) || v > 24 || v < 0) v = 99;
            // Rounding matters: 4.35 * 100 is slightly below 435 in binary, and cutting it off
            // would store 4:34.
            View(r).set(F, core::RoundHalfAwayToInt(v * 100));
          }};
}

// A length in hours: shown with the decimal separator; outside 0-24
// stored as 0.
template <const auto& F>
constexpr ShiftItem LengthItem() {
  return {[](const SmenyZamRecord& r, std::string& text, double& value) {
            value = View(r).i32(F) / 100.0;
            // The separator may be a comma, which ParseHoursText turns back into a point, so a
            // shown length can be entered again unchanged. Unlike a time, a length of 0 is shown,
            // as 0 with two decimals.
            text = Fixed2(value, core::DecimalSeparator());
          },
          [](SmenyZamRecord& r, std::string_view, const std::string& trimmed) {
            double v = 0;
            // The fallback is 0 and not the 99 of the times, because the getter shows a length
            // without any range test.
            if (trimmed.empty() || !ParseHoursText(trimmed, v) || v > 24 || v < 0) v = 0;
            View(r).set(F, core::RoundHalfAwayToInt(v * 100));
          }};
}

// Reading and writing both look keys up here, so an item needs just one entry. The flag of the
// text items decides whether surrounding spaces are stored: SzISm and SzSZ keep them, SzSND and
// SzSIn do not.
constexpr auto kShiftItems = platform::MakeComputedItems<ShiftItem>({
    {"SzISm", TextItem<smenyzam::ISM, false>()},
    {"SzSOd", TimeItem<smenyzam::SOD>()},
    {"SzSDo", TimeItem<smenyzam::SDO>()},
    {"SzP1O", TimeItem<smenyzam::P1O>()},
    {"SzP1D", TimeItem<smenyzam::P1D>()},
    {"SzSND", TextItem<smenyzam::SND, true>()},
    {"SzSIn", TextItem<smenyzam::SIN, true>()},
    {"SzP2O", TimeItem<smenyzam::P2O>()},
    {"SzP2D", TimeItem<smenyzam::P2D>()},
    {"SzDSm", LengthItem<smenyzam::DSM>()},
    {"SzDSC", LengthItem<smenyzam::DSC>()},
    {"SzSZ", TextItem<smenyzam::SZ, false>()},
    {"PkFpo",
     {[](const SmenyZamRecord& r, std::string& text, double& value) {
        value = View(r).i32(smenyzam::FPOS);
        text = std::to_string(View(r).i32(smenyzam::FPOS));
      },
      [](SmenyZamRecord& r, std::string_view, const std::string& trimmed) {
        int err = 0;
        View(r).set(smenyzam::FPOS, core::ValInt(trimmed, err));
      }}},
});

}  // namespace

bool Type_SmenyZam_obj::GetItemByKey(std::string_view full_key, std::string& text, double& value) {
  text.clear();
  value = 0;
  // Keys are compared by at most their first 50 characters. Taking a part from position 0 cannot
  // throw, even for an empty key.
  const auto* item = kShiftItems.Find(full_key.substr(0, 50));
  if (!item) return false;
  item->fn.get(record_, text, value);
  return true;
}

bool Type_SmenyZam_obj::SetItemByKey(std::string_view full_key, std::string_view raw) {
  const auto* item = kShiftItems.Find(full_key.substr(0, 50));
  if (!item) return false;
  // The setter gets both forms of the text and picks the one its item stores. An unknown key has
  // returned before this, with the record unchanged.
  item->fn.set(record_, raw, core::TrimSpaces(raw));
  return true;
}

std::string Type_SmenyZam_obj::IdentifierText() const { return View(record_).text(smenyzam::ISM); }

int Type_SmenyZam_obj::CompareByIdentifier(const Type_SmenyZam_obj& a, const Type_SmenyZam_obj& b) {
  // The comparison goes byte by byte, not by number or by the rules of a language: "10" comes
  // before "9".
  const int c = a.IdentifierText().compare(b.IdentifierText());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void Type_SmenyZam_obj::SetPosition(std::int32_t p) { View(record_).set(smenyzam::FPOS, p); }

// ---- list -----------------------------------------------------------------------

namespace {
TPayrollFileSpec ShiftSpec() {
  return {.file_name = "TSmenyZam.TAB", .record_length = kSmenyZamFileRecordLength,
          .display_names = {"Směny", "Směn", "Směnám"}, .read_error_text = InconsistentReadText("směny"),
          .write_error_text = InconsistentWriteText("směny")};
}
}  // namespace

TExtObjectListSmenyZam::TExtObjectListSmenyZam() : TPayrollRecordList<Type_SmenyZam_obj>(ShiftSpec()) {
  // Load sorts through this table, so it must be filled before the first load.
  InitSortFunctions();
}
TExtObjectListSmenyZam::~TExtObjectListSmenyZam() { CloseFile(); }

void TExtObjectListSmenyZam::InitSortFunctions() {
  // The position in this table is the sort index: 0 has no function, 1 compares identifiers. The
  // casts rely on the list holding nothing but shift definitions.
  sort_functions_ = {nullptr, [](core::TObject* a, core::TObject* b) {
                       return Type_SmenyZam_obj::CompareByIdentifier(*static_cast<Type_SmenyZam_obj*>(a),
                                                                     *static_cast<Type_SmenyZam_obj*>(b));
                     }};
}

std::unique_ptr<core::TObject> TExtObjectListSmenyZam::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  std::array<std::uint8_t, kSmenyZamFileRecordLength> raw{};
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  Type_SmenyZam_obj::Buffer r{};
  // The rest of the file's record is dropped, and the position field stays zero until SetPosition
  // below.
  std::copy_n(raw.begin(), kSmenyZamStoredLength, r.begin());
  auto item = std::make_unique<Type_SmenyZam_obj>(r);
  // Reading these two items and setting them again stores them trimmed, so records from the file
  // match those entered through SetItemByKey.
  for (const char* key : {"SzSND", "SzSIn"}) {
    std::string text;
    double v = 0;
    (void)item->GetItemByKey(key, text, v);
    (void)item->SetItemByKey(key, text);
  }
  // Record 1 gets position 0.
  item->SetPosition(n - 1);
  return item;
}

bool TExtObjectListSmenyZam::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  Type_SmenyZam_obj::Buffer r{};
  static_cast<Type_SmenyZam_obj&>(item).GetRecord(r);
  // The bytes after the stored part are written as zeros, because the array starts out cleared.
  std::array<std::uint8_t, kSmenyZamFileRecordLength> raw{};
  std::copy_n(r.begin(), kSmenyZamStoredLength, raw.begin());
  return stream.WriteRawRecord(raw, n);
}

core::LoadResult TExtObjectListSmenyZam::Load(core::TItemFilter filter) {
  // A file name set beforehand is kept. Without start parameters the name stays empty and the
  // inherited Load runs with that.
  if (GetFileName().empty())
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) SetFileName(sp->GetShiftsTablePath());
  auto keep = [filter](core::TObject* o, int index) {
    // A given filter replaces the identifier test instead of adding to it, so it can let in
    // records without an identifier.
    if (filter) return filter(o, index);
    return !static_cast<Type_SmenyZam_obj*>(o)->IdentifierText().empty();
  };
  if (TPayrollRecordList<Type_SmenyZam_obj>::Load(keep) != core::LoadResult::Loaded) {
    // A failed load leaves an empty list, not part of the table.
    Clear();
    return core::LoadResult::NotLoaded;
  }
  SortByIndex(1, -1, false);
  return core::LoadResult::Loaded;
}

bool TExtObjectListSmenyZam::SaveAll() {
  // The whole table is put in place in one step: a write that stops half
  // way must not leave some definitions new and the rest old.
  std::vector<std::uint8_t> bytes;
  std::int32_t position = 0;
  for (int i = 0; i < Count(); ++i) {
    // The numbering is done on a copy, so the definitions in the list keep their positions
    // whatever becomes of the save.
    Type_SmenyZam_obj copy;
    Type_SmenyZam_obj::Buffer r{};
    static_cast<Type_SmenyZam_obj*>(Items(i))->GetRecord(r);
    copy.SetRecord(r);
    // Skipped before a position is given out, so the saved records follow each other without gaps:
    // of A, an empty one and B, A gets 0 and B gets 1.
    if (copy.IdentifierText().empty()) continue;
    copy.SetPosition(position++);
    copy.GetRecord(r);
    std::array<std::uint8_t, kSmenyZamFileRecordLength> raw{};
    std::copy_n(r.begin(), kSmenyZamStoredLength, raw.begin());
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  return ReplaceListFile(*this, bytes);
}

void TExtObjectListSmenyZam::FillCodeList() {
  SetCodeListLength(Count(), -1);
  for (int i = 0; i < Count(); ++i) {
    auto* s = static_cast<Type_SmenyZam_obj*>(Items(i));
    // Entry i belongs to definition i, so the code list must be filled again after the list is
    // sorted or changed.
    SetCodeListItem(i, s->IdentifierText() + "..." + core::TrimSpaces(s->ItemText("SzSZ")), -1);
  }
}

Type_SmenyZam_obj* TExtObjectListSmenyZam::GetItem(int index) const {
  // With an empty list every index ends here, and the message gives -1 as the last index. Callers
  // must be ready for null.
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků \"TExtObjectListSmenyZam\" je menší než hledaný Index: " +
                               std::to_string(Count() - 1) + " < " + std::to_string(index),
                           'E');
    return nullptr;
  }
  return static_cast<Type_SmenyZam_obj*>(Items(index));
}

}  // namespace pel::payrolldata

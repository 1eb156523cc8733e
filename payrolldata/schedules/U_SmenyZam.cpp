/*
 * Reads and writes shift definitions as raw bytes at fixed offsets, with one table for the text
 * fields and one for the numbers. A key is looked up in these tables, and the entry found decides
 * where the value lies and how it is converted. The list takes the first 163 bytes of each file
 * record, sets the position from the record's place and sorts by identifier after loading. Saving
 * goes the other way and replaces the whole file with the definitions that have an identifier.
 */
#include "payrolldata/schedules/U_SmenyZam.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace le = platform::le;

namespace {

constexpr int kCp1250 = 4;

struct Text {
  const char* key;
  std::size_t offset, chars;
  bool trimmed;
};
// Each text takes one byte more than its characters, and the fields meet without gaps: SzSND at 22
// with 2 characters ends before SzSIn at 25, and SzSIn with 100 ends before SzP2O at 126. A longer
// text would run into its neighbour.
constexpr Text kTexts[] = {{"SzISm", 0, 5, false}, {"SzSND", 22, 2, true}, {"SzSIn", 25, 100, true},
                           {"SzSZ", 142, 20, false}};

struct Number {
  const char* key;
  std::size_t offset;
  // True for a time of day, where 99 stands for not set; false for a length, where 0 takes that
  // place.
  bool time;
};
// Each number takes four bytes, so SzP1D at 18 ends just before SzSND at 22.
constexpr Number kNumbers[] = {{"SzSOd", 6, true},   {"SzSDo", 10, true},  {"SzP1O", 14, true},
                               {"SzP1D", 18, true},  {"SzP2O", 126, true}, {"SzP2D", 130, true},
                               {"SzDSm", 134, false}, {"SzDSC", 138, false}};
// The position starts where the 163 bytes shared with the file end. The copies in ReadRecord,
// WriteRecord and SaveAll use the same number and must change with it.
constexpr std::size_t kPkFpo = 163;

const Number* FindNumber(std::string_view key) {
  // The result points into the constant table, so it stays valid; null means that the key is no
  // number.
  for (const Number& n : kNumbers)
    if (key == n.key) return &n;
  return nullptr;
}
const Text* FindText(std::string_view key) {
  for (const Text& t : kTexts)
    if (key == t.key) return &t;
  return nullptr;
}

std::string Fixed2(double v, char separator) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  std::string s(buf, r.ptr);
  // to_chars always writes a point, which becomes the colon of a time or the separator of a
  // length.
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
  // Something left over after the number refuses the text: "6:30:00" stops at the second
  // separator.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

bool Type_SmenyZam_obj::GetItemByKey(std::string_view full_key, std::string& text, double& value) {
  const std::string_view key = full_key.substr(0, 50);
  text.clear();
  value = 0;
  if (key == "PkFpo") {
    value = Position();
    // The position is not in the number table because it is a plain integer and not hundredths.
    text = std::to_string(Position());
    return true;
  }
  if (const Text* t = FindText(key)) {
    // value stays 0 for texts.
    text = GetShortString(record_, t->offset, t->chars, kCp1250);
    return true;
  }
  if (const Number* n = FindNumber(key)) {
    value = le::get_i32(record_.data() + n->offset) / 100.0;
    if (!n->time) {
      text = Fixed2(value, core::DecimalSeparator());
      return true;
    }
    // A time that is not set is stored as 9900 and read as 99, which becomes 0 with an empty text.
    // A stored 0 gives an empty text as well, while 630 goes on to show 6:30.
    if (value > 24 || value < 0 || value == 0) {
      value = value > 24 || value < 0 ? 0 : value;
      return true;
    }
    text = Fixed2(value, ':');
    return true;
  }
  return false;
}

bool Type_SmenyZam_obj::SetItemByKey(std::string_view full_key, std::string_view raw) {
  const std::string_view key = full_key.substr(0, 50);
  const std::string text = core::TrimSpaces(raw);
  if (const Text* t = FindText(key)) {
    // Only fields marked as trimmed lose their outer spaces; an identifier keeps them, and they
    // count towards its 5 characters.
    const std::string stored = t->trimmed ? text : std::string(raw);
    PutShortString(record_, t->offset, t->chars, core::utf8_substr(stored, 0, t->chars), kCp1250);
    return true;
  }
  if (const Number* n = FindNumber(key)) {
    double v = 0;
    if (n->time) {
      // The bare colon counts as no time, like an empty cell. v is compared only once the parse
      // has succeeded.
      if (text.empty() || text == ":" || !ParseHoursText(text, v) || v > 24 || v < 0) v = 99;
    } else {
      if (text.empty() || !ParseHoursText(text, v) || v > 24 || v < 0) v = 0;
    }
    // 2.3 * 100 is slightly below 230 in binary, so the product is rounded and not cut off.
    le::put_i32(record_.data() + n->offset, core::RoundHalfAwayToInt(v * 100));
    return true;
  }
  if (key == "PkFpo") {
    int err = 0;
    SetPosition(core::ValInt(text, err));
    return true;
  }
  return false;
}

// Offset and length repeat the SzISm entry of kTexts and must stay equal to it.
std::string Type_SmenyZam_obj::IdentifierText() const { return GetShortString(record_, 0, 5, kCp1250); }

int Type_SmenyZam_obj::CompareByIdentifier(const Type_SmenyZam_obj& a, const Type_SmenyZam_obj& b) {
  // Bytes are compared, so digits sort as text: "10" stands before "9".
  const int c = a.IdentifierText().compare(b.IdentifierText());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::int32_t Type_SmenyZam_obj::Position() const { return le::get_i32(record_.data() + kPkFpo); }
void Type_SmenyZam_obj::SetPosition(std::int32_t p) { le::put_i32(record_.data() + kPkFpo, p); }

// ---- list -----------------------------------------------------------------------

namespace {
TPayrollFileSpec ShiftSpec() {
  TPayrollFileSpec s;
  s.file_name = "TSmenyZam.TAB";
  s.record_length = kSmenyZamFileRecordLength;
  s.label_kind = 0;
  s.display_names = {"Směny", "Směn", "Směnám"};
  s.read_error_text = "Chyba čtení dat z disku (směny) nebo nekonzistence dat.\rInformujte prosím naši firmu";
  s.write_error_text = "Chyba zápisu dat na disk (směny) nebo nekonzistence dat.\rInformujte prosím naši firmu";
  // Asks for the file to stay open after loading; the destructor of the list calls CloseFile.
  s.keep_open_after_load = true;
  return s;
}
}  // namespace

TExtObjectListSmenyZam::TExtObjectListSmenyZam() : TPayrollRecordList<Type_SmenyZam_obj>(ShiftSpec()) {
  InitSortFunctions();
}
TExtObjectListSmenyZam::~TExtObjectListSmenyZam() { CloseFile(); }

void TExtObjectListSmenyZam::InitSortFunctions() {
  // Load asks for sort index 1, so the identifier comparison must stay in the second place.
  sort_functions_ = {nullptr, [](core::TObject* a, core::TObject* b) {
                       return Type_SmenyZam_obj::CompareByIdentifier(*static_cast<Type_SmenyZam_obj*>(a),
                                                                     *static_cast<Type_SmenyZam_obj*>(b));
                     }};
}

std::unique_ptr<core::TObject> TExtObjectListSmenyZam::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  std::array<std::uint8_t, kSmenyZamFileRecordLength> raw{};
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  Type_SmenyZam_obj::Buffer r{};
  // What follows in the 370-byte record is not kept.
  std::copy_n(raw.begin(), 163, r.begin());
  auto item = std::make_unique<Type_SmenyZam_obj>(r);
  // The setter trims these two fields, so this round trip removes outer spaces that the file may
  // hold.
  for (const char* key : {"SzSND", "SzSIn"}) {
    std::string text;
    double v = 0;
    (void)item->GetItemByKey(key, text, v);
    (void)item->SetItemByKey(key, text);
  }
  item->SetPosition(n - 1);
  return item;
}

bool TExtObjectListSmenyZam::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  Type_SmenyZam_obj::Buffer r{};
  static_cast<Type_SmenyZam_obj&>(item).GetRecord(r);
  // Starting from zeros gives the part after byte 163 a fixed content.
  std::array<std::uint8_t, kSmenyZamFileRecordLength> raw{};
  std::copy_n(r.begin(), 163, raw.begin());
  return stream.WriteRawRecord(raw, n);
}

core::LoadResult TExtObjectListSmenyZam::Load(core::TItemFilter filter) {
  if (GetFileName().empty())
    if (const params::TParamSpust_obj* sp = params::StartParamsOrNull()) SetFileName(sp->GetShiftsTablePath());
  auto keep = [filter](core::TObject* o, int index) {
    // The caller's filter decides alone when there is one; the identifier is looked at only
    // without it.
    if (filter) return filter(o, index);
    return !static_cast<Type_SmenyZam_obj*>(o)->IdentifierText().empty();
  };
  if (TPayrollRecordList<Type_SmenyZam_obj>::Load(keep) != core::LoadResult::Loaded) {
    // Removes what may have been read before the failure.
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
    // A copy takes the new position, so the list is unchanged if the save fails.
    Type_SmenyZam_obj copy;
    Type_SmenyZam_obj::Buffer r{};
    static_cast<Type_SmenyZam_obj*>(Items(i))->GetRecord(r);
    copy.SetRecord(r);
    // Records without an identifier take no place in the file, and later ones move up.
    if (copy.IdentifierText().empty()) continue;
    copy.SetPosition(position++);
    copy.GetRecord(r);
    std::array<std::uint8_t, kSmenyZamFileRecordLength> raw{};
    std::copy_n(r.begin(), 163, raw.begin());
    // Each definition adds a full 370 bytes, which keeps the next one at a multiple of the record
    // length.
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  return ReplaceListFile(*this, bytes);
}

void TExtObjectListSmenyZam::FillCodeList() {
  SetCodeListLength(Count(), -1);
  for (int i = 0; i < Count(); ++i) {
    auto* s = static_cast<Type_SmenyZam_obj*>(Items(i));
    // The spaces around SzSZ are stored, so they are removed here for display.
    SetCodeListItem(i, s->IdentifierText() + "..." + core::TrimSpaces(s->ItemText("SzSZ")), -1);
  }
}

Type_SmenyZam_obj* TExtObjectListSmenyZam::GetItem(int index) const {
  // The message names the last valid index and the one asked for; the null that follows is for the
  // caller to handle.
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

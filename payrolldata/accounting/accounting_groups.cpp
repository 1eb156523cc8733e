#include "payrolldata/accounting/accounting_groups.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/zuctsk.h"
#include "records/layouts/zuctskfile.h"

namespace pel::payrolldata {

namespace {

constexpr std::size_t kNameChars = 28;

}  // namespace

static_assert(zuctsk::kSize == kZuctSkRecordLength, "an accounting group is its layout's length");
static_assert(zuctskfile::kSize == kZuctSkFileRecordLength, "a group's file record is its layout's length");

bool GroupNumberFitsFile(int number) { return number == kLiabilityGroup || (number >= 0 && number <= 99); }

// ---- conversions --------------------------------------------------------------

// The numbers and the action the file keeps at other places than the
// record in memory, moved field by field under the same names.
template <class ToFields, class FromFields, class To, class From>
void MoveNumbers(To& to, const From& from) {
  to.set(ToFields::UCEMD, from.i32(FromFields::UCEMD));
  to.set(ToFields::UCETD, from.i32(FromFields::UCETD));
  to.set(ToFields::VYKON, from.i32(FromFields::VYKON));
  to.set(ToFields::NAKLS, from.i32(FromFields::NAKLS));
  to.set(ToFields::K7, from.i32(FromFields::K7));
  to.set(ToFields::UMDZP, from.i32(FromFields::UMDZP));
  to.set(ToFields::UMDSP, from.i32(FromFields::UMDSP));
  const auto action = from.field_bytes(FromFields::AKCE);
  std::copy(action.begin(), action.end(), to.writable_bytes(ToFields::AKCE).begin());
}
struct MemoryFields {
  static constexpr auto& UCEMD = zuctsk::UCEMD;
  static constexpr auto& UCETD = zuctsk::UCETD;
  static constexpr auto& VYKON = zuctsk::VYKON;
  static constexpr auto& NAKLS = zuctsk::NAKLS;
  static constexpr auto& K7 = zuctsk::K7;
  static constexpr auto& UMDZP = zuctsk::UMDZP;
  static constexpr auto& UMDSP = zuctsk::UMDSP;
  static constexpr auto& AKCE = zuctsk::AKCE;
};
struct FileFields {
  static constexpr auto& UCEMD = zuctskfile::UCEMD;
  static constexpr auto& UCETD = zuctskfile::UCETD;
  static constexpr auto& VYKON = zuctskfile::VYKON;
  static constexpr auto& NAKLS = zuctskfile::NAKLS;
  static constexpr auto& K7 = zuctskfile::K7;
  static constexpr auto& UMDZP = zuctskfile::UMDZP;
  static constexpr auto& UMDSP = zuctskfile::UMDSP;
  static constexpr auto& AKCE = zuctskfile::AKCE;
};

void GroupFromFileRecord(const std::uint8_t* file, TZuctSkRecord& r) {
  const platform::ConstByteView f{std::span<const std::uint8_t>(file, kZuctSkFileRecordLength)};
  platform::ByteView m{std::span<std::uint8_t>(r)};
  const std::string number = f.text(zuctskfile::CISLO);
  if (number == "A1") {
    m.set(zuctsk::ZUCTS, kLiabilityGroup);
    m.set(zuctsk::NAZEV, kLiabilityGroupName);
  } else {
    int code = 0;
    const std::int32_t value = core::ValInt(number, code);
    if (value < 0 || value > 255)
      throw core::RangeError("Číslo zúčtovací skupiny " + number + " je mimo rozsah");
    m.set(zuctsk::ZUCTS, static_cast<std::uint8_t>(value));
    const std::string name = core::TrimRepeated(" ", f.text(zuctskfile::NAZEV), false, true);
    m.set(zuctsk::NAZEV, core::utf8_substr(name, 0, kNameChars));
  }
  MoveNumbers<MemoryFields, FileFields>(m, f);
}

void GroupToFileRecord(const TZuctSkRecord& r, const Type_NazUt_obj* centre, std::uint8_t* file) {
  std::fill_n(file, kZuctSkFileRecordLength, 0);
  platform::ByteView f{std::span<std::uint8_t>(file, kZuctSkFileRecordLength)};
  const platform::ConstByteView m{std::span<const std::uint8_t>(r)};
  std::string number, name;
  if (m.u8(zuctsk::ZUCTS) == kLiabilityGroup) {
    number = "A1";
    name = std::string(kLiabilityGroupName);
  } else {
    number = core::utf8_substr(core::IntToStrPadLeft(" ", m.u8(zuctsk::ZUCTS), 2), 0, 2);
    name = m.text(zuctsk::NAZEV);
  }
  f.set(zuctskfile::CISLO, number);
  f.set(zuctskfile::NAZEV, core::PadRightToWidth(" ", name, kNameChars));
  MoveNumbers<FileFields, MemoryFields>(f, m);
  // A linked centre writes its number; without a link the number the
  // record holds stays (a centre missing from the list is not wiped).
  if (centre) f.set(zuctskfile::NAKLS, centre->GetNumber());
}

// ---- record ---------------------------------------------------------------------

Type_ZuctSk_obj::Type_ZuctSk_obj(TExtObjectListNazUt* centres, std::uint8_t byte)
    : TFixedStdRec_obj<kZuctSkRecordLength>(kZuctSkDfdFile), centres_(centres), byte_(byte) {}

Type_ZuctSk_obj::Type_ZuctSk_obj(TExtObjectListNazUt* centres, const TZuctSkRecord& record,
                                 std::uint8_t byte)
    : Type_ZuctSk_obj(centres, byte) {
  SetRecord(record);
  centre_ = centres_ ? centres_->FindByNumber(Fields().i32(zuctsk::NAKLS)) : nullptr;
}

void Type_ZuctSk_obj::LinkCentre(std::int32_t number) {
  centre_ = centres_ ? centres_->FindByNumber(number) : nullptr;
  Fields().set(zuctsk::NAKLS, centre_ ? number : 0);
}

bool Type_ZuctSk_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get {
    const Type_ZuctSk_obj& r;
    std::string_view key;
    std::string& text;
    double& value;
  };
  // The cost centre's items, "--" for a group without one.
  static constexpr auto centre = [](Get& g) {
    if (!g.r.centre_) {
      g.text = "--";
      g.value = 0;
      return true;
    }
    return g.r.centre_->GetItemByKey(g.key, g.text, g.value);
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"NUT01", centre},
      {"NUT02", centre},
  });
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, key, text, value};
    return item->fn(get);
  }
  return TFixedStdRec_obj<kZuctSkRecordLength>::GetItemByKey(key, text, value);
}

bool Type_ZuctSk_obj::SetItemByKey(std::string_view key, std::string_view text) {
  struct Set {
    Type_ZuctSk_obj& r;
    std::string_view text;
  };
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Set&)>({
      {"NUT01",
       [](Set& s) {
         if (s.text == "--") {
           s.r.LinkCentre(0);
           s.r.centre_ = nullptr;
         } else {
           int code = 0;
           s.r.LinkCentre(core::ValInt(s.text, code));
         }
       }},
      // The centre's name follows from its number.
      {"NUT02", [](Set&) {}},
  });
  if (const auto* item = kItems.Find(key)) {
    Set set{*this, text};
    item->fn(set);
    return true;
  }
  return TFixedStdRec_obj<kZuctSkRecordLength>::SetItemByKey(key, text);
}

std::string Type_ZuctSk_obj::CentreName() { return core::TrimSpaces(ItemText("Nazev")); }

int Type_ZuctSk_obj::CompareByNumber(const Type_ZuctSk_obj& other) const {
  const int a = GroupNumber(), b = other.GroupNumber();
  return a < b ? -1 : a > b ? 1 : 0;
}

// ---- stream ---------------------------------------------------------------------

bool TZuctSkStream::ReadGroup(TExtObjectListNazUt* /*centres*/, std::int32_t position,
                              TZuctSkRecord& record) {
  record.fill(0);
  std::array<std::uint8_t, kZuctSkFileRecordLength> raw{};
  bool ok = false;
  try {
    ok = ReadRawRecord(raw, position + 1);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) return false;
  platform::ByteView(std::span<std::uint8_t>(record)).set(zuctsk::POZICE, position);
  GroupFromFileRecord(raw.data(), record);
  return true;
}

// ---- list -----------------------------------------------------------------------

TExtObjectListZuctSk::TExtObjectListZuctSk(TExtObjectListNazUt* centres, std::uint8_t byte)
    : centres_(centres), byte_(byte) {
  if (!centres_)
    platform::dialog_host().show_message(platform::Message{
        "Interní  chyba", "nealokováno \"zvenku\": NazUt", 'E', platform::MessageStyle::InformForm});
  InitSortFunctions();
}

TExtObjectListZuctSk::~TExtObjectListZuctSk() { CloseFile(); }

void TExtObjectListZuctSk::InitSortFunctions() {
  sort_functions_ = {nullptr, [](core::TObject* a, core::TObject* b) {
                       return static_cast<Type_ZuctSk_obj*>(a)->CompareByNumber(
                           *static_cast<Type_ZuctSk_obj*>(b));
                     }};
}

void TExtObjectListZuctSk::OpenForRead() { stream_ = TZuctSkStream::CreateForRead(GetFileName(), 0); }

void TExtObjectListZuctSk::OpenForWrite() {
  CloseFile();
  stream_ = TZuctSkStream::CreateForUpdate(GetFileName(), 0);
}

void TExtObjectListZuctSk::CreateNewFile() { stream_ = TZuctSkStream::CreateNew(GetFileName(), 1); }

void TExtObjectListZuctSk::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListZuctSk::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  has_liability_ = false;
  filtered_ = false;
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetAccountingTable2Path());
  EnsureFileExists();
  CloseFile();
  load_refused_ = false;
  // A group cut short or unreadable is refused with the file kept: loaded
  // as a zeroed or missing group, a save would write it over the stored one.
  std::error_code ec;
  const auto size = std::filesystem::file_size(GetFileName(), ec);
  if (ec || size % kZuctSkFileRecordLength != 0) return RefuseDamagedFile();
  OpenForRead();
  int index = 0;
  const auto keep = [&](std::unique_ptr<Type_ZuctSk_obj> item) {
    if (!filter || filter(item.get(), index))
      Add(std::move(item));
    else
      filtered_ = true;
    ++index;
  };
  const std::int32_t count = stream_->GroupCount();
  for (std::int32_t p = 0; p < count; ++p) {
    TZuctSkRecord record{};
    if (!stream_->ReadGroup(centres_, p, record)) return RefuseDamagedFile();
    if (record[0] == kLiabilityGroup) has_liability_ = true;
    keep(std::make_unique<Type_ZuctSk_obj>(centres_, record, byte_));
  }
  if (!has_liability_) {
    TZuctSkRecord record{};
    record[0] = kLiabilityGroup;
    platform::ByteView(std::span<std::uint8_t>(record)).set(zuctsk::NAZEV, kLiabilityGroupName);
    keep(std::make_unique<Type_ZuctSk_obj>(centres_, record, byte_));
  }
  SortByIndex(0, -1, true);  // no compare function: the file order stays
  return core::LoadResult::Loaded;
}

core::LoadResult TExtObjectListZuctSk::RefuseDamagedFile() {
  Clear();
  CloseFile();
  load_refused_ = true;
  ReportSaveError("Chyba čtení z disku (Zúčtovací skupiny): " + GetFileName() +
                  " není celý. Zúčtovací skupiny nelze načíst ani uložit.");
  return core::LoadResult::NotLoaded;
}

bool TExtObjectListZuctSk::SaveAll() {
  if (load_refused_ || !stream_ || !stream_->IsWritable()) return false;
  if (filtered_) return RefuseFilteredSave("Zúčtovací skupiny");
  for (int i = 0; i < Count(); ++i) {
    if (const int n = RecordAt(i)->GroupNumber(); !GroupNumberFitsFile(n)) {
      ReportSaveError("Zúčtovací skupina " + std::to_string(n) +
                    ": číslo skupiny může být nejvýše 99. Zúčtovací skupiny nebyly uloženy.");
      return false;
    }
  }
  // The whole file is put in place in one step: a write that stops half
  // way must not leave some groups new and the rest old. The linked cost
  // centre gives only its number to the group's record; its own file is
  // not written here.
  std::vector<std::uint8_t> bytes;
  const auto append = [&bytes](const TZuctSkRecord& r, const Type_NazUt_obj* centre) {
    std::array<std::uint8_t, kZuctSkFileRecordLength> raw{};
    GroupToFileRecord(r, centre, raw.data());
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  };
  std::int32_t p = 0;
  const Type_ZuctSk_obj* liability = nullptr;
  for (int i = 0; i < Count(); ++i) {
    auto* group = RecordAt(i);
    if (group->GroupNumber() == kLiabilityGroup) {
      liability = group;
      continue;
    }
    TZuctSkRecord r;
    group->CopyToRecord(r);
    platform::ByteView(std::span<std::uint8_t>(r)).set(zuctsk::POZICE, p++);
    append(r, group->LinkedCentre());
  }
  TZuctSkRecord r{};
  const Type_NazUt_obj* centre = nullptr;
  if (liability) {
    liability->CopyToRecord(r);
    centre = liability->LinkedCentre();
  } else {
    r[0] = kLiabilityGroup;
  }
  // The built-in group follows the others, whatever its place in the list.
  platform::ByteView(std::span<std::uint8_t>(r)).set(zuctsk::POZICE, p);
  append(r, centre);
  if (!ReplaceListFile(*this, bytes, "Chyba",
                       "Chyba zápisu na disk (Zúčtovací skupiny). Zúčtovací skupiny nebyly uloženy, "
                       "soubor zůstal beze změny."))
    return false;
  has_liability_ = liability != nullptr;
  return true;
}

Type_ZuctSk_obj* TExtObjectListZuctSk::RecordAt(int index) const {
  return static_cast<Type_ZuctSk_obj*>(core::TExtObjectList::RecordAt(index, "ZuctSk"));
}

Type_ZuctSk_obj* TExtObjectListZuctSk::FindByNumber(std::uint8_t number) const {
  for (int i = 0; i < Count(); ++i)
    if (auto* g = static_cast<Type_ZuctSk_obj*>(Items(i)); g->GroupNumber() == number) return g;
  return nullptr;
}

std::vector<std::string> TExtObjectListZuctSk::GroupTextList() const {
  std::vector<std::string> lines;
  std::set<std::string> seen;
  for (int i = 0; i < Count(); ++i) {
    auto* g = static_cast<Type_ZuctSk_obj*>(Items(i));
    std::string line = std::to_string(g->GroupNumber()) + " [" + g->CentreName() + "]";
    if (seen.insert(line).second) lines.push_back(std::move(line));
  }
  lines.push_back("--");
  lines.push_back("0");
  return lines;
}

}  // namespace pel::payrolldata

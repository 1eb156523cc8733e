/*
 * Loads the wage accounting table into linked records, edits them by text keys and writes the
 * table back. TExtObjectListMzZuct turns raw file records into Type_MzZuct_obj, whose plain
 * pointers lead into the group, insurer and wage item lists given to the constructor, so those
 * lists must be filled before Load and outlive the records. Load leaves the file open for reading,
 * and SaveAll wants a writable stream, so OpenForWrite or CreateNewFile comes between them.
 * TExtObjectListMzZuctSk then pairs the loaded records with the groups they use, borrowing both.
 */
#include "payrolldata/accounting/wage_accounting.h"

#include <algorithm>
#include <filesystem>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/mzzuct.h"
#include "records/layouts/mzzuctfile.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kKeyNames[kEmployeeCategories + 1] = {"", "THPr", "THPp", "Ucni", "OstR", "OstP", "Spol", "", "DPČ", "DPP"};
constexpr const char* kDisplayNames[kEmployeeCategories + 1] = {"", "THPr", "THPp", "Učni", "OSTr", "OSTp", "Spol", "??", "DPČ", "DPP"};
static_assert(mzzuct::kSize == kMzZuctRecordLength && mzzuctfile::kSize == kMzZuctFileRecordLength);
// Categories 1-6, 8 and 9 keep their group number in the file, each in
// its own field.
template <class View>
decltype(auto) OnGroupNumber(View& file, int category, auto&& fn) {
  // Category 7 has no field and must not be passed in: it would fall through to the field of
  // category 9. The callers list 1-6, 8 and 9 explicitly.
  if (category <= 6) return fn(file, mzzuctfile::ZUCTS, category);
  return category == 8 ? fn(file, mzzuctfile::ZUCTS8) : fn(file, mzzuctfile::ZUCTS9);
}
std::uint8_t GroupNumberOf(const platform::ConstByteView& file, int category) {
  return OnGroupNumber(file, category, [](const auto& f, const auto& field, auto... i) { return f.u8(field, i...); });
}
void SetGroupNumber(platform::ByteView& file, int category, std::uint8_t number) {
  OnGroupNumber(file, category, [number](auto& f, const auto& field, auto... i) { f.set(field, i..., number); });
}

// Bounds a number before the caller narrows it to one or two bytes. With the limit 255, "255"
// passes, while "256" throws instead of being stored as 0.
std::int32_t Checked(std::string_view text, std::int32_t limit) {
  int code = 0;
  const std::int32_t n = core::ValInt(core::TrimSpaces(text), code);
  if (n > limit) throw core::RangeError(std::to_string(n) + " je větší než " + std::to_string(limit));
  return n;
}

// Only tells the user; the list is still constructed, and later code tests the pointer before each
// lookup.
void NoList(const char* which) {
  platform::show_message(platform::kInfoCaption, std::string("nealokováno \"zvenku\": ") + which, 'E');
}

}  // namespace

int CategoryIndex(std::string_view name) {
  // Category 7 is skipped because its key name is empty, and an empty name would otherwise match
  // it.
  for (int i = 1; i <= kEmployeeCategories; ++i)
    if (i != 7 && name == kKeyNames[i]) return i;
  return 0;
}
std::string CategoryDisplayName(int index) {
  return index >= 1 && index <= kEmployeeCategories ? kDisplayNames[index] : "";
}

// ---- record ---------------------------------------------------------------------

Type_MzZuct_obj::Type_MzZuct_obj(TExtObjectListZuctSk* groups, TExtObjectListOdvodZdrPoj* insurers,
                                 TExtObjectListNazMPol* items)
    : TFixedStdRec_obj<kMzZuctRecordLength>(kMzZuctDfdFile), groups_(groups), insurers_(insurers), items_(items) {}

// The linked wage item decides the number, and the stored one counts only without a link. The
// record keeps the number in one byte, so a linked item numbered 256 throws here rather than being
// saved as 0.
std::uint8_t Type_MzZuct_obj::WageItemNumber() const {
  if (!WageItem) return StoredWageItem;
  const int n = WageItem->GetNumber();
  if (n < 0 || n > 255) throw core::RangeError("Mzdová položka " + std::to_string(n) + " je mimo rozsah");
  return static_cast<std::uint8_t>(n);
}

int Type_MzZuct_obj::CompareByWageItem(const Type_MzZuct_obj& other) const {
  const int a = WageItemNumber(), b = other.WageItemNumber();
  return a < b ? -1 : a > b ? 1 : 0;
}

// Slot 7 is within range, but neither ReadWageItem nor SetItemByKey fills it, so a loop over 1-9
// must expect nullptr.
Type_ZuctSk_obj* Type_MzZuct_obj::Group(int category) const {
  return category >= 1 && category <= kEmployeeCategories ? Groups[static_cast<std::size_t>(category)] : nullptr;
}

void Type_MzZuct_obj::SetPosition(std::int32_t position) { Fields().set(mzzuct::POZICE, position); }

namespace {
namespace accounting_items {

struct Get {
  Type_MzZuct_obj& r;
  std::string_view key;
  std::string& text;
  double& value;
};

// A wage item's name and abbreviation come from the wage item linked.
bool OfWageItem(Get& g) { return g.r.WageItem ? g.r.WageItem->GetItemByKey(g.key, g.text, g.value) : true; }

// These keys are tried before the category names. GetItemByKey has already cleared the text and
// zeroed the value, so a row that sets nothing returns an empty item.
constexpr auto kGet = platform::MakeComputedItems<bool (*)(Get&)>({
    {"Kod",
     [](Get& g) {
       if (!g.r.WageItem) {
         g.text = "0";
         return true;
       }
       g.value = g.r.WageItem->GetNumber();
       g.text = std::to_string(g.r.WageItem->GetNumber());
       return true;
     }},
    {"Nazev", OfWageItem},
    {"ZkrMP", OfWageItem},
    {"KodPojistovna",
     [](Get& g) {
       // SetItemByKey reads "--" back as no insurer, so the shown text can be stored again
       // unchanged.
       if (!g.r.Insurer) {
         g.text = "--";
         return true;
       }
       g.value = g.r.Insurer->InsurerCode();
       g.text = std::to_string(g.r.Insurer->InsurerCode());
       return true;
     }},
});

}  // namespace accounting_items
}  // namespace

bool Type_MzZuct_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  if (const auto* row = accounting_items::kGet.Find(key)) {
    accounting_items::Get get{*this, key, text, value};
    return row->fn(get);
  }
  // A category's group ("THPr"), or an item of it ("THPr.UceMD").
  const std::size_t dot = key.find('.');
  // Without a dot, substr takes the whole key: "THPr" asks group 1 for "ZuctS", while "THPr.UceMD"
  // asks the same group for "UceMD".
  const std::string_view category = key.substr(0, dot);
  const std::string_view item = dot == std::string_view::npos ? std::string_view("ZuctS") : key.substr(dot + 1);
  const int index = CategoryIndex(category);
  // An unknown category throws when read, whereas SetItemByKey ignores it.
  if (index < 1) throw core::RangeError("Neznámá kategorie \"" + std::string(category) + "\"");
  Type_ZuctSk_obj* group = Group(index);
  if (!group) {
    text = "--";
    return true;
  }
  return group->GetItemByKey(item, text, value);
}

bool Type_MzZuct_obj::SetItemByKey(std::string_view key, std::string_view text) {
  struct Set {
    Type_MzZuct_obj& r;
    const std::string& t;
  };
  // "Nazev" is accepted and dropped, since the name belongs to the linked wage item and is not
  // held here.
  static constexpr auto kSet = platform::MakeComputedItems<void (*)(Set&)>({
      {"Nazev", [](Set&) {}},
      {"Kod",
       [](Set& s) {
         // Both the link and the stored number are cleared; with the stored number left,
         // WageItemNumber would still return the old one.
         if (s.t.empty() || s.t == "0") {
           s.r.WageItem = nullptr;
           s.r.StoredWageItem = 0;
         } else {
           // The check comes before either field changes, so a number that is too large leaves the
           // record as it was. A number the list does not hold gives no link but survives in
           // StoredWageItem.
           const std::int32_t n = Checked(s.t, 255);
           s.r.WageItem = s.r.items_ ? s.r.items_->FindByNumber(n) : nullptr;
           s.r.StoredWageItem = static_cast<std::uint8_t>(n);
         }
       }},
      {"KodPojistovna",
       [](Set& s) {
         // Empty, "--" and "0" all remove the insurer. Other text is limited to 65535 because the
         // insurer code has 16 bits.
         s.r.Insurer = (s.t.empty() || s.t == "--" || s.t == "0") ? nullptr
                       : s.r.insurers_
                           ? s.r.insurers_->FindByInsurerCode(static_cast<std::uint16_t>(Checked(s.t, 65535)))
                           : nullptr;
       }},
  });
  const std::string t = core::TrimSpaces(text);
  if (const auto* row = kSet.Find(key)) {
    Set set{*this, t};
    row->fn(set);
    return true;
  }
  // A category's group; a key that names no category changes nothing.
  const int index = CategoryIndex(key);
  // The whole key is compared here, so "THPr.UceMD" matches no category: the items of a group
  // cannot be changed through this record.
  if (index < 1) return true;
  // "--" removes the group, matching what GetItemByKey shows for none. Without a group list the
  // link also becomes nullptr.
  Groups[static_cast<std::size_t>(index)] =
      t == "--" ? nullptr : groups_ ? groups_->FindByNumber(static_cast<std::uint8_t>(Checked(t, 255))) : nullptr;
  return true;
}

// ---- list -----------------------------------------------------------------------

TExtObjectListMzZuct::TExtObjectListMzZuct(TExtObjectListZuctSk* groups, TExtObjectListOdvodZdrPoj* insurers,
                                           TExtObjectListNazMPol* items)
    : groups_(groups), insurers_(insurers), items_(items) {
  if (!groups_) NoList("ZuctSk");
  if (!items_) NoList("MpUc");
  if (!insurers_) NoList("OdvZdrPoj");
  InitSortFunctions();
}

TExtObjectListMzZuct::~TExtObjectListMzZuct() { CloseFile(); }

void TExtObjectListMzZuct::InitSortFunctions() {
  // Index 0 has no comparison and stands for the file order that Load asks for; index 1 orders by
  // wage item number.
  sort_functions_ = {nullptr, [](core::TObject* a, core::TObject* b) {
                       return static_cast<Type_MzZuct_obj*>(a)->CompareByWageItem(*static_cast<Type_MzZuct_obj*>(b));
                     }};
}

namespace {
std::unique_ptr<base::TExtFixedFileStream> Stream(const std::string& path, const base::TOpenSpec& open) {
  auto s = std::make_unique<base::TExtFixedFileStream>(path, open, kMzZuctFileRecordLength);
  // The table has no header, so the first record starts at byte 0.
  s->SetHeaderSize(0);
  return s;
}
}  // namespace

// The assignment builds the new stream before the old one is released. Load calls CloseFile first
// so that the two do not overlap.
void TExtObjectListMzZuct::OpenForRead() { stream_ = Stream(GetFileName(), base::TOpenSpec::ForRead(0)); }
void TExtObjectListMzZuct::OpenForWrite() { stream_ = Stream(GetFileName(), base::TOpenSpec::ForUpdate(0)); }
void TExtObjectListMzZuct::CreateNewFile() { stream_ = Stream(GetFileName(), base::TOpenSpec::ForNew(1)); }
void TExtObjectListMzZuct::CloseFile() { stream_.reset(); }

std::unique_ptr<Type_MzZuct_obj> TExtObjectListMzZuct::ReadWageItem(const TMzZuctFileRecord& file, std::int32_t position) {
  auto r = std::make_unique<Type_MzZuct_obj>(groups_, insurers_, items_);
  r->SetPosition(position);
  const platform::ConstByteView fields{std::span<const std::uint8_t>(file)};
  const std::int32_t number = Checked(fields.text(mzzuctfile::KOD), 255);
  // The number is kept even when the lookup below finds nothing, so that WriteWageItem can put it
  // back.
  r->StoredWageItem = static_cast<std::uint8_t>(number);
  r->WageItem = number && items_ ? items_->FindByNumber(number) : nullptr;
  // Only wage item 98 carries an insurer. A code missing from the list falls back to insurer 99,
  // so a later save writes 99 in its place.
  if (number == 98 && insurers_) {
    r->Insurer = insurers_->FindByInsurerCode(fields.u16(mzzuctfile::KODZP));
    if (!r->Insurer) r->Insurer = insurers_->FindByInsurerCode(99);
  }
  for (int c : {1, 2, 3, 4, 5, 6, 8, 9})
    r->Groups[static_cast<std::size_t>(c)] = groups_ ? groups_->FindByNumber(GroupNumberOf(fields, c)) : nullptr;
  return r;
}

void TExtObjectListMzZuct::WriteWageItem(Type_MzZuct_obj& r, TMzZuctFileRecord& file) {
  // SaveAll passes an uninitialised buffer. Zeroing it defines the bytes not set below, and a
  // category without a group keeps the number 0.
  file.fill(0);
  const std::uint8_t number = r.WageItemNumber();
  platform::ByteView fields{std::span<std::uint8_t>(file)};
  fields.set(mzzuctfile::KOD, std::to_string(number));
  fields.set(mzzuctfile::NAZEV, core::utf8_substr(r.ItemText("Nazev"), 0, mzzuctfile::NAZEV.kWidth - 1));
  // Without a linked insurer 99 is written, the same code ReadWageItem falls back to.
  if (number == 98) fields.set(mzzuctfile::KODZP, r.Insurer ? r.Insurer->InsurerCode() : std::uint16_t{99});
  for (int c : {1, 2, 3, 4, 5, 6, 8, 9})
    if (Type_ZuctSk_obj* g = r.Group(c)) SetGroupNumber(fields, c, g->GroupNumber());
}

core::LoadResult TExtObjectListMzZuct::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  // The flags describe one load only: a complete load after a filtered or refused one makes the
  // list savable again.
  filtered_ = false;
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetAccountingTable1Path());
  EnsureFileExists();
  CloseFile();
  load_refused_ = false;
  // A record cut short or unreadable is refused with the file kept: loaded
  // as a zeroed or missing wage type, a save would write it over the stored one.
  std::error_code ec;
  const auto size = std::filesystem::file_size(GetFileName(), ec);
  // The size must be whole records: 218 bytes are two, while 250 leave 32 over and are refused. An
  // empty file passes and gives an empty list.
  if (ec || size % kMzZuctFileRecordLength != 0) return RefuseDamagedFile();
  OpenForRead();
  // The stream's count is one higher than the number of wage items, and its numbering starts at 1
  // where positions start at 0. Position 0 is therefore read as p + 1 = 1.
  const std::int32_t count = std::max(0, stream_->GetRecordCount() - 1);
  for (std::int32_t p = 0; p < count; ++p) {
    TMzZuctFileRecord raw{};
    if (!stream_->ReadRawRecord(raw, p + 1)) return RefuseDamagedFile();
    auto item = ReadWageItem(raw, p);
    // The filter sees the position in the file, not the index in the list. One item left out is
    // enough to block saving, as the save writes the whole table from this list.
    if (!filter || filter(item.get(), p))
      Add(std::move(item));
    else
      filtered_ = true;
  }
  SortByIndex(0, -1, true);
  return core::LoadResult::Loaded;
}

core::LoadResult TExtObjectListMzZuct::RefuseDamagedFile() {
  // Records read before the failure are dropped too, so no partial table is shown. SaveAll then
  // returns false until another Load resets the flag.
  Clear();
  CloseFile();
  load_refused_ = true;
  ReportSaveError("Chyba čtení z disku (Druhy mezd - zúčtovací skupiny): " + GetFileName() +
                  " není celý. Tabulku nelze načíst ani uložit.");
  return core::LoadResult::NotLoaded;
}

bool TExtObjectListMzZuct::SaveAll() {
  // The stream serves here only as proof that the file was opened for writing; the bytes go out
  // through ReplaceListFile.
  if (load_refused_ || !stream_ || !stream_->IsWritable()) return false;
  if (filtered_) return RefuseFilteredSave("Druhy mezd - zúčtovací skupiny");
  // The whole table is put in place in one step: a write that stops half
  // way must not leave some wage types new and the rest old.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(Count()) * kMzZuctFileRecordLength);
  for (int p = 0; p < Count(); ++p) {
    auto* r = RecordAt(p);
    // Positions follow the current list order, so sorting or removing records renumbers them on
    // save.
    r->SetPosition(p);
    TMzZuctFileRecord raw;
    WriteWageItem(*r, raw);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  return ReplaceListFile(*this, bytes, "Chyba",
                         "Chyba zápisu na disk (Druhy mezd - zúčtovací skupiny). Tabulka nebyla uložena, "
                         "soubor zůstal beze změny.");
}

Type_MzZuct_obj* TExtObjectListMzZuct::RecordAt(int index) const {
  return static_cast<Type_MzZuct_obj*>(core::TExtObjectList::RecordAt(index, "MzZuct"));
}

// Searches in list order and skips objects of other types. A miss shows a warning to the user, so
// this suits wage items that are expected to exist, not a silent test for presence.
Type_MzZuct_obj* FindByWageItem(const core::TObjectList& list, int number) {
  for (int i = 0; i < list.Count(); ++i)
    if (auto* r = dynamic_cast<Type_MzZuct_obj*>(list.Items(i)); r && r->WageItemNumber() == number) return r;
  platform::show_message(platform::kInfoCaption, "CHYBA: Není zadán DruhMzdy: " + std::to_string(number), 'W');
  return nullptr;
}

// ---- view per group -----------------------------------------------------------------

namespace {
namespace group_view_items {

struct Get {
  const Type_MzZuctSk_obj& v;
  std::string_view key;
  std::string& text;
  double& value;
};

bool OfWageItem(Get& g) { return g.v.Record() ? g.v.Record()->GetItemByKey(g.key, g.text, g.value) : true; }
bool OfGroup(Get& g) { return g.v.Group() ? g.v.Group()->GetItemByKey(g.key, g.text, g.value) : true; }

constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
    {"Kod", OfWageItem},
    {"Nazev", OfWageItem},
    {"KodPojistovna", OfWageItem},
    {"ZuctS", OfGroup},
    {"UceMD", OfGroup},
    {"UcetD", OfGroup},
    // The categories of the wage item that use the group.
    {"SZkr",
     [](Get& g) {
       // Groups are compared by number, not by pointer. If categories 1 and 3 use the group of
       // this view, the text becomes "THPr, Učni".
       const Type_MzZuct_obj* record = g.v.Record();
       const Type_ZuctSk_obj* group = g.v.Group();
       if (!record || !group) return true;
       for (int c = 1; c <= kEmployeeCategories; ++c) {
         const Type_ZuctSk_obj* other = record->Group(c);
         if (!other || other->GroupNumber() != group->GroupNumber()) continue;
         if (!g.text.empty()) g.text += ", ";
         g.text += CategoryDisplayName(c);
       }
       return true;
     }},
});

}  // namespace group_view_items
}  // namespace

bool Type_MzZuctSk_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  if (const auto* item = group_view_items::kItems.Find(key)) {
    group_view_items::Get get{*this, key, text, value};
    return item->fn(get);
  }
  // An unknown key gives empty text and still returns true, unlike Type_MzZuct_obj, which throws.
  return true;
}

core::LoadResult TExtObjectListMzZuctSk::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  TExtObjectListZuctSk* groups = accounting_ ? accounting_->GroupList() : nullptr;
  // Without an accounting list or its groups there is nothing to pair, which counts as a loaded,
  // empty list.
  if (!groups) return core::LoadResult::Loaded;
  int index = 0;
  for (int g = 0; g < groups->Count(); ++g) {
    auto* group = static_cast<Type_ZuctSk_obj*>(groups->Items(g));
    for (int i = 0; i < accounting_->Count(); ++i) {
      auto* r = static_cast<Type_MzZuct_obj*>(accounting_->Items(i));
      // The search stops at the first matching category, so a wage item appears once per group.
      // With categories 1 and 2 in group 5 and 3 in group 8, it gives two views, one under each
      // group.
      bool uses = false;
      for (int c = 1; c <= kEmployeeCategories && !uses; ++c)
        uses = r->Group(c) && r->Group(c)->GroupNumber() == group->GroupNumber();
      if (!uses) continue;
      // The view borrows both pointers. After the accounting or group list is reloaded, this list
      // must be loaded again before its views are used.
      auto view = std::make_unique<Type_MzZuctSk_obj>(r, group);
      if (!filter || filter(view.get(), index)) Add(std::move(view));
      // Counted for rejected views as well, so the filter receives the pair's place in the full
      // sequence.
      ++index;
    }
  }
  return core::LoadResult::Loaded;
}

}  // namespace pel::payrolldata

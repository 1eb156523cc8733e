#include "payrolldata/departments/Departments.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/text/S_STR.h"
#include "payrolldata/pattern/shared_code_list.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/nazut.h"
#include "records/layouts/utvar.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
constexpr int kNazUtKamenicky = 2;
static_assert(nazut::kSize == kNazUtFileRecordLength, "a department's record is its layout's length");
static_assert(utvar::kSize == kNazUtRecordLength, "a department in memory is its layout's length");
static_assert(nazut::NAZEV.kWidth - 1 == kNazUtNameChars && utvar::NAZEV.kWidth - 1 == kNazUtNameChars,
              "the name's characters, in the file as in memory");

TPayrollFileSpec DepartmentSpec() {
  return {.file_name = "MZ_NAZUT.DTA", .record_length = kNazUtFileRecordLength,
          .display_names = {"Útvary", "Útvarů", "Útvarům"}, .read_error_text = InconsistentReadText("útvary"),
          .write_error_text = InconsistentWriteText("útvary"), .keep_open_after_load = false};
}

}  // namespace

// ---- record ---------------------------------------------------------------------

bool Type_NazUt_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get {
    const Type_NazUt_obj& d;
    std::string& text;
    double& value;
  };
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
      {"NUT01",
       [](Get& g) {
         g.value = g.d.GetNumber();
         g.text = std::to_string(g.d.GetNumber());
       }},
      {"NUT02", [](Get& g) { g.text = g.d.GetName(); }},
  });
  text.clear();
  value = 0;
  const auto* item = kItems.Find(key);
  if (item == nullptr) return false;
  Get get{*this, text, value};
  item->fn(get);
  return true;
}

std::int32_t Type_NazUt_obj::GetNumber() const { return record_.i32(utvar::CISLO); }
std::string Type_NazUt_obj::GetName() const {
  return GetShortString(record_.Span(), utvar::NAZEV.kOffset, kNazUtNameChars, kCp1250);
}
void Type_NazUt_obj::SetNumber(std::int32_t number) { record_.set(utvar::CISLO, number); }
void Type_NazUt_obj::SetName(std::string_view name) {
  PutShortString(record_.Span(), utvar::NAZEV.kOffset, kNazUtNameChars,
                 core::utf8_substr(core::TrimRepeated(" ", name, false, true), 0, kNazUtNameChars), kCp1250);
}
void Type_NazUt_obj::SetRecordNumber(std::int32_t n) { record_.set(utvar::K5, n); }

int CompareDepartmentsByNumber(core::TObject* a, core::TObject* b) {
  const auto x = static_cast<Type_NazUt_obj*>(a)->GetNumber();
  const auto y = static_cast<Type_NazUt_obj*>(b)->GetNumber();
  return x < y ? -1 : x > y ? 1 : 0;
}

int CompareDepartmentsByName(core::TObject* a, core::TObject* b) {
  const std::string x = core::PadRightToWidth(" ", static_cast<Type_NazUt_obj*>(a)->GetName(), 30);
  const std::string y = core::PadRightToWidth(" ", static_cast<Type_NazUt_obj*>(b)->GetName(), 30);
  const int c = core::SharedCzechCollator().compare(x, y);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

namespace {

using TSharedDepartments = TSharedCodeList<TExtObjectListNazUt>;

// Departments a save took out of the shared list: lists loaded before the
// save still refer to them, so they stay until the program ends.
std::vector<std::unique_ptr<core::TObject>>& RetiredDepartments() {
  static std::vector<std::unique_ptr<core::TObject>> retired;
  return retired;
}

// The shared list takes the departments just saved from another list, in
// their order, so that every list loaded from now on shows the file; the
// records stay the shared list's own, changed in place where they exist.
void MatchSharedDepartments(const TExtObjectListNazUt& saved) {
  if (!TSharedDepartments::On(&base::TGlobal::CacheUnits)) return;
  TExtObjectListNazUt* shared = TSharedDepartments::Current();
  if (shared == nullptr || shared == &saved) return;
  std::vector<Type_NazUt_obj::Buffer> records;
  for (int i = 0; i < saved.Count(); ++i) {
    const auto* d = static_cast<const Type_NazUt_obj*>(saved.Items(i));
    if (d->GetNumber() == 0) continue;
    records.emplace_back();
    d->GetRecord(records.back());
  }
  const int count = static_cast<int>(records.size());
  for (int i = 0; i < std::min(count, shared->Count()); ++i)
    static_cast<Type_NazUt_obj*>(shared->Items(i))->SetRecord(records[static_cast<std::size_t>(i)]);
  while (shared->Count() > count) RetiredDepartments().push_back(shared->Extract(shared->Count() - 1));
  for (int i = shared->Count(); i < count; ++i)
    shared->Add(std::make_unique<Type_NazUt_obj>(records[static_cast<std::size_t>(i)]));
}

}  // namespace

// ---- list -----------------------------------------------------------------------

TExtObjectListNazUt::TExtObjectListNazUt() : TPayrollRecordList<Type_NazUt_obj>(DepartmentSpec()) {
  InitSortFunctions();
}

TExtObjectListNazUt::~TExtObjectListNazUt() { CloseFile(); }

void TExtObjectListNazUt::InitSortFunctions() {
  sort_functions_ = {nullptr, CompareDepartmentsByNumber, CompareDepartmentsByName};
}

std::unique_ptr<core::TObject> TExtObjectListNazUt::ReadRecord(TPayrollFileStream& stream,
                                                               std::int32_t n) {
  platform::ByteRecord<nazut::kSize> raw;
  if (!stream.ReadRawRecord(raw.Span(), n)) return nullptr;
  auto record = std::make_unique<Type_NazUt_obj>();
  record->SetNumber(raw.i32(nazut::CISLO));
  record->SetName(GetShortString(raw.Span(), nazut::NAZEV.kOffset, kNazUtNameChars, kNazUtKamenicky));
  record->SetRecordNumber(n - 1);
  return record;
}

bool TExtObjectListNazUt::WriteRecord(TPayrollFileStream& stream, std::int32_t n,
                                      core::TObject& item) {
  auto& d = static_cast<Type_NazUt_obj&>(item);
  platform::ByteRecord<nazut::kSize> raw;
  raw.set(nazut::CISLO, d.GetNumber());
  PutShortString(raw.Span(), nazut::NAZEV.kOffset, kNazUtNameChars, d.GetName(), kNazUtKamenicky);
  d.SetRecordNumber(n - 1);
  return stream.WriteRawRecord(raw.Span(), n);
}

core::LoadResult TExtObjectListNazUt::Load(core::TItemFilter filter) {
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull(); start && GetFileName().empty())
    SetFileName(start->GetDepartmentsFilePath());
  // Empty records (number 0) are not departments.
  auto keep = [filter](core::TObject* item, int index) {
    if (static_cast<Type_NazUt_obj*>(item)->GetNumber() == 0) return false;
    return !filter || filter(item, index);
  };
  if (TSharedDepartments::On(&base::TGlobal::CacheUnits)) {
    // The shared list itself stays as read: views refer to its records.
    if (TSharedDepartments::Current() == this) return core::LoadResult::Loaded;
    Clear();
    TExtObjectListNazUt* shared =
        TSharedDepartments::Ensure(&base::TGlobal::CacheUnits, "CHYBA načtení virtuální tabulky útvarů.", [this] {
          auto list = std::make_unique<TExtObjectListNazUt>();
          list->SetFileName(GetFileName());
          return list->Load({}) == core::LoadResult::Loaded ? std::move(list) : nullptr;
        });
    if (shared == nullptr) return core::LoadResult::NotLoaded;
    TSharedDepartments::Refer(*this, *shared, keep);
    return core::LoadResult::Loaded;
  }
  if (!OwnsObjects()) {
    Clear();
    SetOwnsObjects(true);
  }
  if (TPayrollRecordList<Type_NazUt_obj>::Load(keep) != core::LoadResult::Loaded) {
    Clear();
    return core::LoadResult::NotLoaded;
  }
  SortByIndex(1, -1, true);
  return core::LoadResult::Loaded;
}

bool TExtObjectListNazUt::SaveAll() {
  const bool saved =
      SaveKeptItems([](core::TObject& item) { return static_cast<Type_NazUt_obj&>(item).GetNumber() != 0; });
  if (saved) MatchSharedDepartments(*this);
  return saved;
}

Type_NazUt_obj* TExtObjectListNazUt::FindByNumber(std::int32_t number) const {
  return FindFirst([number](const Type_NazUt_obj& d) { return d.GetNumber() == number; });
}

std::string TExtObjectListNazUt::NameByNumber(std::int32_t number) const {
  const Type_NazUt_obj* d = FindByNumber(number);
  return d ? d->GetName() : std::string();
}

void TExtObjectListNazUt::NewNumberAndNameLists(std::vector<std::string>& numbers,
                                                std::vector<std::string>& names) const {
  numbers.clear();
  names.clear();
  for (int i = 0; i < Count(); ++i) {
    auto* d = static_cast<Type_NazUt_obj*>(Items(i));
    numbers.push_back(std::to_string(d->GetNumber()));
    names.push_back(d->GetName());
  }
  numbers.push_back("--");
  names.push_back("--");
}

std::vector<std::string> TExtObjectListNazUt::NewNumberNameList() const {
  std::vector<std::string> lines;
  FillNumberNameList(lines);
  return lines;
}

void TExtObjectListNazUt::FillNumberNameList(std::vector<std::string>& lines) const {
  lines.clear();
  for (int i = 0; i < Count(); ++i) {
    auto* d = static_cast<Type_NazUt_obj*>(Items(i));
    lines.push_back(std::to_string(d->GetNumber()) + " [" + d->GetName() + "]");
  }
}

void TExtObjectListNazUt::BuildNumberCodeList(bool with_zero) {
  const int base = with_zero ? 1 : 0;
  SetCodeListLength(Count() + base, -1);
  if (with_zero) SetCodeListItem(0, "0", -1);
  for (int i = 0; i < Count(); ++i)
    SetCodeListItem(i + base, std::to_string(static_cast<Type_NazUt_obj*>(Items(i))->GetNumber()), -1);
}

void TExtObjectListNazUt::BuildCodeList(bool with_zero) {
  const int base = with_zero ? 1 : 0;
  SetCodeListLength(Count() + base, -1);
  if (with_zero) SetCodeListItem(0, "0...nenastaveno", -1);
  for (int i = 0; i < Count(); ++i) {
    auto* d = static_cast<Type_NazUt_obj*>(Items(i));
    SetCodeListItem(i + base, std::to_string(d->GetNumber()) + "..." + d->GetName(), -1);
  }
}

}  // namespace pel::payrolldata

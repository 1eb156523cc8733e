/*
 * Keeps numbered code lists in files of fixed-length records: plain entries with a number and a
 * content, and extended ones that add an abbreviation. Load derives the file name from the list's
 * kind and goes on to LoadFromFile, which reads the whole file and puts a "--" entry before its
 * entries. The record overrides convert between file bytes and entry objects. SaveAll leaves out
 * entries numbered 0, so 0 cannot serve as the number of a stored entry. For extended kind 1, a
 * missing file is first built from MZ_FUNC.TAB.
 */
#include "payrolldata/codelists/NumberedCodeLists.h"

#include <filesystem>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/layouts/cis.h"
#include "records/layouts/extcis.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;

// A text field of a code list's entry, read and stored in Windows-1250.
// The file record of an extended list keeps the entry's bytes first.
template <class F>
std::string FieldText(std::span<const std::uint8_t> record, const F&) {
  return GetShortString(record, F::kOffset, F::kWidth - 1, kCp1250);
}
// The text is cut before conversion to one less than the field's width; a Windows-1250 character
// takes one byte, so a field 31 bytes wide holds 30 characters.
template <class F>
void PutFieldText(std::span<std::uint8_t> record, const F&, std::string_view text) {
  PutShortString(record, F::kOffset, F::kWidth - 1, core::utf8_substr(text, 0, F::kWidth - 1), kCp1250);
}

std::string Key50(std::string_view key) { return std::string(key.substr(0, 50)); }

void ShowError(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

TPayrollFileSpec CisSpec(int record_length) {
  return {.record_length = record_length, .display_names = {"Číselník", "Číselníku", "Číselníku"},
          .read_error_text = InconsistentReadText("číselník"), .write_error_text = InconsistentWriteText("číselník"),
          .keep_open_after_load = false};
}

// A number typed into a code list: whatever does not read as one stores 0.
std::int32_t NumberOrZero(std::string_view text) {
  int err = 0;
  try {
    return core::ValInt(text, err);
  } catch (const std::exception&) {
    // A text that makes ValInt throw gives 0, and SaveAll then leaves the entry out.
    return 0;
  }
}

}  // namespace

// ---- records --------------------------------------------------------------------

bool Type_Cis_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Both outputs are reset first, so an unknown key yields an empty text and 0. The result is true
  // even then and does not tell the caller that the key was not recognised.
  text.clear();
  value = 0;
  const std::string k = Key50(key);
  if (k == "Cislo") {
    value = GetNumber();
    text = std::to_string(GetNumber());
  } else if (k == "Obsah") {
    text = GetContent();
  }
  return true;
}

// Keys are compared exactly, including case. An unknown key changes nothing and still returns
// true.
bool Type_Cis_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const std::string k = Key50(key);
  if (k == "Cislo") {
    platform::ByteView(std::span<std::uint8_t>(record_)).set(cis::CISLO, NumberOrZero(text));
  } else if (k == "Obsah") {
    PutFieldText(record_, cis::OBSAH, text);
  }
  return true;
}

std::int32_t Type_Cis_obj::GetNumber() const {
  return platform::ConstByteView(std::span<const std::uint8_t>(record_)).i32(cis::CISLO);
}
std::string Type_Cis_obj::GetContent() const { return FieldText(record_, cis::OBSAH); }

bool Type_ExtCis_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  const std::string k = Key50(key);
  if (k == "ID") {
    value = GetId();
    text = std::to_string(GetId());
  } else if (k == "Zkr") {
    text = GetAbbreviation();
  } else if (k == "Obsah") {
    text = GetContent();
  }
  return true;
}

bool Type_ExtCis_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const std::string k = Key50(key);
  if (k == "ID") {
    platform::ByteView(std::span<std::uint8_t>(record_)).set(extcis::ID, NumberOrZero(text));
  } else if (k == "Zkr") {
    PutFieldText(record_, extcis::ZKR, text);
  } else if (k == "Obsah") {
    PutFieldText(record_, extcis::OBSAH, text);
  }
  return true;
}

std::int32_t Type_ExtCis_obj::GetId() const {
  return platform::ConstByteView(std::span<const std::uint8_t>(record_)).i32(extcis::ID);
}
std::string Type_ExtCis_obj::GetAbbreviation() const { return FieldText(record_, extcis::ZKR); }
std::string Type_ExtCis_obj::GetContent() const { return FieldText(record_, extcis::OBSAH); }

// ---- paths ----------------------------------------------------------------------

std::string PersonnelCodeListPath(int kind) {
  static const char* const names[] = {"xWP_NAROD.TAB", "WP_PRACO.TAB",    "WP_JAZYK.TAB",
                                      "WP_SKOLY.TAB",  "WP_KURZY.TAB",    "WP_JAZST.TAB",
                                      "WP_LEKPR.TAB",  "WP_FIRMY.TAB",    "xWP_UZINF.TAB",
                                      "WP_JMHZGuid.TAB", "xWP_JMHZGui2.TAB", "xWP_JMHZGui3.TAB"};
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (!start || kind < 1 || kind > 12) return {};
  const std::string folder = kind == 10 ? start->GetPeriodTabDir(true) : start->GetModuleTabDir(2, false);
  return folder + names[kind - 1];
}

std::string ExtCodeListPath(int kind) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (!start || kind != 1) return {};
  return start->GetModuleTabFilePath();
}

// ---- shared list ----------------------------------------------------------------

TCodeListBase::TCodeListBase(TPayrollFileSpec spec, std::uint8_t kind)
    : TPayrollFileList(std::move(spec)), kind_(kind) {}

// The base Load is called by its qualified name, since a virtual call would land in the derived
// Load that called this method and recurse. It gets no filter, because the caller's filter has to
// see the "--" entry first and positions counted from it.
core::LoadResult TCodeListBase::LoadFromFile(core::TItemFilter filter) {
  // The file's entries through the pattern, then the "--" entry before them.
  if (TPayrollFileList::Load(nullptr) != core::LoadResult::Loaded) {
    Clear();
    return core::LoadResult::NotLoaded;
  }
  // Extract hands over ownership, so the list is emptied into this vector and refilled in the same
  // order behind the "--" entry.
  std::vector<std::unique_ptr<core::TObject>> entries;
  while (Count() > 0) entries.push_back(Extract(0));
  int index = 0;
  auto add = [&](std::unique_ptr<core::TObject> item) {
    // The index counts rejected entries too: with three entries in the file the filter is asked
    // about 0 to 3, where 0 is "--". A rejected entry is destroyed when its pointer goes out of
    // scope.
    if (!filter || filter(item.get(), index)) Add(std::move(item));
    ++index;
  };
  add(MakeDashEntry());
  for (auto& e : entries) add(std::move(e));
  return core::LoadResult::Loaded;
}

// The number alone decides what is kept, so an entry with a text but no number is left out. saved_
// becomes true only after the write succeeded.
bool TCodeListBase::SaveAll() {
  // "--" and empty entries are not stored.
  if (!SaveKeptItems([this](core::TObject& item) { return NumberOf(item) != 0; })) return false;
  saved_ = true;
  return true;
}

// ---- code list ------------------------------------------------------------------

TExtObjectListCis::TExtObjectListCis(std::uint8_t kind) : TCodeListBase(CisSpec(kCisRecordLength), kind) {
  InitSortFunctions();
}
TExtObjectListCis::~TExtObjectListCis() { CloseFile(); }

std::unique_ptr<core::TObject> TExtObjectListCis::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  Type_Cis_obj::Buffer raw{};
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  return std::make_unique<Type_Cis_obj>(raw);
}

// The cast is unchecked and relies on this list holding nothing but Type_Cis_obj, as ReadRecord,
// MakeDashEntry and SetEntry ensure for what they create.
bool TExtObjectListCis::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  Type_Cis_obj::Buffer raw{};
  static_cast<Type_Cis_obj&>(item).GetRecord(raw);
  return stream.WriteRawRecord(raw, n);
}

// No number is set here; SaveAll depends on it staying 0 to keep this entry out of the file.
std::unique_ptr<core::TObject> TExtObjectListCis::MakeDashEntry() const {
  auto e = std::make_unique<Type_Cis_obj>();
  (void)e->SetItemByKey("Obsah", "--");
  return e;
}

std::int32_t TExtObjectListCis::NumberOf(core::TObject& item) const {
  return static_cast<Type_Cis_obj&>(item).GetNumber();
}

Type_Cis_obj* TExtObjectListCis::RecordAt(int index, int index_list) {
  return static_cast<Type_Cis_obj*>(GetItemChecked(index, index_list));
}

// Walks the chosen index list in its order and returns the first match, so of duplicate numbers
// the earlier one wins. Null means either no such index list or no such number.
Type_Cis_obj* TExtObjectListCis::FindByNumber(std::int32_t number, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return nullptr;
  for (int i = 0; i < list->Count(); ++i)
    if (auto* e = static_cast<Type_Cis_obj*>(list->Items(i)); e->GetNumber() == number) return e;
  return nullptr;
}

std::string TExtObjectListCis::ContentByNumber(std::int32_t number, int index_list) {
  const Type_Cis_obj* e = FindByNumber(number, index_list);
  return e ? e->GetContent() : std::string();
}

void TExtObjectListCis::SetEntry(std::int32_t number, std::string_view text) {
  Type_Cis_obj* e = FindByNumber(number, PrectiIndexOL());
  if (!e) {
    auto fresh = std::make_unique<Type_Cis_obj>();
    // The plain pointer is taken before the move; the object itself stays where it is, so the
    // pointer still serves for setting the fields below.
    e = fresh.get();
    Add(std::move(fresh));
  }
  (void)e->SetItemByKey("Cislo", std::to_string(number));
  (void)e->SetItemByKey("Obsah", text);
}

// Entry 3 with the content "Plzeň" becomes "3 [Plzeň]". The "--" entry is listed as well if the
// list holds it.
std::vector<std::string> TExtObjectListCis::NewNumberContentList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) {
    auto* e = static_cast<Type_Cis_obj*>(Items(i));
    out.push_back(std::to_string(e->GetNumber()) + " [" + core::TrimRepeated(" ", e->GetContent(), false, true) + "]");
  }
  return out;
}

// The file name is worked out anew on each load, so it follows the current start parameters. The
// filter is moved only at its last use, as the first call still needs it.
core::LoadResult TExtObjectListPersCis::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  SetFileName(PersonnelCodeListPath(GetKind()));
  return LoadFromFile(std::move(filter));
}

// ---- extended code list ---------------------------------------------------------

TExtObjectListExtCis::TExtObjectListExtCis(std::uint8_t kind)
    : TCodeListBase(CisSpec(kExtCisFileRecordLength), kind) {
  InitSortFunctions();
}
TExtObjectListExtCis::~TExtObjectListExtCis() { CloseFile(); }

// The entry is rebuilt from a zeroed buffer out of the number and the two texts, so file bytes
// outside these three fields do not reach the object.
std::unique_ptr<core::TObject> TExtObjectListExtCis::ReadRecord(TPayrollFileStream& stream,
                                                                std::int32_t n) {
  std::array<std::uint8_t, kExtCisFileRecordLength> raw{};
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  Type_ExtCis_obj::Buffer r{};
  platform::ByteView(std::span<std::uint8_t>(r))
      .set(extcis::ID, platform::ConstByteView(std::span<const std::uint8_t>(raw)).i32(extcis::ID));
  auto e = std::make_unique<Type_ExtCis_obj>(r);
  (void)e->SetItemByKey("Zkr", FieldText(raw, extcis::ZKR));
  (void)e->SetItemByKey("Obsah", FieldText(raw, extcis::OBSAH));
  return e;
}

bool TExtObjectListExtCis::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  std::array<std::uint8_t, kExtCisFileRecordLength> raw{};
  Type_ExtCis_obj::Buffer r{};
  static_cast<Type_ExtCis_obj&>(item).GetRecord(r);
  // The entry's bytes go to the start of the longer file record and the rest stays zero. This
  // needs Buffer to be no longer than kExtCisFileRecordLength.
  std::copy(r.begin(), r.end(), raw.begin());
  return stream.WriteRawRecord(raw, n);
}

std::unique_ptr<core::TObject> TExtObjectListExtCis::MakeDashEntry() const {
  auto e = std::make_unique<Type_ExtCis_obj>();
  (void)e->SetItemByKey("Zkr", "--");
  (void)e->SetItemByKey("Obsah", "--");
  return e;
}

std::int32_t TExtObjectListExtCis::NumberOf(core::TObject& item) const {
  return static_cast<Type_ExtCis_obj&>(item).GetId();
}

Type_ExtCis_obj* TExtObjectListExtCis::RecordAt(int index, int index_list) {
  return static_cast<Type_ExtCis_obj*>(GetItemChecked(index, index_list));
}

// Same search as FindByNumber, on the ID: first match in index order, null when nothing is found.
Type_ExtCis_obj* TExtObjectListExtCis::FindById(std::int32_t id, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return nullptr;
  for (int i = 0; i < list->Count(); ++i)
    if (auto* e = static_cast<Type_ExtCis_obj*>(list->Items(i)); e->GetId() == id) return e;
  return nullptr;
}

std::string TExtObjectListExtCis::AbbreviationById(std::int32_t id, int index_list) {
  const Type_ExtCis_obj* e = FindById(id, index_list);
  return e ? e->GetAbbreviation() : std::string();
}

std::string TExtObjectListExtCis::ContentById(std::int32_t id, int index_list) {
  const Type_ExtCis_obj* e = FindById(id, index_list);
  return e ? e->GetContent() : std::string();
}

// The length is set before the items are filled, and item i matches list position i. ID 5 with the
// content "Praha" is shown as "5...Praha".
void TExtObjectListExtCis::BuildCodeList() {
  SetCodeListLength(Count(), -1);
  for (int i = 0; i < Count(); ++i) {
    auto* e = static_cast<Type_ExtCis_obj*>(Items(i));
    SetCodeListItem(i, std::to_string(e->GetId()) + "..." + e->GetContent(), -1);
  }
}

core::LoadResult TExtObjectListExtMzdyCis::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  // The name has to be set before the check below, because RestructureFunctionTable writes to
  // GetFileName(). Its result is not used: whether the load succeeds is decided by LoadFromFile.
  SetFileName(ExtCodeListPath(GetKind()));
  if (GetKind() == 1 && !std::filesystem::exists(platform::resolve_path_case(GetFileName())))
    (void)RestructureFunctionTable();
  return LoadFromFile(std::move(filter));
}

// Converts the old table to extended records under the list's current file name. Returns true also
// when there is nothing to convert, that is without start parameters or without the old file;
// false comes after an error has been shown.
bool TExtObjectListExtMzdyCis::RestructureFunctionTable() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (!start) return true;
  const std::string old_path = platform::resolve_path_case(start->GetPeriodTabDir(true) + "MZ_FUNC.TAB");
  if (!std::filesystem::exists(old_path)) return true;
  std::unique_ptr<base::TFixedFileStream> old_file;
  try {
    old_file = base::TFixedFileStream::CreateForRead(old_path, 0, kCisRecordLength);
  } catch (const std::exception&) {
    ShowError("Nelze provést restruktura tabulky funkcí\rChyba otevření původního souboru");
    return false;
  }
  try {
    // The whole table is written at once, so a failure leaves no half file.
    std::vector<std::uint8_t> out;
    // Integer division counts whole records, so a shorter remainder at the end of the file is not
    // converted.
    const std::int32_t n = static_cast<std::int32_t>(old_file->GetFileSize() / kCisRecordLength);
    for (std::int32_t i = 0; i < n; ++i) {
      std::array<std::uint8_t, kCisRecordLength> rec{};
      // The index is widened to 64 bits before the multiplication, so the offset cannot overflow a
      // 32-bit product.
      old_file->ReadAt(rec.data(), kCisRecordLength, static_cast<std::int64_t>(i) * kCisRecordLength);
      // The old record has one text, which fills both the abbreviation and the content;
      // PutFieldText cuts it to each field's own width, so a long text may be shorter in one than
      // in the other.
      const std::string text = FieldText(rec, cis::OBSAH);
      std::array<std::uint8_t, kExtCisFileRecordLength> raw{};
      platform::ByteView(std::span<std::uint8_t>(raw))
          .set(extcis::ID, platform::ConstByteView(std::span<const std::uint8_t>(rec)).i32(cis::CISLO));
      PutFieldText(raw, extcis::ZKR, text);
      PutFieldText(raw, extcis::OBSAH, text);
      out.insert(out.end(), raw.begin(), raw.end());
    }
    // The old file is released before the new one is written, as its data is already in out.
    old_file.reset();
    // A failed write is turned into an exception so that it shares the message and the false
    // result with read errors.
    if (!platform::write_file_atomically(GetFileName(), out)) throw std::runtime_error("write");
    return true;
  } catch (const std::exception&) {
    ShowError(
        "Nelze provést restruktura tabulky funkcí\rChyba otevření (založení) nového souboru nebo "
        "čtení, či zápisu");
    return false;
  }
}

}  // namespace pel::payrolldata

/*
 * Turns the one-record bank file into a list of bank records, and builds the same file image from
 * the formats compiled into the program. An entry's place in the file is its format number, which
 * ties the image builder to the loader. Loading either refers to a list shared through the global
 * cache or reads the file itself, and then leaves out formats that are not offered. The lookups
 * and text lists at the end work on whatever the last load left, in the list's current order.
 */
#include "payrolldata/banks/BankCodeList.h"

#include <algorithm>
#include <stdexcept>

#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/start/BankFormats.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "payrolldata/pattern/shared_code_list.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

using TSharedBanks = TSharedCodeList<TExtObjectListBankyC>;

// BankFormatTable checks its argument against one count but fills its table from the rows in base,
// so the two must agree or an accepted number could lie outside the table.
static_assert(kBankFormatCount == base::kBankFormatRowCount);

// The record length is that of the whole file, not of one bank. Load takes everything in one read,
// so the file need not stay open afterwards.
TPayrollFileSpec BankConsSpec() {
  return {.file_name = "TBANCONS.TAB", .record_length = kBankConsRecordLength,
          .display_names = {"Číselník bank", "Číselníku bank", "Číselníku bank"}, .keep_open_after_load = false};
}

void ShowError(const std::string& text) { platform::show_message(platform::kInfoCaption, text, 'E'); }

}  // namespace

// ---- record ---------------------------------------------------------------------

std::unique_ptr<Type_BankyC_obj> Type_BankyC_obj::CreateFromRecord(std::span<const std::uint8_t> entry) {
  // Starts as zeros, so an entry shorter than 516 bytes leaves a zero tail; bytes beyond 516 are
  // dropped.
  Buffer b{};
  std::copy_n(entry.begin(), std::min(entry.size(), b.size()), b.begin());
  return std::make_unique<Type_BankyC_obj>(b);
}

Type_BankyC_obj Type_BankyC_obj::Make(std::uint8_t output_code, std::uint16_t bank_code,
                                      std::string_view short_name, std::string_view name,
                                      std::uint8_t kind) {
  platform::ByteRecord<bankyc::kSize> b;
  b.set(bankyc::KODVYST, output_code);
  b.set(bankyc::SMKOD, bank_code);
  b.set(bankyc::ZKRATKA, short_name);
  b.set(bankyc::NAZEV, name);
  b.set(bankyc::DRUH, kind);
  return Type_BankyC_obj(b.Bytes());
}

std::uint16_t Type_BankyC_obj::BankCode() const { return Fields().u16(bankyc::SMKOD); }
std::string Type_BankyC_obj::ShortName() const { return core::TrimSpaces(Fields().text(bankyc::ZKRATKA)); }
std::string Type_BankyC_obj::Name() const { return core::TrimSpaces(Fields().text(bankyc::NAZEV)); }

namespace {

// Carries the caller's two output variables to the item functions. It holds references, so it must
// not outlive the GetItemByKey call that makes it.
struct BankItem {
  const Type_BankyC_obj& bank;
  std::string& text;
  double& value;

  // Fills both outputs. The name items set the text alone and leave the value at the 0 given by
  // GetItemByKey.
  void Number(unsigned v) const {
    value = v;
    text = std::to_string(v);
  }
};

// The items of a bank by their keys: the numbers also as text, the names
// without their padding.
constexpr auto kBankItems = platform::MakeComputedItems<void (*)(const BankItem&)>({
    {bankyc::KODVYST.key, [](const BankItem& i) { i.Number(i.bank.OutputCode()); }},
    {bankyc::SMKOD.key, [](const BankItem& i) { i.Number(i.bank.BankCode()); }},
    {bankyc::DRUH.key, [](const BankItem& i) { i.Number(i.bank.KindByte()); }},
    {bankyc::ZKRATKA.key, [](const BankItem& i) { i.text = i.bank.ShortName(); }},
    {bankyc::NAZEV.key, [](const BankItem& i) { i.text = i.bank.Name(); }},
});

}  // namespace

// Both outputs are reset before the lookup, so an unknown key returns false with an empty text and
// 0, not with leftovers of an earlier call.
bool Type_BankyC_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  const auto* item = kBankItems.Find(key);
  if (item == nullptr) return false;
  item->fn(BankItem{*this, text, value});
  return true;
}

std::string Type_BankyC_obj::ShortNameSortKey() const {
  return core::utf8_upper(core::PadRightToWidth(" ", ShortName(), 4));
}

// The casts are unchecked, here and in the comparison by abbreviation: the list being sorted must
// hold Type_BankyC_obj records.
int Type_BankyC_obj::CompareByOutputCode(core::TObject* a, core::TObject* b) {
  const int x = static_cast<Type_BankyC_obj*>(a)->OutputCode();
  const int y = static_cast<Type_BankyC_obj*>(b)->OutputCode();
  return x < y ? -1 : x > y ? 1 : 0;
}

int Type_BankyC_obj::CompareByShortName(core::TObject* a, core::TObject* b) {
  // Both keys are in upper case, so abbreviations that differ just in case compare as equal.
  const int c = core::SharedCzechCollator().compare(static_cast<Type_BankyC_obj*>(a)->ShortNameSortKey(),
                                                    static_cast<Type_BankyC_obj*>(b)->ShortNameSortKey());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

const Type_BankyC_obj& BankFormatTable(int format) {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const std::vector<Type_BankyC_obj> table = [] {
    std::vector<Type_BankyC_obj> t;
    t.reserve(base::kBankFormatRows.size());
    for (const base::BankFormatRow& row : base::kBankFormatRows)
      t.push_back(Type_BankyC_obj::Make(0, row.bank_code, row.short_name, row.name, row.kind));
    return t;
  }();
  // The test has to come before the cast below, which would turn a negative number into a huge
  // index.
  if (format < 0 || format >= kBankFormatCount)
    throw std::out_of_range("bank format " + std::to_string(format) + " is not in the table");
  return table[static_cast<std::size_t>(format)];
}

std::vector<std::uint8_t> BankConsFileImage() {
  std::vector<std::uint8_t> image;
  image.reserve(static_cast<std::size_t>(kBankConsRecordLength));
  // The order of the loop is the file format: format 5 starts at byte 5 * 516 = 2580, where Load
  // looks for it. All 32 entries are written, also those Load later skips, otherwise the size
  // check there would refuse the file.
  for (int f = 0; f < kBankFormatCount; ++f) {
    const Type_BankyC_obj& b = BankFormatTable(f);
    // The built-in entry carries output code 0, so it is made anew with its own number; f stays
    // below 32 and fits the byte.
    const auto entry =
        Type_BankyC_obj::Make(static_cast<std::uint8_t>(f), b.BankCode(), b.ShortName(), b.Name(), b.KindByte());
    image.insert(image.end(), entry.RecordBuffer().begin(), entry.RecordBuffer().end());
  }
  return image;
}

// ---- list -----------------------------------------------------------------------

TExtObjectListBankyC::TExtObjectListBankyC() : TPayrollRecordList<Type_BankyC_obj>(BankConsSpec()) {
  installed_.set();
  // Called here because a base constructor cannot reach this class's override.
  InitSortFunctions();
}

TExtObjectListBankyC::~TExtObjectListBankyC() { CloseFile(); }

void TExtObjectListBankyC::InitSortFunctions() {
  // The position is what selects an order: 0 has no comparison, 1 is the output code, 2 the
  // abbreviation.
  sort_functions_ = {nullptr, Type_BankyC_obj::CompareByOutputCode,
                     Type_BankyC_obj::CompareByShortName};
}

std::unique_ptr<core::TObject> TExtObjectListBankyC::ReadRecord(TPayrollFileStream&, std::int32_t) {
  return nullptr;  // the one record is read whole by Load
}

bool TExtObjectListBankyC::WriteRecord(TPayrollFileStream&, std::int32_t, core::TObject&) {
  return false;  // the code list is delivered with the suite, never written here
}

// With the shared cache on, the list refers to the records of a common list; otherwise it reads
// the file and owns its records. The base class is asked first and can refuse. The filter applies
// on both ways.
core::LoadResult TExtObjectListBankyC::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded)
    return core::LoadResult::NotLoaded;
  if (TSharedBanks::On(&base::TGlobal::CacheBankConnections)) {
    if (TSharedBanks::Current() == this) return core::LoadResult::Loaded;
    Clear();
    TExtObjectListBankyC* shared = TSharedBanks::Ensure(
        &base::TGlobal::CacheBankConnections, "CHYBA načtení virtuální tabulky seznamu bank.", [this] {
          auto list = std::make_unique<TExtObjectListBankyC>();
          // The common list takes this list's formats and file name but is loaded without a
          // filter, so it holds every offered bank. The caller's filter is applied when the
          // records are referred to below.
          list->SetInstalledFormats(installed_);
          list->SetFileName(GetFileName());
          return list->Load({}) == core::LoadResult::Loaded ? std::move(list) : nullptr;
        });
    if (shared == nullptr) return core::LoadResult::NotLoaded;
    TSharedBanks::Refer(*this, *shared, filter);
    return core::LoadResult::Loaded;
  }
  // The list may still refer to shared records from an earlier load. They are dropped before
  // ownership is switched on; in the reverse order Clear would delete records that belong to the
  // shared list.
  if (!OwnsObjects()) {
    Clear();
    SetOwnsObjects(true);
  }
  Clear();
  // A name set by the caller wins. The default path is stored in the list, so a later load uses it
  // again.
  if (GetFileName().empty()) {
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetBankConsTablePath());
  }
  try {
    CloseFile();
    OpenForRead();
  } catch (const base::TVeryCommonFileStreamException& e) {
    CloseFile();
    // Code 3 gets a text the user can act on; other errors go on to the caller unchanged.
    if (e.ErrorCode() == 3)
      throw base::TVeryCommonFileStreamException(3, "Číselník bank neexistuje\rinformujte naši firmu...");
    throw;
  }
  std::vector<std::uint8_t> all(static_cast<std::size_t>(kBankConsRecordLength), 0);
  bool read = false;
  // A file that is not exactly the one record is damaged: nothing of it is taken.
  if (GetFileStream()->GetFileSize() == kBankConsRecordLength) {
    // A failed read is treated like a wrong size: it ends in the message below and NotLoaded, not
    // in an exception.
    try {
      read = GetFileStream()->ReadRawRecord(all, 1);
    } catch (const std::exception&) {
      read = false;
    }
  }
  // Closed before the message, so the file is not held open while the dialog waits.
  CloseFile();
  if (!read) {
    platform::show_message("Kritická chyba",
                           "Soubor Číselník bank není regulérní soubor {délka}\r"
                           "Informujte nás, nemůžeme zaručit správnou funkci programu\r" +
                               GetFileName(),
                           'E');
    return core::LoadResult::NotLoaded;
  }
  for (int i = 0; i < kBankFormatCount; ++i) {
    if (i == 1 || i == 2) continue;
    if (i >= 3 && !installed_.test(static_cast<std::size_t>(i))) continue;
    // Entry i is cut out by its place: i = 3 covers bytes 1548 to 2063.
    auto record = Type_BankyC_obj::CreateFromRecord(
        std::span<const std::uint8_t>(all).subspan(static_cast<std::size_t>(i) * kBankEntryLength,
                                                   kBankEntryLength));
    // The filter receives the format number, not the index in the list. The two differ once
    // entries are skipped: with everything installed and no filter, format 3 sits at index 1 of 30
    // records.
    if (!filter || filter(record.get(), i)) Add(std::move(record));
  }
  return core::LoadResult::Loaded;
}

Type_BankyC_obj* TExtObjectListBankyC::RecordAt(int index) const {
  return TPayrollRecordList<Type_BankyC_obj>::RecordAt(index);
}

Type_BankyC_obj* TExtObjectListBankyC::FindByShortName(std::string_view short_name) const {
  const std::string wanted = core::utf8_upper(short_name);
  if (auto* r = FindFirst([&](const Type_BankyC_obj& b) { return b.ShortName() == wanted; })) return r;
  ShowError("CHYBA: Nenašel jsem Zkratku: " + std::string(short_name));
  return nullptr;
}

// Text i belongs to record i, here and in ShortNameList, until the list is sorted or loaded again.
std::vector<std::string> TExtObjectListBankyC::OutputCodeList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i)
    out.push_back(std::to_string(static_cast<Type_BankyC_obj*>(Items(i))->OutputCode()));
  return out;
}

std::vector<std::string> TExtObjectListBankyC::ShortNameList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(static_cast<Type_BankyC_obj*>(Items(i))->ShortName());
  return out;
}

// The length is set before the items are written. The texts follow the current order, so they must
// be filled again after a sort or a load.
void TExtObjectListBankyC::FillPickTexts() {
  SetCodeListLength(Count(), -1);
  for (int i = 0; i < Count(); ++i) {
    auto* b = static_cast<Type_BankyC_obj*>(Items(i));
    SetCodeListItem(i, std::to_string(b->OutputCode()) + "..." + b->ShortName(), -1);
  }
}

// The result points into the list and is valid no longer than the record stays there.
Type_BankyC_obj* FindBankByOutputCodeQuiet(const TExtObjectListBankyC& list, std::uint8_t code) {
  return list.FindFirst([code](const Type_BankyC_obj& b) { return b.OutputCode() == code; });
}

Type_BankyC_obj* FindBankByOutputCode(const TExtObjectListBankyC& list, std::uint8_t code) {
  if (auto* r = FindBankByOutputCodeQuiet(list, code)) return r;
  // std::to_string widens the byte to a number, so code 7 is shown as "7" and not as a control
  // character.
  ShowError("CHYBA: Nenašel jsem KodVyst: " + std::to_string(code));
  return nullptr;
}

}  // namespace pel::payrolldata

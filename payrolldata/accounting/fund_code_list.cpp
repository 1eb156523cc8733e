/*
 * Holds a built-in table of funds, derives payroll deduction kinds and contribution items from a
 * fund's kind, and loads the list of funds to show. A fund's number is its place in the table, in
 * the file's bytes and in the set of installed funds, so the three must stay in the same order.
 * Load takes the bytes from the file, or from the built-in table when there is no file, then drops
 * the unlisted and uninstalled places and turns the rest into records. The list is for reading:
 * nothing here saves changed records.
 */
#include "payrolldata/accounting/fund_code_list.h"

#include <algorithm>
#include <filesystem>

#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/fondyc.h"

namespace pel::payrolldata {

namespace {

static_assert(fondyc::kSize == kFondyCRecordLength, "a fund of the code list is its layout's length");

// The entry n of the code list's bytes.
platform::ByteView EntryOf(std::span<std::uint8_t> list, int n) {
  // The number must be 0 to 40, as it isn't checked here. Entry 2 starts at byte 2 * 514 = 1028.
  return platform::ByteView(list.subspan(static_cast<std::size_t>(n) * kFondyCRecordLength, kFondyCRecordLength));
}

// The row's index is the fund's number, so a row may be changed in place but not inserted, removed
// or moved. Too many rows fail to compile, but missing ones would be filled with null texts, which
// FundShortName and BuiltInFundCodeList can't take.
constexpr TFundTableEntry kFunds[kFondyCEntries] = {
    {"_ALL", 0, "Bez penzijního fondu"},
    {"ZcpA", 1, "Zrušeno PF České pojišťovny ABN"},
    {"SPF", 1, "Spořitelní penzijní fond"},
    {"Zviv", 1, "Zrušeno Penzijní fond VIVA"},
    {"AXP", 1, "Penzijní fond AXA"},
    {"CPF", 1, "Penzijní fond České pojišťovny"},
    {"KBF", 1, "Penzijní fond Komerční banky"},
    {"NN", 4, "NN penzijní fond"},
    {"Zvop", 1, "Zrušeno Vojenský penzijní fond"},
    {"CSOS", 1, "PF ČSOB - Stabilita"},
    {"ZcpU", 1, "Zrušeno PF České pojišťovny CU"},
    {"APF", 4, "Allianz penzijní fond"},
    {"Zzpf", 1, "Zrušeno Zemský PF"},
    {"AZP", 2, "Allianz pojišťovna ( životní poj.)"},
    {"Znn", 2, "Zrušeno Nationale-Nederlanden"},
    {"Zcsl", 1, "Zruš Credit Suisse Life & Pensions"},
    {"GEN", 1, "Generali penzijní fond"},
    {"CPZ", 2, "Životní pojištění České pojišťovny"},
    {"CSOP", 1, "PF ČSOB - Progres"},
    {"AXZ", 2, "Životní pojištění AXA"},
    {"CQPF", 1, "CONSEQ penzijní fond"},
    {"RPS", 3, "Raiffeisen penzijní společnost"},
    {"CQPS", 3, "CONSEQ penzijní společnost"},
    {"AXS", 3, "AXA penzijní společnost"},
    {"COPS", 3, "ČSOB penzijní společnost"},
    {"CPPS", 3, "Česká pojišťovna penzijní spol."},
    {"KBPS", 3, "Komerční banka Penzijní společnost"},
    {"SPPS", 3, "Spořitelní penzijní společnost"},
    {"REPS", 3, "Rentea penzijní společnost"},
    {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"},
    {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"},
    {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"}, {"xxxx", 1, "Rezerva"},
};

// Cancelled funds and reserves, which a list never shows.
bool NeverListed(int n) {
  // These numbers follow the rows of kFunds by hand. A fund put into the first reserve row, 29,
  // stays hidden until the last condition is raised to 30.
  return n == 0 || n == 1 || n == 3 || n == 8 || n == 10 || n == 12 || n == 14 || n == 15 || n == 18 || n >= 29;
}

}  // namespace

// The pointer leads into the constant table, so it stays valid and is not to be freed.
const TFundTableEntry* FundTableEntry(int number) {
  return number >= 0 && number < kFondyCEntries ? &kFunds[number] : nullptr;
}

std::string FundShortName(int number) {
  const TFundTableEntry* e = FundTableEntry(number);
  return e ? e->code : "";
}

std::set<int> FundKindDeductionKinds(int kind) {
  switch (kind) {
    case 1: return {24};
    case 2: return {15};
    case 3: return {74};
    // Kind 4 joins kinds 1 and 3, so it takes the deductions of both. An unknown kind gives an
    // empty set.
    case 4: return {24, 74};
    default: return {};
  }
}

int FundKindDeductionKind(int kind) {
  switch (kind) {
    // One value is returned here, so kind 4 counts as kind 1 and its second deduction, 74, is
    // found just through FundKindDeductionKinds.
    case 1: case 4: return 24;
    case 2: return 15;
    case 3: return 74;
    default: return 0;
  }
}

int FundKindContributionItem(int kind) {
  switch (kind) {
    // Kind 4 shares the item of kind 1 here as well; an unknown kind gives 0.
    case 1: case 4: return 89;
    case 2: return 87;
    case 3: return 88;
    default: return 0;
  }
}

// The number field is left at zero in each entry. Load doesn't depend on it, as it sets the number
// from the entry's place.
std::array<std::uint8_t, kFondyCFileRecordLength> BuiltInFundCodeList() {
  std::array<std::uint8_t, kFondyCFileRecordLength> bytes{};
  for (int n = 0; n < kFondyCEntries; ++n) {
    platform::ByteView e = EntryOf(bytes, n);
    e.set(fondyc::ZKR, kFunds[n].code);
    e.set(fondyc::NAZ, kFunds[n].name);
    e.set(fondyc::DRUH, static_cast<std::uint8_t>(kFunds[n].kind));
  }
  return bytes;
}

std::array<std::uint8_t, kFondyCFileRecordLength> FundCodeListFile() {
  auto bytes = BuiltInFundCodeList();
  for (int n = 0; n < kFondyCEntries; ++n) EntryOf(bytes, n).set(fondyc::CISLO, static_cast<std::uint8_t>(n));
  return bytes;
}

// ---- record ---------------------------------------------------------------------

bool Type_FondyC_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get : platform::ItemAnswer {
    const Type_FondyC_obj& fund;
  };
  // The fund's kind by its name; every other item is stored.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Get&)>({
      {"fTypP",
       [](const Get& g) {
         // Kinds other than 1 to 3 read "NEZNÁMÝ", and that includes the 4 of funds 7 and 11 in
         // the built-in table.
         const auto kind = g.fund.FundKind();
         g.value = kind;
         return g.Text(kind == 1 ? "PenTran" : kind == 2 ? "Životní" : kind == 3 ? "PenÚčas" : "NEZNÁMÝ");
       }},
  });
  if (const auto* item = kItems.Find(key)) return item->fn(Get{{text, value}, *this});
  return TFixedStdRec_obj<kFondyCRecordLength>::GetItemByKey(key, text, value);
}

std::string Type_FondyC_obj::FundCode() { return ItemText("fZkr"); }

// Read straight from the record's bytes, which keeps it const and free of text conversion for the
// comparisons and searches.
std::uint8_t Type_FondyC_obj::FundNumber() const { return platform::ConstByteView(Record()).u8(fondyc::CISLO); }

int Type_FondyC_obj::FundKind() const { return platform::ConstByteView(Record()).u8(fondyc::DRUH); }

// Contains the unlisted numbers too; Load filters them out on its own, so the set needn't.
TInstalledFunds TInstalledFunds::All() {
  TInstalledFunds all;
  for (int n = 0; n < kFondyCEntries; ++n) all.funds.insert(n);
  return all;
}

int CompareFundsByNumber(core::TObject* a, core::TObject* b) {
  const int x = static_cast<Type_FondyC_obj*>(a)->FundNumber();
  const int y = static_cast<Type_FondyC_obj*>(b)->FundNumber();
  return x < y ? -1 : x > y ? 1 : 0;
}

int CompareFundsByCode(core::TObject* a, core::TObject* b) {
  const auto key = [](core::TObject* o) {
    // Codes are raised to upper case and padded to four places, so case doesn't matter and "NN" is
    // compared as "NN  ".
    return core::utf8_upper(core::PadRightToWidth(" ", static_cast<Type_FondyC_obj*>(o)->FundCode(), 4));
  };
  const int c = core::SharedCzechCollator().compare(key(a), key(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// ---- list -----------------------------------------------------------------------

TExtObjectListFondyC::TExtObjectListFondyC(TInstalledFunds installed) : installed_(std::move(installed)) {
  // Called from a constructor, this reaches the version of this class even if a derived class
  // overrides it; a derived class has to set its own functions.
  InitSortFunctions();
}

TExtObjectListFondyC::~TExtObjectListFondyC() { CloseFile(); }

// The place in this list is what selects an order: 0 has no comparison, 1 sorts by number and 2 by
// code.
void TExtObjectListFondyC::InitSortFunctions() { sort_functions_ = {nullptr, CompareFundsByNumber, CompareFundsByCode}; }

core::LoadResult TExtObjectListFondyC::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  // A name that is already set wins. The one worked out here is kept, so later loads use the same
  // file.
  if (GetFileName().empty()) {
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
      SetFileName(start->GetGlobalTabDir() + "TFONCONS.TAB");
  }
  // Reached when no name was set and there are no start parameters to take the folder from.
  if (GetFileName().empty()) throw base::TCommonException(3, "Číselník fondů neexistuje\rinformujte naši firmu...");
  std::array<std::uint8_t, kFondyCFileRecordLength> bytes{};
  if (!std::filesystem::exists(platform::resolve_path_case(GetFileName()))) {
    // A fresh installation has no list yet: it is the built-in one, written
    // for the other programs when the folder allows it (the list is read
    // only, so a folder that does not lets the built-in bytes serve alone).
    bytes = BuiltInFundCodeList();
    std::error_code ec;
    // The error code overload reports a folder that can't be created in ec instead of throwing,
    // and the load goes on with the built-in bytes.
    std::filesystem::create_directories(std::filesystem::path(GetFileName()).parent_path(), ec);
    (void)platform::write_file_atomically(GetFileName(), std::span<const std::uint8_t>(bytes));
  } else {
    // The whole file is read as a single record of 41 * 514 = 21074 bytes, so a shorter one fails
    // as a whole rather than giving part of the funds.
    auto stream = base::TFixedFileStream::CreateForRead(GetFileName(), 0, kFondyCFileRecordLength);
    stream->SetHeaderSize(0);
    if (!stream->ReadRawRecord(bytes, 1))
      throw base::TCommonException(3, "Číselník fondů neexistuje\rinformujte naši firmu...");
  }
  int index = 0;
  for (int n = 0; n < kFondyCEntries; ++n) {
    // Places skipped here don't advance the index passed to the filter.
    if (NeverListed(n) || !installed_.funds.contains(n)) continue;
    TFondyCRecord record;
    std::copy_n(bytes.data() + static_cast<std::size_t>(n) * kFondyCRecordLength, kFondyCRecordLength, record.data());
    platform::ByteView fields(record);
    fields.set(fondyc::CISLO, static_cast<std::uint8_t>(n));  // the entry's place gives the number
    // Without the company variant the fund is set to kind 1 whatever the bytes say. Fund 7 then
    // takes deduction 24 instead of 24 and 74.
    if ((n == 7 && !installed_.fund7_company) || (n == 11 && !installed_.fund11_company))
      fields.set(fondyc::DRUH, std::uint8_t{1});
    auto item = std::make_unique<Type_FondyC_obj>(record);
    // The filter sees the record with its number and kind already set. The index also advances for
    // funds it refuses, so it is the place among the installed funds, not in the list: with
    // everything installed, fund 2 has index 0, fund 4 has 1 and fund 5 has 2.
    if (!filter || filter(item.get(), index)) Add(std::move(item));
    ++index;
  }
  return core::LoadResult::Loaded;
}

Type_FondyC_obj* FindFundByNumberQuiet(const TExtObjectListFondyC& list, int number) {
  // A search is needed because gaps and sorting make list positions differ from fund numbers.
  for (int i = 0; i < list.Count(); ++i)
    if (auto* f = static_cast<Type_FondyC_obj*>(list.Items(i)); f->FundNumber() == number) return f;
  return nullptr;
}

}  // namespace pel::payrolldata

/*
 * Holds the payers and payees of bank orders as objects over a byte record and converts them to
 * and from the fixed-length records of their table files. Loading runs each file record through
 * FromFileRecord, drops rows of code 0 unless the caller filters himself, and sorts by code;
 * SaveAll goes back through ToFileRecord and replaces the file as a whole. A payee keeps its payer
 * both as a stored code and as a pointer into the payer list, so that list must be loaded first
 * and outlive the payees. Text keys reach single fields through the computed item tables.
 */
#include "payrolldata/banks/PayeeTables.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
// The payees' note is the one text written to their file in this code page. In memory it is kept
// in kCp1250 like the others, so reading and writing the note must both name this table.
constexpr int kKamenicky = 2;

// The bank tables' messages name the table as its first name does.
TPayrollFileSpec BankTableSpec(const char* file_name, std::int32_t record_length, std::array<std::string, 3> names) {
  // Copied before names is moved into the spec, because both error texts still need the first
  // name.
  const std::string what = names[0];
  return {.file_name = file_name, .record_length = record_length, .display_names = std::move(names),
          .read_error_text = "Chyba čtení dat z disku (" + what + ").",
          .write_error_text = "Chyba zápisu dat na disk (" + what + ")."};
}

TPayrollFileSpec PayeeSpec(bool archive) {
  if (archive)
    return BankTableSpec("PRIJARCH.TAB", kPayeeFileRecordLength,
                         {"Archív příjemců", "Archívu příjemců", "Archívu příjemců"});
  return BankTableSpec("PRIJNOVA.TAB", kPayeeFileRecordLength,
                       {"Tabulka příjemců", "Tabulky příjemců", "Tabulce příjemců"});
}

TPayrollFileSpec PayerSpec() {
  return BankTableSpec("PRIKAZCI.TAB", kPayerFileRecordLength,
                       {"Tabulka příkazců", "Tabulky příkazců", "Tabulce příkazců"});
}

// 800 gives "0800", the four-digit form of a bank code.
std::string Pad4(unsigned value) { return core::PadLeftToWidth("0", std::to_string(value), 4); }

// The file's number texts (prefix, account) right-aligned with spaces, its
// other codes left-aligned, in UTF-8; the field cuts them to its bytes.
std::string RightAligned(std::string_view text, std::size_t width) {
  // With a width of 6, "19" becomes four spaces and "19". The setters trim these spaces again on
  // reading, so they exist only in the file.
  return core::PadLeftToWidth(" ", core::TrimSpaces(text), static_cast<int>(width));
}
std::string LeftAligned(std::string_view text, std::size_t width) {
  // The text is cut to the width first and then padded, so the field is filled to its end whatever
  // the length was.
  return core::PadRightToWidth(" ", core::utf8_substr(text, 0, width), static_cast<int>(width));
}

// A text of the payees' file, whose kind keeps its texts as stored, in the
// code page the file keeps it in.
namespace payee_file = kontroly::prijnova;
template <class F>
std::string PayeeText(platform::ConstByteView r, const F& f, int table = kCp1250) {
  return core::ToUtf8(table, r.text(f));
}
template <class F>
void SetPayeeText(platform::ByteView r, const F& f, std::string_view text, int table = kCp1250) {
  r.set(f, core::FromUtf8(table, text));
}
template <class F>
constexpr std::size_t Chars(const F&) {
  // One byte of a field's width is not available for characters, so the padding must aim at one
  // less.
  return F::kWidth - 1;
}

// The offsets used with Get and Put leave each text its width plus one byte: the payer's prefix at
// 1 with width 6 ends before the account at 8, and the bank name at 21 with width 25 ends before
// the branch at 47. The getter and setter of a text must use the same pair.
std::string Get(std::span<const std::uint8_t> r, std::size_t offset, std::size_t width, int table = kCp1250) {
  return GetShortString(r, offset, width, table);
}

void Put(std::span<std::uint8_t> r, std::size_t offset, std::size_t width, std::string_view text) {
  PutShortString(r, offset, width, text, kCp1250);
}

// Fills both forms of a numeric item; the constant true lets an item function return the call
// directly.
bool Number(std::int64_t v, std::string& text, double& value) {
  value = static_cast<double>(v);
  text = std::to_string(v);
  return true;
}

// Leaves the numeric value alone, so an item that has both a text and a number must set the number
// itself.
bool Text(std::string v, std::string& text) {
  text = std::move(v);
  return true;
}

// A number typed into a cell; false for a text that is not one.
bool ParseInt(std::string_view text, std::int32_t& out) {
  int code = 0;
  // A bad text can show itself as an exception or as a code other than 0; both end as false, and
  // the callers then leave the record unchanged.
  try {
    out = core::ValInt(core::TrimSpaces(text), code);
  } catch (const std::exception&) {
    return false;
  }
  return code == 0;
}

}  // namespace

// Prefix "19", account "123456" and bank 100 give "19-123456/0100"; with an empty prefix or "0"
// the result is "123456/0100".
std::string FormatAccountNumber(std::string_view prefix, std::string_view account, std::uint16_t bank_code) {
  const std::string p = core::TrimSpaces(prefix);
  std::string out;
  if (!p.empty() && p != "0") out = p + "-";
  return out + core::TrimSpaces(account) + "/" + Pad4(bank_code);
}

// ---- payer -----------------------------------------------------------------------

std::string Type_BankPrik_obj::Prefix() const { return core::TrimSpaces(Get(record_.Span(), 1, 6)); }
std::string Type_BankPrik_obj::Account() const { return core::TrimSpaces(Get(record_.Span(), 8, 10)); }
std::uint16_t Type_BankPrik_obj::BankCode() const { return record_.u16(bankprik::KODBANKY); }
std::string Type_BankPrik_obj::BankName() const {
  return core::TrimRepeated(" ", Get(record_.Span(), 21, 25), false, true);
}
std::string Type_BankPrik_obj::BranchName() const {
  return core::TrimRepeated(" ", Get(record_.Span(), 47, 25), false, true);
}
std::string Type_BankPrik_obj::Iban() const {
  return core::TrimRepeated(" ", Get(record_.Span(), 104, 34), false, true);
}
std::string Type_BankPrik_obj::Swift() const {
  return core::TrimRepeated(" ", Get(record_.Span(), 139, 11), false, true);
}
std::int32_t Type_BankPrik_obj::RecordNumber() const { return record_.i32(bankprik::POZICE); }

void Type_BankPrik_obj::SetPrefix(std::string_view t) { Put(record_.Span(), 1, 6, core::TrimSpaces(t)); }
void Type_BankPrik_obj::SetAccount(std::string_view t) { Put(record_.Span(), 8, 10, core::TrimSpaces(t)); }
void Type_BankPrik_obj::SetBankCode(std::uint16_t c) { record_.set(bankprik::KODBANKY, c); }
void Type_BankPrik_obj::SetBankName(std::string_view t) {
  Put(record_.Span(), 21, 25, core::TrimRepeated(" ", t, false, true));
}
void Type_BankPrik_obj::SetBranchName(std::string_view t) {
  Put(record_.Span(), 47, 25, core::TrimRepeated(" ", t, false, true));
}
// Spaces are removed before storing, so an IBAN typed in groups, such as "CZ65 0800", is kept as
// "CZ650800" and the gaps do not use up the 34 characters.
void Type_BankPrik_obj::SetIban(std::string_view t) { Put(record_.Span(), 104, 34, core::RemoveSpaces(t)); }
void Type_BankPrik_obj::SetSwift(std::string_view t) { Put(record_.Span(), 139, 11, core::RemoveSpaces(t)); }
void Type_BankPrik_obj::SetRecordNumber(std::int32_t n) { record_.set(bankprik::POZICE, n); }

namespace {
namespace payer_items {

// Bundles the arguments of one lookup so that the table can hold plain function pointers. The
// references belong to the caller of GetItemByKey and are good only during that call.
struct Get {
  const Type_BankPrik_obj& p;
  std::string& text;
  double& value;
};

struct Set {
  Type_BankPrik_obj& p;
  std::string_view text;
};

// The code column is the item code a print in code mode asks by.
constexpr auto kGet = platform::MakeComputedItems<bool (*)(Get&)>({
    {"PkKod", [](Get& g) { return Number(g.p.PayerCode(), g.text, g.value); }, 6601},
    {"PkPre", [](Get& g) { return Text(g.p.Prefix(), g.text); }, 6602},
    {"PkCUc", [](Get& g) { return Text(g.p.Account(), g.text); }, 6603},
    {"PkSmK",
     [](Get& g) {
       // Set by hand because Text fills only the text: bank 800 gives the value 800 and the text
       // "0800".
       g.value = g.p.BankCode();
       return Text(Pad4(g.p.BankCode()), g.text);
     },
     6604},
    {"PkBan", [](Get& g) { return Text(g.p.BankName(), g.text); }},
    {"PkPob", [](Get& g) { return Text(g.p.BranchName(), g.text); }},
    {"PkIBA", [](Get& g) { return Text(g.p.Iban(), g.text); }},
    {"PkSwi", [](Get& g) { return Text(g.p.Swift(), g.text); }},
    {"PkFpo", [](Get& g) { return Number(g.p.RecordNumber(), g.text, g.value); }},
    {"PkMEN", [](Get& g) { return Text("CZK", g.text); }, 6611},
    {"Pk_Uc", [](Get& g) { return Text(FormatAccountNumber(g.p.Prefix(), g.p.Account(), g.p.BankCode()), g.text); },
     6699},
});

// Keys that can be read but have no entry here, such as "PkFpo", "PkMEN" and "Pk_Uc", cannot be
// set; SetItemByKey returns false for them.
constexpr auto kSet = platform::MakeComputedItems<bool (*)(Set&)>({
    {"PkKod",
     [](Set& s) {
       std::int32_t n = 0;
       // The range is checked before the cast to one byte, otherwise 300 would be stored as 44.
       if (!ParseInt(s.text, n) || n < 0 || n > 255) return false;
       s.p.SetPayerCode(static_cast<std::uint8_t>(n));
       return true;
     }},
    {"PkSmK",
     [](Set& s) {
       std::int32_t n = 0;
       // Without the upper limit the 16-bit cast would turn 70000 into 4464, a different bank.
       if (!ParseInt(s.text, n) || n < 0 || n > 65535) return false;
       s.p.SetBankCode(static_cast<std::uint16_t>(n));
       return true;
     }},
    {"PkPre", [](Set& s) {
       s.p.SetPrefix(s.text);
       return true;
     }},
    {"PkCUc", [](Set& s) {
       s.p.SetAccount(s.text);
       return true;
     }},
    {"PkBan", [](Set& s) {
       s.p.SetBankName(s.text);
       return true;
     }},
    {"PkPob", [](Set& s) {
       s.p.SetBranchName(s.text);
       return true;
     }},
    {"PkIBA", [](Set& s) {
       s.p.SetIban(s.text);
       return true;
     }},
    {"PkSwi", [](Set& s) {
       s.p.SetSwift(s.text);
       return true;
     }},
});

}  // namespace payer_items
}  // namespace

bool Type_BankPrik_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Cleared before the search, so an unknown key leaves an empty text and 0 instead of the results
  // of an earlier call.
  text.clear();
  value = 0;
  const auto* item = payer_items::kGet.Find(key);
  if (item == nullptr) return false;
  payer_items::Get get{*this, text, value};
  return item->fn(get);
}

bool Type_BankPrik_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                                int occurrence) {
  // Outside code mode only the key counts. In code mode the number is turned back into its key, so
  // 6604 is answered as "PkSmK", and a number the table does not have goes on to the base class.
  if (!code_mode_) return GetItemByKey(key, text, value);
  if (const auto* item = payer_items::kGet.FindByCode(code)) return GetItemByKey(item->key, text, value);
  return records::Type_Data_obj::GetItem(key, code, value, text, occurrence);
}

bool Type_BankPrik_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const auto* item = payer_items::kSet.Find(key);
  if (item == nullptr) return false;
  payer_items::Set set{*this, text};
  return item->fn(set);
}

std::string Type_BankPrik_obj::AccountSortKey() const {
  // The left padding makes a comparison of texts follow the size of the numbers: without a prefix,
  // account "99" comes before "100", because a space sorts before a digit. Unpadded, "100" would
  // come first.
  return core::PadLeftToWidth(" ", Prefix(), 6) + core::PadLeftToWidth(" ", Account(), 10);
}

int Type_BankPrik_obj::CompareByCode(core::TObject* a, core::TObject* b) {
  const int x = static_cast<Type_BankPrik_obj*>(a)->PayerCode();
  const int y = static_cast<Type_BankPrik_obj*>(b)->PayerCode();
  return x < y ? -1 : x > y ? 1 : 0;
}

int Type_BankPrik_obj::CompareByAccount(core::TObject* a, core::TObject* b) {
  const int c = static_cast<Type_BankPrik_obj*>(a)->AccountSortKey().compare(
      static_cast<Type_BankPrik_obj*>(b)->AccountSortKey());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// ---- payer list ------------------------------------------------------------------

TExtObjectListBankPrik::TExtObjectListBankPrik() : TPayrollRecordList<Type_BankPrik_obj>(PayerSpec()) {
  InitSortFunctions();
}

TExtObjectListBankPrik::~TExtObjectListBankPrik() { CloseFile(); }

void TExtObjectListBankPrik::InitSortFunctions() {
  // The position in this array is the sort index: 1 sorts by code, 2 by account, and 0 has no
  // function. Load sorts with index 1, so the order here must not change on its own.
  sort_functions_ = {nullptr, Type_BankPrik_obj::CompareByCode, Type_BankPrik_obj::CompareByAccount};
}

std::array<std::uint8_t, kPayerFileRecordLength> TExtObjectListBankPrik::ToFileRecord(
    const Type_BankPrik_obj& p) {
  // Starts as zeros, so bytes that no field below covers reach the file as zeros.
  std::array<std::uint8_t, kPayerFileRecordLength> raw{};
  platform::ByteView r{std::span<std::uint8_t>(raw)};
  r.set(prikazci::KODPRIK, p.PayerCode());
  r.set(prikazci::PREDCISLI, RightAligned(p.Prefix(), Chars(prikazci::PREDCISLI)));
  r.set(prikazci::CISLOUCTU, RightAligned(p.Account(), Chars(prikazci::CISLOUCTU)));
  r.set(prikazci::SMKOD, p.BankCode());
  r.set(prikazci::BANKA, core::utf8_substr(p.BankName(), 0, Chars(prikazci::BANKA)));
  r.set(prikazci::POBOCKA, core::utf8_substr(p.BranchName(), 0, Chars(prikazci::POBOCKA)));
  r.set(prikazci::IBAN, LeftAligned(core::RemoveSpaces(p.Iban()), Chars(prikazci::IBAN)));
  r.set(prikazci::SWIFT, LeftAligned(core::RemoveSpaces(p.Swift()), Chars(prikazci::SWIFT)));
  return raw;
}

// The texts go through the setters, which strip the padding that ToFileRecord adds, so a record
// read and saved again keeps the same values.
std::unique_ptr<Type_BankPrik_obj> TExtObjectListBankPrik::FromFileRecord(std::span<const std::uint8_t> raw,
                                                                          std::int32_t record_number) {
  const platform::ConstByteView r(raw);
  auto p = std::make_unique<Type_BankPrik_obj>(false);
  p->SetPayerCode(r.u8(prikazci::KODPRIK));
  p->SetPrefix(r.text(prikazci::PREDCISLI));
  p->SetAccount(r.text(prikazci::CISLOUCTU));
  p->SetBankCode(r.u16(prikazci::SMKOD));
  p->SetBankName(r.text(prikazci::BANKA));
  p->SetBranchName(r.text(prikazci::POBOCKA));
  p->SetIban(r.text(prikazci::IBAN));
  p->SetSwift(r.text(prikazci::SWIFT));
  p->SetRecordNumber(record_number);
  return p;
}

std::unique_ptr<core::TObject> TExtObjectListBankPrik::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  std::array<std::uint8_t, kPayerFileRecordLength> raw{};
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  // The record number is one below n: reading n = 3 gives 2. SaveAll counts from 0 in the same
  // way.
  return FromFileRecord(raw, n - 1);
}

bool TExtObjectListBankPrik::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  auto& p = static_cast<Type_BankPrik_obj&>(item);
  p.SetRecordNumber(n - 1);
  return stream.WriteRawRecord(ToFileRecord(p), n);
}

core::LoadResult TExtObjectListBankPrik::Load(core::TItemFilter filter) {
  // The standard path is used only when no name was set, so a list pointed at another file
  // beforehand keeps it.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull(); start && GetFileName().empty())
    SetFileName(start->GetBankOrderersTablePath());
  // A caller's filter replaces the check for code 0 and is not added to it; such a filter has to
  // drop the empty rows itself if they are not wanted.
  auto keep = [filter](core::TObject* item, int index) {
    if (filter) return filter(item, index);
    return static_cast<Type_BankPrik_obj*>(item)->PayerCode() != 0;
  };
  if (TPayrollRecordList<Type_BankPrik_obj>::Load(keep) != core::LoadResult::Loaded) {
    // A failed load leaves an empty list, so no caller can go on with part of the table.
    Clear();
    return core::LoadResult::NotLoaded;
  }
  SortByIndex(1, -1, false);
  return core::LoadResult::Loaded;
}

// Collects the whole new content first and replaces the file once. Payers of code 0 are left out
// and the others numbered without gaps in list order: with codes 0, 5 and 7, payer 5 gets number 0
// and payer 7 gets 1.
bool TExtObjectListBankPrik::SaveAll() {
  std::vector<std::uint8_t> bytes;
  std::int32_t written = 0;
  for (int i = 0; i < Count(); ++i) {
    auto* p = static_cast<Type_BankPrik_obj*>(Items(i));
    if (p->PayerCode() == 0) continue;
    const auto raw = ToFileRecord(*p);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    p->SetRecordNumber(written++);
  }
  return ReplaceListFile(*this, bytes);
}

// An index out of range gives a message and null, so a caller has to check the result. Index 5 in
// a list of three is told as "2 < 5", the left number being the last valid index.
Type_BankPrik_obj* TExtObjectListBankPrik::RecordAt(int index) const {
  if (index >= 0 && index < Count()) return static_cast<Type_BankPrik_obj*>(Items(index));
  platform::show_message(platform::kInfoCaption,
                         "CHYBA: Počet prvků \"TExtObjectListBankPrik\" je menší než hledaný Index: " +
                             std::to_string(Count() - 1) + " < " + std::to_string(index),
                         'W');
  return nullptr;
}

// A missing code gives null without a message, which RelinkPayers needs when it goes through the
// whole payee list. The pointer still belongs to the list.
Type_BankPrik_obj* TExtObjectListBankPrik::FindByPayerCodeQuiet(std::uint8_t code) const {
  return FindFirst([code](const Type_BankPrik_obj& p) { return p.PayerCode() == code; });
}

Type_BankPrik_obj* TExtObjectListBankPrik::FindByPayerCode(std::uint8_t code) {
  if (auto* p = FindByPayerCodeQuiet(code)) return p;
  const std::string n = std::to_string(code);
  // A miss is first offered to the error collection, and the message box appears only when that
  // refuses it. The first collected miss hands over the code as its text. The payees' Load relies
  // on this, since it looks up a payer for each row.
  if (!AddCollectedError(CollectedErrorCount() == 0 ? "Kód příkazce: " + n : std::string()))
    platform::show_message("CHYBA",
                           "Data odkazují na Kód příkazce: " + n + "\ra tato hodnota v Tabulce příkazců neexistuje",
                           'E');
  return nullptr;
}

// The codes keep the order in which they first appear: 5, 7, 5 gives "5", "7".
std::vector<std::string> TExtObjectListBankPrik::DistinctPayerCodes() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) {
    std::string c = std::to_string(static_cast<Type_BankPrik_obj*>(Items(i))->PayerCode());
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(std::move(c));
  }
  return out;
}

// ---- payee -----------------------------------------------------------------------

Type_BankPrij_obj::Type_BankPrij_obj(TExtObjectListBankPrik* payers) : payers_(payers) {
  // The object is built even without a payer list, so code that uses the list has to test it, as
  // the setter of "PkKod" does.
  if (!payers_)
    platform::show_message(platform::kInfoCaption, "Interní chyba, nealokováno \"zvenku\": Příkazci", 'E');
  // -1 stands for a payee that has no place in a file yet; reading or saving replaces it.
  SetRecordNumber(-1);
}

Type_BankPrij_obj::Type_BankPrij_obj(TExtObjectListBankPrik* payers, const Buffer& record)
    : payers_(payers) {
  // Takes over the bytes whole, the old record number and stored payer code among them. No payer
  // is looked up here; ToFileRecord falls back on the stored code when none is linked, so a copy
  // made this way still saves its payer.
  record_.Bytes() = record;
  if (!payers_)
    platform::show_message(platform::kInfoCaption, "Interní chyba, nealokováno \"zvenku\": Příkazci", 'E');
}

// Makes the row that stands for no recipient and gives it no recipient code. Load adds one to the
// table in memory, FindReported can return a row of code 0 on request, and SaveAll skips code 0,
// so the row does not reach the file.
std::unique_ptr<Type_BankPrij_obj> Type_BankPrij_obj::CreateUnused(TExtObjectListBankPrik* payers) {
  auto p = std::make_unique<Type_BankPrij_obj>(payers);
  p->SetNote("NEPOUŽIT");
  return p;
}

// The payee's texts also take their width plus one byte: the prefix at 4 with width 6 ends before
// the account at 11, the note at 41 with width 25 before the SWIFT at 67, and that with width 11
// before the IBAN at 79.
std::int32_t Type_BankPrij_obj::RecipientCode() const { return record_.i32(bankprij::KODPRIJ); }
std::string Type_BankPrij_obj::Prefix() const { return core::TrimSpaces(Get(record_.Span(), 4, 6)); }
std::string Type_BankPrij_obj::Account() const { return core::TrimSpaces(Get(record_.Span(), 11, 10)); }
std::uint16_t Type_BankPrij_obj::BankCode() const { return record_.u16(bankprij::KODBANKY); }
// Returned without trimming, because the symbol may be a shape such as "MMRRRR" stored with spaces
// behind it.
std::string Type_BankPrij_obj::VariableSymbol() const { return Get(record_.Span(), 24, 10); }
std::int32_t Type_BankPrij_obj::ConstantSymbol() const { return record_.i32(bankprij::KONSTSYMB); }
std::string Type_BankPrij_obj::Note() const { return Get(record_.Span(), 41, 25); }
std::string Type_BankPrij_obj::Swift() const { return Get(record_.Span(), 67, 11); }
std::string Type_BankPrij_obj::Iban() const { return Get(record_.Span(), 79, 34); }
std::string Type_BankPrij_obj::SpecificSymbol() const { return Get(record_.Span(), 115, 10); }
std::int32_t Type_BankPrij_obj::StoredPayerCode() const { return record_.i32(bankprij::KODPRIK); }
std::int32_t Type_BankPrij_obj::RecordNumber() const { return record_.i32(bankprij::POZICE); }

void Type_BankPrij_obj::SetRecipientCode(std::int32_t c) { record_.set(bankprij::KODPRIJ, c); }
void Type_BankPrij_obj::SetPrefix(std::string_view t) { Put(record_.Span(), 4, 6, core::TrimSpaces(t)); }
void Type_BankPrij_obj::SetAccount(std::string_view t) { Put(record_.Span(), 11, 10, core::TrimSpaces(t)); }
void Type_BankPrij_obj::SetBankCode(std::uint16_t c) { record_.set(bankprij::KODBANKY, c); }
void Type_BankPrij_obj::SetVariableSymbol(std::string_view t) { Put(record_.Span(), 24, 10, t); }
void Type_BankPrij_obj::SetConstantSymbol(std::int32_t v) { record_.set(bankprij::KONSTSYMB, v); }
void Type_BankPrij_obj::SetNote(std::string_view t) {
  Put(record_.Span(), 41, 25, core::TrimRepeated(" ", t, false, true));
}
void Type_BankPrij_obj::SetSwift(std::string_view t) { Put(record_.Span(), 67, 11, core::RemoveSpaces(t)); }
void Type_BankPrij_obj::SetIban(std::string_view t) { Put(record_.Span(), 79, 34, core::RemoveSpaces(t)); }
void Type_BankPrij_obj::SetSpecificSymbol(std::string_view t) { Put(record_.Span(), 115, 10, t); }
void Type_BankPrij_obj::SetStoredPayerCode(std::int32_t c) { record_.set(bankprij::KODPRIK, c); }
void Type_BankPrij_obj::SetRecordNumber(std::int32_t n) { record_.set(bankprij::POZICE, n); }

// Null removes the link but leaves the stored code. A payee whose payer is missing therefore keeps
// its code on saving, and RelinkPayers can find the payer later.
void Type_BankPrij_obj::SetPayer(Type_BankPrik_obj* payer) {
  payer_ = payer;
  if (payer_) SetStoredPayerCode(payer_->PayerCode());
}

namespace {
namespace payee_items {

// Carries the key as well, because OfPayer passes it on to the payer's own table.
struct Get {
  const Type_BankPrij_obj& p;
  std::string_view key;
  std::string& text;
  double& value;
};

// payer refers to the payee's own link, so assigning to it inside an item function changes the
// payee itself.
struct Set {
  Type_BankPrij_obj& p;
  std::string_view text;
  Type_BankPrik_obj*& payer;
};

// The payer's own items, empty while the payee has none.
bool OfPayer(Get& g) { return g.p.Payer() == nullptr || g.p.Payer()->GetItemByKey(g.key, g.text, g.value); }

// A variable symbol of "MMRRRR" or "RRMM" is replaced by the month and the
// year of the company's period, when one is open.
bool VariableSymbolOfPeriod(Get& g) {
  g.text = g.p.VariableSymbol();
  // Spaces and letter case do not matter for recognising a shape, so "mm rrrr" counts as "MMRRRR".
  const std::string shape = core::utf8_upper(core::RemoveSpaces(g.text));
  base::ICompanyPeriod* period = base::CompanyPeriod();
  // For March 2024 "MMRRRR" gives "032024" and "RRMM" gives "2403". Only the returned text
  // changes; the record keeps the shape, so the next period gets its own symbol. Without an open
  // period the stored text is returned as it is.
  if (period && (shape == "MMRRRR" || shape == "RRMM")) {
    char buffer[16];
    const unsigned month = period->PeriodMonth();
    const unsigned year = period->PeriodYear();
    if (shape == "MMRRRR")
      std::snprintf(buffer, sizeof buffer, "%02u%04u", month, year);
    else
      std::snprintf(buffer, sizeof buffer, "%02u%02u", year % 100, month);
    g.text = buffer;
  }
  return true;
}

// "HddVS" returns the variable symbol as stored and "VarS" the one with the period filled in. Code
// that writes the symbol back should read "HddVS", or the shape would be lost. Payer keys not
// listed here, such as "PkMEN", are unknown to a payee.
constexpr auto kGet = platform::MakeComputedItems<bool (*)(Get&)>({
    {"PkKod", OfPayer},
    {"PkPre", OfPayer},
    {"PkCUc", OfPayer},
    {"PkSmK", OfPayer},
    {"PkBan", OfPayer},
    {"PkPob", OfPayer},
    {"PkIBA", OfPayer},
    {"PkSwi", OfPayer},
    {"Pk_Uc", OfPayer},
    {"PjKod", [](Get& g) { return Number(g.p.RecipientCode(), g.text, g.value); }},
    {"PjPre", [](Get& g) { return Text(g.p.Prefix(), g.text); }},
    {"PjCUc", [](Get& g) { return Text(g.p.Account(), g.text); }},
    {"PjSmK",
     [](Get& g) {
       g.value = g.p.BankCode();
       return Text(Pad4(g.p.BankCode()), g.text);
     }},
    {"Pj_Uc", [](Get& g) { return Text(FormatAccountNumber(g.p.Prefix(), g.p.Account(), g.p.BankCode()), g.text); }},
    {"Fpos", [](Get& g) { return Number(g.p.RecordNumber(), g.text, g.value); }},
    {"HddVS", [](Get& g) { return Text(g.p.VariableSymbol(), g.text); }},
    {"VarS", VariableSymbolOfPeriod},
    {"KonS",
     [](Get& g) {
       // Constant symbol 308 gives the value 308 and the text "0308".
       g.value = g.p.ConstantSymbol();
       return Text(core::PadLeftToWidth("0", std::to_string(g.p.ConstantSymbol()), 4), g.text);
     }},
    {"Souct",
     [](Get& g) {
       g.value = g.p.AddUp() ? 1 : 0;
       return Text(g.p.AddUp() ? "A" : "N", g.text);
     }},
    {"Pozn", [](Get& g) { return Text(core::TrimRepeated(" ", g.p.Note(), false, true), g.text); }},
    {"Swift", [](Get& g) { return Text(g.p.Swift(), g.text); }},
    {"IBAN", [](Get& g) { return Text(g.p.Iban(), g.text); }},
    {"Nakl", [](Get& g) { return Number(g.p.Charges(), g.text, g.value); }},
    {"SpecS", [](Get& g) { return Text(g.p.SpecificSymbol(), g.text); }},
});

constexpr auto kSet = platform::MakeComputedItems<bool (*)(Set&)>({
    {"PkKod",
     [](Set& s) {
       std::int32_t n = 0;
       if (!ParseInt(s.text, n) || n < 0 || n > 255) return false;
       if (!s.p.PayerList()) return false;
       // This lookup is the reporting one, so a code without a payer is told. When a payer is
       // found the stored code follows the link, and both name the same payer.
       s.payer = s.p.PayerList()->FindByPayerCode(static_cast<std::uint8_t>(n));
       if (s.payer) s.p.SetStoredPayerCode(s.payer->PayerCode());
       return true;
     }},
    {"KonS",
     [](Set& s) {
       std::int32_t n = 0;
       // An empty cell means symbol 0, and spaces inside the number are allowed: "03 08" is read
       // as 308.
       const std::string t = core::RemoveSpaces(s.text);
       if (!ParseInt(t.empty() ? std::string("0") : t, n)) return false;
       s.p.SetConstantSymbol(n);
       return true;
     }},
    // The shape "MMRRRR" typed as a hidden symbol is kept as a shape.
    {"HddVS",
     [](Set& s) {
       // "mm rrrr" is stored as "MMRRRR" and four spaces, which fills the 10 characters of the
       // field; other texts are stored as typed, within the width of the field.
       const std::string shape = core::utf8_upper(core::RemoveSpaces(s.text));
       s.p.SetVariableSymbol(shape == "MMRRRR" ? std::string("MMRRRR    ") : std::string(s.text));
       return true;
     }},
    {"VarS",
     [](Set& s) {
       s.p.SetVariableSymbol(s.text);
       return true;
     }},
    {"PjKod",
     [](Set& s) {
       std::int32_t n = 0;
       if (!ParseInt(s.text, n)) return false;
       s.p.SetRecipientCode(n);
       return true;
     }},
    {"PjSmK",
     [](Set& s) {
       std::int32_t n = 0;
       if (!ParseInt(s.text, n) || n < 0 || n > 65535) return false;
       s.p.SetBankCode(static_cast<std::uint16_t>(n));
       return true;
     }},
    {"Nakl",
     [](Set& s) {
       std::int32_t n = 0;
       // Charges are kept in one byte, so a larger number is refused rather than cut.
       if (!ParseInt(s.text, n) || n < 0 || n > 255) return false;
       s.p.SetCharges(static_cast<std::uint8_t>(n));
       return true;
     }},
    {"Souct",
     [](Set& s) {
       // Only "N" turns adding up off; an empty text turns it on. FromFileRecord reads the file's
       // letter by the same rule.
       s.p.SetAddUp(core::TrimSpaces(s.text) != "N");
       return true;
     }},
    {"PjPre",
     [](Set& s) {
       s.p.SetPrefix(s.text);
       return true;
     }},
    {"PjCUc",
     [](Set& s) {
       s.p.SetAccount(s.text);
       return true;
     }},
    {"Pozn",
     [](Set& s) {
       s.p.SetNote(s.text);
       return true;
     }},
    {"Swift",
     [](Set& s) {
       s.p.SetSwift(s.text);
       return true;
     }},
    {"IBAN",
     [](Set& s) {
       s.p.SetIban(s.text);
       return true;
     }},
    {"SpecS",
     [](Set& s) {
       s.p.SetSpecificSymbol(s.text);
       return true;
     }},
});

}  // namespace payee_items
}  // namespace

bool Type_BankPrij_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  const auto* item = payee_items::kGet.Find(key);
  if (item == nullptr) return false;
  // The key goes along because the payer's items are answered by the linked payer; for a payee
  // without one they stay as cleared above.
  payee_items::Get get{*this, key, text, value};
  return item->fn(get);
}

bool Type_BankPrij_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const auto* item = payee_items::kSet.Find(key);
  if (item == nullptr) return false;
  payee_items::Set set{*this, text, payer_};
  return item->fn(set);
}

std::string Type_BankPrij_obj::AccountSortKey() const {
  // The prefix weighs more than the account: account "5" without a prefix comes before account "1"
  // with prefix "19".
  return core::PadLeftToWidth(" ", Prefix(), 6) + core::PadLeftToWidth(" ", Account(), 10);
}

int Type_BankPrij_obj::CompareByCode(core::TObject* a, core::TObject* b) {
  const auto x = static_cast<Type_BankPrij_obj*>(a)->RecipientCode();
  const auto y = static_cast<Type_BankPrij_obj*>(b)->RecipientCode();
  return x < y ? -1 : x > y ? 1 : 0;
}

int Type_BankPrij_obj::CompareByAccount(core::TObject* a, core::TObject* b) {
  const int c = static_cast<Type_BankPrij_obj*>(a)->AccountSortKey().compare(
      static_cast<Type_BankPrij_obj*>(b)->AccountSortKey());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// ---- payee list ------------------------------------------------------------------

TExtObjectListBankPrij::TExtObjectListBankPrij(TExtObjectListBankPrik* payers, bool archive)
    : TPayrollRecordList<Type_BankPrij_obj>(PayeeSpec(archive)), payers_(payers), archive_(archive) {
  InitSortFunctions();
}

TExtObjectListBankPrij::~TExtObjectListBankPrij() { CloseFile(); }

void TExtObjectListBankPrij::InitSortFunctions() {
  // The same sort indexes as in the payer list: 1 for the code, 2 for the account.
  sort_functions_ = {nullptr, Type_BankPrij_obj::CompareByCode, Type_BankPrij_obj::CompareByAccount};
}

std::array<std::uint8_t, kPayeeFileRecordLength> TExtObjectListBankPrij::ToFileRecord(
    const Type_BankPrij_obj& p) {
  std::array<std::uint8_t, kPayeeFileRecordLength> raw{};
  platform::ByteView r{std::span<std::uint8_t>(raw)};
  r.set(payee_file::KOD, p.RecipientCode());
  SetPayeeText(r, payee_file::PREDCISLI, RightAligned(p.Prefix(), Chars(payee_file::PREDCISLI)));
  SetPayeeText(r, payee_file::CISLOUCTU, RightAligned(p.Account(), Chars(payee_file::CISLOUCTU)));
  r.set(payee_file::SMKOD, p.BankCode());
  // The linked payer's present code wins over the stored one, so a payer that was renumbered takes
  // its payees along on saving. The stored code, 32 bits in memory, has one byte in the file.
  r.set(payee_file::KODPRIK, p.Payer() ? p.Payer()->PayerCode() : static_cast<std::uint8_t>(p.StoredPayerCode()));
  SetPayeeText(r, payee_file::VARSYMB, p.VariableSymbol());
  r.set(payee_file::KONSYMB, p.ConstantSymbol());
  SetPayeeText(r, payee_file::SOUCTOVAT, p.AddUp() ? "A" : "N");
  SetPayeeText(r, payee_file::POZN,
               LeftAligned(core::TrimRepeated(" ", p.Note(), false, true), Chars(payee_file::POZN)), kKamenicky);
  SetPayeeText(r, payee_file::SWIFT, LeftAligned(core::RemoveSpaces(p.Swift()), Chars(payee_file::SWIFT)));
  SetPayeeText(r, payee_file::IBAN, LeftAligned(core::RemoveSpaces(p.Iban()), Chars(payee_file::IBAN)));
  r.set(payee_file::POPLATKY, p.Charges());
  SetPayeeText(r, payee_file::SPECSYMB, p.SpecificSymbol());
  return raw;
}

std::unique_ptr<Type_BankPrij_obj> TExtObjectListBankPrij::FromFileRecord(TExtObjectListBankPrik* payers,
                                                                          std::span<const std::uint8_t> raw,
                                                                          std::int32_t record_number) {
  const platform::ConstByteView r(raw);
  auto p = std::make_unique<Type_BankPrij_obj>(payers);
  p->SetRecipientCode(r.i32(payee_file::KOD));
  // A row of code 0 keeps only its code and number. Its payer is not looked up either, so an empty
  // row causes no report of a missing payer.
  if (p->RecipientCode() != 0) {
    p->SetPrefix(PayeeText(r, payee_file::PREDCISLI));
    p->SetAccount(PayeeText(r, payee_file::CISLOUCTU));
    p->SetBankCode(r.u16(payee_file::SMKOD));
    p->SetVariableSymbol(core::TrimRepeated(" ", PayeeText(r, payee_file::VARSYMB), false, true));
    p->SetConstantSymbol(r.i32(payee_file::KONSYMB));
    p->SetAddUp(PayeeText(r, payee_file::SOUCTOVAT) != "N");
    p->SetNote(PayeeText(r, payee_file::POZN, kKamenicky));
    p->SetSwift(PayeeText(r, payee_file::SWIFT));
    p->SetIban(PayeeText(r, payee_file::IBAN));
    p->SetCharges(r.u8(payee_file::POPLATKY));
    p->SetSpecificSymbol(core::TrimRepeated(" ", PayeeText(r, payee_file::SPECSYMB), false, true));
    const std::uint8_t payer = r.u8(payee_file::KODPRIK);
    // Stored before the link is made, because SetPayer with null would leave no trace of the code;
    // a payee with an unknown payer thus keeps it.
    p->SetStoredPayerCode(payer);
    if (payers) p->SetPayer(payers->FindByPayerCode(payer));
  }
  p->SetRecordNumber(record_number);
  return p;
}

std::unique_ptr<core::TObject> TExtObjectListBankPrij::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  std::array<std::uint8_t, kPayeeFileRecordLength> raw{};
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  return FromFileRecord(payers_, raw, n - 1);
}

bool TExtObjectListBankPrij::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  auto& p = static_cast<Type_BankPrij_obj&>(item);
  p.SetRecordNumber(n - 1);
  return stream.WriteRawRecord(ToFileRecord(p), n);
}

core::LoadResult TExtObjectListBankPrij::Load(core::TItemFilter filter) {
  // The file name comes from the spec, so the table and the archive share this code and the folder
  // but not the file.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull(); start && GetFileName().empty())
    SetFileName(start->GetBankTabDir() + Spec().file_name);
  auto keep = [filter](core::TObject* item, int index) {
    if (filter) return filter(item, index);
    return static_cast<Type_BankPrij_obj*>(item)->RecipientCode() != 0;
  };
  // The misses are collected on the payer list because FindByPayerCode runs there for each payee
  // read. Without this a table with many payees of a missing payer would show a box for each of
  // them.
  if (payers_) payers_->ReportCollectedErrors(true, "");
  const core::LoadResult loaded = TPayrollRecordList<Type_BankPrij_obj>::Load(keep);
  // Ends the collecting before the result is tested, so a failed load does not leave the payer
  // list collecting.
  if (payers_) payers_->ReportCollectedErrors(false, "Nenašli jsme v tabulce příkazců");
  if (loaded != core::LoadResult::Loaded) {
    Clear();
    return core::LoadResult::NotLoaded;
  }
  // Added before the sort, so the row takes the place its code gives it. The archive does not get
  // one.
  if (!archive_) Add(Type_BankPrij_obj::CreateUnused(payers_));
  SortByIndex(1, -1, false);
  return core::LoadResult::Loaded;
}

// The file becomes exactly the list's rows of a code other than 0, in list order. Rows deleted
// from the list disappear from the file this way, which the clean-up of the table depends on, and
// the others are numbered anew from 0.
bool TExtObjectListBankPrij::SaveAll() {
  std::vector<std::uint8_t> bytes;
  std::int32_t written = 0;
  for (int i = 0; i < Count(); ++i) {
    auto* p = static_cast<Type_BankPrij_obj*>(Items(i));
    if (p->RecipientCode() == 0) continue;
    const auto raw = ToFileRecord(*p);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    p->SetRecordNumber(written++);
  }
  return ReplaceListFile(*this, bytes);
}

Type_BankPrij_obj* TExtObjectListBankPrij::RecordAt(int index) const {
  return TPayrollRecordList<Type_BankPrij_obj>::RecordAt(index);
}

Type_BankPrij_obj* TExtObjectListBankPrij::FindByRecipientCode(std::int32_t code) const {
  // Code 0 means that no recipient is named, so the row of code 0 in the list is not a match here.
  if (code == 0) return nullptr;
  return FindFirst([code](const Type_BankPrij_obj& p) { return p.RecipientCode() == code; });
}

// The flag changes only the meaning of code 0: with any the row of code 0 is returned, without it
// 0 is a miss and is reported like an unknown code. Other codes are searched in the same way in
// both cases.
Type_BankPrij_obj* TExtObjectListBankPrij::FindReported(std::int32_t code, bool any) {
  Type_BankPrij_obj* found =
      (code == 0 && any) ? FindFirst([](const Type_BankPrij_obj& p) { return p.RecipientCode() == 0; })
                         : FindByRecipientCode(code);
  if (found) return found;
  const std::string n = std::to_string(code);
  // As in the payer list, the box is shown only when the miss was not collected, and the first
  // collected miss passes its text.
  if (!AddCollectedError(CollectedErrorCount() == 0 ? "Kód příjemce: " + n : std::string()))
    platform::show_message("CHYBA",
                           "Data odkazují na Kód příjemce: " + n + "\ra tato hodnota v Tabulce příjemců neexistuje",
                           'E');
  return nullptr;
}

Type_BankPrij_obj* TExtObjectListBankPrij::FindByRecipientCodeReported(std::int32_t code) {
  return FindReported(code, false);
}

Type_BankPrij_obj* TExtObjectListBankPrij::FindByRecipientCodeAnyReported(std::int32_t code) {
  return FindReported(code, true);
}

// Rebuilds the payer pointers from the stored codes, for use when the objects in the payer list
// have been replaced. A code without a payer, or no payer list at all, unlinks the payee silently
// and keeps its stored code.
void TExtObjectListBankPrij::RelinkPayers() {
  for (int i = 0; i < Count(); ++i) {
    auto* p = static_cast<Type_BankPrij_obj*>(Items(i));
    Type_BankPrik_obj* payer =
        payers_ ? payers_->FindByPayerCodeQuiet(static_cast<std::uint8_t>(p->StoredPayerCode())) : nullptr;
    p->SetPayer(payer);
  }
}

// Each code appears once, in list order; a row of code 0 in the list gives "0" as well.
std::vector<std::string> TExtObjectListBankPrij::DistinctRecipientCodes() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) {
    std::string c = std::to_string(static_cast<Type_BankPrij_obj*>(Items(i))->RecipientCode());
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(std::move(c));
  }
  return out;
}

void TExtObjectListBankPrij::FillPickTexts() {
  // The length is set before the items are filled by index. Text i belongs to recipient i of the
  // present order, so the texts have to be filled again after sorting, adding or deleting.
  SetCodeListLength(Count(), -1);
  for (int i = 0; i < Count(); ++i)
    SetCodeListItem(i, std::to_string(static_cast<Type_BankPrij_obj*>(Items(i))->RecipientCode()), -1);
}

}  // namespace pel::payrolldata

/*
 * Keeps the recipients of levies, health insurers in one list and other levies in a second, which
 * share a single fixed-length record in one file. Load reads the whole record through OpenAndRead
 * and resolves the stored codes into pointers to payees, banks and insurers in lists handed in
 * from outside. The stream stays open after that, and SaveAll needs it: SaveHalf reads the record
 * again under a lock, replaces just the calling list's half and writes it back. Recipients answer
 * and take items by key, passing payee and bank keys on to the linked records.
 */
#include "payrolldata/levies/LevyRecipients.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

constexpr std::size_t kShortNameChars = 8;
constexpr std::size_t kLabelChars = 18;

// Levy number n has its label at n - 1. The longest, "Sociální pojištění", has exactly 18
// characters, so kLabelChars cuts none of them.
constexpr std::array<const char*, kOtherLeviesInUse> kOtherLevyLabels{
    "Sociální pojištění", "Záloha na daň", "Daň srážkou", "Příspěvek odborům", "Zákonné pojištění"};

TPayrollFileSpec LevySpec() {
  return {.file_name = "MZ_ODVOD.TAB", .record_length = kLevyFileLength,
          .display_names = {"Tabulka účtů pro odvody", "Tabulky účtů pro odvody", "Tabulce účtů pro odvody"},
          .read_error_text = "Chyba čtení z disku (Tabulka účtů pro odvody).",
          .write_error_text = "Chyba zápisu na disk (Tabulka účtů pro odvody)."};
}

void PlainMessage(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

const char* kNoPayeeList = "Interní chyba, nealokováno \"zvenku\": Příjemci";

namespace linked_items {

// One lookup's arguments, bundled so that the table rows can be plain function pointers. The row's
// return value says whether the key was handled here; result carries what the linked record
// answered. The references point at the caller's variables and hold for that one call.
struct Linked {
  std::string_view key;
  Type_BankPrij_obj* payee;
  Type_BankyC_obj* bank;
  // Set for the other levy recipient alone. Without it the "Fpos" row reports the key as not
  // handled, and the health recipient goes on to its own items.
  bool with_fpos;
  std::string& text;
  double& value;
  bool& result;
};

// The payee's texts, empty without one.
bool PayeeText(Linked& l) {
  if (l.payee) l.result = l.payee->GetItemByKey(l.key, l.text, l.value);
  return true;
}

// The payee's and payer's codes and numbers, "0" without a payee.
bool PayeeNumber(Linked& l) {
  l.text = "0";
  if (l.payee) l.result = l.payee->GetItemByKey(l.key, l.text, l.value);
  return true;
}

// Without a bank the key still counts as handled, and the text stays empty as GetItemByKey cleared
// it.
bool BankItem(Linked& l) {
  if (l.bank) l.result = l.bank->GetItemByKey(l.key, l.text, l.value);
  return true;
}

// A row answers false for a key its recipient does not take from the links.
constexpr auto kItems = platform::MakeComputedItems<bool (*)(Linked&)>({
    {"Pozn", PayeeText},
    {"PkBan", PayeeText},
    {"PkPob", PayeeText},
    {"PjKod", PayeeNumber},
    {"PjPre", PayeeNumber},
    {"PjCUc", PayeeNumber},
    {"PjSmK", PayeeNumber},
    {"VarS", PayeeNumber},
    {"KonS", PayeeNumber},
    {"Souct", PayeeNumber},
    {"Pj_Uc", PayeeNumber},
    {"PkKod", PayeeNumber},
    {"PkPre", PayeeNumber},
    {"PkCUc", PayeeNumber},
    {"PkSmK", PayeeNumber},
    {"Pk_Uc", PayeeNumber},
    {"Fpos", [](Linked& l) { return l.with_fpos && PayeeNumber(l); }},
    {"bcKVy", BankItem},
    {"bcSmK", BankItem},
    {"bcZkr", BankItem},
    {"bcNaz", BankItem},
    {"bcKDt", BankItem},
});

}  // namespace linked_items

// The items both recipients answer through their payee and bank links;
// false for a key that is not one of them.
bool LinkedItem(std::string_view key, Type_BankPrij_obj* payee, Type_BankyC_obj* bank, bool with_fpos,
                std::string& text, double& value, bool& result) {
  // Stays true when the link is missing: an absent payee or bank is an empty answer, not a failed
  // one.
  result = true;
  const auto* item = linked_items::kItems.Find(key);
  if (item == nullptr) return false;
  linked_items::Linked linked{key, payee, bank, with_fpos, text, value, result};
  return item->fn(linked);
}

// A number typed into a cell; conversion errors count as 0.
std::int64_t CellNumber(std::string_view text) {
  int code = 0;
  try {
    return core::ValInt(core::TrimSpaces(text), code);
  } catch (const std::exception&) {
    return 0;
  }
}

// Checks before narrowing, since a plain cast would turn 256 into 0 and -1 into 255 and so pick
// another bank.
std::uint8_t CheckedByte(std::int64_t n) {
  if (n < 0 || n > 255) throw std::out_of_range("bank output code " + std::to_string(n) + " beyond 0..255");
  return static_cast<std::uint8_t>(n);
}

}  // namespace

// Numbers start at 1: 3 reads index 2, "Daň srážkou". A number outside the levies in use gives
// empty text, checked before it serves as an index.
std::string OtherLevyLabel(int number) {
  return number >= 1 && number <= kOtherLeviesInUse ? kOtherLevyLabels[static_cast<std::size_t>(number - 1)]
                                                     : std::string();
}

// ---- health insurer recipient ------------------------------------------------------

Type_OdvodZdrPoj_obj::Type_OdvodZdrPoj_obj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                                           TExtObjectListPojistovna* insurers) {
  // Without a payee list the bank and insurer lists are not taken either, so later edits find
  // nothing to link. The lists are held as plain pointers and must outlive their use by the
  // recipient.
  if (!payees) {
    PlainMessage(kNoPayeeList);
    return;
  }
  payees_ = payees;
  banks_ = banks;
  insurers_ = insurers;
}

// A linked insurer takes precedence; the kept code stands in for an insurer the list does not
// know. 0 means there is neither.
std::uint16_t Type_OdvodZdrPoj_obj::InsurerCode() const { return insurer_ ? insurer_->InsurerCode() : kept_code_; }
std::int32_t Type_OdvodZdrPoj_obj::RecipientPayeeCode() const { return payee_ ? payee_->RecipientCode() : 0; }
std::uint8_t Type_OdvodZdrPoj_obj::OutputCode() const { return bank_ ? bank_->OutputCode() : 0; }
std::string Type_OdvodZdrPoj_obj::InsurerShortName() const { return core::TrimSpaces(short_name_); }

// Cuts to 8 characters, then pads to 8: "Oborová ZP" is stored as "Oborová " with one blank at the
// end. InsurerShortName trims that blank, while the "ZpZkr" item shows the stored form.
void Type_OdvodZdrPoj_obj::SetShortName(std::string_view text) {
  short_name_ = core::PadRightToWidth(" ", core::utf8_substr(text, 0, kShortNameChars), kShortNameChars);
}

// Has an effect only without a linked insurer, so a recipient does not carry two codes. Call it
// after Link, which resets the kept code.
void Type_OdvodZdrPoj_obj::KeepInsurerCode(std::uint16_t code) {
  if (!insurer_) kept_code_ = code;
}

// Replaces the three links together; a null clears that link. The payee, bank and insurer stay
// objects of their lists, and the recipient just points at them.
void Type_OdvodZdrPoj_obj::Link(Type_Pojistovna_obj* insurer, Type_BankPrij_obj* payee, Type_BankyC_obj* bank) {
  insurer_ = insurer;
  kept_code_ = 0;
  payee_ = payee;
  bank_ = bank;
}

namespace {
namespace health_items {

// Carries the key as well, because the insurer items are forwarded under the same key. The lambdas
// that use it are written inside the member function, which lets them reach the recipient's
// private fields.
struct Get {
  Type_OdvodZdrPoj_obj& r;
  std::string_view key;
  std::string& text;
  double& value;
};

struct Set {
  Type_OdvodZdrPoj_obj& r;
  std::string_view text;
};

}  // namespace health_items
}  // namespace

bool Type_OdvodZdrPoj_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  using health_items::Get;
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      // An insurer the code list lacks shows the code it was read with.
      {"KodPojistovna",
       [](Get& g) {
         if (g.r.insurer_) return g.r.insurer_->GetItemByKey(g.key, g.text, g.value);
         // With neither an insurer nor a kept code the text stays empty, not "0".
         if (g.r.kept_code_ != 0) {
           g.value = g.r.kept_code_;
           g.text = std::to_string(g.r.kept_code_);
         }
         return true;
       }},
      {"TxtPojistovna", [](Get& g) { return g.r.insurer_ ? g.r.insurer_->GetItemByKey(g.key, g.text, g.value) : true; }},
      {"ZpZkr",
       [](Get& g) {
         g.text = g.r.short_name_;
         return true;
       }},
  });
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  bool result = true;
  // Payee and bank keys are tried first. A key found in neither table ends in true with empty text
  // and 0, unlike in the other levy recipient, which answers false.
  if (LinkedItem(key, payee_, bank_, false, text, value, result)) return result;
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, key, text, value};
    return item->fn(get);
  }
  return true;
}

// Codes typed by the user become links by searching the lists. A code that is not found clears the
// link, and an unknown key is ignored with true.
bool Type_OdvodZdrPoj_obj::SetItemByKey(std::string_view key, std::string_view text) {
  using health_items::Set;
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Set&)>({
      {"PjKod",
       [](Set& s) {
         // 0, which unreadable text also yields, clears the payee without a search in the payee
         // list.
         const std::int64_t n = CellNumber(s.text);
         s.r.payee_ = (s.r.payees_ && n != 0) ? s.r.payees_->FindByRecipientCodeReported(static_cast<std::int32_t>(n))
                                              : nullptr;
       }},
      {"bcKVy",
       [](Set& s) {
         // An out-of-range code throws before the assignment, so the bank linked so far stays.
         // Unlike a payee code, 0 is looked up here too.
         const std::uint8_t code = CheckedByte(CellNumber(s.text));
         s.r.bank_ = s.r.banks_ ? FindBankByOutputCode(*s.r.banks_, code) : nullptr;
       }},
      {"KodPojistovna",
       [](Set& s) {
         const std::int64_t n = CellNumber(s.text);
         // Checked before the cast to 16 bits, which would otherwise turn 65647 into 111 and link
         // a real insurer.
         if (n < 0 || n > 65535) throw std::out_of_range("insurer code " + std::to_string(n) + " beyond 0..65535");
         // With the built-in list, typing 333 finds no insurer, so the kept code becomes 333 and
         // InsurerCode answers it; typing 111 links the insurer and sets the kept code to 0.
         s.r.insurer_ = s.r.insurers_ ? s.r.insurers_->FindByInsurerCode(static_cast<std::uint16_t>(n)) : nullptr;
         // A recipient created without its lists links nothing and keeps nothing.
         s.r.kept_code_ = s.r.insurers_ && !s.r.insurer_ ? static_cast<std::uint16_t>(n) : 0;
       }},
      {"ZpZkr", [](Set& s) { s.r.SetShortName(s.text); }},
  });
  if (const auto* item = kItems.Find(key)) {
    Set set{*this, text};
    item->fn(set);
  }
  return true;
}

// Compares through InsurerCode, so recipients with just a kept code sort among the linked ones,
// and those without a code come first as 0.
int Type_OdvodZdrPoj_obj::CompareByInsurerCode(core::TObject* a, core::TObject* b) {
  const int x = static_cast<Type_OdvodZdrPoj_obj*>(a)->InsurerCode();
  const int y = static_cast<Type_OdvodZdrPoj_obj*>(b)->InsurerCode();
  return x < y ? -1 : x > y ? 1 : 0;
}

// ---- other levy recipient ----------------------------------------------------------

Type_OdvodSocPoj_obj::Type_OdvodSocPoj_obj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks) {
  if (!payees) {
    PlainMessage(kNoPayeeList);
    return;
  }
  payees_ = payees;
  banks_ = banks;
}

std::int32_t Type_OdvodSocPoj_obj::RecipientPayeeCode() const { return payee_ ? payee_->RecipientCode() : 0; }
std::uint8_t Type_OdvodSocPoj_obj::OutputCode() const { return bank_ ? bank_->OutputCode() : 0; }

// The label is cut to 18 characters but, unlike the insurer's short name, not padded.
void Type_OdvodSocPoj_obj::SetNumberAndLabel(std::uint8_t number, std::string_view label) {
  number_ = number;
  label_ = core::utf8_substr(label, 0, kLabelChars);
}

void Type_OdvodSocPoj_obj::Link(Type_BankPrij_obj* payee, Type_BankyC_obj* bank) {
  payee_ = payee;
  bank_ = bank;
}

namespace {
namespace other_levy_items {

// Needs no key: the items using it read the recipient's own fields and forward nothing.
struct Get {
  Type_OdvodSocPoj_obj& r;
  std::string& text;
  double& value;
};

struct Set {
  Type_OdvodSocPoj_obj& r;
  std::string_view text;
};

}  // namespace other_levy_items
}  // namespace

bool Type_OdvodSocPoj_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  using other_levy_items::Get;
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"SpKod",
       [](Get& g) {
         g.value = g.r.number_;
         g.text = std::to_string(g.r.number_);
         return true;
       }},
      {"SpNaz",
       [](Get& g) {
         g.text = g.r.label_;
         return true;
       }},
  });
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  bool result = true;
  if (LinkedItem(key, payee_, bank_, true, text, value, result)) return result;
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, text, value};
    return item->fn(get);
  }
  // An unknown key is reported as false, with the text empty and the value 0.
  return false;
}

bool Type_OdvodSocPoj_obj::SetItemByKey(std::string_view key, std::string_view text) {
  using other_levy_items::Set;
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Set&)>({
      {"PjKod",
       [](Set& s) {
         // As for the health recipient, 0 or unreadable text unlinks the payee without searching.
         const std::int64_t n = CellNumber(s.text);
         s.r.payee_ = (s.r.payees_ && n != 0) ? s.r.payees_->FindByRecipientCodeReported(static_cast<std::int32_t>(n))
                                              : nullptr;
         return true;
       }},
      {"bcKVy",
       [](Set& s) {
         const std::uint8_t code = CheckedByte(CellNumber(s.text));
         s.r.bank_ = s.r.banks_ ? FindBankByOutputCode(*s.r.banks_, code) : nullptr;
         return true;
       }},
      {"SpKod",
       [](Set& s) {
         const std::int64_t n = CellNumber(s.text);
         // Refused with false and the old number kept, whereas a bank code outside the same range
         // throws.
         if (n < 0 || n > 255) return false;
         s.r.number_ = static_cast<std::uint8_t>(n);
         return true;
       }},
      {"SpNaz",
       [](Set& s) {
         // Changes the label in memory; SaveAll stores neither number nor label, and Load sets
         // both anew from the built-in labels.
         s.r.label_ = core::utf8_substr(s.text, 0, kLabelChars);
         return true;
       }},
  });
  const auto* item = kItems.Find(key);
  if (item == nullptr) return false;
  Set set{*this, text};
  return item->fn(set);
}

// Gathers the company values PaymentVariableSymbol works with. They are given by position, so
// their order must follow the fields of TLevyCompany.
TLevyCompany TLevyCompany::From(params::TParam& param) {
  return TLevyCompany{param.CompanyIdNumber(), param.GetCompanyId(), param.GetOrganisationNumber()};
}

// ---- list base ---------------------------------------------------------------------

TLevyListBase::TLevyListBase() : TPayrollFileList(LevySpec()) {}

std::unique_ptr<core::TObject> TLevyListBase::ReadRecord(TPayrollFileStream&, std::int32_t) {
  return nullptr;  // the one record is read whole
}

// Single records are not written through this hook; changes reach the file through SaveHalf.
bool TLevyListBase::WriteRecord(TPayrollFileStream&, std::int32_t, core::TObject&) { return false; }

// Gives a new file one full record of zeros, so it passes the length check in OpenAndRead. Loaded
// from it, the health list skips the entries with code 0 and offers just the unset insurer, and
// the other levies come without payees.
void TLevyListBase::WriteNewFileHeader() {
  if (TPayrollFileStream* s = GetFileStream()) {
    const std::vector<std::uint8_t> empty(static_cast<std::size_t>(kLevyFileLength), 0);
    // A new file the disk would not take is said so here; its load then
    // finds no record and stops.
    if (!s->WriteRawRecord(empty, 1)) PlainMessage(Spec().write_error_text + "\r" + GetFileName());
  }
}

// Leaves the stream open on success, for SaveHalf to use later. On failure it closes the stream,
// shows one message and returns false.
bool TLevyListBase::OpenAndRead(TOdvodyRec& record) {
  // A file name set beforehand is kept; the start parameters fill it in only when it is empty and
  // they exist.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull(); start && GetFileName().empty())
    SetFileName(start->GetLeviesTablePath());
  record = TOdvodyRec{};
  try {
    EnsureFileExists();
    CloseFile();
    OpenForRead();
    // The length is tested first, so a truncated file is not taken for a record. A short file, a
    // failed read and an exception end in the same message below.
    if (GetFileStream()->GetFileSize() >= kLevyFileLength && GetFileStream()->ReadRawRecord(record.Bytes(), 1))
      return true;
  } catch (const std::exception&) {
  }
  CloseFile();
  PlainMessage(Spec().read_error_text + "\r" + GetFileName());
  return false;
}

// Takes a function that puts one list's half into the record just read, so saving one list keeps
// what the other has stored meanwhile. Without an open, writable stream it returns false and shows
// no message; failures to lock, read or write show one.
bool TLevyListBase::SaveHalf(const std::function<void(TOdvodyRec&)>& fill) {
  TPayrollFileStream* stream = GetFileStream();
  if (!stream || !stream->IsWritable()) return false;
  // The other half is read under the whole file's lock, which makes the
  // stream read the file that lies at the path now (not its copy from the
  // opening), and the record goes back through the held stream, so no one
  // comes in between the read and the write.
  bool locked = false;
  try {
    locked = stream->LockWholeFile();
  } catch (const std::exception&) {
  }
  if (!locked) {
    PlainMessage(Spec().read_error_text + "\r" + GetFileName());
    return false;
  }
  TOdvodyRec record;
  bool read = false;
  try {
    read = stream->GetFileSize() >= kLevyFileLength && stream->ReadRawRecord(record.Bytes(), 1);
  } catch (const std::exception&) {
  }
  bool saved = false;
  if (read) {
    // Runs after a complete read only. Filling a record that was not read would write back an
    // other half that did not come from the file.
    fill(record);
    saved = RewriteWholeFile(*stream, [&] { return stream->WriteRawRecord(record.Bytes(), 1); });
  }
  // Unlocks after failures as well, and ahead of the message, so the file is not locked while the
  // dialog is open. Trouble in unlocking does not change the result.
  try {
    stream->UnlockAll();
  } catch (const std::exception&) {
  }
  if (!read || !saved) {
    PlainMessage((read ? Spec().write_error_text : Spec().read_error_text) + "\r" + GetFileName());
    return false;
  }
  // The stream takes the new file with its share mode and goes on holding
  // it; when another program came in between, the hold is let go.
  try {
    // The data is written by now, so an exception or a replaced file closes the stream but the
    // save still counts as successful.
    stream->DiscardRewrite();
    if (!stream->RefreshIfReplaced()) CloseFile();
  } catch (const std::exception&) {
    CloseFile();
  }
  return true;
}

// ---- health list -------------------------------------------------------------------

TExtObjectListOdvodZdrPoj::TExtObjectListOdvodZdrPoj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                                                     TExtObjectListPojistovna* insurers)
    : payees_(payees), banks_(banks), insurers_(insurers) {
  // Called here because the base constructor cannot reach this override.
  InitSortFunctions();
}

TExtObjectListOdvodZdrPoj::~TExtObjectListOdvodZdrPoj() { CloseFile(); }

void TExtObjectListOdvodZdrPoj::InitSortFunctions() {
  sort_functions_ = {nullptr, Type_OdvodZdrPoj_obj::CompareByInsurerCode};
}

core::LoadResult TExtObjectListOdvodZdrPoj::Load(core::TItemFilter filter) {
  // A refusal by the base leaves the present records in place; a failed read further down comes
  // after Clear and leaves the list empty.
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  TOdvodyRec record;
  if (!OpenAndRead(record)) return core::LoadResult::NotLoaded;
  // This call and the one after the loop enclose the payee searches, so both must stay around it
  // in this order.
  if (payees_) payees_->ReportCollectedErrors(true, "");
  int index = 0;
  // The index counts the recipients offered to the filter, rejected ones included, but not the
  // entries skipped in the loop. It matches the list index as long as nothing was rejected.
  auto keep = [&](std::unique_ptr<Type_OdvodZdrPoj_obj> r) {
    if (!filter || filter(r.get(), index)) Add(std::move(r));
    ++index;
  };
  for (int n = 1; n <= kHealthLevyEntries; ++n) {
    const std::uint16_t code = record.u16(odvod::KODZP, n);
    // An entry with code 0 is empty. The four listed codes are not loaded, so the next save drops
    // them from the file. Code 99 is skipped because a fresh one is made after the loop.
    if (code == 0 || code == 217 || code == 222 || code == 227 || code == 228 || code == kUnsetInsurerCode)
      continue;
    auto r = std::make_unique<Type_OdvodZdrPoj_obj>(payees_, banks_, insurers_);
    r->SetShortName(record.text(odvod::ZKRATKA, n));
    const std::int32_t payee_code = record.i32(odvod::PRIJEMCEZP, n);
    Type_BankPrij_obj* payee =
        (payees_ && payee_code != 0) ? payees_->FindByRecipientCodeReported(payee_code) : nullptr;
    Type_BankyC_obj* bank = banks_ ? FindBankByOutputCode(*banks_, record.u8(odvod::KODVYST, n)) : nullptr;
    r->Link(insurers_ ? insurers_->FindByInsurerCode(code) : nullptr, payee, bank);
    // An insurer the built-in table does not (yet) know keeps its code, so
    // the save does not drop the recipient with its payee.
    r->KeepInsurerCode(code);
    keep(std::move(r));
  }
  if (payees_) payees_->ReportCollectedErrors(false, "ZP (2.6.1) - nenašli jsme v tabulce příjemců, doplňte si");
  // The unset insurer is offered last, after the stored ones, without payee or bank. Its name
  // "Nenastavená ZP" is cut to "Nenastav" by SetShortName, with or without an insurer list.
  auto unset = std::make_unique<Type_OdvodZdrPoj_obj>(payees_, banks_, insurers_);
  Type_Pojistovna_obj* insurer99 = insurers_ ? insurers_->FindByInsurerCode(kUnsetInsurerCode) : nullptr;
  unset->SetShortName(insurer99 ? insurer99->InsurerShortName() : std::string("Nenastavená ZP"));
  unset->Link(insurer99, nullptr, nullptr);
  keep(std::move(unset));
  return core::LoadResult::Loaded;
}

bool TExtObjectListOdvodZdrPoj::SaveAll() {
  // Every entry is made before anything is written, so too many recipients
  // leave the file as it was.
  TOdvodyRec table;
  // Counts the entries written, apart from the list index i, since repeated unset insurers are
  // skipped: codes 111, 99, 99, 201 fill entries 1, 2 and 3.
  int j = 0;
  bool unset_written = false;
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i));
    const bool unset = r->InsurerCode() == kUnsetInsurerCode;
    if (unset && unset_written) continue;
    unset_written = unset_written || unset;
    if (++j > kHealthLevyEntries) throw std::out_of_range("more than 50 health insurer recipients");
    table.set(odvod::ZKRATKA, j, r->InsurerShortName());
    table.set(odvod::KODZP, j, r->InsurerCode());
    // A recipient with just a kept code has no insurer to take this name from; its code is saved
    // all the same, so the next Load finds it again. The built-in short names fit: "Revírní bratr.
    // pokl." has exactly 20 characters.
    if (Type_Pojistovna_obj* insurer = r->LinkedInsurer())
      table.set(odvod::NAZEVZP, j, core::utf8_substr(insurer->InsurerShortName(), 0, 20));
    table.set(odvod::PRIJEMCEZP, j, r->RecipientPayeeCode());
    table.set(odvod::KODVYST, j, r->OutputCode());
  }
  return SaveHalf([&](TOdvodyRec& record) {
    // The half is replaced as a whole, so entries of removed recipients do not survive from the
    // file.
    std::ranges::copy(table.InsurerHalf(), record.InsurerHalf().begin());
  });
}

// Negative and too large indexes both give a message and nullptr; the insurer list throws for the
// former and stays silent for the latter.
Type_OdvodZdrPoj_obj* TExtObjectListOdvodZdrPoj::RecordAt(int index) const {
  if (index >= 0 && index < Count()) return static_cast<Type_OdvodZdrPoj_obj*>(Items(index));
  PlainMessage("Interní CHYBA: Poradi OdvodZdrPoj: " + std::to_string(index) + " neni v intervalu: < 0 .. " +
               std::to_string(Count()) + " >");
  return nullptr;
}

// Finds recipients by their kept code too, and returns the first match in list order.
Type_OdvodZdrPoj_obj* TExtObjectListOdvodZdrPoj::FindByInsurerCode(std::uint16_t code) const {
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i)); r->InsurerCode() == code) return r;
  return nullptr;
}

// Empty when the insurer has no recipient. A recipient without a payee has "0" for this item, so
// the two cases can be told apart.
std::string TExtObjectListOdvodZdrPoj::VariableSymbolOf(std::uint16_t insurer_code) const {
  Type_OdvodZdrPoj_obj* r = FindByInsurerCode(insurer_code);
  return r ? core::TrimSpaces(r->ItemText("VarS")) : std::string();
}

// The order of the cases decides. A company number above 99999999 returns the payee's symbol
// unchanged. A symbol longer than 8 is split, "1234567890" giving "12345678 90". Otherwise the
// company number is used: 1234567 with organisation "5" gives "01234567 05".
std::string TExtObjectListOdvodZdrPoj::PaymentVariableSymbol(std::uint16_t insurer_code,
                                                             const TLevyCompany& company) const {
  const std::string vs = VariableSymbolOf(insurer_code);
  if (company.number > 99999999) return vs;
  if (vs.size() > 8) return vs.substr(0, 8) + " " + vs.substr(8, 2);
  const std::string organisation = core::PadLeftToWidth("0", company.organisation_number.substr(0, 2), 2);
  // A test company puts the payee's symbol in place of its number: "123" with organisation "1"
  // gives "00000123 01".
  if (params::IsTestCompanyId(company.id)) return core::PadLeftToWidth("0", vs, 8) + " " + organisation;
  return core::PadLeftToWidth("0", std::to_string(company.number), 8) + " " + organisation;
}

// The optional empty entry takes slot 0 and moves the recipients up by one. With three recipients
// the length is then 4, and recipient 0 sits in slot 1, so a chosen slot must be reduced by one to
// give the list index.
void TExtObjectListOdvodZdrPoj::FillCodeTexts(bool with_empty_entry) {
  const int e = with_empty_entry ? 1 : 0;
  SetCodeListLength(Count() + e, -1);
  if (with_empty_entry) SetCodeListItem(0, "0...nevyplněno", -1);
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i));
    SetCodeListItem(e + i, std::to_string(r->InsurerCode()) + "..." + r->InsurerShortName(), -1);
  }
}

// Texts look like "205 [Česká průmyslová zdravotní pojišťovna]"; a code unknown to the insurer
// list has empty brackets. Leaving out the unset insurer shifts what follows it, so a position
// here need not be the list index.
std::vector<std::string> TExtObjectListOdvodZdrPoj::InsurerPickList(bool without_unset_insurer) const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i));
    if (without_unset_insurer && r->InsurerCode() == kUnsetInsurerCode) continue;
    out.push_back(r->ItemText("KodPojistovna") + " [" + r->ItemText("TxtPojistovna") + "]");
  }
  return out;
}

// ---- other levy list ---------------------------------------------------------------

TExtObjectListOdvodSocPoj::TExtObjectListOdvodSocPoj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks)
    : payees_(payees), banks_(banks) {}

TExtObjectListOdvodSocPoj::~TExtObjectListOdvodSocPoj() { CloseFile(); }

core::LoadResult TExtObjectListOdvodSocPoj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  TOdvodyRec record;
  if (!OpenAndRead(record)) return core::LoadResult::NotLoaded;
  if (payees_) payees_->ReportCollectedErrors(true, "");
  // Creates a recipient for the levies in use even when no payee is stored, so they can be filled
  // in. Entry n of the record belongs to levy number n; the label comes from the program, not from
  // the file.
  for (int n = 1; n <= kOtherLeviesInUse; ++n) {
    auto r = std::make_unique<Type_OdvodSocPoj_obj>(payees_, banks_);
    r->SetNumberAndLabel(static_cast<std::uint8_t>(n), OtherLevyLabel(n));
    const std::int32_t payee_code = record.i32(odvod::OS_PRIJEMCE, n);
    Type_BankPrij_obj* payee =
        (payees_ && payee_code != 0) ? payees_->FindByRecipientCodeReported(payee_code) : nullptr;
    r->Link(payee, banks_ ? FindBankByOutputCode(*banks_, record.u8(odvod::OS_KODVYST, n)) : nullptr);
    if (!filter || filter(r.get(), n - 1)) Add(std::move(r));
  }
  if (payees_) payees_->ReportCollectedErrors(false, "Nenašli jsme v tabulce příjemců");
  return core::LoadResult::Loaded;
}

// The list position, not the recipient's number, decides the entry: index 0 is written to entry 1.
// Load reads entry n as levy n, so the list must be complete and in number order when it is saved.
bool TExtObjectListOdvodSocPoj::SaveAll() {
  // Thrown before the record is touched, so the file stays as it was.
  if (Count() > kOtherLevyEntries) throw std::out_of_range("more than 10 other levy recipients");
  TOdvodyRec table;
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_OdvodSocPoj_obj*>(Items(i));
    table.set(odvod::OS_PRIJEMCE, i + 1, r->RecipientPayeeCode());
    table.set(odvod::OS_KODVYST, i + 1, r->OutputCode());
  }
  return SaveHalf([&](TOdvodyRec& record) { std::ranges::copy(table.OtherHalf(), record.OtherHalf().begin()); });
}

Type_OdvodSocPoj_obj* TExtObjectListOdvodSocPoj::RecordAt(int index) const {
  if (index >= 0 && index < Count()) return static_cast<Type_OdvodSocPoj_obj*>(Items(index));
  PlainMessage("Interní CHYBA: Poradi OdvodSocPoj: " + std::to_string(index) + " neni v intervalu: < 0 .. " +
               std::to_string(Count()) + " >");
  return nullptr;
}

// Searches instead of indexing by number - 1, because a filtered Load can leave gaps.
Type_OdvodSocPoj_obj* TExtObjectListOdvodSocPoj::FindByRecipientCode(std::uint8_t number) const {
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_OdvodSocPoj_obj*>(Items(i)); r->RecipientCode() == number) return r;
  return nullptr;
}

}  // namespace pel::payrolldata

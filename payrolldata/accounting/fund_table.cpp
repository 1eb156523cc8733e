/*
 * Turns one fixed-length file record into a list of fund objects and back, and checks a fund's two
 * payees against payment rules set per fund number. Load resolves the stored bank and payee codes
 * to pointers into the code lists given to the constructor, so those lists must outlive the fund
 * objects. SaveAll turns the pointers back into codes and writes the whole record at once; it
 * needs OpenForWrite beforehand, because Load leaves the file open for reading. The check
 * functions use no list state, and the error check begins by running the code check.
 */
#include "payrolldata/accounting/fund_table.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/spolfond.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kNoPayees = "Interní chyba, nealokováno \"zvenku\": Příjemci";

bool In(int n, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), n) != set.end(); }

// Exact match after trimming: " Ano " is true, while "ano", "Ne" and empty text are false.
// GetItemByKey returns the same word for a set flag, so a value read there can be written back
// unchanged.
bool AnoText(std::string_view text) { return core::TrimSpaces(text) == "Ano"; }

// "PjKod@2" gives the name "PjKod" and payee 2. "KodF" has no '@', so find returns npos, substr(0,
// npos) keeps the whole key and payee stays 0.
void SplitKey(std::string_view key, std::string& name, int& payee) {
  key = key.substr(0, 50);
  const std::size_t at = key.find('@');
  name = std::string(key.substr(0, at));
  payee = 0;
  if (at != std::string_view::npos) {
    int code = 0;
    payee = core::ValInt(key.substr(at + 1), code);
    // A payee part that is not a whole number, as in "PjKod@x", ends here. GetItemByKey and
    // SetItemByKey do not catch the exception, so it reaches their caller.
    if (code != 0) throw core::RangeError("\"" + std::string(key.substr(at + 1)) + "\" není platné celé číslo");
  }
}

// These three key lists decide which linked object answers in GetItemByKey. A key found neither
// here nor among the fund's own fields reads as empty text without any error, so a new payee, bank
// or fund key has to be added to its list.
bool IsPayeeKey(std::string_view k) {
  return k == "PjKod" || k == "PjPre" || k == "PjCUc" || k == "PjSmK" || k == "VarS" || k == "KonS" ||
         k == "Souct" || k == "Pozn" || k == "Pj_Uc" || k == "PkKod" || k == "PkPre" || k == "PkCUc" ||
         k == "PkSmK" || k == "PkBan" || k == "PkPob" || k == "Pk_Uc";
}
bool IsBankKey(std::string_view k) { return k == "bcKVy" || k == "bcSmK" || k == "bcZkr" || k == "bcNaz" || k == "bcKDt"; }
bool IsFundKey(std::string_view k) { return k == "fCisF" || k == "fZkr" || k == "fNaz" || k == "fTypP"; }

}  // namespace

static_assert(spolfond::kSize == kSpolFondFileRecordLength, "the funds table is its layout's length");
// Entries are reached by stride: the KODF of fund 3 lies 202 bytes after that of fund 1. The range
// checks below use kSpolFondCount, so it must agree with the layout or a valid fund number could
// address bytes outside the entries.
static_assert(spolfond::KODF.kDims[0].stride == kSpolFondEntryLength && spolfond::KODF.kDims[0].count == kSpolFondCount,
              "a fund entry per fund number");

// ---- record ---------------------------------------------------------------------

Type_SpolFond_obj::Type_SpolFond_obj(TExtObjectListBankPrij* payees, TExtObjectListFondyC* funds,
                                     TExtObjectListBankyC* banks) {
  // Without payees all three list pointers stay null, even if funds and banks were given. The
  // object still exists; SetItemByKey tests each list before a lookup and then stores a null link.
  if (!payees) {
    platform::show_message(platform::kInfoCaption, kNoPayees, 'E');
    return;
  }
  payees_ = payees;
  funds_ = funds;
  banks_ = banks;
}

Type_SpolFond_obj::Type_SpolFond_obj(TExtObjectListBankPrij* payees, const TWVetaSpolFond& entry,
                                     TExtObjectListFondyC* funds, TExtObjectListBankyC* banks)
    : Type_SpolFond_obj(payees, funds, banks) {
  // The delegated constructor has finished by now, so the entry is stored even when that one
  // returned early for want of a payee list.
  entry_ = entry;
}

// Both outputs are reset first, so an unknown key, or a key whose linked object is not set, gives
// empty text and 0 with the result true. False can only come from the linked object's own
// GetItemByKey.
bool Type_SpolFond_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  std::string name;
  int payee = 0;
  SplitKey(key, name, payee);
  if (IsPayeeKey(name)) {
    // Payee keys need their number: a bare "PjKod" has payee 0, selects neither object and reads
    // as empty.
    Type_BankPrij_obj* p = payee == 1 ? entry_.Payee1 : payee == 2 ? entry_.Payee2 : nullptr;
    return p ? p->GetItemByKey(name, text, value) : true;
  }
  if (IsBankKey(name)) return entry_.Bank ? entry_.Bank->GetItemByKey(name, text, value) : true;
  if (IsFundKey(name)) return entry_.Fund ? entry_.Fund->GetItemByKey(name, text, value) : true;
  if (name == "JPlat" || name == "DeaF") {
    const bool on = name == "JPlat" ? entry_.JPlat : entry_.DeaF;
    value = on ? 1 : 0;
    text = on ? "Ano" : "Ne";
  } else if (name == "KodF") {
    value = entry_.KodF;
    text = std::to_string(entry_.KodF);
  }
  return true;
}

// Links are set by code, not by content: only "PjKod", "bcKVy" and "fCisF" replace the payee, bank
// or fund. Other keys of those objects, such as "fNaz", are readable through GetItemByKey but
// ignored here, still with the result true.
bool Type_SpolFond_obj::SetItemByKey(std::string_view key, std::string_view text) {
  std::string name;
  int payee = 0;
  SplitKey(key, name, payee);
  int code = 0;
  // Called only by the branches that expect a number, since the text may also be "Ano". A
  // RangeError from the conversion becomes 0 instead of leaving the method.
  const auto number = [&] {
    try {
      return core::ValInt(core::TrimSpaces(text), code);
    } catch (const core::RangeError&) {
      return 0;
    }
  };
  if (name == "PjKod") {
    // A key without a payee number does not tell which of the two contributions is meant, so the
    // entry stays as it was.
    if (payee == 0) {
      (void)core::InformOk("Interní chyba \"Type_SpolFond_obj.SET_DATA_STR\"",
                           "Nelze naplnit \"SrazPrisp\" - Kontaktujte prosím naši firmu");
      return true;
    }
    // A code that is not found clears the link rather than keeping the former payee.
    Type_BankPrij_obj* found = payees_ ? payees_->FindByRecipientCodeReported(number()) : nullptr;
    (payee == 1 ? entry_.Payee1 : entry_.Payee2) = found;
  } else if (name == "bcKVy") {
    entry_.Bank = banks_ ? FindBankByOutputCode(*banks_, static_cast<std::uint8_t>(number())) : nullptr;
  } else if (name == "fCisF") {
    entry_.Fund = funds_ ? FindFundByNumberQuiet(*funds_, number()) : nullptr;
  } else if (name == "JPlat") {
    entry_.JPlat = AnoText(text);
  } else if (name == "DeaF") {
    entry_.DeaF = AnoText(text);
  } else if (name == "KodF") {
    entry_.KodF = static_cast<std::uint16_t>(number());
  }
  return true;
}

std::uint8_t Type_SpolFond_obj::FundNumber() { return entry_.Fund ? entry_.Fund->FundNumber() : 0; }

// 0 stands for a payee that is not set; a number other than 1 or 2 still throws, through Payee.
std::int32_t Type_SpolFond_obj::PayeeCode(int n) {
  const Type_BankPrij_obj* p = Payee(n);
  return p ? p->RecipientCode() : 0;
}

Type_BankPrij_obj* Type_SpolFond_obj::Payee(int n) const {
  if (n == 1) return entry_.Payee1;
  if (n == 2) return entry_.Payee2;
  throw core::RangeError("Příjemce fondu " + std::to_string(n) + " neexistuje");
}

// Passing this to Load makes the list unsavable as soon as one deactivated fund is left out,
// because Load then sets filtered_.
bool FilterActiveFund(core::TObject* record, int) { return !static_cast<Type_SpolFond_obj*>(record)->Entry().DeaF; }

// ---- stream ---------------------------------------------------------------------

bool TSpolFondStream::ReadTable(TSpolFondFileRecord& record) {
  // A read can fail by exception as well as by result. Both become false here, which Load answers
  // with NotLoaded.
  try {
    return ReadRawRecord(record.Span(), 1);
  } catch (const std::exception&) {
    return false;
  }
}

bool TSpolFondStream::WriteTable(const TSpolFondFileRecord& record) { return WriteRawRecord(record.Span(), 1); }

// ---- list -----------------------------------------------------------------------

TExtObjectListSpolFond::TExtObjectListSpolFond(TExtObjectListBankPrij* payees, TExtObjectListFondyC* funds,
                                               TExtObjectListBankyC* banks) {
  if (!payees) {
    platform::show_message(platform::kInfoCaption, kNoPayees, 'E');
  } else {
    payees_ = payees;
    funds_ = funds;
    banks_ = banks;
  }
  InitSortFunctions();
}

// The virtual call resolves to this class's CloseFile during destruction, so the stream is
// released here.
TExtObjectListSpolFond::~TExtObjectListSpolFond() { CloseFile(); }

void TExtObjectListSpolFond::OpenForRead() { stream_ = TSpolFondStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListSpolFond::OpenForWrite() { stream_ = TSpolFondStream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListSpolFond::CreateNewFile() { stream_ = TSpolFondStream::CreateNew(GetFileName()); }
void TExtObjectListSpolFond::CloseFile() { stream_.reset(); }

void TExtObjectListSpolFond::WriteNewFileHeader() {
  // A new file gets its one full record at once; with no record in it, the ReadTable that follows
  // in Load would have nothing to read.
  if (stream_) (void)stream_->WriteTable(TSpolFondFileRecord{});
}

// The result has a null Fund when nothing was unpacked, that is for a number missing from the fund
// code list or outside 1 to 40. The range test must come before the record is touched, as n
// selects the entry's bytes.
TWVetaSpolFond TExtObjectListSpolFond::UnpackFundEntry(int n, const TSpolFondFileRecord& record) {
  TWVetaSpolFond entry;
  Type_FondyC_obj* fund = funds_ ? FindFundByNumberQuiet(*funds_, n) : nullptr;
  if (!fund || n < 1 || n > kSpolFondCount) return entry;
  entry.Fund = fund;
  entry.JPlat = record.u8(spolfond::JPLAT, n) != 0;
  entry.KodF = record.u16(spolfond::KODF, n);
  entry.DeaF = record.u8(spolfond::DEAF, n) != 0;
  entry.Bank = banks_ ? FindBankByOutputCode(*banks_, record.u8(spolfond::BANKA, n)) : nullptr;
  if (payees_) {
    entry.Payee1 = payees_->FindByRecipientCodeAnyReported(record.i32(spolfond::PRIJEMCE1, n));
    entry.Payee2 = payees_->FindByRecipientCodeAnyReported(record.i32(spolfond::PRIJEMCE2, n));
  }
  return entry;
}

// Counterpart of UnpackFundEntry: a null bank or payee is stored as code 0. Only this fund's
// fields are set, so the other entries already in the record are kept and SaveAll can call it fund
// after fund on the same record.
void TExtObjectListSpolFond::DonaplnujVetaFondu(const TWVetaSpolFond& entry, TSpolFondFileRecord& record) {
  // The fund number chooses the place in the record, so an entry without a fund cannot be stored
  // anywhere and is left out after the message.
  if (!entry.Fund) {
    (void)core::InformOk("Interní chyba", "Není naplněno Číslo fondu [DonaplnujVetaFondu]");
    return;
  }
  const int n = entry.Fund->FundNumber();
  if (n < 1 || n > kSpolFondCount) return;
  record.set(spolfond::KODF, n, entry.KodF);
  record.set(spolfond::BANKA, n, entry.Bank ? entry.Bank->OutputCode() : std::uint8_t{0});
  record.set(spolfond::PRIJEMCE1, n, entry.Payee1 ? entry.Payee1->RecipientCode() : 0);
  record.set(spolfond::PRIJEMCE2, n, entry.Payee2 ? entry.Payee2->RecipientCode() : 0);
  record.set(spolfond::JPLAT, n, entry.JPlat ? 1 : 0);
  record.set(spolfond::DEAF, n, entry.DeaF ? 1 : 0);
}

core::LoadResult TExtObjectListSpolFond::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  filtered_ = false;
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start) SetFileName(start->GetFundsTablePath());
  if (!payees_) return core::LoadResult::Loaded;
  // Leaves before EnsureFileExists, so no table is created where the module's folder does not
  // exist.
  if (start && !std::filesystem::is_directory(start->GetModuleDir(5))) return core::LoadResult::Loaded;
  EnsureFileExists();
  // Releases any stream still held before the next open. The assignment in OpenForRead alone would
  // open the file anew while the old stream was still alive.
  CloseFile();
  OpenForRead();
  TSpolFondFileRecord record{};
  if (!stream_->ReadTable(record)) {
    CloseFile();
    return core::LoadResult::NotLoaded;
  }
  // Must stay before the loop, with its counterpart after it: the payee lookups in UnpackFundEntry
  // gather missing codes in between, and the second call shows them together.
  payees_->ReportCollectedErrors(true, {});
  int index = 0;
  for (int n = 1; n <= kSpolFondCount; ++n) {
    // Numbers without a fund in the code list get no item, so list positions and fund numbers
    // differ: with funds 2, 4 and 5 known, fund 5 is at index 2.
    if (!funds_ || !FindFundByNumberQuiet(*funds_, n)) continue;
    auto item = std::make_unique<Type_SpolFond_obj>(payees_, UnpackFundEntry(n, record), funds_, banks_);
    if (!filter || filter(item.get(), index))
      Add(std::move(item));
    else
      filtered_ = true;
    // Counts rejected funds too. If the filter refuses fund 4 out of 2, 4 and 5, it still receives
    // index 2 for fund 5, although that fund lands at list position 1.
    ++index;
  }
  payees_->ReportCollectedErrors(false, "Nenašli jsme v tabulce příjemců");
  return core::LoadResult::Loaded;
}

bool TExtObjectListSpolFond::SaveAll() {
  // Fails without a message when no file is open or it is open only for reading.
  if (!stream_ || !stream_->IsWritable()) return false;
  if (filtered_) return RefuseFilteredSave("Fondy");
  // Built from an empty record, not from the one on disk, so whatever is to survive a save has to
  // be in the list.
  TSpolFondFileRecord record{};
  for (int i = 0; i < Count(); ++i) DonaplnujVetaFondu(static_cast<Type_SpolFond_obj*>(Items(i))->Entry(), record);
  return stream_->WriteTable(record);
}

// An index outside 0 to Count() - 1 gives a message and nullptr, so callers have to test the
// result.
Type_SpolFond_obj* TExtObjectListSpolFond::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "Interní CHYBA: Poradi SpolFond: " + std::to_string(index) + " neni v intervalu: < 0 .. " +
                               std::to_string(Count()) + " >",
                           'W');
    return nullptr;
  }
  return static_cast<Type_SpolFond_obj*>(Items(index));
}

// The first match in list order wins if two funds share a code. Code 0 is not excluded, so it
// finds the first fund whose code was left at 0.
Type_SpolFond_obj* TExtObjectListSpolFond::FindByFundCode(std::uint16_t code) const {
  for (int i = 0; i < Count(); ++i)
    if (auto* f = static_cast<Type_SpolFond_obj*>(Items(i)); f->FundCode() == code) return f;
  return nullptr;
}

Type_SpolFond_obj* TExtObjectListSpolFond::FindByFundNumber(int number) const {
  // FundNumber returns 0 for an item without a linked fund, so a search for 0 would otherwise hit
  // such an item.
  if (number == 0) return nullptr;
  for (int i = 0; i < Count(); ++i)
    if (auto* f = static_cast<Type_SpolFond_obj*>(Items(i)); f->FundNumber() == number) return f;
  return nullptr;
}

// ---- payee checks ----------------------------------------------------------------

namespace {

std::string InternalFundError(int fund) {
  return "Interní chyba pro číslo fondu: " + std::to_string(fund) + " - neuveden v KontrolaErrorBankPrijFondy";
}

// A null payee and a payee with code 0 are the same to the checks: both count as absent. Present
// must be true before Symbol or Sums is called, because those two dereference the pointer.
std::int32_t CodeOf(const Type_BankPrij_obj* p) { return p ? p->RecipientCode() : 0; }
bool Present(const Type_BankPrij_obj* p) { return CodeOf(p) != 0; }
// Padded to four digits so that it compares with the literals below: 558 becomes "0558".
std::string Symbol(const Type_BankPrij_obj* p) {
  return core::PadLeftToWidth("0", core::TrimSpaces(std::to_string(p->ConstantSymbol())), 4);
}
bool Sums(const Type_BankPrij_obj* p) { return p->AddUp(); }
// Absent, or with one of the constant symbols.
bool Has(const Type_BankPrij_obj* p, std::initializer_list<const char*> symbols) {
  if (!Present(p)) return true;
  const std::string s = Symbol(p);
  for (const char* x : symbols)
    if (s == x) return true;
  return false;
}

}  // namespace

// Decides only by whether the two codes match. Funds 2, 17 and 27 need equal codes in both modes,
// 11, 13 and 16 different ones in both; funds 4 and 23 are free for single payments but need equal
// codes in bulk. The remaining listed funds need different codes for single payments and equal
// ones in bulk.
bool KontrolaKodPrijemcuFondy(int fund, bool single, std::int32_t c1, std::string& message, std::int32_t c2) {
  message.clear();
  const bool both = c1 != 0 && c2 != 0;
  // Both tests need two codes, so a fund with one payee passes either rule. For fund 11, codes 500
  // and 500 fail as equal, while 500 and 0 pass.
  const bool differ = both && c1 != c2;
  const bool equal = both && c1 == c2;
  const std::string n = FundShortName(fund);
  // Returns the verdict and fills the message only on failure, so a pass leaves it empty as
  // cleared above.
  const auto fail = [&](bool failed, const char* text) {
    if (failed) message = n + text;
    return !failed;
  };
  if (single) {
    if (In(fund, {4, 23})) return true;
    if (fund == 17)
      return fail(differ, " pro jednotlivé platby musí být shodný kód příjemce za zam. i org.; oba KS doporučeno 3558");
    if (fund == 2)
      return fail(differ, "ZMĚNA: pro jednotlivé platby musí být shodný kód příjemce za zam. i org.; číslo účtu: "
                          "3092910207 / 0100");
    if (fund == 27)
      return fail(differ, "ZMĚNA: pro jednotlivé platby musí být shodný kód příjemce za zam. i org.; číslo účtu: 27 "
                          "– 1840220297 / 0100");
    if (In(fund, {5, 6, 7, 9, 11, 13, 16, 20, 21, 22, 24, 25, 26, 28}))
      return fail(equal, " pro jednotlivé platby musí být různý kód příjemce za zam. a org.");
  } else {
    if (fund == 2)
      return fail(differ, "ZMĚNA: pro hromadnou platbu musí být shodný kód příjemce za zam. i org.; číslo účtu: "
                          "3092910207 / 0100");
    if (fund == 27)
      return fail(differ, "ZMĚNA: pro hromadnou platbu musí být shodný kód příjemce za zam. i org.; číslo účtu: 27 – "
                          "1840220297 / 0100");
    if (In(fund, {4, 5, 6, 7, 9, 20, 21, 22, 23, 24, 25, 26, 28}))
      return fail(differ, " pro hromadnou platbu musí být shodný kód příjemce za zam. i org.");
    if (In(fund, {11, 13, 16})) return fail(equal, " pro hromadnou platbu musí být různý kód příjemce za zam. a org.");
    if (fund == 17)
      return fail(differ, " pro hromadnou platbu musí být shodný kód příjemce za zam. i org.; oba KS doporučeno 3558");
  }
  // Reached by a fund number in none of the lists, such as 1 or 3, even with no payees set. A new
  // fund must be added to both the single and the bulk branch here, and likewise in
  // KontrolaWarningBankPrijFondy.
  message = InternalFundError(fund);
  return false;
}

bool KontrolaErrorBankPrijFondy(int fund, bool single, const Type_BankPrij_obj* p1, std::string& message,
                                const Type_BankPrij_obj* p2) {
  message.clear();
  // Nothing else is examined once the codes break the rule, so the message then holds that one
  // finding.
  if (!KontrolaKodPrijemcuFondy(fund, single, CodeOf(p1), message, CodeOf(p2))) return false;
  bool result = true;
  const std::string n = FundShortName(fund);
  // Findings add up, each on a new line started by "\r". A notice adds its text but leaves the
  // result alone, so a true result can come with a message that is not empty.
  const auto finding = [&](const std::string& text, bool notice) {
    message += "\r" + n + text;
    if (!notice) result = false;
  };
  const bool both = Present(p1) && Present(p2);
  // Used only for funds 2 and 27, the two with a fixed account; the values chosen for other funds
  // are never compared.
  const char* prefix = fund == 27 ? "27" : "";
  const char* account = fund == 27 ? "1840220297" : "3092910207";
  // The bank code is a number, so 100 is padded to "0100" before the comparison. All three parts
  // must agree.
  const auto matches = [&](const Type_BankPrij_obj* p) {
    return core::TrimSpaces(p->Prefix()) == prefix && core::TrimSpaces(p->Account()) == account &&
           core::PadLeftToWidth("0", std::to_string(p->BankCode()), 4) == "0100";
  };
  const auto account_notice = [&](const char* text) {
    finding(std::string(text) + prefix + " – " + account + " / 0100", true);
  };
  if (single) {
    if (In(fund, {2, 27})) {
      if (Present(p1) && !matches(p1)) account_notice("ZMĚNA: pro jednotlivé platby za zaměstnance musí být číslo účtu: ");
      if (Present(p2) && !matches(p2)) account_notice("ZMĚNA: pro jednotlivé platby za organizaci musí být číslo účtu: ");
    } else if (In(fund, {5, 25})) {
      if (both && Symbol(p1) != Symbol(p2))
        finding(" pro jednotlivé platby mají mít shodné konstantní symboly pro zam. i org. v tabulce příjemců (doporučen 3552)", false);
    } else if (fund == 17) {
      if (both && Symbol(p1) != Symbol(p2))
        finding(" pro jednotlivé platby mají mít shodné konstantní symboly pro zam. i org. v tabulce příjemců (doporučen 3558)", false);
    } else if (In(fund, {6, 7, 9, 11, 13, 16, 20, 21, 22, 24, 26, 28})) {
      if (both && Symbol(p1) == Symbol(p2))
        finding(" pro jednotlivé platby nesmí být shodné konstantní symboly pro zam. a org. v tabulce příjemců", false);
    }
    // Outside the chain above, so it holds for each fund number that passed the code check,
    // including 4 and 23, which have no other rule for single payments.
    if (Present(p1) && Sums(p1))
      finding(" pro jednotlivé platby za zaměstnance nesmí být nastaveno v tabulce příjemců Součtování", false);
    if (Present(p2) && Sums(p2))
      finding(" pro jednotlivé platby za organizaci nesmí být nastaveno v tabulce příjemců Součtování", false);
    return result;
  }
  if (In(fund, {2, 27})) {
    if (Present(p1)) {
      if (!matches(p1)) account_notice("ZMĚNA: pro hromadnou platbu za zaměstnance musí být číslo účtu: ");
      if (Symbol(p1) != "3558") finding("ZMĚNA: pro hromadnou platbu za zaměstnance musí být Konstantní symbol: 3558", true);
    }
    if (Present(p2)) {
      if (!matches(p2)) account_notice("ZMĚNA: pro hromadnou platbu za organizaci musí být číslo účtu: ");
      if (Symbol(p2) != "3558") finding("ZMĚNA: pro hromadnou platbu za organizaci musí být Konstantní symbol: 3558", true);
    }
  }
  // For these funds the code check has already forced equal payee codes when both are present.
  if (In(fund, {2, 4, 5, 6, 7, 9, 20, 21, 22, 23, 24, 25, 26, 27, 28})) {
    for (const Type_BankPrij_obj* p : {p1, p2}) {
      if (Present(p) && !Sums(p)) {
        // Stops at the first payee without the setting, so the text does not appear twice. No
        // later finding is lost, as the rules below concern only funds 11, 13, 16 and 17, which
        // are not in this list.
        finding(" pro hromadnou platbu musí být nastaveno v tabulce příjemců Součtování", false);
        return false;
      }
    }
  }
  if (fund == 17 && both && Symbol(p1) != Symbol(p2))
    finding(" pro hromadnou platbu musí být shodné konstantní symboly pro zam. i org. v tabulce příjemců", false);
  if (In(fund, {11, 13, 16}) && both && Symbol(p1) == Symbol(p2))
    finding(" pro hromadnou platbu nesmí být shodné konstantní symboly pro zam. a org. v tabulce příjemců", false);
  if (In(fund, {11, 13, 16, 17})) {
    if (Present(p1) && Sums(p1))
      finding(" pro hromadnou platbu za zaměstnance nesmí být nastaveno v tabulce příjemců Součtování", false);
    if (Present(p2) && Sums(p2))
      finding(" pro hromadnou platbu za organizaci nesmí být nastaveno v tabulce příjemců Součtování", false);
  }
  return result;
}

// The result tells the outcome, not the message: a pass leaves the message as the caller handed it
// in. Absent payees satisfy each recommendation, because Has accepts them.
bool KontrolaWarningBankPrijFondy(int fund, bool single, const Type_BankPrij_obj* p1, std::string& message,
                                  const Type_BankPrij_obj* p2) {
  bool result = true;
  const std::string n = FundShortName(fund);
  // Replaces the message, while second appends to it, so first has to be called before second.
  // Fund 6 with single payments and symbols 3552 and 3558 fails both and gets two lines.
  const auto first = [&](bool ok, const char* text) {
    if (ok) return;
    message = "VAROVÁNÍ " + n + text;
    result = false;
  };
  const auto second = [&](bool ok, const char* text) {
    if (ok) return;
    message += "\rVAROVÁNÍ " + n + text;
    result = false;
  };
  const auto both = [&](const char* s) { return Has(p1, {s}) && Has(p2, {s}); };
  if (single) {
    if (In(fund, {2, 4, 23, 27})) return true;
    if (fund == 5) {
      // Either symbol will do, but the same one for both payees: 0558 with 3552 satisfies neither
      // call of both and gives the warning.
      first(both("3552") || both("0558"), " pro jednotlivé platby za zam. i org. je doporučen konstantní symbol 0558 nebo dříve 3552");
    } else if (fund == 17) {
      first(both("3558"), " pro jednotlivé platby za zam. i org. je doporučen konstantní symbol 3558");
    } else if (fund == 25) {
      first(both("0558"), " pro jednotlivé platby za zam. i org. je doporučen konstantní symbol 0558");
    } else if (In(fund, {6, 9, 11, 13, 16, 20, 21, 22, 24, 26, 28})) {
      first(Has(p1, {"3558"}), " pro jednotlivé platby za zaměstnance je doporučen konstantní symbol 3558");
      second(Has(p2, {"3552"}), " pro jednotlivé platby za organizaci je doporučen konstantní symbol 3552");
    } else if (fund == 7) {
      // Alternatives within one Has call are judged per payee, so 138, padded to "0138", passes
      // here whatever symbol the other payee has.
      first(Has(p1, {"0558", "0138"}), " pro jednotlivé platby za zaměstnance je doporučen konstantní symbol 0558 nebo 0138");
      second(Has(p2, {"3552", "3558"}), " pro jednotlivé platby za organizaci je doporučen konstantní symbol 3552 nebo 3558");
    } else {
      message = InternalFundError(fund);
      return false;
    }
    return result;
  }
  if (In(fund, {2, 4, 23, 27})) return true;
  if (In(fund, {17, 21, 28})) {
    first(both("3558"), " pro hromadnou platbu je doporučen konstantní symbol 3558");
  } else if (In(fund, {5, 7, 25})) {
    first(both("0558"), " pro hromadnou platbu je doporučen konstantní symbol 0558");
  } else if (In(fund, {6, 20, 26})) {
    first(both("3550"), " pro hromadnou platbu je doporučen konstantní symbol 3550");
  } else if (fund == 22) {
    first(both("3552"), " pro hromadnou platbu je doporučen konstantní symbol 3552");
  } else if (In(fund, {9, 24})) {
    first(both("3558") || both("3552"), " pro hromadnou platbu je doporučen konstantní symbol 3558 nebo 3552");
  } else if (In(fund, {11, 13, 16})) {
    first(Has(p1, {"3558"}), " pro hromadnou platbu za zaměstnance je doporučen konstantní symbol 3558");
    second(Has(p2, {"3552"}), " pro hromadnou platbu za organizaci je doporučen konstantní symbol 3552");
  } else {
    message = InternalFundError(fund);
    return false;
  }
  return result;
}

}  // namespace pel::payrolldata

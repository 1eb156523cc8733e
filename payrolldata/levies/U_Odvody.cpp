#include "payrolldata/levies/U_Odvody.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/users/U_Prepinace.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

constexpr int kKamenicky = 2;
constexpr std::size_t kShortNameChars = 8;
constexpr std::size_t kLabelChars = 18;

constexpr std::array<const char*, kOtherLeviesInUse> kOtherLevyLabels{
    "Sociální pojištění", "Záloha na daň", "Daň srážkou", "Příspěvek odborům", "Zákonné pojištění"};

TPayrollFileSpec LevySpec() {
  TPayrollFileSpec s;
  s.file_name = "MZ_ODVOD.TAB";
  s.record_length = kLevyFileLength;
  s.label_kind = 0;
  s.display_names = {"Tabulka účtů pro odvody", "Tabulky účtů pro odvody", "Tabulce účtů pro odvody"};
  s.read_error_text = "Chyba čtení z disku (Tabulka účtů pro odvody).";
  s.write_error_text = "Chyba zápisu na disk (Tabulka účtů pro odvody).";
  return s;
}

void PlainMessage(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

const char* kNoPayeeList = "Interní chyba, nealokováno \"zvenku\": Příjemci";

bool IsPayeeKey(std::string_view key) {
  static constexpr std::array<std::string_view, 13> keys{"PjKod", "PjPre", "PjCUc", "PjSmK", "VarS",
                                                         "KonS",  "Souct", "Pj_Uc", "PkKod", "PkPre",
                                                         "PkCUc", "PkSmK", "Pk_Uc"};
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsBankKey(std::string_view key) {
  return key == "bcKVy" || key == "bcSmK" || key == "bcZkr" || key == "bcNaz" || key == "bcKDt";
}

// The items both recipients answer through their payee and bank links;
// false for a key that is not one of them.
bool LinkedItem(std::string_view key, Type_BankPrij_obj* payee, Type_BankyC_obj* bank, bool with_fpos,
                std::string& text, double& value, bool& result) {
  result = true;
  if (key == "Pozn" || key == "PkBan" || key == "PkPob") {
    if (payee) result = payee->GetItemByKey(key, text, value);
    return true;
  }
  if (IsPayeeKey(key) || (with_fpos && key == "Fpos")) {
    text = "0";
    if (payee) result = payee->GetItemByKey(key, text, value);
    return true;
  }
  if (IsBankKey(key)) {
    if (bank) result = bank->GetItemByKey(key, text, value);
    return true;
  }
  return false;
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

std::uint8_t CheckedByte(std::int64_t n) {
  if (n < 0 || n > 255) throw std::out_of_range("bank output code " + std::to_string(n) + " beyond 0..255");
  return static_cast<std::uint8_t>(n);
}

}  // namespace

std::string OtherLevyLabel(int number) {
  return number >= 1 && number <= kOtherLeviesInUse ? kOtherLevyLabels[static_cast<std::size_t>(number - 1)]
                                                     : std::string();
}

void ClearHealthLevyEntries(int first, std::span<std::uint8_t> record) {
  if (first < 1) throw std::out_of_range("health levy entry below 1");
  for (int n = first; n <= kHealthLevyEntries; ++n) {
    const std::size_t at = kHealthTableOffset + kHealthLevyEntryLength * static_cast<std::size_t>(n - 1);
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(at), kHealthLevyEntryLength, 0);
  }
}

void ClearOtherLevyEntries(int first, std::span<std::uint8_t> record) {
  if (first < 1) throw std::out_of_range("other levy entry below 1");
  for (int n = first; n <= kOtherLevyEntries; ++n) {
    const std::size_t at = kOtherLevyEntryLength * static_cast<std::size_t>(n - 1);
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(at), kOtherLevyEntryLength, 0);
  }
}

// ---- health insurer recipient ------------------------------------------------------

Type_OdvodZdrPoj_obj::Type_OdvodZdrPoj_obj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                                           TExtObjectListPojistovna* insurers) {
  if (!payees) {
    PlainMessage(kNoPayeeList);
    return;
  }
  payees_ = payees;
  banks_ = banks;
  insurers_ = insurers;
}

std::uint16_t Type_OdvodZdrPoj_obj::InsurerCode() const { return insurer_ ? insurer_->InsurerCode() : 0; }
std::int32_t Type_OdvodZdrPoj_obj::RecipientPayeeCode() const { return payee_ ? payee_->RecipientCode() : 0; }
std::uint8_t Type_OdvodZdrPoj_obj::OutputCode() const { return bank_ ? bank_->OutputCode() : 0; }
std::string Type_OdvodZdrPoj_obj::InsurerShortName() const { return core::TrimSpaces(short_name_); }

void Type_OdvodZdrPoj_obj::SetShortName(std::string_view text) {
  short_name_ = core::PadRightToWidth(" ", core::utf8_substr(text, 0, kShortNameChars), kShortNameChars);
}

void Type_OdvodZdrPoj_obj::Link(Type_Pojistovna_obj* insurer, Type_BankPrij_obj* payee, Type_BankyC_obj* bank) {
  insurer_ = insurer;
  payee_ = payee;
  bank_ = bank;
}

bool Type_OdvodZdrPoj_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  bool result = true;
  if (LinkedItem(key, payee_, bank_, false, text, value, result)) return result;
  if (key == "KodPojistovna" || key == "TxtPojistovna") {
    if (insurer_) return insurer_->GetItemByKey(key, text, value);
    return true;
  }
  if (key == "ZpZkr") text = short_name_;
  return true;
}

bool Type_OdvodZdrPoj_obj::SetItemByKey(std::string_view key, std::string_view text) {
  if (key == "PjKod") {
    const std::int64_t n = CellNumber(text);
    payee_ = (payees_ && n != 0) ? payees_->FindByRecipientCodeReported(static_cast<std::int32_t>(n)) : nullptr;
  } else if (key == "bcKVy") {
    const std::uint8_t code = CheckedByte(CellNumber(text));
    bank_ = banks_ ? FindBankByOutputCode(*banks_, code) : nullptr;
  } else if (key == "KodPojistovna") {
    const std::int64_t n = CellNumber(text);
    if (n < 0 || n > 65535) throw std::out_of_range("insurer code " + std::to_string(n) + " beyond 0..65535");
    insurer_ = insurers_ ? insurers_->FindByInsurerCode(static_cast<std::uint16_t>(n)) : nullptr;
  } else if (key == "ZpZkr") {
    SetShortName(text);
  }
  return true;
}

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

void Type_OdvodSocPoj_obj::SetNumberAndLabel(std::uint8_t number, std::string_view label) {
  number_ = number;
  label_ = core::utf8_substr(label, 0, kLabelChars);
}

void Type_OdvodSocPoj_obj::Link(Type_BankPrij_obj* payee, Type_BankyC_obj* bank) {
  payee_ = payee;
  bank_ = bank;
}

bool Type_OdvodSocPoj_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  bool result = true;
  if (LinkedItem(key, payee_, bank_, true, text, value, result)) return result;
  if (key == "SpKod") {
    value = number_;
    text = std::to_string(number_);
    return true;
  }
  if (key == "SpNaz") {
    text = label_;
    return true;
  }
  return false;
}

bool Type_OdvodSocPoj_obj::SetItemByKey(std::string_view key, std::string_view text) {
  if (key == "PjKod") {
    const std::int64_t n = CellNumber(text);
    payee_ = (payees_ && n != 0) ? payees_->FindByRecipientCodeReported(static_cast<std::int32_t>(n)) : nullptr;
    return true;
  }
  if (key == "bcKVy") {
    const std::uint8_t code = CheckedByte(CellNumber(text));
    bank_ = banks_ ? FindBankByOutputCode(*banks_, code) : nullptr;
    return true;
  }
  if (key == "SpKod") {
    const std::int64_t n = CellNumber(text);
    if (n < 0 || n > 255) return false;
    number_ = static_cast<std::uint8_t>(n);
    return true;
  }
  if (key == "SpNaz") {
    label_ = core::utf8_substr(text, 0, kLabelChars);
    return true;
  }
  return false;
}

TLevyCompany TLevyCompany::From(params::TParam& param) {
  return TLevyCompany{param.CompanyIdNumber(), param.GetCompanyId(), param.GetOrganisationNumber()};
}

// ---- list base ---------------------------------------------------------------------

TLevyListBase::TLevyListBase() : TPayrollFileList(LevySpec()) {}

std::unique_ptr<core::TObject> TLevyListBase::ReadRecord(TPayrollFileStream&, std::int32_t) {
  return nullptr;  // the one record is read whole
}

bool TLevyListBase::WriteRecord(TPayrollFileStream&, std::int32_t, core::TObject&) { return false; }

void TLevyListBase::WriteNewFileHeader() {
  if (TPayrollFileStream* s = GetFileStream()) {
    const std::vector<std::uint8_t> empty(static_cast<std::size_t>(kLevyFileLength), 0);
    (void)s->WriteRawRecord(empty, 1);
  }
}

bool TLevyListBase::OpenAndRead(std::vector<std::uint8_t>& record) {
  if (const params::TParamSpust_obj* start = params::StartParamsOrNull(); start && GetFileName().empty())
    SetFileName(start->GetLeviesTablePath());
  record.assign(static_cast<std::size_t>(kLevyFileLength), 0);
  try {
    EnsureFileExists();
    CloseFile();
    OpenForRead();
    if (GetFileStream()->GetFileSize() >= kLevyFileLength && GetFileStream()->ReadRawRecord(record, 1))
      return true;
  } catch (const std::exception&) {
  }
  CloseFile();
  PlainMessage(Spec().read_error_text + "\r" + GetFileName());
  return false;
}

bool TLevyListBase::SaveHalf(const std::function<void(std::vector<std::uint8_t>&)>& fill) {
  TPayrollFileStream* stream = GetFileStream();
  if (!stream || !stream->IsWritable()) return false;
  std::vector<std::uint8_t> record(static_cast<std::size_t>(kLevyFileLength), 0);
  try {
    if (stream->GetFileSize() < kLevyFileLength || !stream->ReadRawRecord(record, 1)) {
      PlainMessage(Spec().read_error_text + "\r" + GetFileName());
      return false;
    }
  } catch (const std::exception&) {
    PlainMessage(Spec().read_error_text + "\r" + GetFileName());
    return false;
  }
  fill(record);
  return ReplaceListFile(*this, record);
}

// ---- health list -------------------------------------------------------------------

TExtObjectListOdvodZdrPoj::TExtObjectListOdvodZdrPoj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                                                     TExtObjectListPojistovna* insurers)
    : payees_(payees), banks_(banks), insurers_(insurers) {
  InitSortFunctions();
}

TExtObjectListOdvodZdrPoj::~TExtObjectListOdvodZdrPoj() { CloseFile(); }

void TExtObjectListOdvodZdrPoj::InitSortFunctions() {
  sort_functions_ = {nullptr, Type_OdvodZdrPoj_obj::CompareByInsurerCode};
}

core::LoadResult TExtObjectListOdvodZdrPoj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  std::vector<std::uint8_t> record;
  if (!OpenAndRead(record)) return core::LoadResult::NotLoaded;
  if (payees_) payees_->ReportCollectedErrors(true, "");
  int index = 0;
  auto keep = [&](std::unique_ptr<Type_OdvodZdrPoj_obj> r) {
    if (!filter || filter(r.get(), index)) Add(std::move(r));
    ++index;
  };
  for (int n = 1; n <= kHealthLevyEntries; ++n) {
    const std::span<const std::uint8_t> e = std::span<const std::uint8_t>(record).subspan(
        kHealthTableOffset + kHealthLevyEntryLength * static_cast<std::size_t>(n - 1), kHealthLevyEntryLength);
    const std::uint16_t code = platform::le::get_u16(e.data());
    if (code == 0 || code == 217 || code == 222 || code == 227 || code == 228 || code == kUnsetInsurerCode)
      continue;
    auto r = std::make_unique<Type_OdvodZdrPoj_obj>(payees_, banks_, insurers_);
    r->SetShortName(GetShortString(e, 23, kShortNameChars, kKamenicky));
    const std::int32_t payee_code = platform::le::get_i32(e.data() + 32);
    Type_BankPrij_obj* payee =
        (payees_ && payee_code != 0) ? payees_->FindByRecipientCodeReported(payee_code) : nullptr;
    Type_BankyC_obj* bank = banks_ ? FindBankByOutputCode(*banks_, e[36]) : nullptr;
    r->Link(insurers_ ? insurers_->FindByInsurerCode(code) : nullptr, payee, bank);
    keep(std::move(r));
  }
  if (payees_) payees_->ReportCollectedErrors(false, "ZP (2.6.1) - nenašli jsme v tabulce příjemců, doplňte si");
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
  std::vector<std::uint8_t> table(kHealthLevyEntryLength * kHealthLevyEntries, 0);
  int j = 0;
  bool unset_written = false;
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i));
    const bool unset = r->LinkedInsurer() && r->LinkedInsurer()->InsurerCode() == kUnsetInsurerCode;
    if (unset && unset_written) continue;
    unset_written = unset_written || unset;
    if (++j > kHealthLevyEntries) throw std::out_of_range("more than 50 health insurer recipients");
    const std::span<std::uint8_t> e =
        std::span<std::uint8_t>(table).subspan(kHealthLevyEntryLength * static_cast<std::size_t>(j - 1),
                                               kHealthLevyEntryLength);
    PutShortString(e, 23, kShortNameChars, r->InsurerShortName(), kKamenicky);
    if (Type_Pojistovna_obj* insurer = r->LinkedInsurer()) {
      platform::le::put_u16(e.data(), insurer->InsurerCode());
      PutShortString(e, 2, 20, core::utf8_substr(insurer->InsurerShortName(), 0, 20), kKamenicky);
    }
    platform::le::put_i32(e.data() + 32, r->RecipientPayeeCode());
    e[36] = r->OutputCode();
  }
  return SaveHalf([&](std::vector<std::uint8_t>& record) {
    std::copy(table.begin(), table.end(), record.begin() + static_cast<std::ptrdiff_t>(kHealthTableOffset));
  });
}

Type_OdvodZdrPoj_obj* TExtObjectListOdvodZdrPoj::RecordAt(int index) const {
  if (index >= 0 && index < Count()) return static_cast<Type_OdvodZdrPoj_obj*>(Items(index));
  PlainMessage("Interní CHYBA: Poradi OdvodZdrPoj: " + std::to_string(index) + " neni v intervalu: < 0 .. " +
               std::to_string(Count()) + " >");
  return nullptr;
}

Type_OdvodZdrPoj_obj* TExtObjectListOdvodZdrPoj::FindByInsurerCode(std::uint16_t code) const {
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i)); r->InsurerCode() == code) return r;
  return nullptr;
}

Type_OdvodZdrPoj_obj* TExtObjectListOdvodZdrPoj::FindByPayeeCode(std::int32_t code) const {
  if (code == 0) return nullptr;
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i)); r->RecipientPayeeCode() == code) return r;
  return nullptr;
}

std::string TExtObjectListOdvodZdrPoj::VariableSymbolOf(std::uint16_t insurer_code) const {
  Type_OdvodZdrPoj_obj* r = FindByInsurerCode(insurer_code);
  return r ? core::TrimSpaces(r->ItemText("VarS")) : std::string();
}

std::string TExtObjectListOdvodZdrPoj::PaymentVariableSymbol(std::uint16_t insurer_code,
                                                             const TLevyCompany& company) const {
  const std::string vs = VariableSymbolOf(insurer_code);
  if (company.number > 99999999) return vs;
  if (vs.size() > 8) return vs.substr(0, 8) + " " + vs.substr(8, 2);
  const std::string organisation = core::PadLeftToWidth("0", company.organisation_number.substr(0, 2), 2);
  if (params::IsTestCompanyId(company.id)) return core::PadLeftToWidth("0", vs, 8) + " " + organisation;
  return core::PadLeftToWidth("0", std::to_string(company.number), 8) + " " + organisation;
}

void TExtObjectListOdvodZdrPoj::FillCodeTexts(bool with_empty_entry) {
  const int e = with_empty_entry ? 1 : 0;
  SetCodeListLength(Count() + e, -1);
  if (with_empty_entry) SetCodeListItem(0, "0...nevyplněno", -1);
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i));
    SetCodeListItem(e + i, std::to_string(r->InsurerCode()) + "..." + r->InsurerShortName(), -1);
  }
}

void TExtObjectListOdvodZdrPoj::FillCodeTextsWithOthers(bool with_empty_entry) {
  FillCodeTexts(with_empty_entry);
  const int e = with_empty_entry ? 1 : 0;
  SetCodeListLength(Count() + e + 1, -1);
  SetCodeListItem(e + Count(), "999...Ostatní", -1);
}

std::vector<std::string> TExtObjectListOdvodZdrPoj::InsurerPickList(bool without_unset_insurer) const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_OdvodZdrPoj_obj*>(Items(i));
    if (without_unset_insurer && r->InsurerCode() == kUnsetInsurerCode) continue;
    out.push_back(r->ItemText("KodPojistovna") + " [" + r->ItemText("TxtPojistovna") + "]");
  }
  return out;
}

std::vector<std::string> TExtObjectListOdvodZdrPoj::InsurerCodeList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(static_cast<Type_OdvodZdrPoj_obj*>(Items(i))->ItemText("KodPojistovna"));
  return out;
}

std::vector<std::string> TExtObjectListOdvodZdrPoj::ShortNameList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(static_cast<Type_OdvodZdrPoj_obj*>(Items(i))->ItemText("ZpZkr"));
  return out;
}

// ---- other levy list ---------------------------------------------------------------

TExtObjectListOdvodSocPoj::TExtObjectListOdvodSocPoj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks)
    : payees_(payees), banks_(banks) {}

TExtObjectListOdvodSocPoj::~TExtObjectListOdvodSocPoj() { CloseFile(); }

core::LoadResult TExtObjectListOdvodSocPoj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  std::vector<std::uint8_t> record;
  if (!OpenAndRead(record)) return core::LoadResult::NotLoaded;
  if (payees_) payees_->ReportCollectedErrors(true, "");
  for (int n = 1; n <= kOtherLeviesInUse; ++n) {
    const std::uint8_t* e = record.data() + kOtherLevyEntryLength * static_cast<std::size_t>(n - 1);
    auto r = std::make_unique<Type_OdvodSocPoj_obj>(payees_, banks_);
    r->SetNumberAndLabel(static_cast<std::uint8_t>(n), OtherLevyLabel(n));
    const std::int32_t payee_code = platform::le::get_i32(e);
    Type_BankPrij_obj* payee =
        (payees_ && payee_code != 0) ? payees_->FindByRecipientCodeReported(payee_code) : nullptr;
    r->Link(payee, banks_ ? FindBankByOutputCode(*banks_, e[4]) : nullptr);
    if (!filter || filter(r.get(), n - 1)) Add(std::move(r));
  }
  if (payees_) payees_->ReportCollectedErrors(false, "Nenašli jsme v tabulce příjemců");
  return core::LoadResult::Loaded;
}

bool TExtObjectListOdvodSocPoj::SaveAll() {
  if (Count() > kOtherLevyEntries) throw std::out_of_range("more than 10 other levy recipients");
  std::vector<std::uint8_t> table(kOtherLevyEntryLength * kOtherLevyEntries, 0);
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_OdvodSocPoj_obj*>(Items(i));
    std::uint8_t* e = table.data() + kOtherLevyEntryLength * static_cast<std::size_t>(i);
    platform::le::put_i32(e, r->RecipientPayeeCode());
    e[4] = r->OutputCode();
  }
  return SaveHalf([&](std::vector<std::uint8_t>& record) { std::copy(table.begin(), table.end(), record.begin()); });
}

Type_OdvodSocPoj_obj* TExtObjectListOdvodSocPoj::RecordAt(int index) const {
  if (index >= 0 && index < Count()) return static_cast<Type_OdvodSocPoj_obj*>(Items(index));
  PlainMessage("Interní CHYBA: Poradi OdvodSocPoj: " + std::to_string(index) + " neni v intervalu: < 0 .. " +
               std::to_string(Count()) + " >");
  return nullptr;
}

Type_OdvodSocPoj_obj* TExtObjectListOdvodSocPoj::FindByPayeeCode(std::int32_t code) const {
  if (code == 0) return nullptr;
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_OdvodSocPoj_obj*>(Items(i)); r->RecipientPayeeCode() == code) return r;
  return nullptr;
}

Type_OdvodSocPoj_obj* TExtObjectListOdvodSocPoj::FindByRecipientCode(std::uint8_t number) const {
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_OdvodSocPoj_obj*>(Items(i)); r->RecipientCode() == number) return r;
  return nullptr;
}

}  // namespace pel::payrolldata

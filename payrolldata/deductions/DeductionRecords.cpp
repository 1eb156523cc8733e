#include "payrolldata/deductions/DeductionRecords.h"

#include <algorithm>
#include <filesystem>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/layouts/srazky.h"

namespace pel::payrolldata {

namespace {

static_assert(srazky::kSize == kSrazkyRecordLength, "a deduction in memory is its layout's length");

std::string ToUtf8(const std::string& cp1250) { return core::ToUtf8(core::CodeTable::Windows1250, cp1250); }

std::string FilePath(int variant) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return {};
  switch (variant) {
    case 1: return platform::resolve_path_case(sp->GetFundsDataDir() + "MZ_FOND.DTA");
    case 2: return platform::resolve_path_case(sp->GetSrzaFilePath());
    case 3: return platform::resolve_path_case(sp->GetUcetdFilePath());
    default: return platform::resolve_path_case(sp->GetSrazFilePath());
  }
}

void SetNumberText(double v, std::string& text, double& value) {
  value = v;
  text = core::Int64ToString(static_cast<std::int64_t>(v));
}

// The items a deduction answers from the records it is linked to, and the
// fund reports' items worked out of its kind and creditor; without the
// record linked its items answer empty.
namespace deduction_items {

struct Get {
  Type_Srazky_obj& d;
  std::string_view key;
  std::string& text;
  double& value;
};

bool OfMaster(Get& g) { return g.d.Master() ? g.d.Master()->GetItemByKey(g.key, g.text, g.value) : true; }
bool OfPayee(Get& g) { return g.d.Payee() ? g.d.Payee()->GetItemByKey(g.key, g.text, g.value) : true; }
bool OfCreditor(Get& g) { return g.d.Creditor() ? g.d.Creditor()->GetItemByKey(g.key, g.text, g.value) : true; }

bool Number(Get& g, double v) {
  SetNumberText(v, g.text, g.value);
  return true;
}

// 1 for a deduction of the kind, else 0.
template <int Kind>
bool OfKind(Get& g) {
  g.value = g.d.DeductionKind() == Kind ? 1 : 0;
  return true;
}

// The remaining amount of a deduction of the kind, else 0.
template <int Kind>
bool RemainingOfKind(Get& g) {
  return Number(g, g.d.DeductionKind() == Kind ? g.d.Remaining() : 0);
}

constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
    {"Y1b", OfMaster},
    {"Y1a", OfMaster},
    {"Jmeno", OfMaster},
    {"Y59b", OfMaster},
    {"JmenoTituly", OfMaster},
    {"STR_RodneCis", OfMaster},
    {"PjKod", [](Get& g) { return Number(g, g.d.PayeeCode()); }},
    {"PjPre", OfPayee},
    {"PjCUc", OfPayee},
    {"PjSmK", OfPayee},
    {"VarS", OfPayee},
    {"SpecS", OfPayee},
    {"KonS", OfPayee},
    {"Souct", OfPayee},
    {"Pozn", OfPayee},
    {"Swift", OfPayee},
    {"IBAN", OfPayee},
    {"Nakl", OfPayee},
    {"PkKod", OfPayee},
    {"PkPre", OfPayee},
    {"PkCUc", OfPayee},
    {"PkSmK", OfPayee},
    {"PkBan", OfPayee},
    {"PkPob", OfPayee},
    {"PkIBA", OfPayee},
    {"PkSwi", OfPayee},
    {"Pk_Uc", OfPayee},
    {"bcKVy", [](Get& g) { return Number(g, g.d.BankOutputCode()); }},
    {"Veritel", OfCreditor},
    {"ZkrVer", OfCreditor},
    {"NazVer", OfCreditor},
    {"v_sfz_Druh15", OfKind<15>},
    {"v_sfz_Druh24", OfKind<24>},
    {"v_sfz_Druh74", OfKind<74>},
    {"v_sfz_SrazkaM87", RemainingOfKind<15>},
    {"v_sfz_SrazkaM88", RemainingOfKind<74>},
    {"v_sfz_SrazkaM89", RemainingOfKind<24>},
    // What is left of a deduction of none of those kinds and of no fund's
    // creditor.
    {"v_sfz_ZustBezSpec",
     [](Get& g) {
       const int kind = g.d.DeductionKind();
       const int creditor = g.d.CreditorNumber();
       return Number(g, kind != 15 && kind != 24 && kind != 74 && !(creditor >= 10000 && creditor <= 19999)
                            ? g.d.Remaining()
                            : 0);
     }},
    {"v_sfz_CisloFond", [](Get& g) { return g.d.GetItemByKey("sDruh", g.text, g.value); }},
    {"v_sfz_KodFond", [](Get& g) { return g.d.GetItemByKey("sVeri", g.text, g.value); }},
    {"v_sfz_DruhSrazFond", [](Get& g) { return Number(g, g.d.Department()); }},
    {"sVePl", [](Get& g) { return Number(g, g.d.CreditorNumber()); }},
});

}  // namespace deduction_items

}  // namespace

// ---- record -------------------------------------------------------------------------

Type_Srazky_obj::Type_Srazky_obj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                                 TExtObjectListVeritel* creditors)
    : TFixedStdRec_obj<kSrazkyRecordLength>(kSrazkyDfdFile), payees_(payees), banks_(banks), creditors_(creditors) {
  if (!payees_) platform::show_message(platform::kInfoCaption, "Interní chyba, nealokováno \"zvenku\": Příjemci", 'W');
}

std::int32_t Type_Srazky_obj::EmployeeId() const { return Fields().i32(srazky::ID_ZAM); }
std::uint8_t Type_Srazky_obj::DeductionKind() const { return Fields().u8(srazky::DRUH); }
std::int32_t Type_Srazky_obj::Amount() const { return Fields().i32(srazky::SRAZKA); }
std::int32_t Type_Srazky_obj::NotDeducted() const { return Fields().i32(srazky::NEDOPLATEK); }
std::int32_t Type_Srazky_obj::Remaining() const { return Fields().i32(srazky::ZUSTATEK); }
std::int32_t Type_Srazky_obj::PaidSoFar() const { return Fields().i32(srazky::DOSUDUHRAZENO); }
std::int16_t Type_Srazky_obj::CreditorNumber() const { return Fields().i16(srazky::VERITEL); }
std::uint8_t Type_Srazky_obj::RowNumber() const { return Fields().u8(srazky::CISLORADKU); }
std::int32_t Type_Srazky_obj::PayeeCode() const { return Fields().i32(srazky::PENUSTAV); }
std::uint8_t Type_Srazky_obj::BankOutputCode() const { return Fields().u8(srazky::VYSTUP); }
std::int32_t Type_Srazky_obj::Department() const { return Fields().i32(srazky::UTVAR); }
std::int32_t Type_Srazky_obj::PersonalNumber() const { return Fields().i32(srazky::OSCIS); }
std::int32_t Type_Srazky_obj::Position() const { return Fields().i32(srazky::POZICE); }
void Type_Srazky_obj::SetPosition(std::int32_t position) { Fields().set(srazky::POZICE, position); }
std::string Type_Srazky_obj::DocumentNumber() const { return ToUtf8(Fields().text(srazky::CISDOKL)); }
std::string Type_Srazky_obj::Name() const { return ToUtf8(Fields().text(srazky::JMENO)); }
std::string Type_Srazky_obj::Supplement() const { return ToUtf8(Fields().text(srazky::DOPLNENI)); }
std::string Type_Srazky_obj::Note() const { return ToUtf8(Fields().text(srazky::POZNAMKA)); }

void Type_Srazky_obj::ReadFileRecord(const TVetaSrazekProTisk& f) {
  platform::ByteRecord<srazky::kSize>& d = Fields();
  const std::int32_t position = Position();
  d.Clear();
  d.set(srazky::ID_ZAM, f.i32(sraz::ID_ZAM));
  d.set(srazky::DRUH, f.u8(sraz::DRUH));
  d.set(srazky::SRAZKA, f.i32(sraz::SRAZKA));
  d.set(srazky::NEDOPLATEK, f.i32(sraz::NEDOPLATEK));
  d.set(srazky::ZUSTATEK, f.i32(sraz::ZUSTATEK));
  d.set(srazky::DOSUDUHRAZENO, f.i32(sraz::DOSUDUHRAZENO));
  d.set(srazky::VERITEL, f.i16(sraz::VERITEL));
  d.set(srazky::CISDOKL, core::UnscrambleStoredText(f.text(sraz::CISDOKL)));
  d.set(srazky::DRUHZAM, f.u8(sraz::DRUHZAM));
  d.set(srazky::JMENO, core::ConvertCodePage(core::UnscrambleStoredText(f.text(sraz::JMENO)), core::CodeTable::Kamenicky,
                                             core::CodeTable::Windows1250));
  d.set(srazky::DOPLNENI, core::UnscrambleStoredText(f.text(sraz::DOPLNENI)));
  d.set(srazky::POZNAMKA, core::UnscrambleStoredText(f.text(sraz::POZNAMKA)));
  d.set(srazky::DEPONOVANO, f.i32(sraz::DEPONOVANO));
  d.set(srazky::DATUMDORUCENI, f.get(sraz::DATUMDORUCENI));
  d.set(srazky::CISLORADKU, f.u8(sraz::CISLORADKU));
  d.set(srazky::PENUSTAV, f.i32(sraz::PENUSTAV));
  d.set(srazky::VYSTUP, f.u8(sraz::VYSTUP));
  d.set(srazky::UTVAR, f.i32(sraz::UTVAR));
  d.set(srazky::OSCIS, f.i32(sraz::OSCIS));
  d.set(srazky::POZICE, position);
  // A deduction without a payee (code 0) is no missing payee.
  payee_ = (payees_ && f.i32(sraz::PENUSTAV) != 0) ? payees_->FindByRecipientCodeReported(f.i32(sraz::PENUSTAV)) : nullptr;
  bank_ = banks_ ? FindBankByOutputCode(*banks_, f.u8(sraz::VYSTUP)) : nullptr;
  creditor_ = (creditors_ && creditors_->GetFundList()) ? creditors_->FindByNumber(f.i16(sraz::VERITEL)) : nullptr;
  master_ = nullptr;
}

void Type_Srazky_obj::WriteFileRecord(TVetaSrazekProTisk& f) {
  const platform::ByteRecord<srazky::kSize>& d = Fields();
  f = TVetaSrazekProTisk{};
  f.set(sraz::ID_ZAM, EmployeeId());
  f.set(sraz::UTVAR, Department());
  f.set(sraz::OSCIS, PersonalNumber());
  f.set(sraz::JMENO, core::ScrambleStoredText(core::ConvertCodePage(d.text(srazky::JMENO), core::CodeTable::Windows1250,
                                                            core::CodeTable::Kamenicky)));
  f.set(sraz::DRUH, DeductionKind());
  f.set(sraz::SRAZKA, Amount());
  f.set(sraz::NEDOPLATEK, NotDeducted());
  f.set(sraz::ZUSTATEK, Remaining());
  f.set(sraz::VERITEL, creditor_ ? creditor_->GetNumber() : CreditorNumber());
  f.set(sraz::CISDOKL, core::ScrambleStoredText(d.text(srazky::CISDOKL)));
  f.set(sraz::DRUHZAM, d.u8(srazky::DRUHZAM));
  f.set(sraz::PENUSTAV, payee_ ? payee_->RecipientCode() : PayeeCode());
  f.set(sraz::VYSTUP, bank_ ? bank_->OutputCode() : BankOutputCode());
  f.set(sraz::DOSUDUHRAZENO, PaidSoFar());
  f.set(sraz::DOPLNENI, core::ScrambleStoredText(d.text(srazky::DOPLNENI)));
  f.set(sraz::POZNAMKA, core::ScrambleStoredText(d.text(srazky::POZNAMKA)));
  f.set(sraz::DEPONOVANO, d.i32(srazky::DEPONOVANO));
  f.set(sraz::DATUMDORUCENI, d.get(srazky::DATUMDORUCENI));
  f.set(sraz::CISLORADKU, RowNumber());
  if (master_) {
    if (const auto* kmen = dynamic_cast<const master::Type_Kmen_obj*>(master_)) f.set(sraz::ID_ZAM, kmen->EmployeeId());
    f.set(sraz::UTVAR, master_->ItemInteger("Y1b"));
    f.set(sraz::OSCIS, master_->ItemInteger("Y1a"));
  }
}

bool Type_Srazky_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = key.substr(0, records::kMaxItemKeyChars);
  text.clear();
  value = 0;
  if (const auto* item = deduction_items::kItems.Find(key)) {
    deduction_items::Get g{*this, key, text, value};
    return item->fn(g);
  }
  return TFixedStdRec_obj<kSrazkyRecordLength>::GetItemByKey(key, text, value);
}

// ---- stream -------------------------------------------------------------------------

TSrazkyStream::TSrazkyStream(const std::string& path, const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, kSrazkyFileRecordLength) {}
std::unique_ptr<TSrazkyStream> TSrazkyStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TSrazkyStream>(path, base::TOpenSpec::ForRead(mode));
}
std::unique_ptr<TSrazkyStream> TSrazkyStream::CreateNew(const std::string& path, int mode) {
  return std::make_unique<TSrazkyStream>(path, base::TOpenSpec::ForUpdate(mode == 0 ? 1 : mode));
}
std::unique_ptr<TSrazkyStream> TSrazkyStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TSrazkyStream>(path, base::TOpenSpec::ForUpdate(mode));
}

int TSrazkyStream::ReadRecord(bool bank_only, std::int32_t n, Type_Srazky_obj& out) {
  TVetaSrazekProTisk f;
  if (!ReadRawRecord(f.Bytes(), n)) return 0;
  out.SetPosition(n);
  if (bank_only && f.u8(sraz::VYSTUP) <= 1) return 0;
  out.ReadFileRecord(f);
  return 1;
}

int TSrazkyStream::WriteRecord(Type_Srazky_obj& record) {
  TVetaSrazekProTisk f;
  record.WriteFileRecord(f);
  return WriteRawRecord(f.Bytes(), record.Position()) ? 1 : 0;
}

// ---- list ---------------------------------------------------------------------------

TExtObjectListSrazky::TExtObjectListSrazky(int variant, TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                                           TExtObjectListVeritel* creditors)
    : variant_(variant), payees_(payees), banks_(banks), creditors_(creditors) {
  SetFileName(FilePath(variant));
  InitSortFunctions();
}

TExtObjectListSrazky::~TExtObjectListSrazky() { CloseFile(); }

void TExtObjectListSrazky::OpenForRead() { stream_ = TSrazkyStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListSrazky::OpenForWrite() { stream_ = TSrazkyStream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListSrazky::CreateNewFile() { stream_ = TSrazkyStream::CreateNew(GetFileName(), 1); }
void TExtObjectListSrazky::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListSrazky::LoadSelected(core::TItemFilter filter, bool bank_only) {
  const core::LoadResult base = core::TExtObjectList::Load(filter);
  if (base != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  if (GetFileName().empty() || !std::filesystem::exists(GetFileName())) return core::LoadResult::Loaded;
  try {
    OpenForRead();
  } catch (const base::TCommonException& e) {
    CloseFile();
    e.Show();
    return core::LoadResult::NotLoaded;
  }
  if (payees_) payees_->ReportCollectedErrors(true, {});
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = 0; n < count; ++n) {
    auto r = std::make_unique<Type_Srazky_obj>(payees_, banks_, creditors_);
    if (stream_->ReadRecord(bank_only, n, *r) != 1) continue;
    if (filter && !filter(r.get(), n)) continue;
    Add(std::move(r));
  }
  if (payees_) payees_->ReportCollectedErrors(false, "Nenašli jsme v tabulce příjemců");
  CloseFile();
  SortByIndex(1, -1, false);
  return core::LoadResult::Loaded;
}

bool TExtObjectListSrazky::SaveAll() {
  bool saved = false;
  try {
    if (!std::filesystem::exists(GetFileName())) {
      CreateNewFile();
      CloseFile();
    }
    OpenForWrite();
    saved = RewriteWholeFile(*stream_, [&] {
      for (int i = 0; i < Count(); ++i) {
        auto* r = static_cast<Type_Srazky_obj*>(Items(i));
        r->SetPosition(i);
        if (stream_->WriteRecord(*r) != 1) return false;
      }
      (void)stream_->SeekRecord(Count());
      stream_->TruncateAtPosition();
      return true;
    });
  } catch (const base::TCommonException& e) {
    e.Show();
  }
  CloseFile();
  if (!saved)
    platform::show_message(platform::kInfoCaption, "Soubor srážek se nepodařilo uložit: " + GetFileName(), 'E');
  return saved;
}

}  // namespace pel::payrolldata

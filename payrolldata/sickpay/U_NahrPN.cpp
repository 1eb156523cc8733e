#include "payrolldata/sickpay/U_NahrPN.h"

#include <algorithm>
#include <filesystem>

#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/files/CompanyPeriod.h"
#include "payrolldata/pattern/payroll_file.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace le = platform::le;

namespace {

// Offsets of the in-memory record.
constexpr std::size_t kEmployee = 1, kCode = 9, kBasic = 32, kHigher = 36, kBasicPct = 54, kSpecial = 62;

std::string FilePath(bool yearly) {
  const params::TParamSpust_obj* sp = params::StartParamsOrNull();
  if (!sp) return {};
  return platform::resolve_path_case(sp->GetPeriodDataDir(0) + (yearly ? "MZ_PNROK.DTA" : "MZ_NAHPN.DTA"));
}

}  // namespace

void Type_NahrPN_obj::ReadFileRecord(const TVetaNahradPriPN& f) {
  TNahrPNRecord r{};
  std::uint8_t* d = r.data();
  d[0] = f.u8(nahpn::MESIC);
  le::put_i32(d + 1, f.i32(nahpn::ID_ZAM));
  le::put_i32(d + 5, f.i32(nahpn::UTVAR));
  le::put_u16(d + 9, f.i16(nahpn::KODODCH));
  d[11] = f.u8(nahpn::DENZAC);
  d[12] = f.u8(nahpn::DENKON);
  le::put_i32(d + 13, f.i32(nahpn::NAHRADAVYPLAC));
  le::put_i32(d + 17, f.i32(nahpn::REDPRUMNP));
  le::put_i32(d + 21, f.i32(nahpn::HODNAHR));
  d[25] = f.u8(nahpn::DNYNAHR);
  le::put_u16(d + 26, f.i16(nahpn::DNYPRAC));
  le::put_u16(d + 28, f.i16(nahpn::DNYKAL));
  d[30] = f.u8(nahpn::DNYKALMES);
  d[31] = f.u8(nahpn::DNYPRACMES);
  le::put_i32(d + 32, f.i32(nahpn::NAHRADAZAK));
  le::put_i32(d + 36, f.i32(nahpn::NAHRADAVYS));
  le::put_i32(d + 40, f.i32(nahpn::NAHRADACELK));
  d[44] = static_cast<std::uint8_t>(f.ch(nahpn::KODM));
  le::put_i32(d + 45, f.i32(nahpn::DOKLAD));
  d[49] = f.u8(nahpn::PRIPAD);
  le::put_i32(d + 50, f.i32(nahpn::VYPPRUMNP));
  le::put_u16(d + 54, f.u16(nahpn::PROCZAK));
  d[56] = f.u8(nahpn::PROCVYS);
  d[57] = f.u8(nahpn::NAHRDODEN);
  // The packed date as it stands.
  std::copy_n(f.Bytes().data() + 68, 4, d + 58);
  le::put_u16(d + 62, f.u16(nahpn::ZVLDNP));
  le::put_i32(d + 64, f.i32(nahpn::HODNEMOCI));
  SetRecord(r);
  master_ = nullptr;
}

std::int32_t Type_NahrPN_obj::EmployeeId() const { return le::get_i32(Record().data() + kEmployee); }
std::uint16_t Type_NahrPN_obj::AbsenceCode() const { return le::get_u16(Record().data() + kCode); }
std::uint16_t Type_NahrPN_obj::SpecialKind() const { return le::get_u16(Record().data() + kSpecial); }
std::int32_t Type_NahrPN_obj::BasicCompensation() const { return le::get_i32(Record().data() + kBasic); }
std::int32_t Type_NahrPN_obj::HigherCompensation() const { return le::get_i32(Record().data() + kHigher); }
std::int32_t Type_NahrPN_obj::ReducedAverage() const { return le::get_i32(Record().data() + 17); }
std::uint16_t Type_NahrPN_obj::BasicPercentage() const { return le::get_u16(Record().data() + kBasicPct); }

std::string Type_NahrPN_obj::KindText() const {
  switch (AbsenceCode()) {
    case 1: return "Mateřská dovolená";
    case 2: return "Pracovní neschopnost";
    case 3: return SpecialKind() == 90 ? "Dlouhodobé ošetřování" : "OČR";
    case 4: return "Nepracovní úraz";
    case 5: return "Pracovní úraz";
    case 6: return "Karanténa";
    case 21: return "Otcovská dovolená";
    default: return {};
  }
}

bool Type_NahrPN_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = key.substr(0, 50);
  if (key == "Y2e" || key == "Y1a" || key == "Y2abc" || key == "Y1b" || key == "Jmeno" || key == "JmenoTituly") {
    text.clear();
    value = 0;
    return master_ ? master_->GetItemByKey(key, text, value) : false;
  }
  if (key == "_SazbaProc" || key == "_NahrVypoc") {
    text.clear();
    value = 0;
    const bool rate = key == "_SazbaProc";
    if (RateKind() == '3') {
      value = rate ? HigherPercentage() : HigherCompensation();
    } else if (RateKind() == 'V') {
      value = rate ? BasicPercentage() : BasicCompensation();
    } else {
      return true;
    }
    text = std::to_string(static_cast<std::int64_t>(value));
    return true;
  }
  return TFixedStdRec_obj<kNahrPNRecordLength>::GetItemByKey(key, text, value);
}

// ---- stream -------------------------------------------------------------------------

TNahrPNstream::TNahrPNstream(const std::string& path, const params::TOpenSpec& open)
    : params::TExtFixedFileStream(path, open, static_cast<std::int32_t>(sizeof(TVetaNahradPriPN))) {}
std::unique_ptr<TNahrPNstream> TNahrPNstream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TNahrPNstream>(path, params::TOpenSpec::ForRead(mode));
}
std::unique_ptr<TNahrPNstream> TNahrPNstream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TNahrPNstream>(path, params::TOpenSpec::ForUpdate(mode));
}

bool TNahrPNstream::ReadRecord(std::int32_t n, Type_NahrPN_obj& out) {
  TVetaNahradPriPN f;
  try {
    if (!ReadRawRecord(f.Bytes(), n)) return false;
  } catch (const params::TVeryCommonFileStreamException&) {
    return false;
  }
  out.ReadFileRecord(f);
  return true;
}

bool TNahrPNstream::WriteFileLabel(char, bool release) {
  if (params::ICompanyPeriod* period = params::CompanyPeriod()) {
    params::TFileLabel& label = EnsureLabel('P');
    period->UpdateFileLabelPeriod(label);
    label.PlantNumber = period->PlantNumber();
    label.RecordLength = static_cast<std::uint16_t>(sizeof(TVetaNahradPriPN));
    label.KindLetter = 'P';
  }
  return params::TExtFixedFileStream::WriteFileLabel('P', release);
}

// ---- list ---------------------------------------------------------------------------

namespace {

// At least two digits, zeros in front.
std::string TwoDigits(std::int64_t v) {
  std::string t = std::to_string(v < 0 ? -v : v);
  if (t.size() < 2) t.insert(0, 2 - t.size(), '0');
  return v < 0 ? "-" + t : t;
}

bool IsCaseKind(int kind) {
  const int base = kind > 1000 ? kind - 1000 : kind;
  return (base >= 1 && base <= 6) || base == 21;
}

int Ordered(const std::string& a, const std::string& b) { return a < b ? -1 : b < a ? 1 : 0; }

const Type_NahrPN_obj& AsCase(core::TObject* o) { return *static_cast<const Type_NahrPN_obj*>(o); }

}  // namespace

std::string NahrPNSortKey1(const Type_NahrPN_obj& r) {
  const int kind = static_cast<std::int16_t>(r.AbsenceCode());
  if (IsCaseKind(kind)) return "00" + TwoDigits(r.LastDay());
  if (kind == 51 || kind == 86) return TwoDigits(r.ReducedAverage() / 10000) + "XX";
  return {};
}

std::string NahrPNSortKey3(const Type_NahrPN_obj& r) {
  return TwoDigits(r.Month()) + TwoDigits(static_cast<std::int16_t>(r.AbsenceCode())) + TwoDigits(r.LastDay());
}

TExtObjectListNahrPN::TExtObjectListNahrPN(bool yearly) : yearly_(yearly) { InitSortFunctions(); }

void TExtObjectListNahrPN::InitSortFunctions() {
  sort_functions_ = {
      {},
      [](core::TObject* a, core::TObject* b) { return Ordered(NahrPNSortKey1(AsCase(a)), NahrPNSortKey1(AsCase(b))); },
      [](core::TObject* a, core::TObject* b) {
        return static_cast<int>(static_cast<std::uint8_t>(AsCase(a).RateKind())) -
               static_cast<int>(static_cast<std::uint8_t>(AsCase(b).RateKind()));
      },
      [](core::TObject* a, core::TObject* b) { return Ordered(NahrPNSortKey3(AsCase(a)), NahrPNSortKey3(AsCase(b))); },
      [](core::TObject* a, core::TObject* b) {
        return static_cast<int>(static_cast<std::int16_t>(AsCase(a).AbsenceCode())) -
               static_cast<int>(static_cast<std::int16_t>(AsCase(b).AbsenceCode()));
      },
  };
}
TExtObjectListNahrPN::~TExtObjectListNahrPN() { CloseFile(); }

void TExtObjectListNahrPN::OpenForRead() { stream_ = TNahrPNstream::CreateForRead(GetFileName(), 0); }
void TExtObjectListNahrPN::OpenForWrite() { stream_ = TNahrPNstream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListNahrPN::CreateNewFile() { stream_ = TNahrPNstream::CreateForUpdate(GetFileName(), 1); }
void TExtObjectListNahrPN::WriteNewFileHeader() {
  // The monthly file starts with its first case.
  if (stream_ && yearly_) (void)stream_->WriteFileLabel('P', false);
}
void TExtObjectListNahrPN::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListNahrPN::LoadMonths(core::TItemFilter filter, int first_month, int last_month) {
  const core::LoadResult base = core::TExtObjectList::Load(filter);
  if (base != core::LoadResult::Loaded) return base;
  Clear();
  SetFileName(FilePath(yearly_));
  if (!yearly_ && !std::filesystem::exists(GetFileName())) return core::LoadResult::Loaded;
  try {
    EnsureFileExists();
    CloseFile();
    OpenForRead();
  } catch (const params::TCommonException& e) {
    CloseFile();
    e.Show();
    return core::LoadResult::NotLoaded;
  }
  // A case cut off at the end is damage: it is told, and nothing is loaded.
  if (!stream_->CheckFileLength("náhrad pracovní neschopnosti")) {
    CloseFile();
    return core::LoadResult::NotLoaded;
  }
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = yearly_ ? 1 : 0; n < count; ++n) {
    auto r = std::make_unique<Type_NahrPN_obj>();
    if (!stream_->ReadRecord(n, *r)) break;
    if (r->Month() < first_month || r->Month() > last_month) continue;
    if (filter && !filter(r.get(), n)) continue;
    Add(std::move(r));
  }
  CloseFile();
  return core::LoadResult::Loaded;
}

core::LoadResult TExtObjectListNahrPN::LoadMonth(core::TItemFilter filter) {
  const params::TParamSpust_obj* sp = params::StartParamsOrNull();
  const int month = sp ? sp->GetMonth() : 0;
  return LoadMonths(filter, month, month);
}

Type_NahrPN_obj* TExtObjectListNahrPN::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: {NahrPN} Počet prvků je menší než hledaný Index: " + std::to_string(Count() - 1) +
                               " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return static_cast<Type_NahrPN_obj*>(Items(index));
}

// ---- month tables -------------------------------------------------------------------

namespace {
std::size_t MonthSlot(int month) {
  if (month < 1 || month > 12) throw core::RangeError("month " + std::to_string(month));
  return static_cast<std::size_t>(month - 1);
}
}  // namespace

void TNahrPNPosObj::Add(int month, Type_NahrPN_obj* record) { months_[MonthSlot(month)].push_back(record); }

int TNahrPNPosObj::Count(int month) const { return static_cast<int>(months_[MonthSlot(month)].size()); }

Type_NahrPN_obj* TNahrPNPosObj::Get(int month, int index) const {
  const auto& m = months_[MonthSlot(month)];
  return index >= 0 && index < static_cast<int>(m.size()) ? m[static_cast<std::size_t>(index)] : nullptr;
}

std::unique_ptr<TNahrPNPosObj> CollectEmployeeCases(const TExtObjectListNahrPN& list, std::int32_t employee_id,
                                                    records::Type_Data_obj* master) {
  auto table = std::make_unique<TNahrPNPosObj>();
  for (int i = 0; i < list.Count(); ++i) {
    auto* r = static_cast<Type_NahrPN_obj*>(list.Items(i));
    if (r->EmployeeId() != employee_id) continue;
    r->SetMaster(master);
    // A case of a month outside 1-12 belongs to no table.
    if (r->Month() >= 1 && r->Month() <= 12) table->Add(r->Month(), r);
  }
  return table;
}

void TExtObjectListNahrPN::AttachToMaster(master::Type_Kmen_obj& master, bool second_table) {
  master.SetSickPayCases(CollectEmployeeCases(*this, master.EmployeeId(), &master), second_table);
}

bool ResetSickPayCompensationFile(bool with_period) {
  static const TPayrollFileSpec spec = [] {
    TPayrollFileSpec s;
    s.file_name = "MZ_PNROK.DTA";
    s.record_length = static_cast<std::int32_t>(sizeof(TVetaNahradPriPN));
    s.label_kind = 'P';
    s.display_names = {"Náhrady PN", "Náhrad PN", "Náhradám PN"};
    return s;
  }();
  return RenewPeriodFileLabel(spec, "NÁHRAD PN", "Jmenovku souboru náhrad PN nelze měnit - jiná chyba", with_period);
}

}  // namespace pel::payrolldata

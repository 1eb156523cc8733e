/*
 * Loads sick-pay compensation cases from the monthly or yearly file, answers their items by key,
 * sorts them and spreads one employee's cases over twelve months. LoadMonths drives the reading:
 * the stream fetches a raw file record, ReadFileRecord turns it into the in-memory layout, and
 * only then are the month range and the caller's filter applied. The month tables and the link to
 * the master record are plain pointers, so the cases and the master must outlive their use. The
 * yearly file differs from the monthly one in having a label as record 0, which the loading, the
 * label writing and the reset at the end all take into account.
 */
#include "payrolldata/sickpay/U_NahrPN.h"

#include <algorithm>
#include <filesystem>

#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "records/layouts/nahrpn.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

static_assert(nahrpn::kSize == kNahrPNRecordLength, "a compensation is its layout's length");

namespace {

// Empty when the program has no start parameters. For the monthly file LoadMonths then finds no
// such file and returns an empty list.
std::string FilePath(bool yearly) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return {};
  return platform::resolve_path_case(sp->GetPeriodDataDir(0) + (yearly ? "MZ_PNROK.DTA" : "MZ_NAHPN.DTA"));
}

}  // namespace

// The namespaces differ by one letter: nahpn is the layout in the file, nahrpn the one in memory.
// A field added to both must also be copied here, or it never reaches the case.
void Type_NahrPN_obj::ReadFileRecord(const TVetaNahradPriPN& f) {
  platform::ByteRecord<nahrpn::kSize> r;
  r.set(nahrpn::MESIC, f.u8(nahpn::MESIC));
  r.set(nahrpn::ID_ZAM, f.i32(nahpn::ID_ZAM));
  r.set(nahrpn::UTVAR, f.i32(nahpn::UTVAR));
  // The cast keeps the bits, so a stored -1 reads as 65535 in memory; the sort functions cast the
  // code back to 16 signed bits.
  r.set(nahrpn::KODODCH, static_cast<std::uint16_t>(f.i16(nahpn::KODODCH)));
  r.set(nahrpn::DENZAC, f.u8(nahpn::DENZAC));
  r.set(nahrpn::DENKON, f.u8(nahpn::DENKON));
  r.set(nahrpn::NAHRADAVYPLAC, f.i32(nahpn::NAHRADAVYPLAC));
  r.set(nahrpn::REDPRUMNP, f.i32(nahpn::REDPRUMNP));
  r.set(nahrpn::HODNAHR, f.i32(nahpn::HODNAHR));
  r.set(nahrpn::DNYNAHR, f.u8(nahpn::DNYNAHR));
  r.set(nahrpn::DNYPRAC, static_cast<std::uint16_t>(f.i16(nahpn::DNYPRAC)));
  r.set(nahrpn::DNYKAL, static_cast<std::uint16_t>(f.i16(nahpn::DNYKAL)));
  r.set(nahrpn::DNYKALMES, f.u8(nahpn::DNYKALMES));
  r.set(nahrpn::DNYPRACMES, f.u8(nahpn::DNYPRACMES));
  r.set(nahrpn::NAHRADAZAK, f.i32(nahpn::NAHRADAZAK));
  r.set(nahrpn::NAHRADAVYS, f.i32(nahpn::NAHRADAVYS));
  r.set(nahrpn::NAHRADACELK, f.i32(nahpn::NAHRADACELK));
  r.set(nahrpn::KODM, f.ch(nahpn::KODM));
  r.set(nahrpn::DOKLAD, f.i32(nahpn::DOKLAD));
  r.set(nahrpn::PRIPAD, f.u8(nahpn::PRIPAD));
  r.set(nahrpn::VYPPRUMNP, f.i32(nahpn::VYPPRUMNP));
  r.set(nahrpn::PROCZAK, f.u16(nahpn::PROCZAK));
  r.set(nahrpn::PROCVYS, f.u8(nahpn::PROCVYS));
  r.set(nahrpn::NAHRDODEN, f.u8(nahpn::NAHRDODEN));
  // The date as it stands, whatever its bytes.
  r.set(nahrpn::DAT21DNE, f.get(nahpn::DAT21DNE));
  r.set(nahrpn::ZVLDNP, f.u16(nahpn::ZVLDNP));
  r.set(nahrpn::HODNEMOCI, f.i32(nahpn::HODNEMOCI));
  SetRecord(r.Bytes());
  // The new record may belong to another employee, so the old link is dropped. SetMaster must
  // therefore come after reading, not before.
  master_ = nullptr;
}

std::int32_t Type_NahrPN_obj::EmployeeId() const { return Fields().i32(nahrpn::ID_ZAM); }
std::uint16_t Type_NahrPN_obj::AbsenceCode() const { return Fields().u16(nahrpn::KODODCH); }
std::uint16_t Type_NahrPN_obj::SpecialKind() const { return Fields().u16(nahrpn::ZVLDNP); }
std::int32_t Type_NahrPN_obj::BasicCompensation() const { return Fields().i32(nahrpn::NAHRADAZAK); }
std::int32_t Type_NahrPN_obj::HigherCompensation() const { return Fields().i32(nahrpn::NAHRADAVYS); }
std::int32_t Type_NahrPN_obj::ReducedAverage() const { return Fields().i32(nahrpn::REDPRUMNP); }
std::uint16_t Type_NahrPN_obj::BasicPercentage() const { return Fields().u16(nahrpn::PROCZAK); }

std::string Type_NahrPN_obj::KindText() const {
  switch (AbsenceCode()) {
    case 1: return "Mateřská dovolená";
    case 2: return "Pracovní neschopnost";
    // Code 3 covers two kinds, told apart by the special kind: 90 is long-term care, any other
    // value ordinary care of a family member.
    case 3: return SpecialKind() == 90 ? "Dlouhodobé ošetřování" : "OČR";
    case 4: return "Nepracovní úraz";
    case 5: return "Pracovní úraz";
    case 6: return "Karanténa";
    case 21: return "Otcovská dovolená";
    default: return {};
  }
}

namespace {
namespace case_items {

// Bundles the arguments of one GetItemByKey call so that all handlers share a signature. It holds
// references to the caller's text and value and must not outlive the call.
struct Get {
  const Type_NahrPN_obj& n;
  std::string_view key;
  std::string& text;
  double& value;
};

// The employee's items, answered by the master record when there is one.
bool Master(Get& g) { return g.n.Master() ? g.n.Master()->GetItemByKey(g.key, g.text, g.value) : false; }

// The rate or the compensation of the rate kind in force; none for a case
// paid at neither rate.
bool Rated(Get& g, std::int64_t higher, std::int64_t basic) {
  if (g.n.RateKind() == '3') {
    g.value = static_cast<double>(higher);
  } else if (g.n.RateKind() == 'V') {
    g.value = static_cast<double>(basic);
  } else {
    // Still a known item: the caller has already set an empty text and 0, and true keeps them as
    // the answer.
    return true;
  }
  // Goes through an integer so that the text has no decimals: a rate of 60 gives "60", not
  // "60.000000".
  g.text = std::to_string(static_cast<std::int64_t>(g.value));
  return true;
}

// The lambdas capture nothing, which lets them convert to the plain function pointer the table
// holds.
constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
    {"Y2e", Master},
    {"Y1a", Master},
    {"Y2abc", Master},
    {"Y1b", Master},
    {"Jmeno", Master},
    {"JmenoTituly", Master},
    {"_SazbaProc", [](Get& g) { return Rated(g, g.n.HigherPercentage(), g.n.BasicPercentage()); }},
    {"_NahrVypoc", [](Get& g) { return Rated(g, g.n.HigherCompensation(), g.n.BasicCompensation()); }},
});

}  // namespace case_items
}  // namespace

// The computed items come first, and keys not among them go to the base class. An item of the
// master asked for without a master gives false, with the text emptied and the value 0.
bool Type_NahrPN_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Only the first 50 characters of a key count, both in the table and in the base class.
  key = key.substr(0, 50);
  if (const auto* item = case_items::kItems.Find(key)) {
    text.clear();
    value = 0;
    case_items::Get get{*this, key, text, value};
    return item->fn(get);
  }
  return TFixedStdRec_obj<kNahrPNRecordLength>::GetItemByKey(key, text, value);
}

// ---- stream -------------------------------------------------------------------------

TNahrPNstream::TNahrPNstream(const std::string& path, const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, static_cast<std::int32_t>(sizeof(TVetaNahradPriPN))) {}
std::unique_ptr<TNahrPNstream> TNahrPNstream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TNahrPNstream>(path, base::TOpenSpec::ForRead(mode));
}
std::unique_ptr<TNahrPNstream> TNahrPNstream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TNahrPNstream>(path, base::TOpenSpec::ForUpdate(mode));
}

// Gives false both for a failed read and for a stream exception, so callers have one case to
// handle. The case is filled only after a whole read, so on failure it keeps its former content.
bool TNahrPNstream::ReadRecord(std::int32_t n, Type_NahrPN_obj& out) {
  TVetaNahradPriPN f;
  try {
    if (!ReadRawRecord(f.Bytes(), n)) return false;
  } catch (const base::TVeryCommonFileStreamException&) {
    return false;
  }
  out.ReadFileRecord(f);
  return true;
}

// The letter passed in is ignored and 'P' is written. Without a company period the label's fields
// are not filled here and the base class writes what it has.
bool TNahrPNstream::WriteFileLabel(char, bool release) {
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    base::TFileLabel& label = EnsureLabel('P');
    period->UpdateFileLabelPeriod(label);
    label.PlantNumber = period->PlantNumber();
    label.RecordLength = static_cast<std::uint16_t>(sizeof(TVetaNahradPriPN));
    label.KindLetter = 'P';
  }
  return base::TExtFixedFileStream::WriteFileLabel('P', release);
}

// ---- list ---------------------------------------------------------------------------

namespace {

// At least two digits, zeros in front.
std::string TwoDigits(std::int64_t v) {
  // Gives 7 as "07", 123 as "123" and -5 as "-05"; the sign stands outside the two digits.
  std::string t = std::to_string(v < 0 ? -v : v);
  if (t.size() < 2) t.insert(0, 2 - t.size(), '0');
  return v < 0 ? "-" + t : t;
}

// A kind above 1000 is judged by what remains after taking 1000 off: 1003 counts as 3 and 1021 as
// 21, while 1000 itself is no case.
bool IsCaseKind(int kind) {
  const int base = kind > 1000 ? kind - 1000 : kind;
  return (base >= 1 && base <= 6) || base == 21;
}

int Ordered(const std::string& a, const std::string& b) { return a < b ? -1 : b < a ? 1 : 0; }

// The cast is unchecked, so the list may hold nothing but Type_NahrPN_obj.
const Type_NahrPN_obj& AsCase(core::TObject* o) { return *static_cast<const Type_NahrPN_obj*>(o); }

}  // namespace

// A case ending on day 9 gives "0009"; item 51 with a reduced average of 1234567 gives "123XX".
// The leading "00" puts cases ahead of items, even of "00XX", since digits sort before X. Other
// codes have an empty key and come first of all.
std::string NahrPNSortKey1(const Type_NahrPN_obj& r) {
  const int kind = static_cast<std::int16_t>(r.AbsenceCode());
  if (IsCaseKind(kind)) return "00" + TwoDigits(r.LastDay());
  if (kind == 51 || kind == 86) return TwoDigits(r.ReducedAverage() / 10000) + "XX";
  return {};
}

// Month 3, kind 5, day 14 gives "030514". A kind above 99 widens the key, and as text 1003
// ("03100314") then sorts before 21 ("032114").
std::string NahrPNSortKey3(const Type_NahrPN_obj& r) {
  return TwoDigits(r.Month()) + TwoDigits(static_cast<std::int16_t>(r.AbsenceCode())) + TwoDigits(r.LastDay());
}

TExtObjectListNahrPN::TExtObjectListNahrPN(bool yearly) : yearly_(yearly) { InitSortFunctions(); }

void TExtObjectListNahrPN::InitSortFunctions() {
  // The position in this table is the index order's number, with the empty first entry standing
  // for file order, so entries must not be moved.
  sort_functions_ = {
      {},
      [](core::TObject* a, core::TObject* b) { return Ordered(NahrPNSortKey1(AsCase(a)), NahrPNSortKey1(AsCase(b))); },
      [](core::TObject* a, core::TObject* b) {
        // Compares the rate letters as unsigned bytes: '3' is 51 and 'V' is 86, so the higher rate
        // comes first.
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

// The three openers use the file name the list holds at that moment, so it must be set first, as
// LoadMonths does.
void TExtObjectListNahrPN::OpenForRead() { stream_ = TNahrPNstream::CreateForRead(GetFileName(), 0); }
void TExtObjectListNahrPN::OpenForWrite() { stream_ = TNahrPNstream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListNahrPN::CreateNewFile() { stream_ = TNahrPNstream::CreateForUpdate(GetFileName(), 1); }
void TExtObjectListNahrPN::WriteNewFileHeader() {
  // The monthly file starts with its first case.
  if (stream_ && yearly_) (void)stream_->WriteFileLabel('P', false);
}
void TExtObjectListNahrPN::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListNahrPN::LoadMonths(core::TItemFilter filter, int first_month, int last_month) {
  // Names the base class explicitly, because this class's own Load calls LoadMonths and would
  // recurse without end.
  const core::LoadResult base = core::TExtObjectList::Load(filter);
  if (base != core::LoadResult::Loaded) return base;
  Clear();
  SetFileName(FilePath(yearly_));
  if (!yearly_ && !std::filesystem::exists(GetFileName())) return core::LoadResult::Loaded;
  // A case cut off at the end is damage: it is told, and nothing is loaded.
  if (!OpenWholeFileForRead(*this, "náhrad pracovní neschopnosti")) return core::LoadResult::NotLoaded;
  const std::int32_t count = stream_->GetRecordCount();
  // Record 0 of the yearly file is its label: a count of 13 means 12 cases, and a count of 1 means
  // none.
  for (std::int32_t n = yearly_ ? 1 : 0; n < count; ++n) {
    auto r = std::make_unique<Type_NahrPN_obj>();
    if (!stream_->ReadRecord(n, *r)) break;
    if (r->Month() < first_month || r->Month() > last_month) continue;
    // The filter is given the record's number in the file, not its place in the list, and sees
    // only cases within the month range. A null filter accepts all of those.
    if (filter && !filter(r.get(), n)) continue;
    Add(std::move(r));
  }
  CloseFile();
  return core::LoadResult::Loaded;
}

// ---- month tables -------------------------------------------------------------------

namespace {
// Turns month 1-12 into slot 0-11. Add, Count and Get all pass through here, so a month out of
// range throws in each of them, even in Get, which answers a bad index with nullptr.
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

std::unique_ptr<TNahrPNPosObj> MonthTableOfCases(const std::vector<Type_NahrPN_obj*>& cases,
                                                 records::Type_Data_obj* master) {
  auto table = std::make_unique<TNahrPNPosObj>();
  for (Type_NahrPN_obj* c : cases) {
    // Linked before the month is tested, so a case with month 0 gets its master too although no
    // table takes it.
    c->SetMaster(master);
    // Add would throw for a month outside 1-12, so the test has to come first.
    if (c->Month() >= 1 && c->Month() <= 12) table->Add(c->Month(), c);
  }
  return table;
}

bool ResetSickPayCompensationFile(bool with_period) {
  // The record length is that of the file record, not the 72 bytes kept in memory. The names are
  // the Czech nominative, genitive and dative, in that order.
  static const TPayrollFileSpec spec{.file_name = "MZ_PNROK.DTA",
                                     .record_length = static_cast<std::int32_t>(sizeof(TVetaNahradPriPN)),
                                     .label_kind = 'P', .display_names = {"Náhrady PN", "Náhrad PN", "Náhradám PN"}};
  return RenewPeriodFileLabel(spec, "NÁHRAD PN", "Jmenovku souboru náhrad PN nelze měnit - jiná chyba", with_period);
}

}  // namespace pel::payrolldata

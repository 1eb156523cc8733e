/*
 * Converts the deduction kinds between a table file of fixed slots and editable records, and keeps
 * a second small file with the debit accounts. Loading reads the whole table as one raw record and
 * turns each slot into a record in another code page, with built-in names replacing the stored
 * ones for known kinds. Saving goes the other way: it reads the table again, lays the listed
 * records over their slots and writes it back whole, so it needs a stream opened for writing
 * first. The debit accounts are read on construction, which also creates a missing file or extends
 * an older, shorter one. The remaining functions map kinds to payment texts, variable names and
 * item codes.
 */
#include "payrolldata/deductionkinds/DeductionKindFile.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/ucet3.h"
#include "records/layouts/ucmdsraz.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "core/codepages/code_pages.h"

namespace pel::payrolldata {

namespace {

// Code page numbers for the short string helpers: the slots of the file use the first, the records
// in memory the second. Text read with one and written with the other is what converts it, so
// swapping them garbles letters with diacritics.
constexpr int kUcSrazKamenicky = 2;
constexpr int kCp1250 = 4;

// Texts that replace those of the file for a known kind. GetKindRecord does not cut them as it
// cuts the stored ones, so a new entry should fit its record fields.
struct BuiltInName {
  int kind;
  const char* name;
  const char* long_name;  // nullptr: the full name
  const char* abbreviation;
};
// Since GetKindRecord puts these into the record and PutKindRecord writes the record's name and
// abbreviation, a load followed by a save also brings them into the file.
constexpr BuiltInName kBuiltIn[] = {
    {1, "Výživné", nullptr, "Výživné"},
    {2, "Přednostní pohledávka", nullptr, "Předn.pohled."},
    {11, "Dlužné výživné", nullptr, "Dlužné výživ."},
    {15, "Životní poj. - spjato s M87", "Životní pojištění", "Životní poj."},
    {17, "D.invest.prod.-spjato s M85", "Dlouhodobý investiční produkt", "DIP-Dl.inv.pr"},
    {18, "Sociální pojištění", nullptr, "Sociální poj."},
    {19, "Zdravotní pojištění", nullptr, "Zdravot. poj."},
    {20, "Záloha na mzdu", nullptr, "Záloha mzdy"},
    {21, "Mimořádná záloha", nullptr, "Záloha mimoř."},
    {22, "Doplatek mzdy na účet", nullptr, "Dopl. na účet"},
    {23, "Záloha na daň", nullptr, "Záloha na daň"},
    {24, "Penz. připoj. -spjato s M89", "Penzíjní připojištění", "Penz. připoj."},
    {26, "Daň zvláštní sazbou", nullptr, "Daň zvl.sazb."},
    {27, "Nepřednostní pohledávka", nullptr, "Nepředn.pohl."},
    {29, "Příspěvek odborům", nullptr, "Přísp. odbor."},
    {46, "Vyúčtování daňového bonusu", nullptr, "Vyúč.daň.bon."},
    {48, "Opr. slevy na dani na popl.", nullptr, "Opr.slev.popl"},
    {49, "Opr. slevy na dani na děti", nullptr, "Opr.slev.děti"},
    {50, "Vratka daně", nullptr, "Vratka daně"},
    {59, "Záloha insolvenční náklady", nullptr, "Zal.ins.nakl."},
    {74, "Dopl.penz.sp. -spjato s M88", "Doplňkové penzíjní spoření", "Dopl.penz.sp."},
    {75, "Penz.poj.(ost)-spjato s M84", "Penzíjní pojištění", "Penz.poj."},
    {76, "Poj.dlo.péče spjato s M99", "Poj.dlo.péče spjato s M99", "Poj.D.P."},
};

struct VariableName {
  int kind;
  const char* name;
};
// Kinds without an entry get a name made from their number by DeductionVariableName, for example
// kind 76 becomes "S_Srz76".
constexpr VariableName kVariableNames[] = {
    {1, "S_Vyzivne"},      {2, "S_SrazZakonOst"},  {3, "S_PujckyCS"},      {4, "S_SrazPojistka"},
    {5, "S_Sporeni"},      {6, "S_ZmocneniUhr"},   {7, "S_PujckyFKSP1"},   {8, "S_PujckyFKSP2"},
    {11, "S_SrazZakon"},   {16, "S_Telefon"},      {17, "S_DIP"},          {18, "S_SocPoj"},
    {19, "S_ZdrPoj"},      {20, "S_Zaloha"},       {21, "S_ZalohaMim"},    {22, "S_DoplatekNaUc"},
    {23, "S_DanZeMzdy"},   {24, "S_PenzPripoj"},   {25, "S_OsobniBankrot"}, {26, "S_DanZvlSaz"},
    {27, "S_VykonRozhod"}, {28, "S_PreplatMzdy"},  {29, "S_PrispOdborum"}, {50, "S_VratkaDane"},
    {59, "S_ZalInsNakl"},  {74, "S_DoplPenzSpor"}, {75, "S_OstPenzPoj"},
};

// Slots are numbered from 1, so slot 3 starts two slot lengths into the table. The number is not
// checked here; the callers run CheckSlot first.
std::uint8_t* UcSrazSlot(TUcSrazTable& t, int n) { return t.data() + static_cast<std::size_t>(n - 1) * kUcSrazSlotLength; }
const std::uint8_t* UcSrazSlot(const TUcSrazTable& t, int n) {
  return t.data() + static_cast<std::size_t>(n - 1) * kUcSrazSlotLength;
}

// Without this check number 0 would give an address before the table and a number past the last
// kind one behind it.
void CheckSlot(int n) {
  if (n < 1 || n > kDeductionKinds) throw core::RangeError("Druh srážky " + std::to_string(n) + " je mimo rozsah 1 až 90");
}

// Mode 3044 takes kinds 30 to 44, mode 3922 a wider set that includes them, and every other mode
// takes all. Kind 35 passes in both modes, kind 20 in neither.
bool Selected(std::uint16_t mode, int kind) {
  if (mode == 3044) return kind >= 30 && kind <= 44;
  if (mode == 3922)
    return (kind >= 1 && kind <= 17) || kind == 22 || kind == 24 || kind == 27 || (kind >= 30 && kind <= 44) ||
           kind == 59 || kind >= 61;
  return true;
}

}  // namespace

// ---- record ---------------------------------------------------------------------

Type_UcSraz_obj::Type_UcSraz_obj(TExtObjectListNazUt* departments)
    : TFixedStdRec_obj<kUcSrazRecordLength>(kUcSrazDfdFile), departments_(departments) {}

// The department is looked up by the number inside the record, so SetRecord has to come first. The
// department list is held by plain pointer and must outlive the record; without a list the record
// has no department.
Type_UcSraz_obj::Type_UcSraz_obj(TExtObjectListNazUt* departments, const TWVetaUcSraz& record,
                                 std::string personal_account)
    : Type_UcSraz_obj(departments) {
  SetRecord(record);
  personal_account_ = std::move(personal_account);
  department_ = departments_ ? departments_->FindByNumber(Fields().i32(ucsraz::NAKLS)) : nullptr;
}

// Changes only the link and leaves the number stored in the record alone. PutKindRecord takes the
// number from the link when there is one.
void Type_UcSraz_obj::LinkDepartment(std::int32_t number) {
  department_ = departments_ ? departments_->FindByNumber(number) : nullptr;
}

// Computed items are tried first and the rest goes to the fields of the base record. The
// department items are passed on under the same key, so the department itself decides what NUT01
// and NUT02 mean.
bool Type_UcSraz_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // The table below holds plain function pointers, which only lambdas without captures can become,
  // so their arguments travel in this struct.
  struct Get {
    const Type_UcSraz_obj& r;
    std::string_view key;
    std::string& text;
    double& value;
  };
  // The department's items, "--" for a deduction kind without one.
  static constexpr auto department = [](Get& g) {
    if (!g.r.department_) {
      g.text = "--";
      g.value = 0;
      return true;
    }
    return g.r.department_->GetItemByKey(g.key, g.text, g.value);
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"NUT01", department},
      {"NUT02", department},
      {"OsUcP",
       [](Get& g) {
         g.value = 0;
         // Six characters are the three parts of two that make up the account: "1234" is shown
         // with two blanks in front.
         g.text = core::PadLeftToWidth(" ", g.r.personal_account_, 6);
         return true;
       }},
  });
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, key, text, value};
    return item->fn(get);
  }
  return TFixedStdRec_obj<kUcSrazRecordLength>::GetItemByKey(key, text, value);
}

// "--" is the text GetItemByKey gives for a missing department, so writing back what was read
// keeps the record without one. NUT02 is accepted and ignored; it still returns true so that the
// key does not reach the base record.
bool Type_UcSraz_obj::SetItemByKey(std::string_view key, std::string_view text) {
  struct Set {
    Type_UcSraz_obj& r;
    std::string_view text;
  };
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Set&)>({
      {"NUT01",
       [](Set& s) {
         if (s.text == "--") {
           s.r.department_ = nullptr;
         } else {
           int code = 0;
           s.r.LinkDepartment(core::ValInt(s.text, code));
         }
       }},
      // The department's name follows from its number.
      {"NUT02", [](Set&) {}},
  });
  if (const auto* item = kItems.Find(key)) {
    Set set{*this, text};
    item->fn(set);
    return true;
  }
  return TFixedStdRec_obj<kUcSrazRecordLength>::SetItemByKey(key, text);
}

std::string Type_UcSraz_obj::GetName() { return ItemText("NazSr"); }
std::string Type_UcSraz_obj::GetAbbreviation() { return ItemText("ZkrSr"); }
// An empty long name falls back to the ordinary one, so a caller needs no check of its own.
std::string Type_UcSraz_obj::GetLongName() {
  const std::string l = ItemText("NzS30");
  return l.empty() ? GetName() : l;
}

// ---- slots ----------------------------------------------------------------------

namespace {
using KindRecord = platform::ByteRecord<ucsraz::kSize>;
using KindSlot = platform::ByteRecord<ucet3::kSize>;
static_assert(ucsraz::kSize == kUcSrazRecordLength, "a kind in memory is its layout's length");
// Slots are located by one constant and copied by the other; if they differed, a copy would run
// into the neighbouring slot or leave part of its own behind.
static_assert(ucet3::kSize == kUcSrazSlotLength, "a slot is its layout's length");

// The characters of a text field (its length byte aside).
template <class F>
constexpr std::size_t Chars(const F&) {
  return F::kWidth - 1;
}
}  // namespace

// Builds a record from slot n: texts are converted to the record's code page, numbers are copied
// as they are. Throws RangeError for a number outside the table.
std::unique_ptr<Type_UcSraz_obj> GetKindRecord(const TUcSrazTable& table, int n, TExtObjectListNazUt* departments) {
  CheckSlot(n);
  KindSlot s;
  std::copy_n(UcSrazSlot(table, n), ucet3::kSize, s.Bytes().begin());
  const auto slot_text = [&](const auto& f) { return GetShortString(s.Span(), f.kOffset, Chars(f), kUcSrazKamenicky); };
  KindRecord r;
  const auto put = [&](const auto& f, std::string_view text) {
    PutShortString(r.Span(), f.kOffset, Chars(f), text, kCp1250);
  };
  int code = 0;
  // The kind comes from the text in the slot and not from n, so a slot may hold a kind other than
  // its position says. The built-in names are chosen by this kind too.
  const std::int32_t kind = core::ValInt(slot_text(ucet3::DRUH), code);
  r.set(ucsraz::DRUHS, static_cast<std::uint8_t>(kind & 0xFF));
  std::string name, long_name, abbreviation;
  const auto* built_in = std::find_if(std::begin(kBuiltIn), std::end(kBuiltIn),
                                      [&](const BuiltInName& b) { return b.kind == r.u8(ucsraz::DRUHS); });
  if (built_in != std::end(kBuiltIn)) {
    name = built_in->name;
    long_name = built_in->long_name ? built_in->long_name : built_in->name;
    abbreviation = built_in->abbreviation;
  } else {
    // The cut counts characters and not bytes, so a letter with a diacritic is never split in the
    // UTF-8 text.
    name = core::utf8_substr(core::TrimRepeated(" ", slot_text(ucet3::NAZEV), false, true), 0, Chars(ucsraz::NAZSR));
    abbreviation =
        core::utf8_substr(core::TrimRepeated(" ", slot_text(ucet3::ZKRATKA), false, true), 0, Chars(ucsraz::ZKRSR));
    // The slot has no field for a long name, so the ordinary name stands in. PutKindRecord
    // likewise writes no long name.
    long_name = core::utf8_substr(name, 0, Chars(ucsraz::NZS30));
  }
  put(ucsraz::NAZSR, name);
  put(ucsraz::NZS30, long_name);
  // A small "a" counts as well; any other text, a blank included, gives 0.
  r.set(ucsraz::SU, core::utf8_upper(slot_text(ucet3::SU)) == "A" ? 1 : 0);
  r.set(ucsraz::UCETD, s.i32(ucet3::UCETD));
  r.set(ucsraz::VYKON, s.i32(ucet3::VYKON));
  r.set(ucsraz::NAKLS, s.i32(ucet3::NAKLS));  // the cost centre as stored
  // The personal account and the month are typed as one run of digits.
  const std::string account = slot_text(ucet3::OSUC);
  // The parts are found by position, so the text must keep its leading blanks: " 51207" gives "
  // 5", "12" and "07".
  put(ucsraz::OSUC1, core::utf8_substr(account, 0, 2));
  put(ucsraz::OSUC2, core::utf8_substr(account, 2, 2));
  put(ucsraz::OSUC3, core::utf8_substr(account, 4, 2));
  const std::string month = slot_text(ucet3::FAKM);
  // Three characters and then two: "00105" gives "001" and "05".
  put(ucsraz::FAKM1, core::utf8_substr(month, 0, 3));
  put(ucsraz::FAKM2, core::utf8_substr(month, 3, 2));
  r.set(ucsraz::UCPD, s.i32(ucet3::UCPD));
  r.set(ucsraz::UCPMD, s.i32(ucet3::UCPMD));
  put(ucsraz::ZKRSR, abbreviation);
  put(ucsraz::POZN,
      core::utf8_substr(core::TrimRepeated(" ", slot_text(ucet3::POZN), false, true), 0, Chars(ucsraz::POZN)));
  return std::make_unique<Type_UcSraz_obj>(departments, r.Bytes(), account);
}

// The reverse of GetKindRecord. The slot is built anew and replaces the old one whole, so nothing
// of its former content remains.
void PutKindRecord(TUcSrazTable& table, int n, const Type_UcSraz_obj& record) {
  CheckSlot(n);
  const KindRecord& r = record.Fields();
  KindSlot s;
  const auto text = [&](const auto& f) { return GetShortString(r.Span(), f.kOffset, Chars(f), kCp1250); };
  const auto put = [&](const auto& f, std::string_view v, int code_page) {
    PutShortString(s.Span(), f.kOffset, Chars(f), v, code_page);
  };
  // Padded to two characters on the left, so kind 7 is stored as " 7".
  put(ucet3::DRUH, core::IntToStrPadLeft(" ", r.u8(ucsraz::DRUHS), 2), kUcSrazKamenicky);
  put(ucet3::NAZEV, core::PadRightToWidth(" ", text(ucsraz::NAZSR), 27), kUcSrazKamenicky);
  put(ucet3::SU, r.u8(ucsraz::SU) ? "A" : " ", kUcSrazKamenicky);
  s.set(ucet3::UCETD, r.i32(ucsraz::UCETD));
  s.set(ucet3::VYKON, r.i32(ucsraz::VYKON));
  const Type_NazUt_obj* d = record.Department();
  // The linked department gives the number. Without a link the number in the record is written, so
  // one that the department list does not know survives a load and a save.
  s.set(ucet3::NAKLS, d ? d->GetNumber() : r.i32(ucsraz::NAKLS));
  // Each part is padded on its own to keep its position: "5", "12" and "7" become " 512 7". Joined
  // unpadded they would be "5127", and the next load would cut them in the wrong places.
  put(ucet3::OSUC,
      core::PadLeftToWidth(" ", text(ucsraz::OSUC1), 2) + core::PadLeftToWidth(" ", text(ucsraz::OSUC2), 2) +
          core::PadLeftToWidth(" ", text(ucsraz::OSUC3), 2),
      kUcSrazKamenicky);
  put(ucet3::FAKM, core::PadLeftToWidth(" ", text(ucsraz::FAKM1), 3) + core::PadLeftToWidth(" ", text(ucsraz::FAKM2), 2),
      kUcSrazKamenicky);
  s.set(ucet3::UCPD, r.i32(ucsraz::UCPD));
  s.set(ucet3::UCPMD, r.i32(ucsraz::UCPMD));
  put(ucet3::ZKRATKA, core::PadRightToWidth(" ", text(ucsraz::ZKRSR), 13), kUcSrazKamenicky);
  // The note is in the file's code page like its other texts: written as
  // Windows-1250 it came back garbled once it had a letter with a diacritic.
  put(ucet3::POZN, core::PadRightToWidth(" ", text(ucsraz::POZN), 3), kUcSrazKamenicky);
  std::copy(s.Bytes().begin(), s.Bytes().end(), UcSrazSlot(table, n));
}

TUcSrazTable EmptyDeductionKindTable() {
  // Each slot as a save writes an empty kind: the kind number, blanks, zeros.
  TUcSrazTable t{};
  for (int n = 1; n <= kDeductionKinds; ++n) {
    KindRecord r;
    r.set(ucsraz::DRUHS, static_cast<std::uint8_t>(n));
    // Going through PutKindRecord keeps a new file and a saved one in the same form. There is no
    // department list, so the number in the record is used.
    PutKindRecord(t, n, Type_UcSraz_obj(nullptr, r.Bytes(), std::string()));
  }
  return t;
}

// ---- stream ---------------------------------------------------------------------

TUcSraz::TUcSraz(const std::string& path, const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, kUcSrazTableLength) {
  // The whole table is a single record. Without a header, record 1 starts at the first byte of the
  // file.
  SetHeaderSize(0);
}

TUcSraz::~TUcSraz() = default;

bool TUcSraz::ReadTable(TUcSrazTable& table) { return ReadRawRecord(table, 1); }
bool TUcSraz::WriteTable(const TUcSrazTable& table) { return WriteRawRecord(table, 1); }

// ---- list -----------------------------------------------------------------------

TExtObjectListUcSraz::TExtObjectListUcSraz(TExtObjectListNazUt* departments, std::uint16_t mode)
    : departments_(departments), mode_(mode) {
  // The message does not stop the construction: the list still works, but its records have no
  // departments.
  if (!departments_) platform::show_message(platform::kInfoCaption, "Interní chyba, nealokováno \"zvenku\": NazUt", 'E');
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetAccountingTable3Path());
  InitSortFunctions();
}

TExtObjectListUcSraz::~TExtObjectListUcSraz() { CloseFile(); }

// The new stream is opened before the assignment drops the old one, so both are open for a moment.
// Load therefore calls CloseFile first.
void TExtObjectListUcSraz::OpenForRead() {
  stream_ = std::make_unique<TUcSraz>(GetFileName(), base::TOpenSpec::ForRead(0));
}
void TExtObjectListUcSraz::OpenForWrite() {
  stream_ = std::make_unique<TUcSraz>(GetFileName(), base::TOpenSpec::ForUpdate(0));
}
void TExtObjectListUcSraz::CreateNewFile() {
  stream_ = std::make_unique<TUcSraz>(GetFileName(), base::TOpenSpec::ForNew(0));
}
void TExtObjectListUcSraz::CloseFile() { stream_.reset(); }

// Needs the stream of CreateNewFile; without one nothing is written.
void TExtObjectListUcSraz::WriteNewFileHeader() {
  if (stream_) (void)stream_->WriteTable(EmptyDeductionKindTable());
}

// Any exception ends in an empty list, a closed file and NotLoaded, so callers never see half a
// table. After success the stream stays open for reading only, and SaveAll will refuse until
// OpenForWrite is called.
core::LoadResult TExtObjectListUcSraz::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  try {
    EnsureFileExists();
    CloseFile();
    OpenForRead();
    TUcSrazTable table{};
    // Caught at the end of this method; it only leads a failed read to the same clean-up as a
    // failed open.
    if (!stream_->ReadTable(table)) throw core::RangeError("MZ_UCET3.TAB nelze přečíst");
    // An empty first entry for these modes. The filter is not asked about it and index does not
    // count it.
    if (mode_ == 0 || mode_ == 3922 || mode_ == 3044) Add(std::make_unique<Type_UcSraz_obj>(departments_));
    int index = 0;
    for (int n = 1; n <= kDeductionKinds; ++n) {
      auto item = GetKindRecord(table, n, departments_);
      // Kinds left out by the mode do not advance index, while those refused by the filter do.
      // With the slots in kind order, mode 3044 passes kind 30 to the filter with index 0.
      if (!Selected(mode_, item->GetKind())) continue;
      if (!filter || filter(item.get(), index)) Add(std::move(item));
      ++index;
    }
  } catch (const std::exception&) {
    CloseFile();
    Clear();
    return core::LoadResult::NotLoaded;
  }
  return core::LoadResult::Loaded;
}

// The table is read again before the records are laid over it, so kinds missing from the list,
// through the mode or the filter, keep what the file holds. False is returned when the stream is
// missing or not writable.
bool TExtObjectListUcSraz::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  TUcSrazTable table{};
  if (!stream_->ReadTable(table)) return false;
  for (int n = 1; n <= kDeductionKinds; ++n) {
    // Slots 51 to 58 and 60 are never written from the list; their bytes go back as read.
    if ((n >= 51 && n <= 58) || n == 60) continue;
    if (const Type_UcSraz_obj* r = FindByKind(n)) PutKindRecord(table, n, *r);
  }
  return stream_->WriteTable(table);
}

void TExtObjectListUcSraz::FillCodeList() {
  SetCodeListLength(Count(), -1);
  for (int i = 0; i < Count(); ++i) {
    auto* r = RecordAt(i);
    // Gives texts such as "20...Záloha mzdy", in the order of the list.
    SetCodeListItem(i, std::to_string(r->GetKind()) + "..." + r->GetAbbreviation(), -1);
  }
}

IDeductionAccounts::~IDeductionAccounts() = default;

// Kind 0 stands for none and finds nothing, even if the list has an empty entry. Of several
// records of one kind the first wins. The list keeps ownership, so don't hold the pointer across a
// Load.
Type_UcSraz_obj* TExtObjectListUcSraz::FindByKind(int kind) const {
  if (kind == 0) return nullptr;
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_UcSraz_obj*>(Items(i)); r->GetKind() == kind) return r;
  return nullptr;
}

std::string TExtObjectListUcSraz::GetNameOfKind(int kind) const {
  Type_UcSraz_obj* r = FindByKind(kind);
  return r ? r->GetName() : std::string();
}

std::string TExtObjectListUcSraz::GetAbbreviationOfKind(int kind) const {
  Type_UcSraz_obj* r = FindByKind(kind);
  return r ? r->GetAbbreviation() : std::string();
}

// Cuts the text so that it fits into width together with a mark for the kind. With width 20, kind
// 25 keeps 12 characters before " BANKROT"; kind 20, abbreviated "Záloha mzdy", keeps 8, as the
// abbreviation and its blank take 12.
std::string MarkPaymentText(const TExtObjectListUcSraz* kinds, int kind, bool wages, std::string_view text,
                            int width, bool ascii) {
  static constexpr struct {
    int kind;
    const char* mark;
  } kFixed[] = {{1, " VÝŽIVNÉ"}, {2, " EXEpřed"}, {11, " VÝŽdluh"}, {25, " BANKROT"}, {27, " EXEnepř"}};
  const auto keep = [&](std::size_t room) { return core::utf8_substr(text, 0, room); };
  // When the mark alone fills the width, no room is left and the text is dropped. The mark itself
  // is never shortened.
  const auto room_beside = [&](std::size_t mark) {
    return width > 0 && static_cast<std::size_t>(width) > mark ? static_cast<std::size_t>(width) - mark : 0;
  };
  std::string out;
  bool marked = false;
  for (const auto& f : kFixed)
    if (f.kind == kind) {
      // Every fixed mark is 8 characters long with its leading blank. A mark of another length
      // would need this number changed.
      out = keep(room_beside(8)) + f.mark;
      marked = true;
    }
  if (!marked) {
    // Kind 22 gets no mark, and its text is passed on without being cut to width.
    if (kind == 22) {
      out = wages ? std::string("MZDA") : std::string(text);
    } else {
      const std::string abbreviation = kinds ? core::TrimSpaces(kinds->GetAbbreviationOfKind(kind)) : std::string();
      // Without a list, or for a kind not in it, the abbreviation is empty and only the blank is
      // added. The length is taken in characters, as the cut is.
      out = keep(room_beside(core::utf8_length(abbreviation) + 1)) + " " + abbreviation;
    }
  }
  // Converted last, because the cuts above count characters of UTF-8 text.
  return ascii ? core::FromUtf8(core::CodeTable::Ascii, out) : out;
}

// ---- debit accounts ---------------------------------------------------------------

namespace {
// The accounts by item key, each read and written through its field.
using AccountsRecord = platform::ByteRecord<kUcMDSrazRecordLength>;
// Fields of the layout are typed constants that can't share one array, so the table holds
// functions reaching them.
struct AccountItem {
  std::string_view key;
  std::int32_t (*get)(const AccountsRecord&);
  void (*set)(AccountsRecord&, std::int32_t);
};
// An account added here must also lie before the reserve that Save clears, which begins right
// after UCDPP.
constexpr AccountItem kAccounts[] = {
    {ucmdsraz::UCZAM.key, [](const AccountsRecord& r) { return r.i32(ucmdsraz::UCZAM); },
     [](AccountsRecord& r, std::int32_t v) { r.set(ucmdsraz::UCZAM, v); }},
    {ucmdsraz::UCSPO.key, [](const AccountsRecord& r) { return r.i32(ucmdsraz::UCSPO); },
     [](AccountsRecord& r, std::int32_t v) { r.set(ucmdsraz::UCSPO, v); }},
    {ucmdsraz::UCDEP.key, [](const AccountsRecord& r) { return r.i32(ucmdsraz::UCDEP); },
     [](AccountsRecord& r, std::int32_t v) { r.set(ucmdsraz::UCDEP, v); }},
    {ucmdsraz::UCDPP.key, [](const AccountsRecord& r) { return r.i32(ucmdsraz::UCDPP); },
     [](AccountsRecord& r, std::int32_t v) { r.set(ucmdsraz::UCDPP, v); }},
};
}  // namespace

// An unknown key gives an empty text and 0 and still returns true, so the result does not tell
// whether the key exists.
bool Type_UcMDSraz_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  for (const AccountItem& a : kAccounts)
    if (key == a.key) {
      value = a.get(record_);
      text = std::to_string(a.get(record_));
    }
  return true;
}

bool Type_UcMDSraz_obj::SetItemByKey(std::string_view key, std::string_view text) {
  for (const AccountItem& a : kAccounts) {
    if (key != a.key) continue;
    int code = 0;
    try {
      // A number out of range throws before the setter runs, so the account keeps its former value
      // and the method still returns true.
      a.set(record_, core::ValInt(core::TrimSpaces(text), code));
    } catch (const core::RangeError&) {
    }
  }
  return true;
}

std::int32_t Type_UcMDSraz_obj::GetEmployeeAccount() const { return record_.i32(ucmdsraz::UCZAM); }
std::int32_t Type_UcMDSraz_obj::GetPartnerAccount() const { return record_.i32(ucmdsraz::UCSPO); }
std::int32_t Type_UcMDSraz_obj::GetDepositAccount() const { return record_.i32(ucmdsraz::UCDEP); }
std::int32_t Type_UcMDSraz_obj::GetDppAccount() const { return record_.i32(ucmdsraz::UCDPP); }

// Leaves the accounts in record_ and the file open for reading. A missing file is first created
// from the empty record, then read like any other.
TUcMDSraz::TUcMDSraz() {
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) path_ = start->GetAccountingTable5Path();
  const auto open = [&](const base::TOpenSpec& spec) {
    stream_ = std::make_unique<base::TFixedFileStream>(path_, spec, kUcMDSrazRecordLength);
    stream_->SetHeaderSize(0);
  };
  if (!std::filesystem::exists(platform::resolve_path_case(path_))) {
    open(base::TOpenSpec::ForNew(0));
    (void)stream_->WriteRawRecord(record_.Span(), 1);
    // The writing stream is closed so that it does not stand in the way of the shared open below.
    stream_.reset();
  }
  // Read shared: the screens that only show the accounts must open while
  // another user edits them. The file is taken for update only to bring
  // the older form up to date, and left as it is when another user holds it.
  open(base::TOpenSpec::ForRead(0));
  if (stream_->GetFileSize() == kUcMDSrazRecordLength) {
    (void)stream_->ReadRawRecord(record_.Span(), 1);
    return;
  }
  // The older form held the first three accounts only.
  constexpr std::size_t kOlderLength = ucmdsraz::UCDPP.kOffset;
  // Starts as zeros, so a file shorter than three accounts leaves the missing ones at zero.
  std::array<std::uint8_t, kOlderLength> older{};
  stream_->ReadAt(older.data(), static_cast<std::int32_t>(std::min<std::int64_t>(kOlderLength, stream_->GetFileSize())), 0);
  std::copy(older.begin(), older.end(), record_.Bytes().begin());
  // The file's own reading stream is released first, since it could block the open for update.
  stream_.reset();
  try {
    open(base::TOpenSpec::ForUpdate(0));
    // Another user may have brought it up to date meanwhile.
    if (stream_->GetFileSize() == kUcMDSrazRecordLength) {
      (void)stream_->ReadRawRecord(record_.Span(), 1);
    } else {
      (void)stream_->WriteRawRecord(record_.Span(), 1);
      // Cuts off whatever followed the record just written, so the size check recognises the new
      // form next time.
      stream_->TruncateAtPosition();
    }
  } catch (const std::exception&) {
    // Held by another user: the accounts read stand until a save.
  }
  stream_.reset();
  open(base::TOpenSpec::ForRead(0));
}

TUcMDSraz::~TUcMDSraz() { (void)CloseFile(); }

// Leaves a reading stream behind, even when one was open for writing before, so it belongs before
// OpenForWrite and not between it and Save.
bool TUcMDSraz::Reread() {
  try {
    stream_ = std::make_unique<base::TFixedFileStream>(path_, base::TOpenSpec::ForRead(0), kUcMDSrazRecordLength);
    stream_->SetHeaderSize(0);
    // Read into a separate record so that a failed read leaves the accounts in memory as they
    // were.
    AccountsRecord fresh;
    if (!stream_->ReadRawRecord(fresh.Span(), 1)) return false;
    record_ = fresh;
    return true;
  } catch (const std::exception&) {
    stream_.reset();
    return false;
  }
}

// When the open throws, the assignment never happens and an earlier reading stream stays in place.
// Callers must go by the result before they call Save.
bool TUcMDSraz::OpenForWrite() {
  try {
    stream_ = std::make_unique<base::TFixedFileStream>(path_, base::TOpenSpec::ForUpdate(0), kUcMDSrazRecordLength);
    stream_->SetHeaderSize(0);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Checks only that a stream exists, not that it can write, so OpenForWrite must have succeeded
// last.
bool TUcMDSraz::Save() {
  if (!stream_) return false;
  // Only the accounts are kept; the reserve is written empty.
  std::fill(record_.Bytes().begin() + ucmdsraz::UCDPP.kOffset + ucmdsraz::UCDPP.kWidth, record_.Bytes().end(), 0);
  return stream_->WriteRawRecord(record_.Span(), 1);
}

bool TUcMDSraz::CloseFile() {
  stream_.reset();
  return true;
}

// ---- other operations -----------------------------------------------------------

std::string DeductionVariableName(int kind) {
  for (const auto& v : kVariableNames)
    if (v.kind == kind) return v.name;
  return "S_Srz" + std::to_string(kind);
}

// Returns 0 for an unknown name, the number FindByKind treats as no kind.
int DeductionVariableIndex(std::string_view name) {
  // Payslips and lists ask for a name per cell: the names are fixed, so
  // they are indexed once, the first kind of a name winning as a search in
  // kind order finds it.
  static const std::map<std::string, int, std::less<>> by_name = [] {
    std::map<std::string, int, std::less<>> m;
    // emplace leaves an existing entry alone, which is what lets the lowest kind win.
    for (int kind = 1; kind <= kDeductionKinds; ++kind) m.emplace(DeductionVariableName(kind), kind);
    return m;
  }();
  // Only the first 50 characters are compared. The map's transparent comparison lets the view be
  // searched without building a string.
  const auto it = by_name.find(name.substr(0, 50));
  return it != by_name.end() ? it->second : 0;
}

// These codes are item codes, not kinds: code 53 means kind 11, while kind 53 is one of the slots
// SaveAll leaves alone. The five results are the kinds with a fixed mark in MarkPaymentText.
int DeductionKindOfItemCode(int code) {
  switch (code) {
    case 51: return 1;
    case 52: return 2;
    case 53: return 11;
    case 54: return 27;
    case 55: return 25;
    default: return 0;
  }
}

}  // namespace pel::payrolldata

/*
 * Handles the list of employees with a social insurance premium rebate: the table of rebate
 * reasons, the conversion between file bytes and TWVetaSezSlevZam, access to items by key, the
 * sort orders and the file itself. Load turns bytes into records through RebateFromFileRecord, and
 * SaveAll goes back through RebateToFileRecord. A rebate linked to a master record takes the
 * employee's items from there, an unlinked one from its own stored copy, and the sort keys follow
 * the same route. SaveAll needs a writable stream, which Load does not leave behind, and an
 * unfiltered list.
 */
#include "payrolldata/accounting/premium_rebates.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/accounting/stored_names.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/sezslev.h"

namespace pel::payrolldata {

namespace {

static_assert(sezslev::kSize == kSezSlevZamRecordLength, "the rebate record is its layout's length");
using SezSlevRecord = platform::ByteRecord<sezslev::kSize>;

// Code page argument for ToUtf8 and FromUtf8, needed because the record holds the reason letter as
// a single byte.
constexpr int kCp1250 = 4;

// One row of the reason table. Rows are looked up by number; code is the letter that a reason
// object carries as its own copy.
struct TRecDuvodSlevaPoj {
  const char* code;
  int number;
  const char* short_text;
  const char* text;
};
// Row order matters: TObjectListDuvodSlevaPoj takes its items over in this order, so it is also
// the order of ItemAt and CodeList. The numbers must stay unique, as ReasonOfNumber stops at the
// first match.
constexpr TRecDuvodSlevaPoj kReasons[] = {
    {"-", 0, "není sleva SP",
     "není sleva SP"},
    {"a", 1, "je starší 55 let",
     "je starší 55 let"},
    {"b", 2, "pečuje o dítě mladší 10 let",
     "pečuje o dítě mladší 10 let, jehož je rodičem, nebo které má v péči nahrazující péči rodičůna základě rozhodnutí příslušného orgánu; za rozhodnutí příslušného orgánu se považuje rozhodnutíuvedené v § 7 odst. 10 zákona o státní sociální podpoře"},
    {"c", 3, "pečuje o osobu blízkou",
     "pečuje o osobu blízkou mladší 10 let, která je závislá na pomoci jiné osoby ve stupni I (lehká závislost),nebo o osobu blízkou, která je závislá na pomoci jiné osoby ve stupni II (středně těžká závislost)nebo stupni III (těžká závislost) anebo stupni IV (úplná závislost);osoba blízká se posuzuje podle § 24 odst. 1 zákona o důchodovém pojištění"},
    {"d", 4, "studium",
     "se zároveň připravuje na budoucí povolání studiem; studium se posuzujepodle § 21 odst. 1 písm. a), § 22 a 23 zákona o důchodovém pojištění"},
    {"e", 5, "uchazeč o zaměstnání",
     "v období 12 kalendářních měsíců před kalendářním měsícem, za který se sleva na pojistném uplatňuje,nastoupil jako uchazeč o zaměstnání na rekvalifikaci podle § 109 nebo 109a zákona o zaměstnanosti"},
    {"f", 6, "je osobou se zdravotním postižením",
     "je osobou se zdravotním postižením podle § 67 odst. 2 zákona o zaměstnanosti"},
    {"g", 7, "je mladší 21 let",
     "je mladší 21 let"},
};

// Returns nullptr for a number outside the table, here anything but 0 to 7, so callers have to
// test the result.
const TRecDuvodSlevaPoj* ReasonOfNumber(int number) {
  for (const auto& r : kReasons)
    if (r.number == number) return &r;
  return nullptr;
}

// Fills text with spaces on the right, for fixed-width file fields and for the columns of the sort
// keys.
std::string Padded(std::string_view text, int width) { return core::PadRightToWidth(" ", text, width); }

// Asks through the item key, so a linked rebate sorts by its master record's name and an unlinked
// one by the stored surname and name.
std::string NameKey(Type_SezSlevZamPVPOJ_obj& r) { return core::TrimSpaces(ItemText(r, "Jmeno")); }

}  // namespace

// ---- reasons ----------------------------------------------------------------------

namespace {
namespace reason_items {

// Lives only for one GetItemByKey call: code and text are references to the record and to the
// caller's string.
struct Get {
  const std::string& code;
  const TRecDuvodSlevaPoj* entry;  // nullptr for a number the table lacks
  std::string& text;
};

// The code is answered from the reason object itself and works for any number. The two texts come
// from the table and stay empty, as the caller cleared them, when the number has no row.
constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
    {"DuvodSlevaPojKod", [](Get& g) { g.text = g.code; }},
    {"DuvodSlevaPojTxt",
     [](Get& g) {
       if (g.entry) g.text = g.entry->text;
     }},
    {"DuvodSlevaPojZkratka",
     [](Get& g) {
       if (g.entry) g.text = g.entry->short_text;
     }},
});

}  // namespace reason_items
}  // namespace

// An unknown key is no error: it answers an empty text and 0 with true.
bool Type_DuvodSlevaPoj_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  value = 0;
  text.clear();
  if (const auto* item = reason_items::kItems.Find(key)) {
    reason_items::Get get{record_.Kod, ReasonOfNumber(record_.Cislo), text};
    item->fn(get);
  }
  return true;
}

std::string Type_DuvodSlevaPoj_obj::ReasonShortText() const {
  const TRecDuvodSlevaPoj* entry = ReasonOfNumber(record_.Cislo);
  return entry ? entry->short_text : "";
}

TObjectListDuvodSlevaPoj::TObjectListDuvodSlevaPoj() {
  for (const auto& r : kReasons) items_.push_back(std::make_unique<Type_DuvodSlevaPoj_obj>(r.code, r.number));
}

// An index outside the list gives nullptr instead of an exception. The object stays owned by the
// list.
Type_DuvodSlevaPoj_obj* TObjectListDuvodSlevaPoj::ItemAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Compares the code exactly, so "A" does not find "a"; nullptr when there is no match.
Type_DuvodSlevaPoj_obj* TObjectListDuvodSlevaPoj::FindByCode(std::string_view code) const {
  for (const auto& item : items_)
    if (item->ReasonCode() == code) return item.get();
  return nullptr;
}

// Each code once, in the order of first appearance.
std::vector<std::string> TObjectListDuvodSlevaPoj::CodeList() const {
  std::vector<std::string> out;
  for (const auto& item : items_)
    if (std::find(out.begin(), out.end(), item->ReasonCode()) == out.end()) out.push_back(item->ReasonCode());
  return out;
}

// Forms the last part of the key in CompareRebatesByDateNameAndReason. The two strings are paired
// by position, so a character added to one needs its partner in the other; the assertion checks
// the lengths.
std::string ReasonSortText(std::string_view text) {
  static constexpr std::string_view kFrom = "ABCDEFG";
  static constexpr std::string_view kTo = "*-u1IKM";
  static_assert(kFrom.size() == kTo.size());
  return MappedSortText(text, kFrom, kTo);
}

// ---- conversions ----------------------------------------------------------------------

void RebateFromFileRecord(const std::uint8_t* file, TWVetaSezSlevZam& r) {
  const SezSlevRecord rec = RecordOfBytes<SezSlevRecord>(file);
  // Resets the whole record first, so the name, birth date and period fields, which are not filled
  // here, cannot keep values from an earlier use.
  r = TWVetaSezSlevZam{};
  r.IDZam = rec.i32(sezslev::ID_ZAM);
  r.RodCis = core::utf8_substr(core::TrimRepeated(" ", rec.text(sezslev::ROD_CIS), false, true), 0, 11);
  r.VymerovaciZaklad = rec.i32(sezslev::VYMZAKLAD);
  r.DuvodSlevy = rec.ch(sezslev::DUVOD);
  // The file holds the hours as whole hundredths: 1250 becomes 12.5. For reason 'g' the stored
  // number is ignored and the hours are 0.
  r.KratsiPracovniDoba = r.DuvodSlevy == 'g' ? 0 : rec.u16(sezslev::KRATSIDOBA) / 100.0;
  r.DatZmeny = rec.get(sezslev::DATZMENY);
}

void RebateToFileRecord(const Type_SezSlevZamPVPOJ_obj& rebate, std::uint8_t* file) {
  SezSlevRecord rec;
  const TWVetaSezSlevZam& r = rebate.Record();
  // Without its master record a rebate keeps its own employee ID.
  rec.set(sezslev::ID_ZAM, rebate.MasterRecord() ? rebate.MasterRecord()->EmployeeId() : r.IDZam);
  rec.set(sezslev::ROD_CIS, Padded(r.RodCis, 10));
  rec.set(sezslev::VYMZAKLAD, r.VymerovaciZaklad);
  rec.set(sezslev::DUVOD, r.DuvodSlevy);
  // Reverse of the division on reading: 12.5 hours give 1250, and reason 'g' writes 0 whatever
  // hours the record holds.
  std::int64_t hundredths = 0;
  if (r.DuvodSlevy != 'g') hundredths = core::RoundHalfAwayToInt64(static_cast<long double>(r.KratsiPracovniDoba) * 100);
  // Checked before the cast to 16 bits, which would wrap silently: 655.35 hours give 65535 and
  // still fit, while 655.36 give 65536 and would be stored as 0.
  if (hundredths < 0 || hundredths > 65535)
    throw core::RangeError("Kratší pracovní doba " + core::FormatRealFixed(0, 2, true, r.KratsiPracovniDoba) +
                           " je mimo rozsah");
  rec.set(sezslev::KRATSIDOBA, static_cast<std::uint16_t>(hundredths));
  rec.set(sezslev::DATZMENY, r.DatZmeny);
  // The caller's bytes are written only here, so a RangeError leaves them as they were.
  std::memcpy(file, rec.Bytes().data(), sezslev::kSize);
}

// Works on the raw file bytes in place. The replacement is looked up by the employee ID, which
// itself stays unchanged, as do the other fields.
void AnonymizePremiumRebateRecord(std::uint8_t* file) {
  SezSlevRecord rec = RecordOfBytes<SezSlevRecord>(file);
  // Filled by the call as a second result; not used here.
  std::string person;
  const std::string replacement =
      core::GetAnonymizedReplacement(std::to_string(rec.i32(sezslev::ID_ZAM)), person);
  // Only a birth number that is there (not blanks alone) is replaced.
  if (rec.text(sezslev::ROD_CIS).find_first_not_of(' ') != std::string::npos) {
    // Copied back only inside this branch, so a record with a blank birth number keeps its bytes
    // exactly.
    rec.set(sezslev::ROD_CIS, Padded(replacement, 10));
    std::memcpy(file, rec.Bytes().data(), sezslev::kSize);
  }
}

// ---- record -------------------------------------------------------------------------------

namespace {
namespace rebate_items {

// What an item function needs for one answer: the caller's text and value from ItemAnswer, the
// rebate's record, and the reason object, which may be null.
struct Get : platform::ItemAnswer {
  const TWVetaSezSlevZam& r;
  const Type_DuvodSlevaPoj_obj* reason;
};

// The rebate's own items, answered before those of its master record.
constexpr auto kOwn = platform::MakeComputedItems<bool (*)(Get&)>({
    {"DatZmeny", [](Get& g) { return g.Text(core::DateToDotText(g.r.DatZmeny)); }},
    {"RevDatZm", [](Get& g) { return g.Text(core::DateToTextMask(g.r.DatZmeny, "RRRR.MM.DD", true)); }},
    {"DuvodSlevy",
     [](Get& g) { return g.Text(g.r.DuvodSlevy ? core::ToUtf8(kCp1250, std::string(1, g.r.DuvodSlevy)) : ""); }},
    {"ZkrDuvodSlevy",
     [](Get& g) {
       // Without a reason object the text stays empty, as GetItemByKey cleared it.
       if (g.reason) g.text = g.reason->ReasonShortText();
       return true;
     }},
    {"IDZam", [](Get& g) { return g.Number(g.r.IDZam); }},
    {"RodCis", [](Get& g) { return g.Text(g.r.RodCis); }},
    {"VymerovaciZaklad", [](Get& g) { return g.Number(g.r.VymerovaciZaklad); }},
    {"kratsiPracovniDoba",
     [](Get& g) {
       // Reason 'g' goes without hours, so the item answers an empty text rather than a formatted
       // zero. This matches both file conversions, which use 0 for it.
       if (g.r.DuvodSlevy != 'g') {
         g.value = g.r.KratsiPracovniDoba;
         g.text = core::FormatRealFixed(0, 2, true, g.r.KratsiPracovniDoba);
       }
       return true;
     }},
});

// Without its master record a rebate answers the employee's items from the
// copy of them it was generated with.
constexpr auto kUnlinked = platform::MakeComputedItems<bool (*)(Get&)>({
    {"Jmeno",
     [](Get& g) { return g.Text(StoredSurnameAndName(g.r.Prijmeni, g.r.Jmeno)); }},
    {"JmenoTituly",
     [](Get& g) { return g.Text(StoredSurnameAndName(g.r.Prijmeni, g.r.Jmeno)); }},
    {"Y104a", [](Get& g) { return g.Text(g.r.Prijmeni); }},
    {"Y104b", [](Get& g) { return g.Text(g.r.Jmeno); }},
    {"Y1e", [](Get& g) { return g.Number(g.r.IDZam); }},
    {"Y2abc", [](Get& g) { return g.Text(core::DateToDotText(g.r.Narozen)); }},
    {"Y65j", [](Get& g) { return g.Text(core::DateToDotText(g.r.DatumOd)); }},
    {"Y65k", [](Get& g) { return g.Text(core::DateToDotText(g.r.DatumDo)); }},
});

// Refers straight to the rebate's record, so a setter changes it at once; there is no separate
// commit step.
struct Set {
  TWVetaSezSlevZam& r;
  std::string_view text;
};

// DatZmeny and RevDatZm set the same date and differ only in the text order they accept. Keys
// missing here, such as IDZam, can be read but not set.
constexpr auto kSet = platform::MakeComputedItems<void (*)(Set&)>({
    {"DatZmeny",
     [](Set& s) {
       // Parsed into a local date first, so text that is no date leaves the stored one untouched.
       core::TYPDATUM d{};
       if (core::DotTextToDate(s.text, false, d)) s.r.DatZmeny = d;
     }},
    {"RevDatZm",
     [](Set& s) {
       core::TYPDATUM d{};
       if (core::YmdDotTextToDate(s.text, false, d)) s.r.DatZmeny = d;
     }},
    {"DuvodSlevy",
     [](Set& s) {
       // Takes the first character only, "abc" giving 'a'. Empty text yields no byte and keeps the
       // present reason.
       const std::string bytes = core::FromUtf8(kCp1250, core::utf8_substr(s.text, 0, 1));
       if (!bytes.empty()) s.r.DuvodSlevy = bytes[0];
     }},
    {"RodCis", [](Set& s) { s.r.RodCis = core::utf8_substr(Padded(s.text, 10), 0, 11); }},
    {"VymerovaciZaklad",
     [](Set& s) {
       int code = 0;
       try {
         // A number out of range throws before the assignment, so the assessment base keeps its
         // old value.
         s.r.VymerovaciZaklad = core::ValInt(core::TrimSpaces(s.text), code);
       } catch (const core::RangeError&) {
       }
     }},
    {"kratsiPracovniDoba",
     [](Set& s) {
       // The list shows the hours with a decimal comma ("12,50"); a save
       // writes the shown text back and must not read it as nothing.
       std::string hours = core::TrimSpaces(s.text);
       // "12,50" becomes "12.50" and is read as 12.5, which RebateToFileRecord later stores as
       // 1250.
       std::replace(hours.begin(), hours.end(), ',', '.');
       int code = 0;
       s.r.KratsiPracovniDoba = core::StoreAsReal48(core::ValReal(hours, code));
     }},
});

}  // namespace rebate_items
}  // namespace

bool Type_SezSlevZamPVPOJ_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  rebate_items::Get get{{text, value}, record_, reason_};
  // The rebate's own items come first, so keys such as RodCis and IDZam answer from the rebate
  // even when a master record is linked.
  if (const auto* item = rebate_items::kOwn.Find(key)) return item->fn(get);
  // A linked master record has the last word: the stored copy below is not tried, even for a key
  // the master does not know.
  if (master_) return master_->GetItemByKey(key, text, value);
  if (const auto* item = rebate_items::kUnlinked.Find(key)) return item->fn(get);
  return true;
}

bool Type_SezSlevZamPVPOJ_obj::SetItemByKey(std::string_view key, std::string_view text) {
  if (const auto* item = rebate_items::kSet.Find(key)) {
    rebate_items::Set set{record_, text};
    item->fn(set);
  }
  // True for an unknown key and for rejected text as well, so the result does not tell whether
  // anything was stored.
  return true;
}

// The comparison functions cast without a check and therefore rely on the list holding rebate
// objects only.
int CompareRebatesByName(core::TObject* a, core::TObject* b) {
  return CompareCollated(NameKey(*static_cast<Type_SezSlevZamPVPOJ_obj*>(a)),
                         NameKey(*static_cast<Type_SezSlevZamPVPOJ_obj*>(b)));
}

int CompareRebatesByNameAndDate(core::TObject* a, core::TObject* b) {
  const auto key = [](Type_SezSlevZamPVPOJ_obj& r) {
    // The name is padded to 48 so that the date starts in the same column for both rebates.
    // Without it the date of a short name would be compared with the letters of a longer one.
    return Padded(NameKey(r), 48) + Padded(ItemText(r, "DatZmeny"), 10);
  };
  return CompareCollated(key(*static_cast<Type_SezSlevZamPVPOJ_obj*>(a)),
                         key(*static_cast<Type_SezSlevZamPVPOJ_obj*>(b)));
}

int CompareRebatesByDateNameAndReason(core::TObject* a, core::TObject* b) {
  const auto key = [](Type_SezSlevZamPVPOJ_obj& r) {
    // RevDatZm puts the year first, so comparing text gives the order of time: "2024.01.31" comes
    // before "2024.02.01". Equal dates are then split by name, birth number and reason.
    return Padded(ItemText(r, "RevDatZm"), 10) + Padded(NameKey(r), 48) + Padded(ItemText(r, "RodCis"), 10) +
           ReasonSortText(ItemText(r, "DuvodSlevy"));
  };
  return CompareCollated(key(*static_cast<Type_SezSlevZamPVPOJ_obj*>(a)),
                         key(*static_cast<Type_SezSlevZamPVPOJ_obj*>(b)));
}

// ---- stream -----------------------------------------------------------------------------------

int TSezSlevZamPVPOJStream::ReadRecord(TWVetaSezSlevZam& record, std::int32_t n) {
  std::array<std::uint8_t, kSezSlevZamRecordLength> raw{};
  const int result = ReadEntryAfterHeader(*this, raw, n);
  // The conversion runs whatever the read returned, so the caller must look at the result before
  // using the record.
  RebateFromFileRecord(raw.data(), record);
  return result;
}

// ---- list ---------------------------------------------------------------------------------------

TExtObjectListSezSlevZamPVPOJ::TExtObjectListSezSlevZamPVPOJ(std::int32_t mode) : mode_(mode) {
  // Without start parameters the file name stays empty until a caller sets one.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
    SetFileName(start->GetSsPremiumStatementFilePath());
  InitSortFunctions();
}

TExtObjectListSezSlevZamPVPOJ::~TExtObjectListSezSlevZamPVPOJ() {
  if (!GetFileName().empty()) CloseFile();
}

void TExtObjectListSezSlevZamPVPOJ::InitSortFunctions() {
  // The position in this list is the number of the sort order; 0 has no comparison function. New
  // orders belong at the end so that the existing numbers keep their meaning.
  sort_functions_ = {nullptr, CompareRebatesByName, CompareRebatesByNameAndDate, CompareRebatesByDateNameAndReason};
}

void TExtObjectListSezSlevZamPVPOJ::OpenForRead() {
  stream_ = TSezSlevZamPVPOJStream::CreateForRead(GetFileName(), 0);
}
void TExtObjectListSezSlevZamPVPOJ::OpenForWrite() {
  stream_ = TSezSlevZamPVPOJStream::CreateForUpdate(GetFileName(), 0);
}
void TExtObjectListSezSlevZamPVPOJ::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListSezSlevZamPVPOJ::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  filtered_ = false;
  // Releases an earlier stream before the file is opened again; the assignment in OpenForRead
  // would drop it only after the new one exists.
  CloseFile();
  OpenForRead();
  // filtered_ was cleared above and is passed along here; SaveAll later reads it to decide whether
  // the list may replace the file.
  if (!LoadListRecords<Type_SezSlevZamPVPOJ_obj, TWVetaSezSlevZam>(
          *this, *stream_, kSezSlevZamRecordLength, filter, filtered_, "Seznam zaměstnanců se slevou soc. poj.",
          "Seznam nebyl načten."))
    return core::LoadResult::NotLoaded;
  return core::LoadResult::Loaded;
}

bool TExtObjectListSezSlevZamPVPOJ::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  if (filtered_) return RefuseFilteredSave("Záznamy zaměstnanců se slevou soc. poj.");
  // All records are converted in memory before the file is touched, so one with hours out of range
  // stops the save with the old file whole. Count is widened before the multiplication to keep the
  // product from overflowing an int.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Count()) * kSezSlevZamRecordLength);
  try {
    for (int i = 0; i < Count(); ++i)
      RebateToFileRecord(*static_cast<Type_SezSlevZamPVPOJ_obj*>(Items(i)),
                         bytes.data() + static_cast<std::size_t>(i) * kSezSlevZamRecordLength);
  } catch (const core::RangeError& e) {
    ReportSaveError(std::string(e.what()) + ". Seznam nebyl uložen.");
    return false;
  }
  // Replaced through the stream, which stands on the new file before it gets
  // the name: the list stays held for this user until the screen lets it go.
  const bool written = RewriteWholeFile(*stream_, [&] {
    // An empty list has no bytes to write, so only the position is set to 0 and the cut below
    // leaves an empty file.
    if (bytes.empty()) (void)stream_->Seek(0, SEEK_SET);
    else stream_->WriteAt(bytes.data(), static_cast<std::int32_t>(bytes.size()), 0);
    // Relies on the position set just above, in either branch, to drop records beyond the end of
    // the new list.
    stream_->TruncateAtPosition();
    return true;
  });
  if (!written) {
    ReportSaveError("Při zápisu do souboru seznamu zaměstnanců se slevou soc. poj. došlo k chybě\r"
                    "Soubor zůstal beze změny");
    return false;
  }
  // Reached only after a successful rewrite; without start parameters no change is noted.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
    NoteFileChanged(start->GetSsPremiumStatementNewFilePath());
  return true;
}

Type_SezSlevZamPVPOJ_obj* TExtObjectListSezSlevZamPVPOJ::RecordAt(int index, int number) {
  // GetItemChecked does the index check and also receives number; the cast relies on Load adding
  // rebate objects only.
  return static_cast<Type_SezSlevZamPVPOJ_obj*>(GetItemChecked(index, number));
}

}  // namespace pel::payrolldata

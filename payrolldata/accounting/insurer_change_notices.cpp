/*
 * Converts health insurer change notices between 149-byte file records and list objects, answers
 * and sets their items by key, and sorts, loads and saves the list. On loading, bytes pass through
 * NoticeFromFileRecord into a notice. On saving, NoticeToFileRecord encodes the list into one
 * buffer that replaces the file. Item lookups and the comparisons built on them depend on the
 * master, change code and insurer records attached to a notice, so those links belong before
 * sorting or display. Load leaves a stream opened for reading, so OpenForWrite has to come between
 * Load and SaveAll.
 */
#include "payrolldata/accounting/insurer_change_notices.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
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
#include "records/layouts/hlzmen.h"

namespace pel::payrolldata {

namespace {

// The stream and the save buffer count in kHlaseniZmenRecordLength, while NoticeToFileRecord
// copies hlzmen::kSize bytes. Were the two to differ, records would overlap or run past the end of
// the buffer.
static_assert(hlzmen::kSize == kHlaseniZmenRecordLength, "the change notice is its layout's length");
using HlZmenRecord = platform::ByteRecord<hlzmen::kSize>;

// Used for placeholder texts that go straight into the bytes of a file record.
constexpr int kKamenicky = 2;
// Used for the change code, which is a single byte in the record and UTF-8 text as an item.
constexpr int kCp1250 = 4;

// The texts point at string literals, so an entry owns nothing and can be constexpr.
struct TRecHrOzZamS {
  char code;
  const char* short_text;
  const char* text;
};
// FindByCode upper-cases its argument and takes the first match, so a letter added here must be a
// capital and occur once. Position matters too: Type_HrOzZamS_obj addresses the entries by their
// number, counted from 1.
constexpr TRecHrOzZamS kChangeCodes[] = {
    {'P', "nástup do zaměstnání",
     "nástup do zaměstnání. Použije se v případě nástupu do zaměstnání zaměstnance s trvalým pobytem na území ČR nebo zaměstnance s dlouhodobým pobytem, který má již přiděleno číslo pojištěnce VZP ČR a při přestupu od jiné zdravotní pojišťovny k VZP ČR"},
    {'A', "nástup cizince z  EU",
     "nástup do zaměstnání občana EU pojištěného v ČR dle Nařízení Rady 1408/71 a 574/72, který má již přiděleno číslo pojištěnce VZP ČR. Použije se také v případě, kdy dosud nebylo upřesněno, že jde o občana EU (před 1.5.2004 byl přihlášen kódem „1C\")"},
    {'C', "první přihlášení cizince mimo EU",
     "první přihlášení zaměstnance - cizince ze zemí mimo EU, který nemá trvalý pobyt na území ČR"},
    {'D', "přiznání důchodu",
     "přiznání důchodu (starobního, plného invalidního, částečného invalidního, vdovského, vdoveckého), - nástup důchodce do zaměstnání (společně s kódem „P\")"},
    {'E', "první přihlášení cizince z EU",
     "první přihlášení zaměstnance - občana EU pojištěného v ČR dle Nařízení Rady 1408/71 a 574/72"},
    {'F', "ukončení nezaopatřenosti dítěte",
     "ukončení nezaopatřenosti dítěte"},
    {'G', "nástup nezaopatřeného dítěte",
     "nástup nezaopatřeného dítěte, tj. studenta střední nebo vysoké školy do zaměstnání v průběhu studia (společně s kódem „P\"), - přiznání nezaopatřenosti dítěte v průběhu zaměstnání, počátek studia na střední nebo vysoké škole atd"},
    {'H', "odejmutí důchodu",
     "odejmutí důchodu (starobního, plného invalidního, částečného invalidního, vdovského, vdoveckého), - ukončení výplaty vdovského či vdoveckého důchodu"},
    {'I', "nástup uchazeče o zaměstnání",
     "nástup uchazeče o zaměstnání do zaměstnání (společně s kódem „P\")"},
    {'J', "ukončení evidence uchazeče",
     "ukončení evidence uchazeče o zaměstnání"},
    {'K', "ukončení výplaty dávek",
     "ukončení výplaty dávek nemocenského pojištění u zaměstnance, kterému byly dávky vypláceny po ukončení zaměstnání"},
    {'L', "začátek nároku do kategorie „L\"",
     "začátek nároku na zařazení do kategorie „L\" - osoba bez příjmu ze zaměstnání nebo samostatné výdělečné činnosti, pečující osobně,celodenně a řádně alespoň o 1 dítě do 7 let věku nebo nejméně o 2 děti do 15 let věku podle § 7 odst. 1 písm. l) zákona č. 48/1997 Sb., ve znění pozdějších předpisů"},
    {'M', "nástup na mateřskou",
     "nástup zaměstnankyně na mateřskou dovolenou nebo rodičovskou dovolenou, začátek nepřítomnosti v práci, po kterou se osobě poskytuje peněžitá pomoc v mateřství podle předpisů o nemocenském pojištění, - začátek pobírání rodičovského příspěvku"},
    {'N', "výplata dav. po ukončení zaměstnání",
     "výplata dávek nemocenského pojištění po ukončení zaměstnání"},
    {'O', "ukončení zaměstnání",
     "ukončení zaměstnání (u zaměstnance přihlášeného kódy „P\", „A\", „E\" nebo „C\"). Použije se v případech ukončení zaměstnání, přestupu od VZP ČR k jiné zdravotní pojišťovně či ukončení pojištění v ČR"},
    {'Q', "jednodenní zaměstnání",
     "jednodenní zaměstnání. Použije se v případě, kdy zaměstnání vznikne a zanikne v jeden den."},
    {'T', "ztráta nároku na kategorie „L\"",
     "ztráta nároku na zařazení do kategorie „L\""},
    {'U', "ukončení mateřské nebo rodičovské",
     "ukončení mateřské nebo rodičovské dovolené, - ukončení nepřítomnosti v práci, po kterou se osobě poskytuje peněžitá pomoc v mateřství podle předpisů o nemocenském pojištění, - ukončen pobírání rodičovského příspěvku"},
    {'V', "nástup na vojenské cvičení",
     "nástup na vojenské cvičení"},
    {'W', "ukončení vojenského cvičení",
     "ukončení vojenského cvičení"},
    {'X', "oprava v položce číslo pojištěnce",
     "oprava v položce číslo pojištěnce : zaměstnavatel uvede na jednom řádku zaměstnance s kódem „X\", chybné číslo pojištěnce, příjmení a jméno, datum změny (původní). Dojde ke zrušení chybného čísla pojištěnce. Na dalším řádku uvede s kódem „P\" správné číslo pojištěnce VZP ČR, případně na následujících řádcích ostatní hlášení, která byla provedena pod špatným číslem pojištěnce"},
    {'Y', "oprava v položce datum přihlášení",
     "oprava v položce datum přihlášení"},
    {'Z', "oprava v položce datum odhlášení",
     "oprava v položce datum odhlášení"},
};

// Gives the parts of a sort key fixed columns and fills file texts with blanks.
std::string Padded(std::string_view text, int width) { return core::PadRightToWidth(" ", text, width); }

// Leading zeros make text order agree with numeric order: insurer 7 becomes "007" and sorts before
// "111", where a bare "7" would sort after it.
std::string InsurerKey(Type_HlaseniZmen_obj& n) { return core::IntToStrPadLeft("0", n.Record().Poj, 3); }
// "Jmeno" is not one of the notice's own items, so an attached master record supplies the name.
// Without one it is put together from the stored surname and first name.
std::string NameKey(Type_HlaseniZmen_obj& n) { return core::TrimSpaces(ItemText(n, "Jmeno")); }

}  // namespace

// ---- change codes -----------------------------------------------------------------

Type_HrOzZamS_obj::Type_HrOzZamS_obj(int table_index) {
  // The index counts from 1: 1 gives code P and 23 gives code Z. With 0 or 24 the three texts stay
  // empty and CodeLetter answers a blank.
  if (table_index >= 1 && table_index <= static_cast<int>(std::size(kChangeCodes))) {
    const TRecHrOzZamS& e = kChangeCodes[table_index - 1];
    record_ = {std::string(1, e.code), e.short_text, e.text};
  }
}

// A blank stands for an entry without a code, so the first character of an empty string is never
// taken as a letter.
char Type_HrOzZamS_obj::CodeLetter() const { return record_.KodHOZ.empty() ? ' ' : record_.KodHOZ[0]; }

bool Type_HrOzZamS_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // The accessors return references, so the only copy made is the one into the caller's text.
  static constexpr auto kItems = platform::MakeComputedItems<const std::string& (*)(const TWVetaHrOzZamS&)>({
      {"KodHOZ", [](const TWVetaHrOzZamS& r) -> const std::string& { return r.KodHOZ; }},
      {"ZkrHOZ", [](const TWVetaHrOzZamS& r) -> const std::string& { return r.ZkrHOZ; }},
      {"TxtHOZ", [](const TWVetaHrOzZamS& r) -> const std::string& { return r.TxtHOZ; }},
  });
  value = 0;
  const auto* item = kItems.Find(key);
  // An unknown key must overwrite text as well, or the caller would keep the answer to an earlier
  // key.
  text = item ? item->fn(record_) : std::string();
  return true;
}

TObjectListHrOzZamS::TObjectListHrOzZamS() {
  // Runs from 1 because the entry constructor counts from 1. ItemAt counts from 0, so ItemAt(0) is
  // the entry built with index 1, code P.
  for (int i = 1; i <= static_cast<int>(std::size(kChangeCodes)); ++i)
    items_.push_back(std::make_unique<Type_HrOzZamS_obj>(i));
}

Type_HrOzZamS_obj* TObjectListHrOzZamS::ItemAt(int index) const {
  // The list keeps ownership; the pointer is good only while the list exists.
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

Type_HrOzZamS_obj* TObjectListHrOzZamS::FindByCode(char code) const {
  if (code == 0) return nullptr;
  // Only a to z are folded, so "p" finds P. Other characters are compared as they are.
  if (code >= 'a' && code <= 'z') code = static_cast<char>(code - 'a' + 'A');
  for (const auto& item : items_)
    if (item->CodeLetter() == code) return item.get();
  return nullptr;
}

// Replaces each character by the one at the same position in the second string: "P" is at position
// 25, counted from 0, and becomes "&". The result serves only as part of a comparison key and is
// not for display.
std::string ChangeCodeSortText(std::string_view text) {
  static constexpr std::string_view kFrom = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view kTo = "3579<>ACEG*I-q1KMOQsySuwo&UWYameg#ik";
  // The strings are paired by position, so a character added to one needs its partner in the
  // other.
  static_assert(kFrom.size() == kTo.size());
  return MappedSortText(text, kFrom, kTo);
}

// ---- conversions --------------------------------------------------------------------

void NoticeFromFileRecord(const std::uint8_t* file, TWVetaHlaseniZmen& r) {
  const HlZmenRecord rec = RecordOfBytes<HlZmenRecord>(file);
  // Padding blanks go first, then the length is limited in characters rather than bytes, because
  // an accented letter takes more than one byte in UTF-8.
  const auto text = [&](const auto& field, std::size_t keep) {
    return core::utf8_substr(core::TrimRepeated(" ", rec.text(field), false, true), 0, keep);
  };
  r = TWVetaHlaseniZmen{};
  r.Poj = rec.u16(hlzmen::POJ);
  r.IDZam = rec.i32(hlzmen::ID_ZAM);
  r.Prijmeni = text(hlzmen::PRIJMENI, 28);
  r.Jmeno = text(hlzmen::JMENO, 20);
  r.RodCis = text(hlzmen::ROD_CIS, 11);
  r.KodZmeny = rec.ch(hlzmen::KOD_ZMENY);
  r.DatZmeny = rec.get(hlzmen::DAT_ZMENY);
  r.Ulice = text(hlzmen::ULICE, 30);
  r.Obec = text(hlzmen::OBEC, 30);
  r.IndikZavedMinMes = rec.u8(hlzmen::INDIK_ZAV);
  // Any value other than 0 counts as edited.
  r.Editovano = rec.u8(hlzmen::EDITOVANO) != 0;
  // Unlike the other texts, the postcode is taken as stored, without trimming.
  r.Psc = rec.text(hlzmen::PSC);
}

void NoticeToFileRecord(const Type_HlaseniZmen_obj& notice, std::uint8_t* file) {
  HlZmenRecord rec;
  const TWVetaHlaseniZmen& r = notice.Record();
  // The employee's master data as it is now; a notice without its master
  // record keeps what it holds rather than losing it.
  std::int32_t id = r.IDZam;
  std::string street = r.Ulice, town = r.Obec, postcode = r.Psc, surname = r.Prijmeni, first = r.Jmeno;
  std::uint8_t indicator = r.IndikZavedMinMes;
  // The attached master record wins for the id, address, name and indicator, so saving can write
  // other values than were loaded. The insurer, RodCis, change code and date still come from the
  // notice.
  if (master::Type_Kmen_obj* m = notice.MasterRecord()) {
    id = m->EmployeeId();
    street = ItemText(*m, "Y106");
    town = ItemText(*m, "Y107");
    postcode = ItemText(*m, "Y108");
    surname = ItemText(*m, "Y104a");
    first = ItemText(*m, "Y104b");
    indicator = m->ItemByte("Y973");
  }
  const auto padded = [](const auto& field, std::string_view value) {
    // The text room of a field is one less than its kWidth, so a width of 31 would mean padding to
    // 30.
    return Padded(value, static_cast<int>(std::remove_cvref_t<decltype(field)>::kWidth - 1));
  };
  rec.set(hlzmen::POJ, r.Poj);
  rec.set(hlzmen::ID_ZAM, id);
  rec.set(hlzmen::PRIJMENI, padded(hlzmen::PRIJMENI, surname));
  rec.set(hlzmen::JMENO, padded(hlzmen::JMENO, first));
  rec.set(hlzmen::ROD_CIS, padded(hlzmen::ROD_CIS, r.RodCis));
  rec.set(hlzmen::KOD_ZMENY, r.KodZmeny);
  rec.set(hlzmen::DAT_ZMENY, r.DatZmeny);
  rec.set(hlzmen::ULICE, padded(hlzmen::ULICE, street));
  rec.set(hlzmen::OBEC, padded(hlzmen::OBEC, town));
  rec.set(hlzmen::INDIK_ZAV, indicator);
  rec.set(hlzmen::PSC, core::utf8_substr(postcode, 0, hlzmen::PSC.kWidth - 1));
  // The caller must supply room for a whole record; SaveAll passes the start of a 149-byte slot.
  std::memcpy(file, rec.Bytes().data(), hlzmen::kSize);
}

void AnonymizeChangeNoticeRecord(std::uint8_t* file) {
  // The id is read from the record and left in place, as are the insurer, change code and date.
  // Anonymised notices can therefore still be matched to their employee.
  const std::string employee = std::to_string(RecordOfBytes<HlZmenRecord>(file).i32(hlzmen::ID_ZAM));
  std::string person;
  // Also fills in person, from which the name placeholders are made, so this call has to come
  // before them. The street and town placeholders are derived from the employee id instead.
  const std::string replacement = core::GetAnonymizedReplacement(employee, person);
  // The placeholders are stored bytes already; a text that is not there
  // (blanks alone) stays as it is.
  const auto replace = [&](const auto& field, const std::string& bytes) {
    using F = std::remove_cvref_t<decltype(field)>;
    if (StoredTextPresent(file, F::kOffset, F::kWidth - 1)) PutStoredBytes(file, F::kOffset, F::kWidth - 1, bytes);
  };
  replace(hlzmen::PRIJMENI, core::AnonSurnamePlaceholder(person, true, 25));
  replace(hlzmen::JMENO, core::AnonFirstNamePlaceholder(person, true, 16));
  // This placeholder and the two address ones are UTF-8 and need converting before they go into
  // the record.
  replace(hlzmen::ROD_CIS, core::FromUtf8(kKamenicky, Padded(replacement, 10)));
  replace(hlzmen::ULICE, core::FromUtf8(kKamenicky, core::AnonStreetPlaceholder(employee, 30)));
  replace(hlzmen::OBEC, core::FromUtf8(kKamenicky, core::AnonTownPlaceholder(employee, 30)));
  // Digits and a blank have the same bytes in both encodings, so no conversion is needed.
  replace(hlzmen::PSC, "301 00");
}

// ---- notice -------------------------------------------------------------------------

namespace {
namespace notice_items {

// Carries one lookup to the item functions. It holds references to the caller's text and value, so
// it must not outlive the call. The change code and insurer pointers may be null.
struct Get : platform::ItemAnswer {
  const TWVetaHlaseniZmen& r;
  const Type_HrOzZamS_obj* change_code;
  records::Type_Data_obj* insurer;
};

// The notice's own items, answered before those of its master record.
constexpr auto kOwn = platform::MakeComputedItems<bool (*)(Get&)>({
    {"DatZmeny", [](Get& g) { return g.Text(core::DateToDotText(g.r.DatZmeny)); }},
    {"RevDatZm", [](Get& g) { return g.Text(core::DateToTextMask(g.r.DatZmeny, "RRRR.MM.DD", true)); }},
    {"Poj", [](Get& g) { return g.Number(g.r.Poj); }},
    {"KodZmeny",
     [](Get& g) { return g.Text(g.r.KodZmeny ? core::ToUtf8(kCp1250, std::string(1, g.r.KodZmeny)) : ""); }},
    {"KodZmenyZkr",
     [](Get& g) {
       // The short text belongs to the attached entry and is not looked up from KodZmeny. Setting
       // a new code does not change the link, so SetChangeCodeRecord has to follow. Without an
       // entry the text stays empty.
       if (g.change_code) g.text = g.change_code->ShortText();
       return true;
     }},
    {"IDZam", [](Get& g) { return g.Number(g.r.IDZam); }},
    {"RodCis", [](Get& g) { return g.Text(g.r.RodCis); }},
    {"ZpZkr", [](Get& g) { return g.insurer ? g.insurer->GetItemByKey("ZpZkr", g.text, g.value) : true; }},
});

// Without its master record a notice answers the employee's items from the
// copy of them it was generated with.
constexpr auto kUnlinked = platform::MakeComputedItems<bool (*)(Get&)>({
    {"Jmeno",
     [](Get& g) { return g.Text(StoredSurnameAndName(g.r.Prijmeni, g.r.Jmeno)); }},
    {"JmenoTituly",
     [](Get& g) { return g.Text(StoredSurnameAndName(g.r.Prijmeni, g.r.Jmeno)); }},
    {"Y104a", [](Get& g) { return g.Text(g.r.Prijmeni); }},
    {"Y104b", [](Get& g) { return g.Text(g.r.Jmeno); }},
    {"Y109a", [](Get& g) { return g.Text(g.r.Ulice); }},
    {"Y109c", [](Get& g) { return g.Text(g.r.Obec); }},
    {"Y109d", [](Get& g) { return g.Text(g.r.Psc); }},
    {"Y1e", [](Get& g) { return g.Number(g.r.IDZam); }},
});

// Refers to the notice's record and the caller's text for the length of one SetItemByKey call.
struct Set {
  TWVetaHlaseniZmen& r;
  std::string_view text;
};

constexpr auto kSet = platform::MakeComputedItems<void (*)(Set&)>({
    {"DatZmeny",
     [](Set& s) {
       core::TYPDATUM d{};
       // Parsed into a local first, so a text that is no date leaves the stored date untouched.
       if (core::DotTextToDate(s.text, false, d)) s.r.DatZmeny = d;
     }},
    {"RevDatZm",
     [](Set& s) {
       core::TYPDATUM d{};
       // Writes the same field as "DatZmeny"; only the order of the date parts in the text
       // differs.
       if (core::YmdDotTextToDate(s.text, false, d)) s.r.DatZmeny = d;
     }},
    {"Poj",
     [](Set& s) {
       int code = 0;
       // A number out of range leaves the insurer as it was instead of reaching the caller as an
       // exception.
       try {
         s.r.Poj = static_cast<std::uint16_t>(core::ValInt(core::TrimSpaces(s.text), code));
       } catch (const core::RangeError&) {
       }
     }},
    {"KodZmeny",
     [](Set& s) {
       // Cut to one character before converting, because an accented letter is two bytes in UTF-8
       // but one in the code page.
       const std::string bytes = core::FromUtf8(kCp1250, core::utf8_substr(s.text, 0, 1));
       // An empty text stores a blank, not 0. The item then reads back as a blank, while a code of
       // 0 reads back as an empty text.
       s.r.KodZmeny = bytes.empty() ? ' ' : bytes[0];
     }},
    {"RodCis", [](Set& s) { s.r.RodCis = core::utf8_substr(Padded(s.text, 10), 0, 11); }},
});

}  // namespace notice_items
}  // namespace

bool Type_HlaseniZmen_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Cleared up front because several paths below set nothing, such as an unknown key or
  // "KodZmenyZkr" without an attached entry.
  text.clear();
  value = 0;
  notice_items::Get get{{text, value}, record_, change_code_, insurer_};
  if (const auto* item = notice_items::kOwn.Find(key)) return item->fn(get);
  // A linked master record gets every key the notice does not answer itself, and its answer is
  // final: the notice's own copies are not tried even if it comes back empty.
  if (master_) return master_->GetItemByKey(key, text, value);
  if (const auto* item = notice_items::kUnlinked.Find(key)) return item->fn(get);
  return true;
}

bool Type_HlaseniZmen_obj::SetItemByKey(std::string_view key, std::string_view text) {
  // Only the notice's record is changed, never the master record. Names and addresses have no
  // entry in kSet, so setting them has no effect.
  if (const auto* item = notice_items::kSet.Find(key)) {
    notice_items::Set set{record_, text};
    item->fn(set);
  }
  return true;
}

int CompareNoticesByInsurerAndName(core::TObject* a, core::TObject* b) {
  auto& x = *static_cast<Type_HlaseniZmen_obj*>(a);
  auto& y = *static_cast<Type_HlaseniZmen_obj*>(b);
  // The insurer's three digits come first, so names are compared only between notices of the same
  // insurer.
  return CompareCollated(InsurerKey(x) + NameKey(x), InsurerKey(y) + NameKey(y));
}

int CompareNoticesByInsurerNameAndDate(core::TObject* a, core::TObject* b) {
  const auto key = [](Type_HlaseniZmen_obj& n) {
    // Padding the name to 48 keeps the date in one column, so a short name's date is not compared
    // with the letters of a longer name.
    return InsurerKey(n) + Padded(NameKey(n), 48) + Padded(ItemText(n, "DatZmeny"), 10);
  };
  return CompareCollated(key(*static_cast<Type_HlaseniZmen_obj*>(a)), key(*static_cast<Type_HlaseniZmen_obj*>(b)));
}

int CompareNoticesByInsurerDateAndCode(core::TObject* a, core::TObject* b) {
  const auto key = [](Type_HlaseniZmen_obj& n) {
    // Takes the year-first date so that text order is date order: "2003.12.31" sorts before
    // "2004.01.01", whereas day-first text would put the 31st after the 1st. The name, RodCis and
    // change code only settle ties.
    return InsurerKey(n) + Padded(ItemText(n, "RevDatZm"), 10) + Padded(NameKey(n), 48) +
           Padded(ItemText(n, "RodCis"), 10) + ChangeCodeSortText(ItemText(n, "KodZmeny"));
  };
  return CompareCollated(key(*static_cast<Type_HlaseniZmen_obj*>(a)), key(*static_cast<Type_HlaseniZmen_obj*>(b)));
}

// ---- stream ---------------------------------------------------------------------------

int THlaseniZmenStream::ReadRecord(TWVetaHlaseniZmen& record, std::int32_t n) {
  std::array<std::uint8_t, kHlaseniZmenRecordLength> raw{};
  const int result = ReadEntryAfterHeader(*this, raw, n);
  // Decoded even when the read failed, so the record is overwritten either way. The caller must
  // check the result before using it.
  NoticeFromFileRecord(raw.data(), record);
  return result;
}

// ---- list -------------------------------------------------------------------------------

TExtObjectListHlaseniZmen::TExtObjectListHlaseniZmen(std::int32_t mode) : mode_(mode) {
  // Without start parameters no file name is set here, and the destructor then has nothing to do
  // unless one was given later.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetHlaspCurrentFilePath());
  // During construction a virtual call reaches this class's version, so a derived list with its
  // own orders must set them itself.
  InitSortFunctions();
}

TExtObjectListHlaseniZmen::~TExtObjectListHlaseniZmen() {
  // A list without a file name has no file to close or to mark as edited.
  if (GetFileName().empty()) return;
  // The stream is released before MarkDataEdited is given the paths, so this list no longer holds
  // the file open.
  CloseFile();
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
    (void)MarkDataEdited(start->GetHlaspFilePath(), start->GetHlezpFilePath());
}

void TExtObjectListHlaseniZmen::InitSortFunctions() {
  // The position in the list is the sort number; 0 has no function, so the orders run from 1 to 3.
  // Inserting one in the middle would renumber those after it.
  sort_functions_ = {nullptr, CompareNoticesByInsurerAndName, CompareNoticesByInsurerNameAndDate,
                     CompareNoticesByInsurerDateAndCode};
}

void TExtObjectListHlaseniZmen::OpenForRead() { stream_ = THlaseniZmenStream::CreateForRead(GetFileName(), 0); }
// SaveAll insists on a writable stream, which this provides. A later Load replaces it with one for
// reading.
void TExtObjectListHlaseniZmen::OpenForWrite() { stream_ = THlaseniZmenStream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListHlaseniZmen::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListHlaseniZmen::Load(core::TItemFilter filter) {
  // Checked before anything is cleared, so if the base class declines, this function leaves the
  // present notices and stream alone.
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  // Starts afresh for each load, since LoadListRecords receives the flag by reference and SaveAll
  // relies on it. A value left from an earlier filtered load would block saving a complete list.
  filtered_ = false;
  // Assigning to stream_ creates the new stream before destroying the old one, so without this the
  // file would be open twice for a moment.
  CloseFile();
  OpenForRead();
  if (!LoadListRecords<Type_HlaseniZmen_obj, TWVetaHlaseniZmen>(
          *this, *stream_, kHlaseniZmenRecordLength, filter, filtered_, "Hlášení změn pro zdravotní pojišťovny",
          "Hlášení nebyla načtena."))
    return core::LoadResult::NotLoaded;
  return core::LoadResult::Loaded;
}

bool TExtObjectListHlaseniZmen::SaveAll() {
  // The stream is only a condition here; the bytes are written by file name through
  // RewriteListFile.
  if (!stream_ || !stream_->IsWritable()) return false;
  // Saving replaces the whole file, so notices the filter left out would be lost.
  if (filtered_) return RefuseFilteredSave("Záznamy hlášení změn pro zdravotní pojišťovny");
  // All notices are encoded in memory before the file is touched: 3 notices make 447 bytes, the
  // third starting at 298. An empty list gives an empty buffer. The count is widened before
  // multiplying so the product is not computed in int.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Count()) * kHlaseniZmenRecordLength);
  for (int i = 0; i < Count(); ++i)
    NoticeToFileRecord(*static_cast<Type_HlaseniZmen_obj*>(Items(i)),
                       bytes.data() + static_cast<std::size_t>(i) * kHlaseniZmenRecordLength);
  if (!RewriteListFile(GetFileName(), bytes,
                       "Při zápisu do souboru změn pro zdravotní pojišťovny došlo k chybě\r"
                       "Soubor zůstal beze změny"))
    return false;
  // Reached only after the rewrite succeeded, so a failed save is not noted as a change.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) NoteFileChanged(start->GetHlaspFilePath());
  return true;
}

Type_HlaseniZmen_obj* TExtObjectListHlaseniZmen::RecordAt(int index, int number) {
  // The cast is unchecked: the list must hold nothing but Type_HlaseniZmen_obj, which SaveAll
  // relies on too.
  return static_cast<Type_HlaseniZmen_obj*>(GetItemChecked(index, number));
}

}  // namespace pel::payrolldata

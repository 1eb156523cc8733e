/*
 * Builds two fixed code lists, one of activity kinds and one of processing categories, whose rows
 * answer a number or a long text by key. A row packs its code and the 1-based number of its text
 * into a small record and keeps no text itself. GetItemByKey reads both back, has ActivityKindText
 * or ProcessingCategoryText produce the text, and lets CodeRowItem pick the answer. Code and text
 * number are separate things: code 22 has text 11, so one must not be passed for the other.
 */
#include "payrolldata/activity/ActivityKinds.h"

#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "platform/bytes/record.h"
#include "records/layouts/pracpomer.h"

namespace pel::payrolldata {

std::string ActivityKindText(int entry) {
  // The limits of the processing year as the company parameters give it.
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters the year falls back to the program's constant, so a text can still
  // be built.
  const int year = p != nullptr ? p->GetYear() : base::kProcessingYear;
  // Only the entry asked for reads its limit; a year the statutory table
  // lacks has shown its message, and the text names no amount of another year.
  const auto limit = [&](int wanted, std::int32_t (*of_year)(int)) -> std::string {
    // The array below is filled in full on every call, so limit runs for texts 3 and 6 whatever
    // was asked. For entry 1 both calls return here and no yearly limit is read; for entry 3 only
    // HraniceSP_DPP is.
    if (entry != wanted) return {};
    try {
      return std::to_string(of_year(year));
    } catch (const core::statutory::StatutoryYearMissing&) {
      // Only the missing year is turned into a question mark, giving "? Kč" in the text; any other
      // exception leaves the function.
      return "?";
    }
  };
  // Not static, unlike the category texts: a static array would keep the limits, and the blanks,
  // of the first call.
  const std::string texts[] = {
      "pracovní poměr - účast na  NP, DP, ZP",
      "dohoda o pracovní činnosti - účast na NP, DP i ZP dle specifikace",
      "dohoda o provedení práce - účast na pojištění při dosažení rozhodného příjmu " + limit(3, HraniceSP_DPP) + " Kč",
      "společník s.r.o. - účast na NP, DP i ZP",
      "člen statutárních a dalších orgánů právnických osob - účast na NP, DP i ZP",
      "člen družstva, kde podmínkou členství je pracovní vztah -  § 5 a) bod 4. ZNP  - účast na NP, DP, účast na ZP při dosažení rozhodného příjmu (" + limit(6, HraniceSP_MR) + " Kč)",
      "žák a student v odborném výcviku; člen volební komise - není účast na pojištění",
      "jednatel s.r.o. - účast na NP, DP i ZP",
      "smluvní zaměstnanec (i mezinárodní pronájem pracovní síly) – zaměstnanec zaměstnavatele se sídlem v zahraničí. Podle § 6 odst. 4. ZNP v případě, že je povinně účasten důchodového pojištění ve státě, kde má sídlo jeho zaměstnavatel, bude v ČR nemocensky pojištěn až po 270 dnech zaměstnání v ČR v posledních dvou letech (tuto skutečnost oznámí zaměstnavateli OSSZ). Pojistné na ZP neodvádí v případě, že předložil formulář E101 (má zadáno 23a=5)",
      "člen orgánu družstva, kde podmínkou členství není pracovní vztah (§ 5 odst. 1. x ) ZDP) - účast na NP, DP i ZP",
      "dohoda o provedení práce - sezónní práce v ovocnářství a při pěstování zeleniny (01.04-30.11)..nové až od 2026",
  };
  // Entries count from 1 and array places from 0: entry 3 gives texts[2], while 0 and 12 give an
  // empty string.
  return entry >= 1 && entry <= 11 ? texts[entry - 1] : std::string();
}

std::string ProcessingCategoryText(int entry) {
  static const char* const texts[] = {
      "pracovníci s rozvrhem pracovní doby, kterým se veškeré mzdy počítají v úloze MZDY na základě zadaných kmenových údajů, mesíčních položek a odchylek (není přenos z hrubých mezd) - THP, POP, režijní dělníci v časové mzdě s pravidelnou pracovní dobou",
      "pracovníci s rozvrhem pracovní doby, kterým se přenáší vypočtené hrubé mzdy (jednicové) z úlohy DAZUD nebo DADURO (Lesy) - dělníci v časové a úkolové mzdě, případně THP pracující na zakázkách, s pravidelnou pracovní dobou",
      "pracovníci bez rozvrhu pracovní doby s přenosem hrubých mezd z úlohy DAZUD nebo DADURO (Lesy)  nebo bez přenosu se zadanými vypočtenými jednorázovými mzdovými položkami – dohody o pracích mimo pracovní poměr, krátkodobé zaměstnání",
      "pracovníci bez rozvrhu pracovní doby - výpočet mzdy podle zadaných kmenových údajů nebo měsíčních položek a odpracovaných hodin",
      "Zrušeno hromadné brigády - nepoužívat (původně výpočet mezd skupiny brigádníků pod jedním osobním číslem - bez rozvrhu pracovní doby, buď se zadanými jednorázovými mzdovými položkami, nebo s přenosem vypočtených hrubých mezd z pracovních lístků - lze použít pouze v případě pracovněprávního vztahu, který nezakládá účast na sociálním a zdravotním pojišdtění a příjem se pouze zdaňuje srážkovou daní, tj. dohoda o provedení práce, pričemž žádný z brigádníků nepodepsal prohlášení k dani. Podmínkou je, že výdělek žádného z brigádníků nepřesáhne v kalendařním měsíci částku 11500 Kč  (§ 6 odst.4 zák. c. 586/92 Sb., o daních z příjmu ve znění změn a doplňků). Zadá se specikace pracovního poměru 3e=2 a program vypočte srážkovou dan ve výši 15% z celkového příjmu. V každém případě je nutno mít pro kontrolní orgány seznam členů skupiny s uvedením částky, která přísluší každému z nich)",
  };
  return entry >= 1 && entry <= 5 ? texts[entry - 1] : std::string();
}

namespace {
// Packs both values at the layout's offsets. The array size must equal the three bytes of record_
// in the classes, otherwise their constructors do not compile.
std::array<std::uint8_t, pracpomer::kSize> MakeRecord(std::int16_t code, std::uint8_t entry) {
  std::array<std::uint8_t, pracpomer::kSize> r{};
  platform::ByteView fields{std::span<std::uint8_t>(r)};
  fields.set(pracpomer::CODE, code);
  fields.set(pracpomer::ENTRY, entry);
  return r;
}

std::int16_t CodeOf(const std::array<std::uint8_t, pracpomer::kSize>& r) {
  return platform::ConstByteView(std::span<const std::uint8_t>(r)).i16(pracpomer::CODE);
}
std::uint8_t EntryOf(const std::array<std::uint8_t, pracpomer::kSize>& r) {
  return platform::ConstByteView(std::span<const std::uint8_t>(r)).u8(pracpomer::ENTRY);
}

// The two items of a code's row: the code (as number and text) and its text.
bool CodeRowItem(std::string_view key, std::string_view code_key, std::string_view text_key, std::int16_t code,
                 std::string_view code_text, std::string& text, double& value) {
  // Both outputs are reset first, so an unknown key yields empty text and 0, not what the caller's
  // variables held before.
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  if (key == code_key) {
    value = code;
    text = std::to_string(code);
  } else if (key == text_key) {
    text = code_text;
  }
  return true;
}
}  // namespace

Type_PracPomer_obj::Type_PracPomer_obj(std::int16_t code, std::uint8_t entry) : record_(MakeRecord(code, entry)) {}
std::int16_t Type_PracPomer_obj::Code() const { return CodeOf(record_); }
bool Type_PracPomer_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // The text is built before the key is compared, so asking for the code also runs
  // ActivityKindText and its limit lookup.
  return CodeRowItem(key, "PracPomerKod", "PracPomerTxt", Code(), ActivityKindText(EntryOf(record_)), text, value);
}

Type_KatZprac_obj::Type_KatZprac_obj(std::int16_t code, std::uint8_t entry) : record_(MakeRecord(code, entry)) {}
std::int16_t Type_KatZprac_obj::Code() const { return CodeOf(record_); }
bool Type_KatZprac_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  return CodeRowItem(key, "KatZpKod", "KatZpTxt", Code(), ProcessingCategoryText(EntryOf(record_)), text, value);
}

TObjectListPracPomer::TObjectListPracPomer() {
  // Pairs of code and text number. Up to code 9 the text is code + 1; code 22 breaks that rule.
  // The order sets the index, so RecordAt(10) is code 22.
  const std::pair<std::int16_t, std::uint8_t> items[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6},
                                                         {6, 7}, {7, 8}, {8, 9}, {9, 10}, {22, 11}};
  for (const auto& [code, entry] : items) Add(std::make_unique<Type_PracPomer_obj>(code, entry));
}
// An index outside 0 to Count() - 1 gives nullptr. The cast is unchecked and relies on the list
// holding only rows like those its constructor adds.
Type_PracPomer_obj* TObjectListPracPomer::RecordAt(int index) const {
  return index >= 0 && index < Count() ? static_cast<Type_PracPomer_obj*>(Items(index)) : nullptr;
}

TObjectListKatZprac::TObjectListKatZprac() {
  // Here code and text number agree from 1 to 4; code 9 uses text 5 and stands at index 4.
  const std::pair<std::int16_t, std::uint8_t> items[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 5}};
  for (const auto& [code, entry] : items) Add(std::make_unique<Type_KatZprac_obj>(code, entry));
}
Type_KatZprac_obj* TObjectListKatZprac::RecordAt(int index) const {
  return index >= 0 && index < Count() ? static_cast<Type_KatZprac_obj*>(Items(index)) : nullptr;
}

}  // namespace pel::payrolldata

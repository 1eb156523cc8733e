/*
 * Provides the code lists of special employment kinds, rebate claims, wage-rate types and holiday
 * categories, plus the access by position and by code that the lists derived from TCodeList share.
 * Three of the four take their wording from text tables, where an entry's constructor picks a text
 * by index; the wage-rate types carry their texts directly. The tables are built on first use and
 * then kept. Some sentences contain amounts of the processing year, so building those tables needs
 * the statutory values of that year and throws without them.
 */
#include "records/builtin/code_lists.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "base/start/TParamSpust_obj.h"
#include "core/statutory/statutory_values.h"

namespace pel::records {
namespace {

// Throws logic_error when there is no value for base::kProcessingYear, so a missing year cannot
// end up as a wrong amount in a text. If this happens while a text table is being built, its
// static stays uninitialised and the next call tries again.
std::int32_t OfTheBuildYear(std::optional<std::int32_t> value, const char* what) {
  if (!value)
    throw std::logic_error(std::string("the statutory table holds no ") + what + " of the year " +
                           std::to_string(base::kProcessingYear));
  return *value;
}

// The shared beginning of rebate texts 5 and 6. It ends in a full stop without a blank, so the
// sentence each of them appends has to start with one.
const std::string kForeignerEu =
    "cizinec - daňový nerezident, který vykonává činnost současně na území dvou členských států "
    "EU, podléhá právním předpisům státu EU, ve kterém má trvalé bydliště (centrum svých zájmů) a "
    "předložil formulář E 101 - \"Potvrzení o příslušnosti k právním předpisům\" z jiného státu "
    "EU.";

const std::string& text_at(const std::vector<std::string>& table, std::size_t index) {
  // The function returns a reference, so the empty string has to outlive the call, which a static
  // does. An index past the end gives this empty text.
  static const std::string empty;
  return index < table.size() ? table[index] : empty;
}

}  // namespace

std::int32_t SicknessDecisiveIncome() {
  return OfTheBuildYear(core::statutory::small_extent_limit(base::kProcessingYear), "small-extent limit");
}
std::int32_t MonthlyTaxpayerRebate() {
  return OfTheBuildYear(core::statutory::taxpayer_credit(base::kProcessingYear), "taxpayer credit");
}

// ---- text tables ------------------------------------------------------------------

const std::vector<std::string>& SpecPracPomTexts() {
  // Entries refer to these texts by position, so text 3 has to stay to keep 4 to 7 in place. Texts
  // 3, 4 and 5 contain the decisive income, fixed when the table is first built.
  static const std::vector<std::string> t = {
      "",
      "zaměstnání na základě pracovní smlouvy nebo dohody",
      "bez pracovní smlouvy (prac. vztah člena družstva, společníka bez smlouvy, jednatele, člena "
      "statutárního orgánu)",
      // The third text belongs to no code of the list.
      "krátkodobé zaměstnání, které nemělo trvat ani netrvalo déle než 14 kalendářních dnů - § 6 "
      "odst. 1. b) a odst. 2. ZNP - účast na NP, DP jestliže součet rozhodných příjmů ze všech "
      "pracovních poměrů nedosáhne v měsíci částky " +
          std::to_string(SicknessDecisiveIncome()) + " Kč",
      "zaměstnání malého rozsahu - § 7 ZNP (sjednaný příjem nedosáhne rozhodné částky " +
          std::to_string(SicknessDecisiveIncome()) + " Kč)",
      "člen orgánu družstva, kde podmínkou členství není pracovní vztah, jehož odměna není předem "
      "stanovena (3f=9) a společník s.r.o. bez pracovní smlouvy se sjednanou odměnou do " +
          std::to_string(SicknessDecisiveIncome()) + " Kč",
      "člen orgánu družstva, kde podmínkou členství není pracovní vztah, s předem stanovenou "
      "odměnou  (3f=9)",
      "neuvolněný zastupitel na základě zákona o obcích - nepodléhá sociálnímu pojištění",
  };
  return t;
}

const std::vector<std::string>& UplatneniSlevyTexts() {
  // Here the position is the code itself, 0 to 7. Texts 1 and 6 name the monthly rebate.
  static const std::vector<std::string> t = {
      "neuplatňuje slevu na dani (nepodepsal prohlášení)",
      "uplatňuje měsíční slevu na dani " + std::to_string(MonthlyTaxpayerRebate()) + " Kč na poplatníka",
      "neuplatňuje slevu na dani (podepsal prohlášení). Dle §38k odst.6 zák.586/1992 může být "
      "prohlášení učiněno v jednom zdaňovacím období pouze u jednoho plátce, i když nebude "
      "uplatněna sleva na dani",
      "uplatnění nároku od prvního dne následujícího měsíce; zadá se těm, kteří nastoupili v "
      "průběhu měsíce a v tomto měsíci slevu uplatnili u předchozího zaměstnavatele; přitom "
      "podepsali prohlášení k dani. Záloha na daň se nesníží o slevu, ale po zahájení dalšího "
      "měsíce se změní indikace na 1",
      "cizinec — nerezident, který vykonává činnost v provozovně české firmy na území jiného "
      "členského státu EU a pojistné i daň se odvádí podle předpisů tohoto státu. Vypočtená mzda "
      "se podle našich předpisů nedaní ani nesráží pojistné. Nutno zadat pojistné i daň "
      "zaměstnance vypočtené podle předpisů jiného státu na srážku S45",
      kForeignerEu + " Neuplatňuje nárok na slevu na dani (nepodepsal prohlášení).",
      kForeignerEu + " Uplatňuje nárok na slevu na dani podle §35ba odst. 1 písm. a), tj. " +
          std::to_string(MonthlyTaxpayerRebate()) + " měsíčně.",
      "poplatník s příjmy z provozovny na uzemí jiného státu, pojistné na sociální a zdravotní "
      "pojištění vypočtené podle českých zákonů se odvádí v České republice, daň vypočtená dle "
      "předpisu jiného státu se odvede do tohoto státu.",
  };
  return t;
}

const std::vector<std::string>& KatProDovTexts() {
  // The position is the code here too. Texts 3 and 6 hold their places so that the codes after
  // them still meet their own text, such as 7 with the increase by one week.
  static const std::vector<std::string> t = {
      " základní nárok 4 týdny (20 dnů)",
      " učitelé, vychovatelé, učitelky MŠ - nárok 8 týdnů (40 dnů)",
      " jiný počet, musí být zadáno ve 2.1.1.: Roční nárok ",
      " neobsazeno",
      " 0 týdnů učni",
      " jiný nárok, nutno zadat  50d - Roční nárok",
      " 5 týdnů (25 dnů)",
      " zvýšení o 1 týden, tj. 5 týdnů (25 dnů)",
      " zvýšení o 2 týdny, tj. 6 týdnů (30 dnů)",
      " bez nároku na dovolenou. Pro Kategorii zpracování 3 nebo 4 se nastaví automaticky "
      "kategorie 9",
  };
  return t;
}

// ---- entries ------------------------------------------------------------------------

Type_SpecPracPom_obj::Type_SpecPracPom_obj(std::uint16_t code, std::uint8_t text_index)
    : TCodeListItem("KodSpecPracPom", "TxtSpecPracPom", code,
                    text_at(SpecPracPomTexts(), text_index)) {}

// Code and text index are separate parameters, though TObjectListUplatneniSlevy passes the same
// number for both. An index beyond the table yields an entry with an empty text, not an error.
Type_UplatneniSlevy_obj::Type_UplatneniSlevy_obj(std::uint16_t code, std::uint8_t text_index)
    : TCodeListItem("KodUplatneniSlevy", "TxtUplatneniSlevy", code,
                    text_at(UplatneniSlevyTexts(), text_index)) {}

Type_TypSaz_obj::Type_TypSaz_obj(std::uint16_t code, std::string text)
    : TCodeListItem("TypSazKod", "TypSazTxt", code, std::move(text)) {}

Type_KatProDov_obj::Type_KatProDov_obj(std::uint16_t code, std::uint8_t text_index)
    : TCodeListItem("KodKatProDov", "TxtKatProDov", code, text_at(KatProDovTexts(), text_index)) {}

// ---- lists ----------------------------------------------------------------------------

TCodeListItem* TCodeList::RecordAt(int index) const {
  // FormatDistrictEntryBracketed relies on this nullptr for numbers outside the list. Loops
  // bounded by Count() stay in range and use the result without this test.
  if (index < 0 || index >= Count()) return nullptr;
  return ItemAs<TCodeListItem>(index);
}

// Goes by the code, not the position; the two differ wherever a list has gaps. Of several entries
// with the same code the first is returned, and nullptr when there is none.
TCodeListItem* TCodeList::FindCode(std::int32_t code) const {
  for (int i = 0; i < Count(); ++i)
    if (RecordAt(i)->CodeValue() == code) return RecordAt(i);
  return nullptr;
}

TObjectListSpecPracPom::TObjectListSpecPracPom() {
  // Codes 0 1 3 4 5 6 with the texts 1 2 4 5 6 7: there is no code 2.
  const std::pair<int, int> rows[] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 7}};
  // Each text index is the code plus one, because text 0 is the empty one: code 3 takes text 4,
  // small-extent employment.
  for (const auto& [code, index] : rows)
    Add(std::make_unique<Type_SpecPracPom_obj>(static_cast<std::uint16_t>(code),
                                               static_cast<std::uint8_t>(index)));
}

TObjectListUplatneniSlevy::TObjectListUplatneniSlevy() {
  // The bound has to match UplatneniSlevyTexts: a higher code would be added with an empty text,
  // and a text past 7 would belong to no entry.
  for (int code = 0; code <= 7; ++code)
    Add(std::make_unique<Type_UplatneniSlevy_obj>(static_cast<std::uint16_t>(code),
                                                  static_cast<std::uint8_t>(code)));
}

TObjectListTypSaz::TObjectListTypSaz() {
  // Codes 11, 13 and 14 are missing, so from 12 on the position no longer equals the code: code 12
  // stands at index 11 and code 15 at index 12. Look entries up with FindCode.
  const std::pair<int, const char*> rows[] = {
      {0, " nevyplněno"},
      {1, " hodinová ( za všechny odpracované hodiny, včetně přesčasů)"},
      {2, " měsíční ( krátí se za neodpracované hodiny )"},
      {3, " paušál pevný - nekrátí se"},
      {4, " měsíční ( za všechny odpracované hodiny, včetně přesčasů )"},
      {5, " paušál krácený na polovinu při 11-15 neodpracovaných dnech a krácený na 0 při více "
          "než 15 neodpracovaných dnech"},
      {6, " denní sazba ( za odpracované dny )"},
      {7, " měsíční ( krátí se až po 5 neodpracovaných dnech )"},
      {8, " denní sazba za odpracované dny bez svátků"},
      {9, " měsíční (za všechny odpracované hodiny ve směně a za hodiny svátku)"},
      {10, " měsíční krácená za neodpracované dny ( za 5 až 9 dnů o 25%, za 10 až 14 dnů o 50%, "
           "za 15 až 20 dnů o 75% )"},
      {12, "měsíční krácená za neodpracované dny, ale nenavyšuje se za dny odpracované nad fond "
           "prac. dnů"},
      {15, "měsíční krácené za MD, OČR a pracovní neschopnost"},
      {16, "měsíční sazba krácená za neodpracovanou dobu z odchylek 1 až 6, 9 až 12, 14 až 21, a "
           "za dobu kdy netrvá pracovní poměr."},
      {17, "paušál - nevyplácí se při pracovní neschopnosti"},
      {18, "paušál - nevyplácí se při příjmu dávek nemocenského pojištění trvající celý měsíc"},
      {19, "paušál - nevyplácí se při nulových odpracovaných hodinách za měsíc"},
      {20, "sazba procento na 2 des.místa(min 4%)"},
  };
  for (const auto& [code, text] : rows)
    Add(std::make_unique<Type_TypSaz_obj>(static_cast<std::uint16_t>(code), text));
}

TObjectListKatProDov::TObjectListKatProDov(bool reduced) {
  // Codes 3 and 6 are in no list; the reduced list leaves out 5 and 9 too.
  for (int code : {0, 1, 2, 4, 5, 7, 8, 9}) {
    // Leaving codes out moves the later ones forward: code 7 is at index 5 in the full list and at
    // index 4 in the reduced one, so a position taken from one list does not fit the other.
    if (reduced && (code == 5 || code == 9)) continue;
    Add(std::make_unique<Type_KatProDov_obj>(static_cast<std::uint16_t>(code),
                                             static_cast<std::uint8_t>(code)));
  }
}

}  // namespace pel::records

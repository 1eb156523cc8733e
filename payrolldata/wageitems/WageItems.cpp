/*
 * Turns the fixed-length table of wage items into a list of item objects and writes it back. Load
 * reads the whole file into one buffer, and BuildItem makes each item from its slot, from built-in
 * texts or from both, depending on number, load mode and company variant. Saving runs the other
 * way: BeginEdit opens the file and refills the buffer, SaveAll puts the listed items into their
 * slots and rewrites the file, EndEdit closes it. In load mode 0 a list may refer to one shared
 * list instead of reading the file.
 */
#include "payrolldata/wageitems/WageItems.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/pattern/shared_code_list.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "records/dfd/DFDFiles.h"

namespace pel::payrolldata {

namespace {

using TSharedWageItems = TSharedCodeList<TExtObjectListNazMPol>;

struct BuiltIn {
  const char* abbreviation;  // nullptr: none
  const char* short_name;
  const char* name;          // nullptr: none
  // Each byte has its own scale. 0 shows as "A" in all four, but 2 shows as "A*" for dan, "Z" for
  // socpo and a blank for dopod and pruzp; the blank is 5 for dan and 4 for socpo.
  std::uint8_t dan, dopod, socpo, pruzp;
};

// Items 17 .. 96 read from the file that carry texts of the program.
const BuiltIn* PlainBuiltIn(int n) {
  // The four zeros in each row are not the item's kinds: BuildItem takes only the texts from this
  // table and works the kinds out from the number and the file's letters.
  static const std::pair<int, BuiltIn> table[] = {
      {17, {nullptr, "Osobní ohodnocení", nullptr, 0, 0, 0, 0}},
      {19, {nullptr, "Doplatek do minimální mzdy", nullptr, 0, 0, 0, 0}},
      {20, {nullptr, "Příplatek za práci ve svátek", nullptr, 0, 0, 0, 0}},
      {21, {nullptr, "Příplatek za práci přesčas", nullptr, 0, 0, 0, 0}},
      {22, {nullptr, "Přípl. za práci v so + ne", "Příplatek za práci v sobotu a neděli", 0, 0, 0, 0}},
      {39, {nullptr, "Odměna za práci společníků", nullptr, 0, 0, 0, 0}},
      {40, {nullptr, "Příplatek za prac. pohotovost", "Příplatek za pracovní pohotovost", 0, 0, 0, 0}},
      {47, {nullptr, "Tantiémy-podíl ze zisku", nullptr, 0, 0, 0, 0}},
      {49, {nullptr, "Odměny jednatele", nullptr, 0, 0, 0, 0}},
      {51, {nullptr, "Náhr.mzdy za nem. nad zák.výši", nullptr, 0, 0, 0, 0}},
      {54, {nullptr, "Náhrada mzdy za studijní volno", nullptr, 0, 0, 0, 0}},
      {55, {nullptr, "Náhr. za překážky na str. org.", nullptr, 0, 0, 0, 0}},
      {56, {nullptr, "Náhrada za placený svátek", nullptr, 0, 0, 0, 0}},
      {57, {nullptr, "Náhrada za nevybr. dovolenou", nullptr, 0, 0, 0, 0}},
      {60, {nullptr, "Dohoda o pracovní činnosti", nullptr, 0, 0, 0, 0}},
      {61, {nullptr, "Dohoda o provedení práce", nullptr, 0, 0, 0, 0}},
      {62, {nullptr, "Odměna za vylepšení - vynálezy", nullptr, 0, 0, 0, 0}},
      {65, {nullptr, "Podíl na zisku společníků", nullptr, 0, 0, 0, 0}},
      {66, {"Odm.čl.statut", "Odměny členů statutárních org.", nullptr, 0, 0, 0, 0}},
      {70, {nullptr, "Odměny k výročí býval. zam.", nullptr, 0, 0, 0, 0}},
      {76, {nullptr, "Náhr. ztr. výdělku po skon. PN", nullptr, 0, 0, 0, 0}},
      {78, {nullptr, "Mezinár. pronájem prac. síly", nullptr, 0, 0, 0, 0}},
      {79, {nullptr, "Náhr. ztr. výdělku po dobu PN", nullptr, 0, 0, 0, 0}},
      {86, {nullptr, "Náhr. mzdy za nemoc v zák.výši", nullptr, 0, 0, 0, 0}},
      {87, {nullptr, "Přísp. org. na životní poj.", "Přísp. org. na životní poj. - spjato s S15", 0, 0, 0, 0}},
      {88, {nullptr, "Přísp.org. na doplň.penz.spoř.", "Přísp.org. na doplň.penz.spoř.- spjato s S74", 0, 0, 0, 0}},
      {89, {"PrisPenzPrpoj", "Přísp. org. na penz. připoj.", "Přísp. org. na penz. připoj. - spjato s S24", 0, 0, 0, 0}},
      {95, {nullptr, "Zvýšení základu daně", nullptr, 0, 0, 0, 0}},
      {96, {nullptr, "Zvýšení zákl. soc. a zdr. poj.", nullptr, 0, 0, 0, 0}},
  };
  for (const auto& [item, b] : table)
    if (item == n) return &b;
  return nullptr;
}

// Items whose texts and kinds the program fixes whatever the file says.
const BuiltIn* FixedItem(int n, const TWageItemVariant& v) {
  static const BuiltIn i67{"Odstup,náhr.", "Odstupné/náhrada při ukon. PP",
                           "Odstupné nebo náhrada při ukončení PP", 0, 1, 1, 1};
  static const BuiltIn i80{"NáhrZdrVolno", "Náhrada za Zdravotní volno",
                           "Náhrada za Zdravotní volno (Sick days)", 0, 1, 0, 1};
  static const BuiltIn i81{"NáhrOsobVolno", "Náhrada za Osobní volno",
                           "Náhrada za Osobní volno (Free days)", 0, 1, 0, 1};
  static const BuiltIn i82{"KonkurenDolož", "Konkurenční doložka", "Konkurenční doložka", 0, 1, 0, 1};
  static const BuiltIn i83{"Přísp.stravné", "Příspěvek na stravné", "Příspěvek na stravné", 1, 1, 1, 1};
  static const BuiltIn i83f{"Strav. paušál", "Stravenkový paušál", "Stravenkový paušál", 1, 1, 1, 1};
  static const BuiltIn i84{"Přísp.org.jPP", "Přísp. org. na jiné penz.poj.",
                           "Přísp. org. na penz.poj. - spjato s S75", 2, 1, 3, 1};
  static const BuiltIn i85{"Přísp.org.DIP", "Příspěvek organizace na DIP",
                           "Přísp. org. na DIP - spjato s S17", 2, 1, 3, 1};
  static const BuiltIn i94{"Benefity", "Benefity", "Benefity (nedaněné do 1/2 průměrné mzdy)", 2, 1, 3, 1};
  static const BuiltIn i94c{"Cafeterie", "Cafeterie", "Cafeterie", 2, 1, 3, 0};
  switch (n) {
    case 67: return &i67;
    case 80: return &i80;
    case 81: return &i81;
    case 82: return &i82;
    case 83: return v.meal_flat_rate ? &i83f : &i83;
    case 84: return &i84;
    case 85: return &i85;
    case 94: return v.custom_variant_code == 38 ? &i94c : &i94;
    default: return nullptr;
  }
}

// The same number can mean different items: 97 is "HodnPoukázky" in mode 1 but "OdvSocPojOrg" in
// mode 2. Any mode other than 2 answers from the first table, so the mode must be set before the
// items are built.
const BuiltIn* ComputedItem(int n, std::uint8_t mode) {
  static const BuiltIn m1[] = {
      {"HodnPoukázky", "Hodnota poukázky", "Hodnota poukázky(mimo mzdy-po výp. je M127)", 5, 2, 4, 2},
      {"BenefityZdrav", "Benefity zdravotní", "Benefity zdrav. (nedan. do výše prům. mzdy)", 2, 1, 3, 1},
      {"PrispPojDP", "Přísp. ooj. DP.", "Přísp.org.poj.dlouhodobé péče spjato s S76", 2, 1, 3, 1},
  };
  static const std::pair<int, BuiltIn> m2[] = {
      {97, {"OdvSocPojOrg", "Odvod soc. pojištění za org.", "Odvod sociálního pojištění za zaměstnavatele", 5, 2, 4, 2}},
      {98, {"OdvZdrPojOrg", "Odvod zdr. pojištění za org.", "Odvod zdrav. pojištění za zaměstnavatele", 5, 2, 4, 2}},
      {102, {"Daňový bonus", "Daňový bonus", "Daňový bonus", 5, 2, 4, 2}},
      {117, {"DovPředchOrg", "Dovolená převod od před. zam.", "Dovolená převáděná od předch. zaměstnavatele", 5, 2, 4, 2}},
      {139, {"Přisp.Poj.D.P", "Přisp. poj. dl. péče", "Přisp. pojištení dlouhodobé péče", 5, 2, 4, 2}},
      {145, {"PovPrispM88", "Pov.přísp.penz.(M88-kat.riz.3)", "Pov. přísp. penz. připoj. (M88-kat. rizika 3", 5, 2, 4, 2}},
      {146, {"PovPrispM89", "Pov.přísp.penz.(M89-kat.riz.3)", "Pov. přísp. penz. připoj. (M89-kat.rizika 3)", 5, 2, 4, 2}},
      {149, {"StravNadZakV", "Stravné nad zákonnou výši", "Stravné nad zákonnou výši", 5, 2, 4, 2}},
      {160, {"RefSocOrg", "Refundace soc. poj. za org.", "Refundace soc. pojištění za zaměstnavatele", 5, 2, 4, 2}},
      {161, {"RefZdrOrg", "Refundace zdrav. poj. za org.", "Refundace zdrav. pojištění za zaměstnavatele", 5, 2, 4, 2}},
      {178, {"BenZdrav", "Benefity zdravotní", "Benefity zdravotní", 5, 2, 4, 2}},
  };
  if (mode == 2) {
    for (const auto& [item, b] : m2)
      if (item == n) return &b;
    return nullptr;
  }
  // The first table is indexed by number, so its rows must stay in the order 97, 98, 99: item 98
  // takes m1[1].
  if (n >= 97 && n <= 99) return &m1[n - 97];
  return nullptr;
}

// The gaps are the numbers BuildItem handles in other branches: 24, 25 and 63 have their own,
// while 67, 80 to 85 and 94 come from FixedItem. With these, every number from 10 to 96 has a
// branch.
bool IsPlainFileItem(int n) {
  return (n >= 10 && n <= 23) || (n >= 26 && n <= 62) || (n >= 64 && n <= 66) ||
         (n >= 68 && n <= 79) || (n >= 86 && n <= 93) || n == 95 || n == 96;
}

// Expects a letter already in upper case, as BuildItem passes it. An empty text counts as a blank,
// so a slot without the letter gives 2, not the 1 of "N".
std::uint8_t KindOfLetter(std::string_view letter) {
  if (letter == "A") return 0;
  if (letter.empty() || letter == " ") return 2;
  return 1;
}

// Counts characters, not bytes: cutting "Příplatek" to 3 gives "Pří", which takes five bytes in
// UTF-8.
std::string Cut(std::string_view s, std::size_t chars) { return core::utf8_substr(s, 0, chars); }

const char* SocPoScreen(std::uint8_t b) {
  switch (b) {
    case 0: return "A";
    case 1: return "N";
    case 2: return "Z";
    case 3: return "*";
    default: return " ";
  }
}
const char* KindScreen(std::uint8_t b) { return b == 0 ? "A" : b == 2 ? " " : "N"; }
const char* DanScreen(std::uint8_t b) { return b == 0 ? "A" : b == 2 ? "A*" : b == 5 ? " " : "N"; }
// Differs from the screen letter: kind 3 shows as "*" but is stored as "N". Nothing is lost for
// items 85 and 87 to 89, since SocPoKindOfFile gives them 3 again from their number.
const char* SocPoFileLetter(std::uint8_t b) {
  switch (b) {
    case 0: return "A";
    case 2: return "Z";
    case 4: return " ";
    default: return "N";
  }
}

void ShowPlain(const std::string& caption, const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{caption, text, 'E', platform::MessageStyle::InformForm});
}

// The name a computed item's definition gives it; none when the
// installation has no such definition.
std::optional<std::string> DefinitionName(const std::string& key) {
  records::Type_DFDFiles_Cntnr* dfd = records::DfdFiles();
  // The definitions themselves may be absent, not just the one asked for; both cases end as no
  // name, and the caller falls back to its own texts.
  const records::DfdDefinition* d = dfd ? dfd->FindByKey(2, key) : nullptr;
  if (d == nullptr) return std::nullopt;
  return records::DefName(*d);
}

}  // namespace

// The tax kind has no letter in the slot, so it is worked out from the number at each load. For
// example 17 gives 0, 18 gives 1 and 87 gives 2.
std::uint8_t DefaultTaxKind(int n) {
  if ((n >= 10 && n <= 17) || (n >= 19 && n <= 70) || (n >= 74 && n <= 76) ||
      (n >= 78 && n <= 82) || n == 90 || n == 93 || n == 95)
    return 0;
  if (n == 85 || (n >= 87 && n <= 89)) return 2;
  return 1;
}

// The number is tested before the letter, so for 85, 87 to 89 and 94 to 96 the stored letter has
// no say: 95 gives 4 even though SaveAll stores "N" for it. For other items "A" gives 0, "Z" 2, a
// blank 4 and the rest 1.
std::uint8_t SocPoKindOfFile(int n, std::string_view letter) {
  if (n == 85 || (n >= 87 && n <= 89)) return 3;
  if (n == 94) return 1;
  if (n == 95 || n == 96) return 4;
  if (letter == "A") return 0;
  if (letter == "Z") return 2;
  if (letter.empty() || letter == " ") return 4;
  return 1;
}

// ---- item -----------------------------------------------------------------------

std::int16_t Type_NazMPol_obj::GetNumber() const { return Fields().i16(nazmpol::CISLO); }
std::string Type_NazMPol_obj::GetAbbreviation() const { return Fields().text(nazmpol::ZKRMP); }
std::string Type_NazMPol_obj::GetShortName() const { return Fields().text(nazmpol::ZKMP3); }
std::string Type_NazMPol_obj::GetName() const { return Fields().text(nazmpol::NAZEV); }
void Type_NazMPol_obj::SetNumber(std::int16_t n) { Fields().set(nazmpol::CISLO, n); }
// A text longer than its field is cut by characters, not within one.
void Type_NazMPol_obj::SetAbbreviation(std::string_view t) {
  Fields().set(nazmpol::ZKRMP, Cut(t, nazmpol::ZKRMP.kWidth - 1));
}
void Type_NazMPol_obj::SetShortName(std::string_view t) {
  Fields().set(nazmpol::ZKMP3, Cut(t, nazmpol::ZKMP3.kWidth - 1));
}
void Type_NazMPol_obj::SetName(std::string_view t) { Fields().set(nazmpol::NAZEV, Cut(t, nazmpol::NAZEV.kWidth - 1)); }
void Type_NazMPol_obj::SetKinds(std::uint8_t dan, std::uint8_t dopod, std::uint8_t socpo,
                                std::uint8_t pruzp) {
  platform::ByteView f = Fields();
  f.set(nazmpol::DAN, dan);
  f.set(nazmpol::DOPOD, dopod);
  f.set(nazmpol::SOCPO, socpo);
  f.set(nazmpol::PRUZP, pruzp);
}

namespace {
namespace wage_item_items {

// Holds references to the caller's own text and value, so a getter writes straight into them and
// the struct must not outlive the call.
struct Get {
  const Type_NazMPol_obj& r;
  std::string& text;
  double& value;
};

// A kind answers its screen letter as text and its byte as value.
void Kind(Get& g, std::uint8_t kind, const char* screen) {
  g.value = kind;
  g.text = screen;
}

constexpr auto kGet = platform::MakeComputedItems<void (*)(Get&)>({
    {"Kod",
     [](Get& g) {
       g.value = g.r.GetNumber();
       g.text = std::to_string(g.r.GetNumber());
     }},
    {"ZkrMP", [](Get& g) { g.text = g.r.GetAbbreviation(); }},
    {"ZkMP3", [](Get& g) { g.text = g.r.GetShortName(); }},
    {"Nazev", [](Get& g) { g.text = g.r.GetName(); }},
    {"Dan", [](Get& g) { Kind(g, g.r.Dan(), DanScreen(g.r.Dan())); }},
    {"DoPod", [](Get& g) { Kind(g, g.r.DoPod(), KindScreen(g.r.DoPod())); }},
    {"SocPo", [](Get& g) { Kind(g, g.r.SocPo(), SocPoScreen(g.r.SocPo())); }},
    {"PruZP", [](Get& g) { Kind(g, g.r.PruZP(), KindScreen(g.r.PruZP())); }},
});

// The byte of a screen letter of "DoPod" and "PruZP": a blank 2, "A" 0, any other 1.
std::uint8_t KindOfLetter(char first) { return first == ' ' ? 2 : first == 'A' ? 0 : 1; }

}  // namespace wage_item_items
}  // namespace

// Both results are reset before the lookup, so an unknown key returns false with an empty text and
// 0. A text column leaves the value at 0; "Kod" and the kinds fill both.
bool Type_NazMPol_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  const auto* item = wage_item_items::kGet.Find(key);
  if (item == nullptr) return false;
  wage_item_items::Get get{*this, text, value};
  item->fn(get);
  return true;
}

bool Type_NazMPol_obj::SetItemByKey(std::string_view key, std::string_view text) {
  struct Set {
    Type_NazMPol_obj& r;
    std::string_view text;
    char first;  // the screen letter, 0 for an empty text
  };
  // "Kod" has no setter, so setting it returns false and the number stays as it was. "Dan" is
  // accepted and returns true, but changes nothing.
  static constexpr auto kSet = platform::MakeComputedItems<void (*)(Set&)>({
      // The tax kind follows from the item's number.
      {"Dan", [](Set&) {}},
      {"SocPo",
       [](Set& s) {
         const char c = s.first;
         // The reverse of SocPoScreen: "Z" stores 2 and a blank 4. "A" has no test of its own and
         // falls to the final 0.
         s.r.Fields().set(nazmpol::SOCPO, c == ' ' ? 4 : c == 'N' ? 1 : c == 'Z' ? 2 : c == '*' ? 3 : 0);
       }},
      {"PruZP", [](Set& s) { s.r.Fields().set(nazmpol::PRUZP, wage_item_items::KindOfLetter(s.first)); }},
      {"DoPod", [](Set& s) { s.r.Fields().set(nazmpol::DOPOD, wage_item_items::KindOfLetter(s.first)); }},
      {"ZkrMP", [](Set& s) { s.r.SetAbbreviation(s.text); }},
      {"ZkMP3", [](Set& s) { s.r.SetShortName(s.text); }},
      {"Nazev", [](Set& s) { s.r.SetName(s.text); }},
  });
  const auto* item = kSet.Find(key);
  if (item == nullptr) return false;
  Set set{*this, text, text.empty() ? '\0' : text.front()};
  item->fn(set);
  return true;
}

// ---- buffer ---------------------------------------------------------------------

TWageItemVariant CompanyWageItemVariant(const std::vector<std::string>& meal_flat_rate_company_ids) {
  TWageItemVariant v;
  params::TParam* p = params::CompanyParamsOrNull();
  if (!p) return v;
  v.wage_classification = p->HasWageClassification();
  v.custom_variant_code = p->GetCustomVariantCode();
  const std::string id = core::TrimSpaces(p->GetCompanyId());
  v.meal_flat_rate = std::find(meal_flat_rate_company_ids.begin(), meal_flat_rate_company_ids.end(),
                               id) != meal_flat_rate_company_ids.end();
  return v;
}

// Copies the slot out of the buffer, so changing the copy has no effect until SetSlot puts it
// back. Slots start at item 10: item 12 begins two slot lengths into the buffer. Callers here keep
// n within 10 to 96, which the offset relies on.
TVetaNazvuMzdovychPolozek TNazMPolvety::Slot(int n) const {
  TVetaNazvuMzdovychPolozek slot;
  std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>((n - 10) * kNazMzSlotLength), kNazMzSlotLength,
              slot.Bytes().begin());
  return slot;
}

void TNazMPolvety::SetSlot(int n, const TVetaNazvuMzdovychPolozek& slot) {
  std::copy(slot.Bytes().begin(), slot.Bytes().end(),
            buffer.begin() + static_cast<std::ptrdiff_t>((n - 10) * kNazMzSlotLength));
}

// Picks the item's source by number, and the order of the branches matters: item 6 first, then
// fixed items, plain file items, the special cases 24, 25 and 63, and last the computed items. It
// reads the buffer for 10 to 96, so the buffer must be filled before.
std::unique_ptr<Type_NazMPol_obj> TNazMPolvety::BuildItem(int n, const TWageItemVariant& v) {
  auto item = std::make_unique<Type_NazMPol_obj>();
  item->SetNumber(static_cast<std::int16_t>(n));
  std::string zkr, zk3, name;
  // A number that no branch handles keeps these kinds and gets empty texts.
  std::uint8_t dan = 0, dopod = 1, socpo = 1, pruzp = 1;
  // A missing abbreviation or name becomes an empty text here; an empty name is then filled in by
  // the fallback at the end.
  auto take = [&](const BuiltIn& b) {
    zkr = b.abbreviation ? b.abbreviation : "";
    zk3 = b.short_name;
    name = b.name ? b.name : "";
    dan = b.dan, dopod = b.dopod, socpo = b.socpo, pruzp = b.pruzp;
  };

  const bool in_file = n >= 10 && n <= 96;
  std::string raw_abbreviation, file_abbreviation, file_name, soc, pru, dop;
  if (in_file) {
    const TVetaNazvuMzdovychPolozek slot = Slot(n);
    raw_abbreviation = core::TrimRepeated(" ", slot.text(nazmz::ZKRATKA), false, true);
    file_abbreviation = core::TrimSpaces(raw_abbreviation);
    file_name = core::TrimSpaces(slot.text(nazmz::NAZEV));
    // Upper case lets the exact comparisons with "A" and "Z" also accept small letters in the
    // file.
    soc = core::utf8_upper(slot.text(nazmz::SOCPOJ));
    pru = core::utf8_upper(slot.text(nazmz::PRUMZP));
    dop = core::utf8_upper(slot.text(nazmz::DOPODILU));
  }

  if (n == 6) {
    take({"OpravaDaňBon", "Oprava daňového bonusu", "Oprava daňového bonusu", 5, 2, 4, 2});
  } else if (const BuiltIn* fixed = in_file ? FixedItem(n, v) : nullptr) {
    take(*fixed);
    if ((n >= 81 && n <= 85) || n == 94) {
      // A fixed item stored under another abbreviation asks for a rewrite.
      const std::string& stored =
          n == 94 && v.custom_variant_code == 38 ? file_abbreviation : raw_abbreviation;
      // The flag is only ever raised here; Load clears it before it builds the items. Example:
      // with meal_flat_rate set, slot 83 still holding "Přísp.stravné" differs from "Strav.
      // paušál" and raises it. The item itself carries the fixed texts either way.
      if (stored != fixed->abbreviation) changed_fixed_items = true;
    }
  } else if (in_file && IsPlainFileItem(n)) {
    const BuiltIn* b = PlainBuiltIn(n);
    // The built-in short name and name win over the file, while for the abbreviation the file wins
    // and the built-in one only fills a blank. Item 66 with a blank abbreviation thus gets
    // "Odm.čl.statut". An item with no built-in texts, such as 10, uses its abbreviation as short
    // name too.
    zk3 = b ? b->short_name : Cut(file_abbreviation, 30);
    name = b && b->name ? b->name : Cut(file_name, 44);
    if (!file_abbreviation.empty()) zkr = Cut(file_abbreviation, 13);
    else if (b && b->abbreviation) zkr = b->abbreviation;
    dan = DefaultTaxKind(n);
    socpo = SocPoKindOfFile(n, soc);
    pruzp = KindOfLetter(pru);
    dopod = KindOfLetter(dop);
  } else if (n == 24 || n == 25) {
    pruzp = KindOfLetter(pru);
    // With wage classification the texts and three of the kinds are fixed and the slot decides
    // only pruzp. Without it, items 24 and 25 take their texts from the file, the abbreviation
    // serving as short name as well.
    if (v.wage_classification) {
      if (n == 24) {
        zkr = "Zvláštní příp", zk3 = "Zvláštní příplatek (prostředí)", name = "Zvláštní příplatek (za prostředí)";
      } else {
        zkr = "Za vedení", zk3 = "Příplatek za vedení", name = "Příplatek za vedení";
      }
      dan = 0, socpo = 0, dopod = 0;
    } else {
      zkr = Cut(file_abbreviation, 13), zk3 = zkr, name = Cut(file_name, 44);
      dan = DefaultTaxKind(n);
      socpo = SocPoKindOfFile(n, soc);
      dopod = KindOfLetter(dop);
    }
  } else if (n == 63) {
    // A slot that still holds this abbreviation is shown with the neutral texts instead. StoreItem
    // takes its texts from the item, so the next save writes the neutral ones to the file.
    if (file_abbreviation == "Přísp. noviny") {
      zkr = "Volitelná pol", zk3 = "Volitelná mzdová položka", name = "Volitelná mzdová položka";
    } else {
      zkr = Cut(file_abbreviation, 13), zk3 = zkr, name = Cut(file_name, 44);
    }
    dan = DefaultTaxKind(63);
    socpo = SocPoKindOfFile(63, soc);
    dopod = KindOfLetter(dop);
  } else if (const BuiltIn* computed = ComputedItem(n, load_mode)) {
    take(*computed);
  }
  // A blank name falls back to the short name and then to the abbreviation. Item 17 has no
  // built-in name, so with a blank name in the file it is called "Osobní ohodnocení".
  if (core::TrimRepeated(" ", name, false, true).empty()) name = zk3;
  if (core::TrimRepeated(" ", name, false, true).empty()) name = zkr;
  item->SetAbbreviation(zkr);
  item->SetShortName(zk3);
  item->SetName(name);
  item->SetKinds(dan, dopod, socpo, pruzp);
  return item;
}

// Changes only the buffer; SaveAll writes it to disk. Items outside 10 to 96 have no slot and are
// passed over, which lets computed items stay in the list during a save. The short name and the
// tax kind are not stored, as BuildItem derives them again.
void TNazMPolvety::StoreItem(const Type_NazMPol_obj& item) {
  const int n = item.GetNumber();
  if (n < 10 || n > 96) return;
  TVetaNazvuMzdovychPolozek slot = Slot(n);
  slot.set(nazmz::KOD, Cut(std::to_string(n), 2));
  // The texts are padded to the 13 and 44 characters that BuildItem cuts them to, so a shorter new
  // text leaves nothing of the old one behind.
  slot.set(nazmz::ZKRATKA, core::PadRightToWidth(" ", item.GetAbbreviation(), 13));
  slot.set(nazmz::NAZEV, core::PadRightToWidth(" ", item.GetName(), 44));
  slot.SetFlags(KindScreen(item.DoPod()), SocPoFileLetter(item.SocPo()), KindScreen(item.PruZP()));
  SetSlot(n, slot);
}

// ---- list -----------------------------------------------------------------------

TExtObjectListNazMPol::TExtObjectListNazMPol() { InitSortFunctions(); }

TExtObjectListNazMPol::~TExtObjectListNazMPol() { CloseFile(); }

// Keeps the two copies of the mode equal: Load decides by load_mode_ which items to add, and
// BuildItem decides by the buffer's copy which texts they get. Set it before Load; items already
// built do not change.
void TExtObjectListNazMPol::SetLoadMode(std::uint8_t mode) {
  load_mode_ = mode;
  vety_.load_mode = mode;
}

void TExtObjectListNazMPol::OpenForRead() {
  CloseFile();
  stream_ = std::make_unique<base::TExtFixedFileStream>(GetFileName(), base::TOpenSpec::ForRead(0), kNazMzFileLength);
  vety_.load_mode = load_mode_;
}

// Reading the file replaces the whole buffer, so anything put into the slots earlier is lost. The
// item objects are not touched, and SaveAll stores them over the fresh slots.
void TExtObjectListNazMPol::OpenForWrite() {
  CloseFile();
  stream_ = std::make_unique<base::TExtFixedFileStream>(GetFileName(), base::TOpenSpec::ForUpdate(0), kNazMzFileLength);
  vety_.load_mode = load_mode_;
  // Slots of items the list does not hold keep what the file holds.
  stream_->ReadAt(vety_.buffer.data(), kNazMzFileLength, 0);
}

void TExtObjectListNazMPol::CloseFile() { stream_.reset(); }

// Must succeed before SaveAll, which refuses to run without a writable stream. After any failure
// the file is closed again; only a TCommonException is shown to the user, other exceptions just
// give false.
bool TExtObjectListNazMPol::BeginEdit() {
  try {
    OpenForWrite();
    return true;
  } catch (const base::TCommonException& e) {
    CloseFile();
    e.Show();
    return false;
  } catch (const std::exception&) {
    CloseFile();
    return false;
  }
}

bool TExtObjectListNazMPol::EndEdit() {
  CloseFile();
  return true;
}

// Fills the list either by referring to the shared list or by reading the file itself. When
// reading itself fails, the list stays empty, since it is cleared before the file is opened.
core::LoadResult TExtObjectListNazMPol::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  // Only the list of the input items is kept once: the lists of the other
  // modes add computed items the shared list does not hold.
  if (load_mode_ == 0 && TSharedWageItems::On(&base::TGlobal::CacheWageItemNames)) {
    // The shared list must not be cleared and pointed at itself; when asked to load again, it
    // keeps what it has.
    if (TSharedWageItems::Current() == this) return core::LoadResult::Loaded;
    Clear();
    TExtObjectListNazMPol* shared =
        TSharedWageItems::Ensure(&base::TGlobal::CacheWageItemNames, "CHYBA načtení virtuální tabulky útvarů.", [this] {
          auto list = std::make_unique<TExtObjectListNazMPol>();
          list->SetFileName(GetFileName());
          // The shared list is loaded without a filter because other lists refer to it with
          // filters of their own; the caller's filter is applied in Refer.
          return list->Load({}) == core::LoadResult::Loaded ? std::move(list) : nullptr;
        });
    if (shared == nullptr) return core::LoadResult::NotLoaded;
    // A shared table that read a list of another mode for itself keeps it;
    // this list then reads its own.
    if (shared->load_mode_ == 0) {
      // The buffer and the flags are copied along with the items, so this list answers as if it
      // had read the file itself.
      vety_.buffer = shared->vety_.buffer;
      vety_.changed_fixed_items = shared->vety_.changed_fixed_items;
      vety_.load_mode = load_mode_;
      has_changed_fixed_items_ = shared->has_changed_fixed_items_;
      TSharedWageItems::Refer(*this, *shared, filter);
      return core::LoadResult::Loaded;
    }
  }
  // A list that referred to another list's items is emptied while it still does not own them.
  // Taking ownership first would let Clear destroy objects that belong to the other list.
  if (!OwnsObjects()) {
    Clear();
    SetOwnsObjects(true);
  }
  Clear();
  has_changed_fixed_items_ = false;
  vety_.changed_fixed_items = false;
  if (GetFileName().empty())
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetWageItemNamesFilePath());
  // A variant set explicitly is kept; otherwise it is taken afresh from the company parameters at
  // each load, so a change of company takes effect.
  if (!variant_set_) variant_ = CompanyWageItemVariant();
  const std::string path = platform::resolve_path_case(GetFileName());
  if (!std::filesystem::exists(path)) {
    ShowPlain("Chyba", "Tabulka mzdových položek a indikací neexistuje\rinformujte naši firmu...");
    return core::LoadResult::NotLoaded;
  }
  try {
    OpenForRead();
    stream_->ReadAt(vety_.buffer.data(), kNazMzFileLength, 0);
    CloseFile();
  } catch (const base::TCommonException& e) {
    CloseFile();
    e.Show();
    return core::LoadResult::NotLoaded;
  }
  int index = 0;
  // The index counts items that the filter rejects as well, so a filter sees the position in the
  // full list. In mode 0 item 6 has index 0, item 10 index 1 and item 11 index 2, whatever was
  // left out before them.
  auto add = [&](int n) {
    std::unique_ptr<Type_NazMPol_obj> item = vety_.BuildItem(n, variant_);
    if (!filter || filter(item.get(), index)) Add(std::move(item));
    ++index;
  };
  if (load_mode_ != 2) add(6);
  for (int n = 10; n <= 96; ++n) {
    add(n);
    // The item is built before the filter is asked, so an outdated abbreviation is noticed even
    // when the item does not enter the list.
    if ((n >= 81 && n <= 85) || n == 94)
      if (vety_.changed_fixed_items) has_changed_fixed_items_ = true;
  }
  if (load_mode_ == 1)
    for (int n : {97, 98, 99}) add(n);
  // The order of the numbers here is the order in the list: 161 comes before 160, and 145 and 146
  // close it. Each number needs a row in the mode 2 table of ComputedItem, or it gets empty texts.
  if (load_mode_ == 2)
    for (int n : {97, 98, 102, 117, 139, 149, 161, 160, 178, 145, 146}) add(n);
  return core::LoadResult::Loaded;
}

// Needs a successful BeginEdit before it. An item missing from the list, for example because of a
// filter, keeps the slot that OpenForWrite read from the file.
bool TExtObjectListNazMPol::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  for (int n = 10; n <= 96; ++n)
    if (const Type_NazMPol_obj* item = FindByNumber(n)) vety_.StoreItem(*item);
  // The console reads these two as they always were.
  for (const auto& [n, letter] : {std::pair{95, "N"}, std::pair{96, "A"}}) {
    // StoreItem has just written a blank for the listed items 95 and 96, because their kind is 4.
    // Only the middle letter is replaced, so this must come after the storing loop; the other two
    // letters are passed back unchanged.
    TVetaNazvuMzdovychPolozek slot = vety_.Slot(n);
    slot.SetFlags(slot.text(nazmz::DOPODILU), letter, slot.text(nazmz::PRUMZP));
    vety_.SetSlot(n, slot);
  }
  // Remembers that the user has already seen the error, so that one failed save does not bring up
  // two messages.
  bool shown = false;
  const bool saved = RewriteWholeFile(*stream_, [&] {
    try {
      // The file is cut at the current position, so the seek to the full length must come first.
      // It drops anything a longer file held past the table.
      stream_->WriteAt(vety_.buffer.data(), kNazMzFileLength, 0);
      (void)stream_->SeekChecked(kNazMzFileLength);
      stream_->TruncateAtPosition();
      return true;
    } catch (const base::TCommonException& e) {
      e.Show();
      shown = true;
      return false;
    }
  });
  // The new table could not be put in place: the file layer's word for it.
  if (!saved && !shown) base::TCommonFileStreamException(10, "Chyba zápis na disk", stream_.get()).Show();
  return saved;
}

// A missing index list gives nullptr silently, while an index out of range also shows a message:
// with 88 items, asking for 88 reports "87 < 88".
Type_NazMPol_obj* TExtObjectListNazMPol::RecordAt(int index, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return nullptr;
  if (index < 0 || index >= list->Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků je menší než hledaný Index: " +
                               std::to_string(list->Count() - 1) + " < " + std::to_string(index),
                           'E');
    return nullptr;
  }
  return static_cast<Type_NazMPol_obj*>(list->Items(index));
}

// A negative index_list searches this list, any other the index list of that number. The search
// goes item by item and returns the first match; 0 never matches. The pointer refers to the object
// in the list, so it must not be used after the list is cleared.
Type_NazMPol_obj* TExtObjectListNazMPol::FindByNumber(int number, int index_list) {
  if (number == 0) return nullptr;
  core::TExtObjectList* list = index_list < 0 ? this : GetIndexList(index_list);
  if (!list) return nullptr;
  for (int i = 0; i < list->Count(); ++i)
    if (auto* item = static_cast<Type_NazMPol_obj*>(list->Items(i)); item->GetNumber() == number)
      return item;
  return nullptr;
}

// This list and the two below follow the order of the items, so the same position in all three
// belongs to the same item as long as the list has not changed between the calls.
std::vector<std::string> TExtObjectListNazMPol::NumberList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i)
    out.push_back(std::to_string(static_cast<Type_NazMPol_obj*>(Items(i))->GetNumber()));
  return out;
}
std::vector<std::string> TExtObjectListNazMPol::AbbreviationList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(static_cast<Type_NazMPol_obj*>(Items(i))->GetAbbreviation());
  return out;
}
std::vector<std::string> TExtObjectListNazMPol::NameList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(static_cast<Type_NazMPol_obj*>(Items(i))->GetName());
  return out;
}

// Items 10 to 96 come from this list, so they give an empty text when it is not loaded or the
// filter left them out. The others are looked up by definition first: 97 under the key "M 97", 102
// under "M102". A number out of range gives a message text, not an empty one.
std::string TExtObjectListNazMPol::ItemName(int n) {
  if (n >= 10 && n <= 96) {
    const Type_NazMPol_obj* item = FindByNumber(n);
    return item ? item->GetName() : std::string();
  }
  if ((n >= 1 && n <= 9) || (n >= 97 && n <= 180)) {
    const std::string digits = std::to_string(n);
    if (auto name = DefinitionName(n < 100 ? "M " + core::PadLeftToWidth("0", digits, 2) : "M" + digits))
      return *name;
    return ComputedItemFallback(n, false);
  }
  return "MIMO ROZSAH mpol: 1 - 180";
}

std::string TExtObjectListNazMPol::ItemAbbreviation(int n) {
  if (n >= 10 && n <= 96) {
    const Type_NazMPol_obj* item = FindByNumber(n);
    return item ? item->GetAbbreviation() : std::string();
  }
  if ((n >= 1 && n <= 9) || (n >= 97 && n <= 180)) {
    // The definition's name is returned here too; an abbreviation comes only from the list, when
    // there is no definition.
    if (auto name = DefinitionName("M" + core::PadLeftToWidth(" ", std::to_string(n), 3))) return *name;
    return ComputedItemFallback(n, true);
  }
  return "MIMO ROZSAH: 1 - 180";
}

// Without its definition a computed item keeps the built-in texts the list
// gives it, or else its alias, so that a list offering the item still says
// which one it is.
std::string TExtObjectListNazMPol::ComputedItemFallback(int n, bool abbreviation) {
  // What the list holds depends on its mode: 102 is found only in a mode 2 list and otherwise ends
  // as its alias. An item with an empty text also falls through to the alias.
  if (const Type_NazMPol_obj* item = FindByNumber(n)) {
    const std::string text = abbreviation ? item->GetAbbreviation() : item->GetName();
    if (!text.empty()) return text;
  }
  return core::TrimSpaces(WageItemAlias(n));
}

// Returns true when there is nothing to object to, and that includes a missing file: reporting
// that is left to Load. The file is opened for update because the check may shorten it.
bool CheckWageItemFileSize(const std::string& given) {
  std::string path = given;
  if (path.empty())
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) path = start->GetWageItemNamesFilePath();
  path = platform::resolve_path_case(path);
  if (path.empty() || !std::filesystem::exists(path)) return true;
  try {
    auto stream = std::make_unique<base::TFixedFileStream>(path, base::TOpenSpec::ForUpdate(0), kNazMzFileLength);
    // One record is the whole table here, so a count of zero means there is no complete table. The
    // stream is closed before the removal, as an open file may refuse to be deleted.
    if (stream->GetRecordCount() == 0) {
      stream.reset();
      (void)core::RemoveFileForce(path);
      return true;
    }
    // A file of the old length is first cut to the present one, so that the length check below
    // judges the shortened file.
    if (stream->GetFileSize() == kNazMzOldFileLength) {
      (void)stream->SeekChecked(kNazMzFileLength);
      stream->TruncateAtPosition();
    }
    const bool ok = stream->CheckFileLength("tabulky mzdových položek");
    return ok;
  } catch (const std::exception&) {
    ShowPlain("Chyba", "Nelze zkontrolovat velikost tabulky mzdových položek");
    return false;
  }
}

}  // namespace pel::payrolldata

#include "filings/jmhz/writer/JmhzPersonForms.h"

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "filings/jmhz/writer/JmhzFilingWriter.h"

namespace pel::filings::jmhz::writer {

namespace {

std::string DateText(core::TYPDATUM date) { return JmhzDateText(date); }

template <class Block>
void Call(const TJmhzBlockCall<Block>& call, TJMHZXml26& w, Block& block) {
  if (call) call(w, block);
}

template <class Block>
void CallEldp(const TJmhzEldpCall<Block>& call, TJMHZXml26& w, Block& block, const std::string& form_name) {
  if (call) call(w, block, form_name);
}

int WholeNumberOrZero(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

bool InFirstQuarter(const TJMHZXml26& w) { return w.FilingMonth() >= 1 && w.FilingMonth() <= 3; }

// The tax part of a primary employment relation: income, tax advance, and
// by the taxpayer's declaration (10419) the special-rate tax or the
// declaration with the annual totals of the first quarter.
template <class Souhrn, class Income, class Advance, class Special, class Declaration, class Annual>
void WriteTaxPart(TJMHZXml26& w, Souhrn& summary, Income income, Advance advance, Special special,
                  Declaration declaration, Annual annual) {
  income(summary.Get_prijmy());
  advance(summary.Get_zalohaNaDan());
  std::string declared;
  if (!w.Item(declared, "10419"_item, true)) return;
  if (declared == "N") {
    if (w.RawIs("10297"_item, "") || w.RawIs("10297"_item, "0")) special(summary.Get_zvlastniSazbaDane());
  }
  summary.Set_prohlaseniPoplatnika(declared == "A");
  if (declared != "A") return;
  declaration(summary.Get_prohlaseniPoplatnikaDane());
  if (InFirstQuarter(w)) annual(summary.Get_rocniUhrny());
}

// The hook of a block as the tax part wants it.
template <class Block>
auto Hook(TJMHZXml26& w, const TJmhzBlockCall<Block>& call) {
  return [&w, &call](Block& block) { Call(call, w, block); };
}

// The ordinary tax part (kinds 0, 1, 7): income with the employer's
// contributions and the special-rate tax of non-residents.
template <class Souhrn>
void WriteOrdinaryTaxPart(TJMHZXml26& w, Souhrn& summary) {
  const TJmhzBlockWriters& b = w.Blocks();
  WriteTaxPart(
      w, summary, Hook(w, b.PrijmySPrispevky), Hook(w, b.ZalohaNaDan), Hook(w, b.ZvlastniSazbaDaneNerezident),
      [&w](jx::TXMLProhlaseniPoplatnikaDaneType& block) { WriteProhlaseniPoplatnikaDane(w, block); },
      Hook(w, b.RocniUhrny));
}

// The plain tax part (kinds 2 and 6).
template <class Souhrn>
void WritePlainTaxPart(TJMHZXml26& w, Souhrn& summary) {
  const TJmhzBlockWriters& b = w.Blocks();
  WriteTaxPart(
      w, summary, Hook(w, b.Prijmy), Hook(w, b.ZalohaNaDan), Hook(w, b.ZvlastniSazbaDane),
      [&w](jx::TXMLProhlaseniPoplatnikaDaneType& block) { WriteProhlaseniPoplatnikaDane(w, block); },
      Hook(w, b.RocniUhrny));
}

// The record lines of a form: the list when the first line has a code,
// else one line without days.
template <class List>
void WriteEldpOrPlaceholder(TJMHZXml26& w, List& list, const std::string& form_name) {
  std::string code;
  if (w.Item(code, "10240_01"_item, false)) {
    CallEldp(w.Blocks().EldpSeznam, w, list, form_name);
  } else {
    AddPlaceholderEldp(list);
  }
}

}  // namespace

namespace {

// A row code made, with the slot of its field's place.
struct TJmhzRowText {
  TJmhzRowText(const char* from, const char* to) : text(from, to) {}
  std::string text;
  // Filled by the item reads through the code the text is handed out as.
  mutable TJmhzItemCode::Slot slot{0};
};

const TJmhzRowText& RowText(int item, int row, char month) {
  // A form asks for a few hundred of them, the same each form: each is made
  // once a thread and found again in a table of its keys (one slot looked
  // at mostly), the texts standing in a deque that never moves them.
  struct Made {
    std::uint64_t key = 0;
    const TJmhzRowText* text = nullptr;
  };
  thread_local std::vector<Made> slots(4096);
  thread_local std::deque<TJmhzRowText> texts;
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(item)) << 40) |
                            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 8) |
                            static_cast<unsigned char>(month);
  const std::size_t mask = slots.size() - 1;
  std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 40) & mask;
  for (; slots[at].text != nullptr; at = (at + 1) & mask) {
    if (slots[at].key == key) return *slots[at].text;
  }
  char text[32];
  char* end = std::to_chars(text, text + 12, item).ptr;
  *end++ = '_';
  if (row >= 0 && row < 10) *end++ = '0';
  end = std::to_chars(end, text + sizeof text - 1, row).ptr;
  if (month != 0) *end++ = month;
  const TJmhzRowText& made = texts.emplace_back(text, end);
  slots[at] = {key, &made};
  // Kept at most half full, so a search ends soon at an empty slot.
  if (2 * texts.size() > slots.size()) {
    std::vector<Made> wider(2 * slots.size());
    const std::size_t wide_mask = wider.size() - 1;
    for (const Made& m : slots) {
      if (m.text == nullptr) continue;
      std::size_t to = static_cast<std::size_t>((m.key * 0x9E3779B97F4A7C15ULL) >> 40) & wide_mask;
      while (wider[to].text != nullptr) to = (to + 1) & wide_mask;
      wider[to] = m;
    }
    slots.swap(wider);
  }
  return made;
}

}  // namespace

std::string JmhzDateText(core::TYPDATUM date) {
  // Some ten dates a form: the digits put in directly, where the mask was
  // read and each number made through a buffer of its own.
  if (date.ROK == 0 || date.ROK > 9999 || date.MES > 99 || date.DEN > 99)
    return core::DateToTextMask(date, "RRRR-MM-DD", false);
  const auto digit = [](unsigned value) { return static_cast<char>('0' + value % 10); };
  const char text[10] = {digit(date.ROK / 1000), digit(date.ROK / 100), digit(date.ROK / 10), digit(date.ROK), '-',
                         digit(date.MES / 10),   digit(date.MES),       '-',                  digit(date.DEN / 10),
                         digit(date.DEN)};
  return std::string(text, sizeof text);
}

const std::string& JmhzRowCode(int item, int row, char month) { return RowText(item, row, month).text; }

TJmhzItemCode JmhzRowItem(int item, int row, char month) {
  const TJmhzRowText& made = RowText(item, row, month);
  // The slot is the thread's own, as the text is.
  return TJmhzItemCode(made.text, &made.slot);
}

// ---- shared blocks ----

void WriteProhlaseniPoplatnikaDane(TJMHZXml26& w, jx::TXMLProhlaseniPoplatnikaDaneType& block) {
  std::string value;
  if (w.Item(value, "10299"_item, false)) block.Set_zakladniSleva(value);
  if (!w.TrimmedRawIs("10068"_item, "CZ")) return;
  if (w.Item(value, "10300"_item, false)) block.Set_zakladniSlevaInvalidita12(value);
  if (w.Item(value, "10301"_item, false)) block.Set_rozsirenaSlevaInvalidita3(value);
  if (w.Item(value, "10302"_item, false)) block.Set_slevaZTPP(value);
  int children_benefit = 0;
  if (w.Item(value, "10303"_item, false)) {
    block.Set_danoveZvyhodneniDetiMesic(value);
    children_benefit = WholeNumberOrZero(value);
  }
  if (w.Item(value, "10453"_item, false)) {
    auto& benefit = block.Get_zvyhodneniDetiMesic();
    if (children_benefit < 1) {
      benefit.Set_vyzivujeJinaOsoba(false);
    } else {
      const bool other = value == "A";
      benefit.Set_vyzivujeJinaOsoba(other);
      if (other) {
        auto& person = benefit.Get_jineOsoby().Add();
        if (w.Item(value, "10431"_item, true)) person.Set_jmeno(value);
        if (w.Item(value, "10432"_item, true)) person.Set_prijmeni(value);
        const core::TYPDATUM born = w.Date("10433"_item);
        if (born.DEN != 0) person.Set_datumNarozeni(DateText(born));
        if (w.Item(value, "10434"_item, true)) person.Set_rodneCislo(value);
      }
    }
  }
  if (children_benefit <= 0) return;
  for (int k = 1; k <= 12; ++k) {
    const TJmhzItemCode first_code = JmhzRowItem(10435, k);
    const TJmhzItemCode last_code = JmhzRowItem(10436, k);
    const TJmhzItemCode birth_code = JmhzRowItem(10438, k);
    if (w.Blank(first_code) && w.Blank(last_code) && w.Blank(birth_code)) continue;
    const std::string first = w.TrimmedRaw(first_code);
    const std::string last = w.TrimmedRaw(last_code);
    const std::string birth_number = w.TrimmedRaw(birth_code);
    auto& child = block.Get_zvyhodneniDetiMesic().Get_vyzivovaneDeti().Add();
    auto& person = child.Get_dite();
    person.Set_jmeno(first);
    person.Set_prijmeni(last);
    const core::TYPDATUM born = w.Date(JmhzRowItem(10437, k));
    if (born.DEN != 255) person.Set_datumNarozeni(DateText(born));
    if (!birth_number.empty()) person.Set_rodneCislo(birth_number);
    child.Set_prukazZtpp(w.TrimmedRawIs(JmhzRowItem(10439, k), "A"));
    child.Set_poradi(w.TrimmedRaw(JmhzRowItem(10440, k)));
  }
  if (w.Item(value, "10304"_item, false)) block.Set_slevaDite(value);
}

void WriteProhlaseniPoplatnikaDaneMps(TJMHZXml26& w, jx::TXMLProhlaseniPoplatnikaDane& block) {
  std::string value;
  if (w.Item(value, "10299"_item, false)) block.Set_zakladniSleva(value);
}

void WriteVymerovaciZaklad(TJMHZXml26& w, jx::TXMLVymerovaciZakladType& block) {
  std::string value;
  if (w.Item(value, "10477"_item, false)) block.Set_castkaOdvodPojistneho(value);
  if (w.Item(value, "10476"_item, false)) block.Set_prijemNepojistenaCinnost(value);
}

void WriteVymerovaciZakladParagraf5(TJMHZXml26& w, jx::TXMLVymerovaciZakladParagraf5Type& block) {
  std::string value;
  if (w.Item(value, "10478"_item, false)) block.Set_pismenoA(value);
  if (w.Item(value, "10479"_item, false)) block.Set_pismenoB(value);
  if (w.Item(value, "10480"_item, false)) block.Set_pismenoC(value);
}

template <class Pojisteni>
void WritePojisteni(TJMHZXml26& w, Pojisteni& block) {
  std::string value;
  if (w.Item(value, "10370"_item, true)) block.Get_pojisteniZamestnanec().Set_socialniPojisteni(value);
  if (w.Item(value, "10481"_item, true)) block.Get_pojisteniZamestnavatel().Set_socialniPojisteni(value);
}

template void WritePojisteni(TJMHZXml26&, jx::TXMLPojisteniBezPriznakuType&);
template void WritePojisteni(TJMHZXml26&, jx::TXMLPojisteniType&);
template void WritePojisteni(TJMHZXml26&, jx::TXMLPojisteniOdlozenyPrijemType&);

void WriteSlevaZamestnance(TJMHZXml26& w, jx::TXMLSlevaZamestnanceType& block) {
  std::string value;
  if (w.Item(value, "10490"_item, true)) {
    const bool registered = value == "A";
    block.Set_slevaZamestnanceEvidovana(registered);
    if (registered && w.Item(value, "10491"_item, true)) block.Get_slevaZamestnance().Set_vyseSlevy(value);
  }
  if (w.Item(value, "10546"_item, true)) {
    const bool registered = value == "A";
    block.Set_slevaZamestnanceOvoZelEvidovana(registered);
    if (registered && w.Item(value, "10547"_item, true)) block.Get_slevaZamestnanceOvoZel().Set_vyseSlevy(value);
  }
}

void WriteSlevaZamestnavatele(TJMHZXml26& w, jx::TXMLSlevaZamestnavateleType& block) {
  std::string value;
  if (!w.Item(value, "10372"_item, true)) return;
  const bool registered = value == "A";
  block.Set_slevaZamestnavateleEvidovana(registered);
  if (!registered) return;
  if (w.Item(value, "10373"_item, false))
    block.Get_slevaZamestnavateleRozpad().Set_pracovniDobaKratsi(core::CommaToDot(value));
  if (w.Item(value, "10374"_item, true)) block.Get_slevaZamestnavateleRozpad().Set_duvodUplatneni(value);
}

template <class SouhrnDataZec>
void WriteZdravPoj(TJMHZXml26& w, SouhrnDataZec& block) {
  std::string value;
  if (w.Item(value, "10482"_item, true)) block.Get_zdravPojZamestnavatel().Set_zdravotniPojisteni(value);
  if (w.Item(value, "10371"_item, true)) block.Get_zdravPojZamestnanec().Set_zdravotniPojisteni(value);
}

template void WriteZdravPoj(TJMHZXml26&, jx::TXMLSouhrnDataZecBezPriznakuType&);
template void WriteZdravPoj(TJMHZXml26&, jx::TXMLSouhrnDataZecOdlozenyPrijemType&);

void WriteZdravPojZamestnanec(TJMHZXml26& w, jx::TXMLSouhrnDataZecCinnostKSType& block) {
  std::string value;
  if (w.Item(value, "10371"_item, true)) block.Get_zdravPojZamestnanec().Set_zdravotniPojisteni(value);
}

void WriteMzdaCistaVezen(TJMHZXml26& w, jx::TXMLMzdaCistaType& block) {
  std::string value;
  if (w.RequiredItem(value, "10344"_item)) block.Set_mzdaCista(value);
  if (w.RequiredItem(value, "10116"_item)) block.Set_srazkyZeMzdyEvidovany(value == "A");
}

void WriteMzdaCista(TJMHZXml26& w, jx::TXMLMzdaCistaBezPriznakuType& block) {
  WriteMzdaCistaVezen(w, block);
  if (!w.DisabledWageData()) return;
  const core::TYPDATUM paid = w.Date("10347"_item);
  if (paid.DEN != 0) block.Get_vydelekOZP().Set_mzdaOzpUhradaDatum(DateText(paid));
  std::string value;
  if (w.Item(value, "10348"_item, false)) block.Get_vydelekOZP().Set_mzdaOzpHotovost(value == "A");
  if (!w.Item(value, "10349"_item, false)) return;
  const bool deductions = value == "A";
  block.Get_vydelekOZP().Set_mzdaOzpSrazka(deductions);
  if (!deductions) return;
  auto& srazky = block.Get_srazky();
  if (w.Item(value, "10350"_item, false)) srazky.Set_srazkaPlneniZel(value);
  if (w.Item(value, "10351"_item, false)) srazky.Set_srazkaSkodaZec(value);
  if (w.Item(value, "10352"_item, false)) srazky.Set_srazkaStrava(value);
  if (w.Item(value, "10353"_item, false)) srazky.Set_srazkaZavazkyZec(value);
}

namespace {

template <class Annual>
void WriteSettlementFlags(TJMHZXml26& w, Annual& block) {
  std::string value;
  if (w.Item(value, "10319"_item, false)) block.Set_rocniZuctovaniZadost(value == "A");
  block.Set_rocniZuctovaniProvedeno(w.Item(value, "10320"_item, false) && value == "A");
}

}  // namespace

void WriteSettlementState(TJMHZXml26& w, jx::TXMLRocniUhrnyType& block) { WriteSettlementFlags(w, block); }
void WriteSettlementState(TJMHZXml26& w, jx::TXMLRocniUhrnyMpsType& block) { WriteSettlementFlags(w, block); }

void WriteRocniUhrnyMps(TJMHZXml26& w, jx::TXMLRocniUhrnyMpsType& block) {
  if (!InFirstQuarter(w)) return;
  const int month = w.FilingMonth();
  std::string value;
  bool totals = false;
  if (month == 1) {
    totals |= w.Item(value, "10311"_item, false) && (block.Set_prijemSrazkDanZvlSazba(value), true);
    totals |= w.Item(value, "10312"_item, false) && (block.Set_danSrazenaZvlSazba(value), true);
    totals |= w.Item(value, "10313"_item, false) && (block.Set_prijemZdanitelnyCelkem(value), true);
    totals |= w.Item(value, "10317"_item, false) && (block.Set_zalohaPrijmy(value), true);
  }
  if (!w.AnnualSettlement()) {
    if (totals) WriteSettlementState(w, block);
    return;
  }
  if (w.ReportYear() == 2026 && w.RawIs("10319"_item, "0") && w.RawIs("10320"_item, "0")) {
    block.Set_rocniZuctovaniZadost(false);
    block.Set_rocniZuctovaniProvedeno(false);
    return;
  }
  if (month <= 2 && w.Item(value, "10319"_item, true)) block.Set_rocniZuctovaniZadost(value == "A");
  // The block wants the settlement's state: the employee waits for it.
  if (!w.Item(value, "10320"_item, true)) {
    w.RefuseEmployee(w.EmployeePrefix() + "roční zúčtování bez povinného údaje 10320.");
    return;
  }
  const bool done = value == "A";
  block.Set_rocniZuctovaniProvedeno(done);
  std::int32_t overpaid = 0;
  if (done && w.CheckIntItem(overpaid, w.Raw("10321"_item), "10321"_item, true))
    block.Get_vysledekRocnihoZuctovani().Set_preplatekRok(overpaid);
}

void WriteTrvani(TJMHZXml26& w, jx::TXMLTrvaniType& block) {
  block.Set_pojisteniOd(DateText(w.Date("10354"_item)));
  block.Set_pojisteniDo(DateText(w.Date("10355"_item)));
  if (core::TrimSpaces(block.Get_pojisteniOd()).empty())
    w.RefuseEmployee(w.EmployeePrefix() + "chybí povinné pojisteni/trvani/pojisteniOd (10354).");
  if (core::TrimSpaces(block.Get_pojisteniDo()).empty())
    w.RefuseEmployee(w.EmployeePrefix() + "chybí povinné pojisteni/trvani/pojisteniDo (10355).");
}

void AddPlaceholderEldp(jx::TXMLEldpType& list) { list.Add().Set_pocetDnu("0"); }

// ---- the form kinds ----

void WriteFormBezPriznaku(TJMHZXml26& w, jx::TXMLBezPriznakuType& body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Get_identifikace());
  if (w.PrimaryRelation()) {
    auto& summary = body.Get_souhrnDataZec();
    WriteOrdinaryTaxPart(w, summary);
    WriteMzdaCista(w, summary.Get_mzdaCista());
    WriteZdravPoj(w, summary);
  }
  auto& insurance = body.Get_pojisteni();
  WriteTrvani(w, insurance.Get_trvani());
  WriteVymerovaciZaklad(w, insurance.Get_vymerovaciZaklad());
  WriteVymerovaciZakladParagraf5(w, insurance.Get_vymerovaciZakladParagraf5());
  WriteEldpOrPlaceholder(w, insurance.Get_eldpSeznam(), "BezPříznaku");
  WritePojisteni(w, insurance);
  WriteSlevaZamestnance(w, insurance.Get_slevaZamestnance());
  WriteSlevaZamestnavatele(w, insurance.Get_slevaZamestnavatele());
  Call(b.VykonavanaPozice, w, body.Get_vykonavanaPozice());
  Call(b.PrubehZamestnani, w, body.Get_prubehZamestnani());
  Call(b.Prijem, w, body.Get_prijem());
  Call(b.Mzda, w, body.Get_mzda());
}

void WriteFormCinnostKS(TJMHZXml26& w, jx::TXMLCinnostKSType& body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Get_identifikace());
  if (w.PrimaryRelation()) {
    auto& summary = body.Get_souhrnDataZec();
    WriteOrdinaryTaxPart(w, summary);
    WriteZdravPojZamestnanec(w, summary);
  }
  auto& insurance = body.Get_pojisteni();
  WriteTrvani(w, insurance.Get_trvani());
  WriteVymerovaciZaklad(w, insurance.Get_vymerovaciZaklad());
  WriteEldpOrPlaceholder(w, insurance.Get_eldpSeznam(), "ČinnostKS");
  WritePojisteni(w, insurance);
  WriteSlevaZamestnance(w, insurance.Get_slevaZamestnance());
  Call(b.VykonavanaPozice, w, body.Get_vykonavanaPozice());
  Call(b.Prijem, w, body.Get_prijem());
}

void WriteFormVezen(TJMHZXml26& w, jx::TXMLVezenType& body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Get_identifikace());
  if (w.PrimaryRelation()) {
    auto& summary = body.Get_souhrnDataZec();
    WritePlainTaxPart(w, summary);
    WriteMzdaCistaVezen(w, summary.Get_mzdaCista());
  }
  auto& insurance = body.Get_pojisteni();
  WriteTrvani(w, insurance.Get_trvani());
  std::string code;
  if (w.Item(code, "10240_01"_item, false)) CallEldp(b.EldpSeznamVezen, w, insurance.Get_eldpSeznam(), "vězeň");
  WriteSlevaZamestnance(w, insurance.Get_slevaZamestnance());
  Call(b.PrubehZamestnaniVezen, w, body.Get_prubehZamestnani());
  Call(b.Prijem, w, body.Get_prijem());
  Call(b.MzdaVezen, w, body.Get_mzda());
}

void WriteFormOzpTpp(TJMHZXml26& w, jx::TXMLOzpTppType& body) {
  Call(w.Blocks().Identifikace, w, body.Get_identifikace());
  const core::TYPDATUM from = w.Date("10263"_item);
  if (from.DEN == 0) {
    // The schema wants at least one period: the form stays out.
    w.RefuseEmployee("Zaměstnanec ID_zam.č.: " + std::to_string(w.EmployeeId()) +
                     "chyba exportu -  OzpTpp musí mít vyplnění alespoň jeden rozsah.");
    return;
  }
  auto& period = body.Get_teoretickaPraktickaPriprava().Add();
  period.Set_datumOd(DateText(from));
  const core::TYPDATUM to = w.Date("10264"_item);
  if (to.DEN != 0) period.Set_datumDo(DateText(to));
}

void WriteFormMezinarodniPronajemSily(TJMHZXml26& w, jx::TXMLMezinarodniPronajemSilyType& body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Get_identifikace());
  if (w.PrimaryRelation()) {
    WriteTaxPart(
        w, body.Get_souhrnDataZec(), Hook(w, b.PrijmyMps), Hook(w, b.ZalohaNaDanMps), Hook(w, b.ZvlastniSazbaDane),
        [&w](jx::TXMLProhlaseniPoplatnikaDane& block) { WriteProhlaseniPoplatnikaDaneMps(w, block); },
        [&w](jx::TXMLRocniUhrnyMpsType& block) { WriteRocniUhrnyMps(w, block); });
  }
  Call(b.Prijem, w, body.Get_prijem());
}

void WriteFormJinyPrijem(TJMHZXml26& w, jx::TXMLJinyPrijemType& body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Get_identifikace());
  if (w.PrimaryRelation()) WritePlainTaxPart(w, body.Get_souhrnDataZec());
  Call(b.Prijem, w, body.Get_prijem());
}

void WriteFormOdlozenyPrijem(TJMHZXml26& w, jx::TXMLOdlozenyPrijemType& body) {
  const TJmhzBlockWriters& b = w.Blocks();
  std::string value;
  if (w.Item(value, "10548"_item, true)) body.Set_typ(value);
  Call(b.Identifikace, w, body.Get_identifikace());
  if (w.PrimaryRelation()) {
    auto& summary = body.Get_souhrnDataZec();
    WriteOrdinaryTaxPart(w, summary);
    WriteMzdaCista(w, summary.Get_mzdaCista());
    WriteZdravPoj(w, summary);
  }
  auto& insurance = body.Get_pojisteni();
  WriteVymerovaciZaklad(w, insurance.Get_vymerovaciZaklad());
  WriteVymerovaciZakladParagraf5(w, insurance.Get_vymerovaciZakladParagraf5());
  if (w.Item(value, "10537_01"_item, true)) {
    auto& period = insurance.Get_eldpObdobi().Add();
    period.Set_mesic(value);
    if (w.Item(value, "10538_01"_item, true)) period.Set_rok(value);
    WriteEldpOrPlaceholder(w, period.Get_eldpSeznam(), "OP");
  }
  WritePojisteni(w, insurance);
  WriteSlevaZamestnance(w, insurance.Get_slevaZamestnance());
  WriteSlevaZamestnavatele(w, insurance.Get_slevaZamestnavatele());
  Call(b.Prijem, w, body.Get_prijem());
}

void WritePersonFormBody(TJMHZXml26& w, jx::TXMLJmhzType_formulareOsob_formularOsoby& form) {
  switch (w.FormKind()) {
    case 0: WriteFormBezPriznaku(w, form.Get_bezPriznaku()); break;
    case 1: WriteFormCinnostKS(w, form.Get_cinnostKS()); break;
    case 2: WriteFormVezen(w, form.Get_vezen()); break;
    case 3: WriteFormOzpTpp(w, form.Get_ozpTpp()); break;
    case 5: WriteFormMezinarodniPronajemSily(w, form.Get_mezinarodniPronajemSily()); break;
    case 6: WriteFormJinyPrijem(w, form.Get_jinyPrijem()); break;
    case 7: WriteFormOdlozenyPrijem(w, form.Get_odlozenyPrijem()); break;
    default: break;
  }
}

}  // namespace pel::filings::jmhz::writer

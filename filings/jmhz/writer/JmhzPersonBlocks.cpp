#include "filings/jmhz/writer/JmhzPersonBlocks.h"

#include <algorithm>
#include <charconv>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "filings/jmhz/writer/JmhzFilingWriter.h"
#include "filings/jmhz/writer/JmhzPersonForms.h"
#include "xml/writers/FilingNames.h"

namespace pel::filings::jmhz::writer {

namespace {

std::string DateText(core::TYPDATUM date) { return JmhzDateText(date); }

// A record text as the writers take it themselves: blanks and control
// characters off both ends (the item check removes spaces only).
std::string_view TrimmedView(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}
std::string Trimmed(std::string_view text) { return std::string(TrimmedView(text)); }

// TrimmedView of the record's bytes of an item: what Trimmed(w.Raw(code))
// holds, before the conversion. Those blanks and controls are the same
// bytes in both code tables, and no other character converts to one.
std::string_view TrimmedRawBytes(const TJMHZXml26& w, const TJmhzItemCode& code) {
  return TrimmedView(w.RawBytes(code));
}

int WholeNumberOrZero(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

bool FilledNotZero(const std::string& text) { return !text.empty() && text != "0"; }

bool IsTaxResident(const TJMHZXml26& w) { return w.RawIs("10068"_item, "CZ"); }

// The readers of one item: true with the value when the item is filled.
struct Items {
  TJMHZXml26& w;
  std::string value;

  bool Text(const TJmhzItemCode& code, bool mandatory) { return w.Item(value, code, mandatory); }
  // An item whose element the schema requires: missing, the employee's
  // form stays out of the filing, which the portal would refuse whole.
  bool Required(const TJmhzItemCode& code) { return w.RequiredItem(value, code); }
  bool RequiredFlag(const TJmhzItemCode& code, bool& flag) {
    if (!w.RequiredItem(value, code)) return false;
    flag = value == "A";
    return true;
  }
  // The decimal comma made a point in place (core::CommaToDot, without its copy).
  void Dotted() { std::replace(value.begin(), value.end(), ',', '.'); }
  bool RequiredDecimal(const TJmhzItemCode& code) {
    if (!w.RequiredItem(value, code)) return false;
    Dotted();
    return true;
  }
  bool Decimal(const TJmhzItemCode& code, bool mandatory) {
    if (!w.Item(value, code, mandatory)) return false;
    Dotted();
    return true;
  }
  bool Flag(const TJmhzItemCode& code, bool mandatory, bool& flag) {
    if (!w.Item(value, code, mandatory)) return false;
    flag = value == "A";
    return true;
  }
  bool Integer(const TJmhzItemCode& code, bool mandatory, std::int32_t& number) {
    return w.CheckIntItem(number, w.Raw(code), code, mandatory);
  }
  // The number of a decimal item (0 when not filled or not a number).
  double Number(const TJmhzItemCode& code) {
    double number = 0;
    if (!w.CheckFloatItem(number, w.Raw(code), code, false)) return 0;
    return number;
  }
  bool Date(const TJmhzItemCode& code, std::string& text) {
    const core::TYPDATUM date = w.Date(code);
    if (date.DEN == 0) return false;
    text = DateText(date);
    return true;
  }
};

// Twelve month items `a` to `l` as one text: each its value, or "N" when
// it is not filled (reported as missing).
std::string MonthString(TJMHZXml26& w, int item, int row) {
  std::string months;
  for (char m = 'a'; m <= 'l'; ++m) {
    std::string value;
    months += w.Item(value, JmhzRowItem(item, row, m), true) ? value : std::string("N");
  }
  return months;
}

void WriteOsoba(Items& it, jx::TXMLOsobaType& person, int first, int last, int born, int number, int row) {
  // A person is named by both names: without one the schema refuses the form.
  bool named = true;
  for (const int item : {first, last}) {
    if (!it.Text(JmhzRowItem(item, row), true)) {
      named = false;
    } else if (!pel::xml::IsAcceptedPersonName(it.value)) {
      it.w.RefuseEmployee(it.w.EmployeePrefix() + "jméno " + JmhzRowCode(item, row) + " obsahuje znak, který ČSSZ " +
                          "nepřijímá: " + it.value);
    } else if (item == first) {
      person.Set_jmeno(it.value);
    } else {
      person.Set_prijmeni(it.value);
    }
  }
  if (!named) it.w.RefuseEmployee(it.w.EmployeePrefix() + "osoba " + JmhzRowCode(last, row) + " bez jména a příjmení.");
  std::string date;
  if (it.Date(JmhzRowItem(born, row), date)) person.Set_datumNarozeni(date);
  if (it.Text(JmhzRowItem(number, row), false)) person.Set_rodneCislo(it.value);
}

}  // namespace

// ---- identification, position, income ----

void WriteIdentifikace(TJMHZXml26& w, jx::TXMLIdentifikaceType& block) {
  // Told on the record's bytes: an ASCII text is the same in both code tables.
  const std::string_view ik = TrimmedRawBytes(w, "10051"_item);
  const std::string_view ppv = TrimmedRawBytes(w, "10228"_item);
  const std::string_view activity = TrimmedRawBytes(w, "10239"_item);
  auto missing = [&w](bool failed, const char* text) {
    if (failed) w.EmployeeError(w.EmployeePrefix() + text);
  };
  missing(ik.empty(), "chybí 10051 ikMpsv.");
  missing(ppv.empty(), "chybí 10228 idPpv.");
  missing(TrimmedRawBytes(w, "10053"_item).empty(), "chybí 10053 příjmeni.");
  missing(TrimmedRawBytes(w, "10054"_item).empty(), "chybí 10054 jméno.");
  missing(activity.empty() || activity == "0", "chybí 10239 druhCinnosti.");
  missing(ik.empty() || ppv.empty(), "chybí povinná identifikace (ikMpsv/idPpv).");

  Items it{w, {}};
  const bool has_ik = it.Text("10051"_item, false);
  const bool has_ppv = it.Text("10228"_item, false);
  if (has_ik && has_ppv) {
    // The two identifiers alone identify the person.
    block.Set_ikMpsv(w.Raw("10051"_item));
    block.Set_idPpv(w.Raw("10228"_item));
    return;
  }
  block.Set_prijmeni(w.Raw("10053"_item));
  block.Set_jmeno(w.Raw("10054"_item));
  std::string date;
  if (it.Date("10056"_item, date)) block.Set_datumNarozeni(date);
  if (it.Date("10223"_item, date)) block.Set_datumNastupu(date);
  block.Set_druhCinnosti(w.Raw("10239"_item));
  if (block.Get_datumNarozeni().empty())
    w.EmployeeError("Chybí povinné datum narození (10056).");
  if (block.Get_datumNastupu().empty()) w.EmployeeError("Chybí povinné datum nástupu (10223).");
  // Without the identifiers only the names with both dates identify.
  if (block.Get_prijmeni().empty() || block.Get_jmeno().empty() || block.Get_datumNarozeni().empty() ||
      block.Get_datumNastupu().empty())
    w.RefuseEmployee(w.EmployeePrefix() + "nelze identifikovat (ikMpsv/idPpv ani jméno, příjmení a data).");
}

void WriteVykonavanaPozice(TJMHZXml26& w, jx::TXMLVykonavanaPoziceType& block) {
  Items it{w, {}};
  auto& place = block.Get_mistoVykonuPrace();
  if (it.Required("10229"_item)) place.Set_obec(it.value);
  if (it.Required("10230"_item)) place.Set_kodObce(it.value);
  if (it.Required("10231"_item)) place.Set_kodStatu(it.value);
  bool flag = false;
  if (it.RequiredFlag("10232"_item, flag)) {
    block.Set_uplatnujiPrispevekApz(flag);
    if (flag && it.Text("10233"_item, true)) block.Set_nastrojApzKod(it.value);
  }
  if (it.RequiredFlag("10247"_item, flag)) block.Set_funkcniPozitky(flag);
  if (it.RequiredFlag("10251"_item, flag)) {
    block.Set_docasnePrideleniEvidovano(flag);
    if (flag) {
      // The first filled identification decides each user's entry.
      for (int n = 1; n <= 2; ++n) {
        if (it.Text(JmhzRowItem(10252, n), false)) {
          block.Get_docasnePrideleni().Add().Set_ico(it.value);
        } else if (it.Text(JmhzRowItem(10457, n), false)) {
          block.Get_docasnePrideleni().Add().Set_rodneCislo(it.value);
        } else if (it.Text(JmhzRowItem(10494, n), false)) {
          const std::string name = it.value;
          auto& foreign = block.Get_docasnePrideleni().Add().Get_zahranicniOsoba();
          if (it.Text(JmhzRowItem(10492, n), false)) foreign.Set_kodStatu(it.value);
          if (it.Text(JmhzRowItem(10493, n), false)) foreign.Set_identifikace(it.value);
          foreign.Set_nazev(name);
        }
      }
    }
  }
  auto& fund = block.Get_fondPracovniDoby();
  if (it.RequiredDecimal("10259"_item)) fund.Set_stanovenyFond(it.value);
  if (it.RequiredDecimal("10260"_item)) fund.Set_sjednanyFond(it.value);
  if (it.RequiredDecimal("10261"_item)) fund.Set_stanovenaTydenniDoba(it.value);
}

void WritePrijem(TJMHZXml26& w, jx::TXMLPrijemType& block) {
  Items it{w, {}};
  if (it.Text("10535"_item, true)) block.Get_dan().Set_zakladDane(it.value);
  std::string date;
  if (it.Date("10410"_item, date)) block.Get_specifickaSkutecnost().Set_vyplatniTermin(date);
}

// ---- course of employment and wage ----

namespace {

// The hours worked with their breakdown, shared by the ordinary and the
// prisoner's form; the prisoner's form reports a zero risk category.
void WriteOdpracovaneHodiny(TJMHZXml26& w, jx::TXMLOdpracovaneHodinyType& hours, bool prisoner) {
  Items it{w, {}};
  if (!it.Decimal("10268"_item, true)) return;
  hours.Set_pocet(it.value);
  if (it.Number("10268"_item) <= 0) return;
  // Touched only for a value, so that no empty breakdown stands.
  auto split = [&hours]() -> jx::TXMLOdpracovaneHodinyRozpadType& { return hours.Get_rozpad(); };
  if (it.Decimal("10269"_item, false)) split().Set_prescas(it.value);
  if (it.Text("10270"_item, false)) split().Get_hornictvi().Set_smenyUran(it.value);
  if (it.Text("10271"_item, false)) split().Get_hornictvi().Set_smenyOstatni(it.value);
  std::string date;
  if (it.Date("10272"_item, date)) split().Get_hornictvi().Set_expoziceNpeDosazeniDatum(date);
  if (!it.Text("10273_01"_item, false)) return;
  const std::string risk_hours = core::CommaToDot(it.value);
  if (it.Number("10273_01"_item) <= 0.5) return;
  auto& risk = split().Get_riziko();
  risk.Set_hodinyOdpracovanePocet(risk_hours);
  if (it.Text("10274_01"_item, false)) risk.Get_kategorizaceRizika().Add(it.value);
  if (prisoner && w.TrimmedRawIs("10274_01"_item, "0"))
    w.EmployeeError("Chyba...nulová kategorizace rizika (10274 - kmen 65i)");
  if (it.Text("10274_02"_item, false)) risk.Get_kategorizaceRizika().Add(it.value);
}

}  // namespace

void WritePrubehZamestnani(TJMHZXml26& w, jx::TXMLPrubehZamestnaniBezPriznakuType& block) {
  Items it{w, {}};
  if (it.Text("10265"_item, true)) block.Get_odpracovaneDny().Set_dnyEvidencniStav(it.value);
  if (it.Text("10267"_item, false)) block.Get_odpracovaneDny().Set_dnyOdpracovanePocet(it.value);
  WriteOdpracovaneHodiny(w, block.Get_odpracovaneHodiny(), false);
  if (!it.Decimal("10275"_item, true)) return;
  auto& idle = block.Get_neodpracovaneHodiny();
  idle.Set_hodinyNeodpracCelkem(it.value);
  // The breakdown and the obstacles exist only with hours not worked.
  if (it.Number("10275"_item) <= 0) return;
  if (it.Decimal("10276"_item, false)) idle.Set_hodinyNeodpracNahrada(it.value);
  if (it.Decimal("10277"_item, false)) idle.Set_hodinyNeodpracBezNahrady(it.value);
  if (it.Decimal("10278"_item, false)) idle.Set_hodinyNeodpracNeschop(it.value);
  if (it.Decimal("10279"_item, false)) idle.Set_hodinyNeodpracDovol(it.value);
  if (it.Decimal("10280"_item, false)) idle.Set_hodinyNeodpracOcr(it.value);
  if (it.Decimal("10471"_item, false)) block.Get_prekazkyVPraci().Set_prekazkaZamestnanec(it.value);
  if (it.Decimal("10472"_item, false)) block.Get_prekazkyVPraci().Set_prekazkaZamestnavatel(it.value);
}

void WritePrubehZamestnaniVezen(TJMHZXml26& w, jx::TXMLPrubehZamestnaniVezenType& block) {
  WriteOdpracovaneHodiny(w, block.Get_odpracovaneHodiny(), true);
}

void WriteMzda(TJMHZXml26& w, jx::TXMLMzdaBezPriznakuType& block) {
  Items it{w, {}};
  if (it.Text("10328"_item, true)) {
    block.Set_mzdaZuctovana(it.value);
    if (block.Get_mzdaZuctovana() != "0") {
      auto split = [&block]() -> jx::TXMLMzdaRozpadType& { return block.Get_mzdaRozpad(); };
      if (it.Text("10329"_item, true)) split().Set_tarif(it.value);
      if (it.Text("10330"_item, true)) split().Set_odmenyPravidelne(it.value);
      if (it.Text("10331"_item, true)) split().Set_odmenyNepravidelne(it.value);
      auto premiums = [&split]() -> jx::TXMLPriplatkyType& { return split().Get_priplatky(); };
      if (it.Text("10332"_item, true)) premiums().Set_celkem(it.value);
      if (it.Text("10333"_item, false)) {
        premiums().Set_prescas(it.value);
      } else if (it.Text("10269"_item, false)) {
        // Overtime worked without a premium of its own is declared as none.
        premiums().Set_prescas("0");
      }
      if (it.Text("10334"_item, false)) premiums().Set_nocni(it.value);
      if (it.Text("10335"_item, false)) premiums().Set_sobotaNedele(it.value);
      if (it.Text("10336"_item, false)) premiums().Set_svatek(it.value);
    }
  }
  if (it.Text("10337"_item, true)) {
    auto& compensations = block.Get_nahrady();
    compensations.Set_mzdyZuctovane(it.value);
    if (compensations.Get_mzdyZuctovane() != "0") {
      if (it.Text("10338"_item, false)) compensations.Set_dovolena(it.value);
      if (it.Text("10339"_item, false)) compensations.Set_svatky(it.value);
      if (it.Text("10340"_item, false)) compensations.Set_prekazkyZamestnavatel(it.value);
      if (it.Text("10341"_item, false)) compensations.Set_prekazkyZamestnanec(it.value);
    }
  }
  if (it.Text("10342"_item, false)) block.Get_nahrady().Set_docasnaNeschopnost(it.value);
  if (it.Text("10343"_item, false)) block.Get_odmeny().Set_pohotovost(it.value);
  if (it.Decimal("10345"_item, true)) block.Get_vydelek().Set_vydelekPrumernyHod(it.value);
}

void WriteMzdaVezen(TJMHZXml26& w, jx::TXMLMzdaVezenType& block) {
  Items it{w, {}};
  if (it.Text("10342"_item, false)) block.Get_nahrady().Set_docasnaNeschopnost(it.value);
}

// ---- pension-insurance record lines ----

namespace {

struct DayField {
  int item;
  void (*set)(jx::TXMLVylouceneDnyType&, const std::string&);
};
struct DeductedField {
  int item;
  void (*set)(jx::TXMLOdecitaneDnyType&, const std::string&);
};

#define PEL_DAYS(Type, Item, Name) {Item, [](jx::Type& b, const std::string& v) { b.Set_##Name(v); }}

// In member order; the total first, the § 18 days among them.
const DayField kExcluded[] = {
    PEL_DAYS(TXMLVylouceneDnyType, 10357, vylouceneDobyCelkem),
    PEL_DAYS(TXMLVylouceneDnyType, 10358, docasNeschopnost),
    PEL_DAYS(TXMLVylouceneDnyType, 10359, penezitaPomocMaterstvi),
    PEL_DAYS(TXMLVylouceneDnyType, 10360, osetrovaniClenaRodiny),
    PEL_DAYS(TXMLVylouceneDnyType, 10362, otcovska),
    PEL_DAYS(TXMLVylouceneDnyType, 10536, vyloucenePar16),
    PEL_DAYS(TXMLVylouceneDnyType, 10366, vyloucenePar18),
    PEL_DAYS(TXMLVylouceneDnyType, 10473, omluvenaNepritomnost),
    PEL_DAYS(TXMLVylouceneDnyType, 10474, pracovniNeschopnost),
    PEL_DAYS(TXMLVylouceneDnyType, 10475, vyplaceniDavek),
};
const DeductedField kDeducted[] = {
    PEL_DAYS(TXMLOdecitaneDnyType, 10375, odecitaneDobyCelkem),
    PEL_DAYS(TXMLOdecitaneDnyType, 10462, pracovniNeschopnost),
    PEL_DAYS(TXMLOdecitaneDnyType, 10463, materstvi),
    PEL_DAYS(TXMLOdecitaneDnyType, 10464, osetrovaniSNarokem),
    PEL_DAYS(TXMLOdecitaneDnyType, 10465, osetrovaniBezNaroku),
    PEL_DAYS(TXMLOdecitaneDnyType, 10466, otcovska),
    PEL_DAYS(TXMLOdecitaneDnyType, 10468, neplaceneVolno),
    PEL_DAYS(TXMLOdecitaneDnyType, 10469, neomluveneAbsence),
};

#undef PEL_DAYS

bool PrisonerExcluded(int item) { return item == 10357 || item == 10358 || item == 10359 || item == 10366; }
bool PrisonerDeducted(int item) { return item == 10375 || item == 10462 || item == 10463; }

// The groups' lines into `list`; the number of lines written.
template <class List>
int WriteEldpLines(TJMHZXml26& w, List& list, bool deferred, bool prisoner, const TJmhzEldpCodeCheck& is_eldp_code) {
  int lines = 0;
  for (int n = 1; n <= 4; ++n) {
    // Most of the four lines are empty: told before anything is converted.
    if (w.Blank(JmhzRowItem(10240, n))) continue;
    auto field = [&w, n](int item) { return Trimmed(w.Raw(JmhzRowItem(item, n))); };
    const std::string code = field(10240);
    const std::string days = field(10356);
    if (code.empty() || code[0] == '#') continue;
    if (code == "0" && (n > 1 || days.empty() || deferred)) continue;
    ++lines;
    auto& line = list.Add();
    // "0" is the list's "no code": the element wants a code of three.
    if (code != "0" && is_eldp_code && is_eldp_code(code)) line.Set_kod(code);
    const core::TYPDATUM from = w.Date(JmhzRowItem(10241, n));
    const core::TYPDATUM to = w.Date(JmhzRowItem(10242, n));
    if (from.DEN != 0 && to.DEN != 0) {
      line.Set_platnostOd(DateText(from));
      line.Set_platnostDo(DateText(to));
    }
    if (!days.empty()) line.Set_pocetDnu(days);
    const std::string base = field(10245);
    if (!base.empty()) line.Set_vymerovaciZaklad(base);
    // Excluded days stand only with their total and the § 18 days.
    if (FilledNotZero(field(10357)) && FilledNotZero(field(10366))) {
      auto& excluded = line.Get_vylouceneDny();
      for (const DayField& f : kExcluded) {
        if (prisoner && !PrisonerExcluded(f.item)) continue;
        const std::string value = field(f.item);
        if (!value.empty()) f.set(excluded, value);
      }
    }
    if (FilledNotZero(field(10375))) {
      auto& deducted = line.Get_odecitaneDny();
      for (const DeductedField& f : kDeducted) {
        if (prisoner && !PrisonerDeducted(f.item)) continue;
        const std::string value = field(f.item);
        if (!value.empty()) f.set(deducted, value);
      }
    }
  }
  return lines;
}

}  // namespace

void WriteEldpSeznam(TJMHZXml26& w, jx::TXMLEldpType& list, bool mandatory, const std::string& caption,
                     const TJmhzEldpCodeCheck& is_eldp_code) {
  const int lines = WriteEldpLines(w, list, caption == "OP", false, is_eldp_code);
  if (lines != 0) return;
  if (mandatory)
    w.Error(w.EmployeePrefix() + caption +
            ": povinný eldpSeznam (min. 1), ale žádný z kódů P10240_01..04_kod není vyplněn.");
  // The list wants a line: the one without days, as for a form without codes.
  AddPlaceholderEldp(list);
}

void WriteEldpSeznamVezen(TJMHZXml26& w, jx::TXMLEldpVezenType& list, bool /*mandatory*/,
                          const std::string& /*caption*/, const TJmhzEldpCodeCheck& is_eldp_code) {
  (void)WriteEldpLines(w, list, false, true, is_eldp_code);
}

// ---- income, tax advance, special-rate tax ----

namespace {

template <class Income>
bool WriteIncomeTotal(Items& it, Income& block) {
  if (!it.Text("10286"_item, true)) return false;
  block.Set_zuctovanoCelkem(it.value);
  return it.value != "0";
}

// The special-rate base as a whole number, 0 when not filled or not one.
int SpecialRateBase(Items& it) { return it.Text("10307"_item, false) ? WholeNumberOrZero(it.value) : 0; }

}  // namespace

void WritePrijmySPrispevky(TJMHZXml26& w, jx::TXMLPrijmyBezPriznakuType& block) {
  Items it{w, {}};
  if (!WriteIncomeTotal(it, block)) return;
  if (it.Text("10289"_item, false)) block.Set_osvobozenoCelkem(it.value);
  if (it.Text("10416"_item, false)) block.Set_odmenyNerezident(it.value);
  std::int32_t number = 0;
  if (it.Integer("10417"_item, false, number)) block.Get_prispevekZamestnavatele().Set_prispevekZelSporeniOsvob(number);
  if (it.Text("10418"_item, false)) block.Get_prispevekZamestnavatele().Set_prispevekZelPojDlPece(it.value);
  if (it.Integer("10292"_item, false, number)) block.Get_prispevekZamestnavatele().Set_prispevekPenzPripoj(number);
  if (it.Integer("10293"_item, false, number)) block.Get_prispevekZamestnavatele().Set_prispevekDoplnPenzPripoj(number);
  if (it.Integer("10294"_item, false, number)) block.Get_prispevekZamestnavatele().Set_prispevekPenzPoj(number);
  if (it.Text("10295"_item, false)) block.Get_prispevekZamestnavatele().Set_prispevekZivotPoj(it.value);
  if (it.Text("10296"_item, false)) block.Get_prispevekZamestnavatele().Set_prispevekDip(it.value);
}

void WritePrijmy(TJMHZXml26& w, jx::TXMLPrijmyType& block) {
  Items it{w, {}};
  if (WriteIncomeTotal(it, block) && it.Text("10289"_item, false)) block.Set_osvobozenoCelkem(it.value);
}

void WritePrijmyMps(TJMHZXml26& w, jx::TXMLPrijmy& block) {
  Items it{w, {}};
  (void)WriteIncomeTotal(it, block);
}

namespace {

template <class Advance>
void WriteAdvance(Items& it, Advance& block) {
  if (it.Text("10297"_item, false)) block.Set_zakladDane(it.value);
  if (it.Text("10298"_item, false)) block.Set_vypoctenaZaloha(it.value);
  if (it.Text("10305"_item, false)) block.Set_danZalohaPoSleve(it.value);
}

}  // namespace

void WriteZalohaNaDan(TJMHZXml26& w, jx::TXMLZalohaNaDanType& block) {
  Items it{w, {}};
  WriteAdvance(it, block);
  if (!IsTaxResident(w)) return;
  if (!it.Text("10419"_item, true) || it.value != "A") return;
  if (!it.Text("10306"_item, false)) return;
  block.Set_danBonus(it.value);
  const int bonus = WholeNumberOrZero(it.value);
  // A hint for the payroll clerk, not a fault of the filing.
  if (bonus >= 1 && bonus <= 49)
    w.Error("10306...Výše vyplaceného měsíčního daňového bonusu je menší než 50Kč.");
}

void WriteZalohaNaDanMps(TJMHZXml26& w, jx::TXMLZalohaNaDan& block) {
  Items it{w, {}};
  WriteAdvance(it, block);
}

namespace {

// The special-rate block's members in their order. The schema wants the
// base before anything else: where only the tax or a non-resident member's
// reward is written, nothing of the month was taxed at the special rate
// under the limit, so its base is nil.
struct SpecialRate {
  std::string base, withheld, reward, reward_tax;

  void Fill() {
    if (base.empty() && !(withheld.empty() && reward.empty() && reward_tax.empty())) base = "0";
  }
  template <class Block>
  void WriteRate(Block& block) const {
    if (!base.empty()) block.Set_zakladDane(base);
    if (!withheld.empty()) block.Set_srazenaDan(withheld);
  }
};

// The base and tax at the special rate below its limit with income
// accounted, or the base alone when there was none.
SpecialRate SpecialRateOf(Items& it, bool below_limit) {
  SpecialRate rate;
  if (!below_limit) return rate;
  if (FilledNotZero(it.w.Raw("10286"_item))) {
    if (it.Text("10307"_item, false)) rate.base = it.value;
    if (it.Text("10309"_item, false)) rate.withheld = it.value;
  } else if (it.Text("10307"_item, false) && it.value != "0") {
    rate.base = it.value;
  }
  return rate;
}

}  // namespace

void WriteZvlastniSazbaDaneNerezident(TJMHZXml26& w, jx::TXMLZvlastniSazbaDaneBezPriznakuType& block) {
  Items it{w, {}};
  SpecialRate rate = SpecialRateOf(it, SpecialRateBase(it) < kJmhzSpecialRateLimit);
  if (FilledNotZero(w.Raw("10286"_item)) && !IsTaxResident(w)) {
    if (it.Text("10308"_item, false)) rate.reward = it.value;
    if (it.Text("10310"_item, false)) rate.reward_tax = it.value;
  }
  rate.Fill();
  rate.WriteRate(block);
  if (!rate.reward.empty()) block.Set_odmenaNerezident(rate.reward);
  if (!rate.reward_tax.empty()) block.Set_srazenaDanNerezident(rate.reward_tax);
}

void WriteZvlastniSazbaDane(TJMHZXml26& w, jx::TXMLZvlastniSazbaDaneType& block) {
  Items it{w, {}};
  SpecialRate rate = SpecialRateOf(it, SpecialRateBase(it) < kJmhzSpecialRateLimit);
  rate.Fill();
  rate.WriteRate(block);
}

// ---- annual totals and the annual tax settlement ----

namespace {

// The discount and the benefit: false when the flag the result wants is
// not filled.
bool WriteSpouseDiscount(Items& it, jx::TXMLVysledekRocnihoZuctovani& result) {
  bool flag = false;
  if (!it.Flag("10420"_item, true, flag)) return false;
  result.Set_uplatnenaSlevaNaPartnera(flag);
  if (!flag) return true;
  for (int p = 1; p <= 2; ++p) {
    if (!it.Text(JmhzRowItem(10422, p), false)) continue;
    auto& partner = result.Get_slevaNaPartnera().Add();
    WriteOsoba(it, partner.Get_partnerUdaje(), 10421, 10422, 10424, 10423, p);
    int children = 0;
    for (int c = 2 * p - 1; c <= 2 * p; ++c) {
      if (!it.Text(JmhzRowItem(10540, c), false)) continue;
      WriteOsoba(it, partner.Get_deti().Add(), 10539, 10540, 10541, 10542, c);
      ++children;
    }
    // The discount stands on a child of the spouse in the household.
    if (children == 0)
      it.w.RefuseEmployee(it.w.EmployeePrefix() + "sleva na manžela/manželku " + JmhzRowCode(10422, p) +
                         " bez dítěte partnera (" + JmhzRowCode(10540, 2 * p - 1) + ", " + JmhzRowCode(10540, 2 * p) + ").");
    if (it.Flag(JmhzRowItem(10425, p), true, flag)) partner.Set_prukazZtpp(flag);
    if (it.Text(JmhzRowItem(10426, p), true)) partner.Set_slevaPocetMesicu(it.value);
    if (it.w.TrimmedRawIs(JmhzRowItem(10425, p), "A") && it.Text(JmhzRowItem(10430, p), true))
      partner.Set_slevaPocetMesicuZtpp(it.value);
  }
  return true;
}

bool WriteChildBenefit(Items& it, jx::TXMLVysledekRocnihoZuctovani& result) {
  bool flag = false;
  if (!it.Flag("10454"_item, true, flag)) return false;
  result.Set_uplatnenoZvyhodneniNaDeti(flag);
  if (!flag) return true;
  auto& benefit = result.Get_zvyhodneniNaDeti();
  if (!it.Flag("10455"_item, true, flag)) {
    it.w.RefuseEmployee(it.w.EmployeePrefix() + "zvýhodnění na děti bez údaje, zda děti vyživuje i jiná osoba (10455).");
  } else {
    benefit.Set_vyzivujeJinaOsoba(flag);
    if (benefit.Get_vyzivujeJinaOsoba()) {
      for (int p = 1; p <= 2; ++p) {
        if (!it.Text(JmhzRowItem(10442, p), p == 1)) continue;
        auto& other = benefit.Get_jineOsoby().Add();
        WriteOsoba(it, other.Get_osoba(), 10441, 10442, 10443, 10444, p);
        other.Set_mesiceVyzivovani(MonthString(it.w, 10445, p));
      }
    }
  }
  for (int k = 1; k <= 12; ++k) {
    if (!it.Text(JmhzRowItem(10447, k), false)) continue;
    auto& child = benefit.Get_vyzivovaneDeti().Add();
    WriteOsoba(it, child.Get_dite(), 10446, 10447, 10448, 10449, k);
    child.Set_prukazZtpp(MonthString(it.w, 10450, k));
    child.Set_poradi(MonthString(it.w, 10451, k));
  }
  return true;
}

}  // namespace

void WriteRocniUhrny(TJMHZXml26& w, jx::TXMLRocniUhrnyType& block) {
  const int month = w.FilingMonth();
  if (month < 1 || month > 3) return;
  Items it{w, {}};
  bool totals = false;
  if (month == 1) {
    totals |= it.Text("10311"_item, false) && (block.Set_prijemSrazkDanZvlSazba(it.value), true);
    totals |= it.Text("10312"_item, false) && (block.Set_danSrazenaZvlSazba(it.value), true);
    totals |= it.Text("10313"_item, false) && (block.Set_prijemZdanitelnyCelkem(it.value), true);
    totals |= it.Text("10316"_item, false) && (block.Set_prijemZdanitelnyDoplatek(it.value), true);
    totals |= it.Text("10317"_item, false) && (block.Set_zalohaPrijmy(it.value), true);
    totals |= it.Text("10318"_item, false) && (block.Set_zalohaDoplatky(it.value), true);
  }
  if (!w.AnnualSettlement()) {
    if (totals) WriteSettlementState(w, block);
    return;
  }
  // Employed since 2026 without a word on the settlement: neither asked
  // for nor done.
  if (w.Date("10223"_item).ROK == 2026 && w.RawIs("10319"_item, "0") && w.RawIs("10320"_item, "0")) {
    block.Set_rocniZuctovaniZadost(false);
    block.Set_rocniZuctovaniProvedeno(false);
    return;
  }
  bool flag = false;
  if (month <= 2 && it.Flag("10319"_item, true, flag)) block.Set_rocniZuctovaniZadost(flag);
  // The block and its result want each of these: the employee waits for them.
  const auto refuse = [&w](const char* code) {
    w.RefuseEmployee(w.EmployeePrefix() + "roční zúčtování bez povinného údaje " + code + ".");
  };
  if (!it.Flag("10320", true, flag)) return refuse("10320");
  block.Set_rocniZuctovaniProvedeno(flag);
  if (!flag) return;
  auto& result = block.Get_vysledekRocnihoZuctovani();
  std::int32_t amount = 0;
  if (it.Integer("10321", true, amount)) result.Set_preplatekRok(amount); else refuse("10321");
  if (it.Integer("10322", true, amount)) result.Set_danPreplatekRok(amount); else refuse("10322");
  if (it.Integer("10323", true, amount)) result.Set_danBonusPreplatekRok(amount); else refuse("10323");
  if (!WriteSpouseDiscount(it, result)) refuse("10420");
  if (!WriteChildBenefit(it, result)) refuse("10454");
}

// ---- the set ----

TJmhzBlockWriters JmhzPersonBlockWriters(TJmhzEldpCodeCheck is_eldp_code) {
  TJmhzBlockWriters b;
  b.Identifikace = WriteIdentifikace;
  b.VykonavanaPozice = WriteVykonavanaPozice;
  b.Prijem = WritePrijem;
  b.PrubehZamestnani = WritePrubehZamestnani;
  b.PrubehZamestnaniVezen = WritePrubehZamestnaniVezen;
  b.Mzda = WriteMzda;
  b.MzdaVezen = WriteMzdaVezen;
  b.EldpSeznam = [is_eldp_code](TJMHZXml26& w, jx::TXMLEldpType& list, const std::string& caption) {
    WriteEldpSeznam(w, list, true, caption, is_eldp_code);
  };
  b.EldpSeznamVezen = [is_eldp_code](TJMHZXml26& w, jx::TXMLEldpVezenType& list, const std::string& caption) {
    WriteEldpSeznamVezen(w, list, true, caption, is_eldp_code);
  };
  b.PrijmySPrispevky = WritePrijmySPrispevky;
  b.Prijmy = WritePrijmy;
  b.PrijmyMps = WritePrijmyMps;
  b.ZalohaNaDan = WriteZalohaNaDan;
  b.ZalohaNaDanMps = WriteZalohaNaDanMps;
  b.ZvlastniSazbaDaneNerezident = WriteZvlastniSazbaDaneNerezident;
  b.ZvlastniSazbaDane = WriteZvlastniSazbaDane;
  b.RocniUhrny = WriteRocniUhrny;
  return b;
}

}  // namespace pel::filings::jmhz::writer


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

// Whether a text set would stand empty in the filing (cut at a zero byte).
bool OutputEmpty(std::string_view text) {
  std::string folded;
  return pel::xml::detail::OutputText(text, folded).empty();
}
bool OutputIs(std::string_view text, std::string_view what) {
  std::string folded;
  return pel::xml::detail::OutputText(text, folded) == what;
}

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
  // A decimal that is no number is told and counted, and never written:
  // left out, a required one keeps the employee's form out.
  bool Numeric(const TJmhzItemCode& code, bool required) {
    double number = 0;
    if (!w.CheckFloatItem(number, value, code, required)) return false;
    Dotted();
    return true;
  }
  bool RequiredDecimal(const TJmhzItemCode& code) { return w.RequiredItem(value, code) && Numeric(code, true); }
  bool Decimal(const TJmhzItemCode& code, bool mandatory) {
    return w.Item(value, code, mandatory) && Numeric(code, mandatory);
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

void WriteOsoba(Items& it, TJmhzOut person, int first, int last, int born, int number, int row) {
  // A person is named by both names: without one the schema refuses the form.
  bool named = true;
  for (const int item : {first, last}) {
    if (!it.Text(JmhzRowItem(item, row), true)) {
      named = false;
    } else if (!pel::xml::IsAcceptedPersonName(it.value)) {
      it.w.RefuseEmployee(it.w.EmployeePrefix() + "jméno " + JmhzRowCode(item, row) + " obsahuje znak, který ČSSZ " +
                          "nepřijímá: " + it.value);
    } else if (item == first) {
      person.Set("jmeno", it.value);
    } else {
      person.Set("prijmeni", it.value);
    }
  }
  if (!named) it.w.RefuseEmployee(it.w.EmployeePrefix() + "osoba " + JmhzRowCode(last, row) + " bez jména a příjmení.");
  std::string date;
  if (it.Date(JmhzRowItem(born, row), date)) person.Set("datumNarozeni", date);
  if (it.Text(JmhzRowItem(number, row), false) && it.w.CheckedBirthNumber(JmhzRowCode(number, row), it.value))
    person.Set("rodneCislo", it.value);
}

}  // namespace

// ---- identification, position, income ----

void WriteIdentifikace(TJMHZXml26& w, TJmhzOut block) {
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
    (void)w.CheckedIkMpsv("10051", core::TrimSpaces(w.Raw("10051"_item)));
    block.Set("ikMpsv", w.Raw("10051"_item));
    block.Set("idPpv", w.Raw("10228"_item));
    return;
  }
  const std::string surname = w.Raw("10053"_item);
  const std::string name = w.Raw("10054"_item);
  block.Set("prijmeni", surname);
  block.Set("jmeno", name);
  std::string born;
  std::string started;
  if (it.Date("10056"_item, born)) block.Set("datumNarozeni", born);
  if (it.Date("10223"_item, started)) block.Set("datumNastupu", started);
  block.Set("druhCinnosti", w.Raw("10239"_item));
  // As the filing holds them: an empty text, or one that ends at once.
  const bool no_born = OutputEmpty(born);
  const bool no_start = OutputEmpty(started);
  if (no_born) w.EmployeeError("Chybí povinné datum narození (10056).");
  if (no_start) w.EmployeeError("Chybí povinné datum nástupu (10223).");
  // Without the identifiers only the names with both dates identify.
  if (OutputEmpty(surname) || OutputEmpty(name) || no_born || no_start)
    w.RefuseEmployee(w.EmployeePrefix() + "nelze identifikovat (ikMpsv/idPpv ani jméno, příjmení a data).");
}

void WriteVykonavanaPozice(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  const auto place = block.Child("mistoVykonuPrace");
  if (it.Required("10229"_item)) place.Set("obec", it.value);
  if (it.Required("10230"_item)) place.Set("kodObce", it.value);
  if (it.Required("10231"_item)) place.Set("kodStatu", it.value);
  bool flag = false;
  if (it.RequiredFlag("10232"_item, flag)) {
    block.Set("uplatnujiPrispevekApz", flag);
    if (flag && it.Text("10233"_item, true)) block.Set("nastrojApzKod", it.value);
  }
  if (it.RequiredFlag("10247"_item, flag)) block.Set("funkcniPozitky", flag);
  if (it.RequiredFlag("10251"_item, flag)) {
    block.Set("docasnePrideleniEvidovano", flag);
    if (flag) {
      // The first filled identification decides each user's entry.
      for (int n = 1; n <= 2; ++n) {
        if (it.Text(JmhzRowItem(10252, n), false)) {
          block.Child("docasnePrideleni").Add("uzivatel").Set("ico", it.value);
        } else if (it.Text(JmhzRowItem(10457, n), false)) {
          if (w.CheckedBirthNumber(JmhzRowCode(10457, n), it.value))
            block.Child("docasnePrideleni").Add("uzivatel").Set("rodneCislo", it.value);
        } else if (it.Text(JmhzRowItem(10494, n), false)) {
          const std::string name = it.value;
          const auto foreign = block.Child("docasnePrideleni").Add("uzivatel").Child("zahranicniOsoba");
          if (it.Text(JmhzRowItem(10492, n), false)) foreign.Set("kodStatu", it.value);
          if (it.Text(JmhzRowItem(10493, n), false)) foreign.Set("identifikace", it.value);
          foreign.Set("nazev", name);
        }
      }
    }
  }
  const auto fund = block.Child("fondPracovniDoby");
  if (it.RequiredDecimal("10259"_item)) fund.Set("stanovenyFond", it.value);
  if (it.RequiredDecimal("10260"_item)) fund.Set("sjednanyFond", it.value);
  if (it.RequiredDecimal("10261"_item)) fund.Set("stanovenaTydenniDoba", it.value);
}

void WritePrijem(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  if (it.Text("10535"_item, true)) block.Child("dan").Set("zakladDane", it.value);
  std::string date;
  if (it.Date("10410"_item, date)) block.Child("specifickaSkutecnost").Set("vyplatniTermin", date);
}

// ---- course of employment and wage ----

namespace {

// The hours worked with their breakdown, shared by the ordinary and the
// prisoner's form; the prisoner's form reports a zero risk category.
void WriteOdpracovaneHodiny(TJMHZXml26& w, TJmhzOut hours, bool prisoner) {
  Items it{w, {}};
  if (!it.Decimal("10268"_item, true)) return;
  hours.Set("pocet", it.value);
  if (it.Number("10268"_item) <= 0) return;
  // Touched only for a value, so that no empty breakdown stands.
  auto split = [&hours]() -> TJmhzOut { return hours.Child("rozpad"); };
  if (it.Decimal("10269"_item, false)) split().Set("prescas", it.value);
  if (it.Text("10270"_item, false)) split().Child("hornictvi").Set("smenyUran", it.value);
  if (it.Text("10271"_item, false)) split().Child("hornictvi").Set("smenyOstatni", it.value);
  std::string date;
  if (it.Date("10272"_item, date)) split().Child("hornictvi").Set("expoziceNpeDosazeniDatum", date);
  if (!it.Text("10273_01"_item, false)) return;
  const std::string risk_hours = core::CommaToDot(it.value);
  if (it.Number("10273_01"_item) <= 0.5) return;
  const auto risk = split().Child("riziko");
  risk.Set("hodinyOdpracovanePocet", risk_hours);
  if (it.Text("10274_01"_item, false)) risk.Set("kategorizaceRizika", it.value);
  if (prisoner && w.TrimmedRawIs("10274_01"_item, "0"))
    w.EmployeeError("Chyba...nulová kategorizace rizika (10274 - kmen 65i)");
  if (it.Text("10274_02"_item, false)) risk.Set("kategorizaceRizika", it.value);
}

}  // namespace

void WritePrubehZamestnani(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  if (it.Text("10265"_item, true)) block.Child("odpracovaneDny").Set("dnyEvidencniStav", it.value);
  if (it.Text("10267"_item, false)) block.Child("odpracovaneDny").Set("dnyOdpracovanePocet", it.value);
  WriteOdpracovaneHodiny(w, block.Child("odpracovaneHodiny"), false);
  if (!it.Decimal("10275"_item, true)) return;
  const auto idle = block.Child("neodpracovaneHodiny");
  idle.Set("hodinyNeodpracCelkem", it.value);
  // The breakdown and the obstacles exist only with hours not worked.
  if (it.Number("10275"_item) <= 0) return;
  if (it.Decimal("10276"_item, false)) idle.Set("hodinyNeodpracNahrada", it.value);
  if (it.Decimal("10277"_item, false)) idle.Set("hodinyNeodpracBezNahrady", it.value);
  if (it.Decimal("10278"_item, false)) idle.Set("hodinyNeodpracNeschop", it.value);
  if (it.Decimal("10279"_item, false)) idle.Set("hodinyNeodpracDovol", it.value);
  if (it.Decimal("10280"_item, false)) idle.Set("hodinyNeodpracOcr", it.value);
  if (it.Decimal("10471"_item, false)) block.Child("prekazkyVPraci").Set("prekazkaZamestnanec", it.value);
  if (it.Decimal("10472"_item, false)) block.Child("prekazkyVPraci").Set("prekazkaZamestnavatel", it.value);
}

void WritePrubehZamestnaniVezen(TJMHZXml26& w, TJmhzOut block) {
  WriteOdpracovaneHodiny(w, block.Child("odpracovaneHodiny"), true);
}

void WriteMzda(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  // The wage accounted heads the wage the schema requires.
  if (it.Required("10328"_item)) {
    block.Set("mzdaZuctovana", it.value);
    if (!OutputIs(it.value, "0")) {
      auto split = [&block]() -> TJmhzOut { return block.Child("mzdaRozpad"); };
      if (it.Text("10329"_item, true)) split().Set("tarif", it.value);
      if (it.Text("10330"_item, true)) split().Set("odmenyPravidelne", it.value);
      if (it.Text("10331"_item, true)) split().Set("odmenyNepravidelne", it.value);
      auto premiums = [&split]() -> TJmhzOut { return split().Child("priplatky"); };
      if (it.Text("10332"_item, true)) premiums().Set("celkem", it.value);
      if (it.Text("10333"_item, false)) {
        premiums().Set("prescas", it.value);
      } else if (it.Text("10269"_item, false)) {
        // Overtime worked without a premium of its own is declared as none.
        premiums().Set("prescas", "0");
      }
      if (it.Text("10334"_item, false)) premiums().Set("nocni", it.value);
      if (it.Text("10335"_item, false)) premiums().Set("sobotaNedele", it.value);
      if (it.Text("10336"_item, false)) premiums().Set("svatek", it.value);
    }
  }
  if (it.Text("10337"_item, true)) {
    const auto compensations = block.Child("nahrady");
    compensations.Set("mzdyZuctovane", it.value);
    if (!OutputIs(it.value, "0")) {
      if (it.Text("10338"_item, false)) compensations.Set("dovolena", it.value);
      if (it.Text("10339"_item, false)) compensations.Set("svatky", it.value);
      if (it.Text("10340"_item, false)) compensations.Set("prekazkyZamestnavatel", it.value);
      if (it.Text("10341"_item, false)) compensations.Set("prekazkyZamestnanec", it.value);
    }
  }
  if (it.Text("10342"_item, false)) block.Child("nahrady").Set("docasnaNeschopnost", it.value);
  if (it.Text("10343"_item, false)) block.Child("odmeny").Set("pohotovost", it.value);
  if (it.Decimal("10345"_item, true)) block.Child("vydelek").Set("vydelekPrumernyHod", it.value);
}

void WriteMzdaVezen(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  if (it.Text("10342"_item, false)) block.Child("nahrady").Set("docasnaNeschopnost", it.value);
}

// ---- pension-insurance record lines ----

namespace {

// A day field: its item and its element's name.
struct DayField {
  int item;
  std::string_view name;
};

// In member order; the total first, the § 18 days among them.
const DayField kExcluded[] = {
    {10357, "vylouceneDobyCelkem"}, {10358, "docasNeschopnost"},  {10359, "penezitaPomocMaterstvi"},
    {10360, "osetrovaniClenaRodiny"}, {10362, "otcovska"},        {10536, "vyloucenePar16"},
    {10366, "vyloucenePar18"},      {10473, "omluvenaNepritomnost"}, {10474, "pracovniNeschopnost"},
    {10475, "vyplaceniDavek"},
};
const DayField kDeducted[] = {
    {10375, "odecitaneDobyCelkem"}, {10462, "pracovniNeschopnost"}, {10463, "materstvi"},
    {10464, "osetrovaniSNarokem"},  {10465, "osetrovaniBezNaroku"}, {10466, "otcovska"},
    {10468, "neplaceneVolno"},      {10469, "neomluveneAbsence"},
};


bool PrisonerExcluded(int item) { return item == 10357 || item == 10358 || item == 10359 || item == 10366; }
bool PrisonerDeducted(int item) { return item == 10375 || item == 10462 || item == 10463; }

// The groups' lines into `list`; the number of lines written.
int WriteEldpLines(TJMHZXml26& w, TJmhzOut list, bool deferred, bool prisoner, const TJmhzEldpCodeCheck& is_eldp_code) {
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
    const auto line = list.Add("eldp");
    // "0" is the list's "no code": the element wants a code of three.
    if (code != "0" && is_eldp_code && is_eldp_code(code)) line.Set("kod", code);
    const core::TYPDATUM from = w.Date(JmhzRowItem(10241, n));
    const core::TYPDATUM to = w.Date(JmhzRowItem(10242, n));
    if (from.DEN != 0 && to.DEN != 0) {
      line.Set("platnostOd", DateText(from));
      line.Set("platnostDo", DateText(to));
    }
    if (!days.empty()) line.Set("pocetDnu", days);
    const std::string base = field(10245);
    if (!base.empty()) line.Set("vymerovaciZaklad", base);
    // Excluded days stand only with their total and the § 18 days.
    if (FilledNotZero(field(10357)) && FilledNotZero(field(10366))) {
      const auto excluded = line.Child("vylouceneDny");
      for (const DayField& f : kExcluded) {
        if (prisoner && !PrisonerExcluded(f.item)) continue;
        const std::string value = field(f.item);
        if (!value.empty()) excluded.Set(f.name, value);
      }
    }
    if (FilledNotZero(field(10375))) {
      const auto deducted = line.Child("odecitaneDny");
      for (const DayField& f : kDeducted) {
        if (prisoner && !PrisonerDeducted(f.item)) continue;
        const std::string value = field(f.item);
        if (!value.empty()) deducted.Set(f.name, value);
      }
    }
  }
  return lines;
}

}  // namespace

void WriteEldpSeznam(TJMHZXml26& w, TJmhzOut list, bool mandatory, const std::string& caption,
                     const TJmhzEldpCodeCheck& is_eldp_code) {
  const int lines = WriteEldpLines(w, list, caption == "OP", false, is_eldp_code);
  if (lines != 0) return;
  if (mandatory)
    w.Error(w.EmployeePrefix() + caption +
            ": povinný eldpSeznam (min. 1), ale žádný z kódů P10240_01..04_kod není vyplněn.");
  // The list wants a line: the one without days, as for a form without codes.
  AddPlaceholderEldp(list);
}

void WriteEldpSeznamVezen(TJMHZXml26& w, TJmhzOut list, bool /*mandatory*/,
                          const std::string& /*caption*/, const TJmhzEldpCodeCheck& is_eldp_code) {
  (void)WriteEldpLines(w, list, false, true, is_eldp_code);
}

// ---- income, tax advance, special-rate tax ----

namespace {

bool WriteIncomeTotal(Items& it, TJmhzOut block) {
  if (!it.Text("10286"_item, true)) return false;
  block.Set("zuctovanoCelkem", it.value);
  return it.value != "0";
}

// The special-rate base as a whole number, 0 when not filled or not one.
int SpecialRateBase(Items& it) { return it.Text("10307"_item, false) ? WholeNumberOrZero(it.value) : 0; }

}  // namespace

void WritePrijmySPrispevky(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  if (!WriteIncomeTotal(it, block)) return;
  if (it.Text("10289"_item, false)) block.Set("osvobozenoCelkem", it.value);
  if (it.Text("10416"_item, false)) block.Set("odmenyNerezident", it.value);
  std::int32_t number = 0;
  if (it.Integer("10417"_item, false, number)) block.Child("prispevekZamestnavatele").Set("prispevekZelSporeniOsvob", number);
  if (it.Text("10418"_item, false)) block.Child("prispevekZamestnavatele").Set("prispevekZelPojDlPece", it.value);
  if (it.Integer("10292"_item, false, number)) block.Child("prispevekZamestnavatele").Set("prispevekPenzPripoj", number);
  if (it.Integer("10293"_item, false, number)) block.Child("prispevekZamestnavatele").Set("prispevekDoplnPenzPripoj", number);
  if (it.Integer("10294"_item, false, number)) block.Child("prispevekZamestnavatele").Set("prispevekPenzPoj", number);
  if (it.Text("10295"_item, false)) block.Child("prispevekZamestnavatele").Set("prispevekZivotPoj", it.value);
  if (it.Text("10296"_item, false)) block.Child("prispevekZamestnavatele").Set("prispevekDip", it.value);
}

void WritePrijmy(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  if (WriteIncomeTotal(it, block) && it.Text("10289"_item, false)) block.Set("osvobozenoCelkem", it.value);
}

void WritePrijmyMps(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  (void)WriteIncomeTotal(it, block);
}

namespace {

void WriteAdvance(Items& it, TJmhzOut block) {
  if (it.Text("10297"_item, false)) block.Set("zakladDane", it.value);
  if (it.Text("10298"_item, false)) block.Set("vypoctenaZaloha", it.value);
  if (it.Text("10305"_item, false)) block.Set("danZalohaPoSleve", it.value);
}

}  // namespace

void WriteZalohaNaDan(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  WriteAdvance(it, block);
  if (!IsTaxResident(w)) return;
  if (!it.Text("10419"_item, true) || it.value != "A") return;
  if (!it.Text("10306"_item, false)) return;
  block.Set("danBonus", it.value);
  const int bonus = WholeNumberOrZero(it.value);
  // A hint for the payroll clerk, not a fault of the filing.
  if (bonus >= 1 && bonus <= 49)
    w.Error("10306...Výše vyplaceného měsíčního daňového bonusu je menší než 50Kč.");
}

void WriteZalohaNaDanMps(TJMHZXml26& w, TJmhzOut block) {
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
  void WriteRate(TJmhzOut block) const {
    if (!base.empty()) block.Set("zakladDane", base);
    if (!withheld.empty()) block.Set("srazenaDan", withheld);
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

void WriteZvlastniSazbaDaneNerezident(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  SpecialRate rate = SpecialRateOf(it, SpecialRateBase(it) < kJmhzSpecialRateLimit);
  if (FilledNotZero(w.Raw("10286"_item)) && !IsTaxResident(w)) {
    if (it.Text("10308"_item, false)) rate.reward = it.value;
    if (it.Text("10310"_item, false)) rate.reward_tax = it.value;
  }
  rate.Fill();
  rate.WriteRate(block);
  if (!rate.reward.empty()) block.Set("odmenaNerezident", rate.reward);
  if (!rate.reward_tax.empty()) block.Set("srazenaDanNerezident", rate.reward_tax);
}

void WriteZvlastniSazbaDane(TJMHZXml26& w, TJmhzOut block) {
  Items it{w, {}};
  SpecialRate rate = SpecialRateOf(it, SpecialRateBase(it) < kJmhzSpecialRateLimit);
  rate.Fill();
  rate.WriteRate(block);
}

// ---- annual totals and the annual tax settlement ----

namespace {

// The discount and the benefit: false when the flag the result wants is
// not filled.
bool WriteSpouseDiscount(Items& it, TJmhzOut result) {
  bool flag = false;
  if (!it.Flag("10420"_item, true, flag)) return false;
  result.Set("uplatnenaSlevaNaPartnera", flag);
  if (!flag) return true;
  for (int p = 1; p <= 2; ++p) {
    if (!it.Text(JmhzRowItem(10422, p), false)) continue;
    const auto partner = result.Child("slevaNaPartnera").Add("partner");
    WriteOsoba(it, partner.Child("partnerUdaje"), 10421, 10422, 10424, 10423, p);
    int children = 0;
    for (int c = 2 * p - 1; c <= 2 * p; ++c) {
      if (!it.Text(JmhzRowItem(10540, c), false)) continue;
      WriteOsoba(it, partner.Child("deti").Add("dite"), 10539, 10540, 10541, 10542, c);
      ++children;
    }
    // The discount stands on a child of the spouse in the household.
    if (children == 0)
      it.w.RefuseEmployee(it.w.EmployeePrefix() + "sleva na manžela/manželku " + JmhzRowCode(10422, p) +
                         " bez dítěte partnera (" + JmhzRowCode(10540, 2 * p - 1) + ", " + JmhzRowCode(10540, 2 * p) + ").");
    if (it.Flag(JmhzRowItem(10425, p), true, flag)) partner.Set("prukazZtpp", flag);
    if (it.Text(JmhzRowItem(10426, p), true)) partner.Set("slevaPocetMesicu", it.value);
    if (it.w.TrimmedRawIs(JmhzRowItem(10425, p), "A") && it.Text(JmhzRowItem(10430, p), true))
      partner.Set("slevaPocetMesicuZtpp", it.value);
  }
  return true;
}

bool WriteChildBenefit(Items& it, TJmhzOut result) {
  bool flag = false;
  if (!it.Flag("10454"_item, true, flag)) return false;
  result.Set("uplatnenoZvyhodneniNaDeti", flag);
  if (!flag) return true;
  const auto benefit = result.Child("zvyhodneniNaDeti");
  if (!it.Flag("10455"_item, true, flag)) {
    it.w.RefuseEmployee(it.w.EmployeePrefix() + "zvýhodnění na děti bez údaje, zda děti vyživuje i jiná osoba (10455).");
  } else {
    benefit.Set("vyzivujeJinaOsoba", flag);
    if (flag) {
      for (int p = 1; p <= 2; ++p) {
        if (!it.Text(JmhzRowItem(10442, p), p == 1)) continue;
        const auto other = benefit.Child("jineOsoby").Add("jinaOsoba");
        WriteOsoba(it, other.Child("osoba"), 10441, 10442, 10443, 10444, p);
        other.Set("mesiceVyzivovani", MonthString(it.w, 10445, p));
      }
    }
  }
  for (int k = 1; k <= 12; ++k) {
    if (!it.Text(JmhzRowItem(10447, k), false)) continue;
    const auto child = benefit.Child("vyzivovaneDeti").Add("vyzivovaneDite");
    WriteOsoba(it, child.Child("dite"), 10446, 10447, 10448, 10449, k);
    child.Set("prukazZtpp", MonthString(it.w, 10450, k));
    child.Set("poradi", MonthString(it.w, 10451, k));
  }
  return true;
}

}  // namespace

void WriteRocniUhrny(TJMHZXml26& w, TJmhzOut block) {
  const int month = w.FilingMonth();
  if (month < 1 || month > 3) return;
  Items it{w, {}};
  bool totals = false;
  if (month == 1) {
    totals |= it.Text("10311"_item, false) && (block.Set("prijemSrazkDanZvlSazba", it.value), true);
    totals |= it.Text("10312"_item, false) && (block.Set("danSrazenaZvlSazba", it.value), true);
    totals |= it.Text("10313"_item, false) && (block.Set("prijemZdanitelnyCelkem", it.value), true);
    totals |= it.Text("10316"_item, false) && (block.Set("prijemZdanitelnyDoplatek", it.value), true);
    totals |= it.Text("10317"_item, false) && (block.Set("zalohaPrijmy", it.value), true);
    totals |= it.Text("10318"_item, false) && (block.Set("zalohaDoplatky", it.value), true);
  }
  if (!w.AnnualSettlement()) {
    if (totals) WriteSettlementState(w, block);
    return;
  }
  // Employed since 2026 without a word on the settlement: neither asked
  // for nor done.
  if (w.Date("10223"_item).ROK == 2026 && w.RawIs("10319"_item, "0") && w.RawIs("10320"_item, "0")) {
    block.Set("rocniZuctovaniZadost", false);
    block.Set("rocniZuctovaniProvedeno", false);
    return;
  }
  bool flag = false;
  if (month <= 2 && it.Flag("10319"_item, true, flag)) block.Set("rocniZuctovaniZadost", flag);
  // The block and its result want each of these: the employee waits for them.
  const auto refuse = [&w](const char* code) {
    w.RefuseEmployee(w.EmployeePrefix() + "roční zúčtování bez povinného údaje " + code + ".");
  };
  if (!it.Flag("10320", true, flag)) return refuse("10320");
  block.Set("rocniZuctovaniProvedeno", flag);
  if (!flag) return;
  const auto result = block.Child("vysledekRocnihoZuctovani");
  std::int32_t amount = 0;
  if (it.Integer("10321", true, amount)) result.Set("preplatekRok", amount); else refuse("10321");
  if (it.Integer("10322", true, amount)) result.Set("danPreplatekRok", amount); else refuse("10322");
  if (it.Integer("10323", true, amount)) result.Set("danBonusPreplatekRok", amount); else refuse("10323");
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
  b.EldpSeznam = [is_eldp_code](TJMHZXml26& w, TJmhzOut list, const std::string& caption) {
    WriteEldpSeznam(w, list, true, caption, is_eldp_code);
  };
  b.EldpSeznamVezen = [is_eldp_code](TJMHZXml26& w, TJmhzOut list, const std::string& caption) {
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


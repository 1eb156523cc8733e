// Family 5 (double entries: debit account PUcet, credit account PKcD, amount
// PKcMd): "7" records, batch records, semicolon and cash-book lines, and the
// POHODA data packs, which share the texts prepared here.
#include <algorithm>
#include <map>
#include <vector>

#include <filesystem>

#include "accounting/outputs/batch_header.h"
#include "accounting/outputs/family_five_texts.h"
#include "accounting/outputs/output_names.h"
#include "accounting/outputs/fields.h"
#include "accounting/outputs/versioned_writer.h"
#include "core/codepages/code_pages.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {



// Puts a dash after the third digit: 321100 becomes 321-100.
std::string Split(const std::string& six) { return six.substr(0, 3) + "-" + Mid(six, 4, 3); }

// Writes a fixed-width batch line. The first posting of the run also asks for the document label
// and creates the batch header file, so both happen only if there is something to write.
void WriteBatchRecord(Posting& p, OutputContext& ctx, const FamilyFiveTexts& t) {
  if (!ctx.run.batch_asked) {
    // Set before the question, so it is asked once per run whatever the answer; a cancelled dialog
    // counts as "1".
    ctx.run.batch_asked = true;
    const std::string answer =
        T(ctx.services.AskText("Číslo dokladu", "Zadejte prosím označení dokladu :", "1").value_or("1"));
    // The batch lines use the converted label, while the header file gets the answer as typed.
    ctx.run.batch_label = W1250(answer);
    const OutputSettings& s = ctx.settings;
    NameParameters names;
    names.year = s.year, names.month = s.month, names.company_id = s.company_id;
    const std::string header = s.accounting_dir + AccountingOutputFileName(52, names);
    std::array<std::int32_t, kBatchHeaderFields> numbers{};
    // A batch without its header is not read by the receiving program: told.
    if (!WriteImportBatchHeader(header, answer, s.today_year, s.today_month, s.today_day, numbers))
      ctx.messages_window.Add("Chyba přístupu k souboru " + header, LineStyle::Error);
    std::error_code ec;
    std::filesystem::remove(s.accounting_dir + AccountingOutputFileName(252, names), ec);
  }
  std::string centre = T(R(p.NaklS, 6));
  // The column has five places: 123456 is announced as too long and written as 12345. The message
  // comes with each such posting.
  if (centre.size() >= 6) {
    ctx.messages_window.Add("Chyba, Středisko je delší než 5-znaků.Export nepodporuje.(bude zkráceno)",
                            LineStyle::Error);
    centre = centre.substr(0, 5);
  }
  // Fields and gaps add up to 130 characters when every text fits its width; a changed width moves
  // all columns behind it.
  ctx.main_lines.push_back(L(ctx.run.batch_label, 12) + S(18) + L(T(t.debit).substr(0, 6), 6) + S(4) +
                           L(T(t.credit).substr(0, 6), 6) + S(4) + L(T(t.amount), 15) + S(5) + L(centre, 5) + S(15) +
                           L(T(t.unit.substr(0, 5)), 5) + S(5) + L(Cp(T(p.Nazev.substr(0, 30)), 4, 1), 30));
}

// Accounts with one of these beginnings carry the person's number, others the constant 9999:
// 333100 starts with 3331 and gets the number, 331100 does not.
std::string PersonalNumberFor(const std::string& account, const Posting& p) {
  static const char* const kPrefixes[] = {"3331", "33321", "3352", "3353", "3354", "33511", "33512", "37810", "3351"};
  for (const char* prefix : kPrefixes)
    if (account.starts_with(prefix)) return T(R(p.OsUc, 4)).substr(0, 4);
  return "9999";
}

void WriteCashBookLine(Posting& p, OutputContext& ctx) {
  const OutputSettings& s = ctx.settings;
  std::string debit = T(R(p.PUcet, 6));
  std::string credit = T(R(p.PKcD, 6));
  std::int64_t amount = p.PKcMd;
  // The line shows no negative amounts. Minus 500 on debit 521000 and credit 331000 becomes 500 on
  // debit 331000 and credit 521000. This must come before the side tests below, which look at the
  // swapped accounts.
  if (p.PKcMd < 1) {
    std::swap(debit, credit);
    amount = -amount;
  }
  std::string debit_centre, debit_activity, credit_centre, credit_activity;
  std::string kind = "A";
  // Centre and Vykon go just to the side whose account starts with 5, the debit side first; the
  // other side keeps empty columns. Kind "B" marks a debit of this sort, anything else stays "A".
  if (debit.starts_with("5")) {
    kind = "B";
    debit_centre = T(B(p.NaklS, 6));
    debit_activity = T(B(p.Vykon, 8));
  } else if (credit.starts_with("5")) {
    credit_centre = T(B(p.NaklS, 6));
    credit_activity = T(B(p.Vykon, 8));
  }
  // The last day of the month as eight digits without separators: 31032024 for March 2024.
  const std::string date = R(DaysInMonth(s.year, s.month), 2) + Two(s.month) + R(s.year, 4);
  const std::string shown = T(B(amount, 7));
  ctx.main_lines.push_back(Joined({kind, date, "SM", "G001", date, "CZK", date, "Mzdy" + Two(s.month) + "/" + R(s.year, 4),
                                   "40", debit, PersonalNumberFor(debit, p), shown, debit_centre, debit_activity,
                                   "50", credit, PersonalNumberFor(credit, p), shown, credit_centre, credit_activity},
                                  ";") +
                           ";");
}

// Serves both as the title line and as the list of columns for each document line, whose values
// are looked up by these very names. A name changed here and not in the lookup table leaves its
// column empty without any error.
constexpr const char* kCashBookHeader =
    "CaNazevDruhu;CaOznDPHz;CaOznDPHs;CaOznDPH0;CaCelkemV;CaNazevSloupce;CaNazevTypuDPH;CaSmerPlatbyNazev;"
    "CaCastkaPrijem;CaCastkaVydej;CaCastkaPS;CaCastkaZn;CaCastkaVlastniZn;CaFirmaNazev;CaFirmaJmeno;CaFirmaMisto;"
    "CaFirmaICO;CaFirmaDIC;CaKurzTxt;CaKurzMnTxt;CaZpusUctNazev;CaUctovanoNazev;CaDatumUskutDPH;DoklRada;DoklCislo;"
    "Doklad;KdyVystaveno;KdyUcPripad;DokladS;TypDokladuS;DoklSRada;DoklSCislo;VarSym;ParZnak;Druh;Text;Firma;Castka;"
    "SmerPlatby;DatumDPH;TypDPH;ZpracovatDPH;ZaklDPHz;DPHz;ZaklDPHs;DPHs;BezDane;Stredisko;Vykon;Zakazka;"
    "ZpusobUctovani;Uctovano;Sloupec;UcetMD;UcetD;Poznamka;PoznKlic;Zmeneno;Vyber;UID;Kurz;KurzMn;CastkaVlastni;"
    "SlozenyDokl;Mena;ESazbaDPHz;ESazbaDPHs;DatumUskutDPH;DIC;ZalohaUct;PocetPolozek;Filler1;Filler2;Filler3;"
    "Filler4;Filler5";

std::string WithoutDash(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
  return text;
}

// Writes one document line per posting, with the cash-book columns in the order of the header
// text.
void WriteCashBookDocument(Posting& p, OutputContext& ctx, const FamilyFiveTexts& t) {
  const OutputSettings& s = ctx.settings;
  // A negative counter means that nothing has been written yet: the titles go out first, and the
  // user gives the first document number.
  if (ctx.run.item_counter < 0) {
    ctx.main_lines.emplace_back(kCashBookHeader);
    ctx.run.item_counter = AskNumber(ctx, "Číslo dokladu", "Zadejte prosím počáteční číslo dokladu :", 1);
  }
  const std::int64_t n = ctx.run.item_counter;
  // The day of the output without leading zeros, such as 5.3.2024, and not a day of the accounting
  // month.
  const std::string date = D(s.today_day) + "." + D(s.today_month) + "." + R(s.today_year, 4);
  const std::map<std::string, std::string> filled = {
      {"CaOznDPH0", "--"}, {"CaNazevTypuDPH", "  "}, {"CaCastkaZn", "0"}, {"CaCastkaVlastniZn", "0"},
      {"CaKurzTxt", "Kurz"}, {"CaZpusUctNazev", "Automaticky"}, {"CaUctovanoNazev", "Ano"},
      {"CaDatumUskutDPH", "30.12.1899"}, {"DoklRada", "um"}, {"DoklCislo", D(n)}, {"Doklad", "um" + D(n)},
      {"KdyVystaveno", date}, {"KdyUcPripad", date}, {"Castka", T(R(p.PKcMd, 8))}, {"ZpracovatDPH", "False"},
      {"Stredisko", T(R(p.NaklS, 6))}, {"ZpusobUctovani", "A"}, {"Uctovano", "A"},
      {"UcetMD", WithoutDash(T(t.debit))}, {"UcetD", WithoutDash(T(t.credit))}, {"Zmeneno", date + " 12:00"},
      {"UID", "1"}, {"Kurz", "1"}, {"KurzMn", "1"}, {"CastkaVlastni", T(R(p.PKcMd, 8))},
      {"SlozenyDokl", "False"}, {"Mena", W1250("Kč")}, {"ZalohaUct", "False"}, {"PocetPolozek", "0"}};
  std::vector<std::string> values;
  const std::string header = kCashBookHeader;
  std::size_t from = 0;
  // Walks through the titles one by one. The last one has no semicolon behind it, so its end is
  // the end of the text; from then lies past the size and the loop stops.
  while (from <= header.size()) {
    const std::size_t to = std::min(header.find(';', from), header.size());
    const auto it = filled.find(header.substr(from, to - from));
    // A column without an entry still adds an empty value, which keeps the number of columns equal
    // to that of the header.
    values.push_back(it == filled.end() ? std::string() : it->second);
    from = to + 1;
  }
  ctx.main_lines.push_back(Joined(values, ";"));
  // The next posting takes the next number, so um5 is followed by um6.
  ctx.run.item_counter = n + 1;
}

}  // namespace

// Prepares the account, amount and unit texts that the line writers of this family share, so that
// they all format them alike.
FamilyFiveTexts PrepareFamilyFiveTexts(const Posting& p, int format_number) {
  FamilyFiveTexts t;
  // Six characters, left-aligned, then the dash and five blanks: together the 12 characters of an
  // account column. Account 321 still gets its dash after the third digit.
  const auto other = [](std::int64_t account) { return Split(L(TL(R(account, 6)), 6)) + S(5); };
  if (format_number == 53) {
    // Format 53 treats the debit account in its own way: none gives seven blanks; without Vykon
    // and with a zero start of PKj it is written as it stands; otherwise it is multiplied by a
    // thousand, so that 518 becomes 518-000.
    if (p.PUcet == 0) {
      t.debit = S(7);
    } else if (p.Vykon == 0 && TextToIntSpacesAsZeros(p.PKj.substr(0, 2)) == 0) {
      t.debit = Split(TL(R(p.PUcet, 6)));
    } else {
      t.debit = Split(TL(R(TextAsNumber(TL(R(p.PUcet, 6))) * 1000, 6)));
    }
    t.debit = t.debit.substr(0, 7);
  } else {
    t.debit = other(p.PUcet);
  }
  t.credit = other(p.PKcD);
  t.amount = L(R(p.PKcMd, 8), 8) + ".00";
  // Two zeros appended instead of a calculation: 500 becomes 50000.
  t.hundredths = D(p.PKcMd) + "00";
  t.unit = T(p.PKj).substr(0, 8);
  // A unit of "0" means none and is written as blank.
  if (t.unit == "0") t.unit.clear();
  return t;
}

// Prepares the shared texts once and hands them to the form that the format needs. A format
// without a branch here writes no line.
void WriteFamilyFivePosting(int pass, Posting& p, OutputContext& ctx) {
  (void)pass;
  const int n = ctx.format_number;
  const OutputSettings& s = ctx.settings;
  const FamilyFiveTexts t = PrepareFamilyFiveTexts(p, n);
  if (n == 50 || n == 53 || n == 54 || n == 59) {
    // The last four of six places, so centre 123456 gives 3456; the same text stands behind both
    // the debit and the credit account.
    const std::string centre = Mid(B(p.NaklS, 6), 3, 4);
    // Only 59 fills the document column; the others leave 14 blanks, so that the columns behind it
    // do not move.
    const std::string document = n == 59 ? L(Cp(p.Doklad, 4, 1), 14) : S(14);
    ctx.main_lines.push_back(R(s.year % 100, 2) + R(s.month, 2) + "7" + S(4) + S(10) + document + L(t.debit, 12) +
                             centre + L(t.credit, 12) + centre + t.amount + S(8) + S(8) + S(8) + S(10) +
                             L(t.unit, 8));
  } else if (n == 52) {
    WriteBatchRecord(p, ctx, t);
  } else if (n == 56) {
    ctx.main_lines.push_back(Joined({R(s.year, 4), T(R(s.month, 2)), T(R(p.PUcet, 6)), T(R(p.NaklS, 6)),
                                     T(R(p.PKcD, 6)), T(R(p.NaklS, 6)), T(t.amount)},
                                    ";"));
  } else if (n == 57) {
    WriteCashBookLine(p, ctx);
  } else if (n == 58) {
    WriteCashBookDocument(p, ctx, t);
  }
}

}  // namespace pel::accounting::outputs

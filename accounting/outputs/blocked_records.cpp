// Family 3: double entries (debit account PUcet, credit account PKcD, amount
// PKcMd) in blocked records, value lines and semicolon lines.
#include <vector>

#include "accounting/outputs/fields.h"
#include "accounting/outputs/versioned_writer.h"
#include "core/codepages/code_pages.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {



// Writes one posting as two lines, debit then credit, with the amount in the first or the second
// of two 14-character columns and zero in the other. The block totals grow beside the lines.
void WriteBlocked(Posting& p, OutputContext& ctx) {
  const int n = ctx.format_number;
  // The blocked record carries hundredths: 1250 becomes 125000.
  const std::int64_t amount = static_cast<std::int64_t>(p.PKcMd) * 100;
  std::string debit_centre;
  std::string credit_centre;
  // Format 36 keeps the last five digits of the centre and puts it on the credit line when Druh is
  // 100, otherwise on the debit line; 37 keeps the last four, on the debit line. Centre 123456
  // gives 23456 or 3456. In 30 and 33 both columns stay blank.
  if (n == 36) {
    (p.Druh == 100 ? credit_centre : debit_centre) = B(p.NaklS % 100000, 5);
  } else if (n == 37) {
    debit_centre = B(p.NaklS % 10000, 4);
  }
  // Format 36 pads the unit to ten characters; the others take it as it is, up to ten, and the
  // line adds two blanks behind it.
  const std::string unit = n == 36 ? L(p.PKj.substr(0, 10), 10) : p.PKj.substr(0, 10);
  // Evaluated anew for each line, because a block trailer may come between the two lines and the
  // head must show the counters as they stand then.
  const auto head = [&ctx] { return "MZ" + Z(ctx.block_number, 4) + R(ctx.line_number, 3); };
  const std::string period = R(ctx.settings.plant, 2) + Two(ctx.settings.month);

  if (ctx.line_number >= 999) WriteBlockTrailer(ctx);
  ctx.main_lines.push_back(head() + L(TL(B(p.PUcet, 7)), 7) + period + L(debit_centre, 10) + unit +
                           (n == 36 ? "" : "  ") + R(amount, 14) + R(0, 14));
  ctx.block_debit_total += amount;
  ctx.line_number += 1;
  // Tested again, since the debit line has just moved the counter; the line number has three
  // places in the head, so a block closes at 999.
  if (ctx.line_number >= 999) WriteBlockTrailer(ctx);
  ctx.main_lines.push_back(head() + L(TL(R(p.PKcD, 7)), 7) + period + L(credit_centre, 10) + S(10) + R(0, 14) +
                           R(amount, 14));
  ctx.block_credit_total += amount;
}

// One posting gives two quoted lines with the same amount: side "0" with the debit account, side
// "1" with the credit account. Each takes its own row number. A zero amount gives no line and uses
// up no number.
void WriteValueLines(Posting& p, OutputContext& ctx) {
  if (p.PKcMd == 0) return;
  const OutputSettings& s = ctx.settings;
  const auto line = [&](const char* side, std::int64_t account) {
    ctx.row_counter += 1;
    const std::vector<std::string> values = {"IDM",
                                             T(R(s.month, 2)),
                                             D(s.year) + "0101",
                                             D(s.year) + "1231",
                                             side,
                                             T(R(account, 6)),
                                             T(R(p.PKcMd, 12)) + ".00",
                                             T(R(s.month, 2)),
                                             T(R(ctx.row_counter, 5)),
                                             ctx.document_designation,
                                             T(B(p.NaklS, 6)),
                                             T(p.Nazev),
                                             D(p.Vykon)};
    // The separator holds the inner quotes, so the outer two are added here: 'IDM','5','20240101'
    // and so on.
    ctx.main_lines.push_back("'" + Joined(values, "','") + "'");
  };
  line("0", p.PUcet);
  line("1", p.PKcD);
}

// Spells out a shortened ending: "Mzda j." becomes "Mzda - jednatel", and an ending "z." is
// replaced in the same way by the word for employee. A name that is nothing but the two-character
// ending stays as it is.
std::string EndsReplaced(std::string name) {
  name = T(name);
  if (name.size() >= 3 && name.ends_with("z.")) {
    name = name.substr(0, name.size() - 2) + W1250(" - zaměstnanec");
  } else if (name.size() >= 3 && name.ends_with("j.")) {
    name = name.substr(0, name.size() - 2) + "- jednatel";
  }
  return T(name);
}

std::string Grouped(std::int64_t value) {
  const std::string digits = T(R(value, 6));
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // Counts digits from the right and sets a blank before each further group of three: 321000
    // gives "321 000". The test for the minus sign keeps -321 from becoming "- 321".
    if (count > 0 && count % 3 == 0 && *it != '-') out.insert(out.begin(), ' ');
    out.insert(out.begin(), *it);
    ++count;
  }
  return out;
}

// One filled detail is enough. A posting with nothing but accounts and an amount gets its main
// record and no semicolon line.
bool CarriesSecondLine(const Posting& p) {
  return !p.Nazev.empty() || p.NaklS != 0 || p.Vykon != 0 || p.Druh != 0 || TextAsNumber(p.KJ) != 0;
}

void WriteRecordAndSemicolon(int pass, Posting& p, OutputContext& ctx) {
  WritePostingRecord909(pass, p, ctx);
  if (!CarriesSecondLine(p)) return;
  const std::int64_t unit = TextAsNumber(p.KJ);
  // The two middle columns depend on the pass: pass 1 writes the unit and Druh, any other pass
  // writes Vykon and the unit.
  const std::int64_t second = pass == 1 ? unit : p.Vykon;
  const std::int64_t third = pass == 1 ? p.Druh : unit;
  std::string text = T(p.Nazev);
  if (ctx.format_number == 38) text += "-" + T(DepartmentName(ctx, p.NaklS));
  // Has to follow the department step: a blank name then gives plain "Sumace" and not a dash with
  // the department behind it.
  if (T(p.Nazev).empty()) text = "Sumace";
  text = text.substr(0, 49);
  std::vector<std::string> f = {D(p.NaklS), D(second), D(third), text, D(p.PUcet), D(p.PKcD), D(p.PKcMd)};
  // Format 39 has one column more; an unknown person leaves it empty, so the columns behind it
  // keep their place.
  if (ctx.format_number == 39) f.push_back(W1250(ctx.services.PersonalNumber(p.OsUc).value_or("")));
  f.push_back("");
  f.push_back("");
  ctx.second_lines.push_back(Joined(f, ";"));
}

}  // namespace

// Chooses the line form by format number. The pass matters to 38 and 39 alone, and a number
// without a case writes nothing.
void WriteBlockedOrSemicolon(int pass, Posting& p, OutputContext& ctx) {
  const OutputSettings& s = ctx.settings;
  switch (ctx.format_number) {
    case 30: case 33: case 36: case 37:
      return WriteBlocked(p, ctx);
    case 31:
      return WriteValueLines(p, ctx);
    case 32:
      ctx.main_lines.push_back(Joined({EndsReplaced(p.Nazev), T(DepartmentName(ctx, p.NaklS)), T(R(p.PUcet, 6)),
                                       T(R(p.PKcD, 6)), T(R(p.PKcMd, 12))},
                                      ";"));
      return;
    case 34: {
      // The running number comes from the count of lines already written, so the first line of
      // March 2024 is MZDY_202403_001. Adding any other line to main_lines would shift the
      // numbering.
      const std::string number = "MZDY_" + D(s.year) + Two(s.month) + "_" +
                                 Z(static_cast<std::int64_t>(ctx.main_lines.size()) + 1, 3);
      ctx.main_lines.push_back(Joined({ctx.document_designation, number, Cp(T(p.Nazev), 4, 3), T(R(p.PKcMd, 12)),
                                       T(R(p.PKcMd, 12)), InsertThousandthsPoint(D(p.PUcet)),
                                       InsertThousandthsPoint(D(p.PKcD)), T(B(p.NaklS, 6)), T(B(p.NaklS, 6)),
                                       "MZDY " + Two(s.month) + "-" + D(s.year % 100)},
                                      ";") +
                               ";");
      return;
    }
    case 35:
      // The column titles go out once, with the first posting.
      if (ctx.main_lines.empty())
        ctx.main_lines.push_back(
            W1250("číslo dokladu;Popis;Cena bez DPH;Párovací znak;Předkontace;Středisko;Zakázka"));
      // The first column, the document number, is left empty. The pairing mark is year and month,
      // 2403 for March 2024, and the fixed text at the end fills the seventh column.
      ctx.main_lines.push_back(Joined({"", T(p.Nazev), T(R(p.PKcMd, 12)), D(s.year % 100) + Two(s.month),
                                       Grouped(p.PUcet) + "/" + Grouped(p.PKcD),
                                       T(B(p.NaklS, 6)) + " - " + T(DepartmentName(ctx, p.NaklS))},
                                      ";") +
                               ";80mzdy;");
      return;
    case 38: case 39:
      return WriteRecordAndSemicolon(pass, p, ctx);
    default:
      return;
  }
}

}  // namespace pel::accounting::outputs

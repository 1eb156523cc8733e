/*
 * Turns a list of sick-leave cases into one XML document, with a branch in each exported record
 * that depends on the kind of benefit. WriteFiling makes the checks and writes the common parts;
 * WriteBranch fills the branch with the help of the confirmation, person and period writers. They
 * share a CaseContext, which brings back the further-information text and the refused birth
 * numbers, so WriteBranch has to run before either is read. A helper that meets a bad value
 * throws, and the catch in WriteFiling removes the half-built record and goes on with the next
 * case. The date and month readers near the end also serve the 2020 writer.
 */
#include "sickleave/xml/NemPriXml25.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/birth_numbers.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "sickleave/xml/AttachedFiles.h"
#include "sickleave/xml/NEMPRI25.h"
#include "xml/writers/FilingProgram.h"

namespace pel::sickleave::xml {

namespace nempri25_detail {

// Works on its own copy of the text. Used for the slash in birth numbers, the dashes in dates and
// decision numbers, and the space in postcodes.
std::string Without(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

// Strips plain spaces and nothing else. Blank text returns early, since substr would throw on a
// start of npos.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The item's value rounded to a signed 32-bit integer; a value beyond it
// fails the case as the record's conversion would.
std::int32_t ToInt32(double value) {
  const double rounded = std::round(value);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. A value
  // of 2147483647.4 still rounds into the range, 2147483647.5 does not.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
    throw std::range_error("Chyba při kontrole rozsahu");
  }
  return static_cast<std::int32_t>(rounded);
}

// Reads the items of one case in the forms the writers need. It holds the case by reference and
// must not outlive it. Text comes trimmed, Date is empty when the item holds no date, and Int
// throws when the value does not fit.
struct CaseReader {
  const IFilingCase& c;
  [[nodiscard]] std::string Text(int code) const { return Trimmed(c.ItemText(code)); }
  [[nodiscard]] bool Flag(int code) const { return c.ItemValue(code) != 0.0; }
  [[nodiscard]] std::int32_t Int(int code) const { return ToInt32(c.ItemValue(code)); }
  [[nodiscard]] std::string Date(int code) const { return FilingDateText(c.ItemText(code)); }
};

// Day, month and year of a date text "D.M.RRRR"; false when it is none.
bool ParseDate(const std::string& text, int& day, int& month, int& year) {
  const std::string t = Trimmed(text);
  // A failed scan may already have changed some of the three outputs, so they are to be used only
  // after a true result. Text after the year is ignored.
  if (std::sscanf(t.c_str(), "%d.%d.%d", &day, &month, &year) != 3) return false;
  // Checks ranges, not the calendar: 32.1.2024 is refused, 31.2.2024 passes. Three zeros are the
  // stored form of an empty date and count as none.
  return !(day == 0 && month == 0 && year == 0) && day >= 0 && day <= 31 && month >= 0 && month <= 12 && year >= 0 &&
         year <= 9999;
}

// The yes/no rows of the employer's confirmation, in the schema's order
// within each kind (which rows a kind has is decided by the caller).
enum ConfirmRow : unsigned {
  // The values are used one at a time, as entries in a list of rows. Two of them joined with OR
  // would match no case in WriteConfirmationRow and write nothing.
  kPracoval = 1u << 0,
  kPrijemMalyRozsah = 1u << 1,
  kPobiraDuchod = 1u << 2,
  kJeStudentem = 1u << 3,
  kDobaVolna = 1u << 4,
  kVolnoBezNahrady = 1u << 5,
  kNastupujePPM = 1u << 6,
  kPrevedena = 1u << 7,
  kExekuce = 1u << 8,
};

// Working state of one case. WriteFiling makes a new one for each case, so neither the text nor
// the refused numbers carry over to the next. Apart from those two it holds references, which have
// to stay valid while the record is being written.
struct CaseContext {
  CaseReader item;
  const IFilingCase& c;
  const FilingCompany& company;
  std::string further;  // the further-information text
  // The persons whose birth number the authority's modulo 11 refuses, each
  // with the item and the value: the case is not exported.
  std::vector<std::string> wrong_birth_numbers;
};

// The authority checks every person's birth number as it checks the
// insured's: a wrong one is told, an empty one is no number.
void CheckPersonBirthNumber(CaseContext& ctx, const std::string& person, int code, const std::string& number) {
  // Expects the number without its slash. It collects and does not throw, so the writing goes on
  // and the protocol can name each wrong person of the case at once; WriteFiling then removes the
  // record.
  if (number.empty() || core::FilingBirthNumberValid(number)) return;
  ctx.wrong_birth_numbers.push_back(person + " (" + std::to_string(code) + " = \"" + number + "\", kontrola modulo 11)");
}

// Writes one yes/no answer and, right behind it, the details that belong to a yes. A no leaves the
// details out.
void WriteConfirmationRow(TXMLNode& p, CaseContext& ctx, unsigned row) {
  const CaseReader& it = ctx.item;
  switch (row) {
    case kPracoval:
      p.SetBool("pracoval", it.Flag(12520));
      if (it.Flag(12520)) {
        p.SetText("pocetOdpracovanychHodin", it.Text(12521));
        p.SetText("pracovniDoba", it.Text(12522));
      }
      break;
    case kPrijemMalyRozsah: {
      const int scope = ToInt32(ctx.c.MasterValue("Y3e"));
      const int relation = ToInt32(ctx.c.MasterValue("Y3f"));
      // The income element is written for Y3e equal to 3 or Y3f equal to 2 or 22; in other cases
      // even a filled item 12523 is ignored.
      if (scope == 3 || relation == 2 || relation == 22) {
        const std::int32_t income = it.Int(12523);
        // The cast below would turn -1 into 4294967295, so a negative income is thrown out first
        // and the case is not exported.
        if (income < 0) throw std::range_error("Chyba při kontrole rozsahu");
        p.SetUInt("prijemMalyRozsah", static_cast<std::uint32_t>(income));
      }
      break;
    }
    case kPobiraDuchod:
      p.SetBool("pobiraDuchod", it.Flag(12524));
      if (it.Flag(12524)) p.SetText("druhDuchodu", it.Text(12525));
      break;
    case kJeStudentem:
      p.SetBool("jeStudentem", it.Flag(12526));
      // Asked just of students, whereas the 2020 writer puts this mark in for everyone.
      if (it.Flag(12526)) p.SetBool("spadaDoPrazdnin", it.Flag(12527));
      break;
    case kDobaVolna:
      p.SetBool("dobaVolnaPrvniZamestnani", it.Flag(12528));
      break;
    case kVolnoBezNahrady:
      p.SetBool("volnoBezNahrady", it.Flag(12529));
      if (it.Flag(12529)) {
        p.SetText("volnoBezNahradyOd", it.Date(12530));
        p.SetText("volnoBezNahradyDo", it.Date(12531));
      }
      break;
    case kNastupujePPM:
      p.SetBool("nastupujePPM", it.Flag(12532));
      if (it.Flag(12532)) p.SetText("narozeniDitete", it.Date(12533));
      break;
    case kPrevedena:
      p.SetBool("prevedenaNaJinouPraci", it.Flag(12534));
      if (it.Flag(12534)) p.SetText("datumNaJinouPraci", it.Date(12535));
      break;
    // One row, two elements: distraint and insolvency go out together. The branches for nem, vpm
    // and ppm write it as the last row.
    case kExekuce:
      p.SetBool("exekuce", it.Flag(12536));
      p.SetBool("insolvence", it.Flag(12537));
      break;
    default:
      break;
  }
}

// The rows come out in the order of the list, so reordering a caller's list reorders the elements
// in the filing.
void WriteConfirmation(TXMLNode& p, CaseContext& ctx, std::initializer_list<unsigned> rows) {
  for (const unsigned row : rows) WriteConfirmationRow(p, ctx, row);
}

// The further information of the kinds nem, vpm and ppm.
std::string FurtherWithDistraint(const CaseContext& ctx) {
  std::string text = ctx.item.Text(12552);
  // A stored text wins; the sentence is made up only for an empty one and with the company's
  // switch on. Distraint is asked before insolvency, so a person with both flags gets "Má
  // exekuci."
  if (text.empty() && ctx.company.distraint_note) {
    if (ctx.item.Flag(12536)) {
      text = "Má exekuci.";
    } else if (ctx.item.Flag(12537)) {
      text = "Je v insolvenci.";
    } else {
      text = "Nemá exekuci a není v insolvenci.";
    }
  }
  return text;
}

// An optional element stands only with a value: the schema refuses it empty.
void SetIfFilled(TXMLNode& node, const char* tag, const std::string& value) {
  if (!value.empty()) node.SetText(tag, value);
}

// `whose`: the person as the protocol names her ("dítěte", "ošetřované osoby").
void WriteOsoba(TXMLNode& osoba, CaseContext& ctx, const char* whose) {
  const CaseReader& it = ctx.item;
  osoba.SetText("jmeno", it.Text(12622));
  osoba.SetText("prijmeni", it.Text(12623));
  const std::string birth_number = Without(it.Text(12625), '/');
  // The outer trim is needed because a missing first name or surname leaves the joining space at
  // one end.
  CheckPersonBirthNumber(ctx, std::string(whose) + " " + Trimmed(it.Text(12622) + " " + it.Text(12623)), 12625,
                         birth_number);
  // A number that has just been refused is still written here; that does no harm, as WriteFiling
  // removes the whole record afterwards.
  if (!birth_number.empty()) osoba.SetText("rodneCislo", birth_number);
  const std::string born = it.Date(12624);
  if (!born.empty()) osoba.SetText("datumNarozeni", born);
}

// A list of periods: row r uses the r-th item of both ranges; the list
// element is made only when a row is written.
void WritePeriods(TXMLNode& parent, const char* tag, const CaseReader& it, int first_od, int first_do, int rows) {
  for (int r = 0; r < rows; ++r) {
    int day = 0;
    int month = 0;
    int year = 0;
    // A row without a usable start date is passed over and later rows are still read. The year
    // test is extra, because ParseDate accepts 1.1.0.
    if (!ParseDate(it.c.ItemText(first_od + r), day, month, year) || year <= 0) continue;
    auto& item = parent.Child<TXMLCt25SeznamObodobi>(tag).Add();
    item.SetText("od", it.Date(first_od + r));
    item.SetText("do", it.Date(first_do + r));
  }
}

// The index counts from 0, so {"OTC", "PEC", "ZEM"} gives "PEC" for 1 and throws for 3, which
// drops the case. The pointer stays good after the list is gone because the callers pass string
// literals.
const char* TableText(std::initializer_list<const char*> table, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(table.size())) {
    throw std::out_of_range("Chyba při kontrole rozsahu");
  }
  return *(table.begin() + index);
}

// The defaults describe the kinds without events: they count as a start, and so get the decisive
// period and the payment details. Kinds 2 and 6 replace the three values from item 12628.
struct EventFlags {
  bool start = true;
  bool duration = false;
  bool end = false;
};

// Besides writing the branch it leaves two results in the context: the further text and the wrong
// birth numbers. An unknown kind would write nothing, but WriteFiling has refused those before the
// call.
void WriteBranch(TXMLCt25DruhDavky& davka, int kind, const EventFlags& ev, CaseContext& ctx) {
  const CaseReader& it = ctx.item;
  switch (kind) {
    case 0: {
      auto& p = davka.Child<TXMLCt25Nem>("nem").Child<TXMLCt25PotvrzeniZamestnavateleNem>("potvrzeniZamestnavatele");
      WriteConfirmation(p, ctx,
                        {kPracoval, kPrijemMalyRozsah, kPobiraDuchod, kJeStudentem, kDobaVolna, kVolnoBezNahrady,
                         kNastupujePPM, kPrevedena});
      ctx.further = FurtherWithDistraint(ctx);
      WriteConfirmationRow(p, ctx, kExekuce);
      break;
    }
    case 4: {
      auto& p = davka.Child<TXMLCt25Vpm>("vpm").Child<TXMLCt25PotvrzeniZamestnavateleVpm>("potvrzeniZamestnavatele");
      // The same rows as for nem, less the unpaid leave.
      WriteConfirmation(p, ctx,
                        {kPracoval, kPrijemMalyRozsah, kPobiraDuchod, kJeStudentem, kDobaVolna, kNastupujePPM,
                         kPrevedena});
      ctx.further = FurtherWithDistraint(ctx);
      WriteConfirmationRow(p, ctx, kExekuce);
      break;
    }
    case 3: {
      auto& ppm = davka.Child<TXMLCt25Ppm>("ppm");
      auto& p = ppm.Child<TXMLCt25PotvrzeniZamestnavatelePpm>("potvrzeniZamestnavatele");
      WriteConfirmation(p, ctx, {kPracoval, kPrijemMalyRozsah, kPobiraDuchod, kNastupujePPM, kPrevedena});
      ctx.further = FurtherWithDistraint(ctx);
      WriteConfirmationRow(p, ctx, kExekuce);
      auto& claim = ppm.Child<TXMLCt25ZadostODavkuPpm>("zadostODavku");
      claim.SetText("odeDne", it.Date(12626));
      // Index 0 is the empty text and means that no reason is written; 1 gives "ROZ", 4 gives
      // "UMR" and 5 throws.
      const char* reason = TableText({"", "ROZ", "DOH", "ONE", "UMR"}, it.Int(12634));
      if (*reason != '\0') claim.SetText("duvodPece", reason);
      // The items of the two children alternate: the first has 12635, 12637, 12639 and 12641, the
      // second 12636, 12638, 12640 and 12642. A child without a first name is skipped but the
      // order number stays j, so a second child entered alone is filed as number 2.
      for (int j = 1; j <= 2; ++j) {
        if (it.Text(12634 + j).empty()) continue;
        auto& child = claim.Child<TXMLCt25Deti>("deti").Add();
        child.SetText("jmeno", it.Text(12634 + j));
        child.SetText("prijmeni", it.Text(12636 + j));
        const std::string birth_number = Without(it.Text(12640 + j), '/');
        CheckPersonBirthNumber(ctx, "dítěte " + Trimmed(it.Text(12634 + j) + " " + it.Text(12636 + j)), 12640 + j,
                               birth_number);
        SetIfFilled(child, "rodneCislo", birth_number);
        child.SetText("datumNarozeni", it.Date(12638 + j));
        child.SetInt("poradoveCisloDitete", j);
      }
      break;
    }
    case 5: {
      auto& opp = davka.Child<TXMLCt25Opp>("opp");
      auto& p = opp.Child<TXMLCt25PotvrzeniZamestnavateleBaseType>("potvrzeniZamestnavatele");
      WriteConfirmation(p, ctx, {kPracoval, kPrijemMalyRozsah});
      auto& claim = opp.Child<TXMLCt25ZadostODavkuOpp>("zadostODavku");
      claim.SetText("odeDne", it.Date(12626));
      WriteOsoba(claim.Child<TXMLCt25Osoba>("dite"), ctx, "dítěte");
      // Here 0 is a real reason, "OTC", and the element is written for each valid value, unlike
      // the ppm table, where 0 leaves it out.
      claim.SetText("duvodOtcovske", TableText({"OTC", "PEC", "ZEM"}, it.Int(12634)));
      auto& pay = opp.Child<TXMLCt25podkladyProVyplatDavkyOpp>("podkladyProVyplatDavky");
      // The return date is read first because it also decides whether the hours of the last day
      // are written, though its own element follows the shifts.
      const std::string back = it.Date(12718);
      if (!back.empty()) {
        pay.SetText("pracovniDobaPoslDenPD", it.Text(12719));
        pay.SetText("pocetOdpracHodinPoslDenPD", it.Text(12720));
      }
      pay.SetBool("planovaneSmeny", it.Flag(12673));
      if (it.Flag(12673)) pay.SetBool("planovaneSmenyOdpracoval", it.Flag(12674));
      if (!back.empty()) pay.SetText("datumNavratDoPrace", back);
      WritePeriods(pay, "seznamPraceVeDnech", it, 12693, 12701, 8);
      // This kind takes the stored text alone; the sentence on distraint is not added, and the
      // same goes for ose and dlo.
      ctx.further = it.Text(12552);
      break;
    }
    case 2:
    case 6: {
      const bool ose = kind == 2;
      // The casts give both arms of the conditional one type, so the shared code can work with
      // either branch. Just the chosen arm is evaluated, so the other element is not created.
      TXMLNode& branch = ose ? static_cast<TXMLNode&>(davka.Child<TXMLCt25Ose>("ose"))
                             : static_cast<TXMLNode&>(davka.Child<TXMLCt25Dlo>("dlo"));
      const std::string prefix = ose ? "ose" : "dlo";
      branch.SetBool(prefix + "Vznik", ev.start);
      branch.SetBool(prefix + "Trvani", ev.duration);
      branch.SetBool(prefix + "Ukonceni", ev.end);
      // Set ahead of the break below, so the text is filed even when no event is marked.
      ctx.further = it.Text(12552);
      // With no event the branch holds just the three false marks.
      if (!ev.start && !ev.duration && !ev.end) break;
      if (ev.start) {
        // In these kinds the transfer to other work comes before the unpaid leave, the reverse of
        // the nem list.
        WriteConfirmation(branch.ChildNode("potvrzeniZamestnavatele"), ctx,
                          {kPracoval, kPrijemMalyRozsah, kJeStudentem, kPrevedena, kVolnoBezNahrady});
      }
      TXMLNode& claim = branch.ChildNode("zadostODavku");
      // Duration and end share the days of care and the data for paying out; a record of the start
      // alone has neither.
      const bool later = ev.duration || ev.end;
      if (ose) {
        if (ev.start && !it.Date(12626).empty()) claim.SetText("odeDne", it.Date(12626));
        if (later && !it.Date(12647).empty()) claim.SetText("doDne", it.Date(12647));
        if (ev.start) {
          WriteOsoba(claim.Child<TXMLCt25Osoba>("osetrovanaOsoba"), ctx, "ošetřované osoby");
          // A reason outside 0 to 3 writes no element and does not throw, unlike the kinds that
          // look theirs up with TableText. Reason 2 gives the details of the school in place of a
          // mark.
          switch (it.Int(12634)) {
            case 0: claim.SetBool("onemocnela", true); break;
            case 1: claim.SetBool("narizenaKarantena", true); break;
            case 3: claim.SetBool("nemuzePecovatODite", true); break;
            case 2: {
              auto& school = claim.Child<TXMLCt25ZarizeniSkoly>("uzavrenaSkola");
              school.SetText("nazevZarizeniSkoly", it.Text(12644));
              school.SetText("ICZarizeniSkoly", it.Text(12645));
              break;
            }
            default: break;
          }
          claim.SetBool("spolecnaDomacnost", it.Flag(12629));
          claim.SetBool("jeOsamely", it.Flag(12630));
          claim.SetBool("vPeciDiteDo16Let", it.Flag(12631));
          claim.SetBool("narokNaPPMjinouOsobou", it.Flag(12632));
          // The two answers about the other person are asked only when she has a maternity claim.
          if (it.Flag(12632)) {
            claim.SetBool("narokNaRPjinaOsobaNecerpaVolnoNeboOSVC", it.Flag(12646));
            claim.SetBool("jinaFOParagraf57", it.Flag(12643));
          }
        }
      } else {
        if (ev.start) SetIfFilled(claim, "odeDne", it.Date(12626));
        if (later) SetIfFilled(claim, "doDne", it.Date(12647));
        if (ev.start) {
          WriteOsoba(claim.Child<TXMLCt25Osoba>("osetrovanaOsoba"), ctx, "ošetřované osoby");
          // Here item 12627 is filed as the text it holds; the ose branch looks the same item up
          // in a table by its number.
          SetIfFilled(claim, "kodVztah", it.Text(12627));
          claim.SetBool("jeStridani", it.Flag(12633));
          claim.SetBool("narokNaPPMjinouOsobou", it.Flag(12632));
          if (it.Flag(12632)) claim.SetBool("jinaFOParagraf57", it.Flag(12643));
          claim.SetBool("spolecnaDomacnost", it.Flag(12629));
        }
      }
      if (later) {
        claim.SetBool("pecovalOsobne", it.Flag(12648));
        // Starts are in 12649 to 12660 and ends in 12661 to 12672. The blocks touch, so a
        // thirteenth row would take the first end for a start.
        WritePeriods(claim, "pecovalVeDnech", it, 12649, 12661, 12);
      }
      // Belongs to the start but is written after the days of care, so it stands apart from the
      // other start elements. Number 0 gives empty text and no element, 2 gives "MA", and 8
      // throws.
      if (ose && ev.start) {
        SetIfFilled(claim, "kodRodVztah", TableText({"", "PL", "MA", "RP", "SDO", "SO", "TCH", "JIN"}, it.Int(12627)));
      }
      if (!later) break;
      TXMLNode& pay = branch.ChildNode("podkladyProVyplatDavky");
      if (ose) {
        // The hours of the last day belong to the end of the care, and then depend on the mark
        // that she worked that day.
        if (ev.end) {
          pay.SetBool("pracovalPoslDenPD", it.Flag(12721));
          if (it.Flag(12721)) {
            pay.SetText("pracovniDobaPoslDenPD", it.Text(12719));
            pay.SetText("pocetOdpracHodinPoslDenPD", it.Text(12720));
          }
        }
        pay.SetBool("planovaneSmeny", it.Flag(12673));
        if (it.Flag(12673)) pay.SetBool("planovaneSmenyOdpracoval", it.Flag(12674));
        WritePeriods(pay, "seznamPraceVeDnech", it, 12693, 12701, 8);
      } else {
        const std::string back = it.Date(12718);
        // For dlo the hours of the last day hang on a filled return date, where ose asks the mark
        // in 12721.
        if (ev.end && !back.empty()) {
          pay.SetText("pracovniDobaPoslDenPD", it.Text(12719));
          pay.SetText("pocetOdpracHodinPoslDenPD", it.Text(12720));
          pay.SetText("datumNavratDoPrace", back);
        }
        pay.SetBool("planovaneSmeny", it.Flag(12673));
        // The shift list follows its yes/no mark: nine rows, starts from 12675 and ends from
        // 12684. The days worked below are written whatever the mark says.
        if (it.Flag(12673)) WritePeriods(pay, "seznamRozvrhuSmen", it, 12675, 12684, 9);
        WritePeriods(pay, "seznamPraceVeDnech", it, 12693, 12701, 8);
        pay.SetBool("maVolno", it.Flag(12709));
        // Four rows, with ends in 12714 to 12717; the next item, 12718, is already the return
        // date.
        if (it.Flag(12709)) WritePeriods(pay, "pracovniVolno", it, 12710, 12714, 4);
      }
      break;
    }
    default:
      break;
  }
}

// The four marks start as false and the switch sets the chosen one. A value outside 1 to 4 leaves
// them false and adds no details. WriteFiling calls this for records that have a start.
void WritePayment(TXMLCt25PlatebniSpojeni& pay, const CaseReader& it) {
  pay.SetBool("vyplatitUcetCR", false);
  pay.SetBool("vyplatitUcetCizina", false);
  pay.SetBool("vyplatitAdresa", false);
  pay.SetBool("vyplatitHotovost", false);
  switch (it.Int(12538)) {
    case 1: {
      pay.SetBool("vyplatitUcetCR", true);
      auto& account = pay.Child<TXMLCt25UcetCZ>("ucetCZ");
      account.SetText("predcisli", it.Text(12539));
      account.SetText("ucetCislo", it.Text(12540));
      account.SetText("specSymbol", it.Text(12542));
      account.SetText("bankaKod", it.Text(12541));
      break;
    }
    case 2:
      pay.SetBool("vyplatitHotovost", true);
      break;
    case 3: {
      pay.SetBool("vyplatitAdresa", true);
      auto& address = pay.Child<TXMLCt25Adresa>("adresa");
      address.SetText("obec", it.Text(12550));
      address.SetText("ulice", it.Text(12547));
      address.SetText("cisloPopis", it.Text(12548));
      if (!it.Text(12549).empty()) address.SetText("cisloOrient", it.Text(12549));
      address.SetText("psc", Without(it.Text(12551), ' '));
      break;
    }
    case 4: {
      pay.SetBool("vyplatitUcetCizina", true);
      auto& account = pay.Child<TXMLCt25UcetZahranicni>("ucetZahranicni");
      // The schema puts the state first; written last, the filing would be
      // refused.
      account.SetText("stat", it.Text(12546));
      account.SetText("IBAN", it.Text(12543));
      account.SetText("bankaTypId", it.Text(12544));
      account.SetText("bankaKod", it.Text(12545));
      break;
    }
    default:
      break;
  }
}

}  // namespace nempri25_detail

// Serves two numberings. With zero_is_sickness, as WriteFiling calls it, 0 gives "NEM", 2 gives
// "OSE" and 1 gives empty text; without it, 1 is sickness. The codes differ from the 2020 ones in
// row 2.
std::string BenefitKindText(int kind, bool code_form, bool zero_is_sickness) {
  static constexpr const char* kCodes[] = {"NEM", "OSE", "PPM", "VPM", "OPP", "DLO"};
  static constexpr const char* kNames[] = {"Nemocenská",
                                           "Ošetřovné",
                                           "Peněžitá pomoc v mateřství",
                                           "Vyrovnávací příspěvek v těhotenství a mateřství",
                                           "Otcovská poporodní péče",
                                           "Dlouhodobé ošetřovné"};
  int row = kind;
  if (zero_is_sickness) {
    // Without this line the unused number 1 would come out as sickness, since the row starts out
    // equal to the kind.
    if (kind == 1) return {};
    if (kind == 0) row = 1;
  }
  if (row < 1 || row > 6) return {};
  return code_form ? kCodes[row - 1] : kNames[row - 1];
}

// Looks for a part of a word in the lower-cased text, so case and ending do not matter: "Izolace"
// gives " - izolace". Quarantine is asked first and wins when both are named; with neither the
// result is empty.
std::string QuarantineIsolationSuffix(const std::string& text) {
  const std::string lower = core::utf8_lower(text);
  if (lower.find("karan") != std::string::npos) return " - karanténa";
  if (lower.find("izol") != std::string::npos) return " - izolace";
  return {};
}

// Turns "5.3.2024" into "2024-03-05"; text that is no date, "00.00.0000" among it, gives empty
// text, which callers use as the test for a missing date. With the year first and fixed widths,
// the results can be compared as text.
std::string FilingDateText(const std::string& item_text) {
  int day = 0;
  int month = 0;
  int year = 0;
  if (!nempri25_detail::ParseDate(item_text, day, month, year)) return {};
  // Ten characters and the closing zero fit, because ParseDate holds the year to at most 9999.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

// Throws when the text is no month, blank text being the caller's to filter out beforehand. Inside
// WriteFiling the message is lost, as the catch there reports a general sentence.
core::TYPOBDOBI FilingPeriod(const std::string& item_text) {
  core::TYPOBDOBI period{};
  if (!core::SlashTextToPeriod(item_text, period)) {
    throw std::invalid_argument("'" + item_text + "' není platná celočíselná hodnota");
  }
  return period;
}

// A count of zero goes out as an error line.
void TNemPriXml25::WriteCountLines() {
  const std::string line = "Počet exportovaných položek : " + std::to_string(ExportedCount());
  Protocol().AddLine(line, ExportedCount() > 0 ? core::kLineInfo : core::kLineError);
}

// Refused cases do not stop the run; the result comes from the save, or from NothingToSave when
// the office is not set.
bool TNemPriXml25::WriteFiling(const std::string& file_name) {
  using namespace nempri25_detail;
  auto document = pel::xml::TXMLDocument::Create();
  TXMLCt25NEMPRI& root = GetNEMPRI25Document(*document);
  root.SetAttribute("version", "1.0");
  root.SetAttribute("partialAccept", "A");
  root.VENDOR().SetAttribute("productVersion", pel::xml::FilingProductVersion());
  root.VENDOR().SetAttribute("productName", pel::xml::kFilingProductName);

  // Every record names the office: without it the schema refuses them all.
  if (Trimmed(company_.ossz_code) == "0") {
    AddError("Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!");
    CountErrorWithoutItem();
    // Leaves before the first case is read, so the protocol gets one error about the office and
    // not one for each case.
    return NothingToSave(file_name);
  }
  const int n = cases_->CurrentCount();
  for (int i = 0; i < n; ++i) {
    const IFilingCase& c = cases_->CaseAt(i);
    CaseContext ctx{CaseReader{c}, c, company_, {}, {}};
    const CaseReader& it = ctx.item;
    // Has to precede the reads of the master fields below. With no personal number at hand, the
    // error is counted without an item.
    if (!c.HasMasterRecord()) {
      AddError("U exportované položky nejsou navázany kmenové údaje, bude přeskočena - opravte si !!!");
      AddError("Neschopenka ID : " + it.Text(12301));
      CountErrorWithoutItem();
      continue;
    }
    const std::string personal_number = Trimmed(c.MasterText("Y1a"));
    AddInfo("Zaměstnanec o.č.: " + personal_number + " ( " + it.Text(12999) + " )");
    // A stored empty date reads "00.00.0000": no date of issue either.
    if (it.Date(12559).empty()) {
      AddError("Nebude vyexportován...není zadáno datum vystavení.");
      CountError(personal_number);
      continue;
    }
    if (const std::string refusal = PersonRefusal(it.Text(12614), it.Text(12615), it.Text(12617));
        !refusal.empty()) {
      AddError(refusal);
      CountError(personal_number);
      continue;
    }
    // The authority checks the insured person's birth number by modulo 11.
    if (const std::string number = Without(Trimmed(it.Text(12617)), '/'); !core::FilingBirthNumberValid(number)) {
      // An empty number gets no exemption here: it goes to the check like any other, whereas the
      // persons in the branches may be without one.
      AddError("Zaměstnanec o.č.: " + personal_number + " - nebude vyexportován...chybné rodné číslo pojištěnce (12617 = \"" +
               number + "\", kontrola modulo 11).");
      CountError(personal_number);
      continue;
    }
    auto& record = root.datovaVeta().Add();
    // The position in the list, not a running count of records: when the second of three cases is
    // refused, the filing holds numbers 1 and 3.
    record.SetAttribute("poradoveCislo", std::to_string(i + 1));
    const std::string decision_text = it.Text(12306);
    // A placeholder (seventh character no digit) is no decision number.
    std::string decision = decision_text;
    // Wider than the 2020 rule, which looks for "#" or "*" and for kind 2 alone: here "123456X" is
    // cleared as well, before the kind is known. Text shorter than seven characters is kept. The
    // uncleared decision_text remains for counting an error below.
    if (decision.size() >= 7 && !(decision[6] >= '0' && decision[6] <= '9')) decision.clear();
    try {
      const std::int32_t kind = it.Int(12610);
      // Kind 1 is refused along with values outside 0 to 6, since sickness is 0 here. Past this
      // point BenefitKindText has a code for each kind.
      if (kind == 1 || kind < 0 || kind > 6) {
        AddError("Chybně zadán typ podání - opravte si !!!");
        CountError(decision_text);
        (void)root.datovaVeta().Remove(record);
        continue;
      }
      // Some claims go without a decision number even if one is stored: ppm with a reason other
      // than 0, vpm, and opp unless item 12621 is 1. This has to stand before the protocol line
      // and the element that use the number.
      if ((kind == 3 && it.Int(12634) != 0) || kind == 4 || (kind == 5 && it.Int(12621) != 1)) decision.clear();

      auto& dokument = record.dokument();
      dokument.SetText("kodOSSZ", Trimmed(company_.ossz_code));
      dokument.SetText("druhDavky", BenefitKindText(kind, true, true));
      dokument.SetBool("opravnePodani", it.Flag(12607));
      AddInfo("ID:" + std::to_string(c.InternalId()) + " Číslo rozhod.: " + decision);
      const std::string stripped = Without(decision, '-');
      if (!stripped.empty()) dokument.SetText("cisloRozhodnuti", stripped);
      dokument.SetBool("zahranicni", it.Flag(12466));

      auto& person = record.pojistenec();
      person.SetText("jmeno", it.Text(12614));
      person.SetText("prijmeni", it.Text(12615));
      person.SetText("rodneCislo", Without(it.Text(12617), '/'));
      // The contact element is asked for inside each condition, so a person with neither phone nor
      // e-mail gets none.
      if (!it.Text(12618).empty()) person.Child<TXMLCt25Kontakt>("kontakt").SetText("telefon", it.Text(12618));
      if (!it.Text(12619).empty()) person.Child<TXMLCt25Kontakt>("kontakt").SetText("email", it.Text(12619));

      auto& job = record.zamestnani();
      job.SetText("VSZamestnavatel", company_.variable_symbol);
      job.SetText("ICZamestnavatel", core::PadLeftToWidth("0", company_.ico, 8));
      job.SetText("nazevZamestnavatel", core::utf8_substr(company_.name, 0, 100));
      job.SetText("zamestnanOd", it.Date(12467));
      const std::string end = it.Date(12468);
      // An end after the company's month is left out: for April 2024 the bound is "2024-04-30", so
      // 2024-05-15 is not written.
      if (!end.empty()) {
        char bound[16];
        std::snprintf(bound, sizeof bound, "%04d-%02d-%02d", company_.year, company_.month,
                      core::DaysInMonthOfYear(company_.year, company_.month));
        // Month 13 (the annual close) has no days, and its bound "RRRR1300"
        // lets every end within the year through.
        if (Without(end, '-') <= Without(bound, '-')) job.SetText("zamestnanDo", end);
      }
      job.SetText("druhCinnosti", it.Text(12469));
      // Tests the value as it went into the element. The record is already partly filled by now
      // and has to be removed on refusal.
      const std::string activity = job.GetText("druhCinnosti");
      if (activity.empty() || activity == "0") {
        AddError("Chybně zadán druh činnosti - opravte si !!!");
        CountError(personal_number);
        (void)root.datovaVeta().Remove(record);
        continue;
      }

      EventFlags ev;
      if (kind == 2 || kind == 6) {
        // Three bits hold the events: 5 means start and end without duration. With 0 the record
        // has neither a decisive period nor payment details.
        const std::int32_t bits = it.Int(12628);
        ev = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
      }
      if (ev.start) {
        auto& period = record.rozhodneObdobi();
        period.SetText("rozhodneObdobiOd", it.Date(12950));
        period.SetText("rozhodneObdobiDo", it.Date(12949));
        // A probable income above zero takes the place of the monthly rows and of both totals.
        const bool probable = c.ItemValue(12519) > 0;
        // Sums of twelve 32-bit values fit easily in 64 bits; ToInt32 below refuses a total that
        // the filing could not hold.
        std::int64_t income = 0;
        std::int64_t days = 0;
        // Months are in 12951 to 12962, incomes in 12963 to 12974 and excluded days in 12975 to
        // 12986, each block starting where the last one ends. So j runs from 1; 0 would read the
        // start of the period as a month.
        for (int j = 1; j <= 12 && !probable; ++j) {
          const std::string month_text = it.Text(12950 + j);
          if (month_text.empty()) continue;
          const core::TYPOBDOBI month = FilingPeriod(month_text);
          // The list is asked for after the blank months are sorted out, so a case without months
          // has no list element, unlike in the 2020 writer.
          auto& row = period.Child<TXMLCt25SeznamRozhodnehoObdobi>("seznamObdobi").Add();
          row.SetInt("kalendarniMesic", month.MES);
          row.SetInt("kalendarniRok", month.ROK);
          row.SetText("zapocitatelnyPrijem", it.Text(12962 + j));
          row.SetInt("vylouceneDny", it.Int(12974 + j));
          // The row shows the income text as stored, while the total adds rounded values, so the
          // two can differ by fractions.
          income += it.Int(12962 + j);
          days += it.Int(12974 + j);
        }
        if (!probable) {
          period.SetText("zapocitatelnyPrijemCelkem", std::to_string(ToInt32(static_cast<double>(income))));
          period.SetInt("vylouceneDnyCelkem", ToInt32(static_cast<double>(days)));
        } else {
          period.SetInt("pravdepodobnaVysePrijmu", it.Int(12519));
        }
      }

      // The maternity and paternity requests want the day they start from.
      if ((kind == 3 || kind == 5) && it.Date(12626).empty()) {
        // Stopped here because the ppm and opp branches write odeDne without testing it.
        AddError("Nebude vyexportován...není zadáno datum, ode dne kterého se o dávku žádá (odeDne).");
        CountError(personal_number);
        (void)root.datovaVeta().Remove(record);
        continue;
      }
      // Fills the further text and the wrong birth numbers in ctx, so both reads below have to
      // stay after this call.
      WriteBranch(record.davka(), kind, ev, ctx);
      if (!ctx.wrong_birth_numbers.empty()) {
        // One protocol line for each wrong person, but a single error counted for the case.
        for (const std::string& person : ctx.wrong_birth_numbers)
          AddError("Zaměstnanec o.č.: " + personal_number + " - nebude vyexportován...chybné rodné číslo " + person +
                   ".");
        CountError(personal_number);
        (void)root.datovaVeta().Remove(record);
        continue;
      }
      const std::string further = Trimmed(ctx.further);
      if (!further.empty()) record.SetText("dalsiSdeleni", further);

      auto& contact = record.kontaktPracovnik();
      SetIfFilled(contact, "telefon", it.Text(12555));
      SetIfFilled(contact, "email", it.Text(12556));
      SetIfFilled(contact, "kontaktniPracovnik", Trimmed(it.Text(12553) + " " + it.Text(12554)));

      // Payment details go with the start of a claim; a record of duration or end alone carries
      // none.
      if (ev.start) WritePayment(record.platebniSpojeni(), it);
      // The callbacks add an attachment node and write the number of nodes. They refer to the
      // record, so they must run while it is still in the document.
      WriteAttachedFiles(c, 12589, 12598,
                         {[&record]() -> TXMLNode& { return record.prilohy().Add(); },
                          [&record] { record.prilohy().SetAttribute("coun", std::to_string(record.prilohy().Count())); }},
                         Protocol());
      // Last step in the try block: a case that throws on the way, attachments included, is not
      // counted as exported.
      CountExported();
    } catch (const std::exception&) {
      // Range errors, unreadable months and table misses from the helpers all end here, with one
      // general message; the cases that follow are still processed.
      AddError("Chyba při načítání dat zaměstnance.");
      CountError(personal_number);
      // Half a record is one the schema refuses, and the file with it.
      (void)root.datovaVeta().Remove(record);
    }
  }

  // Reached with no records too, if each case was refused.
  return SaveFiling(*document, file_name, "UTF-8", true);
}

}  // namespace pel::sickleave::xml

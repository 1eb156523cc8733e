/*
 * Writes the form body of one employee in one of seven layouts. WritePersonFormBody picks the
 * layout from the form kind; the layout then takes its child blocks in order and passes each
 * either to a shared writer defined here or to a hook from w.Blocks(). The writer object w carries
 * the employee's items, the filing month and the refusals, so functions report a missing mandatory
 * value through it and return nothing. The summary block souhrnDataZec is asked for only in a
 * primary relation, and its tax part runs through one template that the layouts fill with
 * different writers. Row item codes such as 10435_03 come from a cache kept per thread.
 */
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

// An unset hook is skipped, so a block without a writer gets no content from here instead of
// raising the exception that calling an empty std::function would.
void Call(const TJmhzBlockCall& call, TJMHZXml26& w, TJmhzOut block) {
  if (call) call(w, block);
}

void CallEldp(const TJmhzEldpCall& call, TJMHZXml26& w, TJmhzOut block, const std::string& form_name) {
  if (call) call(w, block, form_name);
}

// The whole text must be a number: "2" gives 2, while "2,5", " 2", an empty text and a value too
// large for int all give 0. A minus sign is accepted, so "-1" gives -1 and callers have to compare
// with 1 or 0, not just test for nonzero.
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
template <class Income, class Advance, class Special, class Declaration, class Annual>
void WriteTaxPart(TJMHZXml26& w, TJmhzOut summary, Income income, Advance advance, Special special,
                  Declaration declaration, Annual annual) {
  // Income and advance are written before the declaration is asked for, so both are already in the
  // summary when a missing 10419 ends the function.
  income(summary.Child("prijmy"));
  advance(summary.Child("zalohaNaDan"));
  std::string declared;
  // The schema requires the answer: without it the form stays out.
  if (!w.RequiredItem(declared, "10419"_item)) return;
  // Special-rate tax belongs to the answer "N" alone, and then only while 10297 is empty or "0".
  // With "N" and 10297 holding "1", for example, the block is left out and just the false flag
  // below is written.
  if (declared == "N") {
    if (w.RawIs("10297"_item, "") || w.RawIs("10297"_item, "0")) special(summary.Child("zvlastniSazbaDane"));
  }
  // Set after the special-rate block and before the declaration, which keeps the flag between them
  // in the output. An answer other than "A" or "N" is written as false and ends here as well.
  summary.Set("prohlaseniPoplatnika", declared == "A");
  if (declared != "A") return;
  declaration(summary.Child("prohlaseniPoplatnikaDane"));
  // The annual totals need both the answer "A" and a filing month of 1 to 3. From April on the
  // declaration is written without them.
  if (InFirstQuarter(w)) annual(summary.Child("rocniUhrny"));
}

// The hook of a block as the tax part wants it.
auto Hook(TJMHZXml26& w, const TJmhzBlockCall& call) {
  // The lambda keeps references to w and to the hook, not copies, so it must not outlive either.
  // That holds here because WriteTaxPart calls it before returning and stores nothing.
  return [&w, &call](TJmhzOut block) { Call(call, w, block); };
}

// The ordinary tax part (kinds 0, 1, 7): income with the employer's
// contributions and the special-rate tax of non-residents.
void WriteOrdinaryTaxPart(TJMHZXml26& w, TJmhzOut summary) {
  const TJmhzBlockWriters& b = w.Blocks();
  WriteTaxPart(
      w, summary, Hook(w, b.PrijmySPrispevky), Hook(w, b.ZalohaNaDan), Hook(w, b.ZvlastniSazbaDaneNerezident),
      [&w](TJmhzOut block) { WriteProhlaseniPoplatnikaDane(w, block); },
      Hook(w, b.RocniUhrny));
}

// The plain tax part (kinds 2 and 6).
void WritePlainTaxPart(TJMHZXml26& w, TJmhzOut summary) {
  const TJmhzBlockWriters& b = w.Blocks();
  WriteTaxPart(
      w, summary, Hook(w, b.Prijmy), Hook(w, b.ZalohaNaDan), Hook(w, b.ZvlastniSazbaDane),
      [&w](TJmhzOut block) { WriteProhlaseniPoplatnikaDane(w, block); },
      Hook(w, b.RocniUhrny));
}

// The record lines of a form: the list when the first line has a code,
// else one line without days.
void WriteEldpOrPlaceholder(TJMHZXml26& w, TJmhzOut list, const std::string& form_name) {
  // Only the presence of a code in the first line decides. The text read here is not passed on,
  // and a form whose first line is empty gets the placeholder even if later lines are filled.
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
  // Built in place from the character range made in RowText, so the deque element is constructed
  // once and never copied.
  TJmhzRowText(const char* from, const char* to) : text(from, to) {}
  std::string text;
  // Filled by the item reads through the code the text is handed out as.
  mutable TJmhzItemCode::Slot slot{0};
};

// Builds the item code of a numbered row: item 10435 with row 3 and no month gives "10435_03", row
// 12 gives "10435_12", and a month character is appended last. The reference stays good until the
// thread ends and must not be kept by anything that outlives the thread.
const TJmhzRowText& RowText(int item, int row, char month) {
  // A form asks for a few hundred of them, the same each form: each is made
  // once a thread and found again in a table of its keys (one slot looked
  // at mostly), the texts standing in a deque that never moves them.
  struct Made {
    std::uint64_t key = 0;
    // A null pointer marks a free slot. The key cannot do that, since zero is itself a possible
    // key.
    const TJmhzRowText* text = nullptr;
  };
  // Being thread_local, the table and the texts need no lock, and the mutable slot in each text is
  // touched by its own thread only.
  thread_local std::vector<Made> slots(4096);
  thread_local std::deque<TJmhzRowText> texts;
  // The month takes the low 8 bits, the row the next 32 and the item the bits from 40 up. Each
  // part goes through an unsigned type first, because a negative char or int would otherwise
  // spread its sign bits over the other parts.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(item)) << 40) |
                            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 8) |
                            static_cast<unsigned char>(month);
  // Works as a mask only while the size is a power of two; 4096 and its doublings keep that.
  // Another starting size would leave some slots unreachable.
  const std::size_t mask = slots.size() - 1;
  // The shift leaves the top 24 bits of the product and the mask cuts them to the table size. A
  // collision moves on to the next slot, wrapping at the end, until the key or a free slot is
  // found.
  std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 40) & mask;
  for (; slots[at].text != nullptr; at = (at + 1) & mask) {
    if (slots[at].key == key) return *slots[at].text;
  }
  char text[32];
  // The results of to_chars are not tested because the buffer always suffices: two signed 32-bit
  // numbers of at most 11 characters, the underscore and the month make 24 of the 32 characters.
  char* end = std::to_chars(text, text + 12, item).ptr;
  *end++ = '_';
  // Pads single-digit rows to two places, so row 3 becomes "03"; rows of 10 and above are written
  // as they are.
  if (row >= 0 && row < 10) *end++ = '0';
  end = std::to_chars(end, text + sizeof text - 1, row).ptr;
  if (month != 0) *end++ = month;
  const TJmhzRowText& made = texts.emplace_back(text, end);
  // The search above stopped at this free slot, so the entry goes exactly where the next search
  // for the same key will pass.
  slots[at] = {key, &made};
  // Kept at most half full, so a search ends soon at an empty slot.
  if (2 * texts.size() > slots.size()) {
    // The first widening comes with text 2049, when twice the count exceeds 4096, and gives 8192
    // slots.
    std::vector<Made> wider(2 * slots.size());
    const std::size_t wide_mask = wider.size() - 1;
    for (const Made& m : slots) {
      if (m.text == nullptr) continue;
      // The start position depends on the mask, so each entry is placed anew; copying the slots
      // across unchanged would make keys impossible to find.
      std::size_t to = static_cast<std::size_t>((m.key * 0x9E3779B97F4A7C15ULL) >> 40) & wide_mask;
      while (wider[to].text != nullptr) to = (to + 1) & wide_mask;
      wider[to] = m;
    }
    // Only the slots change place. The texts stay in the deque, so the reference returned below
    // and those handed out earlier remain valid.
    slots.swap(wider);
  }
  return made;
}

}  // namespace

// Formats a date as year, month and day, such as 2026-03-05. Dates with year 0 or with a part too
// wide for its digits go to the mask routine instead. There is no calendar check here: a zero day
// in a normal year comes out as "00", which is why callers test DEN before setting an optional
// date.
std::string JmhzDateText(core::TYPDATUM date) {
  // Some ten dates a form: the digits put in directly, where the mask was
  // read and each number made through a buffer of its own.
  if (date.ROK == 0 || date.ROK > 9999 || date.MES > 99 || date.DEN > 99)
    return core::DateToTextMask(date, "RRRR-MM-DD", false);
  // Takes the last digit of what it is given, so for 2026 the four calls see 2, 20, 202 and 2026
  // and yield 2, 0, 2 and 6.
  const auto digit = [](unsigned value) { return static_cast<char>('0' + value % 10); };
  const char text[10] = {digit(date.ROK / 1000), digit(date.ROK / 100), digit(date.ROK / 10), digit(date.ROK), '-',
                         digit(date.MES / 10),   digit(date.MES),       '-',                  digit(date.DEN / 10),
                         digit(date.DEN)};
  // The array has no terminating zero, so the length of ten must be passed.
  return std::string(text, sizeof text);
}

// The plain text of the code, for callers that need it as a string, such as the birth number check
// of a child row. It comes from the same cache entry that JmhzRowItem uses.
const std::string& JmhzRowCode(int item, int row, char month) { return RowText(item, row, month).text; }

// Hands out the cached text together with its slot, so repeated reads of the same row on one
// thread share one slot instead of each starting with a fresh one.
TJmhzItemCode JmhzRowItem(int item, int row, char month) {
  const TJmhzRowText& made = RowText(item, row, month);
  // The slot is the thread's own, as the text is.
  return TJmhzItemCode(made.text, &made.slot);
}

// ---- shared blocks ----

void WriteProhlaseniPoplatnikaDane(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10299"_item, false)) block.Set("zakladniSleva", value);
  if (!w.TrimmedRawIs("10068"_item, "CZ")) return;
  if (w.Item(value, "10300"_item, false)) block.Set("zakladniSlevaInvalidita12", value);
  if (w.Item(value, "10301"_item, false)) block.Set("rozsirenaSlevaInvalidita3", value);
  if (w.Item(value, "10302"_item, false)) block.Set("slevaZTPP", value);
  // Stays 0 when 10303 is absent or is not a whole number, and the function then behaves as if
  // there were no child benefit, although a text that failed to parse has still been written as
  // the amount.
  int children_benefit = 0;
  if (w.Item(value, "10303"_item, false)) {
    block.Set("danoveZvyhodneniDetiMesic", value);
    children_benefit = WholeNumberOrZero(value);
  }
  // With a child benefit the schema requires the answer whether another
  // person maintains the children: without it the form stays out.
  if (children_benefit >= 1 ? w.RequiredItem(value, "10453"_item) : w.Item(value, "10453"_item, false)) {
    const auto benefit = block.Child("zvyhodneniDetiMesic");
    // Without a benefit the answer in 10453 serves only to open the block: the flag is written as
    // false whatever the answer says, and no other person is listed.
    if (children_benefit < 1) {
      benefit.Set("vyzivujeJinaOsoba", false);
    } else {
      const bool other = value == "A";
      benefit.Set("vyzivujeJinaOsoba", other);
      if (other) {
        const auto person = benefit.Child("jineOsoby").Add("jinaOsoba");
        if (w.Item(value, "10431"_item, true)) person.Set("jmeno", value);
        if (w.Item(value, "10432"_item, true)) person.Set("prijmeni", value);
        const core::TYPDATUM born = w.Date("10433"_item);
        if (born.DEN != 0) person.Set("datumNarozeni", DateText(born));
        // The check runs only after the item was read, and a number it rejects is left out while
        // the rest of the person stays.
        if (w.Item(value, "10434"_item, true) && w.CheckedBirthNumber("10434", value)) person.Set("rodneCislo", value);
      }
    }
  }
  if (children_benefit <= 0) return;
  // Goes through all twelve rows and skips blank ones without stopping, so a gap is allowed: with
  // row 1 blank and row 2 filled, the child of row 2 is still written.
  for (int k = 1; k <= 12; ++k) {
    const TJmhzItemCode first_code = JmhzRowItem(10435, k);
    const TJmhzItemCode last_code = JmhzRowItem(10436, k);
    const TJmhzItemCode birth_code = JmhzRowItem(10438, k);
    // A row counts as blank when both names and the birth number are blank. A birth date, a ZTPP
    // mark or an order alone does not make a child.
    if (w.Blank(first_code) && w.Blank(last_code) && w.Blank(birth_code)) continue;
    const std::string first = w.TrimmedRaw(first_code);
    const std::string last = w.TrimmedRaw(last_code);
    const std::string birth_number = w.TrimmedRaw(birth_code);
    const auto child = block.Child("zvyhodneniDetiMesic").Child("vyzivovaneDeti").Add("vyzivovaneDite");
    const auto person = child.Child("dite");
    person.Set("jmeno", first);
    person.Set("prijmeni", last);
    const core::TYPDATUM born = w.Date(JmhzRowItem(10437, k));
    if (born.DEN != 255) person.Set("datumNarozeni", DateText(born));
    if (!birth_number.empty() && w.CheckedBirthNumber(JmhzRowCode(10438, k), birth_number))
      person.Set("rodneCislo", birth_number);
    child.Set("prukazZtpp", w.TrimmedRawIs(JmhzRowItem(10439, k), "A"));
    child.Set("poradi", w.TrimmedRaw(JmhzRowItem(10440, k)));
  }
  // Reached only with a child benefit above zero, so 10304 is not read for a taxpayer without one.
  if (w.Item(value, "10304"_item, false)) block.Set("slevaDite", value);
}

// The short declaration of the mezinarodniPronajemSily form: the basic relief only, with no look
// at 10068 and no children.
void WriteProhlaseniPoplatnikaDaneMps(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10299"_item, false)) block.Set("zakladniSleva", value);
}

void WriteVymerovaciZaklad(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10477"_item, false)) block.Set("castkaOdvodPojistneho", value);
  if (w.Item(value, "10476"_item, false)) block.Set("prijemNepojistenaCinnost", value);
}

void WriteVymerovaciZakladParagraf5(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10478"_item, false)) block.Set("pismenoA", value);
  if (w.Item(value, "10479"_item, false)) block.Set("pismenoB", value);
  if (w.Item(value, "10480"_item, false)) block.Set("pismenoC", value);
}

// Takes the whole insurance block, not a child of it, because the employee's and the employer's
// amounts go into two separate children. Either can be written without the other.
void WritePojisteni(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10370"_item, true)) block.Child("pojisteniZamestnanec").Set("socialniPojisteni", value);
  if (w.Item(value, "10481"_item, true)) block.Child("pojisteniZamestnavatel").Set("socialniPojisteni", value);
}


// Handles two independent reliefs in the same way: the yes or no answer is written whenever it is
// given, and the amount is read only after "A". With 10490 "N" and 10546 "A", the first relief is
// just a false flag and the second goes on to read 10547.
void WriteSlevaZamestnance(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10490"_item, true)) {
    const bool registered = value == "A";
    block.Set("slevaZamestnanceEvidovana", registered);
    if (registered && w.Item(value, "10491"_item, true)) block.Child("slevaZamestnance").Set("vyseSlevy", value);
  }
  if (w.Item(value, "10546"_item, true)) {
    const bool registered = value == "A";
    block.Set("slevaZamestnanceOvoZelEvidovana", registered);
    if (registered && w.Item(value, "10547"_item, true)) block.Child("slevaZamestnanceOvoZel").Set("vyseSlevy", value);
  }
}

// Without an answer in 10372 nothing is written, with any answer other than "A" only the false
// flag. The breakdown follows "A" alone, and the shorter working time is the one value here
// converted by CommaToDot before it is set.
void WriteSlevaZamestnavatele(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (!w.Item(value, "10372"_item, true)) return;
  const bool registered = value == "A";
  block.Set("slevaZamestnavateleEvidovana", registered);
  if (!registered) return;
  if (w.Item(value, "10373"_item, false))
    block.Child("slevaZamestnavateleRozpad").Set("pracovniDobaKratsi", core::CommaToDot(value));
  if (w.Item(value, "10374"_item, true)) block.Child("slevaZamestnavateleRozpad").Set("duvodUplatneni", value);
}

// Like WritePojisteni it is given the parent block, here the summary, and fills one child for the
// employer and one for the employee, in that order.
void WriteZdravPoj(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10482"_item, true)) block.Child("zdravPojZamestnavatel").Set("zdravotniPojisteni", value);
  if (w.Item(value, "10371"_item, true)) block.Child("zdravPojZamestnanec").Set("zdravotniPojisteni", value);
}


void WriteZdravPojZamestnanec(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10371"_item, true)) block.Child("zdravPojZamestnanec").Set("zdravotniPojisteni", value);
}

// The part of the net wage common to all forms that have one. Both items are requested even if the
// first is missing, so one absent value does not hide the other.
void WriteMzdaCistaVezen(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.RequiredItem(value, "10344"_item)) block.Set("mzdaCista", value);
  if (w.RequiredItem(value, "10116"_item)) block.Set("srazkyZeMzdyEvidovany", value == "A");
}

// Extends the prisoner's version with the wage data of disabled employees, which are read only
// when w.DisabledWageData() holds. The itemised deductions need the answer "A" in 10349; with "N"
// only the false flag is written, and without an answer not even that.
void WriteMzdaCista(TJMHZXml26& w, TJmhzOut block) {
  WriteMzdaCistaVezen(w, block);
  if (!w.DisabledWageData()) return;
  const core::TYPDATUM paid = w.Date("10347"_item);
  if (paid.DEN != 0) block.Child("vydelekOZP").Set("mzdaOzpUhradaDatum", DateText(paid));
  std::string value;
  if (w.Item(value, "10348"_item, false)) block.Child("vydelekOZP").Set("mzdaOzpHotovost", value == "A");
  if (!w.Item(value, "10349"_item, false)) return;
  const bool deductions = value == "A";
  block.Child("vydelekOZP").Set("mzdaOzpSrazka", deductions);
  if (!deductions) return;
  const auto srazky = block.Child("srazky");
  if (w.Item(value, "10350"_item, false)) srazky.Set("srazkaPlneniZel", value);
  if (w.Item(value, "10351"_item, false)) srazky.Set("srazkaSkodaZec", value);
  if (w.Item(value, "10352"_item, false)) srazky.Set("srazkaStrava", value);
  if (w.Item(value, "10353"_item, false)) srazky.Set("srazkaZavazkyZec", value);
}

namespace {

// The two flags treat a missing item differently: without 10319 the application is left out,
// whereas without 10320 the settlement is still written, as not done.
void WriteSettlementFlags(TJMHZXml26& w, TJmhzOut block) {
  std::string value;
  if (w.Item(value, "10319"_item, false)) block.Set("rocniZuctovaniZadost", value == "A");
  block.Set("rocniZuctovaniProvedeno", w.Item(value, "10320"_item, false) && value == "A");
}

}  // namespace

void WriteSettlementState(TJMHZXml26& w, TJmhzOut block) { WriteSettlementFlags(w, block); }

// Annual totals of the mezinarodniPronajemSily form. January adds the income and tax totals; the
// state of the settlement follows by month and by w.AnnualSettlement(). Without a settlement, the
// state is written only if January produced at least one total, so February and March leave the
// block untouched.
void WriteRocniUhrnyMps(TJMHZXml26& w, TJmhzOut block) {
  if (!InFirstQuarter(w)) return;
  const int month = w.FilingMonth();
  std::string value;
  // Becomes true once an item was present and set. The operator |= on bool does not short-circuit,
  // so all four items are read even after the first success, and the comma expression turns each
  // Set into true.
  bool totals = false;
  if (month == 1) {
    totals |= w.Item(value, "10311"_item, false) && (block.Set("prijemSrazkDanZvlSazba", value), true);
    totals |= w.Item(value, "10312"_item, false) && (block.Set("danSrazenaZvlSazba", value), true);
    totals |= w.Item(value, "10313"_item, false) && (block.Set("prijemZdanitelnyCelkem", value), true);
    totals |= w.Item(value, "10317"_item, false) && (block.Set("zalohaPrijmy", value), true);
  }
  if (!w.AnnualSettlement()) {
    if (totals) WriteSettlementState(w, block);
    return;
  }
  // For report year 2026, zeros in both items count as a plain no to both questions. It must come
  // before the reads below, which would otherwise demand 10320 through the item check.
  if (w.ReportYear() == 2026 && w.RawIs("10319"_item, "0") && w.RawIs("10320"_item, "0")) {
    block.Set("rocniZuctovaniZadost", false);
    block.Set("rocniZuctovaniProvedeno", false);
    return;
  }
  // The application is written in January and February only; a March form goes straight to whether
  // the settlement was done.
  if (month <= 2 && w.Item(value, "10319"_item, true)) block.Set("rocniZuctovaniZadost", value == "A");
  // The block wants the settlement's state: the employee waits for it.
  if (!w.Item(value, "10320"_item, true)) {
    w.RefuseEmployee(w.EmployeePrefix() + "roční zúčtování bez povinného údaje 10320.");
    return;
  }
  const bool done = value == "A";
  block.Set("rocniZuctovaniProvedeno", done);
  // The overpayment is read only for a settlement that was done, and set only if it passes the
  // integer check.
  std::int32_t overpaid = 0;
  if (done && w.CheckIntItem(overpaid, w.Raw("10321"_item), "10321"_item, true))
    block.Child("vysledekRocnihoZuctovani").Set("preplatekRok", overpaid);
}

// Sets both dates first and then tests the text that would really be output. The ends are tested
// separately, so an employee lacking both gets two messages.
void WriteTrvani(TJMHZXml26& w, TJmhzOut block) {
  const std::string from = DateText(w.Date("10354"_item));
  const std::string to = DateText(w.Date("10355"_item));
  block.Set("pojisteniOd", from);
  block.Set("pojisteniDo", to);
  // As the filing holds them (cut at a zero byte), blanks aside.
  std::string folded;
  // The result is copied into a string of its own before trimming, which lets the buffer folded be
  // used again for the second date.
  if (core::TrimSpaces(std::string(pel::xml::detail::OutputText(from, folded))).empty())
    w.RefuseEmployee(w.EmployeePrefix() + "chybí povinné pojisteni/trvani/pojisteniOd (10354).");
  if (core::TrimSpaces(std::string(pel::xml::detail::OutputText(to, folded))).empty())
    w.RefuseEmployee(w.EmployeePrefix() + "chybí povinné pojisteni/trvani/pojisteniDo (10355).");
}

// Keeps a list from staying empty when a form has no record code: one line that states zero days
// and nothing else.
void AddPlaceholderEldp(TJmhzOut list) { list.Add("eldp").Set("pocetDnu", "0"); }

// ---- the form kinds ----

void WriteFormBezPriznaku(TJMHZXml26& w, TJmhzOut body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Child("identifikace"));
  if (w.PrimaryRelation()) {
    const auto summary = body.Child("souhrnDataZec");
    WriteOrdinaryTaxPart(w, summary);
    WriteMzdaCista(w, summary.Child("mzdaCista"));
    WriteZdravPoj(w, summary);
  }
  const auto insurance = body.Child("pojisteni");
  WriteTrvani(w, insurance.Child("trvani"));
  WriteVymerovaciZaklad(w, insurance.Child("vymerovaciZaklad"));
  WriteVymerovaciZakladParagraf5(w, insurance.Child("vymerovaciZakladParagraf5"));
  WriteEldpOrPlaceholder(w, insurance.Child("eldpSeznam"), "BezPříznaku");
  WritePojisteni(w, insurance);
  WriteSlevaZamestnance(w, insurance.Child("slevaZamestnance"));
  WriteSlevaZamestnavatele(w, insurance.Child("slevaZamestnavatele"));
  Call(b.VykonavanaPozice, w, body.Child("vykonavanaPozice"));
  Call(b.PrubehZamestnani, w, body.Child("prubehZamestnani"));
  Call(b.Prijem, w, body.Child("prijem"));
  Call(b.Mzda, w, body.Child("mzda"));
}

// Compared with bezPriznaku it has no net wage, no employer's health insurance, no paragraf5
// bases, no employer's relief, and neither course of employment nor wage.
void WriteFormCinnostKS(TJMHZXml26& w, TJmhzOut body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Child("identifikace"));
  if (w.PrimaryRelation()) {
    const auto summary = body.Child("souhrnDataZec");
    WriteOrdinaryTaxPart(w, summary);
    WriteZdravPojZamestnanec(w, summary);
  }
  const auto insurance = body.Child("pojisteni");
  WriteTrvani(w, insurance.Child("trvani"));
  WriteVymerovaciZaklad(w, insurance.Child("vymerovaciZaklad"));
  WriteEldpOrPlaceholder(w, insurance.Child("eldpSeznam"), "ČinnostKS");
  WritePojisteni(w, insurance);
  WriteSlevaZamestnance(w, insurance.Child("slevaZamestnance"));
  Call(b.VykonavanaPozice, w, body.Child("vykonavanaPozice"));
  Call(b.Prijem, w, body.Child("prijem"));
}

// Uses the plain tax part and the shorter prisoner versions of net wage, record lines, course of
// employment and wage. Unlike the other insured forms it writes no placeholder: without a code in
// 10240_01 the record list is not requested at all.
void WriteFormVezen(TJMHZXml26& w, TJmhzOut body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Child("identifikace"));
  if (w.PrimaryRelation()) {
    const auto summary = body.Child("souhrnDataZec");
    WritePlainTaxPart(w, summary);
    WriteMzdaCistaVezen(w, summary.Child("mzdaCista"));
  }
  const auto insurance = body.Child("pojisteni");
  WriteTrvani(w, insurance.Child("trvani"));
  std::string code;
  if (w.Item(code, "10240_01"_item, false)) CallEldp(b.EldpSeznamVezen, w, insurance.Child("eldpSeznam"), "vězeň");
  WriteSlevaZamestnance(w, insurance.Child("slevaZamestnance"));
  Call(b.PrubehZamestnaniVezen, w, body.Child("prubehZamestnani"));
  Call(b.Prijem, w, body.Child("prijem"));
  Call(b.MzdaVezen, w, body.Child("mzda"));
}

// Needs only the identification and one period. The start date is compulsory and its absence
// refuses the employee; the end date may be missing, and the period is then written with datumOd
// alone.
void WriteFormOzpTpp(TJMHZXml26& w, TJmhzOut body) {
  Call(w.Blocks().Identifikace, w, body.Child("identifikace"));
  const core::TYPDATUM from = w.Date("10263"_item);
  if (from.DEN == 0) {
    // The schema wants at least one period: the form stays out.
    w.RefuseEmployee("Zaměstnanec ID_zam.č.: " + std::to_string(w.EmployeeId()) +
                     "chyba exportu -  OzpTpp musí mít vyplnění alespoň jeden rozsah.");
    return;
  }
  const auto period = body.Child("teoretickaPraktickaPriprava").Add("obdobi");
  period.Set("datumOd", DateText(from));
  const core::TYPDATUM to = w.Date("10264"_item);
  if (to.DEN != 0) period.Set("datumDo", DateText(to));
}

// Has no insurance part. The tax template gets its own income, advance, declaration and annual
// writers here, but shares the special-rate writer with the plain tax part.
void WriteFormMezinarodniPronajemSily(TJMHZXml26& w, TJmhzOut body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Child("identifikace"));
  if (w.PrimaryRelation()) {
    WriteTaxPart(
        w, body.Child("souhrnDataZec"), Hook(w, b.PrijmyMps), Hook(w, b.ZalohaNaDanMps), Hook(w, b.ZvlastniSazbaDane),
        [&w](TJmhzOut block) { WriteProhlaseniPoplatnikaDaneMps(w, block); },
        [&w](TJmhzOut block) { WriteRocniUhrnyMps(w, block); });
  }
  Call(b.Prijem, w, body.Child("prijem"));
}

void WriteFormJinyPrijem(TJMHZXml26& w, TJmhzOut body) {
  const TJmhzBlockWriters& b = w.Blocks();
  Call(b.Identifikace, w, body.Child("identifikace"));
  if (w.PrimaryRelation()) WritePlainTaxPart(w, body.Child("souhrnDataZec"));
  Call(b.Prijem, w, body.Child("prijem"));
}

// Starts with the type from 10548, ahead of the identification. The insurance block has no
// duration, and the record lines sit inside a period.
void WriteFormOdlozenyPrijem(TJMHZXml26& w, TJmhzOut body) {
  const TJmhzBlockWriters& b = w.Blocks();
  std::string value;
  if (w.Item(value, "10548"_item, true)) body.Set("typ", value);
  Call(b.Identifikace, w, body.Child("identifikace"));
  if (w.PrimaryRelation()) {
    const auto summary = body.Child("souhrnDataZec");
    WriteOrdinaryTaxPart(w, summary);
    WriteMzdaCista(w, summary.Child("mzdaCista"));
    WriteZdravPoj(w, summary);
  }
  const auto insurance = body.Child("pojisteni");
  WriteVymerovaciZaklad(w, insurance.Child("vymerovaciZaklad"));
  WriteVymerovaciZakladParagraf5(w, insurance.Child("vymerovaciZakladParagraf5"));
  // The month opens the period: without 10537_01 neither the year nor any record line is written,
  // not even the placeholder. A missing year alone does not stop the record lines.
  if (w.Item(value, "10537_01"_item, true)) {
    const auto period = insurance.Child("eldpObdobi").Add("obdobi");
    period.Set("mesic", value);
    if (w.Item(value, "10538_01"_item, true)) period.Set("rok", value);
    WriteEldpOrPlaceholder(w, period.Child("eldpSeznam"), "OP");
  }
  WritePojisteni(w, insurance);
  WriteSlevaZamestnance(w, insurance.Child("slevaZamestnance"));
  WriteSlevaZamestnavatele(w, insurance.Child("slevaZamestnavatele"));
  Call(b.Prijem, w, body.Child("prijem"));
}

// Each kind fills one child named after its form. Kind 4 and any unknown kind write nothing and
// report nothing here, so a new kind needs its own case.
void WritePersonFormBody(TJMHZXml26& w, TJmhzOut form) {
  switch (w.FormKind()) {
    case 0: WriteFormBezPriznaku(w, form.Child("bezPriznaku")); break;
    case 1: WriteFormCinnostKS(w, form.Child("cinnostKS")); break;
    case 2: WriteFormVezen(w, form.Child("vezen")); break;
    case 3: WriteFormOzpTpp(w, form.Child("ozpTpp")); break;
    case 5: WriteFormMezinarodniPronajemSily(w, form.Child("mezinarodniPronajemSily")); break;
    case 6: WriteFormJinyPrijem(w, form.Child("jinyPrijem")); break;
    case 7: WriteFormOdlozenyPrijem(w, form.Child("odlozenyPrijem")); break;
    default: break;
  }
}

}  // namespace pel::filings::jmhz::writer

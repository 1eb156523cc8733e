/*
 * Prints the gross-wage sheet from the detail postings and writes matching work records as it
 * goes. One walk over the entries turns each into a sheet line, prints it, writes its record and
 * adds it to the totals; the footer then prints the credit lines and the document total. Subtotals
 * come from comparing neighbouring entries, so the detail list has to be sorted before the call.
 * Page, subtotal and total counters live in the caller's sheet state, while the sums per credit
 * account belong to the printer.
 */
#include "accounting/engine/gross_wage_sheet.h"

#include <algorithm>
#include <map>

#include "accounting/engine/text_helpers.h"
#include "accounting/engine/work_files.h"

namespace pel::accounting {

namespace {

bool OneOf(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

// One line of the sheet before it is laid out.
struct SheetLine {
  std::int32_t group = 0;
  std::string name;
  std::int32_t account = 0;
  std::int32_t credit_account = 0;  // family 5's second account
  std::int32_t centre = 0;
  std::string unit;
  std::int32_t kind = 0;
  std::int64_t debit = 0;
  // Usually a sum, but for formats 25 and 87 of family 2 a body line carries the group's credit
  // account number here.
  std::int64_t credit = 0;
  // Last numeric column: printed as hours, or with an inserted comma in format 23. Format 25 and
  // family 5 do not print it.
  std::int32_t second = 0;
  // Does not appear on the sheet; it goes into the work record's extra key.
  std::int32_t value = 0;
  bool plant_and_month = false;  // family 1's last two columns
};

// Serves a single print run. It holds references to the model, sheet and heading, so these must
// outlive it.
class Printer {
 public:
  Printer(PostingModel& model, SheetState& sheet, const SheetHeading& heading, WorkFile* file2)
      : model_(model),
        sheet_(sheet),
        heading_(heading),
        file2_(file2),
        f_(model.context.format_number),
        family_(FormatFamily(f_)) {}

  void Print();

 private:
  void Header();
  void PrintLine(const SheetLine& line);
  [[nodiscard]] std::string Layout(const SheetLine& line) const;
  void Subtotal(std::int32_t group);
  void Footer();
  void Write(const AccountingWorkRecord& record) {
    // Without a file the sheet is printed and no records are written. A record whose debit account
    // is zero or negative is dropped silently.
    if (file2_ && record.debit_account > 0) file2_->Append(EncodeWorkRecord(record));
  }
  void WriteBodyRecord(const SheetLine& line, const PostingGroupRow& row, const DetailPosting& e);
  void WriteCreditRecord(const SheetLine& line);

  PostingModel& model_;
  SheetState& sheet_;
  const SheetHeading& heading_;
  WorkFile* file2_;
  int f_;
  int family_;
  // Group of the last detail entry, or 0 for an empty list. Credit lines have no group of their
  // own, so their records test this one.
  std::int32_t last_group_ = 0;
  // The credit accounts of the groups, ascending, with what their lines sum.
  std::map<std::int32_t, std::int64_t> credit_sums_;
};

void Printer::Header() {
  // Layout widths by family: a is the gap before the date, b the gap before the page number, c the
  // length of the double rule.
  int a = 0, b = 0, c = 0;
  std::string cap1 = " Úč " + Spaces(40) + "Nákl.Kalkulační  Druh" + Spaces(7) + "Koruny ";
  std::string cap2;
  const std::string name_cap = "skup" + Spaces(6) + "N   á   z   e   v" + Spaces(8);
  switch (family_) {
    case 5:
      a = 13, b = 46, c = 83;
      cap1 = " Úč " + Spaces(47) + "Nákl  Kalkulační  Druh";
      cap2 = name_cap + "ÚčetMD ÚčetDal   stř   jednice   práce   Koruny";
      break;
    case 3:
    case 4:
      a = 20, b = 53, c = 90;
      cap2 = name_cap + "Účet      stř  jednice   práce Má dáti      Dal     Hod";
      break;
    case 2:
      if (f_ == 25) {
        a = 12, b = 35, c = 82;
        cap2 = name_cap + "Úcet      stř  jednice   práce Má dáti      Dal ";
      } else {
        a = 15, b = 43, c = 90;
        cap2 = name_cap + "Úcet      stř  jednice   práce Má dáti      Dal     Hod";
      }
      break;
    default:
      a = 31, b = 64, c = 101;
      cap1 = " Úč " + Spaces(40) + "Nákl. Výkon Akce  Druh" + Spaces(7) + "Koruny ";
      cap2 = "skup" + Spaces(6) + "N   a   z   e   v" + Spaces(8) +
             "Účet      stř  (KJ)        práce Má dáti     Dal     Hod OsUc Fakt";
      break;
  }
  sheet_.StartPage();
  sheet_.Add(heading_.company_name);
  sheet_.Add(Spaces(20) + "Zúčtování hrubých mezd za období " + heading_.period_text + Spaces(a) +
             heading_.date_text);
  const std::string plant_name = family_ == 2 ? SheetLeft(heading_.plant_name, 35) : heading_.plant_name;
  sheet_.Add(SheetNumber(heading_.plant, 2) + " " + plant_name + " " + Spaces(b) + "List: " + IntRight(sheet_.page, 2));
  // Other families add an empty line here, so the heading has the same height for all of them.
  sheet_.Add(family_ == 1 ? " Doklad : 930" : "");
  sheet_.Add(cap1);
  sheet_.Add(cap2);
  sheet_.Add(RepeatChar('=', c));
  // The heading lines above are added without counting, so the counter is set to their number:
  // company, title, plant, document, two caption lines and the rule. Adding a heading line means
  // changing this value too.
  sheet_.line_counter = 7;
  sheet_.first_page = false;
}

std::string Printer::Layout(const SheetLine& l) const {
  const std::string head = " " + SheetNumber(l.group, 2) + " ";
  // Family 5 shows both accounts on one line and a single amount, so the credit and hours fields
  // are ignored.
  if (family_ == 5)
    return head + SheetLeft(l.name, 30) + " " + SheetAccount(l.account, 6) + " " + SheetAccount(l.credit_account, 6) +
           " " + SheetNumber(l.centre, 6) + " " + SheetRight(l.unit, 10) + " " + SheetNumber(l.kind, 5) + "   " +
           SheetAmount(l.debit, 7);
  const std::string tail_plant = l.plant_and_month ? SheetNumber(heading_.plant, 2) + " " + SheetNumber(heading_.month, 2)
                                                   : Spaces(5);
  if (family_ == 1) {
    std::string s = head + SheetLeft(l.name, 28) + " " + SheetAccount(l.account, 6) + "   " + SheetNumber(l.centre, 6);
    const std::string unit = TrimLeadingSpaces(l.unit);
    // These formats show the unit text as two three-character columns: "123456" prints as "123"
    // and "456". A text of three characters or fewer leaves the second column blank.
    if (OneOf(f_, {16, 66, 76})) {
      const std::string first = unit.substr(0, std::min<std::size_t>(3, unit.size()));
      const std::string second = unit.size() > 3 ? unit.substr(3, 3) : std::string();
      s += "    " + SheetLeft(first, 3) + " " + SheetLeft(second, 3) + "  " + SheetNumber(l.kind, 5) + " ";
    } else {
      std::string trimmed = unit;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      // The unit text goes in brackets without its trailing spaces. A blank text gives twelve
      // spaces instead of "()", so the amount columns keep their place.
      s += " " + SheetNumber(l.kind, 6) + (trimmed.empty() ? Spaces(12) : SheetLeft("(" + trimmed + ")", 12));
    }
    return s + SheetAmount(l.debit, 7) + " " + SheetAmount(l.credit, 7) + " " + SheetHours(l.second) + tail_plant;
  }
  std::string s = head + SheetLeft(l.name, 30) + " " + SheetAccount(l.account, 6) + " " + SheetNumber(l.centre, 6) +
                  " " + SheetRight(l.unit, 10) + " " + SheetNumber(l.kind, 5) + " " + SheetAmount(l.debit, 7) + " " +
                  SheetAmount(l.credit, 7);
  if (f_ == 23)
    s += " " + IntToStrWidthInsertChar(l.second, 8, ',', 6);
  else if (f_ != 25)
    s += " " + SheetHours(l.second);
  return s;
}

// The page check comes before the line is added, so a fresh heading precedes it. Subtotals, credit
// lines and the total pass through here as well and can open a page themselves.
void Printer::PrintLine(const SheetLine& line) {
  if (sheet_.NeedsBreak()) Header();
  sheet_.AddCounted(Layout(line));
}

void Printer::Subtotal(std::int32_t group) {
  // A group with one line gets no subtotal, as it would repeat that line: 100 and 200 print 300,
  // while a lone 100 prints just the blank separator. The counters are reset in both cases so that
  // nothing carries into the next group.
  if (sheet_.subtotal_lines > 1) {
    SheetLine line;
    line.group = group;
    line.name = "CELKEM" + Spaces(24);
    line.debit = sheet_.subtotal;
    PrintLine(line);
  }
  sheet_.AddCounted("");
  sheet_.subtotal = 0;
  sheet_.subtotal_lines = 0;
}

// Family 4 writes nothing here and family 3 writes for the listed formats only.
void Printer::WriteBodyRecord(const SheetLine& l, const PostingGroupRow& row, const DetailPosting& e) {
  AccountingWorkRecord r;
  r.code_text = Spaces(12);
  switch (family_) {
    case 5:
      r.debit_account = row.debit;
      r.credit_account = row.credit;
      r.amount = static_cast<std::int32_t>(l.debit);
      r.group = l.kind;
      r.centre = l.centre;
      r.text = l.unit;
      r.extra_key = l.value;
      break;
    case 2:
    case 3:
      if (family_ == 3 && !OneOf(f_, {38, 39, 86, 88, 89})) return;
      r.debit_account = l.account;
      r.amount = static_cast<std::int32_t>(l.debit);
      r.credit_account = static_cast<std::int32_t>(l.credit);
      // The record needs the group's credit account here. Family 3 body lines carry no credit, so
      // the account comes from the group row.
      if (OneOf(f_, {25, 87}) || (family_ == 3 && l.credit == 0)) r.credit_account = row.credit;
      r.centre = l.centre;
      r.text = l.unit;
      r.group = l.kind;
      r.extra_key = l.value;
      r.name = l.name;
      if (OneOf(f_, {23, 25})) r.second_amount = e.second_amount;
      // The kind moves from the group field to the secondary key, and the name is marked "(HM)".
      if (OneOf(f_, {86, 88, 89})) {
        r.group = 0;
        r.secondary_key = l.kind;
        r.name = std::string(SheetLeft("(HM) " + l.name, 50));
      }
      // Replaces the centre, extra key and name set above with the employee's own, so it has to
      // follow them. Entries without an employee keep the values of the line.
      if (f_ == 39 && e.employee_id != 0) {
        r.centre = e.employee_centre;
        r.extra_key = e.employee_value;
        r.employee_key = e.employee_id;
        r.name = SheetLeft(row.name + "(" + std::to_string(e.personal_number) + ")", 50);
      }
      break;
    case 1: {
      r.debit_account = l.account;
      r.amount = static_cast<std::int32_t>(l.debit);
      r.credit_account = static_cast<std::int32_t>(l.credit);
      r.centre = l.centre;
      r.extra_key = l.value;
      r.group = l.kind;
      r.name = l.name;
      const std::string unit = TrimLeadingSpaces(l.unit);
      if (OneOf(f_, {16, 66, 76})) {
        // The same split as on the sheet: "123456" puts "456" and seven spaces into the text and
        // 123 into the secondary key.
        r.text = (unit.size() > 3 ? unit.substr(3, 3) : std::string()) + Spaces(7);
        r.secondary_key = static_cast<std::int32_t>(TextToIntSpacesAsZeros(unit.substr(0, 3)));
      } else {
        r.text = l.unit;
        r.secondary_key = l.kind;
      }
      const int g = l.group % 100;
      // Body lines of this family have no credit, so the group decides: group 265 gives 65, which
      // lies within 60-99, and the record gets the plant and month.
      if (l.credit > 0 || (g >= 60 && g <= 99)) {
        r.employee_key = heading_.plant;
        r.second_amount = heading_.month;
      }
      break;
    }
    default:
      return;
  }
  Write(r);
}

// In these records the debit account field holds the group's credit account and the credit account
// field holds the sum printed for it. Families 3 and 5 and format 25 write none.
void Printer::WriteCreditRecord(const SheetLine& l) {
  AccountingWorkRecord r;
  r.code_text = Spaces(12);
  if (family_ == 4) {
    r.debit_account = l.account;
    r.credit_account = static_cast<std::int32_t>(l.credit);
    r.text = Spaces(10);
  } else if (family_ == 2 && f_ != 25) {
    r.debit_account = l.account;
    r.credit_account = static_cast<std::int32_t>(l.credit);
    r.name = l.name;
  } else if (family_ == 1) {
    r.debit_account = l.account;
    r.credit_account = static_cast<std::int32_t>(l.credit);
    r.name = l.name;
    r.text = l.unit;
    const int g = last_group_ % 100;
    // Zero sums are skipped by the footer, so the group test matters only for negative sums.
    if (l.credit > 0 || (g >= 60 && g <= 99)) {
      r.employee_key = heading_.plant;
      r.second_amount = heading_.month;
    }
  } else {
    return;
  }
  Write(r);
}

void Printer::Footer() {
  // Family 5 shows the credit account on each body line, so its footer has no credit lines and no
  // credit total.
  if (family_ == 5) {
    sheet_.AddCounted("");
    SheetLine total;
    total.name = "             Úhrnem za doklad:";
    total.debit = sheet_.debit_total;
    PrintLine(total);
    sheet_.Add("");
    sheet_.Add(std::string(kSignatureLine));
    return;
  }
  sheet_.AddCounted("");
  for (const auto& [account, sum] : credit_sums_) {
    // Accounts preset to zero that received no postings, or whose postings cancel out, print no
    // line and write no record.
    if (sum == 0) continue;
    SheetLine line;
    line.name = family_ == 1 ? Spaces(28) : Spaces(30);
    line.account = account;
    line.credit = sum;
    if (family_ == 1) {
      line.unit = Spaces(10);
      line.plant_and_month = true;
    }
    PrintLine(line);
    // The credit total grows with the credit lines, so the document total has to be printed after
    // this loop.
    sheet_.credit_total += sum;
    WriteCreditRecord(line);
  }
  sheet_.AddCounted("");
  if (family_ != 1) sheet_.Add("");
  SheetLine total;
  total.name = family_ == 1 ? "           Úhrnem za doklad:" : "             Úhrnem za doklad:";
  total.debit = sheet_.debit_total;
  total.credit = sheet_.credit_total;
  PrintLine(total);
  sheet_.AddCounted("");
  sheet_.Add(std::string(kSignatureLine));
}

void Printer::Print() {
  const std::vector<DetailPosting>& entries = model_.detail.Entries();
  for (const std::int32_t account : model_.groups.CollectCreditAccounts()) credit_sums_[account] = 0;
  Header();
  const bool subtotals = family_ == 2 || family_ == 3 || family_ == 5;
  // Here a change of centre within a group also closes a subtotal. For family 3 that depends on a
  // company switch.
  const bool by_centre = (family_ == 2 && f_ != 25) || (family_ == 3 && model_.context.company_switch[4]);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DetailPosting& e = entries[i];
    if (subtotals && i > 0) {
      const DetailPosting& prev = entries[i - 1];
      // Neighbours are compared before the group lookup, so an entry with an unknown group still
      // closes the subtotal before it.
      if (e.group != prev.group || (by_centre && e.centre_key != prev.centre_key)) Subtotal(prev.group);
    }
    const PostingGroupRow* row = model_.groups.Find(e.group);
    if (!row) {
      model_.errors.CountMissingGroupAccounts(e.group, e.amount);
      // The entry is also left out of the work records, the subtotal and the debit total.
      continue;
    }
    SheetLine line;
    line.group = e.group;
    line.name = row->name;
    line.account = row->debit;
    line.centre = e.centre_key;
    line.unit = e.text;
    line.kind = e.key;
    line.debit = e.amount;
    line.value = e.value;
    if (family_ == 5) {
      line.credit_account = row->credit;
    } else if (family_ == 2 && (f_ == 25 || f_ == 87)) {
      line.credit = row->credit;
    } else {
      line.second = e.second_amount;
    }
    PrintLine(line);
    WriteBodyRecord(line, *row, e);
    sheet_.debit_total += e.amount;
    if (subtotals) {
      sheet_.subtotal += e.amount;
      ++sheet_.subtotal_lines;
    }
    // Groups that share a credit account add up under it: lines of 100 and 250 give one credit
    // line of 350.
    if (family_ >= 1 && family_ <= 4) credit_sums_[row->credit] += e.amount;
  }
  // Must be set before the footer runs, because the credit records read it.
  if (!entries.empty()) last_group_ = entries.back().group;
  if (subtotals) Subtotal(entries.size() >= 2 ? entries[entries.size() - 2].group : last_group_);
  Footer();
}

}  // namespace

void PrintGrossWageSheet(PostingModel& model, SheetState& sheet, const SheetHeading& heading, WorkFile* file2) {
  // A new printer for each call starts with empty credit sums, but the totals in the sheet state
  // carry on from whatever the caller passes in.
  Printer(model, sheet, heading, file2).Print();
}

}  // namespace pel::accounting

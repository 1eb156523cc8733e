#include "accounting/engine/wage_sheets.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/text_helpers.h"
#include "accounting/engine/work_files.h"

namespace pel::accounting {

namespace {
bool OneOf(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }
std::int32_t Times1000(std::int64_t v) {
  const std::int64_t p = v * 1000;
  if (p < std::numeric_limits<std::int32_t>::min() || p > std::numeric_limits<std::int32_t>::max())
    throw AccountingRangeError("Přetečení čísla účtu");
  return static_cast<std::int32_t>(p);
}
// T(k, w): the last k characters of N(w).
std::string Tail(std::int64_t value, int k, int w) {
  const std::string s = SheetNumber(value, w);
  return s.size() > static_cast<std::size_t>(k) ? s.substr(s.size() - static_cast<std::size_t>(k)) : s;
}
std::string Digits(std::int64_t v, int w) { return IntRight(v, w); }
}  // namespace

void DebitRecapitulation::Add(std::int32_t account, std::int64_t amount) {
  for (auto& e : entries_)
    if (e.first == account) {
      e.second = CheckedAdd(static_cast<std::int32_t>(e.second), amount);
      return;
    }
  if (static_cast<int>(entries_.size()) >= kMaxDebitRecapitulation)
    throw AccountingRangeError("Překročena kapacita: rekapitulace MD");
  entries_.push_back({account, CheckedAdd(0, amount)});
}

void DebitRecapitulation::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string GroupFlagChar(std::int32_t group) {
  const std::int32_t g = group % 1000;
  if (g > 101) return "";
  if (g == 7 || g == 8) return "P";
  if (g == 43 || g == 89) return "A";
  return " ";
}

std::string WageAccountText(std::int32_t account, std::int32_t activity, std::int32_t centre, int f) {
  if (account == 0) return Spaces(12);
  if (f == 53 && (activity != 0 || centre != 0)) {
    const std::string x = Digits(Times1000(account), 6);
    const std::string a = Digits(Times1000(activity), 3);
    const std::string c = centre == 0 ? "00" : Digits(Times1000(centre), 2);
    const std::string text = x.substr(0, 3) + "-" + x.substr(3, 3) + a.substr(0, 3) + c.substr(0, 2);
    return text.substr(0, 12);
  }
  const std::string a = TrimLeadingSpaces(SheetNumber(account, 6));
  const std::string head = a.substr(0, std::min<std::size_t>(3, a.size()));
  const std::string rest = a.size() > 3 ? a.substr(3, 3) : std::string();
  return head + "-" + rest;
}

namespace {

struct Line {
  std::int32_t group = 0;
  std::string name{};
  std::int32_t account = 0;
  std::int32_t activity = 0;
  std::int32_t centre = 0;
  std::int32_t centre_argument = 0;  // family 5 format 53
  std::int64_t personal = 0;         // family 1 columns
  std::int64_t month = 0;
  std::int64_t job = 0;
  std::int64_t debit = 0;
  std::int64_t credit = 0;
};

class WagePrinter {
 public:
  WagePrinter(PostingModel& model, SheetState& sheet, const SheetHeading& heading, const WageSheetSettings& settings,
              MessageLines& messages, WorkFile* file1, WorkFile* file3)
      : model_(model),
        sheet_(sheet),
        heading_(heading),
        settings_(settings),
        messages_(messages),
        file1_(file1),
        file3_(file3),
        f_(model.context.format_number),
        family_(FormatFamily(f_)) {}

  void Print();

 private:
  void Header();
  void PrintLine(const Line& l);
  void Write(const AccountingWorkRecord& r, WorkFile* file) {
    if (file) file->Append(EncodeWorkRecord(r));
  }
  // The group rule of a body step; true when the entry starts or continues a group.
  void GroupStep(std::int32_t group, std::int32_t debit_account);
  void FinalSubtotal();
  void Body(const GeneralPosting& e);
  void Body1(const GeneralPosting& e, const PostingGroupRow& row);
  void Body2(const GeneralPosting& e, const PostingGroupRow& row);
  void Body3(const GeneralPosting& e, const PostingGroupRow& row);
  void Body4(const GeneralPosting& e, const PostingGroupRow& row);
  void Body5(const GeneralPosting& e, const PostingGroupRow& row);
  void AddCredit(std::int32_t account, std::int64_t amount) { credit_sums_[account] += amount; }
  void Footer();

  PostingModel& model_;
  SheetState& sheet_;
  const SheetHeading& heading_;
  const WageSheetSettings& settings_;
  MessageLines& messages_;
  WorkFile* file1_;
  WorkFile* file3_;
  int f_;
  int family_;
  bool first_posting_ = true;
  std::int32_t group_ = 0;
  std::int32_t group_account_ = 0;
  std::int64_t group_sum_ = 0;
  int group_lines_ = 0;
  std::int32_t social_credit_ = 0;
  std::map<std::int32_t, std::int64_t> credit_sums_;
  DebitRecapitulation recap_;
  TLisTObecUcetPrvekObj items_;
};

void WagePrinter::Header() {
  int a = 0, p = 0, q = -1, c = 0;
  std::string cap1 = " Úč " + Spaces(47) + "           Koruny";
  std::string cap2;
  const std::string named = "skup" + Spaces(9) + "N   á   z   e   v" + Spaces(7);
  switch (family_) {
    case 1:
      a = 25, c = 87;
      cap1 = " Úč" + Spaces(37) + "                Osob. Fakt Akce      Koruny";
      cap2 = "skup       N   á   z   e   v       Účet    Výkon  Str   účet   Měs     Má dáti      Dal";
      break;
    case 2:
      if (f_ == 25) {
        a = 21, p = 35, q = 36, c = 83;
        cap2 = named + "Účet         Stř     Má dáti      Dal  Činnost";
      } else {
        a = 10, p = 35, q = 25, c = 72;
        cap2 = named + "Účet       Stř     Má dáti      Dal";
      }
      break;
    case 3:
      a = 11, p = 62, c = 73;
      cap1 = " Úč " + Spaces(42) + "  Stř            Koruny";
      cap2 = named + "Účet                Má dáti      Dal";
      break;
    case 4:
      a = 14, p = 65, c = 76;
      cap1 = " Úč " + Spaces(61) + "Koruny";
      cap2 = named + "Účet         Stř     Má dáti        Dal";
      break;
    default:
      a = 18, p = 69, c = 80;
      cap1 = " Úč " + Spaces(66) + "Koruny";
      cap2 = "skup" + Spaces(7) + "N   á   z   e   v" + Spaces(7) +
             (OneOf(f_, {51, 57}) ? "Účet         Vykon    Str   Má dáti       Dal"
                                  : "Účet            Str    Má dáti       Dal");
      break;
  }
  ++sheet_.page;
  sheet_.Add((sheet_.first_page ? "" : std::string(kFormFeedLine)) + heading_.company_name);
  sheet_.Add(Spaces(20) + "Zúčtování mezd za období " + heading_.period_text + Spaces(a) + heading_.date_text);
  if (family_ == 1)
    sheet_.Add(ZeroPadSignedText(IntRight(heading_.plant, 2)) + " " + heading_.plant_name + "List: " +
               IntRight(sheet_.page, 2));
  else
    sheet_.Add(SheetNumber(heading_.plant, 2) + " " + SheetLeft(heading_.plant_name, p) +
               (q >= 0 ? " " + Spaces(q) : std::string()) + "List: " + IntRight(sheet_.page, 2));
  sheet_.Add("");
  sheet_.Add(cap1);
  sheet_.Add(cap2);
  sheet_.Add(RepeatChar('=', c));
  sheet_.line_counter = 7;
  sheet_.first_page = false;
}

void WagePrinter::PrintLine(const Line& l) {
  if (l.account > 0 && l.debit == 0 && l.credit == 0) return;
  if (sheet_.NeedsBreak()) Header();
  const std::string amounts7 = SheetAmount(l.debit, 7) + " " + SheetAmount(l.credit, 7);
  std::string s;
  switch (family_) {
    case 1:
      s = SheetNumber(l.group, 2) + " " + SheetLeft(l.name, 30) + "  " + SheetAccount(l.account, 6) + " " +
          SheetNumber(l.activity, 6) + " " + Tail(l.centre, 4, 6) + " " + Tail(l.personal, 6, 10) + " " +
          Tail(l.month, 5, 9) + " " + SheetNumber(l.job, 3) + " " + amounts7;
      break;
    case 2:
      if (OneOf(f_, {21, 22}))
        s = " " + SheetNumber(l.group, 2) + " " + SheetLeft(l.name, 30) + "   " + SheetAccount(l.account, 6) +
            Spaces(2) + SheetNumber(l.centre, 9) + Spaces(2) + amounts7;
      else if (f_ == 25)
        s = " " + SheetNumber(l.group, 2) + " " + SheetLeft(l.name, 30) + "   " + SheetAccount(l.account, 8) +
            Spaces(2) + SheetNumber(l.centre, 6) + Spaces(5) + amounts7 + Spaces(2) + SheetNumber(l.activity, 4);
      else
        s = " " + SheetNumber(l.group, 2) + " " + SheetLeft(l.name, 30) + "   " + SheetAccount(l.account, 6) +
            Spaces(2) + SheetNumber(l.centre, 6) + Spaces(5) + amounts7;
      break;
    case 3:
      s = " " + SheetNumber(l.group, 2) + " " + SheetLeft(l.name, 30) + "   " + SheetAccount(l.account, 6) +
          Spaces(2) + SheetNumber(l.centre, 6) + Spaces(6) + amounts7;
      break;
    case 4:
      s = " " + SheetNumber(l.group, 2) + " " + SheetLeft(l.name, 30) + "   " + SheetAccount(l.account, 6) +
          Spaces(4) + SheetNumber(l.centre, 6) + Spaces(5) + SheetAmount(l.debit, 7) + "   " +
          SheetAmount(l.credit, 7);
      break;
    default: {
      const std::string text = WageAccountText(l.account, l.activity, l.centre_argument, f_);
      const std::string amounts8 = SheetAmount(l.debit, 8) + " " + SheetAmount(l.credit, 8);
      if (OneOf(f_, {51, 57}))
        s = " " + SheetNumber(l.group, 2) + " " + SheetLeft(l.name, 30) + " " + SheetLeft(text, 10) +
            SheetNumber(l.activity, 8) + " " + SheetNumber(l.centre, 6) + Spaces(2) + amounts8;
      else
        s = " " + SheetNumber(l.group, 2) + " " + SheetLeft(l.name, 30) + " " + text +
            Spaces(12 - static_cast<int>(TextWidth(text))) + Spaces(3) + Tail(l.centre, 4, 6) + Spaces(3) + amounts8;
      break;
    }
  }
  sheet_.AddCounted(s);
}

void WagePrinter::GroupStep(std::int32_t group, std::int32_t debit_account) {
  if (first_posting_) {
    first_posting_ = false;
  } else if (group != group_) {
    if (group_lines_ > 1) {
      Line l;
      l.group = family_ == 3 ? group_ % 1000 : group_;
      l.name = "CELKEM" + Spaces(24);
      l.account = family_ == 5 ? 0 : group_account_;
      l.debit = group_sum_;
      PrintLine(l);
    }
    if (family_ == 3)
      sheet_.Add("");
    else
      sheet_.AddCounted("");
  } else {
    ++group_lines_;
    return;
  }
  group_ = group;
  group_account_ = debit_account;
  group_sum_ = 0;
  group_lines_ = 1;
}

void WagePrinter::FinalSubtotal() {
  if (first_posting_ || group_lines_ <= 1) return;
  Line l;
  l.group = group_;
  l.name = "CELKEM" + Spaces(24);
  l.account = group_account_;
  l.debit = group_sum_;
  PrintLine(l);
}

void WagePrinter::Body1(const GeneralPosting& e, const PostingGroupRow& row) {
  std::int32_t activity = row.activity != 0 ? row.activity : e.activity;
  const std::int32_t centre = row.centre != 0 ? row.centre : e.centre;
  const std::int32_t job = row.job != 0 ? row.job : e.job;
  const int g = row.group % 1000;
  const bool plant_columns = g >= 60 && g <= 100;
  const std::int32_t personal = plant_columns ? heading_.plant : 0;
  const std::int32_t month = plant_columns ? heading_.month : 0;
  GroupStep(e.group, row.debit);
  group_sum_ += e.amount;
  if (!settings_.class4_by_activity && TrimLeadingSpaces(SheetNumber(row.debit, 6)).starts_with("4")) activity = 0;
  Line l{.group = e.group, .name = row.name, .account = row.debit, .activity = activity, .centre = centre,
         .personal = personal, .month = month, .debit = e.amount};
  if (OneOf(f_, {16, 66, 76})) {
    l.job = job;
  } else if (f_ == 65) {
    l.personal = job < 100 ? 0 : job;
  }
  PrintLine(l);
  sheet_.debit_total += e.amount;
  AccountingWorkRecord r;
  r.debit_account = row.debit;
  r.group = e.group;
  r.secondary_key = activity;
  r.centre = centre;
  r.text = OneOf(f_, {10, 16, 66, 76}) ? SheetLeft(IntRight(job, 4), 10) : Spaces(10);
  r.employee_key = f_ == 65 ? job : personal;
  r.second_amount = month;
  r.amount = e.group == 100 && f_ < 20 ? CheckedAdd(0, -std::int64_t{e.amount}) : e.amount;
  r.name = row.name;
  Write(r, file1_);
  if (f_ == 63) {
    AccountingWorkRecord second;
    second.debit_account = row.credit;
    second.group = e.group;
    second.secondary_key = activity;
    second.text = Spaces(10);
    second.centre = centre;
    second.employee_key = personal;
    second.second_amount = month;
    second.credit_account = e.amount;
    second.name = row.name;
    Write(second, file1_);
  }
  AddCredit(row.credit, e.group == 100 && f_ < 60 ? -std::int64_t{e.amount} : e.amount);
  recap_.Add(row.debit, e.amount);
}

void WagePrinter::Body2(const GeneralPosting& e, const PostingGroupRow& row) {
  const std::int32_t activity = row.activity != 0 ? row.activity : e.activity;
  GroupStep(e.group, row.debit);
  group_sum_ += e.amount;
  PrintLine({.group = e.group, .name = row.name, .account = row.debit, .activity = f_ == 25 ? e.activity : activity, .centre = e.centre,
             .debit = e.amount});
  sheet_.debit_total += e.amount;
  const bool negated = e.group == 100 && OneOf(f_, {24, 27, 29});
  const std::int64_t signed_amount = negated ? -std::int64_t{e.amount} : e.amount;
  AccountingWorkRecord r;
  r.debit_account = row.debit;
  r.group = e.group;
  r.centre = e.centre;
  r.amount = CheckedAdd(0, signed_amount);
  r.name = row.name;
  if (OneOf(f_, {26, 83, 85, 87})) {
    r.name = SheetLeft(row.name, 29) + GroupFlagChar(e.group);
    r.secondary_key = e.activity != 0 ? e.activity : row.activity;
  } else if (f_ == 25) {
    r.name = SheetLeft(row.name, 29);
    r.secondary_key = e.activity;
  } else if (f_ == 21) {
    r.secondary_key = e.activity;
  }
  if (OneOf(f_, {25, 83, 85, 87})) r.credit_account = row.credit;
  Write(r, file1_);
  AddCredit(row.credit, signed_amount);
  items_.AddWageItem(row.credit, r.centre, 1, r.amount);
  recap_.Add(row.debit, e.amount);
}

void WagePrinter::Body3(const GeneralPosting& e, const PostingGroupRow& row) {
  const bool overrides = OneOf(f_, {36, 38, 39, 86, 88, 89});
  const std::int32_t activity = overrides && row.activity != 0 ? row.activity : e.activity;
  const std::int32_t centre = overrides && row.centre != 0 ? row.centre : e.centre;
  const std::int32_t job = overrides && row.job != 0 ? row.job : e.job;
  const std::int32_t g = e.group % 1000;
  GroupStep(e.group, row.debit);
  group_sum_ += e.amount;
  PrintLine({.group = g, .name = row.name, .account = row.debit, .centre = centre, .debit = e.amount});
  sheet_.debit_total += e.amount;
  if (e.amount != 0) {
    AccountingWorkRecord r;
    r.group = g;
    r.name = row.name;
    r.code_text = Spaces(12);
    const bool swapped = g == 100 && f_ == 36;
    r.debit_account = swapped ? row.credit : row.debit;
    r.credit_account = swapped ? row.debit : row.credit;
    r.secondary_key = activity == 3 ? g : activity;
    if (OneOf(f_, {86, 88, 89}))
      r.text = std::to_string(job);
    else if (f_ == 36 && activity > 0)
      r.text = std::to_string(job) + "-" + std::to_string(activity);
    else
      r.text = Spaces(10);
    r.amount = e.amount;
    r.centre = centre;
    r.extra_key = centre;
    if (f_ == 39 && e.employee_id != 0 && settings_.employee_of) {
      if (const auto emp = settings_.employee_of(e.employee_id)) {
        r.centre = emp->centre;
        r.extra_key = emp->value;
        r.employee_key = e.employee_id;
        r.name = SheetLeft(row.name + "(" + std::to_string(emp->personal_number) + ")", 50);
      }
    }
    Write(r, file1_);
  }
  AddCredit(row.credit, g == 100 && f_ == 36 ? -std::int64_t{e.amount} : e.amount);
  recap_.Add(row.debit, e.amount);
}

void WagePrinter::Body4(const GeneralPosting& e, const PostingGroupRow& row) {
  GroupStep(e.group, row.debit);
  group_sum_ += e.amount;
  PrintLine({.group = e.group, .name = row.name, .account = row.debit, .centre = e.centre, .debit = e.amount});
  sheet_.debit_total += e.amount;
  AccountingWorkRecord r;
  r.debit_account = row.debit;
  r.group = e.group;
  r.centre = e.centre;
  r.amount = e.amount;
  r.name = row.name;
  Write(r, file1_);
  AddCredit(row.credit, e.amount);
  recap_.Add(row.debit, e.amount);
}

void WagePrinter::Body5(const GeneralPosting& e, const PostingGroupRow& row) {
  std::int32_t debit = row.debit;
  if (f_ == 51 && e.category >= 1 && e.category <= 5 && e.group != model_.context.group_of_102)
    debit = CheckedAdd(debit, e.category - 1);
  const std::int32_t activity = OneOf(f_, {51, 57}) ? e.activity : row.activity;
  GroupStep(e.group, debit);
  group_sum_ += e.amount;
  PrintLine({.group = e.group, .name = row.name, .account = debit, .activity = activity, .centre = e.centre,
             .centre_argument = row.centre % 100, .debit = e.amount});
  sheet_.debit_total += e.amount;
  AccountingWorkRecord r;
  r.group = e.group;
  r.debit_account = debit;
  r.centre = e.centre;
  r.amount = e.group == 100 && f_ == 51 ? CheckedAdd(0, -std::int64_t{e.amount}) : e.amount;
  if (f_ != 51) r.credit_account = row.credit;
  if (e.group == 100 && OneOf(f_, {56, 57})) std::swap(r.debit_account, r.credit_account);
  r.secondary_key = activity;
  r.text = Spaces(8) + IntRight(row.centre % 100, 2);
  r.name = row.name;
  if (OneOf(f_, {51, 56, 57})) {
    r.employee_key = e.job;
    if (e.job == 1000000) social_credit_ = row.credit;
  }
  Write(r, file1_);
  bool insurer_group = false;
  if (f_ == 51)
    for (int c = 1; c <= 7 && !insurer_group; ++c)
      for (const auto& [code, amount] : settings_.insurer_totals)
        if (code != 0 && model_.insurers.InsurerGroup(code, c) == e.group) insurer_group = true;
  if (!insurer_group)
    AddCredit(row.credit, e.group == 100 && OneOf(f_, {51, 56, 57}) ? -std::int64_t{e.amount} : e.amount);
  recap_.Add(r.debit_account, r.amount);
}

void WagePrinter::Body(const GeneralPosting& e) {
  if ((family_ == 1 || family_ == 2 || family_ == 5) && e.amount == 0) return;
  const PostingGroupRow* row = model_.groups.Find(e.group);
  if (!row) {
    model_.errors.CountMissingGroupAccounts(e.group, e.amount);
    return;
  }
  switch (family_) {
    case 1: Body1(e, *row); break;
    case 2: Body2(e, *row); break;
    case 3: Body3(e, *row); break;
    case 4: Body4(e, *row); break;
    default: Body5(e, *row); break;
  }
}

void WagePrinter::Footer() {
  sheet_.AddCounted("");
  const auto credit_record = [&](std::int32_t account, std::int64_t sum, std::int32_t centre) {
    AccountingWorkRecord r;
    r.debit_account = account;
    r.credit_account = CheckedAdd(0, sum);
    r.centre = centre;
    r.name = "Mzdove pol. celkem";
    return r;
  };
  if (family_ == 2) {
    items_.SortByAccountAndCentre();
    const bool by_centre = OneOf(f_, {81, 82, 84});
    std::int32_t key_account = 0, key_centre = 0;
    std::int64_t sum = 0;
    const auto flush = [&] {
      if (sum == 0) return;
      PrintLine({.name = Spaces(30), .account = key_account, .centre = key_centre, .credit = sum});
      if (!OneOf(f_, {25, 83, 85, 87})) {
        AccountingWorkRecord r = credit_record(key_account, sum, key_centre);
        if (f_ == 26) r.name.clear();
        Write(r, file1_);
      }
    };
    for (int i = 0; i < items_.Count(); ++i) {
      const TObecUcetPrvekObj& item = *items_.ItemAt(i);
      sheet_.credit_total += item.amount;
      const std::int32_t centre = by_centre ? item.centre : 0;
      if (i == 0) {
        key_account = item.account;
        key_centre = centre;
      } else if (item.account != key_account || centre != key_centre) {
        flush();
        key_account = item.account;
        key_centre = centre;
        sum = 0;
      }
      sum += item.amount;
    }
    flush();
  } else {
    for (const auto& [account, sum] : credit_sums_) {
      if (sum == 0) continue;
      Line l{.name = Spaces(30), .account = account, .credit = sum};
      if (family_ == 1) {
        l.month = heading_.month;
        l.personal = heading_.plant;
      }
      PrintLine(l);
      sheet_.credit_total += sum;
      if (family_ == 1 && f_ != 63) {
        AccountingWorkRecord r = credit_record(account, sum, 0);
        r.employee_key = heading_.plant;
        r.second_amount = heading_.month;
        Write(r, file1_);
      } else if (family_ == 4) {
        AccountingWorkRecord r = credit_record(account, sum, 0);
        r.text = Spaces(10);
        r.code_text = Spaces(12);
        Write(r, file1_);
        Write(r, file3_);
      } else if (family_ == 5 && f_ == 51) {
        AccountingWorkRecord r = credit_record(account, sum, 0);
        r.name.clear();
        if (account == social_credit_ && social_credit_ != 0) r.employee_key = 1000000;
        Write(r, file1_);
      }
    }
    if (family_ == 5 && f_ == 51)
      for (const auto& [code, amount] : settings_.insurer_totals) {
        if (amount == 0) continue;
        const std::int32_t group = model_.insurers.InsurerGroup(code, 1);
        const PostingGroupRow* row = group != 0 ? model_.groups.Find(group) : nullptr;
        AccountingWorkRecord r;
        r.debit_account = row ? row->credit : 0;
        r.credit_account = amount;
        r.employee_key = 1000000 + code;
        r.name = row ? row->name : "";
        Write(r, file1_);
        PrintLine({.name = Spaces(30), .account = r.debit_account, .credit = amount});
        sheet_.credit_total += amount;
      }
  }
  if (family_ == 3) {
    sheet_.Add("");
    sheet_.Add("");
  } else {
    sheet_.AddCounted("");
  }
  static constexpr std::array<std::string_view, 6> kTotal = {
      "", "      Úhrnem za doklad 932:   ", "     Úhrnem za doklad :       ", "     Úhrnem za doklad :",
      "            Úhrnem za doklad :", " Úhrnem za doklad :           "};
  static constexpr std::array<std::string_view, 6> kRecap = {
      "", "         Rekapitulace MD :", "         Rekapitulace MD :", "         Rekapitulace MD :",
      "                Rekapitulace MD :", "     Rekapitulace MD :"};
  const auto fam = static_cast<std::size_t>(std::clamp(family_ == 0 ? 1 : family_, 1, 5));
  PrintLine({.name = std::string(kTotal[fam]), .debit = sheet_.debit_total, .credit = sheet_.credit_total});
  sheet_.AddCounted("");
  sheet_.AddCounted(std::string(kRecap[fam]));
  for (const auto& [account, sum] : recap_.Entries())
    if (sum != 0) PrintLine({.account = account, .debit = sum});
  sheet_.Add("");
  sheet_.Add(std::string(kSignatureLine));
  if (family_ == 2) sheet_.Add(std::string(kFormFeedLine));
}

void WagePrinter::Print() {
  for (const std::int32_t account : model_.groups.CollectCreditAccounts()) credit_sums_[account] = 0;
  Header();
  const auto body = [&] {
    for (const GeneralPosting& e : model_.general.Entries()) Body(e);
    FinalSubtotal();
    recap_.Sort();
  };
  if (family_ == 3) {
    try {
      body();
    } catch (const std::exception&) {
      messages_.Add("Chyba 3 - vytváření podkladů pro sestavy.", LineStyle::Error);
    }
  } else {
    body();
  }
  Footer();
}

}  // namespace

void PrintWageSheet(PostingModel& model, SheetState& sheet, const SheetHeading& heading,
                    const WageSheetSettings& settings, MessageLines& messages, WorkFile* file1, WorkFile* file3) {
  WagePrinter(model, sheet, heading, settings, messages, file1, file3).Print();
}

}  // namespace pel::accounting

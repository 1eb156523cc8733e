/*
 * Posts the month's deductions and then its taxes to accounts, producing work file 4 together with
 * a printed sheet. PostDeductions prepares the tables and calls RunPass for each list; sorted
 * records go one by one through PostRecord, which closes the running group when the format's key
 * changes and adds the record with PostLine. CloseGroup turns the group into a work record and a
 * sheet line, so the order of the records decides the grouping. Sums gathered on the way, by
 * credit account in recap_ and by debit account in items_, come out in Recapitulation.
 */
#include "accounting/engine/deduction_posting.h"

#include <cctype>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "accounting/engine/deduction_sort.h"
#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/text_helpers.h"
#include "accounting/engine/work_files.h"

namespace pel::accounting {

namespace {
bool OneOfDeductionPosting(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }
bool DeductionPostingBetween(int v, int lo, int hi) { return v >= lo && v <= hi; }
// The layout families of the formats. D1, D2 and D3 do not overlap and together cover 10 to 89,
// and D1 is exactly D1a plus D1b; a format moved between them must keep that, because CloseGroup
// picks one branch by these tests. Outside 10 to 89 no branch applies and a closed group writes
// nothing.
bool InD1(int f) { return DeductionPostingBetween(f, 10, 19) || OneOfDeductionPosting(f, {38, 39, 86, 88, 89}) || DeductionPostingBetween(f, 60, 80); }
bool InD1a(int f) { return DeductionPostingBetween(f, 10, 19) || DeductionPostingBetween(f, 60, 80); }
bool InD1b(int f) { return OneOfDeductionPosting(f, {38, 39, 86, 88, 89}); }
bool InD2(int f) { return DeductionPostingBetween(f, 20, 29) || DeductionPostingBetween(f, 40, 49) || DeductionPostingBetween(f, 81, 85) || f == 87; }
bool InD3(int f) { return DeductionPostingBetween(f, 30, 37) || DeductionPostingBetween(f, 50, 59); }
// The same formats for which the run asks whether to split deductions by centre. In the others the
// setting is true without a question, and PostRecord does not look at it.
bool InSplitSet(int f) { return OneOfDeductionPosting(f, {20, 50, 87}) || DeductionPostingBetween(f, 81, 85); }
std::string Trim(std::string_view s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}
std::string DeductionPostingZeros(std::int64_t value, int width) { return ZeroPadSignedText(IntRight(value, width)); }
// The number of a text, nullopt when it is none.
std::optional<std::int64_t> NumberOf(std::string_view text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (std::size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return std::nullopt;
  if (t.size() > 10) return std::nullopt;
  return std::stoll(t);
}
// Reads the first six characters after trimming: "123456/24" gives 123456, while "12/2024" is cut
// to "12/202", which is no number, and gives 0.
std::int32_t DocumentNumber(std::string_view document) {
  const std::string t = Trim(document);
  return static_cast<std::int32_t>(NumberOf(t.substr(0, std::min<std::size_t>(6, t.size()))).value_or(0));
}
// Goes through CheckedAdd rather than a bare cast, since the sums are 64-bit and the work record's
// fields 32-bit.
std::int32_t Narrow(std::int64_t v) { return CheckedAdd(0, v); }
}  // namespace

// Without an account for agreements, people of category 2 are treated as category 0. Grouping,
// sorting and posting all use this value, so both kinds of people then fall into the same groups.
int DeductionDebitAccounts::EffectiveAgreementKind(int kind) const {
  return kind == 2 && agreements <= 0 ? 0 : kind;
}

std::int32_t DeductionDebitAccounts::DppAccount() const { return agreements > 0 ? agreements : employees; }

// Categories other than 0, 2 and 3 have no debit account and give 0. With employees 331 and
// agreements 0, category 2 gives 331 through DppAccount.
std::int32_t DeductionDebitAccounts::DebitAccount(int category) const {
  switch (category) {
    case 0: return employees;
    case 2: return DppAccount();
    case 3: return partners;
    default: return 0;
  }
}

// Numbered in the order of the recapitulation, where 2 is partners and 3 agreements. The person
// categories used by DebitAccount have these two the other way round; Recapitulation translates
// between them.
std::string RecapCategoryName(int category) {
  switch (category) {
    case 1: return "Zaměstnanci";
    case 2: return "Společníci";
    case 3: return "DPP";
    default: return "";
  }
}

// Puts the plant number in place of a "zz" in the six-character account. Plant 45 turns "12zz56"
// into "124556" and "1234zz" into "123445". A plant of three digits also takes the character
// before the mark: 123 turns "1234zz" into "123123". A text without "zz" comes back merely brought
// to six characters.
std::string PersonalAccountWithPlant(std::string t, int plant) {
  t.resize(6, ' ');
  const bool zz34 = t.substr(2, 2) == "zz";
  const bool zz56 = t.substr(4, 2) == "zz";
  if (plant >= 100) {
    if (!zz56 && zz34) return t.substr(0, 1) + IntRight(plant, 3) + t.substr(4, 2);
    if (zz56) return t.substr(0, 3) + IntRight(plant, 3);
  } else {
    if (zz34) return t.substr(0, 2) + IntRight(plant, 2) + t.substr(4, 2);
    if (zz56) return t.substr(0, 4) + IntRight(plant, 2);
  }
  return t;
}

// A text with "mm" after three digits takes the month in its place: "123mm" in May gives 123 * 100
// + 5 = 12305. Other texts must be plain numbers; nullopt tells the caller that the text is not
// usable.
std::optional<std::int32_t> InvoiceNumberOfText(std::string_view text, int month) {
  if (text.size() >= 5 && text.substr(3, 2) == "mm") {
    const auto head = NumberOf(text.substr(0, 3));
    if (!head) return std::nullopt;
    return static_cast<std::int32_t>(*head * 100 + month);
  }
  const auto n = NumberOf(text);
  if (!n) return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

// The month is appended only when the second part is "mm" in either case, and the result is filled
// with zeros to six places: "123" and "mm" in May give "12305" and then "012305". A longer text is
// not cut.
std::string DeductionInvoiceMonthText(std::string_view fak_m1, std::string_view fak_m2, int month) {
  std::string text = Trim(fak_m1);
  const std::string tail = Trim(fak_m2);
  if (tail.size() == 2 && std::tolower(static_cast<unsigned char>(tail[0])) == 'm' &&
      std::tolower(static_cast<unsigned char>(tail[1])) == 'm')
    text += (month < 10 ? "0" : "") + std::to_string(month);
  if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
  return text;
}

// The format is read from the context once, so it must be set before the object is made. set_d1_
// is computed from f_, which therefore has to be declared before it in the class.
DeductionPosting::DeductionPosting(PostingModel& model, DeductionDebitAccounts accounts,
                                   DeductionPostingSettings settings, MessageLines& messages,
                                   PostingProtocol& protocol)
    : model_(model),
      accounts_(accounts),
      settings_(std::move(settings)),
      messages_(messages),
      protocol_(protocol),
      f_(model.context.format_number),
      set_d1_(InD1(f_)) {}

// Fills the tables used by all later lookups: deduction kinds by number, insurers with their
// credit accounts, and the accounts of the recapitulation. It relies on the wage types and posting
// groups that the insurance and wage steps have loaded into the model.
void DeductionPosting::BuildTables(const std::vector<DeductionKindSource>& sources) {
  kinds_ = {};
  const int month = model_.context.month;
  for (const DeductionKindSource& s : sources) {
    if (!DeductionPostingBetween(s.kind, 1, 90)) continue;
    DeductionKind k;
    k.defined = true;
    // Kinds with flag A and all kinds of format 39 use the short name. Kinds 18 and 19 get fixed
    // names whatever the table says.
    const bool short_name = s.flag == "A" || f_ == 39;
    k.name = short_name ? s.short_name : s.name;
    if (s.kind == 18) k.name = short_name ? "Sociální poj. zam." : "Sociální pojištění (za zam.)";
    if (s.kind == 19) k.name = short_name ? "Zdravot. poj. zam." : "Zdravotní pojištění (za zam.)";
    k.name = SheetLeft(k.name, 50);
    while (!k.name.empty() && k.name.back() == ' ') k.name.pop_back();
    // Format 65 treats every kind from the table as flagged, which makes PostRecord give each
    // record without a transfer account a group of its own.
    k.flag_a = s.flag == "A" || f_ == 65;
    k.credit_account = s.credit_account;
    k.transfer_debit = s.transfer_debit;
    k.transfer_credit = s.transfer_credit;
    if (set_d1_) {
      k.activity = s.activity;
      k.centre = s.centre;
      k.personal_account = PersonalAccountWithPlant(SheetRight(Trim(s.personal_account), 6), settings_.plant);
      const auto invoice = InvoiceNumberOfText(s.invoice_month_text, month);
      if (!invoice) {
        // An unusable text does not stop the run. The user is told which kind to correct, and the
        // invoice number becomes the month if the text has the "mm" mark, otherwise 0.
        messages_.Add(s.invoice_month_text + " není platný měsíc, opravte si ve 2.4.3 (druh " +
                          std::to_string(s.kind) + ")",
                      LineStyle::Error);
        const bool mm = s.invoice_month_text.size() >= 5 && s.invoice_month_text.substr(3, 2) == "mm";
        k.invoice = mm ? month : 0;
      } else {
        k.invoice = *invoice;
      }
    }
    kinds_[static_cast<std::size_t>(s.kind)] = k;
  }
  // Kinds 51 to 55 stand for deposited claims. They are written after the table has been read and
  // so replace anything it defined under these numbers.
  for (int kind = 51; kind <= 55; ++kind) {
    DeductionKind k;
    k.defined = true;
    k.name = "Deponované pohledávky";
    k.flag_a = true;
    k.credit_account = accounts_.deposited;
    kinds_[static_cast<std::size_t>(kind)] = k;
  }

  insurers_.clear();
  const bool f81 = f_ == 81;
  for (const WageTypeRow& row : model_.wage_types.Rows()) {
    if (row.code != 98) continue;
    if (insurers_.size() >= static_cast<std::size_t>(kMaxInsurers)) {
      messages_.Add("Interní chyba, uvedeno více než 10 pojištoven.", LineStyle::Error);
      continue;
    }
    InsurerCreditEntry e;
    const auto known = std::find_if(settings_.insurers.begin(), settings_.insurers.end(),
                                    [&](const auto& p) { return p.first == row.insurer_code; });
    // Code 99 and codes missing from the insurer list are stored as 0, so a record finds such an
    // entry only with creditor code 0.
    e.code = row.insurer_code == 99 || known == settings_.insurers.end() ? 0 : row.insurer_code;
    if (known != settings_.insurers.end()) e.name = known->second;
    const auto credit_of = [&](std::int32_t group) {
      const PostingGroupRow* g = model_.groups.Find(group);
      return g ? g->credit : 0;
    };
    // Format 81 has a credit account for each category except 7, taken from the matching group
    // column. Other formats fill category 1 alone, which is also the one CreditAccount falls back
    // to.
    if (f81) {
      for (int c = 1; c <= kCategories; ++c)
        if (c != 7) e.accounts[static_cast<std::size_t>(c)] = credit_of(row.groups[static_cast<std::size_t>(c)]);
    } else {
      e.accounts[1] = credit_of(row.groups[1]);
    }
    insurers_.push_back(e);
  }
  // One blank entry keeps the list from being empty. CreditAccount takes a list of one as "no
  // choice of insurer" and uses the account of the kind itself, except in format 81.
  if (insurers_.empty()) insurers_.push_back({});

  recap_.clear();
  // Each account is listed once, with a sum of 0, and the list stops at 90 accounts. PostLine adds
  // only to accounts found here, so an account must be listed before the first record is posted.
  const auto list = [&](std::int32_t account) {
    if (recap_.size() >= 90) return;
    if (std::none_of(recap_.begin(), recap_.end(), [&](const auto& p) { return p.first == account; }))
      recap_.push_back({account, 0});
  };
  for (int kind = 1; kind <= 90; ++kind) list(kinds_[static_cast<std::size_t>(kind)].credit_account);
  for (const InsurerCreditEntry& e : insurers_)
    for (int c = 1; c <= kCategories; ++c)
      if (c != 7 && e.accounts[static_cast<std::size_t>(c)] != 0) list(e.accounts[static_cast<std::size_t>(c)]);
  std::sort(recap_.begin(), recap_.end());
}

// A result of 0 means that the record cannot be posted. Most kinds have one account; kind 19 looks
// for the insurer by the creditor code and then takes the column of the category, with -1 read as
// 1. An unknown insurer falls back to the account of the kind in category 1 and gives 0 in the
// others.
std::int32_t DeductionPosting::CreditAccount(int kind, int creditor_code, int category) const {
  if (kind == 99 || !DeductionPostingBetween(kind, 1, 90)) return 0;
  const DeductionKind& k = kinds_[static_cast<std::size_t>(kind)];
  // With switch 2 on, category 6 goes straight to the transfer credit account when the kind has
  // one, before any insurer is considered.
  if (model_.context.company_switch[2] && category == 6 && k.transfer_credit != 0) return k.transfer_credit;
  if (kind != 19) return k.credit_account;
  if (insurers_.size() == 1 && f_ != 81) return k.credit_account;
  if (category == -1) category = 1;
  if (!DeductionPostingBetween(category, 1, kCategories)) return 0;
  for (const InsurerCreditEntry& e : insurers_)
    if (e.code == creditor_code) return e.accounts[static_cast<std::size_t>(category)];
  return category == 1 ? k.credit_account : 0;
}

// The employee's category matters to the credit account only in format 81 for kind 19, or with
// switch 2 on. Elsewhere, and for a record without an employee, -1 asks for the ordinary account.
int DeductionPosting::CategoryArgument(const DeductionRecord& r) const {
  if ((f_ == 81 && r.kind == 19) || model_.context.company_switch[2]) return r.has_employee ? r.employee_category : -1;
  return -1;
}

// ---- the sheet ---------------------------------------------------------------------------

void DeductionPosting::Header(bool titles) {
  const SheetHeading& h = settings_.heading;
  sheet_.StartPage();
  sheet_.Add(h.company_name);
  sheet_.Add(Spaces(20) + "Zúčtování srážek za období " + h.period_text + Spaces(set_d1_ ? 19 : 18) + h.date_text);
  sheet_.Add(SheetNumber(h.plant, 2) + " " + SheetLeft(h.plant_name, set_d1_ ? 72 : 71) + "List: " +
             IntRight(sheet_.page, 2));
  sheet_.Add("");
  // The counter is set to what the page already holds: four heading lines, or seven once the three
  // lines of column titles follow.
  sheet_.line_counter = 4;
  if (titles) {
    if (set_d1_) {
      sheet_.Add(" Čís" + Spaces(37) + "Výkon  Stř. Osobní   Fakt       Koruny");
      sheet_.Add(" srá        N   á   z   e   v     Účet                účet    měs  Má dáti      Dal");
      sheet_.Add(RepeatChar('=', 83));
    } else {
      sheet_.Add(" Čís" + Spaces(36) + "Účet");
      sheet_.Add(" srá   N   á   z   e   v          Má Dáti   Dal       Útvar  Doklad            K č");
      sheet_.Add(RepeatChar('=', 82));
    }
    sheet_.line_counter = 7;
  }
  sheet_.first_page = false;
}

void DeductionPosting::DocumentLine(int kind, const std::string& name, std::int32_t account, std::int64_t debit,
                                    std::int64_t credit, std::int32_t invoice, std::int32_t personal_account,
                                    std::int32_t centre, std::int32_t activity) {
  // The page break is checked before the line is added. titles_ is switched off for the
  // recapitulation, so pages started there carry no column titles.
  if (sheet_.NeedsBreak()) Header(titles_);
  sheet_.AddCounted(" " + SheetNumber(kind, 2) + " " + SheetLeft(name, 30) + SheetAccount(account, 6) + " " +
                    SheetNumber(activity, 6) + " " + SheetNumber(centre, 4) + " " + SheetNumber(personal_account, 6) +
                    " " + SheetNumber(invoice, 6) + " " + SheetAmount(debit, 7) + " " + SheetAmount(credit, 7));
}

void DeductionPosting::AccountLine(int kind, const std::string& name, std::int32_t debit_account, std::int64_t amount,
                                   const std::string& document, std::int32_t department,
                                   std::int32_t credit_account) {
  if (sheet_.NeedsBreak()) Header(titles_);
  sheet_.AddCounted(" " + SheetNumber(kind, 2) + " " + SheetLeft(name, 30) + SheetAccount(debit_account, 8) + "  " +
                    SheetAccount(credit_account, 8) + " " + SheetNumber(department, 6) + "  " +
                    SheetLeft(TrimLeadingSpaces(document), 12) + " " + SheetAmount(amount, 8));
}

void DeductionPosting::RecapLine(std::int32_t account, std::int64_t debit, std::int64_t credit) {
  if (sheet_.NeedsBreak()) Header(titles_);
  if (f_ == 25)
    sheet_.AddCounted(Spaces(34) + SheetAccount(account, 8) + Spaces(5) + Spaces(6) + SheetAmount(debit, 13) +
                      SheetAmount(credit, 13));
  else
    sheet_.AddCounted(Spaces(34) + SheetAccount(account, 6) + Spaces(11) + SheetAmount(debit, 13) +
                      SheetAmount(credit, 13));
}

// A total is printed only when the kind had more than one line, and only in the formats named
// here; the blank line and the reset happen in any case. It reads the kind and the account from
// group_, so it must run before TakeGroup replaces them.
void DeductionPosting::KindSubtotal() {
  if (kind_lines_ > 1) {
    if (set_d1_)
      DocumentLine(group_.kind, "CELKEM", group_.credit_account, 0, kind_subtotal_, 0, 0, 0, 0);
    else if (DeductionPostingBetween(f_, 20, 29) || OneOfDeductionPosting(f_, {55, 59, 87}) || DeductionPostingBetween(f_, 81, 85))
      AccountLine(group_.kind, "CELKEM ", 0, kind_subtotal_, " ", 0, group_.credit_account);
  }
  sheet_.AddCounted("");
  kind_subtotal_ = 0;
  kind_lines_ = 0;
}

// ---- the records ---------------------------------------------------------------------------

void DeductionPosting::WriteRecord(int kind, const std::string& name, std::int32_t account, int category,
                                   std::int64_t amount, std::int64_t credit_value, std::int32_t second_amount,
                                   std::int32_t employee_key, const std::string& code_text,
                                   std::int32_t secondary_key, std::int32_t centre) {
  AccountingWorkRecord r;
  r.text = Spaces(10);
  r.name = name;
  r.debit_account = account;
  r.group = kind;
  r.secondary_key = secondary_key;
  r.centre = centre;
  r.employee_key = employee_key;
  r.second_amount = second_amount;
  r.amount = Narrow(amount);
  r.credit_account = Narrow(credit_value);
  // These formats keep leading spaces in the code. Format 65 puts the company ID there for a few
  // kinds, and all other cases drop the leading spaces.
  if (OneOfDeductionPosting(f_, {26, 83, 85, 87}))
    r.code_text = SheetLeft(code_text, 12);
  else if (f_ == 65 && OneOfDeductionPosting(kind, {23, 26, 48, 49, 50}))
    r.code_text = settings_.company_id;
  else
    r.code_text = SheetLeft(TrimLeadingSpaces(code_text), 12);
  if (f_ == 32 && OneOfDeductionPosting(kind, {15, 18, 19, 22, 24})) {
    // The partner mark needs an account that is really separate: if partners share the employees'
    // account, or have none, the name ends in " z.".
    const bool partner = account == accounts_.partners && accounts_.partners != 0 &&
                         accounts_.partners != accounts_.employees;
    r.name = Trim(r.name) + (partner ? " j." : " z.");
  }
  // Variant 56 turns a negative credit into a positive debit on the account of the person
  // category: credit -200 with amount 0 becomes amount 200 and credit 0.
  if (model_.context.variant_code == 56 && r.credit_account < 0 && r.amount == 0) {
    r.amount = -r.credit_account;
    r.credit_account = 0;
    r.debit_account = category == 2 ? accounts_.DppAccount() : category == 3 ? accounts_.partners
                                                                              : accounts_.employees;
  }
  if (file4_) file4_->Append(EncodeWorkRecord(r));
  // Format 63 writes a debit twin on the employees' account after each record. That is why
  // Recapitulation leaves 63 out when it writes the debit totals.
  if (f_ == 63) {
    AccountingWorkRecord second = r;
    second.debit_account = accounts_.employees;
    second.amount = Narrow(credit_value);
    second.credit_account = 0;
    if (file4_) file4_->Append(EncodeWorkRecord(second));
  }
}

// Resolves the "s" marks of the account with the group's department, after
// PersonalAccountWithPlant has dealt with "zz". For "1234ss" and department 1207, format 12 gives
// 123407, while the D1b formats add the whole department and give 123400 + 1207 = 124607. In
// formats 60 to 79 "12ssss" with department 305 gives 120305.
std::int32_t DeductionPosting::PersonalAccountNumber(const DeductionKind& k, int kind) const {
  if ((OneOfDeductionPosting(f_, {18, 68, 78}) && kind == 7) || f_ == 65) return group_.personal_number;
  const std::string& t = k.personal_account;
  const std::int32_t dept = group_.department;
  if (t.size() >= 6 && t.substr(4, 2) == "ss" && (DeductionPostingBetween(f_, 10, 19) || f_ == 80 || InD1b(f_)))
    return static_cast<std::int32_t>(TextToIntSpacesAsZeros(t.substr(0, 4)) * 100 + (InD1b(f_) ? dept : dept % 100));
  if (t.size() >= 6 && DeductionPostingBetween(f_, 60, 79) && t.substr(2, 4) == "ssss")
    return static_cast<std::int32_t>(TextToIntSpacesAsZeros(t.substr(0, 2)) * 10000 + dept);
  return static_cast<std::int32_t>(TextToIntSpacesAsZeros(t));
}

// A centre set for the kind goes before the group's department. The value is cut to the width of
// the format's column: department 1234 is written as 34 in format 12, and centre 12345 as 2345 in
// format 61.
std::int32_t DeductionPosting::ColumnValue(const DeductionKind& k) const {
  const bool mod100 = DeductionPostingBetween(f_, 10, 19) || DeductionPostingBetween(f_, 70, 80);
  if (k.centre != 0) return mod100 ? k.centre % 100 : DeductionPostingBetween(f_, 60, 69) ? k.centre % 10000 : k.centre;
  if (mod100) return group_.department % 100;
  if (DeductionPostingBetween(f_, 61, 69)) return group_.department % 10000;
  return group_.department;
}

// ---- the posting ---------------------------------------------------------------------------

void DeductionPosting::TakeGroup(const DeductionRecord& n) {
  group_ = {};
  group_.kind = n.kind;
  group_.department = n.department;
  group_.category = accounts_.EffectiveAgreementKind(n.person_category);
  group_.personal_number = n.personal_number;
  group_.employee_id = n.employee_id;
  group_.employee_name = SheetLeft(n.employee_name, 30);
  group_.id_text = "(" + std::to_string(n.employee_id) + ")";
  group_.y1a_text = n.has_employee ? "(" + std::to_string(n.employee_y1a) + ")" : "";
  group_.document = SheetLeft(n.document, 12);
  group_.creditor_code = n.creditor_code % 1000;
  group_.insurer = n.employee_insurer;
  group_.credit_account = n.kind == 99 ? 0 : CreditAccount(n.kind, n.creditor_code % 1000, CategoryArgument(n));
}

// Adds one record to the running group, to the totals, to the debit items and to the
// recapitulation. The caller must already have closed the old group and found a credit account
// other than 0.
void DeductionPosting::PostLine(const DeductionRecord& r, std::int32_t credit) {
  const DeductionKind& k = kinds_[static_cast<std::size_t>(r.kind)];
  const int category = accounts_.EffectiveAgreementKind(r.person_category);
  const std::int32_t debit = accounts_.DebitAccount(category);
  // A kind with a transfer credit account is written here record by record, and the sum is kept in
  // group_.transfer. In the D2 formats, records of 300 and 200 give two credit records here and
  // one debit record of 500 when CloseGroup runs.
  if (k.transfer_credit != 0) {
    const std::string doc = SheetLeft(r.document, 12);
    const std::int32_t number = DocumentNumber(r.document);
    const int plant = (OneOfDeductionPosting(f_, {15, 65}) && OneOfDeductionPosting(r.kind, {7, 8})) ? 0 : settings_.plant;
    const std::int32_t U = k.transfer_credit, M = k.transfer_debit;
    if (set_d1_) {
      if (InD1b(f_))
        WriteRecord(r.kind, k.name, M, category, r.amount, U, number, plant, doc, 0, 0);
      else if (f_ != 18)
        WriteRecord(r.kind, k.name, U, category, 0, r.amount, number, plant, "", 0, 0);
      DocumentLine(r.kind, k.name, U, 0, r.amount, number, plant, 0, 0);
    } else if (InD2(f_)) {
      const bool personal = OneOfDeductionPosting(f_, {25, 26, 83, 85, 87});
      const std::string code = DeductionPostingBetween(f_, 40, 49) ? DeductionPostingZeros(r.kind, 3) : doc;
      WriteRecord(r.kind, personal ? r.employee_name : k.name, U, category, 0, r.amount, 0,
                  personal ? r.personal_number : 0, code, 0, k.centre);
      AccountLine(r.kind, k.name, 0, r.amount, doc, k.centre, U);
    } else if (DeductionPostingBetween(f_, 30, 37)) {
      WriteRecord(r.kind, k.name, M, category, r.amount, U, 0, 0, doc, 0, 0);
      AccountLine(r.kind, k.name, 0, r.amount, doc, 0, U);
    }
    group_.transfer += r.amount;
  }
  // A category of its own debit account goes to the recapitulation also
  // while that account is missing, so that the recapitulation tells the
  // amount it cannot post instead of leaving the debit side out unseen.
  const bool own_account = category == 0 || category == 2 || category == 3;
  if (!(OneOfDeductionPosting(f_, {21, 22}) && r.kind == 22) && (debit > 0 || own_account))
    items_.AddDeductionItem(debit, r.department, 2, category, r.amount);
  total1_ += r.amount;
  total2_ += r.amount;
  group_.amount += r.amount;
  // Accounts are unique in the list, so the search can stop at the first match.
  for (auto& [account, sum] : recap_)
    if (account == credit) {
      sum += r.amount;
      break;
    }
}

// Writes the running group in the layout of the format and starts the next one from n, which is
// the record that caused the change or the closing record of kind 99. Everything written about the
// group comes from group_ and the kind table, so both must still hold the old group's values on
// entry.
void DeductionPosting::CloseGroup(const DeductionRecord& n) {
  const int c = accounts_.EffectiveAgreementKind(n.person_category);
  // The clamp keeps the index inside the table for a group of kind 99 as well.
  const DeductionKind& k = kinds_[static_cast<std::size_t>(std::clamp(group_.kind, 0, 90))];
  std::string name = k.name;
  if (group_.kind == 19 && (k.flag_a || f_ == 39) && !name.empty()) name += "[" + std::to_string(group_.insurer) + "]";
  const std::int64_t G = group_.amount;
  const std::int32_t R = group_.credit_account;
  const std::int32_t M = k.transfer_debit;
  const std::int32_t D_category = accounts_.DebitAccount(group_.category);
  const bool no_transfer_credit = k.transfer_credit == 0;

  if (M != 0 && group_.transfer != 0) {
    const std::int64_t T = group_.transfer;
    if (set_d1_) {
      if (!(n.kind == group_.kind && n.department == group_.department)) {
        DocumentLine(group_.kind, name, M, T, 0, 0, settings_.plant, 0, 0);
        if (f_ != 18) WriteRecord(group_.kind, name, M, c, T, 0, 0, settings_.plant, "", 0, 0);
      }
    } else if (InD2(f_)) {
      WriteRecord(group_.kind, name, M, c, T, 0, 0, 0, "", 0, k.centre);
      AccountLine(group_.kind, name, M, T, Spaces(12), k.centre, 0);
    } else if (InD3(f_)) {
      const bool personal = OneOfDeductionPosting(f_, {55, 59}) && k.flag_a;
      AccountLine(group_.kind, name, M, T, personal ? group_.document : Spaces(12),
                  personal ? group_.personal_number : k.centre, 0);
    }
    total2_ += T;
    total1_ += G;
    group_.transfer = 0;
  }

  if (InD1a(f_)) {
    const std::int32_t personal = PersonalAccountNumber(k, group_.kind);
    const std::int32_t column = ColumnValue(k);
    // Format 18 writes no record per group, only the sheet line; its credit records come from
    // Recapitulation, one for each account.
    if (f_ != 18) WriteRecord(group_.kind, name, R, c, 0, G, k.invoice, personal, "", k.activity, column);
    DocumentLine(group_.kind, name, R, 0, G, k.invoice, personal, column, k.activity);
  } else if (InD1b(f_)) {
    std::int32_t personal = PersonalAccountNumber(k, group_.kind);
    std::string record_name = Trim(name);
    // In format 39 the personal account is replaced by the employee ID, and the name is extended
    // by the employee's text, but only for kinds without a transfer credit account.
    if (f_ == 39) {
      personal = no_transfer_credit ? group_.employee_id : 0;
      if (no_transfer_credit) record_name += " " + group_.y1a_text;
    }
    const std::int32_t column = ColumnValue(k);
    WriteRecord(group_.kind, record_name, D_category, c, G, R, k.invoice, personal, "", k.activity, column);
    DocumentLine(group_.kind, record_name, R, 0, G, k.invoice, personal, column, k.activity);
  } else if (InD2(f_)) {
    const bool split = settings_.split_by_centre;
    // The department goes into the record only where PostRecord also closes a group on a change of
    // department. Otherwise the department of the first record would stand for the whole sum.
    const std::int32_t Q = (f_ == 24 || (split && (f_ == 20 || DeductionPostingBetween(f_, 81, 85) || f_ == 87))) ? group_.department : 0;
    std::string X = Spaces(12);
    if ((DeductionPostingBetween(f_, 20, 24) || DeductionPostingBetween(f_, 27, 29) || OneOfDeductionPosting(f_, {81, 82, 84})) && k.flag_a && no_transfer_credit)
      X = group_.document;
    const std::int32_t D = (f_ == 25 || OneOfDeductionPosting(f_, {83, 85, 87})) ? D_category : 0;
    std::int32_t E = 0;
    std::string record_name = name;
    if (f_ == 25 && k.flag_a && no_transfer_credit) {
      E = group_.personal_number;
      record_name = group_.employee_name;
      X = group_.document;
    }
    if (OneOfDeductionPosting(f_, {26, 83, 85, 87})) {
      record_name = SheetLeft(name, 50);
      if (k.flag_a && no_transfer_credit) {
        E = group_.personal_number;
        record_name = Trim(name) + " " + Trim(group_.y1a_text);
        X = group_.document;
      }
    }
    const bool f40 = DeductionPostingBetween(f_, 40, 49);
    // Formats 40 to 49 carry the kind as a three-digit code in place of a document, so kind 7
    // becomes "007".
    if (f40 && G != 0) X = DeductionPostingZeros(group_.kind, 3);
    if (OneOfDeductionPosting(f_, {83, 85, 87}))
      WriteRecord(group_.kind, record_name, D, c, G, R, 0, E, X, 0, Q);
    else
      WriteRecord(group_.kind, record_name, R, c, D, G, 0, E, X, 0, Q);
    AccountLine(group_.kind, name, f40 ? 0 : D, G, f40 ? Spaces(12) : X, Q, R);
  } else if (InD3(f_)) {
    std::int32_t Q = 0;
    // These cases match those in PostRecord that close on a change of department. In formats 54
    // and 56 that is kind 32 alone.
    if (OneOfDeductionPosting(f_, {32, 34, 35}) || (OneOfDeductionPosting(f_, {54, 56}) && group_.kind == 32) ||
        (f_ == 50 && settings_.split_by_centre))
      Q = group_.department;
    std::string X = Spaces(12);
    std::int32_t E = 0;
    // Flagged kinds in these formats show the document, personal number and department of one
    // person.
    if (OneOfDeductionPosting(f_, {55, 57, 59}) && k.flag_a) {
      X = group_.document;
      E = group_.personal_number;
      Q = group_.department;
    }
    const std::int32_t D = D_category;
    if (f_ == 51)
      WriteRecord(group_.kind, name, D, c, G, R, 0, 0, " ", 0, Q);
    else
      WriteRecord(group_.kind, name, D, c, G, R, 0, E, X, 0, Q);
    const std::int32_t department = OneOfDeductionPosting(f_, {55, 59}) && k.flag_a ? group_.personal_number : Q;
    AccountLine(group_.kind, name, D, G, X, department, R);
  }

  ++kind_lines_;
  kind_subtotal_ += G;
  // The subtotal has to include the line just counted and must still see the old group, hence its
  // place between the counters and TakeGroup.
  if (n.kind != group_.kind) KindSubtotal();
  TakeGroup(n);
}

// Decides whether a record continues the running group or starts a new one. Records with amount 0
// are ignored, and those without a credit account are counted as errors for the protocol.
// first_record_ stays set until a record can be posted, so a skipped one at the front does not
// define the group.
void DeductionPosting::PostRecord(const DeductionRecord& r, int position) {
  if (first_record_) {
    TakeGroup(r);
    group_.credit_account = 0;
  }
  if (r.amount == 0) return;
  const std::int32_t credit = CreditAccount(r.kind, r.creditor_code % 1000, CategoryArgument(r));
  if (credit == 0) {
    if (DeductionPostingBetween(r.kind, 1, 90)) model_.errors.CountMissingWageTypeAt(r.kind, r.amount);
    return;
  }
  if (first_record_) group_.credit_account = credit;
  first_record_ = false;
  const DeductionKind& k = kinds_[static_cast<std::size_t>(r.kind)];
  // Flagged kinds, and all kinds in format 39, are posted singly unless they have a transfer
  // credit account. After this call the group already carries the record's own keys.
  if ((k.flag_a || f_ == 39) && k.transfer_credit == 0) {
    if (position != 0) CloseGroup(r);
    // CloseGroup prints the invoice number from the kind table, so the number of the new record
    // may be stored only after the previous group has been written.
    if (set_d1_) kinds_[static_cast<std::size_t>(r.kind)].invoice = DocumentNumber(r.document);
  }
  const int category = accounts_.EffectiveAgreementKind(r.person_category);
  const bool kind_changes = r.kind != group_.kind;
  const bool dept_changes = r.department != group_.department;
  const bool cat_changes = category != group_.category;
  // With the split on, a change of department closes the group in all these formats. Format 50
  // also separates person categories, and 81 also credit accounts.
  if (InSplitSet(f_) && settings_.split_by_centre) {
    if (f_ == 50) {
      if (kind_changes || dept_changes || cat_changes) CloseGroup(r);
    } else if (kind_changes || dept_changes || (f_ == 81 && credit != group_.credit_account)) {
      CloseGroup(r);
    }
    PostLine(r, credit);
    return;
  }
  // The key of a group by format: kind alone, kind with person category, kind with department, or
  // all three. It has to agree with what CloseGroup writes, because a field left out of the key is
  // taken from the group's first record.
  bool close = false;
  if (f_ < 10 || f_ >= 90 || OneOfDeductionPosting(f_, {20, 21, 22, 23, 26, 27, 28, 29}) || DeductionPostingBetween(f_, 40, 49) ||
      DeductionPostingBetween(f_, 81, 85) || f_ == 87)
    close = kind_changes;
  else if (OneOfDeductionPosting(f_, {16, 66, 76}))
    close = tax_pass_ ? kind_changes : kind_changes || dept_changes;
  else if (OneOfDeductionPosting(f_, {25, 30, 31, 33, 36, 37, 50, 51, 52, 53, 55, 57, 58, 59}))
    close = kind_changes || cat_changes;
  else if (OneOfDeductionPosting(f_, {32, 34, 35}))
    close = kind_changes || dept_changes || cat_changes;
  else if (OneOfDeductionPosting(f_, {54, 56}))
    close = r.kind == 32 ? kind_changes || cat_changes || dept_changes : kind_changes || cat_changes;
  else
    close = kind_changes || dept_changes;
  if (close) CloseGroup(r);
  PostLine(r, credit);
}

// Sorts the records through a table of positions and posts them in that order; the caller's list
// is not changed. Pass 1 is for deductions and pass 2 for taxes, and only pass 1 has the handling
// of deposited kinds.
void DeductionPosting::RunPass(int pass, const std::vector<DeductionRecord>& records) {
  std::vector<DeductionForSort> for_sort;
  for_sort.reserve(records.size());
  for (const DeductionRecord& r : records) {
    DeductionForSort d{.kind = r.kind, .amount = r.amount, .department = r.department,
                       .person_category = accounts_.EffectiveAgreementKind(r.person_category)};
    // The condition repeats that of CategoryArgument, so the sort sees the same credit account
    // that PostRecord will find. Change the two together.
    if ((f_ == 81 && r.kind == 19) || model_.context.company_switch[2])
      d.credit_account = CreditAccount(r.kind, r.creditor_code % 1000, r.has_employee ? r.employee_category : -1);
    for_sort.push_back(d);
  }
  const bool deposited = accounts_.deposited > 0;
  std::vector<DeductionSortEntry> table = BuildDeductionSortTable(
      pass, for_sort, {.format_number = f_, .deposited_account = deposited, .split_by_centre = settings_.split_by_centre});
  SortDeductionSortTable(table);
  first_record_ = true;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // A copy, because the kind and the sign may be changed below for this posting only.
    DeductionRecord r = records[static_cast<std::size_t>(table[i].position)];
    if (pass == 1) {
      const int t = table[i].kind;
      // The kind in the table and the kind of the record together tell the case. If both are
      // deposited the amount is posted with the opposite sign; an ordinary kind with bank output
      // code 0 moves to its deposited kind when a deposit account exists; a deposited record
      // sorted under an ordinary kind goes back to that kind.
      if (DeductionPostingBetween(r.kind, 51, 55) && DeductionPostingBetween(t, 51, 55)) {
        r.amount = -r.amount;
      } else if (deposited && OneOfDeductionPosting(r.kind, {1, 2, 11, 25, 27})) {
        if (r.bank_output_code == 0) r.kind = DepositedDeductionKind(r.kind);
      } else if (OneOfDeductionPosting(t, {1, 2, 11, 25, 27}) && DeductionPostingBetween(r.kind, 51, 55)) {
        r.kind = OrdinaryDeductionKind(r.kind);
      }
    }
    PostRecord(r, static_cast<int>(i));
  }
  // The last group has no following record to close it, so one of kind 99 is made up; its kind
  // differs from any posted one and also brings out the subtotal. If no record could be posted,
  // there is no group to close.
  if (!first_record_) {
    DeductionRecord closing;
    closing.kind = 99;
    CloseGroup(closing);
  }
}

// Resets the sums and the sheet, checks the debit accounts and builds the tables. False skips the
// deduction pass, but check_failed_ decides about the rest: a missing account also stops taxes and
// recapitulation, while an empty list of deductions does not.
bool DeductionPosting::Prepare(const std::vector<DeductionKindSource>& kinds,
                               const std::vector<DeductionRecord>& deductions) {
  recap_.clear();
  total1_ = total2_ = 0;
  group_ = {};
  sheet_.page = 0;
  sheet_.first_page = true;
  model_.errors.Clear();
  if (!accounts_.Loaded()) {
    protocol_.AddProtocolLine("Neexistují účty MD srážek - zadejte v tabulce 2.4.3");
    accounts_ = {0, 0, 0, 0};
    check_failed_ = true;
    return false;
  }
  bool result = true;
  if (accounts_.employees == 0) {
    protocol_.AddProtocolLine("Neexistuje účet MD srážek zaměstnance - zadejte si v tabulce 2.4.3");
    check_failed_ = true;
    result = false;
  }
  BuildTables(kinds);
  // Created before the test for an empty list, since the tax pass may still append records when
  // there are no deductions.
  if (file4_) file4_->Create();
  if (deductions.empty()) return false;
  std::vector<DeductionForSort> counted;
  counted.reserve(deductions.size());
  for (const DeductionRecord& r : deductions) counted.push_back({.kind = r.kind, .amount = r.amount});
  CheckDeductionSortCapacity(counted, &protocol_);
  return result;
}

void DeductionPosting::Recapitulation() {
  // Counts the blank line added below before asking whether the page is full.
  ++sheet_.line_counter;
  if (sheet_.NeedsBreak()) Header(false);
  sheet_.Add("");
  if (set_d1_)
    sheet_.AddCounted("          Rekapitulace:");
  else if (f_ == 25)
    sheet_.AddCounted("          Rekapitulace:           Účet" + Spaces(10) + "Útvar" + Spaces(6) +
                      "Má dáti           Dal");
  else
    sheet_.AddCounted("          Rekapitulace:           Účet" + Spaces(19) + "Má dáti           Dal");
  const int month = model_.context.month;
  for (const auto& [account, sum] : recap_) {
    // The list holds all accounts from the tables, so those without any posting are passed over
    // here.
    if (sum == 0) continue;
    if (set_d1_) {
      DocumentLine(0, Spaces(30), account, 0, sum, 0, 0, 0, 0);
      if (f_ == 18) WriteRecord(0, "Srážky celkem ", account, 0, 0, sum, month, settings_.plant, "", 0, 0);
    } else {
      RecapLine(account, 0, sum);
    }
  }
  std::array<std::int64_t, 4> by_category{};
  if (items_.Count() > 0) {
    items_.SortByDeductionAccountAndCentre();
    // In formats 81, 82 and 84 with the split on, one debit record is written for each account and
    // centre. The items are sorted by both, so a run ends where either changes: 100 and 50 in
    // centre 10 and 70 in centre 20 give records of 150 and 70.
    const bool per_centre = OneOfDeductionPosting(f_, {81, 82, 84}) && settings_.split_by_centre;
    std::int64_t run_sum = 0;
    for (int i = 0; i < items_.Count(); ++i) {
      const TObecUcetPrvekObj& item = *items_.ItemAt(i);
      if (item.deduction_account > 0) total2_ += item.deduction_amount;
      // Translates person categories to the recapitulation's order: 0 to 1, 3 to 2 and 2 to 3.
      // Other codes go to element 0, which is not printed.
      const int c = item.deduction_code == 0 ? 1 : item.deduction_code == 3 ? 2 : item.deduction_code == 2 ? 3 : 0;
      by_category[static_cast<std::size_t>(c)] += item.deduction_amount;
      if (!per_centre) continue;
      run_sum += item.deduction_amount;
      const TObecUcetPrvekObj* next = items_.ItemAt(i + 1);
      if (!next || next->deduction_account != item.deduction_account || next->centre != item.centre) {
        if (run_sum != 0)
          WriteRecord(0, "Srážky za sředisko celkem ", item.deduction_account, 0, run_sum, 0, 0, 0, "", 0,
                      item.centre);
        run_sum = 0;
      }
    }
  }
  static constexpr std::array<std::string_view, 4> kDocumentNames = {"", "      Zaměstnanci      ",
                                                                     "      Společníci s.r.o.", "      Dohody           "};
  for (int c = 1; c <= 3; ++c) {
    const std::int64_t sum = by_category[static_cast<std::size_t>(c)];
    if (sum == 0) continue;
    const std::int32_t account = c == 1 ? accounts_.employees : c == 2 ? accounts_.partners : accounts_.DppAccount();
    // An amount without a debit account is named in the protocol and left out of the sheet and the
    // work file.
    if (account == 0) {
      protocol_.AddProtocolLine("Chybí účet MD pro rekapitulaci( tab. 2.4.3 dole ) - nezaúčtovaná částka (" +
                                RecapCategoryName(c) + ")" + IntRight(sum, 8));
      continue;
    }
    const std::string name = "Srážky celkem " + RecapCategoryName(c);
    // These formats write the debit side as one total per category. Formats 81, 82 and 84 belong
    // here only without the split, because with it the records by centre above already cover the
    // debit side.
    if (DeductionPostingBetween(f_, 10, 19) || OneOfDeductionPosting(f_, {60, 61, 62, 87}) || DeductionPostingBetween(f_, 64, 79))
      WriteRecord(0, name, account, c, sum, 0, month, settings_.plant, "", 0, 0);
    else if (OneOfDeductionPosting(f_, {20, 21, 22, 23, 24, 26, 27, 28, 29}) || DeductionPostingBetween(f_, 40, 49) ||
             (OneOfDeductionPosting(f_, {81, 82, 84}) && !settings_.split_by_centre))
      WriteRecord(0, name, account, c, sum, 0, 0, 0, "", 0, 0);
    if (DeductionPostingBetween(f_, 10, 19) || DeductionPostingBetween(f_, 60, 80))
      DocumentLine(0, std::string(kDocumentNames[static_cast<std::size_t>(c)]), account, sum, 0, 0, 0, 0, 0);
    else
      RecapLine(account, sum, 0);
  }
  sheet_.Add("");
  if (set_d1_)
    DocumentLine(0, "      Úhrnem za doklad 933:", 0, total1_, total2_, 0, 0, 0, 0);
  else
    sheet_.AddCounted("          Úhrnem za doklad " + Spaces(24) + SheetNumber(total2_, 13) + SheetNumber(total2_, 14));
  sheet_.Add("");
  sheet_.Add(std::string(kSignatureLine));
}

// Runs deductions, taxes and recapitulation into one sheet and one work file. Problems with the
// accounts go to the protocol and still give true; real failures leave as exceptions, which the
// deduction step of the run turns into an error line.
bool DeductionPosting::PostDeductions(const std::vector<DeductionKindSource>& kinds,
                                      const std::vector<DeductionRecord>& deductions,
                                      const std::vector<DeductionRecord>& taxes, bool taxes_available) {
  const std::string sheet_path = (std::filesystem::path(settings_.report_dir) / kDeductionSheetFile).string();
  std::error_code ec;
  std::filesystem::remove(sheet_path, ec);
  sheet_ = {};
  messages_.Add("...zúčtování srážek", LineStyle::Info);
  WorkFile file((std::filesystem::path(settings_.data_dir) / WorkFileName(4)).string(), kWorkRecordLength);
  // file4_ points to a local object, so it is valid only during this call. The save lambda resets
  // it on both ways out, and it also saves what the sheet holds when an exception ends the
  // posting.
  file4_ = &file;
  const auto save = [&] {
    if (settings_.save_sheet) SaveSheet(sheet_.lines, sheet_path, f_, messages_);
    file4_ = nullptr;
  };
  try {
    if (Prepare(kinds, deductions)) {
      tax_pass_ = false;
      titles_ = true;
      Header(true);
      kind_subtotal_ = 0;
      kind_lines_ = 0;
      RunPass(1, deductions);
      sheet_.AddCounted("");
    }
    if (!check_failed_) {
      messages_.Add("...zúčtování daní", LineStyle::Info);
      if (taxes_available && !taxes.empty()) {
        tax_pass_ = true;
        if (f_ != 29) sheet_.Add(" DANĚ:");
        RunPass(2, taxes);
        sheet_.Add("");
      }
      // From here on new pages get the heading without the column titles.
      titles_ = false;
      Recapitulation();
      file.Close();
    }
    // Written after a failed account check too, so the protocol has its section 3 in either case.
    protocol_.WriteErrorSection(3, model_.errors);
  } catch (...) {
    save();
    throw;
  }
  save();
  return true;
}

}  // namespace pel::accounting

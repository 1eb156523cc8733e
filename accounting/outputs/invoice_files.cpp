#include "accounting/outputs/invoice_files.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "accounting/engine/deduction_sort.h"
#include "accounting/engine/text_helpers.h"
#include "core/codepages/code_pages.h"
#include "accounting/outputs/fields.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {

namespace fs = std::filesystem;

constexpr const char* kZeroAmount = "000000000000.00";

void ResetPayee(OutputContext& ctx) { ctx.payee = OutputContext::PayeeTexts{}; }

void UsePayee(OutputContext& ctx, int code) {
  const auto payee = ctx.services.LookupPayee(code);
  if (!payee) return;
  const std::string variable = T(payee->variable_symbol);
  ctx.payee.variable_symbol = variable.empty() ? R(0, 10) : P(variable, std::max<int>(10, variable.size()));
  const std::string prefix = T(payee->prefix);
  const std::string number = T(payee->number);
  ctx.payee.account = L(prefix.empty() ? number : prefix + "-" + number, 32);
  ctx.payee.constant_symbol = D(TextAsNumber(payee->constant_symbol));
  ctx.payee.bank_code = payee->bank_code;
}

std::string Record(const char* side, const std::string& centre, const std::string& activity, std::int64_t amount,
                   const std::string& text, const std::string& account, const OutputContext& ctx) {
  const auto& pt = ctx.payee;
  const std::vector<std::string> f = {side,
                                      centre,
                                      L(activity, 10),
                                      "0000",
                                      kZeroAmount,
                                      R(amount, 12) + ".00",
                                      kZeroAmount,
                                      L(Cp(text, kWindows1250, 3), 64),
                                      S(10),
                                      kZeroAmount,
                                      P(account, std::max<int>(6, account.size())),
                                      ctx.due_date_text,
                                      "02",
                                      L(pt.bank_text, 8),
                                      R(0, 8),
                                      P(pt.variable_symbol, std::max<int>(10, pt.variable_symbol.size())),
                                      L(pt.constant_symbol, 8),
                                      L(pt.document, 10),
                                      R(pt.bank_code, 4),
                                      L(pt.account, 32),
                                      S(64),
                                      R(0, 6),
                                      S(13)};
  return Joined(f, " ");
}

}  // namespace

int InsurerCompanyId(int insurer_code) {
  static constexpr std::pair<int, int> kInsurers[] = {{111, 41197518}, {201, 47114975}, {205, 47672234},
                                                      {207, 47114321}, {209, 46354182}, {211, 47114304},
                                                      {212, 47114606}, {213, 47673036}, {217, 48703893},
                                                      {222, 49709917}};
  for (const auto& [code, id] : kInsurers)
    if (code == insurer_code) return id;
  return 0;
}

void RemoveEarlierInvoiceFiles(const std::string& accounting_dir) {
  static const std::regex kInvoiceName("FAKTURY[0-9]+\\.TXT", std::regex::icase);
  std::error_code ec;
  for (fs::directory_iterator it(accounting_dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && std::regex_match(name, kInvoiceName)) fs::remove(it->path(), ec);
  }
}

void StartInvoiceFile(OutputContext& ctx) {
  const OutputSettings& s = ctx.settings;
  ctx.invoice_file_number += 1;
  if (!ctx.invoice_lines) ctx.invoice_lines.emplace();
  ctx.invoice_lines->insert(ctx.invoice_lines->end(), ctx.main_lines.begin(), ctx.main_lines.end());
  if (ctx.main_lines.size() > 1) {
    SaveAccountingTextFile(&ctx.main_lines, ctx.main_file, ctx.format_number, ctx.messages_window);
    ctx.main_lines.clear();
  }
  ctx.main_lines.clear();
  ctx.main_file = s.accounting_dir + "FAKTURY" + D(ctx.invoice_file_number) + ".TXT";
  std::error_code ec;
  fs::remove(ctx.main_file, ec);
  const std::string& end = ctx.period_end_date;
  ctx.main_lines.push_back("H 9999   931000" + Two(s.month) + " " + end + " " + end + " " + end + S(103) +
                           "MZDY ZA MESIC " + Two(s.month) + "/" + Z(s.year, 4));
  ctx.invoice_debit_total = ctx.invoice_credit_total = 0;
  ctx.invoice_line_count = 0;
}

void WriteInvoiceBalance(OutputContext& ctx) {
  const std::int64_t difference = ctx.invoice_debit_total - ctx.invoice_credit_total;
  if (difference == 0) return;
  ctx.main_lines.push_back(Record(difference > 0 ? "P 0002" : "P 0001", "00000", S(10),
                                  difference > 0 ? difference : -difference, S(64), "395100", ctx));
}

void WriteInvoicePostingLines(int mode, Posting& p, OutputContext& ctx) {
  if (mode == 9) {
    ResetPayee(ctx);
    WriteInvoiceBalance(ctx);
    return;
  }
  if (mode != 2) return;
  ResetPayee(ctx);
  const std::vector<int> social = ctx.services.SocialLevyRecipients();
  if (p.PKcMd != 0) {
    const std::string activity = p.Vykon != 0 ? L(Z(p.Vykon, 3), 10) : S(10);
    if (p.OsUc == 1) {
      if (social.empty()) {
        // Said, not dropped in silence: the levy cannot be paid to nobody.
        ctx.message_lines.insert("Prázdný seznam odvodů sociálního pojištění, nezapsáno na fakturu: " +
                                 core::ToUtf8(core::CodeTable::Windows1250, T(p.Nazev)) + " " + D(p.PKcMd) + " " +
                                 D(p.PKcD) + " Kč");
        return;
      }
      UsePayee(ctx, social.front());
      ctx.payee.bank_text = "3333";
    } else {
      ctx.payee.constant_symbol = "038";
    }
    if (p.OsUc >= 1 && p.OsUc <= 999999) ctx.payee.variable_symbol = R(p.OsUc, 10);
    const bool positive = p.PKcMd > 0;
    const std::int64_t amount = positive ? p.PKcMd : -static_cast<std::int64_t>(p.PKcMd);
    (positive ? ctx.invoice_debit_total : ctx.invoice_credit_total) += amount;
    ctx.main_lines.push_back(Record(positive ? "P 0001" : "P 0002", Z(p.NaklS % 100000, 5), activity, amount,
                                    p.Nazev, D(p.PUcet), ctx));
    ctx.invoice_line_count += 1;
  }
  if (p.PKcD != 0) {
    if (p.OsUc < 1000000) {
      ctx.payee.constant_symbol = "038";
    } else if (p.OsUc == 1000000) {
      if (!social.empty()) UsePayee(ctx, social.front());
      ctx.payee.bank_text = "3333";
    } else {
      const int insurer = p.OsUc - 1000000;
      const auto code = ctx.services.InsurerPayeeCode(insurer);
      const bool found = code && ctx.services.LookupPayee(*code);
      if (found) UsePayee(ctx, *code);
      // The protocol's list of insurers without a payee: once per insurer.
      else ctx.message_lines.insert("Nenalezen příjemce platby zdravotní pojišťovny " + D(insurer));
      ctx.payee.variable_symbol = R(ctx.settings.company_id, 10);
      ctx.payee.bank_text = R(InsurerCompanyId(insurer), 8);
    }
    ctx.main_lines.push_back(Record("P 0002", "00000", S(10), p.PKcD, S(64), D(p.PUcet), ctx));
    ctx.invoice_credit_total += p.PKcD;
    ctx.invoice_line_count += 1;
  }
}

namespace invoice_detail {

bool InvoiceKindIn(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
bool InvoiceKindBetween(int kind, int from, int to) { return kind >= from && kind <= to; }

std::string W1250Of(const std::string& utf8) {
  const auto bytes = core::FromUtf8(core::CodeTable::Windows1250, utf8);
  return std::string(bytes.begin(), bytes.end());
}

// The credit record of a deduction kind; a full file is closed first.
void WriteDeductionInvoiceLine(int kind, std::int64_t amount, OutputContext& ctx, const InvoiceDeductionTable& table,
                               std::int32_t centre, std::optional<std::int32_t> account = std::nullopt) {
  if (ctx.invoice_line_count >= kInvoiceRecordsPerFile) {
    WriteInvoiceBalance(ctx);
    StartInvoiceFile(ctx);
  }
  const auto found = table.kinds.find(kind);
  const std::string name = found != table.kinds.end() ? W1250Of(found->second.first) : std::string();
  const std::int32_t credit = account ? *account : (found != table.kinds.end() ? found->second.second : 0);
  ctx.main_lines.push_back(Record("P 0002", Z(centre % 100000, 5), S(10), amount, name, D(credit), ctx));
  ctx.invoice_credit_total += amount;
  ctx.invoice_line_count += 1;
}

void UseCreditorOf(OutputContext& ctx, const InvoiceDeduction& d) {
  UsePayee(ctx, d.creditor_code);
  ctx.payee.document = L(T(W1250Of(d.document)), 10);
  ctx.payee.constant_symbol = "038";
}

}  // namespace invoice_detail

bool WriteDeductionInvoiceLines(OutputContext& ctx) {
  namespace d = invoice_detail;
  const std::vector<InvoiceDeduction> deductions = ctx.services.InvoiceDeductions();
  if (deductions.empty()) return false;
  const InvoiceDeductionTable table = ctx.services.InvoiceDeductionKinds();
  std::int64_t type_sums[2] = {0, 0};
  std::map<int, std::int64_t> kind_sums;
  // The insurers of the fixed list in its order, with their totals.
  std::vector<std::pair<int, std::int64_t>> insurers;
  for (int code : {111, 201, 205, 207, 209, 211, 212, 213, 217, 222}) insurers.emplace_back(code, 0);
  std::int32_t centre = 0;
  const auto add_to_type = [&](int type, std::int64_t amount) { type_sums[type == 3 ? 1 : 0] += amount; };

  for (const InvoiceDeduction& r : deductions) {
    int kind = r.kind;
    std::int64_t amount = r.amount;
    if (amount == 0 ||
        !(d::InvoiceKindBetween(kind, 1, 19) || d::InvoiceKindBetween(kind, 22, 55) || d::InvoiceKindBetween(kind, 61, 69)))
      continue;
    if (d::InvoiceKindBetween(kind, 51, 55) && r.creditor_pays) amount = -amount;
    if (table.deposited_account && d::InvoiceKindIn(kind, {1, 2, 11, 25, 27}) && r.bank_output_code == 0)
      kind = DepositedDeductionKind(kind);
    add_to_type(r.employee_type, amount);
    if (d::InvoiceKindIn(kind, {16, 18, 22, 30, 34})) {
      kind_sums[kind] += amount;
      continue;
    }
    if (kind == 19) {
      for (auto& [code, total] : insurers)
        if (code == r.insurer_code % 1000) total += amount;
      continue;
    }
    ResetPayee(ctx);
    centre = 0;
    if (r.creditor_pays && (d::InvoiceKindBetween(kind, 1, 50) || d::InvoiceKindBetween(kind, 61, 90)))
      d::UseCreditorOf(ctx, r);
    if (d::InvoiceKindIn(kind, {1, 2, 5, 11, 25, 27, 31}) || d::InvoiceKindBetween(kind, 51, 55)) {
      centre = r.centre;
      ctx.payee.variable_symbol = R(r.variable_symbol, 10);
    }
    d::WriteDeductionInvoiceLine(kind, amount, ctx, table, centre);
    if (d::InvoiceKindBetween(kind, 51, 54) && r.creditor_pays) {
      d::UseCreditorOf(ctx, r);
      d::WriteDeductionInvoiceLine(OrdinaryDeductionKind(kind), -amount, ctx, table, centre);
    }
  }

  for (const InvoiceTax& t : ctx.services.InvoiceTaxes()) {
    if (d::InvoiceKindIn(t.kind, {23, 26, 46, 50}) && t.amount != 0) {
      add_to_type(t.employee_type, t.amount);
      kind_sums[t.kind] += t.amount;
    } else if (d::InvoiceKindIn(t.kind, {20, 21, 28})) {
      ResetPayee(ctx);
      ctx.payee.variable_symbol = R(t.variable_symbol, 10);
      d::WriteDeductionInvoiceLine(t.kind, t.amount, ctx, table, centre);
      kind_sums[t.kind] += t.amount;
    }
  }

  const std::vector<int> social = ctx.services.SocialLevyRecipients();
  const auto recipient = [&](std::size_t position) {
    if (social.size() >= position) UsePayee(ctx, social[position - 1]);
  };
  const auto closing = [&](int kind, std::int64_t sum, const char* bank_text, std::size_t social_position,
                           std::optional<std::int32_t> account = std::nullopt) {
    if (sum == 0) return;
    ResetPayee(ctx);
    if (bank_text != nullptr) ctx.payee.bank_text = bank_text;
    if (social_position > 0) recipient(social_position);
    d::WriteDeductionInvoiceLine(kind, sum, ctx, table, centre, account);
  };
  closing(16, kind_sums[16], nullptr, 0);
  closing(18, kind_sums[18], "3333", 1);
  for (const auto& [code, total] : insurers) {
    if (total == 0) continue;
    ResetPayee(ctx);
    const auto payee = ctx.services.InsurerPayeeCode(code);
    if (payee && ctx.services.LookupPayee(*payee))
      UsePayee(ctx, *payee);
    else
      ctx.message_lines.insert("Nenalezen příjemce platby zdravotní pojišťovny " + D(code));
    ctx.payee.variable_symbol = R(ctx.settings.company_id, 10);
    ctx.payee.bank_text = R(InsurerCompanyId(code), 8);
    d::WriteDeductionInvoiceLine(19, total, ctx, table, centre);
  }
  closing(22, kind_sums[22], nullptr, 0);
  closing(23, kind_sums[23], "2222", 2);
  closing(26, kind_sums[26], "222", 3);
  closing(30, kind_sums[30], nullptr, 0);
  closing(34, kind_sums[34], nullptr, 0);
  closing(20, -kind_sums[20], nullptr, 0);
  closing(21, -kind_sums[21], nullptr, 0);
  closing(28, -kind_sums[28], nullptr, 0, 331100);
  closing(50, kind_sums[50], "2222", 2);
  closing(46, kind_sums[46], "2222", 2);
  const std::int32_t type_accounts[2] = {table.employees_account, table.partners_account};
  for (int i = 0; i < 2; ++i) {
    if (type_sums[i] == 0) continue;
    ResetPayee(ctx);
    ctx.main_lines.push_back(Record("P 0001", "00000", S(10), type_sums[i], S(64), D(type_accounts[i]), ctx));
    ctx.invoice_debit_total += type_sums[i];
    ctx.invoice_line_count += 1;
  }
  WriteInvoiceBalance(ctx);
  return true;
}

}  // namespace pel::accounting::outputs

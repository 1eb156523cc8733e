#include "accounting/outputs/invoice_files.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "accounting/engine/text_helpers.h"
#include "accounting/outputs/fields.h"
#include "accounting/outputs/versioned_writer.h"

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

}  // namespace pel::accounting::outputs

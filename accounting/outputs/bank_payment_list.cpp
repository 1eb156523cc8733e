/*
 * Collects the month's payments as semicolon lines and saves them as one CSV file in the
 * accounting folder. Deductions come first, then levies; both go through the same local step,
 * which finds the payee by its code and then the payer through the payee's own payer code. A
 * payment that lacks either one becomes a message in ctx.message_lines instead of a line. When no
 * line results, nothing is saved.
 */
#include "accounting/outputs/bank_payment_list.h"

#include <filesystem>

#include "accounting/engine/text_helpers.h"
#include "accounting/outputs/fields.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {

// Prefix and number side by side; a number shorter than ten digits behind a
// prefix gets its leading zeros, so that the two stay apart by position.
std::string Account(const std::string& prefix, const std::string& number) {
  const std::string p = T(prefix);
  const std::string n = T(number);
  if (p.empty()) return n;
  // Prefix 19 with number 123456 gives 190000123456; without a prefix the same number stays
  // 123456.
  return p + (n.size() < 10 ? P(n, 10, '0') : n);
}

std::string Line(const OutputSettings& s, const Payer& payer, const Payee& payee, const std::string& field9,
                 std::int64_t amount) {
  return Joined({Z(s.year, 4), D(s.month), Account(payer.prefix, payer.number), T(payer.bank_code),
                 Account(payee.prefix, payee.number), D(payee.bank_code), T(payee.variable_symbol),
                 T(payee.constant_symbol), T(W1250(field9)), D(amount) + ".00", "22106"},
                ";");
}

}  // namespace

void WriteBankPaymentList(OutputContext& ctx) {
  const std::vector<DeductionPayment> deductions = ctx.services.Deductions();
  if (deductions.empty()) return;
  const OutputSettings& s = ctx.settings;
  const std::string path = s.accounting_dir + "MZBANK" + Two(s.month) + ".CSV";
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::vector<std::string> lines;
  // A null document means that the payment has no text of its own, so the payee's specific symbol
  // fills that column.
  const auto pay = [&](int payee_code, std::int64_t amount, const std::string* document) {
    const auto payee = ctx.services.LookupPayee(payee_code);
    const auto payer = payee ? ctx.services.LookupPayer(payee->payer_code) : std::nullopt;
    if (!payee || !payer) {
      ctx.message_lines.insert("Platba bez " + std::string(payee ? "plátce" : "příjemce") +
                               " nezapsána do seznamu plateb: kód příjemce " + D(payee_code) + ", " + D(amount) +
                               " Kč");
      return;
    }
    lines.push_back(Line(s, *payer, *payee, document ? *document : payee->specific_symbol, amount));
  };
  try {
    // Deductions without a creditor or a positive amount are skipped silently; levies are tested
    // for their payee code alone.
    for (const DeductionPayment& d : deductions)
      if (d.creditor_code > 0 && d.amount > 0) pay(d.creditor_code, d.amount, &d.document);
    for (const LevyPayment& levy : ctx.services.LevyPayments())
      if (levy.payee_code > 0) pay(levy.payee_code, levy.amount, nullptr);
  } catch (const std::exception&) {
    // Lines gathered before the exception stay in the list and are still saved below.
    ctx.messages_window.Add("Chyba tvorby seznamu plateb " + path, LineStyle::Error);
  }
  if (lines.empty()) return;
  ConvertStringListCodePage(lines, kKamenicky, kWindows1250);
  SaveAccountingTextFile(&lines, path, ctx.format_number, ctx.messages_window);
}

}  // namespace pel::accounting::outputs

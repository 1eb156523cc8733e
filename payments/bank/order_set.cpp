/*
 * Holds the orders of one bank set and takes them from admission through sorting and summing to
 * the counts, totals and printed pages of an export. Sort has to run before SumByRecipient,
 * because only neighbouring orders can join a run there. A summed order stays in the list as a
 * detail, and the summary order inserted behind its run carries the money, so the written totals
 * and the printed pages skip the details. AddErrorLine is the one path that records a refusal and
 * raises the error flag together.
 */
#include "payments/bank/order_set.h"

#include <algorithm>
#include <limits>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/payment_text.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payments::bank {

std::int32_t AddAmounts(std::int32_t a, std::int32_t b) {
  // The addition is done in 64 bits because a signed 32-bit overflow is undefined in C++ and could
  // not be tested afterwards.
  const std::int64_t s = static_cast<std::int64_t>(a) + b;
  if (s > std::numeric_limits<std::int32_t>::max() || s < std::numeric_limits<std::int32_t>::min())
    throw TAmountOverflow("Součet částek " + std::to_string(a) + " + " + std::to_string(b) +
                          " přesahuje rozsah 32bitového čísla");
  return static_cast<std::int32_t>(s);
}

// The length is tested first so that the later fixed positions exist. The digits from the 9th back
// to the 4th are weighted 7, 3, 1, 7, 3, 1, and the 10th must bring the sum to a multiple of ten:
// for "0001234561" the sum is 42 + 15 + 4 + 21 + 6 + 1 = 89, and 89 + 1 = 90 is valid.
int CheckSpecificSymbolMod10(std::string_view s) {
  if (s.size() != 10) return 4;
  if (s.substr(0, 3) != "000") return 3;
  for (char c : s)
    if (c < '0' || c > '9') return 2;
  // Positions are one-based here, so d(10) is the check digit at index 9.
  auto d = [&](int n) { return s[static_cast<std::size_t>(n - 1)] - '0'; };
  const int w = 7 * d(9) + 3 * d(8) + d(7) + 7 * d(6) + 3 * d(5) + d(4);
  return (w + d(10)) % 10 == 0 ? 0 : 1;
}

// The summed mark is required because such an order is never written itself and only lowers the
// total of its run. A negative order outside a run would reach the payment file as it stands.
bool KeepNegativeDeductionOrder(const Type_ObecB_obj& order) {
  const std::uint8_t k = order.DeductionKind();
  return order.IsSummedOrder() && (k == 1 || k == 2 || k == 11 || k == 27 || k == 59);
}

// Bits are tried from the lowest up, so kinds with bits 1 and 2 set give table[1]. Bits above 9
// are ignored.
std::uint8_t DefaultSortKind(std::uint16_t kinds, const std::uint8_t (&table)[10]) {
  for (int bit = 0; bit < 10; ++bit)
    if (kinds & (1u << bit)) return table[bit];
  return 0;
}

// Numbers are padded so that text order equals numeric order: recipient 42 becomes "000042" and
// sorts before "000100". Only kinds 0 to 3 hold the recipient code; under the others, orders to
// one recipient may lie apart and then form separate runs in SumByRecipient.
std::string OrderSortKey(int sort_kind, Type_ObecB_obj& o) {
  const std::string g = std::to_string(-o.OrderGroup());
  const std::string p = std::to_string(o.OrdererCode());
  const std::string r = core::IntToStrPadLeft("0", o.RecipientCode(), 6);
  // An order without an employee link gets zeros for both numbers, and its own text 13 stands in
  // for the name.
  const bool employee = o.Employee() != nullptr;
  const std::string u = employee ? core::PadLeftToWidth("0", o.ItemText("Y1b"), 6) : "000000";
  const std::string c = employee ? core::PadLeftToWidth("0", o.ItemText("Y1a"), 6) : "000000";
  const std::string n = core::PadRightToWidth(" ", employee ? o.ItemText("Jmeno") : o.Text(13), 28);
  switch (sort_kind) {
    case 0: return g + p + r + n;
    case 1: return g + p + r + u + n;
    case 2: return g + p + r + c;
    case 3: return g + p + r + u + c;
    case 4: return g + p + n;
    case 5: return g + p + u + n;
    case 6: return g + p + c;
    case 7: return g + p + u + c;
    case 8: return g + p + core::IntToStrPadLeft("0", o.Amount(), 10);
    case 9: return g + p + core::IntToStrPadLeft("0", o.RecipientBankCode(), 4);
    default: return g + p;
  }
}

TExtObjectListObecB::TExtObjectListObecB(std::uint8_t bank_type, std::uint16_t kinds, std::uint8_t sort_number,
                                         std::uint8_t accounting_kind)
    : bank_type_(bank_type), kinds_(kinds), sort_number_(sort_number), accounting_kind_(accounting_kind) {}

TExtObjectListObecB::~TExtObjectListObecB() = default;

// A zero amount is never taken. A refused order is destroyed on return, because the list was given
// its ownership.
bool TExtObjectListObecB::AddBuiltOrder(std::unique_ptr<Type_ObecB_obj> order) {
  const std::int32_t amount = order->Amount();
  const bool deduction_kinds = (kinds_ & (kKindAllDeductions | kKindOtherDeductions)) != 0;
  if (amount > 0 || (amount < 0 && deduction_kinds && KeepNegativeDeductionOrder(*order))) {
    orders_.push_back(std::move(order));
    return true;
  }
  return false;
}

void TExtObjectListObecB::Sort() {
  std::vector<std::pair<std::string, std::unique_ptr<Type_ObecB_obj>>> keyed;
  keyed.reserve(orders_.size());
  // std::move is only a cast here; the pointer is taken inside emplace_back, after the key has
  // been built, so the order is still there when OrderSortKey reads it.
  for (auto& o : orders_) keyed.emplace_back(OrderSortKey(sort_number_, *o), std::move(o));
  // These are the kinds whose key ends in a name, where Czech letters need their own order.
  const bool collated = sort_number_ == 0 || sort_number_ == 1 || sort_number_ == 4 || sort_number_ == 5;
  const auto& collator = core::SharedCzechCollator();
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    return collated ? collator.compare(a.first, b.first) < 0 : a.first < b.first;
  });
  orders_.clear();
  for (auto& k : keyed) orders_.push_back(std::move(k.second));
}

namespace {

// 1 another recipient; 2 the same recipient with other symbols; 0 the same.
int CompareOrdersForSumming(const Type_ObecB_obj& a, const Type_ObecB_obj& b) {
  if (a.OrderGroup() != b.OrderGroup() || a.OrdererCode() != b.OrdererCode() ||
      a.RecipientCode() != b.RecipientCode())
    return 1;
  // Text 12 is the specific symbol and text 10 the variable symbol, as the error line in
  // SumByRecipient lists them.
  if (a.ConstantSymbol() != b.ConstantSymbol() || a.Text(10) != b.Text(10) || a.Text(12) != b.Text(12)) return 2;
  return 0;
}

std::string Symbols(const Type_ObecB_obj& o) {
  return o.Text(12) + "," + o.Text(10) + "," + std::to_string(o.ConstantSymbol());
}

}  // namespace

void TExtObjectListObecB::CloseRun(std::size_t insert_at, Type_ObecB_obj* previous, std::int32_t total,
                                   records::Type_Data_obj* kind, records::Type_Data_obj* item,
                                   const std::string& debit) {
  // A payment cannot be negative, so the run gets an error line and no summary. A total of exactly
  // 0 still produces one.
  if (total < 0) {
    AddErrorLine("Na účet s Kódem příjemce: " + std::to_string(previous->RecipientCode()) + " a číslem účtu: " +
                 core::FormatBankAccount(previous->Text(7), previous->Text(8), previous->RecipientBankCode(), false) +
                 "\r   Toto se může stát u exekucí: BUĎ není vybrané správné \"součtovací třídění\" NEBO oprava "
                 "exekuce je vyšší nežli spočítaná");
    return;
  }
  // The copy brings the recipient's account, bank code and symbols from the last order of the run;
  // what belongs to a single employee is then cleared.
  auto summary = Type_ObecB_obj::CreateSummary(*previous);
  summary->SetText(13, "SOUČTOVÁNO");
  summary->SetAmount(total);
  summary->SetSummed(false);
  summary->SetEmployee(nullptr);
  summary->SetEmployeeId(0);
  summary->SetDeductionKindRecord(kind);
  summary->SetWageItem(kind ? nullptr : item);
  summary->SetCommonDebitAccount(debit.empty() ? "0" : debit);
  orders_.insert(orders_.begin() + static_cast<long>(insert_at), std::move(summary));
}

// Walks the sorted list once and closes a run when the recipient changes. Summed orders of 300 and
// 200 to one recipient and 400 to another become 300, 200, summary 500, 400, summary 400.
void TExtObjectListObecB::SumByRecipient() {
  Type_ObecB_obj* previous = nullptr;
  std::int32_t total = 0;
  records::Type_Data_obj* kind = nullptr;
  records::Type_Data_obj* item = nullptr;
  std::string debit;  // the run's common debit account, "0" once two differ
  for (std::size_t i = 0; i < orders_.size(); ++i) {
    Type_ObecB_obj* current = orders_[i].get();
    if (previous) {
      const int cmp = CompareOrdersForSumming(*current, *previous);
      if (cmp == 1) {
        const std::size_t before = orders_.size();
        CloseRun(i, previous, total, kind, item, debit);
        // The insertion moved the current order one place on, so the index follows it; otherwise
        // the same order would be visited twice. A refused run inserts nothing and needs no step.
        if (orders_.size() > before) ++i;  // past the inserted summary order
        previous = nullptr;
        total = 0;
      } else if (cmp == 2) {
        AddErrorLine("Nelze součtovat (SpecSymb,VarSymb,KonstSymb). Kód příjemce: " +
                     std::to_string(current->RecipientCode()) + " (" + Symbols(*current) + "); a SOUČTOVÁNO  (" +
                     Symbols(*previous) + ")");
        total = 0;
      }
    }
    if (current->IsSummedOrder()) {
      total = AddAmounts(total, current->Amount());
      if (!previous) {
        kind = current->DeductionKindRecord();
        item = current->WageItem();
        debit = current->LinkDebitAccount();
      } else {
        // A link survives only while the whole run shares it. Once cleared it stays cleared, since
        // a later order either differs from null or has no link either.
        if (kind != current->DeductionKindRecord()) kind = nullptr;
        if (item != current->WageItem()) item = nullptr;
        if (debit != current->LinkDebitAccount()) debit = "0";
      }
      previous = current;
    } else {
      previous = nullptr;
      total = 0;
      kind = nullptr;
      item = nullptr;
      debit.clear();
    }
  }
  // The last run has no following order to close it.
  if (previous) CloseRun(orders_.size(), previous, total, kind, item, debit);
}

Type_ObecB_obj* TExtObjectListObecB::OrderAt(int index) const {
  if (index >= 0 && index < Count()) return orders_[static_cast<std::size_t>(index)].get();
  platform::show_message(platform::kInfoCaption,
                         "CHYBA: Počet prvků je menší než hledaný Index: " + std::to_string(Count() - 1) + " < " +
                             std::to_string(index),
                         'W');
  return nullptr;
}

int TExtObjectListObecB::OrdersToWrite() const {
  return static_cast<int>(std::count_if(orders_.begin(), orders_.end(), [](const auto& o) { return !o->IsSummedOrder(); }));
}

// Summary orders count here and the details behind them do not, so no amount is added twice.
// Throws TAmountOverflow when the total leaves the range.
std::int32_t TExtObjectListObecB::SumOfWrittenOrders() const {
  std::int32_t sum = 0;
  for (const auto& o : orders_)
    if (!o->IsSummedOrder()) sum = AddAmounts(sum, o->Amount());
  return sum;
}

void TExtObjectListObecB::AddErrorLine(std::string_view text) {
  protocol_.AddLine(text, core::kLineError);
  error_ = true;
}

TExtObjectListObecB::PrintPages TExtObjectListObecB::BuildPrintPages(int rows_per_page, bool divide) const {
  PrintPages out;
  // The limit only says how many orders a page takes; close_page still fills it up to 17 records.
  const int limit = std::clamp(rows_per_page, 1, 17);
  std::vector<std::unique_ptr<Type_ObecB_obj>> page;
  std::int64_t page_total = 0;
  // A page keeps its place with empty rows; a page that ends because its
  // orderer changes (or at the end) with a single order is no page at all.
  auto close_page = [&](bool keep_single) {
    if (page.empty()) return;
    if (page.size() == 1 && !keep_single) {
      out.singles.push_back(std::move(page.front()));
    } else {
      for (auto& o : page) out.pages.push_back(std::move(o));
      for (std::size_t r = page.size(); r < 17; ++r) out.pages.push_back(std::make_unique<Type_ObecB_obj>(bank_type_, kinds_));
    }
    page.clear();
    page_total = 0;
  };
  for (const auto& o : orders_) {
    if (o->IsSummedOrder()) continue;
    const bool csob = o->OrdererBankCode() == 300;
    if (!page.empty() && (page.back()->OrdererAccountText() != o->OrdererAccountText() ||
                          page.back()->OrdererCode() != o->OrdererCode()))
      close_page(false);
    // With division on, 60000 and 30000 share a page (90000), but a further 20000 would make
    // 110000 and starts a new one.
    const bool fits = static_cast<int>(page.size()) < limit &&
                      (!divide || !csob || page_total + o->Amount() < 100000);
    if (!fits) {
      if (!divide || !csob || o->Amount() < 100000) {
        close_page(true);
      } else {
        // An order this large fits no page, so it goes out alone and the open page carries on with
        // the next order.
        out.singles.push_back(Type_ObecB_obj::CreateCopy(*o));
        continue;
      }
    }
    page.push_back(Type_ObecB_obj::CreateCopy(*o));
    page_total += o->Amount();
  }
  close_page(false);
  return out;
}

}  // namespace pel::payments::bank

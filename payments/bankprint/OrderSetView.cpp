/*
 * Turns one stored order set into the cell texts of the printed forms and the list. LoadOrders
 * fills the order list, BuildPages derives the collective pages and the single orders from it, and
 * the print mode decides which of the three RowCount and GetRowItemByKey serve. Pages and bank
 * parameters are kept apart from the orders, so BuildPages has to run after each change of the
 * set. The list mode also carries running totals, which advance as the amount item of each row is
 * read and so depend on rows being read from the top.
 */
#include "payments/bankprint/OrderSetView.h"

#include <exception>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"

namespace pel::payments::bankprint {

using bank::Type_ObecB_obj;

namespace {

// Removes spaces inside the text as well as at its ends; other white space stays.
std::string NoBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Bank codes and constant symbols are kept as numbers and lose their leading zeros; 800 is printed
// as "0800".
std::string Digits4(std::int64_t value) { return core::IntToStrPadLeft("0", value, 4); }

// Zero stands for a value not given and leaves the field blank instead of printing "0000".
std::string Digits4OrEmpty(std::int64_t value) { return value == 0 ? std::string() : Digits4(value); }

// Missing parameters or unreadable text give the zero date. The failed case returns a fresh one,
// so nothing a broken parse left in the variable gets out.
core::TYPDATUM ParamDate(bank::TKonkrB* params, const char* key) {
  core::TYPDATUM date{};
  if (!params) return date;
  if (!core::DotTextToDate(core::TrimSpaces(params->ItemText(key)), true, date)) return core::TYPDATUM{};
  return date;
}

bool UsableDate(core::TYPDATUM date) { return date.ROK != 0 && core::IsValidPackedDate(date, true); }

}  // namespace

// Row 7 of "_Uc" gives "_Uc07". PageItem splits the name again into three characters and two
// digits, so the width must stay two.
std::string PageColumnName(std::string_view family, int row) {
  return std::string(family) + core::IntToStrPadLeft("0", row, 2);
}

// Blanks are dropped from both parts first, so a prefix of blanks alone counts as none: "19" and
// "12 34" give "19 - 1234", "  " and "12 34" give "1234".
std::string AccountText(std::string_view prefix, std::string_view number) {
  const std::string p = NoBlanks(prefix);
  const std::string n = NoBlanks(number);
  return p.empty() ? n : p + " - " + n;
}

// With bank code 100 the account above becomes "19 - 1234 / 0100".
std::string OrdererAccountWithBank(const Type_ObecB_obj& order) {
  return AccountText(order.Text(2), order.Text(3)) + " / " + Digits4(order.OrdererBankCode());
}

// A summary order repeats amounts of orders that are in the list themselves, so counting it would
// double them. With payouts of 500 (summed) and 300 (not summed) and a summary order of 500, the
// payout rows get 500 and 300, and the total is 800 in 2 orders.
TListTotals CountListTotals(const bank::TExtObjectListObecB& list) {
  TListTotals t;
  for (int i = 0; i < list.Count(); ++i) {
    const Type_ObecB_obj& o = *list.OrderAt(i);
    if (o.IsSummary()) continue;
    TKindTotals* kind = nullptr;
    switch (o.OrderGroup()) {
      case bank::kGroupPayout: kind = &t.payouts; break;
      case bank::kGroupFund: kind = &t.funds; break;
      case bank::kGroupLevy: kind = &t.levies; break;
      case bank::kGroupAdvance: kind = &t.advances; break;
      case bank::kGroupOtherDeduction: kind = &t.other_deductions; break;
      // An order of another group is in no row of the box but still enters the overall sum and
      // count, so the rows need not add up to the total.
      default: break;
    }
    if (kind) {
      // A levy is never summed: every one counts in its single row.
      TOrderTotals& row = o.IsSummedOrder() && o.OrderGroup() != bank::kGroupLevy ? kind->summed : kind->unsummed;
      row.sum += o.Amount();
      ++row.count;
    }
    t.all.sum += o.Amount();
    ++t.all.count;
  }
  return t;
}

// Only the first order is asked. When the parameter holds no readable date either, the result is
// the zero date, which PrintedDate shows as an empty text.
core::TYPDATUM DefaultIssueDate(const bank::TExtObjectListObecB& list, bank::TKonkrB* params) {
  if (list.Count() > 0 && UsableDate(list.OrderAt(0)->IssueDate())) return list.OrderAt(0)->IssueDate();
  return ParamDate(params, "UB072");
}

core::TYPDATUM DefaultDueDate(const bank::TExtObjectListObecB& list, bank::TKonkrB* params) {
  if (list.Count() > 0 && UsableDate(list.OrderAt(0)->DueDate())) return list.OrderAt(0)->DueDate();
  return ParamDate(params, "UB073");
}

// The zero date is recognised by its printed form.
std::string PrintedDate(core::TYPDATUM date) {
  const std::string text = core::DateToDotText(date);
  return text == "00.00.0000" ? std::string() : text;
}

// ---- the view ---------------------------------------------------------------------

TBankyTableIndexFilter::TBankyTableIndexFilter() = default;
TBankyTableIndexFilter::~TBankyTableIndexFilter() = default;

// Reads into local containers and replaces the held orders as the last step, so a file that cannot
// be read leaves the previous set in place.
bool TBankyTableIndexFilter::LoadOrders(std::uint8_t accounting_kind, std::uint8_t bank_type, std::uint16_t kinds,
                                        const std::string& folder) {
  std::string dir = folder;
  if (dir.empty()) {
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) dir = sp->GetBankDataDir();
  }
  // An empty folder gets no slash; adding one would turn a relative file name into a path from the
  // root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::vector<std::unique_ptr<Type_ObecB_obj>> read;
  try {
    read = bank::ReadOrderSetFile(dir + bank::OrderSetFileName(bank_type, kinds), kinds);
  } catch (const std::exception& e) {
    core::ShowInfoBox(e.what(), 'E');
    return false;
  }
  auto list = std::make_unique<bank::TExtObjectListObecB>(bank_type, kinds, 0, accounting_kind);
  // The message about another bank appears once per load, however many such orders the file holds.
  bool other_bank_said = false;
  for (auto& order : read) {
    if (order->BankType() != bank_type && !other_bank_said) {
      core::ShowInfoBox("Chyba: soubor obsahuje položku pro jinou banku nebo se tvoří jiná banka", 'I');
      other_bank_said = true;
    }
    // Orders with employee ID 0 belong to no employee and are not looked up.
    if (EOLKmen && order->EmployeeId() != 0) order->SetEmployee(EOLKmen->FindById(order->EmployeeId()));
    list->Add(std::move(order));
  }
  orders_ = std::move(list);
  return true;
}

// The bank type is taken from the orders at the first call, or 0 when none are held, and the
// object is then kept. Load the orders before asking for it.
bank::TKonkrB& TBankyTableIndexFilter::BankParams() {
  if (!params_) params_ = std::make_unique<bank::TKonkrB>(orders_ ? orders_->BankType() : 0);
  return *params_;
}

// Replaces the earlier pages; without orders they become empty, so both form modes then have no
// rows.
void TBankyTableIndexFilter::BuildPages() {
  pages_ = orders_ ? orders_->BuildPrintPages(kRowsPerPage, true) : bank::TExtObjectListObecB::PrintPages{};
}

// Row -1 means that nothing has been counted. After a list of one row the counted row is 0, and
// without this reset row 0 of the next set would be passed over as already counted.
void TBankyTableIndexFilter::ResetTotals() {
  counted_row_ = -1;
  orderer_total_ = 0;
  grand_total_ = 0;
  item_count_ = 0;
}

// The pages lie in one flat vector of slots, 17 to a page: 34 slots make 2 rows. Without a print
// mode there are no rows.
int TBankyTableIndexFilter::RowCount(int) {
  switch (mode_) {
    case kPrintList: return orders_ ? orders_->Count() : 0;
    case kPrintPages: return static_cast<int>(pages_.pages.size()) / kRowsPerPage;
    case kPrintSingles: return static_cast<int>(pages_.singles.size());
    default: return 0;
  }
}

// The answer goes out as text even for amounts; the number stays 0. An unknown key or row gives an
// empty text, and the result is true in either case.
bool TBankyTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) {
  value = 0;
  switch (mode_) {
    case kPrintList: text = ListItem(row, key); break;
    case kPrintPages: text = PageItem(row, key); break;
    case kPrintSingles: text = SingleOrderItem(row, key); break;
    default: text.clear(); break;
  }
  return true;
}

// Rows count from 0 and slots from 1: row 1, slot 3 is element 17 + 2 = 19. Null means an unfilled
// slot or one outside the pages.
const Type_ObecB_obj* TBankyTableIndexFilter::PageSlot(int row, int slot) const {
  const std::size_t n = static_cast<std::size_t>(row) * kRowsPerPage + static_cast<std::size_t>(slot - 1);
  return row >= 0 && n < pages_.pages.size() ? pages_.pages[n].get() : nullptr;
}

// The symbol the whole page shares, or 0 when there is none. Orders without a symbol do not break
// it: 308, 0, 308 gives 308, while 308, 558 gives 0. A first order without one gives 0 at once,
// whatever follows.
std::uint16_t TBankyTableIndexFilter::CommonConstantSymbol(int row) const {
  const Type_ObecB_obj* first = PageSlot(row, 1);
  std::uint16_t common = first ? first->ConstantSymbol() : 0;
  for (int s = 2; s <= kRowsPerPage && common != 0; ++s) {
    const Type_ObecB_obj* o = PageSlot(row, s);
    if (o && o->ConstantSymbol() != 0 && o->ConstantSymbol() != common) common = 0;
  }
  return common;
}

namespace {
namespace order_items {

// One order of a page, of the singles or of the list, as an item reads it.
struct PageRow {
  // The view comes along because some items need the whole page and not just one order.
  const TBankyTableIndexFilter& view;
  int row;
  const Type_ObecB_obj& o;
};

struct ListRow {
  // Not const, unlike the page's row: reading the amount advances the view's running totals.
  TBankyTableIndexFilter& view;
  int row;
  Type_ObecB_obj& o;
  bool summed;  // a summed order shows its amount only
};

using PageFn = std::string (*)(const PageRow&);
using ListFn = std::string (*)(ListRow&);

}  // namespace order_items
}  // namespace

// Tries the items of the whole page first, then those of one line. Both tables stand inside the
// method so that their functions may use the view's private members.
std::string TBankyTableIndexFilter::PageItem(int row, std::string_view key) const {
  using order_items::PageRow;
  // The items of the page, read from its first order.
  static constexpr auto kPage = platform::MakeComputedItems<order_items::PageFn>({
      {"_CisloUctuPK", [](const PageRow& r) { return AccountText(r.o.Text(2), r.o.Text(3)); }},
      {"_SMKodPK", [](const PageRow& r) { return Digits4(r.o.OrdererBankCode()); }},
      {"OBB05", [](const PageRow& r) { return r.o.Text(5); }},
      {"OBB06", [](const PageRow& r) { return r.o.Text(6); }},
      {"_SpolKS", [](const PageRow& r) { return Digits4OrEmpty(r.view.CommonConstantSymbol(r.row)); }},
      {"_CastkaCelk",
       [](const PageRow& r) {
         // Adds up the filled slots of this page only.
         std::int64_t sum = 0;
         for (int s = 1; s <= kRowsPerPage; ++s)
           if (const Type_ObecB_obj* o = r.view.PageSlot(r.row, s)) sum += o->Amount();
         return std::to_string(sum);
       }},
  });
  // The items of one line of the page: the family's three characters and
  // the line's two digits ("_Uc07").
  static constexpr auto kLine = platform::MakeComputedItems<order_items::PageFn>({
      {"_Uc",
       [](const PageRow& r) {
         const std::string account = AccountText(r.o.Text(7), r.o.Text(8));
         return r.o.Text(8).empty() && r.o.Text(7).empty() ? std::string() : account;
       }},
      {"_SK", [](const PageRow& r) { return Digits4OrEmpty(r.o.RecipientBankCode()); }},
      {"_SS", [](const PageRow& r) { return r.o.Text(12); }},
      {"_VS", [](const PageRow& r) { return r.o.Text(10); }},
      {"_KS",
       [](const PageRow& r) {
         // A shared symbol is printed once for the page by "_SpolKS", so the lines leave theirs
         // blank; without a shared one each line shows its own.
         return r.view.CommonConstantSymbol(r.row) != 0 ? std::string() : Digits4OrEmpty(r.o.ConstantSymbol());
       }},
      {"_Sr", [](const PageRow& r) { return r.o.Amount() == 0 ? std::string() : std::to_string(r.o.Amount()); }},
      {"_Ca", [](const PageRow& r) { return r.o.Amount() == 0 ? std::string() : std::string(",--"); }},
  });
  const Type_ObecB_obj* first = PageSlot(row, 1);
  // A page without a first order answers every key with an empty text, line items included.
  if (!first) return {};
  if (const auto* item = kPage.Find(key)) return item->fn(PageRow{*this, row, *first});
  // "_Uc07" is split into the family "_Uc" and slot 7. A name of another length, digits that are
  // no number or a slot outside 1 to 17 give an empty text.
  if (key.size() != 5 || key[0] != '_') return {};
  int code = 0;
  const int slot = core::ValInt(key.substr(3), code);
  if (code != 0 || slot < 1 || slot > kRowsPerPage) return {};
  const Type_ObecB_obj* o = PageSlot(row, slot);
  if (!o) return {};
  const auto* item = kLine.Find(key.substr(0, 3));
  return item ? item->fn(PageRow{*this, row, *o}) : std::string();
}

// Reads the singles made by BuildPages. Unlike a page line, a missing bank code is printed here as
// "0000".
std::string TBankyTableIndexFilter::SingleOrderItem(int row, std::string_view key) const {
  using order_items::PageRow;
  static constexpr auto kSingle = platform::MakeComputedItems<order_items::PageFn>({
      {"_CisloUctuPK", [](const PageRow& r) { return AccountText(r.o.Text(2), r.o.Text(3)); }},
      {"_SMKodPK", [](const PageRow& r) { return Digits4(r.o.OrdererBankCode()); }},
      {"CISLOUC_J", [](const PageRow& r) { return AccountText(r.o.Text(7), r.o.Text(8)); }},
      {"SMKOD", [](const PageRow& r) { return Digits4(r.o.RecipientBankCode()); }},
      {"OBB11",
       [](const PageRow& r) {
         if (r.o.ConstantSymbol() == 0) return std::string();
         // Filled with blanks and not zeros: 8 becomes three blanks and "8".
         return core::IntToStrPadLeft(" ", r.o.ConstantSymbol(), 4);
       }},
      {"OBB01", [](const PageRow& r) { return std::to_string(r.o.Amount()); }},
      {"OBB05", [](const PageRow& r) { return r.o.Text(5); }},
      {"OBB06", [](const PageRow& r) { return r.o.Text(6); }},
      {"OBB10", [](const PageRow& r) { return r.o.Text(10); }},
      {"OBB12", [](const PageRow& r) { return r.o.Text(12); }},
  });
  if (row < 0 || static_cast<std::size_t>(row) >= pages_.singles.size()) return {};
  const auto* item = kSingle.Find(key);
  return item ? item->fn(PageRow{*this, row, *pages_.singles[static_cast<std::size_t>(row)]}) : std::string();
}

// Adds the row to the running totals. Relies on rows coming in ascending order and on the orders
// being grouped by orderer. ListItem has already checked that the list and the row exist.
void TBankyTableIndexFilter::CountRow(int row) {
  // The report engine may read a row more than once; it is counted once.
  if (row == counted_row_ || (row != 0 && row < counted_row_)) return;
  const Type_ObecB_obj& o = *orders_->OrderAt(row);
  if (row == 0) {
    orderer_total_ = 0;
    grand_total_ = 0;
    item_count_ = 0;
  } else if (orders_->OrderAt(row - 1)->OrdererCode() != o.OrdererCode()) {
    // Amounts 100 and 200 of one orderer and 50 of the next leave 50 here after the third row,
    // with a grand total of 350 and 3 items.
    orderer_total_ = 0;
  }
  if (!o.IsSummary()) {
    ++item_count_;
    orderer_total_ += o.Amount();
    grand_total_ += o.Amount();
  }
  // Set for summary orders too, though they add nothing, so the row is settled either way.
  counted_row_ = row;
}

// The items of the running totals include a row only after its "OBB01" has been read; asked
// earlier, they still show the state of the row before.
std::string TBankyTableIndexFilter::ListItem(int row, std::string_view key) {
  using order_items::ListRow;
  static constexpr auto kList = platform::MakeComputedItems<order_items::ListFn>({
      {"OSCIS", [](ListRow& r) { return r.o.Employee() ? core::TrimSpaces(r.o.ItemText("Y1a")) : std::string(); }},
      {"PREDCISLI", [](ListRow& r) { return r.summed ? std::string("***") : r.o.Text(7); }},
      {"CISLOUC", [](ListRow& r) { return r.summed ? std::string() : r.o.Text(8); }},
      {"SS", [](ListRow& r) { return r.summed ? std::string() : r.o.Text(12); }},
      {"VS", [](ListRow& r) { return r.summed ? std::string() : r.o.Text(10); }},
      {"SMKOD", [](ListRow& r) { return r.summed ? std::string() : Digits4(r.o.RecipientBankCode()); }},
      {"KS", [](ListRow& r) { return r.summed ? std::string() : Digits4(r.o.ConstantSymbol()); }},
      {"OBECUCETPK", [](ListRow& r) { return r.summed ? std::string() : OrdererAccountWithBank(r.o); }},
      // The amount is the item the totals are counted by.
      {"OBB01",
       [](ListRow& r) {
         r.view.CountRow(r.row);
         return std::to_string(r.o.Amount());
       }},
      {"SUMAPRIKAZCE",
       [](ListRow& r) {
         return core::TrimSpaces(core::InsertThousandsSpaces(std::to_string(r.view.orderer_total_)));
       }},
      {"SUMACELKEM",
       [](ListRow& r) { return core::InsertThousandsSpaces(std::to_string(r.view.grand_total_)) + ",00"; }},
      {"PocPol", [](ListRow& r) { return std::to_string(r.view.item_count_); }},
      {"OBB04", [](ListRow& r) { return Digits4(r.o.OrdererBankCode()); }},
      {"OBB17", [](ListRow& r) { return std::to_string(r.o.OrdererCode()); }},
  });
  if (!orders_ || row < 0 || row >= orders_->Count()) return {};
  Type_ObecB_obj& o = *orders_->OrderAt(row);
  if (const auto* item = kList.Find(key)) {
    // For a summed order the account prefix shows "***" and the other payment details stay blank,
    // while its amount is printed and counted as usual.
    ListRow r{*this, row, o, o.IsSummedOrder()};
    return item->fn(r);
  }
  // Keys outside the table are answered by the order itself, without the blanks around the text.
  return core::TrimSpaces(o.ItemText(key));
}

}  // namespace pel::payments::bankprint

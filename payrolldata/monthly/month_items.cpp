/*
 * Converts wage items, deductions and deviations between 29-byte file slots and editable items,
 * and moves them from an item file per kind into the employees' blocks of 66 slots. A list loads
 * its file slot by slot, the items find their code objects through the linked lists, and ToSlot
 * turns them back into bytes for saving. The merge carries the rows, last first, into the blocks
 * and cuts them from the item file. The raw bytes of a full load or save are kept, so that a later
 * edit can tell whether the file has changed. Mode 4 lists hold one employee's block instead and
 * refuse whole-file saves and merging.
 */
#include "payrolldata/monthly/month_items.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <utility>

#include "core/app/current_user.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {


namespace {

// The groups stand in the block in this order, which differs from the item types: wage items are
// type 1 but group 2, deductions type 2 but group 3, deviations type 3 but group 1. Passing a type
// where a group is expected lands in another kind's slots.
constexpr int kDeviationGroup = 1;
constexpr int kWageGroup = 2;
constexpr int kDeductionGroup = 3;

void Show(const std::string& caption, const std::string& text, char kind = 'E') {
  platform::dialog_host().show_message(
      platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

// Gives an empty path while the start parameters are not there, so a caller gets no folder to fall
// back on.
std::string PeriodFile(const std::string& name) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? platform::resolve_path_case(sp->GetPeriodDataDir(0) + name) : std::string();
}

// Modes 1 and 5 share the wage slot layout and group. Mode 5 differs in the merge, where each row
// also brings a deduction.
bool IsWageMode(int mode) { return mode == 1 || mode == 5; }
bool IsDeductionMode(int mode) { return mode == 2 || mode == 6; }

// The general real-to-text form: 15 significant digits, no trailing zeros,
// the program's decimal separator.
std::string ShortestReal(double v) {
  char buf[64];
  // Fifteen digits hide the binary rounding of a double: 8.15 prints as 8.15 and 8.0 as 8. The
  // point that snprintf writes is exchanged afterwards for the program's separator.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s(buf);
  std::replace(s.begin(), s.end(), '.', core::DecimalSeparator());
  return s;
}

// The lookup's success is not passed on: a caller that needs to tell a missing item from a blank
// one has to ask the record itself.
std::string KmenItem(master::Type_Kmen_obj& k, std::string_view key) {
  std::string text;
  double value = 0;
  (void)k.GetItemByKey(key, text, value);
  return text;
}

std::uint16_t KmenFPos(const master::Type_Kmen_obj& k) { return k.m().u16(master::kmen::FPOS); }

// Group and position count from 1. Group 2, position 3 starts at 1 * 22 * 29 + 2 * 29 = 696.
// Nothing checks the range: group 1, position 23 would be byte 638, the first slot of group 2, so
// a full group has to be ruled out before its first free position is used.
std::span<std::uint8_t> BlockSlot(TDosMSORecord& block, int group, int position) {
  return std::span(block).subspan((group - 1) * kMonthlyGroupEntries * kMonthlyEntryLength +
                                      (position - 1) * kMonthlyEntryLength,
                                  kMonthlyEntryLength);
}

// Hands out a copy of the slot, found by the same arithmetic as in BlockSlot. Changes to it reach
// the block through PutSlot.
TVetaMesp SlotAt(const TDosMSORecord& block, int group, int position) {
  TVetaMesp slot;
  const std::size_t at =
      (group - 1) * kMonthlyGroupEntries * kMonthlyEntryLength + (position - 1) * kMonthlyEntryLength;
  std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(at), kMonthlyEntryLength, slot.Bytes().begin());
  return slot;
}

void PutSlot(TDosMSORecord& block, int group, int position, const TVetaMesp& slot) {
  const auto target = BlockSlot(block, group, position);
  std::copy(slot.Bytes().begin(), slot.Bytes().end(), target.begin());
}

}  // namespace


// The user's ID is cut to the one byte that a slot has for it. Without a current user the author
// is 2.
std::uint8_t MonthlyItemAuthor() {
  const auto facts = core::CurrentUserFacts();
  return facts ? static_cast<std::uint8_t>(facts->ID) : std::uint8_t{2};
}

// ---- the item ----------------------------------------------------------------------

Type_MSO_obj::Type_MSO_obj(int mode, const TMsoLinks& links) : mode_(mode), links_(links) {}

// The item takes no ownership of the list it is given and keeps looking codes up in it, so the
// list has to outlive the item. The same holds for the other two factories.
std::unique_ptr<Type_MSO_obj> Type_MSO_obj::CreateWageItem(TExtObjectListNazMPol* definitions) {
  return std::make_unique<Type_MSO_obj>(1, TMsoLinks{.wage_items = definitions});
}

std::unique_ptr<Type_MSO_obj> Type_MSO_obj::CreateDeduction(IDeductionAccounts* accounts, TExtObjectListBankyC* banks,
                                                            TExtObjectListBankPrij* payees) {
  return std::make_unique<Type_MSO_obj>(2, TMsoLinks{.accounts = accounts, .banks = banks, .payees = payees});
}

std::unique_ptr<Type_MSO_obj> Type_MSO_obj::CreateDeviation(TExtObjectListOdchylky* deviations) {
  return std::make_unique<Type_MSO_obj>(3, TMsoLinks{.deviations = deviations});
}

std::int32_t Type_MSO_obj::SortValue() const { return record_.i32(mso::TRIDIT); }
std::int32_t Type_MSO_obj::EmployeeId() const { return record_.i32(mso::ID_ZAM); }
void Type_MSO_obj::SetEmployeeId(std::int32_t v) { record_.set(mso::ID_ZAM, v); }
std::int32_t Type_MSO_obj::Amount() const { return record_.i32(mso::KC); }
void Type_MSO_obj::SetAmount(std::int32_t v) { record_.set(mso::KC, v); }
std::int32_t Type_MSO_obj::CostCentre() const { return record_.i32(mso::NAKLSTRED); }
void Type_MSO_obj::SetCostCentre(std::int32_t v) { record_.set(mso::NAKLSTRED, v); }
// One 16-bit field serves three meanings: it is filled from OBDOBI for a wage item, VERITEL for a
// deduction and ZVLDNP for a deviation. Changing the kind of an item therefore leaves the old
// number standing under a new meaning.
std::uint16_t Type_MSO_obj::Shared16() const { return record_.u16(mso::SDIL16); }
void Type_MSO_obj::SetShared16(std::uint16_t v) { record_.set(mso::SDIL16, v); }
double Type_MSO_obj::Hours() const { return core::Real48ToDouble(record_.field_bytes(mso::HOD).data()); }
void Type_MSO_obj::SetHours(double h) { core::DoubleToReal48(h, record_.At(mso::HOD.kOffset, mso::HOD.kWidth)); }
std::int16_t Type_MSO_obj::Days() const { return record_.i16(mso::DNU); }
void Type_MSO_obj::SetDays(std::int16_t v) { record_.set(mso::DNU, v); }

// Zero stands for no linked definition. The number is limited to its low byte, as in the entry of
// Kod.
int Type_MSO_obj::WageItemNumber() const { return wage_item_ ? (wage_item_->GetNumber() & 0xFF) : 0; }

// The kind is not held in the item but asked of the linked account by key. Zero means no account,
// or an account that does not answer to the key.
int Type_MSO_obj::DeductionKind() const {
  if (!account_) return 0;
  std::string text;
  double value = 0;
  return account_->GetItemByKey("DruhS", text, value) ? static_cast<int>(value) : 0;
}

int Type_MSO_obj::DeviationCode() const { return deviation_ ? deviation_->GetCode() : 0; }

// Unlike DeviationCode, this still gives the code found in the file when the list of deviations
// has no entry for it, instead of 0.
int Type_MSO_obj::DeviationCodeOrKept() const {
  return deviation_ ? deviation_->GetCode() : record_.u16(mso::KODULOZENY);
}

void Type_MSO_obj::SetKeptCode(std::uint16_t code) { record_.set(mso::KODULOZENY, code); }

// The raw code is kept beside the linked definition, so that a code without a definition can be
// written back unchanged by ToSlot.
void Type_MSO_obj::ReadWageItem(const TVetaMesp& slot) {
  record_.set(mso::KODULOZENY, slot.u16(mesp::KODMPOL));
  SetTypPo(kMsoWageItem);
  SetEmployeeId(slot.i32(mesp::ID_ZAM));
  SetCostCentre(slot.i32(mesp::NAKLSTRED));
  SetEnteredBy(slot.u8(mesp::ZADAL));
  SetShared16(slot.u16(mesp::OBDOBI));
  SetAmount(slot.i32(mesp::KC));
  const int code = slot.u16(mesp::KODMPOL);
  // The file stores the number plus 100: code 105 looks up definition 5. Codes up to 100 carry no
  // number and link nothing.
  wage_item_ = links_.wage_items && code > 100 ? links_.wage_items->FindByNumber(code - 100) : nullptr;
}

// The file stores the kind plus 200, so 221 looks up deduction kind 21. The raw code is kept here
// too, for a kind that has no account.
void Type_MSO_obj::ReadDeduction(const TVetaMesp& slot) {
  record_.set(mso::KODULOZENY, slot.u16(mesp::DRUHSRAZ));
  SetTypPo(kMsoDeduction);
  SetEmployeeId(slot.i32(mesp::ID_ZAM));
  SetCostCentre(slot.i32(mesp::NAKLSTRED));
  SetEnteredBy(slot.u8(mesp::ZADAL));
  SetShared16(slot.u16(mesp::VERITEL));
  SetAmount(slot.i32(mesp::KC));
  // Only the low byte of the kind is kept in the code.
  const int kind = (static_cast<int>(slot.u16(mesp::DRUHSRAZ)) - 200) & 0xFF;
  account_ = links_.accounts ? links_.accounts->FindDeductionAccount(kind) : nullptr;
  // Bank and payee are looked up when both lists are linked, as CreateDeductionsWithBank does.
  // Otherwise the item's two pointers stay as they were.
  if (links_.banks && links_.payees) {
    bank_ = FindBankByOutputCodeQuiet(*links_.banks, slot.u8(mesp::KODVYSTB));
    // Recipient code 0 means that the slot names no payee, so it is not searched for.
    payee_ = slot.i32(mesp::KODPRIJ) == 0 ? nullptr : links_.payees->FindByRecipientCode(slot.i32(mesp::KODPRIJ));
  }
}

void Type_MSO_obj::ReadDeviation(const TVetaMesp& slot) {
  record_.set(mso::KODULOZENY, slot.u16(mesp::KODODCH));
  const int code = slot.u16(mesp::KODODCH);
  // The code alone decides the kind: up to and including 1000 it is a day deviation, above that an
  // hour deviation. This is settled before the lookup and so holds for codes the list does not
  // know.
  SetTypPo(code <= 1000 ? kMsoDayDeviation : kMsoHourDeviation);
  SetEmployeeId(slot.i32(mesp::ID_ZAM));
  SetCostCentre(slot.i32(mesp::NAKLSTRED));
  SetEnteredBy(slot.u8(mesp::ZADAL));
  SetShared16(slot.u16(mesp::ZVLDNP));
  deviation_ = links_.deviations ? links_.deviations->FindByCode(static_cast<std::int16_t>(code)) : nullptr;
  // The slot holds whole hundredths of an hour: 815 becomes 8.15. ToSlot multiplies by 100 again
  // on the way back.
  SetHours(core::RoundReal(2, slot.i32(mesp::HOD) / 100.0));
  SetDays(slot.i16(mesp::DNU));
  SetFirstDay(slot.u8(mesp::DENZAC));
  SetLastDay(slot.u8(mesp::DENKON));
}

// Builds the slot from the item's present state. The fields common to the kinds are set first, and
// the switch adds those of the item's own kind.
TVetaMesp Type_MSO_obj::ToSlot() const {
  TVetaMesp slot;
  slot.set(mesp::ID_ZAM, EmployeeId());
  slot.set(mesp::NAKLSTRED, CostCentre());
  // The author written is the current user, not the one read with the item, so saving a list again
  // restamps its rows.
  slot.set(mesp::ZADAL, MonthlyItemAuthor());
  slot.set(mesp::SDIL16, Shared16());
  // A kept code wins only while no object is linked: a slot read with 305 and no definition 205
  // goes back as 305. With a definition, or with a kept code of 0, the code is worked out anew.
  // This is why entering a code through SetItemByKey first sets the kept one to 0.
  const std::uint16_t kept = record_.u16(mso::KODULOZENY);
  switch (TypPo()) {
    case kMsoWageItem:
      slot.set(mesp::KODMPOL, wage_item_ || kept == 0 ? static_cast<std::uint16_t>(WageItemNumber() + 100) : kept);
      slot.set(mesp::KC, Amount());
      break;
    case kMsoDeduction:
      slot.set(mesp::DRUHSRAZ, account_ || kept == 0 ? static_cast<std::uint16_t>(DeductionKind() + 200) : kept);
      slot.set(mesp::KC, Amount());
      // The bank code and the recipient code go into the slot as a pair. With one of the two
      // missing, neither is written.
      if (bank_ && payee_) {
        slot.set(mesp::KODVYSTB, bank_->OutputCode());
        slot.set(mesp::KODPRIJ, payee_->RecipientCode());
      }
      break;
    case kMsoDayDeviation:
    case kMsoHourDeviation:
      slot.set(mesp::KODODCH, deviation_ || kept == 0 ? static_cast<std::uint16_t>(DeviationCode()) : kept);
      // The file keeps hundredths of an hour; a half goes to the even
      // neighbour, as the files of every earlier version were written.
      slot.set(mesp::HOD, static_cast<std::int32_t>(std::nearbyint(Hours() * 100.0)));
      slot.set(mesp::DNU, Days());
      slot.set(mesp::DENKON, LastDay());
      slot.set(mesp::DENZAC, FirstDay());
      break;
    // An item without a known kind yields a slot with just the common fields and no code.
    default:
      break;
  }
  return slot;
}

// Gives code, first day, last day, hours and the shared number, with a semicolon after each. In
// the hours-and-minutes form the fraction turns into minutes: 8.25 hours become 8 + 0.6 * 0.25 =
// 8.15, read as 8 hours 15 minutes. Zero and negative hours are left as they are.
std::string Type_MSO_obj::ExportText(bool hours_and_minutes) const {
  double h = Hours();
  if (hours_and_minutes && h > 0) {
    const double whole = std::floor(h);
    // Worked out in extended precision like the text it feeds, not stored
    // as a 6-byte real first (which would print 8.14999999999418).
    h = static_cast<double>(core::RoundExtended(2, static_cast<long double>(whole) + 0.6L * (h - whole)));
  }
  return std::to_string(DeviationCode()) + ";" + std::to_string(FirstDay()) + ";" + std::to_string(LastDay()) +
         ";" + ShortestReal(h) + ";" + std::to_string(Shared16()) + ";";
}

std::string Type_MSO_obj::DeviationExportText() const { return ExportText(true); }
std::string Type_MSO_obj::DeviationExportTextDecimal() const { return ExportText(false); }

namespace {
namespace mso_items {

// Bundles the arguments of one GetItemByKey call, so that the entries of the key table can be
// lambdas without captures, stored as plain function pointers.
struct Get {
  Type_MSO_obj& m;
  std::string_view key;
  std::string& text;
  double& value;

  // Sets both outputs together, so that the number and its text cannot disagree.
  bool number(double v, std::string t) {
    value = v;
    text = std::move(t);
    return true;
  }
};

// The counterpart for SetItemByKey. The code starts at 0 and is filled by a conversion, so it says
// something about the text only after as_int or ValReal has run.
struct Set {
  Type_MSO_obj& m;
  std::string_view text;
  int code = 0;  // 0 while the text read as a number

  int as_int() { return core::ValIntBlankZero(core::TrimSpaces(text), code); }
};

}  // namespace mso_items
}  // namespace

// The key is looked up first in a table of this class's own items, then in the base class. An
// entry found in the table has the last word: when it answers false, the base class is not asked.
bool Type_MSO_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  using mso_items::Get;
  // The code object's items are its own; which object it is follows the
  // item's kind. A wage item's Kod is its number, not the definition's.
  static constexpr auto code_object_of = [](Get& g, bool wage_number) {
    Type_MSO_obj& m = g.m;
    switch (m.TypPo()) {
      case kMsoWageItem:
        // Without a linked definition the answer is false, and the outputs stay at the empty text
        // and 0 set before the lookup.
        if (!m.wage_item_) return false;
        if (wage_number) return g.number(m.WageItemNumber(), std::to_string(m.WageItemNumber()));
        return m.wage_item_->GetItemByKey(g.key, g.text, g.value);
      case kMsoDeduction:
        return m.account_ ? m.account_->GetItemByKey(g.key, g.text, g.value) : false;
      case kMsoDayDeviation:
      case kMsoHourDeviation:
        return m.deviation_ ? m.deviation_->GetItemByKey(g.key, g.text, g.value) : false;
      default:
        return false;
    }
  };
  static constexpr auto code_object = [](Get& g) { return code_object_of(g, false); };
  static constexpr auto of_master = [](Get& g) {
    // The employee's items come from the master record in the links. A list whose links carry none
    // answers false for them.
    return g.m.links_.master ? g.m.links_.master->GetItemByKey(g.key, g.text, g.value) : false;
  };
  static constexpr auto last_day = [](Get& g) {
    // Both Den and DenKo lead here, so an item shown with a single day shows its last one. The
    // text is padded to two places to line up in columns.
    return g.number(g.m.LastDay(), core::IntToStrPadLeft(" ", g.m.LastDay(), 2));
  };
  // Obdob, Verit and ZvlDN share one place: the kind decides which it is.
  static constexpr auto shared16 = [](Get& g) { return g.number(g.m.Shared16(), std::to_string(g.m.Shared16())); };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"Kod", [](Get& g) { return code_object_of(g, true); }},
      {"ZkrMP", code_object},
      {"DruhS", code_object},
      {"ZkrSr", code_object},
      {"OdKod", code_object},
      {"OdZkr", code_object},
      {"VOdK", code_object},
      {"bcKVy", [](Get& g) { return g.m.bank_ ? g.m.bank_->GetItemByKey(g.key, g.text, g.value) : false; }},
      {"PjKod", [](Get& g) { return g.m.payee_ ? g.m.payee_->GetItemByKey(g.key, g.text, g.value) : false; }},
      {"Jmeno", of_master},
      {"JmenoTituly", of_master},
      {"Y1a", of_master},
      {"Y1b", of_master},
      {"Y10d", of_master},
      {"DenZa", [](Get& g) { return g.number(g.m.FirstDay(), core::IntToStrPadLeft(" ", g.m.FirstDay(), 2)); }},
      {"DenKo", last_day},
      {"Den", last_day},
      {"Hod",
       [](Get& g) {
         // Two decimals, padded on the left to six places: 8.5 gives two spaces and 8.50, with a
         // comma where that is the program's separator.
         return g.number(g.m.Hours(), core::PadLeftToWidth(" ",
                                                           core::FormatRealFixed(0, 2, core::DecimalSeparator() == ',',
                                                                                 g.m.Hours()),
                                                           6));
       }},
      {"Dnu", [](Get& g) { return g.number(g.m.Days(), core::IntToStrPadLeft(" ", g.m.Days(), 3)); }},
      {"TypPo", [](Get& g) { return g.number(g.m.TypPo(), std::to_string(g.m.TypPo())); }},
      {"IDzam", [](Get& g) { return g.number(g.m.EmployeeId(), std::to_string(g.m.EmployeeId())); }},
      {"Obdob", shared16},
      {"Verit", shared16},
      {"ZvlDN", shared16},
  });
  // Longer keys are cut to the record system's limit before the search, so that a key matches by
  // its leading characters here and in the base class alike.
  if (key.size() > records::kMaxItemKeyChars) key = key.substr(0, records::kMaxItemKeyChars);
  // The outputs are cleared before an entry can fail, so that a caller does not go on with the
  // value of an earlier call.
  text.clear();
  value = 0;
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, key, text, value};
    return item->fn(get);
  }
  return records::Type_Data_obj::GetItemByKey(key, text, value);
}

// Takes an entered text into the item. Entering one of the codes Kod, DruhS or OdKod also sets the
// item's kind, so these decide how the item is later written.
bool Type_MSO_obj::SetItemByKey(std::string_view key, std::string_view text) {
  using mso_items::Set;
  // The master record's items are shown, never taken.
  static constexpr auto of_master = [](Set&) { return true; };
  static constexpr auto last_day = [](Set& s) {
    s.m.SetLastDay(static_cast<std::uint8_t>(s.as_int()));
    return true;
  };
  static constexpr auto shared16 = [](Set& s) {
    // A blank entry is a valid zero and is handled before the number is read.
    if (core::TrimSpaces(s.text).empty()) {
      s.m.SetShared16(0);
      return true;
    }
    const int v = s.as_int();
    // Refused before the cast: 65536 would otherwise wrap to 0. The stored number stays as it was.
    if (s.code != 0 || v < 0 || v > 65535) return false;
    s.m.SetShared16(static_cast<std::uint16_t>(v));
    return true;
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Set&)>({
      {"Jmeno", of_master},
      {"Y1a", of_master},
      {"Y1b", of_master},
      {"Kod",
       [](Set& s) {
         Type_MSO_obj& m = s.m;
         // The code read from the file has to go first. Otherwise, if the entered number has no
         // definition, ToSlot would write the old code back in place of the new entry.
         m.record_.set(mso::KODULOZENY, 0);
         m.SetTypPo(kMsoWageItem);
         const int n = s.as_int() & 0xFF;
         // Number 0 removes the definition. ToSlot then writes 0 + 100 = 100, which ReadWageItem
         // again reads as no definition.
         m.wage_item_ = m.links_.wage_items && n != 0 ? m.links_.wage_items->FindByNumber(n) : nullptr;
         return true;
       }},
      {"DruhS",
       [](Set& s) {
         Type_MSO_obj& m = s.m;
         // Cleared for the same reason as for a wage item. Without an account the slot then gets
         // the code 0 + 200 = 200.
         m.record_.set(mso::KODULOZENY, 0);
         m.SetTypPo(kMsoDeduction);
         m.account_ = m.links_.accounts ? m.links_.accounts->FindDeductionAccount(s.as_int() & 0xFF) : nullptr;
         return true;
       }},
      {"bcKVy",
       [](Set& s) {
         Type_MSO_obj& m = s.m;
         m.bank_ = m.links_.banks
                       ? FindBankByOutputCodeQuiet(*m.links_.banks, static_cast<std::uint8_t>(s.as_int()))
                       : nullptr;
         return true;
       }},
      {"PjKod",
       [](Set& s) {
         Type_MSO_obj& m = s.m;
         m.payee_ = m.links_.payees ? m.links_.payees->FindByRecipientCode(s.as_int()) : nullptr;
         return true;
       }},
      {"OdKod",
       [](Set& s) {
         Type_MSO_obj& m = s.m;
         m.record_.set(mso::KODULOZENY, 0);
         const int c = s.as_int();
         m.deviation_ = m.links_.deviations ? m.links_.deviations->FindByCode(static_cast<std::int16_t>(c)) : nullptr;
         // The kind follows the entered number and not the object found, with the same limit of
         // 1000 as in ReadDeviation.
         m.SetTypPo(c <= 1000 ? kMsoDayDeviation : kMsoHourDeviation);
         return true;
       }},
      {"DenZa",
       [](Set& s) {
         s.m.SetFirstDay(static_cast<std::uint8_t>(s.as_int()));
         return true;
       }},
      {"DenKo", last_day},
      {"Den", last_day},
      {"Dnu",
       [](Set& s) {
         s.m.SetDays(static_cast<std::int16_t>(s.as_int()));
         return true;
       }},
      {"Hod",
       [](Set& s) {
         s.m.SetHours(core::ValReal(core::TrimSpaces(s.text), s.code));
         return s.code == 0;
       }},
      {"Obdob", shared16},
      {"Verit", shared16},
      {"ZvlDN", shared16},
  });
  if (key.size() > records::kMaxItemKeyChars) key = key.substr(0, records::kMaxItemKeyChars);
  if (const auto* item = kItems.Find(key)) {
    // Built per call: the conversion code inside must start at 0 for each entry.
    Set set{*this, text};
    return item->fn(set);
  }
  return records::Type_Data_obj::SetItemByKey(key, text);
}

// ---- the stream --------------------------------------------------------------------

TMSOstream::TMSOstream(const std::string& path, const base::TOpenSpec& spec, std::int32_t record_length, int mode)
    : base::TExtFixedFileStream(path, spec, record_length), mode_(mode) {
  // In an item file the 29-byte label takes as much room as one row and is counted as a record. A
  // count of 1 therefore means a file without rows, and rows run from record 1 to the count less
  // 1.
  SetHeaderSize(kMonthlyHeaderLength);
}

std::unique_ptr<TMSOstream> TMSOstream::CreateForRead(const std::string& path, int open_mode, int mode) {
  return std::make_unique<TMSOstream>(path, base::TOpenSpec::ForRead(open_mode), kMonthlyEntryLength, mode);
}

std::unique_ptr<TMSOstream> TMSOstream::CreateForUpdate(const std::string& path, int open_mode, int mode) {
  return std::make_unique<TMSOstream>(path, base::TOpenSpec::ForUpdate(open_mode), kMonthlyEntryLength, mode);
}

// Mode 4 stands for the file of employee blocks with 1914-byte records, the other modes for item
// files with 29-byte rows. The length has to fit the mode, as record positions are worked out from
// it.
std::unique_ptr<TMSOstream> TMSOstream::CreateNew(const std::string& path, int create_mode, int mode) {
  return std::make_unique<TMSOstream>(path, base::TOpenSpec::ForNew(create_mode),
                                      mode == 4 ? kMonthlyRecordLength : kMonthlyEntryLength, mode);
}

// Opens the block file for shared reading and writing, whatever the mode of the list that asks for
// it.
std::unique_ptr<TMSOstream> TMSOstream::Create(const std::string& path) {
  return std::make_unique<TMSOstream>(path, base::TOpenSpec::ForSharedReadWrite(path, true), kMonthlyRecordLength, 4);
}

// Row n counts from 1, as record 0 is the label, so list item i belongs in row i + 1. A file error
// is shown here and reaches the caller as false.
bool TMSOstream::WriteItem(const Type_MSO_obj& item, std::int32_t n) {
  const TVetaMesp slot = item.ToSlot();
  try {
    return WriteRawRecord(slot.Span(), n);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// The position is the employee's record number in the master file, which the block file follows
// record for record.
TMonthlyReadResult TMSOstream::ReadEmployeeBlock(TDosMSORecord& out, std::int32_t position, bool lock) {
  return ReadMonthlyBlock(*this, out, position, lock);
}

bool TMSOstream::WriteEmployeeBlock(const TDosMSORecord& block, bool unlock) {
  return WriteMonthlyBlock(*this, block, unlock);
}

// The label is an 'M' label whatever letter is passed in. Plant number and period come from the
// company period. Without one, they stay as the label has them.
bool TMSOstream::WriteFileLabel(char kind_letter, bool release) {
  base::TFileLabel& label = EnsureLabel('M');
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    period->UpdateFileLabelPeriod(label);
    label.PlantNumber = period->PlantNumber();
  }
  // A year of 0 is replaced after the period has had its chance to fill it, so the order matters.
  if (label.Year == 0) label.Year = 2000;
  label.KindLetter = 'M';
  // Set to the header's length, 29, for both record lengths this stream is used with.
  label.RecordLength = static_cast<std::uint16_t>(GetHeaderSize());
  label.Byte(9) = 1;  // REZERVA2
  (void)kind_letter;
  return base::TExtFixedFileStream::WriteFileLabel('M', release);
}

// ---- the list ----------------------------------------------------------------------

TExtObjectListMSO::TExtObjectListMSO(int mode, master::TKmenStream* master_stream, const TMsoLinks& links)
    : mode_(mode), master_stream_(master_stream), links_(links) {
  InitSortFunctions();
}

// Outside mode 4 the item file is looked at once more and deleted when it has no rows left. A
// missing file simply comes into being again with the next LoadFile.
TExtObjectListMSO::~TExtObjectListMSO() {
  if (mode_ != 4) {
    // An item file whose rows have all been merged is removed.
    std::int32_t count = -1;
    // Nothing may escape from a destructor. A file that cannot be opened or counted leaves the
    // count at -1, which keeps the file.
    try {
      if (!stream_ && !GetFileName().empty() && std::filesystem::exists(GetFileName()))
        stream_ = TMSOstream::CreateForRead(GetFileName(), 0, mode_);
      if (stream_) count = stream_->GetRecordCount();
    } catch (const std::exception&) {
      count = -1;
    }
    // The list's own stream is closed before the removal, since an open file may resist being
    // deleted.
    CloseFile();
    // A count of 1 is the label alone. An empty file, with count 0, is not touched.
    if (count == 1) {
      std::error_code ec;
      std::filesystem::remove(GetFileName(), ec);
    }
  }
  CloseFile();
}

std::unique_ptr<TExtObjectListMSO> TExtObjectListMSO::CreateWageItems(master::TKmenStream* ms,
                                                                      TExtObjectListNazMPol* definitions) {
  return std::make_unique<TExtObjectListMSO>(1, ms, TMsoLinks{.wage_items = definitions});
}

std::unique_ptr<TExtObjectListMSO> TExtObjectListMSO::CreateWageItemsWithDeduction(
    master::TKmenStream* ms, TExtObjectListNazMPol* definitions) {
  // Mode 5 reads and saves like mode 1. In the merge a row also puts a deduction of the same
  // amount into the employee's block.
  return std::make_unique<TExtObjectListMSO>(5, ms, TMsoLinks{.wage_items = definitions});
}

std::unique_ptr<TExtObjectListMSO> TExtObjectListMSO::CreateDeductions(master::TKmenStream* ms,
                                                                       IDeductionAccounts* accounts) {
  return std::make_unique<TExtObjectListMSO>(2, ms, TMsoLinks{.accounts = accounts});
}

std::unique_ptr<TExtObjectListMSO> TExtObjectListMSO::CreateDeductionsWithBank(master::TKmenStream* ms,
                                                                               IDeductionAccounts* accounts,
                                                                               TExtObjectListBankyC* banks,
                                                                               TExtObjectListBankPrij* payees) {
  // Mode 6 uses the slots and the group of mode 2, but its items also resolve bank and payee.
  return std::make_unique<TExtObjectListMSO>(6, ms,
                                             TMsoLinks{.accounts = accounts, .banks = banks, .payees = payees});
}

std::unique_ptr<TExtObjectListMSO> TExtObjectListMSO::CreateDeviations(master::TKmenStream* ms,
                                                                       TExtObjectListOdchylky* deviations) {
  return std::make_unique<TExtObjectListMSO>(3, ms, TMsoLinks{.deviations = deviations});
}

std::unique_ptr<TExtObjectListMSO> TExtObjectListMSO::CreateForEmployee(master::TKmenStream* ms,
                                                                        const TMsoLinks& links) {
  return std::make_unique<TExtObjectListMSO>(4, ms, links);
}

// The position in the table is the sort index that callers pass to SortByIndex. The merge relies
// on index 1, so entries must not be reordered.
void TExtObjectListMSO::InitSortFunctions() {
  const auto as = [](core::TObject* o) { return static_cast<Type_MSO_obj*>(o); };
  const auto cmp = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
  const auto definition_number = [](Type_MSO_obj* r) {
    // Items without a definition count as number 0 and sort before the numbered ones.
    return r->WageItemDefinition() ? static_cast<int>(r->WageItemDefinition()->GetNumber()) : 0;
  };
  const auto deviation_key = [](Type_MSO_obj* r) {
    const int code = r->DeviationCode();
    // Codes 35 and 39 are given day 99, past the end of a month, so they follow the rest. Code 35
    // ending on day 10 gives {99, 35, first day} and comes after a code ending on day 31. The
    // array compares last day, then code, then first day.
    const int last = code == 35 || code == 39 ? 99 : r->LastDay();
    return std::array<int, 3>{last, code, r->FirstDay()};
  };
  sort_functions_ = {
      nullptr,
      [=](core::TObject* a, core::TObject* b) { return cmp(as(a)->SortValue(), as(b)->SortValue()); },
      [=](core::TObject* a, core::TObject* b) { return cmp(as(a)->FirstDay(), as(b)->FirstDay()); },
      [=](core::TObject* a, core::TObject* b) { return cmp(definition_number(as(a)), definition_number(as(b))); },
      [=](core::TObject* a, core::TObject* b) { return cmp(as(a)->Amount(), as(b)->Amount()); },
      [=](core::TObject* a, core::TObject* b) { return cmp(deviation_key(as(a)), deviation_key(as(b))); },
  };
}

// A file name once set stays in force. Until then the path follows from the mode and the period
// folder.
std::string TExtObjectListMSO::ItemFilePath() const {
  return GetFileName().empty() ? PeriodFile(MonthlyItemsFileName(mode_)) : GetFileName();
}

void TExtObjectListMSO::OpenForRead() {
  // The old stream is let go before the new one opens, so that the list does not stand in its own
  // way with two streams on one file. The other open methods do the same.
  CloseFile();
  stream_ = TMSOstream::CreateForRead(ItemFilePath(), 0, mode_);
}

void TExtObjectListMSO::CreateNewFile() {
  CloseFile();
  stream_ = TMSOstream::CreateNew(ItemFilePath(), 1, mode_);
}

void TExtObjectListMSO::OpenForWrite() {
  CloseFile();
  stream_ = TMSOstream::CreateForUpdate(ItemFilePath(), 1, mode_);
}

void TExtObjectListMSO::CloseFile() { stream_.reset(); }

void TExtObjectListMSO::WriteNewFileHeader() {
  if (stream_) (void)stream_->WriteFileLabel('M', false);
}

void TExtObjectListMSO::ReadSlotInto(Type_MSO_obj& item, const TVetaMesp& slot) const {
  // A list of one employee's block holds one kind, told by the code list it
  // links: the wage-item definitions, the deduction kinds or the deviations.
  const bool employee_wages = mode_ == 4 && links_.wage_items && !links_.accounts && !links_.deviations;
  const bool employee_deductions = mode_ == 4 && links_.accounts && !links_.wage_items && !links_.deviations;
  if (IsWageMode(mode_) || employee_wages) {
    item.ReadWageItem(slot);
  } else if (IsDeductionMode(mode_) || employee_deductions) {
    item.ReadDeduction(slot);
  } else {
    item.ReadDeviation(slot);
  }
}

// The filter sees the finished item together with the index it would get in the list. A rejected
// item is dropped, though ReadRows still keeps its raw bytes.
void TExtObjectListMSO::AddFromSlot(const core::TItemFilter& filter, const TVetaMesp& slot) {
  auto item = std::make_unique<Type_MSO_obj>(mode_, links_);
  ReadSlotInto(*item, slot);
  if (!filter || filter(item.get(), Count())) Add(std::move(item));
}

// Fetches the rows' raw bytes for comparison with those of the last load or save. The read-through
// scope covers the whole method, the count included.
std::string TExtObjectListMSO::StoredRows(TMSOstream& stream) {
  base::TReadThroughScope through(stream);
  const std::int32_t count = stream.GetRecordCount();
  // The label is taken off the count: 4 records give 3 rows, 87 bytes. The lower bound of 0 covers
  // an empty file, whose count of 0 would otherwise give a negative size.
  std::string rows(static_cast<std::size_t>(std::max(count - 1, 0)) * kMonthlyEntryLength, '\0');
  // One read of every row, from the file as it is now.
  if (!rows.empty()) stream.ReadAt(rows.data(), static_cast<std::int32_t>(rows.size()), stream.RecordOffset(1));
  return rows;
}

// Replaces the list's content with the rows of the file. On failure the list is left empty and the
// kept bytes are marked unknown, so a partial load cannot pass for the file's state.
bool TExtObjectListMSO::ReadRows(TMSOstream& stream) {
  Clear();
  loaded_rows_known_ = false;
  // A row cut off at the end is damage: it is neither loaded nor lost.
  if (!stream.CheckFileLength("měsíčních položek")) return false;
  // The stream was opened just now: its copy in memory is the file's.
  if (stream.GetRecordCount() > 0) (void)stream.ReadFileLabel('M', false);
  const std::int32_t count = stream.GetRecordCount();
  std::string rows;
  // Starts at 1 because record 0 is the label, and ends before the count because the count
  // includes it.
  for (std::int32_t n = 1; n < count; ++n) {
    TVetaMesp slot;
    if (!stream.ReadRawRecord(slot.Span(), n)) {
      Clear();
      return false;
    }
    // The bytes are gathered before the filter is applied. The comparison in
    // BeginEditOnCurrentFile is with the whole file and would fail if filtered rows were left out.
    rows.append(reinterpret_cast<const char*>(slot.Bytes().data()), kMonthlyEntryLength);
    AddFromSlot(load_filter_, slot);
  }
  loaded_rows_ = std::move(rows);
  loaded_rows_known_ = true;
  return true;
}

// Loads the list from its item file and, on success, leaves the file open for reading. The filter
// is kept for a reload when an edit begins.
core::LoadResult TExtObjectListMSO::LoadFile(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(nullptr) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  CloseFile();
  SetFileName(ItemFilePath());
  load_filter_ = std::move(filter);
  loaded_rows_known_ = false;
  try {
    if (!std::filesystem::exists(GetFileName())) {
      // A missing file is first created with a label alone and committed, so the reading below has
      // a file to open. The creating stream is closed before that.
      CreateNewFile();
      WriteNewFileHeader();
      if (!stream_->CommitRewrite()) return core::LoadResult::NotLoaded;
      CloseFile();
    }
    OpenForRead();
    if (!ReadRows(*stream_)) {
      CloseFile();
      return core::LoadResult::NotLoaded;
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    Clear();
    CloseFile();
    return core::LoadResult::NotLoaded;
  }
  return core::LoadResult::Loaded;
}

// Begins an edit and says how the list stands to the file: Current when the stored rows equal
// those kept, Reloaded when they differed and were read anew, Refused otherwise. The edit is begun
// before the comparison, so the rows are compared under the hold that the changes will use.
TExtObjectListMSO::TEditStart TExtObjectListMSO::BeginEditOnCurrentFile(bool changes_pending) {
  if (mode_ == 4) return TEditStart::Refused;
  if (!BeginEdit() || !stream_) return TEditStart::Refused;
  try {
    if (loaded_rows_known_ && StoredRows(*stream_) == loaded_rows_) return TEditStart::Current;
    // With unsaved changes the list is not reloaded, as that would throw them away. The edit is
    // then ended and refused.
    if (!changes_pending && ReadRows(*stream_)) return TEditStart::Reloaded;
  } catch (const base::TCommonException& e) {
    e.Show();
  }
  (void)EndEdit();
  return TEditStart::Refused;
}

void TExtObjectListMSO::SplitEmployeeBlock(const TDosMSORecord& block, const core::TItemFilter& wage_filter,
                                           const core::TItemFilter& deduction_filter,
                                           const core::TItemFilter& deviation_filter,
                                           std::unique_ptr<TExtObjectListMSO>& wage_items,
                                           std::unique_ptr<TExtObjectListMSO>& deductions,
                                           std::unique_ptr<TExtObjectListMSO>& deviations, bool load_wage_items,
                                           bool load_deductions, bool load_deviations) {
  // The three lists are created whatever the load flags say, so the caller gets empty lists rather
  // than null ones. Each is linked just to its own code list, because ReadSlotInto tells the kind
  // of a mode 4 list by that.
  deviations = CreateForEmployee(master_stream_, TMsoLinks{.master = links_.master, .deviations = links_.deviations});
  wage_items = CreateForEmployee(master_stream_, TMsoLinks{.master = links_.master, .wage_items = links_.wage_items});
  deductions = CreateForEmployee(master_stream_, TMsoLinks{.master = links_.master,
                                                           .accounts = links_.accounts,
                                                           .banks = links_.banks,
                                                           .payees = links_.payees});
  const auto fill = [&](TExtObjectListMSO& list, int group, const core::TItemFilter& filter, bool load) {
    if (!load) return;
    for (int p = 1; p <= kMonthlyGroupEntries; ++p) {
      const TVetaMesp slot = SlotAt(block, group, p);
      // Free slots are passed over, so an item's index in the list need not match its slot
      // position. Saving packs the items together from position 1.
      if (slot.IsFree()) continue;
      auto item = std::make_unique<Type_MSO_obj>(4, list.links_);
      if (group == kDeviationGroup) {
        item->ReadDeviation(slot);
      } else if (group == kWageGroup) {
        item->ReadWageItem(slot);
      } else {
        item->ReadDeduction(slot);
      }
      if (!filter || filter(item.get(), list.Count())) list.Add(std::move(item));
    }
  };
  fill(*deviations, kDeviationGroup, deviation_filter, load_deviations);
  fill(*wage_items, kWageGroup, wage_filter, load_wage_items);
  fill(*deductions, kDeductionGroup, deduction_filter, load_deductions);
}

// Reads the block of the employee in the links and splits it into three lists. The lists are made
// even when reading fails, so the result has to be checked before they are saved: empty lists
// would overwrite the employee's stored items.
core::LoadResult TExtObjectListMSO::LoadEmployeeItems(
    const core::TItemFilter& wage_filter, const core::TItemFilter& deduction_filter,
    const core::TItemFilter& deviation_filter, std::unique_ptr<TExtObjectListMSO>& wage_items,
    std::unique_ptr<TExtObjectListMSO>& deductions, std::unique_ptr<TExtObjectListMSO>& deviations,
    bool load_wage_items, bool load_deductions, bool load_deviations) {
  if (core::TExtObjectList::Load(nullptr) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  SetFileName(PeriodFile("MZ_MESP.DTA"));
  TDosMSORecord block{};
  TMonthlyReadResult read = TMonthlyReadResult::NotRead;
  if (links_.master) {
    try {
      auto stream = TMSOstream::Create(GetFileName());
      // Read without a lock. The stream lives only in this block, so the file is closed before any
      // message about a failed read is shown.
      read = stream->ReadEmployeeBlock(block, KmenFPos(*links_.master), false);
    } catch (const base::TCommonException& e) {
      e.Show();
    }
  }
  if (read == TMonthlyReadResult::NotRead) {
    // The employee's items stay empty rather than another block's or garbage.
    block.fill(0);
    if (links_.master)
      Show("Chyba", "Nelze načíst měsíční položky zaměstnance\r" + KmenItem(*links_.master, "Y1a") + " " +
                        links_.master->FullName(false));
  }
  SplitEmployeeBlock(block, wage_filter, deduction_filter, deviation_filter, wage_items, deductions, deviations,
                     load_wage_items, load_deductions, load_deviations);
  // A block that another user holds was still read, so ReadButLocked counts as loaded.
  return read == TMonthlyReadResult::NotRead ? core::LoadResult::NotLoaded : core::LoadResult::Loaded;
}

bool TExtObjectListMSO::BuildEmployeeBlock(std::int32_t position, TExtObjectListMSO* wage_items,
                                           TExtObjectListMSO* deductions, TExtObjectListMSO* deviations,
                                           TDosMSORecord& block) {
  // Starting from zeros means that a null list empties its group. PutEmployeeGroups called on a
  // block read earlier leaves that group as it was.
  block.fill(0);
  return PutEmployeeGroups(position, wage_items, deductions, deviations, block);
}

// Replaces the groups whose lists are given. The sizes are checked before anything is written, so
// a refusal for more than 22 items leaves the block unchanged.
bool TExtObjectListMSO::PutEmployeeGroups(std::int32_t position, TExtObjectListMSO* wage_items,
                                          TExtObjectListMSO* deductions, TExtObjectListMSO* deviations,
                                          TDosMSORecord& block) {
  for (TExtObjectListMSO* list : {wage_items, deductions, deviations})
    if (list && list->Count() > kMonthlyGroupEntries) return false;
  const auto put = [&](TExtObjectListMSO* list, int group) {
    if (!list) return;
    // The whole group is cleared first. With fewer items than before, the old ones would otherwise
    // remain in the slots behind the last new one.
    for (int p = 1; p <= kMonthlyGroupEntries; ++p) {
      const auto slot = BlockSlot(block, group, p);
      std::fill(slot.begin(), slot.end(), std::uint8_t{0});
    }
    for (int i = 0; i < list->Count(); ++i)
      PutSlot(block, group, i + 1, static_cast<Type_MSO_obj*>(list->Items(i))->ToSlot());
  };
  put(deviations, kDeviationGroup);
  put(wage_items, kWageGroup);
  put(deductions, kDeductionGroup);
  // WriteMonthlyBlock takes the place to write from this number inside the block, so a block
  // without it would not reach its employee.
  platform::ByteView(std::span<std::uint8_t>(block)).set(dosmso::CISVETY, position);
  return true;
}

// Writes the employee's complete block. A list passed as null empties its group in the file, so a
// caller that means to keep a group has to pass its items.
bool TExtObjectListMSO::WriteEmployeeItems(std::int32_t position, TMSOstream& stream, TExtObjectListMSO* wage_items,
                                           TExtObjectListMSO* deductions, TExtObjectListMSO* deviations) {
  TDosMSORecord block{};
  const bool ok = BuildEmployeeBlock(position, wage_items, deductions, deviations, block) &&
                  stream.WriteEmployeeBlock(block, false);
  if (!ok) Show("Chyba", "Nelze uložit do souboru měsíčních položek");
  return ok;
}

// Moves the rows of the item file into the employees' blocks, one row at a time from the last to
// the first. Each row is written to its block and then cut from the file, so that an interrupted
// merge leaves the rows not yet handled for another run.
void TExtObjectListMSO::MergeIntoEmployeeBlocks() {
  if (mode_ == 4) return;
  // Record r of the file stands for item r - 1 of the list, so the order produced here has to
  // agree with the order of the rows in the file.
  SortByIndex(1, -1, false);
  const int rows = Count();
  const auto row_text = [](int r) { return "Řádek č. " + std::to_string(r); };
  const auto who = [](master::Type_Kmen_obj& k) {
    return "Zaměstnanec " + KmenItem(k, "Y1a") + " : " + k.FullName(false);
  };

  // Every employee concerned is held before anything is written, so that
  // two merges never write into one employee's block at the same time.
  struct MasterLocks {
    master::TKmenStream* s;
    // Runs on every way out of the merge, so an early return, such as after a refused lock, also
    // frees the locks already taken.
    ~MasterLocks() {
      if (!s) return;
      s->SetReadThrough(false);
      s->UnlockAll();
    }
  } locks{master_stream_};
  if (master_stream_) master_stream_->SetReadThrough(true);
  if (master_stream_ && base::IsNetworkLockingOn()) {
    // Slot 0 stays free for the count's own read and write below.
    master_stream_->InitLockSlots(static_cast<std::size_t>(rows) + 1);
    for (int i = 0; i < rows; ++i) {
      master::Type_Kmen_obj* k = RecordAt(i)->Master();
      // Nothing will be written for these rows, so there is no record to hold. The main loop
      // reports and drops them.
      if (!k || k->Cancelled) continue;
      if (!master_stream_->LockRecordInSlot(static_cast<std::size_t>(i) + 1, KmenFPos(*k))) {
        Show("Info", "S daty již pracuje jiný uživatel, zkuste přihrát později", 'I');
        return;
      }
    }
  }

  std::unique_ptr<TMSOstream> blocks;
  std::unique_ptr<TMSOstream> own_items;
  // The rows merged are cut from the item file: what the list read from it
  // no longer tells whether someone else has changed it since.
  loaded_rows_known_ = false;
  // Points to whichever stream the rows are cut through: the one the list already holds, or one
  // opened for this merge. It stays null when there is no item file, and cutting then does
  // nothing.
  TMSOstream* items = nullptr;
  try {
    blocks = TMSOstream::Create(PeriodFile("MZ_MESP.DTA"));
    blocks->SetReadThrough(true);
    if (stream_ && stream_->IsWritable() && stream_->IsInEditMode()) {
      // The screen holds the item file for update: the merge cuts it
      // through that hold, so no other user writes it in between.
      items = stream_.get();
    } else {
      CloseFile();
      if (std::filesystem::exists(ItemFilePath())) own_items = TMSOstream::CreateForUpdate(ItemFilePath(), 0, mode_);
      items = own_items.get();
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    return;
  }
  // Truncating at record r drops that row and whatever follows it. With 5 rows the count is 6:
  // cutting row 5 leaves 5 records, the label and rows 1 to 4. A count of r or less means the row
  // is already gone.
  const auto cut_row = [&](int r) {
    if (!items || items->GetRecordCount() <= r) return true;
    try {
      if (!items->SeekRecord(r)) return false;
      items->TruncateAtPosition();
      return true;
    } catch (const base::TCommonException& e) {
      e.Show();
      return false;
    }
  };

  // The group says where PutSlot writes, the type what CountMonthlyItemEntries counts. The two
  // number the kinds differently, so both are needed.
  const int group = IsWageMode(mode_) ? kWageGroup : IsDeductionMode(mode_) ? kDeductionGroup : kDeviationGroup;
  const int type = IsWageMode(mode_) ? 1 : IsDeductionMode(mode_) ? 2 : 3;
  // Has to run from the end, because a row can be removed from the file only by shortening it.
  for (int i = rows - 1; i >= 0; --i) {
    const int r = i + 1;
    Type_MSO_obj* row = RecordAt(i);
    master::Type_Kmen_obj* k = row->Master();
    // Rows that cannot be merged are reported and still cut below. A failed read or write of a
    // block returns instead and keeps the row.
    if (!k) {
      Show("Chyba", row_text(r) + "nelze přihrát - není navázaný na konkrétního zaměstnance\rBude přeskočen a zrušen");
    } else if (k->Cancelled) {
      Show("Chyba", row_text(r) + " nelze přihrát\r" + who(*k) + " je ZRUŠEN\rBude přeskočen a zrušen");
    } else {
      const std::uint16_t fpos = KmenFPos(*k);
      TDosMSORecord block{};
      if (blocks->ReadEmployeeBlock(block, fpos, false) == TMonthlyReadResult::NotRead) {
        // The rows from here down stay in the item file for a later merge.
        Show("Chyba", row_text(r) + " nelze přihrát\r" + who(*k) +
                          "\rNelze načíst jeho měsíční položky, přihrávání je přerušeno");
        return;
      }
      int first_free = 0;
      // Type 4 counts the used slots of the three groups together for the master record. This call
      // comes first, because the next one has to leave its free position in first_free.
      const int filled = CountMonthlyItemEntries(block, 4, first_free);
      const int in_group = CountMonthlyItemEntries(block, type, first_free);
      int deduction_free = 0;
      const int deductions = mode_ == 5 ? CountMonthlyItemEntries(block, 2, deduction_free) : 0;
      // Both groups are checked before a slot is put, so in mode 5 a wage item cannot enter the
      // block without its deduction. Past these checks the free positions lie within 1 to 22.
      if (in_group >= kMonthlyGroupEntries) {
        Show("Chyba", row_text(r) + "nelze přihrát\r" + who(*k) +
                          "\rjiž má plný počet měsíčních položek: >= 22\rBude přeskočen a zrušen");
      } else if (mode_ == 5 && deductions >= kMonthlyGroupEntries) {
        Show("Chyba", row_text(r) + "nelze přihrát\r" + who(*k) +
                          "\rjiž má plný počet měsíčních srážkových položek: >= 22\rBude přeskočen a zrušen");
      } else {
        PutSlot(block, group, first_free, row->ToSlot());
        if (mode_ == 5) {
          TVetaMesp advance;
          advance.set(mesp::ID_ZAM, row->EmployeeId());
          advance.set(mesp::KC, row->Amount());
          advance.set(mesp::ZADAL, row->EnteredBy());
          advance.set(mesp::NAKLSTRED, row->CostCentre());
          // Read back by ReadDeduction, this is kind 221 - 200 = 21. The amount, employee and cost
          // centre are those of the wage row.
          advance.set(mesp::DRUHSRAZ, 221);
          PutSlot(block, kDeductionGroup, deduction_free, advance);
        }
        platform::ByteView(std::span<std::uint8_t>(block)).set(dosmso::CISVETY, fpos);
        // Written before the row is cut from the item file, so a failed write does not lose the
        // row.
        if (!blocks->WriteEmployeeBlock(block, false)) {
          Show("Chyba", row_text(r) + " nelze přihrát\r" + who(*k) + "\rpřihrávání je přerušeno");
          return;
        }
        if (master_stream_) {
          // Under the employee's lock only the count changes in the record as
          // the file holds it: its byte is written in place, the rest of the
          // record is neither read into memory nor written back.
          const std::uint8_t count = static_cast<std::uint8_t>(filled + (mode_ == 5 ? 2 : 1));
          try {
            master_stream_->WriteAt(&count, 1, master_stream_->RecordOffset(fpos) + master::kmen::MESP.offset);
          } catch (const base::TCommonException& e) {
            // The item is already in the block at this point, so a failure here is shown and the
            // row is still cut. Keeping it would merge it a second time.
            e.Show();
          }
        }
      }
    }
    // When the file cannot be shortened the merge stops, as cutting a row above would also take
    // this one along.
    if (!cut_row(r)) return;
  }
}

// Deletes each deduction that agrees with the image in employee, amount, shared number and kind.
// Cost centre, bank and payee are not compared. Says whether something was removed.
bool TExtObjectListMSO::RemoveMatchingDeduction(const Type_MSO_obj& image) {
  bool removed = false;
  // Runs from the end, so that a deletion does not shift the items still to be looked at.
  for (int i = Count() - 1; i >= 0; --i) {
    const auto* r = static_cast<Type_MSO_obj*>(Items(i));
    if (r->TypPo() != kMsoDeduction) continue;
    if (r->EmployeeId() == image.EmployeeId() && r->Amount() == image.Amount() &&
        r->Shared16() == image.Shared16() && r->DeductionKind() == image.DeductionKind()) {
      Delete(i);
      removed = true;
    }
  }
  return removed;
}

// An index outside the list brings a message and null. With 3 items, index 3 is reported as 2 < 3,
// the last valid index against the one asked for.
Type_MSO_obj* TExtObjectListMSO::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    Show("Chyba", "Počet prvků \"EOLMSO\" je menší než hledaný Index: " + std::to_string(Count() - 1) + " < " +
                      std::to_string(index));
    return nullptr;
  }
  return static_cast<Type_MSO_obj*>(Items(index));
}

// False also while no file is open or the stream has no label, so it tells about the file only
// after a load.
bool TExtObjectListMSO::LabelFlag() const {
  const base::TFileLabel* label = stream_ ? stream_->Label() : nullptr;
  return label && label->Byte(8) != 0;
}

// Saves through the stream that holds the file for update, so the hold is not given up between
// edits. The rows are staged, and until CommitRewrite succeeds a failure discards them.
bool TExtObjectListMSO::SaveThroughHeldStream() {
  TMSOstream& out = *stream_;
  std::string rows;
  try {
    out.BeginStagedRewrite();
    bool ok = out.WriteFileLabel('M', false);
    for (int i = 0; ok && i < Count(); ++i) {
      const auto* item = static_cast<Type_MSO_obj*>(Items(i));
      ok = out.WriteItem(*item, i + 1);
      const TVetaMesp slot = item->ToSlot();
      // Collects the bytes just written. They become the new basis for comparison, so that the
      // next edit does not take this save for another user's change.
      rows.append(reinterpret_cast<const char*>(slot.Bytes().data()), kMonthlyEntryLength);
    }
    // The file may have been longer before. With 3 items, records 1 to 3 are rows and the cut is
    // made at record 4.
    if (ok && out.SeekRecord(Count() + 1)) out.TruncateAtPosition();
    if (!ok || !out.CommitRewrite()) {
      out.DiscardRewrite();
      return false;
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    out.DiscardRewrite();
    return false;
  }
  // The new file lies at the path now: the stream takes it (with its share
  // mode) so that the next save is still made under the hold. When another
  // user came in between, the hold is gone and the file is let go.
  // (Ending the staged state lets the stream look at its path again.)
  out.DiscardRewrite();
  if (!out.RefreshIfReplaced()) CloseFile();
  // Set after the commit, since after a failed save the file still holds the rows known before.
  loaded_rows_ = std::move(rows);
  loaded_rows_known_ = true;
  return true;
}

bool TExtObjectListMSO::SaveAll() {
  if (mode_ == 4) return false;
  SetFileName(ItemFilePath());
  // With an edit under way the save has to go through the held stream. A second stream would work
  // past the hold.
  if (stream_ && stream_->IsWritable() && stream_->IsInEditMode()) return SaveThroughHeldStream();
  try {
    // The new file is staged whole and put in place in one step: a failed
    // save leaves the rows of before.
    auto out = TMSOstream::CreateNew(GetFileName(), 1, mode_);
    if (!out->WriteFileLabel('M', false)) return false;
    std::string rows;
    for (int i = 0; i < Count(); ++i) {
      const auto* item = static_cast<Type_MSO_obj*>(Items(i));
      if (!out->WriteItem(*item, i + 1)) return false;
      const TVetaMesp slot = item->ToSlot();
      rows.append(reinterpret_cast<const char*>(slot.Bytes().data()), kMonthlyEntryLength);
    }
    // The early returns above leave without this step, so the staged rows do not take the old
    // file's place.
    if (!out->CommitRewrite()) return false;
    loaded_rows_ = std::move(rows);
    loaded_rows_known_ = true;
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  return true;
}

// Rewrites the file in place from list index first onwards. With first = 2, rows 1 and 2 stay and
// item 2 goes to row 3. There is no staging here: after a failure the file ends before row first +
// 1.
bool TExtObjectListMSO::SaveFrom(int first) {
  if (mode_ == 4 || first < 0) return false;
  std::unique_ptr<TMSOstream> out;
  try {
    CloseFile();
    out = TMSOstream::CreateForUpdate(ItemFilePath(), 1, mode_);
    // An empty file needs its label first, because the rows are placed behind it.
    if (out->GetRecordCount() == 0 && !out->WriteFileLabel('M', false)) return false;
    for (int i = first; i < Count(); ++i) {
      if (!out->WriteItem(*static_cast<Type_MSO_obj*>(Items(i)), i + 1)) {
        // Only the rows before the failed one stay: no half-written tail.
        if (out->SeekRecord(first + 1)) out->TruncateAtPosition();
        return false;
      }
    }
    // Drops rows left over from a longer list: after going from 5 items to 3, the count 6 is above
    // 4 and the file is cut at record 4.
    if (out->GetRecordCount() > Count() + 1 && out->SeekRecord(Count() + 1)) out->TruncateAtPosition();
  } catch (const base::TCommonException& e) {
    e.Show();
    // The cut can fail for the same reason as the write. The first error has already been shown,
    // so a second one is passed over.
    try {
      if (out && out->SeekRecord(first + 1)) out->TruncateAtPosition();
    } catch (const base::TCommonException&) {
    }
    return false;
  }
  return true;
}

}  // namespace pel::payrolldata

/*
 * Decides which deductions a load keeps, ties the kept ones to their employees and supplies the
 * comparers the list sorts by. A load copies the selection, adds an employee look-up when a master
 * list is given and runs the filter on the records. The filter tests the record's own fields
 * first, then its creditor code or fund, and searches for the employee last. The sort keys read
 * employee items through the link the filter has set, so orders by name or department need a load
 * with a master list before them.
 */
#include "payrolldata/deductions/DeductionSelection.h"

#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/KmenLookup.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/taxamounts/Creditors.h"

namespace pel::payrolldata {

namespace {

bool IsFundKind(std::uint8_t kind) { return kind == 15 || kind == 24 || kind == 74; }

// The values 222 to 224, 228 and 229 name groups; another non-zero filter must equal the kind.
// Filter 224 takes kinds 51 to 55, while filter 24 falls to the default and takes kind 24 alone.
bool KindInFilter(std::uint8_t filter, std::uint8_t kind) {
  const auto in = [kind](std::initializer_list<int> kinds) {
    for (int k : kinds)
      if (k == kind) return true;
    return false;
  };
  switch (filter) {
    case 0: return true;
    case 222: return kind != 22;
    case 223: case 228: return in({1, 2, 11, 25, 27, 59});
    case 224: return kind >= 51 && kind <= 55;
    case 229: return in({1, 2, 11, 27, 55, 59});
    default: return kind == filter;
  }
}

// A missing fund list counts as "no fund", so both checks below then treat the creditor as an
// ordinary one. The null test has to stand before the search.
bool FundHasCode(std::uint8_t kind, std::uint16_t code, const TExtObjectListSpolFond* funds) {
  return IsFundKind(kind) && funds && funds->FindByFundCode(code) != nullptr;
}

// The funds are reached through the creditor list the deduction was made with; without that list
// the result is null, which FundHasCode accepts.
const TExtObjectListSpolFond* FundsOf(const Type_Srazky_obj& d) {
  return d.CreditorList() ? d.CreditorList()->GetFundList() : nullptr;
}

// ---- sort keys ----

std::string DeductionSelectionNum(std::int64_t v, int width) { return core::IntToStrPadLeft("0", v, width); }

Type_Srazky_obj& D(core::TObject* o) { return *static_cast<Type_Srazky_obj*>(o); }
// The record holds the number as signed 16 bits. The cast brings codes above 32767 back, so a
// stored -1 sorts as 65535 and not before zero.
std::uint16_t Creditor(core::TObject* o) { return static_cast<std::uint16_t>(D(o).CreditorNumber()); }
std::uint8_t DeductionSelectionKind(core::TObject* o) { return D(o).DeductionKind(); }
// The employee's items through the deduction, which asks its master record.
std::int64_t MasterNumber(core::TObject* o, std::string_view key) {
  // A deduction without an employee gets 0 here, which keeps the key at its full width.
  return D(o).Master() ? static_cast<std::int64_t>(D(o).ItemValue(key)) : 0;
}
std::string Name(core::TObject* o) {
  // Padding to 28 characters lets the field that follows start at the same column for short and
  // long names; an unlinked deduction gets 28 blanks.
  return core::PadRightToWidth(" ", D(o).Master() ? D(o).ItemText("Jmeno") : std::string(), 28);
}
std::int64_t FundType(core::TObject* o) {
  Type_Veritel_obj* creditor = D(o).Creditor();
  Type_SpolFond_obj* fund = creditor ? creditor->GetFund() : nullptr;
  return fund ? static_cast<std::int64_t>(fund->ItemValue("fTypP")) : 0;
}

using Key = std::string (*)(core::TObject*);

// Keyed, so a sort builds each deduction's key once: a key reads the master
// record's items by name and formats them.
core::TItemCompare Ordinal(Key key) {
  // Plain text comparison gives numeric order because the numbers are padded with zeros: "00002"
  // stands before "00010", whereas "2" would stand after "10".
  return core::TKeyedCompare{key, [](const std::string& a, const std::string& b) { return a.compare(b); }};
}
core::TItemCompare Czech(Key key) {
  // Keys with a name go through the collator, so that Čech comes after Cibulka.
  return core::TKeyedCompare{key, [](const std::string& a, const std::string& b) {
                               return core::SharedCzechCollator().compare(a, b);
                             }};
}

}  // namespace

bool DeductionCodeInSelection(std::uint16_t code, std::uint8_t flags) {
  using namespace deduction_codes;
  if (flags & kAll) return true;
  // The selected ranges add up. Codes 20001 to 20999 and 21001 to 29999 belong to no range, so
  // 25000 passes with kAll alone.
  return ((flags & kBelow10000) && code < 10000) || ((flags & k10000To19999) && code >= 10000 && code <= 19999) ||
         ((flags & k20000) && code == 20000) || ((flags & k21000) && code == 21000) ||
         ((flags & kFrom30000) && code >= 30000);
}

bool CreditorBelongsToFunds(std::uint8_t mode, std::uint8_t kind, std::uint16_t code,
                            const TExtObjectListSpolFond* funds) {
  // Code 0 is answered before the mode is looked at, so it raises no message even in a wrong mode.
  if (code == 0) return false;
  if (mode == 0) return FundHasCode(kind, code, funds);
  if (mode == 1) return false;
  core::InformOk("Interní chyba", "\"VeritelPatriFondy\" ... nepřípustná kombinace");
  return false;
}

// The opposite of CreditorBelongsToFunds in modes 0 and 1 only: in another mode both answer false
// for a non-zero code, and the deduction is rejected either way.
bool CreditorNotInFunds(std::uint8_t mode, std::uint8_t kind, std::uint16_t code,
                        const TExtObjectListSpolFond* funds) {
  if (code == 0) return true;
  if (mode == 0) return !FundHasCode(kind, code, funds);
  if (mode == 1) return true;
  core::InformOk("Interní chyba", "\"VeritelNepatriFondy\" ... nepřípustná kombinace");
  return false;
}

bool DeductionSelectionFilter(const TDeductionSelection& s, Type_Srazky_obj& d) {
  using namespace deduction_codes;
  if (s.bank_filter != 255 && d.BankOutputCode() != s.bank_filter) return false;
  // The extra filter runs before the kind, code and employee tests, so it also sees deductions
  // that are rejected afterwards.
  if (s.extra_filter && !s.extra_filter(&d, d.Position())) return false;
  const std::uint8_t kind = d.DeductionKind();
  if (!KindInFilter(s.kind_filter, kind)) return false;
  const auto code = static_cast<std::uint16_t>(d.CreditorNumber());
  // A fund flag replaces the code ranges instead of narrowing them: kFunds with kBelow10000
  // ignores the range. When both fund flags are set, kNotFunds wins.
  if (s.flags & kNotFunds) {
    if (!CreditorNotInFunds(s.link_mode, kind, code, FundsOf(d))) return false;
  } else if (s.flags & kFunds) {
    if (!CreditorBelongsToFunds(s.link_mode, kind, code, FundsOf(d))) return false;
  } else if (!DeductionCodeInSelection(code, s.flags)) {
    return false;
  }
  if (!s.master_list) return true;

  master::Type_Kmen_obj* employee = nullptr;
  if (s.lookup) {
    employee = s.link_mode == 1 ? s.lookup->ByPersonalNumber(d.PersonalNumber()) : s.lookup->ById(d.EmployeeId());
  } else {
    employee = s.link_mode == 1 ? s.master_list->FindByPersonalNumber(d.PersonalNumber(), s.index_list)
                                : s.master_list->FindById(d.EmployeeId(), s.index_list);
  }
  // With index_list -1 a deduction without an employee passes here and ends up with a null master,
  // unless attach is set.
  if (s.index_list >= 0 && !employee) return false;
  if (s.attach) {
    if (!employee) return false;
    auto* own = static_cast<TExtObjectListSrazky*>(employee->MonthDeductions());
    if (!own) {
      // A view: the loading list keeps owning the deduction.
      auto view = std::make_unique<TExtObjectListSrazky>(0, d.PayeeList(), d.BankList(), d.CreditorList());
      // Without this both lists would free the same deduction. The view's pointers hold only as
      // long as the loading list keeps its records.
      view->SetOwnsObjects(false);
      own = view.get();
      employee->SetMonthDeductions(std::move(view));
    }
    // An employee who already has a list keeps it, and the deduction is added there.
    own->AddRef(&d);
  }
  d.SetMaster(employee);
  return true;
}

// Each key joins its fields from the most to the least significant, at fixed widths: creditor 1234
// with kind 24 gives "0123400024". The empty first entry makes the sort number equal to the index.
std::vector<core::TItemCompare> DeductionSortFunctions() {
  return {
      nullptr,
      Ordinal([](core::TObject* o) { return DeductionSelectionNum(Creditor(o), 5) + DeductionSelectionNum(DeductionSelectionKind(o), 5); }),
      Ordinal([](core::TObject* o) { return DeductionSelectionNum(MasterNumber(o, "Y1a"), 6) + DeductionSelectionNum(DeductionSelectionKind(o), 5); }),
      Czech([](core::TObject* o) { return Name(o) + DeductionSelectionNum(DeductionSelectionKind(o), 5); }),
      Ordinal([](core::TObject* o) { return DeductionSelectionNum(Creditor(o), 5) + DeductionSelectionNum(MasterNumber(o, "Y1a"), 6); }),
      Czech([](core::TObject* o) { return DeductionSelectionNum(Creditor(o), 5) + Name(o); }),
      Czech([](core::TObject* o) { return DeductionSelectionNum(MasterNumber(o, "Y1b"), 6) + Name(o) + DeductionSelectionNum(DeductionSelectionKind(o), 5); }),
      Czech([](core::TObject* o) { return DeductionSelectionNum(Creditor(o), 5) + DeductionSelectionNum(DeductionSelectionKind(o), 5) + Name(o); }),
      Ordinal([](core::TObject* o) {
        return DeductionSelectionNum(MasterNumber(o, "Y1b"), 6) + DeductionSelectionNum(MasterNumber(o, "Y1a"), 6) + DeductionSelectionNum(DeductionSelectionKind(o), 5);
      }),
      Ordinal([](core::TObject* o) { return DeductionSelectionNum(Creditor(o), 5) + DeductionSelectionNum(DeductionSelectionKind(o), 5) + DeductionSelectionNum(MasterNumber(o, "Y1a"), 6); }),
      Ordinal([](core::TObject* o) {
        // The kind stands before "Y1a", so one creditor's deductions within a "Y1b" value are
        // grouped by kind first and by employee second.
        return DeductionSelectionNum(Creditor(o), 5) + DeductionSelectionNum(MasterNumber(o, "Y1b"), 6) + DeductionSelectionNum(DeductionSelectionKind(o), 5) + DeductionSelectionNum(MasterNumber(o, "Y1a"), 6);
      }),
      Czech([](core::TObject* o) {
        return DeductionSelectionNum(Creditor(o), 5) + DeductionSelectionNum(MasterNumber(o, "Y1b"), 6) + DeductionSelectionNum(DeductionSelectionKind(o), 5) + Name(o);
      }),
      Ordinal([](core::TObject* o) { return DeductionSelectionNum(FundType(o), 2) + DeductionSelectionNum(DeductionSelectionKind(o), 5) + DeductionSelectionNum(MasterNumber(o, "Y1a"), 6); }),
      Czech([](core::TObject* o) { return DeductionSelectionNum(MasterNumber(o, "Y59b"), 6) + Name(o) + DeductionSelectionNum(DeductionSelectionKind(o), 5); }),
  };
}

// The deduction list's loads and sorts through the selection: defined here, so
// that the list itself knows nothing of it.
void TExtObjectListSrazky::InitSortFunctions() { sort_functions_ = DeductionSortFunctions(); }

namespace {
// The selection with its employees' look-up, built once for the load.
TDeductionSelection WithLookup(const TDeductionSelection& selection) {
  TDeductionSelection s = selection;
  // A look-up the caller brought along is kept. It must match the master list and index list of
  // the selection, since the filter then asks it alone.
  if (s.master_list && !s.lookup) s.lookup = std::make_shared<const master::TKmenLookup>(s.master_list, s.index_list);
  return s;
}
}  // namespace

core::LoadResult TExtObjectListSrazky::LoadWithSelection(const TDeductionSelection& s) {
  // The filter holds its own copy of the selection, with the look-up made before the first record
  // is read. Banks are chosen by bank_filter, hence false for bank_only.
  return LoadSelected([selection = WithLookup(s)](core::TObject* d, int) {
    return DeductionSelectionFilter(selection, *static_cast<Type_Srazky_obj*>(d));
  }, false);
}

}  // namespace pel::payrolldata

// The table view's loaders of companion lists: banks, funds, creditors and
// deductions, the holiday draw, the wage-item table and the average
// earnings. Per-employee records are linked to the rows through a look-up
// by employee ID built once per load, so a load over ten thousand
// employees reads each file once and never searches the rows per record.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenLookup.h"
#include "master/kmen/MasterParams.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/insured_persons.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/accounting/premium_overview.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/average/average_period_check.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/courses/Courses.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/userdata/UserDataDefinitions.h"
#include "platform/dialogs/dialog_host.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/engine/U_WTIF.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

#include <functional>

namespace pel::tableview {

namespace {

// A list that cannot be read stays empty after its message; the loaders
// that need it go on with what they have, as with a list that loaded empty.
template <class List>
void LoadOrTell(List& list, const core::TItemFilter& filter = {}) {
  // The load result is dropped on purpose: a caller sees a list that was not read as an empty one.
  // Exceptions of other types are not caught here and go on to the caller. With no filter given,
  // an empty one is passed on.
  try {
    (void)list.Load(filter);
  } catch (const base::TCommonException& e) {
    e.Show();
  }
}

// A companion list the shared table of the run may keep (its switch of the
// global state object): while the virtual master is in use the list is read
// once into the shared table and every other view refers to its records.
// The switch is off while the shared table reads it, so that the shared
// table's own loader reads the file. False when the list is not served so.
// The shared table a view takes the companion list of a switch from, or
// nullptr when it reads its own.
TExtTableIndexFilter* SharedListSource(const TExtTableIndexFilter* self, bool base::TGlobal::*cache) {
  base::TGlobal* g = base::Global();
  TExtTableIndexFilter* shared = SharedMasterView();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const bool anonymous = sp != nullptr && sp->GetRunMode() == static_cast<int>(base::RunMode::AnonymData);
  // The null test of the global object comes first because the tests after it read its fields. A
  // view that is itself the shared table gets nullptr, otherwise it would refer to its own
  // records. A run with anonymous data reads its own lists as well.
  if (g == nullptr || !g->UseVirtualMaster || !g->VirtualMasterLoaded || !(g->*cache) || shared == nullptr ||
      shared == self || anonymous)
    return nullptr;
  return shared;
}

// The shared table's own loading of its lists of a switch: with the switch
// off its loaders read the files.
void FillSharedLists(bool base::TGlobal::*cache, const std::function<void()>& load) {
  // Both callers' paths get here only after SharedListSource has seen the switch on, so setting it
  // on again afterwards restores its former state. While it is off, SharedListSource answers
  // nullptr for this switch, even to loaders called from within `load`.
  base::TGlobal* g = base::Global();
  g->*cache = false;
  try {
    load();
  } catch (...) {
    // The switch is restored for an exception of whatever type before it is passed on; otherwise
    // the later views of the run would stop using the shared lists.
    g->*cache = true;
    throw;
  }
  g->*cache = true;
}

// A list that refers to the records of the shared table's list (those the
// filter accepts; all without one).
template <class List>
void ReferToRecords(List& mine, const List& theirs, const core::TItemFilter& accept = {}) {
  // Set before the first record is added. This list must not free the records when it goes, since
  // they belong to the shared table, and so it must not be used after that table has dropped them.
  mine.SetOwnsObjects(false);
  for (int i = 0; i < theirs.Count(); ++i)
    if (!accept || accept(theirs.Items(i), i)) mine.AddRef(theirs.Items(i));
}

template <class List>
bool ReferToSharedList(const TExtTableIndexFilter* self, std::unique_ptr<List>& mine,
                       std::unique_ptr<List> TExtTableIndexFilter::*member, bool base::TGlobal::*cache,
                       const std::function<void(List&)>& load) {
  TExtTableIndexFilter* shared = SharedListSource(self, cache);
  if (shared == nullptr) return false;
  // A reference to the shared table's own member, so what is loaded below stays there for the next
  // view. The first view to ask pays for the reading; later ones find the pointer set and just
  // refer to the records.
  std::unique_ptr<List>& theirs = shared->*member;
  if (!theirs)
    FillSharedLists(cache, [&] {
      theirs = std::make_unique<List>();
      load(*theirs);
    });
  mine = std::make_unique<List>();
  ReferToRecords(*mine, *theirs);
  return true;
}

}  // namespace

// ---- banks, funds, creditors ---------------------------------------------------------

void TExtTableIndexFilter::EnsureBankCodes() {
  if (EOLBankyC) return;
  auto list = std::make_unique<payrolldata::TExtObjectListBankyC>();
  LoadOrTell(*list);
  // Tested again because the load itself may have put a list in place meanwhile. That one is kept
  // and the local list is dropped.
  if (!EOLBankyC) EOLBankyC = std::move(list);
}

void TExtTableIndexFilter::EnsureBankOrderLists(std::uint8_t flag) {
  // Both lists come from one place: the payees point at their payers. The
  // archive payees are never the shared table's.
  if (flag == 0 && !EOLBankPrik && !EOLBankPrij) {
    // Tried only while neither list exists, so that payees taken from the shared table are never
    // combined with payers this view read itself. The inner call on the shared table cannot come
    // back here, because a table is never its own source.
    if (TExtTableIndexFilter* shared = SharedListSource(this, &base::TGlobal::CacheBankConnections)) {
      if (!shared->EOLBankPrik || !shared->EOLBankPrij)
        FillSharedLists(&base::TGlobal::CacheBankConnections, [shared] { shared->EnsureBankOrderLists(0); });
      // The shared table may hold archive payees from an earlier call. Then nothing is taken over
      // and both lists are read below.
      if (shared->EOLBankPrik && shared->EOLBankPrij && !shared->EOLBankPrij->IsArchive()) {
        EOLBankPrik = std::make_unique<payrolldata::TExtObjectListBankPrik>();
        ReferToRecords(*EOLBankPrik, *shared->EOLBankPrik);
        // Built over this view's own payer list, which by now refers to the shared payer records;
        // the payer list therefore has to be filled first.
        EOLBankPrij = std::make_unique<payrolldata::TExtObjectListBankPrij>(EOLBankPrik.get(), false);
        ReferToRecords(*EOLBankPrij, *shared->EOLBankPrij);
        return;
      }
    }
  }
  // The payers come before the payees, whose constructor takes the payer list. A payee list that
  // already exists is kept whatever the flag says, so the flag counts only in the call that
  // creates it.
  if (!EOLBankPrik) {
    EOLBankPrik = std::make_unique<payrolldata::TExtObjectListBankPrik>();
    LoadOrTell(*EOLBankPrik);
  }
  if (!EOLBankPrij) {
    EOLBankPrij = std::make_unique<payrolldata::TExtObjectListBankPrij>(EOLBankPrik.get(), flag != 0);
    LoadOrTell(*EOLBankPrij);
  }
}

void TExtTableIndexFilter::OwnBankOrderLists() {
  // A list that does not own its objects is one that ReferToRecords filled. When neither is of
  // that kind there is nothing to do, and the switch of the run stays as it is.
  const bool payers_shared = EOLBankPrik && !EOLBankPrik->OwnsObjects();
  const bool payees_shared = EOLBankPrij && !EOLBankPrij->OwnsObjects();
  if (!payers_shared && !payees_shared) return;
  // Turned off before the files are read, and left off: from here on SharedListSource gives no
  // bank connections to other views either, so they read the files and do not refer to the older
  // shared records.
  if (base::TGlobal* g = base::Global()) g->CacheBankConnections = false;
  // The list objects stay (other lists of the view point at them); only
  // what they hold becomes their own. The payees are read over the payers
  // just read.
  if (payers_shared) {
    // The order matters. Clearing while the list does not own its objects lets go of the shared
    // records without freeing them; after SetOwnsObjects(true) the same call would free records
    // that the shared table still uses.
    EOLBankPrik->Clear();
    EOLBankPrik->SetOwnsObjects(true);
    LoadOrTell(*EOLBankPrik);
  }
  if (payees_shared) {
    EOLBankPrij->Clear();
    EOLBankPrij->SetOwnsObjects(true);
    LoadOrTell(*EOLBankPrij);
  } else if (EOLBankPrij) {
    // Reached when the payers were shared and the payees were already this view's own. The payer
    // records those payees point at have just been replaced, so the links must be set again.
    EOLBankPrij->RelinkPayers();
  }
}

void TExtTableIndexFilter::EnsureFundLists(bool onlyActive) {
  // The fund codes, bank codes and payees must exist before the fund list, because its constructor
  // takes all three. Once the fund list is there a later call leaves it alone, even when that call
  // asks for the other setting of onlyActive.
  if (!EOLFondyC) {
    EOLFondyC = std::make_unique<payrolldata::TExtObjectListFondyC>();
    LoadOrTell(*EOLFondyC);
  }
  EnsureBankCodes();
  EnsureBankOrderLists(0);
  if (!EOLSpolFond) {
    if (TExtTableIndexFilter* shared = SharedListSource(this, &base::TGlobal::CacheFundConnections)) {
      // The shared table keeps every fund; a view that wants the active ones
      // refers to those. Such a list is only read: the fund screens edit
      // lists of their own.
      if (!shared->EOLSpolFond)
        FillSharedLists(&base::TGlobal::CacheFundConnections, [shared] { shared->EnsureFundLists(false); });
      if (shared->EOLSpolFond) {
        EOLSpolFond = std::make_unique<payrolldata::TExtObjectListSpolFond>(EOLBankPrij.get(), EOLFondyC.get(),
                                                                           EOLBankyC.get());
        // The active funds are picked out here, while referring, and not while reading. One shared
        // list can thus serve both the views that want every fund and those that want the active
        // ones.
        ReferToRecords(*EOLSpolFond, *shared->EOLSpolFond,
                       onlyActive ? core::TItemFilter(payrolldata::FilterActiveFund) : core::TItemFilter{});
        return;
      }
    }
  }
  if (!EOLSpolFond) {
    EOLSpolFond =
        std::make_unique<payrolldata::TExtObjectListSpolFond>(EOLBankPrij.get(), EOLFondyC.get(), EOLBankyC.get());
    LoadOrTell(*EOLSpolFond, onlyActive ? core::TItemFilter(payrolldata::FilterActiveFund) : core::TItemFilter{});
  }
}

void TExtTableIndexFilter::EnsureCreditorList() {
  // Called before the test for an existing list, so the funds are in place in either case. The
  // creditor list is built over this fund list and must be freed before it.
  EnsureFundLists(true);
  if (EOLVeritel) return;
  EOLVeritel = std::make_unique<payrolldata::TExtObjectListVeritel>(EOLSpolFond.get());
  LoadOrTell(*EOLVeritel);
}

// ---- levies --------------------------------------------------------------------------

void TExtTableIndexFilter::EnsureLevyLists(std::uint8_t flags) {
  EnsureBankCodes();
  EnsureBankOrderLists(0);
  // The flags are bits: 1 asks for the health insurers and their levies, 2 for the social levies,
  // and 3 for both (3 & 1 = 1, 3 & 2 = 2). With 0 only the bank lists are made ready.
  if ((flags & 1) != 0) {
    if (!EOLPojistovna) {
      EOLPojistovna = std::make_unique<payrolldata::TExtObjectListPojistovna>();
      LoadOrTell(*EOLPojistovna);
    }
    // Comes after the insurer list, which its constructor takes along with the payees and bank
    // codes.
    if (!EOLOdvodZdrPoj) {
      EOLOdvodZdrPoj = std::make_unique<payrolldata::TExtObjectListOdvodZdrPoj>(EOLBankPrij.get(), EOLBankyC.get(),
                                                                             EOLPojistovna.get());
      LoadOrTell(*EOLOdvodZdrPoj);
    }
  }
  if ((flags & 2) != 0 && !EOLOdvodSocPoj) {
    EOLOdvodSocPoj = std::make_unique<payrolldata::TExtObjectListOdvodSocPoj>(EOLBankPrij.get(), EOLBankyC.get());
    LoadOrTell(*EOLOdvodSocPoj);
  }
}

void TExtTableIndexFilter::CreatePayeeList(std::uint8_t bankFilter, bool skipOwnBank) {
  if (!EOLUcSraz) EnsureDeductionAccountLists(1);
  EnsureBankCodes();
  EnsureBankOrderLists(0);
  // Made anew in each call, unlike the lists of the Ensure methods, because both arguments go into
  // its constructor. Pointers into the former list are no longer valid after this line.
  EOLOdvody.reset();
  EOLOdvody = std::make_unique<payrolldata::TExtObjectListOdvody>(EOLUcSraz.get(), EOLBankPrij.get(), EOLBankyC.get(),
                                                                  bankFilter, skipOwnBank);
  LoadOrTell(*EOLOdvody);
}

bool TExtTableIndexFilter::LoadPaymentOverview(bool createWhenMissing, const core::TItemFilter& filter) {
  EnsureLevyLists(1);
  EOLPrehledPlatPoj.reset();
  EOLPrehledPlatPoj = std::make_unique<payrolldata::TExtObjectListPrehledPlatPoj>();
  payrolldata::TExtObjectListPrehledPlatPoj& list = *EOLPrehledPlatPoj;
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  const std::string path = start ? start->GetPremiumPaymentsOverviewFilePath() : std::string();
  // The path is tested for being empty because there may be no start parameters. Without a path
  // nothing is read or created and the caller gets an empty list.
  if (!path.empty() && std::filesystem::exists(path)) {
    LoadOrTell(list, filter);
    for (int i = 0; i < list.Count(); ++i) {
      payrolldata::Type_PrehledPlatPoj_obj* r = list.RecordAt(i);
      std::string text;
      double code = 0;
      (void)r->GetItemByKey("P_PojK", text, code);
      // The code arrives as a double. The range test must come before the cast, since converting a
      // value outside 0 to 65535 to a 16-bit number is undefined in C++. A record with such a code
      // gets no insurer.
      if (EOLOdvodZdrPoj && code >= 0 && code <= 65535)
        r->AttachInsurer(EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(code)));
    }
  } else if (createWhenMissing && !path.empty()) {
    // The file name is given explicitly so that the new file is created at the path just tested.
    // It is closed after a failed creation too.
    list.SetFileName(path);
    try {
      list.CreateNewFile();
    } catch (const base::TCommonException& e) {
      e.Show();
    }
    list.CloseFile();
  }
  return true;
}

// ---- accounting ----------------------------------------------------------------------

void TExtTableIndexFilter::EnsureWageItems2() {
  if (EOLNazMPol2) return;
  // One function serves both ways of loading, so the shared list and a view's own list are read
  // with the same mode and hold the same items.
  const auto load = [](payrolldata::TExtObjectListNazMPol& list) {
    list.SetLoadMode(2);
    LoadOrTell(list);
  };
  if (ReferToSharedList<payrolldata::TExtObjectListNazMPol>(this, EOLNazMPol2, &TExtTableIndexFilter::EOLNazMPol2,
                                                            &base::TGlobal::CacheWageItemNames, load))
    return;
  EOLNazMPol2 = std::make_unique<payrolldata::TExtObjectListNazMPol>();
  load(*EOLNazMPol2);
}

void TExtTableIndexFilter::EnsureUnits() {
  if (EOLNazUt) return;
  // With the virtual master in use the list refers to the shared one; on
  // the shared table itself its load has put the shared list in place.
  auto list = std::make_unique<payrolldata::TExtObjectListNazUt>();
  LoadOrTell(*list);
  if (!EOLNazUt) EOLNazUt = std::move(list);
}

void TExtTableIndexFilter::EnsureAccountingCentres() {
  EnsureUnits();
  if (EOLZuctSk) return;
  // Stays false when the company parameter cannot be read; after the message the centres are still
  // loaded, in the ordinary way.
  bool special = false;
  try {
    special = params::CompanyParams().IsParamP125Five();
  } catch (const base::TCommonException& e) {
    e.Show();
  }
  EOLZuctSk = std::make_unique<payrolldata::TExtObjectListZuctSk>(EOLNazUt.get(), special ? 1 : 0);
  LoadOrTell(*EOLZuctSk);
}

void TExtTableIndexFilter::ReplaceCostCentres(std::unique_ptr<payrolldata::TExtObjectListNazUt> centres) {
  // The deduction accounts and accounting centres point into the old list,
  // and the monthly items of open screens and of the listed employees into
  // those: dropping any of them would leave pointers into freed lists. The
  // old list lives as long as the view; lists made from now on take the new.
  const bool pointed_into = EOLUcSraz || EOLZuctSk || EOLOdvody || EOLMzZuct || EOLMzZuctSk;
  // When none of these five lists has been made, the old list is not kept and the assignment below
  // frees it at once.
  if (pointed_into) Retain(EOLNazUt);
  EOLNazUt = std::move(centres);
}

void TExtTableIndexFilter::ReplacePayrollCodeTable(std::unique_ptr<payrolldata::TExtObjectListExtMzdyCis> functions) {
  // Kept without asking who points into it. The old table stays in memory until FreeRetainedLists,
  // so each reload adds one more list to those the view holds.
  Retain(EOLExtCis);
  EOLExtCis = std::move(functions);
}

void TExtTableIndexFilter::ReplacePlacesOfWork(std::unique_ptr<payrolldata::TExtObjectListMvpZuj> places) {
  Retain(EOLMvpZuj);
  EOLMvpZuj = std::move(places);
}

void TExtTableIndexFilter::ReplaceEmployeeGroups(std::unique_ptr<records::TExtObjectListSkupZam> groups) {
  Retain(EOLSkupZam);
  EOLSkupZam = std::move(groups);
}

namespace {

// A fresh read of a list; none when its file cannot be read (its own
// message, or the exception's, has told why).
template <class List, class... Args>
std::unique_ptr<List> ReadAnew(Args&&... args) {
  // The opposite of LoadOrTell: a list that was not fully loaded is thrown away and the caller
  // gets nullptr. The reload methods put a list into the view only after this has succeeded, so a
  // failed reload leaves the view with what it had.
  auto list = std::make_unique<List>(std::forward<Args>(args)...);
  try {
    if (list->Load({}) == core::LoadResult::Loaded) return list;
  } catch (const base::TCommonException& e) {
    e.Show();
  }
  return nullptr;
}

}  // namespace

bool TExtTableIndexFilter::ReloadCostCentres() {
  auto centres = ReadAnew<payrolldata::TExtObjectListNazUt>();
  if (!centres) return false;
  // The code list is built before the swap, so the view never holds new centres without one.
  centres->BuildCodeList(true);
  ReplaceCostCentres(std::move(centres));
  return true;
}

bool TExtTableIndexFilter::ReloadPayrollCodeTable() {
  auto functions = ReadAnew<payrolldata::TExtObjectListExtMzdyCis>(1);
  if (!functions) return false;
  functions->BuildCodeList();
  ReplacePayrollCodeTable(std::move(functions));
  return true;
}

bool TExtTableIndexFilter::ReloadPlacesOfWork() {
  auto places = ReadAnew<payrolldata::TExtObjectListMvpZuj>();
  if (!places) return false;
  places->BuildCodeList();
  ReplacePlacesOfWork(std::move(places));
  return true;
}

bool TExtTableIndexFilter::ReloadEmployeeGroups() {
  auto groups = ReadAnew<records::TExtObjectListSkupZam>();
  if (!groups) return false;
  ReplaceEmployeeGroups(std::move(groups));
  return true;
}

bool TExtTableIndexFilter::ReloadBankRecipients() {
  // Payers and recipients are both read before either member is touched. If the second read fails,
  // the new payers are dropped and the old pair, whose parts point at each other, stays together.
  auto payers = ReadAnew<payrolldata::TExtObjectListBankPrik>();
  if (!payers) return false;
  // The recipients hold the payers they pay through.
  const bool archive = EOLBankPrij && EOLBankPrij->IsArchive();
  auto recipients = ReadAnew<payrolldata::TExtObjectListBankPrij>(payers.get(), archive);
  if (!recipients) return false;
  recipients->FillPickTexts();
  // Kept in the order they were made over each other: they go latest first.
  Retain(EOLBankPrik);
  Retain(EOLBankPrij);
  // Moving the pointer does not move the list, so the address the new recipients took from
  // `payers` stays valid.
  EOLBankPrik = std::move(payers);
  EOLBankPrij = std::move(recipients);
  return true;
}

bool TExtTableIndexFilter::ReloadCreditors() {
  EnsureBankCodes();
  EnsureBankOrderLists(0);
  auto funds = ReadAnew<payrolldata::TExtObjectListFondyC>();
  if (!funds) return false;
  // Three lists are built as a chain: the pension funds over the new funds and the present bank
  // lists, then the creditors over the pension funds. Until the last of them is loaded the view
  // keeps its old chain.
  auto pension_funds = std::make_unique<payrolldata::TExtObjectListSpolFond>(EOLBankPrij.get(), funds.get(),
                                                                               EOLBankyC.get());
  // Loaded here and not through ReadAnew because that helper passes no filter, and the active
  // funds alone are wanted. The failures are handled the same way: a message for an exception, and
  // no change to the view.
  try {
    if (pension_funds->Load(core::TItemFilter(payrolldata::FilterActiveFund)) != core::LoadResult::Loaded) return false;
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  auto creditors = ReadAnew<payrolldata::TExtObjectListVeritel>(pension_funds.get());
  if (!creditors) return false;
  creditors->FillNumberCodeList();
  // Retained in the order of the chain, so FreeRetainedLists, which takes the latest first, frees
  // the creditors before the funds they point into.
  Retain(EOLFondyC);
  Retain(EOLSpolFond);
  Retain(EOLVeritel);
  EOLFondyC = std::move(funds);
  EOLSpolFond = std::move(pension_funds);
  EOLVeritel = std::move(creditors);
  return true;
}

// Taken from the back one at a time because the order matters: a later list may point into an
// earlier one. Clearing the vector in one call would not do, as the standard does not fix the
// order in which its elements are destroyed.
void TExtTableIndexFilter::FreeRetainedLists() {
  while (!retained_lists_.empty()) retained_lists_.pop_back();
}

void TExtTableIndexFilter::EnsureWageItemAccounting() {
  // These three calls make the lists whose addresses the constructor below takes. They run even
  // when EOLMzZuct exists, and then cost no more than the tests for lists already there.
  EnsureWageItems2();
  EnsureAccountingCentres();
  EnsureLevyLists(1);
  if (EOLMzZuct) return;
  EOLMzZuct =
      std::make_unique<payrolldata::TExtObjectListMzZuct>(EOLZuctSk.get(), EOLOdvodZdrPoj.get(), EOLNazMPol2.get());
  LoadOrTell(*EOLMzZuct);
}

void TExtTableIndexFilter::EnsureWageItemAccountingPerCentre() {
  // The list per centre is built over EOLMzZuct, so that one comes first here and goes last in
  // ReleaseCompanionLists.
  EnsureWageItemAccounting();
  if (EOLMzZuctSk) return;
  EOLMzZuctSk = std::make_unique<payrolldata::TExtObjectListMzZuctSk>(EOLMzZuct.get());
  LoadOrTell(*EOLMzZuctSk);
}

// ---- courses -------------------------------------------------------------------------

void TExtTableIndexFilter::EnsureCourseList(int kind) {
  // Other kinds are rejected before a list is made, so the view is unchanged when this throws.
  if (kind != 3 && kind != 4) throw core::RangeError("Kurzy: druh seznamu " + std::to_string(kind));
  // The course kinds (list 5) and the firms (list 8) are personnel code
  // lists, read from the personnel folder.
  if (!EOLCis5) {
    EOLCis5 = std::make_unique<payrolldata::TExtObjectListPersCis>(5);
    LoadOrTell(*EOLCis5);
  }
  if (!EOLCis8) {
    EOLCis8 = std::make_unique<payrolldata::TExtObjectListPersCis>(8);
    LoadOrTell(*EOLCis8);
  }
  if (EOLKurs) return;
  // The master rows are handed over for kind 3 and not for kind 4. A course list that is already
  // there is kept, also when it was made for the other kind.
  EOLKurs = std::make_unique<payrolldata::TExtObjectListKurs>(0, kind, EOLCis5.get(), EOLCis8.get(),
                                                              kind == 3 ? EOLKmen.get() : nullptr);
  LoadOrTell(*EOLKurs);
}

// ---- deductions ----------------------------------------------------------------------

void TExtTableIndexFilter::LoadDeductions(int sortNo, int kind, std::uint8_t optionA, std::uint8_t optionB,
                                          std::uint8_t optionC, bool withBanks, bool newData, std::uint8_t optionD,
                                          const core::TItemFilter& filter, int optionE) {
  // Without this flag the constructor below gets whatever bank and creditor lists the view has at
  // the moment, which may be none.
  if (withBanks) {
    EnsureBankCodes();
    EnsureBankOrderLists(0);
    EnsureCreditorList();
  }
  // Kind 2 goes into EOLSrazky2, or into EOLSrazky when newData is set; kind 3 goes into
  // EOLSrazky3 and the other kinds into EOLSrazky. Kinds 0 and 1 therefore share one place, and
  // the one loaded first keeps it until ReleaseDeductionLists.
  std::unique_ptr<payrolldata::TExtObjectListSrazky>* slot = &EOLSrazky;
  if (kind == 2 && !newData) slot = &EOLSrazky2;
  else if (kind == 3) slot = &EOLSrazky3;
  // A filled place ends the call: neither the selection nor the sort order of this call is applied
  // to the list that is there.
  if (*slot) return;
  *slot = std::make_unique<payrolldata::TExtObjectListSrazky>(kind, EOLBankPrij.get(), EOLBankyC.get(),
                                                              EOLVeritel.get());
  payrolldata::TExtObjectListSrazky& list = **slot;
  const payrolldata::TDeductionSelection selection{.kind_filter = optionA,
                                                   .bank_filter = optionB,
                                                   .flags = optionC,
                                                   .master_list = EOLKmen.get(),
                                                   .index_list = optionE,
                                                   .extra_filter = filter,
                                                   .attach = optionD != 0};
  if (kind == 2 && !newData && !std::filesystem::exists(list.GetFileName())) {
    // The list of the new month starts as an empty file of its own.
    try {
      list.CreateNewFile();
    } catch (const base::TCommonException& e) {
      e.Show();
    }
    list.CloseFile();
  } else {
    (void)list.LoadWithSelection(selection);
  }
  if (sortNo > 0) list.SortByIndex(sortNo, -1, true);
}

// The form without newData passes false for it, so kind 2 goes into EOLSrazky2 here. The two forms
// differ by one argument in the middle, so a call has to be checked by its number of arguments.
void TExtTableIndexFilter::LoadDeductions(int sortNo, int kind, std::uint8_t optionA, std::uint8_t optionB,
                                          std::uint8_t optionC, bool withBanks, std::uint8_t optionD,
                                          const core::TItemFilter& filter, int optionE) {
  LoadDeductions(sortNo, kind, optionA, optionB, optionC, withBanks, false, optionD, filter, optionE);
}

void TExtTableIndexFilter::ReleaseDeductionLists() {
  // Employees' own deduction lists refer to the records of the lists freed
  // here: they go first.
  if (EOLKmen && (EOLSrazky || EOLSrazky2 || EOLSrazky3)) {
    for (int i = 0; i < EOLKmen->Count(); ++i)
      if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(i)) e->SetMonthDeductions(nullptr);
  }
  EOLSrazky.reset();
  EOLSrazky2.reset();
  EOLSrazky3.reset();
}

void TExtTableIndexFilter::LoadDeductionsByType(int type, std::uint8_t option) {
  EnsureBankCodes();
  // Freed from the users down: the deductions point at the creditors, those at the funds and those
  // at the fund codes. LoadDeductions then builds the chain again because it is called with banks.
  ReleaseDeductionLists();
  EOLVeritel.reset();
  EOLSpolFond.reset();
  EOLFondyC.reset();
  struct Choice {
    int type, kind;
    // optionC stands before optionA in this table, the reverse of the parameter order. Type 8 thus
    // means kind 0 with optionC 32 and optionA 222.
    std::uint8_t optionC, optionA;
  };
  static constexpr Choice kChoices[] = {{0, 2, 16, 0}, {1, 0, 32, 0}, {2, 1, 32, 0}, {8, 0, 32, 222}, {9, 0, 32, 22}};
  for (const Choice& c : kChoices) {
    if (c.type != type) continue;
    // newData is true, so each of the five types ends in EOLSrazky, also type 0 with its kind 2. A
    // type that is not in the table leaves the view with the deduction lists freed and none
    // loaded.
    LoadDeductions(1, c.kind, c.optionA, option, c.optionC, true, true, 0, {}, -1);
    return;
  }
}

void TExtTableIndexFilter::EmployeeBankAccountText(master::Type_Kmen_obj& employee, std::string& text) const {
  namespace kmen = master::kmen;
  namespace sr_row = master::sr_row;
  text.clear();
  if (!EOLBankPrij) return;
  // The loop does not stop at a hit, so with several fitting rows the last one whose payee is
  // found gives the text. With no such row the text stays empty.
  for (int i = kmen::SR.first; i <= kmen::SR.last(); ++i) {
    if (employee.m().u8(master::Member(kmen::SR, i, sr_row::DRUH)) != 99) continue;
    if (employee.m().u8(master::Member(kmen::SR, i, sr_row::ZAPIS)) != 22) continue;
    const payrolldata::Type_BankPrij_obj* payee =
        EOLBankPrij->FindByRecipientCode(employee.m().i16(master::Member(kmen::SR, i, sr_row::PRIJEMCE)));
    if (payee == nullptr) continue;
    const std::string prefix = payee->Prefix();
    std::string bank = std::to_string(payee->BankCode());
    // The bank code is a number and loses its leading zeros, which are put back here: 100 becomes
    // "0100". With prefix "19" and account "2000" the text is "19-2000/0100"; with an empty prefix
    // or "0" it is "2000/0100".
    if (bank.size() < 4) bank.insert(0, 4 - bank.size(), '0');
    text = (prefix.empty() || prefix == "0" ? std::string() : prefix + "-") + payee->Account() + "/" + bank;
  }
}

// ---- holiday draw -----------------------------------------------------------------------

bool TExtTableIndexFilter::LoadHolidayDraw(int indexNo) {
  // Cleared before the list is replaced, because the map holds plain pointers to the records of
  // the old list.
  holiday_draws_.clear();
  EOLCerpDov = std::make_unique<payrolldata::TExtObjectListCerpDov>();
  payrolldata::TExtObjectListCerpDov& list = *EOLCerpDov;
  try {
    list.OpenForRead();
    const int rows = RowCount(indexNo);
    for (int r = 0; r < rows; ++r) {
      master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
      if (e == nullptr) continue;
      auto draw = std::make_unique<payrolldata::Type_CerpDov_obj>();
      // The record is read at the employee's own position in the master file, so both files must
      // keep their records in the same order. The ID comparison below proves this for each row.
      if (list.Stream()->ReadRecord(*draw, e->FPos()) != 0) {
        holiday_draws_.clear();
        list.CloseFile();
        return false;
      }
      if (draw->EmployeeId() != e->EmployeeId()) {
        std::string name, number;
        double value = 0;
        (void)e->GetItemByKey("Jmeno", name, value);
        (void)e->GetItemByKey("Y1a", number, value);
        platform::show_message("Interní chyba",
                               "V soubor Čerpání dovolené je na pozici záznamu: \r" + name + " (" + number +
                                   " )\r" + "záznam zaměstnance s ID :" + std::to_string(draw->EmployeeId()),
                               'E');
        // After a failure the map is empty and HolidayDrawOf answers nullptr for everyone,
        // including the rows already read. Those records stay in EOLCerpDov until it is replaced
        // or released.
        holiday_draws_.clear();
        list.CloseFile();
        return false;
      }
      draw->SetMaster(e);
      // The address is noted before the list takes ownership in the next line, which leaves `draw`
      // empty. The map never frees a record.
      holiday_draws_[e] = draw.get();
      list.Add(std::move(draw));
    }
    list.CloseFile();
    return true;
  } catch (const std::exception&) {
    holiday_draws_.clear();
    list.CloseFile();
    // A draw that could not be read is no draw: the caller must not go on
    // as if every row had its record.
    platform::show_message("Chyba", "Nelze otevřít nebo načíst ze souboru Čerpání dovolené", 'E');
    return false;
  }
}

// The look-up goes by the address of the row object and not by the employee ID, so another object
// for the same employee finds nothing.
payrolldata::Type_CerpDov_obj* TExtTableIndexFilter::HolidayDrawOf(const master::Type_Kmen_obj& employee) const {
  const auto it = holiday_draws_.find(&employee);
  return it == holiday_draws_.end() ? nullptr : it->second;
}

payrolldata::Type_KmenPromProVypPrumerZaObdobi_obj* TExtTableIndexFilter::AverageOf(
    const master::Type_Kmen_obj& employee) const {
  // The values belong to the map. The pointer is valid until PrepareAverages runs again or the
  // companion lists are released.
  const auto it = averages_.find(&employee);
  return it == averages_.end() ? nullptr : it->second.get();
}

// ---- premium rebates and the master-data change log ----------------------------------

bool TExtTableIndexFilter::LoadChangeNotices(std::int32_t listYear, bool strict, const core::TItemFilter& filter,
                                             bool withPrevious, int indexNo) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // The month before is looked for within the same year, so month 1 has none and month 5 takes the
  // file of month 4. The list is tried again while it is empty.
  if (withPrevious && start != nullptr && start->GetMonth() > 1 &&
      (!EOLHlaseniZmenP || EOLHlaseniZmenP->Count() == 0)) {
    base::TParamSpust_obj previous(*start);
    // Set on a copy, so the period of the running program does not change.
    previous.SetPeriod(static_cast<std::uint8_t>(start->GetMonth() - 1), start->GetState());
    const std::string path = previous.GetHlaspCurrentFilePath();
    if (std::filesystem::exists(path)) {
      EOLHlaseniZmenP = std::make_unique<payrolldata::TExtObjectListHlaseniZmen>(listYear);
      EOLHlaseniZmenP->SetFileName(path);
      LoadOrTell(*EOLHlaseniZmenP, filter);
    }
  }
  EnsureLevyLists(1);
  if (!OLHrOzZamS) OLHrOzZamS = std::make_unique<payrolldata::TObjectListHrOzZamS>();
  // The year and the filter count only when the list is first read. The links below are set again
  // in each call, so they follow the current rows.
  if (!EOLHlaseniZmen) {
    EOLHlaseniZmen = std::make_unique<payrolldata::TExtObjectListHlaseniZmen>(listYear);
    LoadOrTell(*EOLHlaseniZmen, filter);
  }
  const master::TKmenLookup employees(EOLKmen.get(), indexNo);
  bool all = true;
  for (int i = 0; i < EOLHlaseniZmen->Count(); ++i) {
    payrolldata::Type_HlaseniZmen_obj* notice = EOLHlaseniZmen->RecordAt(i);
    const payrolldata::TWVetaHlaseniZmen& r = notice->Record();
    if (EOLOdvodZdrPoj) notice->SetInsurerRecord(EOLOdvodZdrPoj->FindByInsurerCode(r.Poj));
    if (r.KodZmeny != 0 && r.KodZmeny != ' ') notice->SetChangeCodeRecord(OLHrOzZamS->FindByCode(r.KodZmeny));
    // In strict mode such a notice is left without its master record and makes the result false,
    // even if its ID would be found. Otherwise the look-up by ID alone decides.
    if (strict && (r.IDZam == 0 || r.IndikZavedMinMes != 0)) {
      all = false;
      continue;
    }
    master::Type_Kmen_obj* e = employees.ById(r.IDZam);
    if (e != nullptr) notice->SetMasterRecord(e);
    else all = false;
  }
  return all;
}

void TExtTableIndexFilter::LoadSickPayCompensation(bool yearly, int firstMonth, int lastMonth, int indexNo) {
  // Read once: a later call with other months works with the cases already there until
  // ReleaseSickPayCompensation has dropped them.
  if (!EOLNahrPN2) {
    EOLNahrPN2 = std::make_unique<payrolldata::TExtObjectListNahrPN>(yearly);
    try {
      (void)EOLNahrPN2->LoadMonths({}, firstMonth, lastMonth);
    } catch (const base::TCommonException& e) {
      e.Show();
    }
  }
  // The cases grouped by employee once, so that each row takes its own
  // without a pass over every case.
  std::unordered_map<std::int32_t, std::vector<payrolldata::Type_NahrPN_obj*>> cases;
  for (int i = 0; i < EOLNahrPN2->Count(); ++i) {
    auto* c = static_cast<payrolldata::Type_NahrPN_obj*>(EOLNahrPN2->Items(i));
    cases[c->EmployeeId()].push_back(c);
  }
  // An employee without cases is given a table made from this empty list, which replaces whatever
  // table the row had from an earlier load.
  const std::vector<payrolldata::Type_NahrPN_obj*> none;
  const int rows = EOLKmen ? RowCount(indexNo) : 0;
  for (int r = 0; r < rows; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
    if (e == nullptr) continue;
    const auto it = cases.find(e->EmployeeId());
    e->SetSickPayCases(payrolldata::MonthTableOfCases(it != cases.end() ? it->second : none, e), true);
  }
}

void TExtTableIndexFilter::ReleaseSickPayCompensation(int indexNo) {
  // The rows let go of their tables first, then the cases are freed. The index number should cover
  // at least the rows that were given tables; the release of the whole view passes -1.
  const int rows = EOLKmen ? RowCount(indexNo) : 0;
  for (int r = 0; r < rows; ++r)
    if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo)) e->SetSickPayCases(nullptr, true);
  EOLNahrPN2.reset();
}

bool TExtTableIndexFilter::LoadPremiumRebates(std::int32_t listYear, const core::TItemFilter& filter, int indexNo) {
  if (!EOLSezSlevZamPVPOJ) {
    EOLSezSlevZamPVPOJ = std::make_unique<payrolldata::TExtObjectListSezSlevZamPVPOJ>(listYear);
    LoadOrTell(*EOLSezSlevZamPVPOJ, filter);
  }
  if (!OLDuvodSlevaPoj) OLDuvodSlevaPoj = std::make_unique<payrolldata::TObjectListDuvodSlevaPoj>();
  // Made once for the whole loop, so linking a rebate costs one look-up by ID and no pass over the
  // rows.
  const master::TKmenLookup employees(EOLKmen.get(), indexNo);
  bool all = true;
  for (int i = 0; i < EOLSezSlevZamPVPOJ->Count(); ++i) {
    payrolldata::Type_SezSlevZamPVPOJ_obj* rebate = EOLSezSlevZamPVPOJ->RecordAt(i);
    const char reason = rebate->Record().DuvodSlevy;
    // A blank reason is shown as "-", which names no reason.
    const std::string code = reason == 0 || reason == ' ' ? std::string("-") : std::string(1, reason);
    rebate->SetReasonRecord(OLDuvodSlevaPoj->FindByCode(code));
    master::Type_Kmen_obj* e = employees.ById(rebate->EmployeeId());
    if (e != nullptr) rebate->SetMasterRecord(e);
    else all = false;
  }
  return all;
}

// ---- wage items and average earnings -------------------------------------------------------

void TExtTableIndexFilter::EnsureWageItems(std::uint8_t loadMode) {
  if (EOLNazMPol) return;
  auto list = std::make_unique<payrolldata::TExtObjectListNazMPol>();
  list->SetLoadMode(loadMode);
  LoadOrTell(*list);
  // Tested again after the load for the same reason as in EnsureBankCodes. The load mode counts
  // only in the call that creates the list.
  if (!EOLNazMPol) EOLNazMPol = std::move(list);
}

void TExtTableIndexFilter::PrepareAverages(const payrolldata::Type_PromProVypPrumerZaObdobi_obj& periods,
                                           int indexNo) {
  // The former values are freed here, so pointers handed out by AverageOf before this call must no
  // longer be used. The master rows must be loaded, as each value is computed from its row.
  averages_.clear();
  const int rows = RowCount(indexNo);
  for (int r = 0; r < rows; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
    if (e == nullptr) continue;
    auto values = std::make_unique<payrolldata::Type_KmenPromProVypPrumerZaObdobi_obj>();
    values->Compute(periods, *e, payrolldata::WageListValueReaderOf(*e));
    averages_[e] = std::move(values);
  }
}

// ---- wage history ----------------------------------------------------------------------

bool TExtTableIndexFilter::PrepareWageHistory(bool withPersonal, std::uint8_t mode, int indexNo) {
  if (!EOLKmen) return false;
  if (!EOLExtCis) {
    auto functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
    // Unlike the Ensure methods, a list that did not load is not kept: the method answers false
    // and leaves the member empty, so the next call tries the file again.
    if (functions->Load({}) != core::LoadResult::Loaded) return false;
    EOLExtCis = std::move(functions);
  }
  if (withPersonal && !EOLPers && !LoadPersonalData(false, true, -1)) return false;
  if (!EOLNazMPol) {
    auto items = std::make_unique<payrolldata::TExtObjectListNazMPol>();
    if (items->Load({}) != core::LoadResult::Loaded) return false;
    EOLNazMPol = std::move(items);
  }
  // Set before the filling starts. If that stops halfway, ReleaseCompanionLists still takes the
  // histories off the rows before it frees the code lists used for them.
  wage_history_loaded_ = true;
  return payrolldata::FillWageHistory(*EOLKmen, !withPersonal, mode, indexNo, EOLExtCis.get(), EOLNazMPol.get());
}

bool TExtTableIndexFilter::CompletePayHistory() {
  if (!EOLKmen) return true;
  const int n = EOLKmen->Count();
  EOLKmen->ProgressBegin("Doplnění: Mzdový a platový vývoj", 0, n);
  for (int i = 0; i < n; ++i) {
    EOLKmen->ProgressStep(std::to_string(i) + " / " + std::to_string(n), i);
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i);
    // A row without a history, or with one of another type, gives nullptr from the cast and is
    // passed over.
    auto* history = e ? dynamic_cast<payrolldata::TExtObjectListMZVHist*>(e->SalaryHistory()) : nullptr;
    if (history) (void)history->RecordCurrentMonth();
  }
  EOLKmen->ProgressEnd();
  return true;
}

// ---- end of the view -------------------------------------------------------------------

void TExtTableIndexFilter::ReleaseCompanionLists() {
  // Monthly records this view hung on the rows refer to the code lists
  // freed below: they go first.
  if (monthly_loaded_ && EOLKmen) {
    for (int i = 0; i < EOLKmen->Count(); ++i)
      if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(i)) payrolldata::FreeMonthlyItemLists(*e);
  }
  monthly_loaded_ = false;
  if (wage_history_loaded_ && EOLKmen) {
    for (int i = 0; i < EOLKmen->Count(); ++i)
      if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(i)) e->SetSalaryHistory(nullptr);
  }
  wage_history_loaded_ = false;
  // The map goes before EOLCerpDov further down, which owns the records it points at.
  holiday_draws_.clear();
  ReleaseUserData();
  EOLNastVystCiz.reset();
  EOLMvpZuj.reset();
  EOLZarucMzd.reset();
  averages_.clear();
  // The rows' case tables point into the cases: they go with them.
  if (EOLNahrPN2) ReleaseSickPayCompensation(-1);
  ReleaseTaxPayments();
  EOLMSO5.reset();
  EOLMSO4.reset();
  EOLMSO3.reset();
  EOLMSO2.reset();
  EOLMSO1.reset();
  EOLSeznamPoj.reset();
  // The courses were built over both code lists, so they are freed before them. The same rule,
  // users before what they use, orders the rest of this sequence and must be kept when a list is
  // added.
  EOLKurs.reset();
  EOLCis8.reset();
  EOLCis5.reset();
  EOLHlaseniZmenP.reset();
  EOLHlaseniZmen.reset();
  OLHrOzZamS.reset();
  EOLPrehledPlatPoj.reset();
  EOLMzZuctSk.reset();
  EOLMzZuct.reset();
  EOLZuctSk.reset();
  // Points at the deduction accounts, payees and bank codes, all of which are freed later in this
  // method.
  EOLOdvody.reset();
  EOLOdvodSocPoj.reset();
  EOLOdvodZdrPoj.reset();
  EOLPojistovna.reset();
  EOLSezSlevZamPVPOJ.reset();
  OLDuvodSlevaPoj.reset();
  EOLCerpDov.reset();
  // Also takes the deduction lists off the employees, and has to run before the creditors and
  // payees go.
  ReleaseDeductionLists();
  EOLVeritel.reset();
  EOLSpolFond.reset();
  EOLFondyC.reset();
  // Payees before payers, since the payee list was built over the payer list.
  EOLBankPrij.reset();
  EOLBankPrik.reset();
  EOLBankyC.reset();
  EOLUcSraz.reset();
  EOLNazUt.reset();
  EOLOdchylky.reset();
  EOLExtCis.reset();
  EOLNazMPol.reset();
  EOLNazMPol2.reset();
  // Comes last because lists freed above may point into a retained one, as accounting centres do
  // into a unit list that ReplaceCostCentres has kept.
  FreeRetainedLists();
}

}  // namespace pel::tableview

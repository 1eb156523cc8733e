#pragma once
// The employee table view: the in-memory table from which list screens and
// reports take their rows. A row is one employee of the view's employee
// list, seen through one of that list's index lists (-1 the list itself).
// Around the employee list the view owns the record lists its loaders fill;
// descendant views compute columns of their own and pass the rest on.
//
// The loaders fill the employee list either from the period's files or from
// the shared master view (one view of the whole master file and its wage
// sheets built once per run), whose records the copied views only refer to.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "core/recordlist/TPoleObj.h"
#include "records/dfd/Data_obj.h"
#include "tableview/engine/EmployeeChoiceRows.h"

namespace pel::base {
class AppContext;
}

namespace pel::records {
class TExtObjectListSkupZam;
}  // namespace pel::records

namespace pel::master {
class TExtObjectListKmen;
class TExtObjectListPers;
class TKmenStream;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::payrolldata {
class TExtObjectListBankPrij;
class TExtObjectListBankPrik;
class TExtObjectListBankyC;
class TExtObjectListCerpDov;
class TExtObjectListDanFin;
class TExtObjectListRZD;
class TExtObjectListUzivData;
class Type_UzivData_obj;
class Type_DanFin_obj;
class Type_CerpDov_obj;
class Type_KmenPromProVypPrumerZaObdobi_obj;
class TExtObjectListFondyC;
class TExtObjectListNazMPol;
class TExtObjectListNazUt;
class TExtObjectListOdchylky;
class TExtObjectListSeznamPoj;
class TExtObjectListSezSlevZamPVPOJ;
class TWageSheetsOnDemand;
class TKeptSheetHeads;
class TExtObjectListPojistovna;
class TExtObjectListOdvodZdrPoj;
class TExtObjectListOdvodSocPoj;
class TExtObjectListOdvody;
class TExtObjectListPrehledPlatPoj;
class TExtObjectListHlaseniZmen;
class TExtObjectListNahrPN;
class TExtObjectListZuctSk;
class TExtObjectListCis;
class TExtObjectListKurs;
class TExtObjectListMzZuct;
class TExtObjectListMzZuctSk;
class TObjectListHrOzZamS;
class TObjectListDuvodSlevaPoj;
class TExtObjectListSpolFond;
class TExtObjectListUcSraz;
class TExtObjectListSrazky;
class TExtObjectListVeritel;
class TExtObjectListMzlPol;
class TExtObjectListMSO;
class TExtObjectListExtMzdyCis;
class TExtObjectListVysPol;
class TMzlPolStream;
class Type_PromProVypPrumerZaObdobi_obj;
class TExtObjectListMzErrorLog;
class TExtObjectListRozvrhPD;
class TExtObjectListMvpZuj;
class TExtObjectListNastVystCiz;
class TExtObjectListZarucMzd;
class TNastVystCizStream;
struct TScheduleFillState;
}  // namespace pel::payrolldata

namespace pel::payrolldata {
class TDefUzivData;
}

namespace pel::tableview {

// A test on a master record of the loaders (empty accepts every record).
using TEmployeeFilter = std::function<bool(master::Type_Kmen_obj& employee)>;

// A report column's key as its view resolved it (ResolveRowItem).
struct TRowItem {
  std::string key;
  const void* own = nullptr;
  int number = 0;
  // The view writes the item's cells as the kind it was resolved for
  // shows them (ResolveShownRowItem), so the job leaves them as written.
  bool shown = false;
};

class TExtTableIndexFilter : public records::Type_Data_obj {
  // The readers of NaplnData_Kmen_SheetsOnDemand (the last fill's last),
  // declared first so that they go last: no employee's tables, in any list
  // the view keeps, outlive the reader they point at.
  std::vector<std::unique_ptr<payrolldata::TWageSheetsOnDemand>> on_demand_;

 public:
  TExtTableIndexFilter();
  ~TExtTableIndexFilter() override;
  TExtTableIndexFilter(const TExtTableIndexFilter&) = delete;
  TExtTableIndexFilter& operator=(const TExtTableIndexFilter&) = delete;

  // ---- rows ------------------------------------------------------------------
  // The item of the row's employee by key (only its first 50 characters).
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  // A report reads the same columns for every row: each column's key is
  // resolved once into a RowItem and each row's cells are read through
  // them at once. A view that computes columns of its own may resolve its
  // keys into its own handles (`own` and `number` are the view's); the
  // base keeps the key and reads each cell by GetRowItemByKey, so a view
  // that only overrides that reads the same through both ways.
  using RowItem = TRowItem;
  [[nodiscard]] virtual RowItem ResolveRowItem(std::string_view key);
  // A job's column of a kind that formats its figures (grouping, blank at
  // zero): a view that computes the figure knows it is a whole number or
  // 0 and may write the cell as the kind shows it, saying so in `shown`,
  // instead of the job reading the text again. The base resolves the key
  // as ResolveRowItem does and leaves the formatting to the job.
  [[nodiscard]] virtual RowItem ResolveShownRowItem(std::string_view key, int kind);
  // The texts of the row's cells, texts[i] of items[i] (texts as large as
  // items); what GetRowItemByKey gives for each item's key.
  virtual void ReadRowItems(int row, int list, const std::vector<RowItem>& items, std::vector<std::string>& texts);
  // Dispatched by code range: master items (1-3999) and the lists of the
  // ranges served by descendants' slots; codes nobody serves give an
  // internal-error message, empty text, 0 and True.
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text,
                        int occurrence, int code) override;
  // Empty text, the integer 0 and True whatever was asked.
  bool GetRowItemVariant(int row, int code, int list, records::ItemVariant& value, std::string& text, int extra1,
                         int extra2) override;
  // Rows of the employee list (-1) or of its index list n; 0 before a load.
  [[nodiscard]] virtual int RowCount(int list);

  // ---- columns (forwarders to Aliasy) -------------------------------------------
  void AddColumn(const std::string& name, std::uint8_t attr);
  void AddColumnWithAlias(const std::string& name, const std::string& alias, std::uint8_t attr);
  void ResetAliases();
  [[nodiscard]] int ColumnCount() const;
  [[nodiscard]] std::uint8_t ColumnAttr(int index) const;
  void ColumnName(int index, std::string& text) const;
  void ColumnAlias(int index, std::string& text) const;
  [[nodiscard]] core::TPoleAliasy& Columns() { return *Aliasy; }

  // 4 when the employee list is the archive master list, otherwise 0.
  [[nodiscard]] int PersonalDataKind() const;

  // ---- personal data -----------------------------------------------------------------
  // Fills EOLPers with the personnel records of the rows of list indexNo and
  // links each to its master record: by the position the master record keeps
  // (reuseList false, the record there must carry the employee's ID) or from
  // the whole file by employee ID (reuseList true). Without an employee list
  // only indexNo -1 is accepted, and the list is loaded first. A user with
  // the edit right in state IN gets the master/personal consistency repair
  // once per run before the load. With syncMail, a restricted client's
  // payslip-by-mail switch of the master record is copied into the personal
  // record where they differ. False after the message of the failing step.
  [[nodiscard]] bool LoadPersonalData(bool syncMail, bool reuseList, int indexNo);
  // Whether this run has already checked the personal data against the
  // master (tests put it back).
  static void SetPersonalDataChecked(bool checked);

  // ---- employee list and wage sheets ------------------------------------------------
  // Fills EOLKmen and EOLMzlPol for months from..to (mode 1 compact, 2
  // positional). preFilter reads an employee's items before the employee
  // filter sees the record. From the shared master view when it is usable,
  // else from the period's master and wage-sheet files.
  void NaplnData_Kmen_MzlPol(const TEmployeeFilter& employeeFilter, const core::TItemFilter& itemFilter,
                             int fromMonth, int toMonth, int mode, bool preFilter, bool keep30, bool keep40,
                             bool keepMarked);
  // The fill of NaplnData_Kmen_MzlPol (no pre-filter) where each
  // employee's wage sheets are read from the period's file when first
  // looked at, and the sheets of the employee looked at before are freed
  // then: a run that goes through its employees one by one holds one
  // employee's sheets however large the company. The file is the one at
  // the period's path at the fill. From the shared master view, or
  // without the file, the fill is NaplnData_Kmen_MzlPol's own.
  void NaplnData_Kmen_SheetsOnDemand(const TEmployeeFilter& employeeFilter, const core::TItemFilter& itemFilter,
                                     int fromMonth, int toMonth, int mode, bool keep30, bool keep40,
                                     bool keepMarked);
  // The same fill for the master records first .. end - 1 only, in place of
  // the list before (the files kept between loads serve it): a run that
  // goes through the company a block at a time holds one block's master
  // records. False where the fill took the whole company instead (from the
  // shared master view, or without the file): the run's blocks end there.
  [[nodiscard]] bool SheetsOnDemandForRecordRange(const TEmployeeFilter& employeeFilter, int fromMonth, int toMonth,
                                                  int mode, bool keep30, bool keep40, bool keepMarked,
                                                  std::int32_t first, std::int32_t end);
  // The same fill for the given master records only (their numbers in the
  // file, in any order), in place of the list before: a block whose
  // employees lie scattered through the file reads them, each one's sheets
  // read as he is looked at. False as above.
  [[nodiscard]] bool SheetsOnDemandForRecords(const TEmployeeFilter& employeeFilter, int fromMonth, int toMonth,
                                              int mode, bool keep30, bool keep40, bool keepMarked,
                                              const std::vector<std::int32_t>& records);
  // The same fill from the period's files for the master records first ..
  // end - 1 only (end -1: to the end of the file), the wage-list file read
  // where it lies rather than copied into memory: a run that goes through
  // the company a block of employees at a time calls it once per block,
  // and each call replaces the employee list and the wage sheets of the
  // one before. With `keepsId`, the records of the employees it refuses are
  // passed over before they are converted or their sheets read (neither
  // filter sees them).
  void LoadEmployeeRangeFromFiles(const TEmployeeFilter& employeeFilter, const core::TItemFilter& itemFilter,
                                  int fromMonth, int toMonth, int mode, bool preFilter, bool keep30, bool keep40,
                                  bool keepMarked, std::int32_t first, std::int32_t end,
                                  const std::function<bool(std::int32_t)>& keepsId = {});
  // The same fill for the given master records only (their numbers in the
  // file, in any order): a block whose employees lie scattered through the
  // file reads them, not the span between them.
  void LoadEmployeeRecordsFromFiles(const TEmployeeFilter& employeeFilter, const core::TItemFilter& itemFilter,
                                    int fromMonth, int toMonth, int mode, bool preFilter, bool keep30, bool keep40,
                                    bool keepMarked, const std::vector<std::int32_t>& records);
  // Whether NaplnData_Kmen_MzlPol would take the employees from the shared
  // master view: the whole company is in memory then, and a block-wise run
  // has nothing to save.
  [[nodiscard]] bool FillsFromSharedMaster() const;
  // This year's (or last year's) wage sheets of the rows of the filled
  // employee list, months from..to.
  void LoadWageSheets(int fromMonth, int toMonth, int mode, int indexNo, bool lastYear,
                      const core::TItemFilter& itemFilter);
  // Empties the storage this view uses on every row's record and frees
  // EOLMzlPol.
  void ReleaseWageSheets(int indexNo);
  // For a run that reads the company a block at a time (the loads of
  // LoadEmployeeRangeFromFiles and LoadEmployeeRecordsFromFiles): on, the
  // master and wage-list files a load opened stay open for the next one,
  // which uses them again where each is still the file at its path (none
  // renamed over it or removed since) and opens the files afresh where
  // not, so that every load reads the files a load of its own would find;
  // a block then spends none of the opens and their checks. Off closes
  // what is kept.
  void KeepFilesBetweenLoads(bool on);
  // The wage-list records a pass over the files kept (nullptr: none): the
  // in-place loads take each record held there from it instead of reading
  // it again, while the file at the wage-list file's path is the one it was
  // kept of, unwritten since (TKeptSheetHeads::FileUnchanged).
  // The caller keeps it alive while it is used.
  void UseKeptSheetHeads(const payrolldata::TKeptSheetHeads* kept) { kept_sheet_heads_ = kept; }
  // Frees EOLKmen; the master file it holds open is kept for the next load
  // while the files are kept between loads.
  void FreeEmployeeList();
  // The wage sheets the months of an average-earnings span need: last
  // year's run and this year's run, each in positional mode.
  void LoadWageSheetsForPeriods(const payrolldata::Type_PromProVypPrumerZaObdobi_obj& periods, int indexNo);
  // Fills EOLKmen, EOLMzlPol (months from..to) and EOLMzlPolLR (months
  // 1-12) in one pass, every work status kept. A record employeeFilter
  // refuses (every record when this year's file is missing) gets a second
  // chance with secondFilter; preFilter and lastYearPreFilter read this
  // and last year's items before the test that looks at them.
  void LoadEmployeesWithBothYears(const TEmployeeFilter& employeeFilter, const TEmployeeFilter& secondFilter,
                                  const core::TItemFilter& thisYearItemFilter,
                                  const core::TItemFilter& lastYearItemFilter, int fromMonth, int toMonth, int mode,
                                  bool preFilter, bool lastYearPreFilter);
  // Restores a blank label of the period's master file from the company
  // parameters and the highest employee ID; true also when there is no
  // file (and after removing an empty one); false for a label that carries
  // a period, a file of odd length or a label another user holds.
  [[nodiscard]] static bool RepairMasterLabel();
  // The highest employee ID of the master file, all records counted.
  [[nodiscard]] static bool MaxEmployeeId(std::int32_t& id);

  // ---- work schedules ------------------------------------------------------------
  // Fills EOLRozvrhPD in one of the fill types of payrolldata/schedules/
  // ScheduleFill.h, repairing the schedule references of EOLKmen on the way.
  [[nodiscard]] bool NaplnObjectListRozPrD(int type, std::int32_t kmenId, int indexNo,
                                           payrolldata::TExtObjectListMzErrorLog* log);
  // The employee's own schedule (type 5 for a specific one, else 4), and
  // with withCodeList the list's code list for combo boxes.
  [[nodiscard]] bool LoadEmployeeSchedule(master::Type_Kmen_obj& employee, bool withCodeList, bool codeListFlag);
  // The same with the general schedules (types 7 and 6).
  [[nodiscard]] bool LoadEmployeeScheduleWithGeneral(master::Type_Kmen_obj& employee, bool withCodeList,
                                                     bool codeListFlag);
  // Every active employee of the rows takes his schedule (type 8).
  [[nodiscard]] bool AssignAllSchedules(int indexNo);
  [[nodiscard]] payrolldata::TExtObjectListRozvrhPD* EOLRozvrhPD() const;
  // The findings of the last schedule fill (with their sub-codes).
  [[nodiscard]] const payrolldata::TScheduleFillState& ScheduleFillState() const { return *schedules_; }

  // ---- companion lists (once: nothing happens when the slot is filled) -------------
  // The payers and the payees over them (flag: the archive payees). While
  // the shared master keeps the bank connections, the current lists are
  // those of the shared table, referred to.
  void EnsureBankOrderLists(std::uint8_t flag);
  // A screen that changes the payers or payees first makes the view's lists
  // its own, read from the files: the shared table's lists are not changed
  // under the views that refer to them, and, since the files may now
  // change, no further view takes the bank connections from there.
  void OwnBankOrderLists();
  void EnsureBankCodes();
  // The fund code list, the bank lists and the funds over them; with
  // onlyActive the funds that are not deactivated. While the shared master
  // keeps the fund connections, the funds are the shared table's, referred
  // to (the active ones with onlyActive).
  void EnsureFundLists(bool onlyActive);
  // The funds (active only) and the creditors over them.
  void EnsureCreditorList();
  // The bank code list and the bank lists; with flag 1 the insurers and
  // their levy recipients, with flag 2 the other levies' recipients.
  void EnsureLevyLists(std::uint8_t flags);
  // Fresh: the levy payments of the month (EOLOdvody) over the deduction
  // kinds and the bank lists, made when missing; bankFilter 255 takes every
  // bank, skipOwnBank leaves out the payments through the company's own bank.
  void CreatePayeeList(std::uint8_t bankFilter, bool skipOwnBank);
  // Fresh: the premium payment overview with the filter, each record with
  // the levy recipient of its insurer. Without the file it stays empty, and
  // with createWhenMissing an empty file is made. True whatever happened.
  bool LoadPaymentOverview(bool createWhenMissing, const core::TItemFilter& filter);
  // The organisational units (EOLNazUt), read once; while the virtual
  // master is in use and its switch is on, taken over from the shared table.
  void EnsureUnits();
  // The wage-item table with load mode 2 (EOLNazMPol2); shared as the units.
  void EnsureWageItems2();
  // The departments and the accounting centres over them (with the
  // company's special-accounting switch).
  void EnsureAccountingCentres();
  // Puts a freshly read department list in place of EOLNazUt. The lists
  // that point into the old one (the deduction accounts, the accounting
  // centres and what is built over those) keep it: it lives as long as the
  // view, and lists made from now on take the new one.
  void ReplaceCostCentres(std::unique_ptr<payrolldata::TExtObjectListNazUt> centres);
  // Puts a freshly read payroll code table in place of EOLExtCis; the wage
  // histories filled over the old one keep it, for as long as the view.
  void ReplacePayrollCodeTable(std::unique_ptr<payrolldata::TExtObjectListExtMzdyCis> functions);
  // The places of work and the employee groups a code-list screen read
  // anew; the lists they replace stay with the view like the others.
  void ReplacePlacesOfWork(std::unique_ptr<payrolldata::TExtObjectListMvpZuj> places);
  void ReplaceEmployeeGroups(std::unique_ptr<records::TExtObjectListSkupZam> groups);

  // ---- the code lists the code-list screens maintain, read anew ----------------------
  // Another user may have changed them since they were read. Each reads its
  // file into a new list and puts it in place of the one held, whose
  // entries the lists made over it (and the employees' monthly items over
  // those) go on reading: it stays with the view, and lists made from now
  // on take the new one. False, with the list held kept, when the file
  // cannot be read; the code lists the editor shows are rebuilt.
  bool ReloadCostCentres();
  bool ReloadPayrollCodeTable();
  bool ReloadPlacesOfWork();
  bool ReloadEmployeeGroups();
  // The payers and the recipients over them.
  bool ReloadBankRecipients();
  // The funds and the creditors over them (the bank lists as they are).
  bool ReloadCreditors();
  // How many replaced lists the view keeps alive.
  [[nodiscard]] std::size_t RetainedLists() const { return retained_lists_.size(); }
  // The wage items' accounting over the centres, the insurers' recipients
  // and EOLNazMPol2; with PerCentre also its split by centre.
  void EnsureWageItemAccounting();
  void EnsureWageItemAccountingPerCentre();
  // Personnel code lists 5 and 8 and the course list of kind 3 (with its
  // participants from EOLKmen) or 4 over them; core::RangeError for any
  // other kind.
  void EnsureCourseList(int kind);
  // The deductions of list kind 0-3 into EOLSrazky (EOLSrazky2 for kind 2
  // without newData, EOLSrazky3 for kind 3), linked to the rows of list
  // optionE: optionA the kind or kind group, optionB the bank output code
  // (255 every bank), optionC the creditor-code flags, optionD whether each
  // deduction also joins its employee's own list; sorted by sort sortNo
  // (1-13). Kind 2 without newData creates a missing file.
  void LoadDeductions(int sortNo, int kind, std::uint8_t optionA, std::uint8_t optionB, std::uint8_t optionC,
                      bool withBanks, bool newData, std::uint8_t optionD, const core::TItemFilter& filter,
                      int optionE);
  // The same without the new-data load.
  void LoadDeductions(int sortNo, int kind, std::uint8_t optionA, std::uint8_t optionB, std::uint8_t optionC,
                      bool withBanks, std::uint8_t optionD, const core::TItemFilter& filter, int optionE);
  // Frees the deduction, fund and creditor lists and loads the deductions
  // of a report type (0, 1, 2, 8, 9; any other loads nothing).
  void LoadDeductionsByType(int type, std::uint8_t option);

  // The account of the employee's wage to the bank (EOLBankPrij): of his
  // deduction rows of kind 99 paid by transfer (22) the last whose payee is
  // listed, as prefix-account/bank with the bank code in four digits; empty
  // when none.
  void EmployeeBankAccountText(master::Type_Kmen_obj& employee, std::string& text) const;

  // ---- monthly records --------------------------------------------------------------
  void EnsureDeviations();
  // The departments and the deduction kinds with their accounts over them
  // (flag: the kinds' loading mode).
  void EnsureDeductionAccountLists(std::uint16_t flag);
  void EnsureBanksAndDeductionAccounts();
  void EnsureMsoPrerequisites(bool wageItems, bool banks, std::uint8_t loadMode, bool deviations);
  // Each row's own monthly records (wage items, deductions with bank
  // orders, deviations as the flags ask, each kind through its filter) on
  // its master record, the monthly items file opened once for all rows; a
  // row that holds its lists keeps them.
  void LoadMonthlyRecords(std::uint8_t loadMode, const core::TItemFilter& bankOrderFilter,
                          const core::TItemFilter& deviationFilter, const core::TItemFilter& itemFilter,
                          bool wageItems, bool banks, bool deviations, int indexNo);
  void LoadAllMonthlyRecords(std::uint8_t loadMode);
  // The view's monthly-item lists (once each), read from the file of their
  // kind and each item linked to the row of its employee ID: the wage
  // items (kind 1) and their second variant (kind 5), the deductions
  // (kind 2) and bank orders (kind 6) through the filter, the deviations
  // (kind 3; fileFlag the flag byte of the file's label). The bank orders
  // answer false whatever happened.
  void EnsureMsoItems(int indexNo);
  void EnsureMsoItems2(int indexNo);
  void EnsureMsoDeductionList(const core::TItemFilter& filter, int indexNo);
  [[nodiscard]] bool EnsureMsoBankOrders(const core::TItemFilter& filter, int indexNo);
  void EnsureMsoDeviationList(bool& fileFlag, int indexNo);
  // A document screen's lock of its monthly-item list: the list's file is
  // taken for update (no other user writes it until the list's EndEdit),
  // and when another user has saved it since the list was read its rows
  // are read again and linked to the rows of list indexNo (`reloaded`), so
  // that the screen shows, and saves over, what the file holds now. With
  // `changes_pending` (the screen holds changes made over the old rows) a
  // changed file refuses the lock instead. False when refused.
  [[nodiscard]] bool BeginMonthlyDocumentEdit(payrolldata::TExtObjectListMSO& list, bool changes_pending,
                                              bool& reloaded, int indexNo = -1);
  // Every row not out of the records (work status 30) holds only its own
  // monthly records; false at the first that does not (after its message).
  [[nodiscard]] bool CheckMonthlyItems(int indexNo);

  // The work-ticket module's gross-wage file (MZ_DAZUD.DTA of the period)
  // against the rows not out of the records: each header position a row
  // holds must lie in the file, carry the row's employee ID and have its
  // records after it. False at the first row that does not (after its
  // message). Without the file every row's header position becomes 0 and
  // is written back (false when a write fails).
  [[nodiscard]] bool CheckGrossWageLinks(int indexNo);

  // ---- wage history ------------------------------------------------------------------
  // Each row's wage history loaded on its master record over the function
  // code list and the wage-item table (each made once); withPersonal needs
  // the personal data first and keeps a history already loaded, without
  // it every history is read afresh (mode: the history's loading mode).
  // False when a list cannot be read or a history cannot be loaded.
  [[nodiscard]] bool PrepareWageHistory(bool withPersonal, std::uint8_t mode, int indexNo);
  // Adds the processing month's state to the history every employee of
  // EOLKmen holds (PrepareWageHistory): its snapshot, and its entry when it
  // changed; under the progress "Doplnění: Mzdový a platový vývoj". A
  // history that cannot be written counts its failure and tells the user
  // as its list does; the call answers true.
  bool CompletePayHistory();

  // ---- per-employee files ----------------------------------------------------------
  // The user-defined items' definitions (DefUzivData) and every employee's
  // values (EOLUzivData, of the archive for mode 4), each made and read
  // once; a file that cannot be read leaves its list empty after its
  // message.
  void EnsureUserData(std::uint8_t mode);
  // Links every employee of EOLKmen without values to the values record of
  // his employee ID, both ways (his "PEUD" items answer from it); one
  // without a record gets a new, empty one at the number of his personnel
  // record (kept in EOLUzivData, not written).
  void LinkUserData();
  // The employee's values (null: not linked to this view's values).
  [[nodiscard]] payrolldata::Type_UzivData_obj* UserDataOf(const master::Type_Kmen_obj& employee) const;
  // Fresh: each row's holiday-draw record, read at the master record's own
  // position and linked both ways. False when a record cannot be read,
  // belongs to another employee (after the message) or the file cannot be
  // opened or read.
  [[nodiscard]] bool LoadHolidayDraw(int indexNo);
  // The tax payments of MZ_DANFI.DAT of the listed employees: EOLDanFin as
  // stored (by payment month), EOLDanFin2 by the month they belong to.
  // False without the file, with its label only, or after the message when
  // a month is out of 1-12 or the file cannot be read (lists released).
  // With the files kept between loads the file is read once and each load
  // takes its employees' payments from what was read.
  [[nodiscard]] bool LoadTaxPayments();
  void ReleaseTaxPayments();
  // The employee's payments of month 1-12, by payment month or by the
  // month they belong to (empty when none).
  [[nodiscard]] const std::vector<payrolldata::Type_DanFin_obj*>& TaxPaymentsOf(const master::Type_Kmen_obj& employee,
                                                                               int month, bool byPeriod) const;
  // The latest month 1-3 in which last year's settlement was paid (3 when
  // none was), 0 before a load.
  [[nodiscard]] int TaxSettlementMonth() const { return tax_settlement_month_; }

  // The annual tax settlements (read once), each linked to the row with its
  // employee ID and given that row's personal number and department. The
  // employee list is loaded when missing. EOLRZD is then row-aligned: its
  // entry r is the settlement of row r of list indexNo, null when that
  // employee has none, so codes 9501-10149 of a row read his own settlement
  // and an employee without one reads empty. False, after its message and
  // with the settlements and the employee list released, when the file
  // cannot be read.
  [[nodiscard]] bool LoadTaxSettlements(int indexNo);
  [[nodiscard]] payrolldata::TExtObjectListRZD* TaxSettlements() const { return settlements_.get(); }

  // The insured persons of the year (loaded once), each linked to the row
  // with its personal number.
  void LoadInsuredPersons(int indexNo);

  // The change notices to the health insurers (loaded once for the year
  // with the filter), each with its insurer's levy recipient, its change
  // code and the first row of its employee ID. With strict, a notice
  // without an employee ID or carried over from the previous month is not
  // looked for. withPrevious also loads the previous month's notices into
  // EOLHlaseniZmenP (not in January). True only when every notice found its
  // employee.
  [[nodiscard]] bool LoadChangeNotices(std::int32_t listYear, bool strict, const core::TItemFilter& filter,
                                       bool withPrevious, int indexNo);
  // The sick-pay compensation cases (loaded once: the yearly file or the
  // month's, months firstMonth..lastMonth), each row's employee given the
  // table of his cases by month as his second sick-pay table.
  void LoadSickPayCompensation(bool yearly, int firstMonth, int lastMonth, int indexNo);
  // Frees the rows' tables and the cases.
  void ReleaseSickPayCompensation(int indexNo);
  // The employees with a premium rebate (loaded once for the year), each
  // with the reason of its first character and linked to the first row of
  // its employee ID. True only when every record found its employee.
  [[nodiscard]] bool LoadPremiumRebates(std::int32_t listYear, const core::TItemFilter& filter, int indexNo);

  // ---- statement and notice files of the listed employees ----------------------------
  // Keeps the foreigner notices of a file kind (3, 4 or 5) in EOLNastVystCiz
  // in step with the employee list, read through the filter. For kind 5 with restrict the
  // employee list first keeps only the EU/EEA start (restriction 1) or end
  // (2) candidates, and only those two link the notices they find; new
  // notices take the restriction as their notice type.
  [[nodiscard]] int SyncForeignerNotices(const core::TItemFilter& filter, int kind, bool restrict, int restriction);
  [[nodiscard]] bool CreateForeignerNotice(int kind, int type, bool& stop, std::int32_t position,
                                           payrolldata::TNastVystCizStream* stream, master::Type_Kmen_obj& employee);

  // The employee's holiday-draw record of the last load (null: none).
  [[nodiscard]] payrolldata::Type_CerpDov_obj* HolidayDrawOf(const master::Type_Kmen_obj& employee) const;

  // ---- wage items and average earnings -----------------------------------------------
  // The wage-item table with the given load mode (once).
  void EnsureWageItems(std::uint8_t loadMode);
  // A new average object for each row's employee, filled over periods.
  void PrepareAverages(const payrolldata::Type_PromProVypPrumerZaObdobi_obj& periods, int indexNo);
  // The employee's average values of the last preparation (null: none).
  [[nodiscard]] payrolldata::Type_KmenPromProVypPrumerZaObdobi_obj* AverageOf(
      const master::Type_Kmen_obj& employee) const;

  // Whether the loaders may copy from the shared master view now.
  [[nodiscard]] static bool SharedMasterUsable();

  // ---- core fields -----------------------------------------------------------------
  std::unique_ptr<core::TPoleAliasy> Aliasy;
  bool JeGlobal = false;
  // The context whose company has this view for its shared master view
  // (nullptr: none); the view's end takes it off there.
  base::AppContext* SharedMasterOf = nullptr;
  std::int32_t AktIndexOL = -1;
  std::unique_ptr<master::TExtObjectListKmen> EOLKmen;
  // Set instead of EOLKmen while a selection list offers employees whose
  // master records the view does not hold (see EmployeeChoiceRows.h).
  std::unique_ptr<TEmployeeChoiceRows> ChoiceRows;
  // The personnel records EOLKmen's records are linked to (plain pointers:
  // a new load unlinks every master record before the old list goes).
  std::unique_ptr<master::TExtObjectListPers> EOLPers;

  // ---- record lists (nullptr until filled) ----------------------------------------------
  std::unique_ptr<payrolldata::TExtObjectListMzlPol> EOLMzlPol;
  std::unique_ptr<payrolldata::TExtObjectListMzlPol> EOLMzlPolLR;
  // Lists whose records serve the code ranges of descendant views; the row
  // number indexes them (through the same index-list number), so the views
  // keep them aligned with their rows. Their items are data records.
  std::unique_ptr<core::TExtObjectList> EOLVypRZD;     // 5301-5399
  std::unique_ptr<core::TExtObjectList> EOLUceZakPoj;  // 5401-5499
  std::unique_ptr<core::TExtObjectList> EOLPotZdP;     // 5501-5699
  std::unique_ptr<core::TExtObjectList> EOLPotZdPs;    // 8001-8099
  std::unique_ptr<core::TExtObjectList> EOLRZD;        // 9501-10149

  // Companion lists in the order they refer to each other: a list refers
  // only to lists above it, so members going in reverse order never leave
  // one pointing at a freed list.
  std::unique_ptr<payrolldata::TExtObjectListNazMPol> EOLNazMPol;
  std::unique_ptr<payrolldata::TExtObjectListExtMzdyCis> EOLExtCis;
  std::unique_ptr<payrolldata::TExtObjectListNazMPol> EOLNazMPol2;
  std::unique_ptr<payrolldata::TExtObjectListOdchylky> EOLOdchylky;
  std::unique_ptr<payrolldata::TExtObjectListNazUt> EOLNazUt;
  std::unique_ptr<payrolldata::TExtObjectListUcSraz> EOLUcSraz;
  std::unique_ptr<payrolldata::TExtObjectListBankyC> EOLBankyC;
  std::unique_ptr<payrolldata::TExtObjectListBankPrik> EOLBankPrik;
  std::unique_ptr<payrolldata::TExtObjectListBankPrij> EOLBankPrij;
  std::unique_ptr<payrolldata::TExtObjectListFondyC> EOLFondyC;
  std::unique_ptr<payrolldata::TExtObjectListSpolFond> EOLSpolFond;
  std::unique_ptr<payrolldata::TExtObjectListVeritel> EOLVeritel;
  std::unique_ptr<payrolldata::TExtObjectListSrazky> EOLSrazky;
  std::unique_ptr<payrolldata::TExtObjectListSrazky> EOLSrazky2;
  std::unique_ptr<payrolldata::TExtObjectListSrazky> EOLSrazky3;
  std::unique_ptr<payrolldata::TExtObjectListCerpDov> EOLCerpDov;
  std::unique_ptr<payrolldata::TExtObjectListDanFin> EOLDanFin;
  std::unique_ptr<payrolldata::TExtObjectListDanFin> EOLDanFin2;
  std::unique_ptr<payrolldata::TExtObjectListSeznamPoj> EOLSeznamPoj;
  // The monthly-item lists over the code lists above.
  std::unique_ptr<payrolldata::TExtObjectListMSO> EOLMSO1;
  std::unique_ptr<payrolldata::TExtObjectListMSO> EOLMSO2;
  std::unique_ptr<payrolldata::TExtObjectListMSO> EOLMSO3;
  std::unique_ptr<payrolldata::TExtObjectListMSO> EOLMSO4;
  std::unique_ptr<payrolldata::TExtObjectListMSO> EOLMSO5;
  std::unique_ptr<payrolldata::TExtObjectListPojistovna> EOLPojistovna;
  std::unique_ptr<payrolldata::TExtObjectListOdvodZdrPoj> EOLOdvodZdrPoj;
  std::unique_ptr<payrolldata::TExtObjectListOdvodSocPoj> EOLOdvodSocPoj;
  std::unique_ptr<payrolldata::TExtObjectListOdvody> EOLOdvody;
  std::unique_ptr<payrolldata::TExtObjectListZuctSk> EOLZuctSk;
  std::unique_ptr<payrolldata::TExtObjectListMzZuct> EOLMzZuct;
  std::unique_ptr<payrolldata::TExtObjectListMzZuctSk> EOLMzZuctSk;
  std::unique_ptr<payrolldata::TExtObjectListPrehledPlatPoj> EOLPrehledPlatPoj;
  std::unique_ptr<payrolldata::TObjectListHrOzZamS> OLHrOzZamS;
  std::unique_ptr<payrolldata::TExtObjectListHlaseniZmen> EOLHlaseniZmen;
  std::unique_ptr<payrolldata::TExtObjectListHlaseniZmen> EOLHlaseniZmenP;
  std::unique_ptr<payrolldata::TExtObjectListNahrPN> EOLNahrPN2;
  std::unique_ptr<payrolldata::TExtObjectListCis> EOLCis5;
  std::unique_ptr<payrolldata::TExtObjectListCis> EOLCis8;
  std::unique_ptr<payrolldata::TExtObjectListKurs> EOLKurs;
  std::unique_ptr<payrolldata::TObjectListDuvodSlevaPoj> OLDuvodSlevaPoj;
  std::unique_ptr<payrolldata::TExtObjectListSezSlevZamPVPOJ> EOLSezSlevZamPVPOJ;
  std::unique_ptr<records::TExtObjectListSkupZam> EOLSkupZam;
  std::unique_ptr<payrolldata::TDefUzivData> DefUzivData;
  std::unique_ptr<payrolldata::TExtObjectListUzivData> EOLUzivData;
  // The places of work the new foreigner notices name; the notices of the
  // listed employees, linked to their rows.
  std::unique_ptr<payrolldata::TExtObjectListMvpZuj> EOLMvpZuj;
  std::unique_ptr<payrolldata::TExtObjectListNastVystCiz> EOLNastVystCiz;
  // The guaranteed-wage groups the master editor reads anew at each
  // opening; its probable-earnings calculator raises rates through them.
  std::unique_ptr<payrolldata::TExtObjectListZarucMzd> EOLZarucMzd;

 private:
  // The record of a row of a list served by code range; nullptr (after the
  // list's message) when it has none.
  [[nodiscard]] static records::Type_Data_obj* RecordOfRow(core::TExtObjectList* list, int row, int indexNo);
  void LoadFromSharedMaster(TExtTableIndexFilter& shared, const TEmployeeFilter& employeeFilter,
                            const core::TItemFilter& itemFilter, int fromMonth, int toMonth, int mode,
                            bool preFilter, bool keep30, bool keep40, bool keepMarked);
  // The fills of the sheets read on demand, of the whole file or (in_place)
  // of the master records first .. end - 1; false where the fill was
  // NaplnData_Kmen_MzlPol's own.
  bool FillSheetsOnDemand(const TEmployeeFilter& employeeFilter, const core::TItemFilter& itemFilter, int fromMonth,
                          int toMonth, int mode, bool keep30, bool keep40, bool keepMarked, bool in_place,
                          std::int32_t first, std::int32_t end,
                          const std::vector<std::int32_t>* records = nullptr);
  // The whole file, or with in_place the records first .. end - 1 and the
  // wage-list file read where it lies.
  void LoadFromFiles(const TEmployeeFilter& employeeFilter, const core::TItemFilter& itemFilter, int fromMonth,
                     int toMonth, int mode, bool preFilter, bool keep30, bool keep40, bool keepMarked,
                     bool in_place = false, std::int32_t first = 0, std::int32_t end = -1,
                     const std::vector<std::int32_t>* records = nullptr,
                     const std::function<bool(std::int32_t)>* keepsId = nullptr);
  // Whether a file read fills the full storage (the shared master view
  // being built) rather than the view storage.
  [[nodiscard]] bool ReadsIntoFullStorage() const;

  // Unlinks the rows from the companion lists and frees them (the view's
  // end: before the employee list goes).
  void ReleaseCompanionLists();
  void ReleaseDeductionLists();
  // Unlinks the rows from EOLUzivData and frees it with the definitions.
  void ReleaseUserData();
  // Reads the list and links its items to the rows of list indexNo.
  void LoadAndLinkMso(payrolldata::TExtObjectListMSO& list, const core::TItemFilter& filter, int indexNo);
  // Each item of the list to its employee among the rows (by employee ID).
  void LinkMso(payrolldata::TExtObjectListMSO& list, int indexNo);

  std::unique_ptr<payrolldata::TMzlPolStream> wage_stream_;
  bool fill_on_demand_ = false;
  // KeepFilesBetweenLoads: the master file of the last load (its wage-list
  // file stays in wage_stream_).
  bool keep_files_ = false;
  std::unique_ptr<master::TKmenStream> kept_master_;
  const payrolldata::TKeptSheetHeads* kept_sheet_heads_ = nullptr;
  // ... and MZ_DANFI.DAT as the first LoadTaxPayments read it: the later
  // loads' EOLDanFin refer to its records, which each load finds by its
  // employees' IDs (the places in the file of each ID's records, in order)
  // instead of passing over every payment of the company.
  struct TKeptPayments {
    std::unique_ptr<payrolldata::TExtObjectListDanFin> list;
    std::unordered_map<std::int32_t, std::vector<int>> by_employee;
  };
  std::unique_ptr<TKeptPayments> kept_payments_;
  // Keeps a replaced list alive for as long as the view (see the Reload
  // operations); nothing for an empty slot.
  template <class List>
  void Retain(std::unique_ptr<List>& slot) {
    if (slot) retained_lists_.push_back(std::move(slot));
  }
  // Frees the kept lists, the latest first: a later one may be made over
  // an earlier one.
  void FreeRetainedLists();
  std::vector<std::unique_ptr<core::TExtObjectList>> retained_lists_;
  // The employees' tax payments by month: [0] by payment month, [1] by the
  // month they belong to (the records owned by EOLDanFin and EOLDanFin2).
  using TMonthPayments = std::array<std::array<std::vector<payrolldata::Type_DanFin_obj*>, 12>, 2>;
  std::unordered_map<const master::Type_Kmen_obj*, TMonthPayments> tax_payments_;
  int tax_settlement_month_ = 0;
  // The settlement file's records; EOLRZD only refers to them.
  std::unique_ptr<payrolldata::TExtObjectListRZD> settlements_;
  // Whether this view hung monthly records on the rows' master records.
  bool monthly_loaded_ = false;
  // Whether this view hung wage histories (over its code lists) on them.
  bool wage_history_loaded_ = false;
  // The employees' companions kept beside the employee list: the holiday
  // draws (owned by EOLCerpDov) and the average values (owned here).
  std::unordered_map<const master::Type_Kmen_obj*, payrolldata::Type_CerpDov_obj*> holiday_draws_;
  std::unordered_map<const master::Type_Kmen_obj*, std::unique_ptr<payrolldata::Type_KmenPromProVypPrumerZaObdobi_obj>>
      averages_;
  std::unique_ptr<payrolldata::TScheduleFillState> schedules_;
};

// The shared master view of the current context's company (nullptr when
// none is built); owned by whoever builds it at start-up.
[[nodiscard]] TExtTableIndexFilter* SharedMasterView();
TExtTableIndexFilter* SetSharedMasterView(TExtTableIndexFilter* view);
// Makes every global state object made from now on fill its virtual
// master with a shared table of all employees of the master file and their
// wage sheets of the year up to the processing month, and free it again.
void InstallSharedMasterLoader();

// The consistency menu's checks over the whole master file: every
// employee's monthly items (`gross_wages` false) or his links into the
// work-ticket module's gross-wage file; "Info" says when all of them hold,
// a fault has the check's own message. False when one does not hold or the
// master file cannot be read.
bool CheckEmployeeLinksOfCompany(bool gross_wages);

}  // namespace pel::tableview

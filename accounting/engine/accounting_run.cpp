/*
 * Takes one computed month from the refusal checks to the hand-over to the output step, filling a
 * single posting model on the way. AccountingRun puts the period, switches and format into the
 * model's context, locks the period folder and clears old work files, then Run::Driver works
 * through insurance, wages, production wages, deductions and output. The order matters: the
 * insurance step loads the wage types and group numbers the wage step needs, and the wage step
 * loads the posting groups and writes the item file used by the deduction step. Steps share the
 * model, messages and protocol, and a failed step stops those after it.
 */
#include "accounting/engine/accounting_run.h"

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <unordered_map>

#include "accounting/engine/run_start.h"
#include "accounting/engine/text_helpers.h"
#include "accounting/engine/wage_sheets.h"
#include "accounting/engine/work_files.h"
#include "core/app/message_box.h"
#include "core/ini/ini_file.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/folder_lock.h"
#include "platform/files/shared_file.h"

namespace pel::accounting {

namespace fs = std::filesystem;

namespace {
bool OneOfAccountingRun(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }
std::string Section(int company) { return "M" + std::to_string(company) + "Ucet"; }
std::string PathIn(const std::string& dir, std::string_view name) { return (fs::path(dir) / name).string(); }
// The error_code overload keeps a path that cannot be examined from throwing; such a file simply
// counts as absent.
bool Exists(const std::string& dir, std::string_view name) {
  std::error_code ec;
  return fs::exists(fs::path(dir) / name, ec);
}
// A step that failed without an exception of its own ends the run.
struct StepFailed {};
}  // namespace

// Each list is cut at commas, trimmed of spaces and stripped of empty pieces, so " 12, 15,,7"
// gives "12", "15" and "7". The switch number is used directly as the index, which leaves element
// 0 of the array empty.
AccountingCompanySettings ReadAccountingCompanySettings(const core::IniFile& ini, int company) {
  AccountingCompanySettings s;
  const std::string section = Section(company);
  s.save_posting_sheets = ini.ReadBool(section, "UlozitSestavyUcetni", false);
  for (int n = 1; n <= 5; ++n) {
    std::stringstream list(ini.ReadString(section, "Prepinac" + std::to_string(n)));
    std::string id;
    while (std::getline(list, id, ',')) {
      // A piece of blanks only is emptied here, because find_first_not_of returns npos and erase
      // then takes the whole text. On the next line npos + 1 wraps to 0, which is a valid position
      // even in an empty string.
      id.erase(0, id.find_first_not_of(' '));
      id.erase(id.find_last_not_of(' ') + 1);
      if (!id.empty()) s.switch_company_ids[static_cast<std::size_t>(n)].push_back(id);
    }
  }
  return s;
}

// All three tables are looked up before anything is said, so the user gets the full list of
// missing names in one warning. The accounting folder is made only once the tables are there, and
// the result depends on the tables alone.
bool CheckAccountingTables(const std::string& table_dir, const std::string& accounting_dir,
                           const std::function<void(std::string_view)>& warn) {
  std::string missing;
  for (const char* name : {"MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB"})
    if (!Exists(table_dir, name)) missing += std::string(" ") + name;
  if (!missing.empty()) {
    if (warn)
      warn("Neexistuje účetní tabulka :" + missing + "\n\r" + "Doplňte pomocí příslušné nabídky v menu 2.4....Export přerušen");
    return false;
  }
  std::error_code ec;
  fs::create_directories(accounting_dir, ec);
  return true;
}

namespace {

// Holds the state of one run and borrows everything else: the input, the callbacks and, through
// references, the model and messages inside the caller's result. All of them must outlive the
// object, and it is meant for a single call of Driver.
class Run {
 public:
  Run(const AccountingRunInput& in, const AccountingRunUi& ui, const AccountingOutputStep& output,
      AccountingRunResult& result)
      : in_(in),
        ui_(ui),
        output_(output),
        model_(result.model),
        messages_(result.messages),
        protocol_(messages_, in.heading.plant, in.heading.period_text) {}

  bool Driver();

 private:
  // Without a callback from the caller the question goes to the program's own Yes/No box, and any
  // answer but Yes counts as No.
  bool Ask(std::string_view question) {
    if (ui_.ask) return ui_.ask(question);
    return core::AskYesNoInfo(std::string(question)) == platform::Answer::Yes;
  }
  bool LoadWageTypeGroups(bool ask_centres);
  // The index is built at the first lookup and holds pointers into the input's employee list,
  // which stays unchanged during the run. When an ID occurs twice, emplace keeps the first
  // employee; an unknown ID gives nullptr.
  const AccountingEmployee* EmployeeOfId(std::int32_t id) {
    if (by_id_.empty())
      for (const AccountingEmployee& e : in_.employees) by_id_.emplace(e.wage.employee_id, &e);
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : found->second;
  }
  // The re-posted items of the month's file, read once for both steps.
  const std::vector<RePostedItem>& RePostedItemsOfMonth() {
    // The optional tells "not read yet" from "read and found empty", so a month without re-posted
    // items is not read again by the second step.
    if (!reposted_) {
      reposted_.emplace();
      if (Exists(in_.table_dir, kRePostedItemsFile))
        *reposted_ = ReadRePostedItems(PathIn(in_.table_dir, kRePostedItemsFile));
      if (in_.p905) reposted_->insert(reposted_->end(), in_.derived_reposted.begin(), in_.derived_reposted.end());
    }
    return *reposted_;
  }
  void InsuranceStep();
  void WageStep();
  bool ProductionStep();
  bool DeductionStep();
  void OutputStep();

  const AccountingRunInput& in_;
  const AccountingRunUi& ui_;
  const AccountingOutputStep& output_;
  PostingModel& model_;
  MessageLines& messages_;
  // Built from messages_ in the constructor, so it has to stay declared after that member.
  PostingProtocol protocol_;
  bool save_sheets_ = false;
  bool split_deductions_ = true;
  // Asked once in Driver, before any step, because the insurance step (format 25), the wage step
  // (format 58) and the production step all follow it.
  bool production_answer_ = false;
  InsuranceRun insurance_{};
  std::unordered_map<std::int32_t, const AccountingEmployee*> by_id_;
  std::optional<std::vector<RePostedItem>> reposted_;
};

// Copies the wage types into the model and picks out the rows that steer the insurance: 97 social,
// 98 one per health insurer, 93 a value for column 7, and 86 a group of its own. Returns false
// only when both 97 and 98 are missing; one missing row is just reported in the protocol. Of
// several rows 97 or 98, the last one sets the group number in the context.
bool Run::LoadWageTypeGroups(bool ask_centres) {
  AccountingRunContext& ctx = model_.context;
  model_.social_row = {};
  model_.insurers.Clear();
  bool has97 = false, has98 = false;
  for (const WageTypeRow& row : in_.wage_types) {
    if (row.code > 255) throw AccountingRangeError("Druh mzdy mimo rozsah: " + std::to_string(row.code));
    model_.wage_types.Add(row);
    if (row.code == 97) {
      if (has97)
        protocol_.AddProtocolLine("V tab.2.4.2 Druhy mezd - zúčtovací skupiny pozor duplicita druh mzdy 97 - SocPoj");
      has97 = true;
      // Column 7 comes from row 93, not from row 97. It is kept across the assignment so that a
      // row 93 read earlier is not lost: with 40 stored from row 93, the social row takes the
      // groups of row 97 but still has 40 in column 7.
      const std::int32_t column7 = model_.social_row[7];
      model_.social_row = row.groups;
      model_.social_row[7] = column7;
      ctx.social_group = row.groups[1];
    } else if (row.code == 98) {
      has98 = true;
      ctx.health_group = row.groups[1];
      // A surplus insurer is reported and left out, and the loop goes on with the remaining wage
      // types.
      if (model_.insurers.Count() >= kMaxInsurers) {
        messages_.Add("Interní chyba, uvedeno víc než 10 pojištoven W_MZUCESDW", LineStyle::Error);
        continue;
      }
      InsurerEntry entry{.code = static_cast<std::uint16_t>(row.insurer_code), .groups = row.groups};
      // Takes column 7 as it stands at this moment, so a row 93 reaches only the insurers listed
      // after it. Before any row 93 the value is 0.
      entry.groups[7] = model_.social_row[7];
      model_.insurers.Add(entry);
    } else if (row.code == 93) {
      model_.social_row[7] = std::min<std::int32_t>(row.groups[1], 255);
    } else if (row.code == 86) {
      ctx.group_of_86 = row.groups[1];
    }
  }
  if (!has97) protocol_.AddProtocolLine("V tab.2.4.2 Druhy mezd - zúčtovací skupiny chybí druh mzdy 97 - SocPoj");
  if (!has98) protocol_.AddProtocolLine("V tab.2.4.2 Druhy mezd - zúčtovací skupiny chybí druh mzdy 98 - ZdrPoj");
  if (!has97 && !has98) return false;
  // Posting by centre is fixed for formats 39 and 51 and asked for in the others. When the caller
  // posts no insurance, ask_centres is false and no question appears.
  ctx.insurance_by_centre = false;
  if (ask_centres) {
    if (OneOfAccountingRun(ctx.format_number, {39, 51})) {
      ctx.insurance_by_centre = true;
    } else {
      ctx.insurance_by_centre = Ask(kInsuranceByCentreQuestion);
      messages_.Add(std::string("...sociální a zdravotní účtovat po střediscích - ") +
                        (ctx.insurance_by_centre ? "ANO" : "NE"),
                    LineStyle::Info);
    }
  }
  model_.insurance.Clear();
  insurance_ = {};
  insurance_.period = {static_cast<std::uint8_t>(in_.month), static_cast<std::uint16_t>(in_.year)};
  return true;
}

// Posts the employer's insurance employee by employee, then corrects it for re-posted items and,
// in format 25, for production wages. Sorting, balancing and the trace come last, since they need
// the corrected postings.
void Run::InsuranceStep() {
  std::error_code ec;
  fs::remove(PathIn(in_.data_dir, "MZ_UCETP.DTA"), ec);
  messages_.Add("...čtení pojistného", LineStyle::Info);
  model_.errors.Clear();
  const int f = model_.context.format_number;
  bool post = true;
  if (!OneOfAccountingRun(f, {39, 51})) {
    post = Ask(kInsuranceQuestion);
    messages_.Add(post ? "...zaúčtovat sociální a zdravotní pojistné hrazené organizací - ANO"
                       : "...zaúčtovat pojistné sociální a zdravotní hrazené organizací - NE",
                  LineStyle::Info);
  }
  if (!post) {
    // Even with the insurance left out, the table must be read: the wage types, the insurers and
    // the social and health groups it loads are used by the later steps.
    LoadWageTypeGroups(false);
  } else if (LoadWageTypeGroups(true)) {
    for (const AccountingEmployee& e : in_.employees) {
      // The keys in the context belong to one employee at a time, so they are set anew before each
      // posting.
      SetInsurancePostingKeys(model_.context, e.insurance, in_.heading.plant);
      PostEmployeeInsurance(model_, insurance_, e.insurance, &protocol_);
    }
    InsuranceAdjustmentLookups lookups;
    lookups.employee = [this](std::int32_t id) -> const InsuranceEmployee* {
      const AccountingEmployee* e = EmployeeOfId(id);
      return e ? &e->insurance : nullptr;
    };
    // A missing callback and a negative answer both become 0, so the adjustments never see a
    // negative kind.
    lookups.social_kind = [this](int wage_item) {
      const int kind = in_.social_kind ? in_.social_kind(wage_item) : 0;
      return kind < 0 ? 0 : kind;
    };
    lookups.known_centre = in_.known_centre;
    // Derived items from P905 are enough to start this correction in every format but 39, which
    // needs the month's file of re-posted items. The wage step makes no such exception.
    if (Exists(in_.table_dir, kRePostedItemsFile) || (in_.p905 && f != 39)) {
      messages_.Add("...úprava dle editovaných účetních mzdových položek", LineStyle::Info);
      AdjustInsuranceForRePostedItems(model_, insurance_, RePostedItemsOfMonth(), lookups, in_.heading.plant,
                                      protocol_);
    }
    if (f == 25 && production_answer_) {
      messages_.Add("...zůčtování odvodu na zdravotní a sociální z výrobních mezd", LineStyle::Info);
      AdjustInsuranceForProductionWages(model_, insurance_, in_.production, lookups, protocol_);
    }
    SortInsurancePostings(model_.insurance);
    BalanceSocialInsurance(model_.insurance, insurance_);
    const std::vector<std::string> trace = WriteInsuranceTrace(model_.insurance, f);
    SaveSheet(trace, PathIn(in_.report_dir, "MZ_UCETP.SES"), f, messages_);
  }
  // The error list is cleared at the start of this step and again by the wage step. Both write
  // section 2, each with its own errors only.
  protocol_.WriteErrorSection(2, model_.errors);
}

// Builds the wage postings and the wage sheet. The posting groups are loaded after the insurance
// step has set the group numbers in the context, the insurance is carried into the general
// postings before the first employee, and the postings are sorted before the sheet is printed from
// them.
void Run::WageStep() {
  AccountingRunContext& ctx = model_.context;
  const int f = ctx.format_number;
  const int family = FormatFamily(f);
  std::error_code ec;
  // The sheet is saved only when the company keeps its sheets, so one left from an earlier run is
  // removed here and cannot pass for the current one.
  fs::remove(PathIn(in_.report_dir, kWageSheetFile), ec);
  ctx.wage_type_160_enabled = true;
  ctx.wage_type_161_enabled = true;
  messages_.Add("...zúčtování mezd", LineStyle::Info);
  model_.errors.Clear();

  model_.groups.Clear();
  model_.general.Clear();
  WorkFile file1(PathIn(in_.data_dir, WorkFileName(1)), kWorkRecordLength);
  WorkFile file3(PathIn(in_.data_dir, WorkFileName(3)), kWorkRecordLength);
  WorkFile items(PathIn(in_.data_dir, "MZ_UCETD.DTA"), kEmployeeItemRecordLength);
  file1.Create();
  // Work file 3 belongs to format family 4. In other families it is neither created nor closed,
  // and the posting and printing code gets a null pointer for it.
  if (family == 4) file3.Create();
  items.Create();
  model_.groups.Load(in_.posting_groups,
                     {.format_number = f, .p004 = in_.p004, .social_group = ctx.social_group,
                      .health_group = ctx.health_group, .group_of_86 = ctx.group_of_86,
                      .only_rows_with_accounts = true},
                     &protocol_);
  ctx.group_of_102 = 0;
  // Has to follow the clearing of the general postings above, which would otherwise drop the
  // insurance again.
  TransferInsurancePostings(model_.insurance, model_.general, f);
  // The quarter's liability insurance only where the month carries its bases file.
  if (LiabilityInsuranceDue(ctx.month, in_.p041) && Exists(in_.data_dir, "MZ_UCEZP.DTA"))
    PostLiabilityInsurance(in_.liability, in_.p041, model_.general);
  ctx.current_job = 0;

  WageSheetSettings sheet_settings;
  if (family == 1) {
    sheet_settings.class4_by_activity = Ask(kClassFourQuestion);
    messages_.Add(std::string("...rozúčtování na výkon - ") + (sheet_settings.class4_by_activity ? "ANO" : "NE"),
                  LineStyle::Info);
  }
  // The same test as in DeductionDebitAccounts::EffectiveAgreementKind, so wages and deductions
  // agree on whether agreements have a debit account of their own.
  const bool deductions_have_dpp = in_.debit_accounts && in_.debit_accounts->agreements > 0;
  WagePosting posting(model_, messages_,
                      {.p315 = in_.p315, .p124 = in_.p124, .format_code = in_.format_code,
                       .deductions_have_dpp_account = deductions_have_dpp},
                      family == 4 ? &file3 : nullptr, &items);
  // The production items are taken out of the wages, since the production
  // step posts them, unless the variant or the format keeps them in.
  const bool production_out = ctx.variant_code != 28 && f != 52 && f != 65 && !(f == 58 && !production_answer_);
  // One step per employee in the progress window, closed on every way out.
  struct WageProgress {
    platform::DialogHost& host = platform::dialog_host();
    int bar;
    explicit WageProgress(long count) : bar(host.progress_begin("Zpracování mezd - platů ", 0, count)) {}
    ~WageProgress() { host.progress_end(bar); }
    WageProgress(const WageProgress&) = delete;
    WageProgress& operator=(const WageProgress&) = delete;
  };
  const long employee_count = static_cast<long>(in_.employees.size());
  WageProgress progress(employee_count);
  long step = 0;
  for (const AccountingEmployee& e : in_.employees) {
    // Steps count from 0 in the bar and in the text, so 100 employees run from "0 / 99" to "99 /
    // 99".
    progress.host.progress_step(progress.bar, std::to_string(step) + " / " + std::to_string(employee_count - 1), step);
    ++step;
    SetWagePostingKeys(ctx, e.wage, in_.heading.plant);
    posting.PostEmployeeMonth(e.wage);
    if (production_out)
      for (const auto& [wage_type, amount] : e.wage.production_items) posting.PostProductionItem(e.wage, wage_type, amount);
  }
  if (Exists(in_.table_dir, kRePostedItemsFile) || in_.p905) {
    PostRePostedItems(
        posting, ctx, RePostedItemsOfMonth(),
        [&](std::int32_t id) -> const WageEmployee* {
          const AccountingEmployee* e = EmployeeOfId(id);
          return e ? &e->wage : nullptr;
        },
        in_.heading.plant);
  }
  posting.SortPostings();
  SheetState sheet;
  // Only format 39 needs the centre, department and personal number of an employee behind a sheet
  // line. An ID not in the month's list gives nullopt.
  if (f == 39)
    sheet_settings.employee_of = [&](std::int32_t id) -> std::optional<WageSheetEmployee> {
      for (const AccountingEmployee& e : in_.employees)
        if (e.wage.employee_id == id)
          return WageSheetEmployee{e.wage.centre, e.wage.department, e.wage.personal_number};
      return std::nullopt;
    };
  PrintWageSheet(model_, sheet, in_.heading, sheet_settings, messages_, &file1, family == 4 ? &file3 : nullptr);
  protocol_.WriteErrorSection(2, model_.errors);
  file1.Close();
  if (family == 4) file3.Close();
  // The item file has to be closed before DeductionStep, whose load_taxes callback reads the taxes
  // after this step has written it.
  items.Close(true);
  if (save_sheets_) SaveSheet(sheet.lines, PathIn(in_.report_dir, kWageSheetFile), f, messages_);
}

// Called for a No answer as well; the answer travels in the settings. An exception becomes an
// error line and a false result, to which Driver adds its own line before it stops.
bool Run::ProductionStep() {
  try {
    ProductionWageSettings s;
    s.answered_yes = production_answer_;
    s.period = insurance_.period;
    s.social_kind = in_.social_kind;
    s.data_dir = in_.data_dir;
    s.report_dir = in_.report_dir;
    s.heading = in_.heading;
    return PostProductionWages(model_, in_.production, s, messages_, protocol_);
  } catch (const std::exception& e) {
    messages_.Add(e.what(), LineStyle::Error);
    return false;
  }
}

bool Run::DeductionStep() {
  try {
    DeductionPostingSettings s;
    s.plant = in_.heading.plant;
    s.company_id = in_.company_id;
    s.split_by_centre = split_deductions_;
    s.save_sheet = save_sheets_;
    s.data_dir = in_.data_dir;
    s.report_dir = in_.report_dir;
    s.heading = in_.heading;
    s.insurers = in_.insurers;
    // A missing account table is passed on as empty accounts; DeductionPosting::Prepare then
    // reports it in the protocol.
    DeductionPosting posting(model_, in_.debit_accounts.value_or(DeductionDebitAccounts{}), s, messages_,
                             protocol_);
    // With a load_taxes callback the taxes are read now, and only if the item file exists; the
    // list in the input is then ignored. Without the callback that list is posted.
    const bool taxes_available = Exists(in_.data_dir, "MZ_UCETD.DTA");
    const std::vector<DeductionRecord> loaded =
        in_.load_taxes && taxes_available ? in_.load_taxes() : std::vector<DeductionRecord>{};
    return posting.PostDeductions(in_.deduction_kinds, in_.deductions, in_.load_taxes ? loaded : in_.taxes,
                                  taxes_available);
  } catch (const std::exception& e) {
    messages_.Add(e.what(), LineStyle::Error);
    return false;
  }
}

// In format 51 the errors of the earlier steps are cleared first, so that section 4 shows just
// those found by the output writers. An empty output function leaves the postings without an
// output file from this step.
void Run::OutputStep() {
  const int f = model_.context.format_number;
  if (f == 51) model_.errors.Clear();
  AccountingRunState state{in_, model_, messages_, protocol_};
  // The writers of the company's output format take over here.
  if (output_) output_(state);
  if (f == 51) protocol_.WriteErrorSection(4, model_.errors);
}

// Puts the questions that several steps depend on, opens the protocol and runs the steps in their
// fixed order. False means that production wages or deductions failed and no output was made.
bool Run::Driver() {
  AccountingRunContext& ctx = model_.context;
  const int f = ctx.format_number;
  // The sheets are kept as report files only where the company asks for it.
  save_sheets_ = in_.settings.save_posting_sheets;
  const auto& ids5 = in_.settings.switch_company_ids[5];
  ctx.company_switch[5] = std::find(ids5.begin(), ids5.end(), in_.company_id) != ids5.end();
  if (OneOfAccountingRun(f, {20, 50, 81, 82, 83, 84, 85, 87})) {
    split_deductions_ = Ask(kSplitDeductionsQuestion);
    messages_.Add(std::string("...rozúčtování srážek na střediska - ") + (split_deductions_ ? "Ano" : "Ne"),
                  LineStyle::Info);
  } else {
    split_deductions_ = true;
  }
  production_answer_ = false;
  if (Exists(in_.data_dir, "HMZ_SES.DTA")) {
    production_answer_ = Ask(kProductionWagesQuestion);
    messages_.Add(std::string("...zaúčtovat položky výrobních - hrubých mezd - ") + (production_answer_ ? "Ano" : "Ne"),
                  LineStyle::Info);
  }
  protocol_.Open(in_.report_dir);
  // Saving in a destructor covers the early returns below as well as an exception thrown by a
  // step.
  struct SaveProtocol {
    Run& run;
    ~SaveProtocol() { run.protocol_.Save(run.in_.report_dir, run.model_.context.format_number); }
  } save_protocol{*this};
  ctx.variant_code = in_.variant_code;
  // LoadWageTypeGroups only adds to this list, so it is emptied before the insurance step.
  model_.wage_types.Clear();
  InsuranceStep();
  WageStep();
  if (!ProductionStep()) {
    messages_.Add("Chyba - MZUCEHM", LineStyle::Error);
    return false;
  }
  if (!DeductionStep()) {
    messages_.Add("Chyba - MZUCESR", LineStyle::Error);
    return false;
  }
  OutputStep();
  return true;
}

}  // namespace

// Refusals return a result with started still false. Once started is set, failures are told by the
// message lines and by succeeded remaining false. Switches 1 to 4 are set here, switch 5 in
// Driver.
AccountingRunResult AccountingRun(const AccountingRunInput& in, const AccountingRunUi& ui,
                                  const AccountingOutputStep& output) {
  AccountingRunResult result;
  PostingModel& model = result.model;
  AccountingRunContext& ctx = model.context;
  model.general.Clear();
  model.detail.Clear();
  ctx.m83_notice_shown = false;
  const std::function<void(std::string_view)> warn =
      ui.warn ? ui.warn : [](std::string_view text) { core::ShowInfoBox(std::string(text), 'W'); };
  // The refusal shows its own warning.
  if (!CheckMonthComputed(in.state_out)) return result;
  ctx.month = in.month;
  ctx.year = in.year;
  for (int n = 1; n <= 4; ++n) {
    const auto& ids = in.settings.switch_company_ids[static_cast<std::size_t>(n)];
    ctx.company_switch[static_cast<std::size_t>(n)] = std::find(ids.begin(), ids.end(), in.company_id) != ids.end();
  }
  ctx.format_number = FormatNumberOfCode(in.format_code);
  ctx.format_family = FormatFamily(ctx.format_number);
  // A format outside 10 to 99 brings a warning only; the run goes on with that number.
  if (ctx.format_number < 10 || ctx.format_number >= 100)
    warn("Pravděpodobně chybný parametr účetnictví (" + std::to_string(ctx.format_number) +
            ") - Speciální UCE ve formátu výstupních sestav ... !!!");
  // One run over the period's work files at a time, and none while the
  // month is computed: a second run would mix its work files into this
  // one's, and its output step would read the mix.
  ::platform::FolderLock period_lock;
  // Only EWOULDBLOCK, meaning that someone else holds the lock, refuses the run. The lock is taken
  // before the work files are deleted, so a refused run leaves the other one's files alone.
  if (!period_lock.try_lock(in.data_dir) && period_lock.last_error() == EWOULDBLOCK) {
    warn(std::string(kPeriodBusyWarning));
    return result;
  }
  const AccountingRunMark mark(in.data_dir);
  DeleteAccountingWorkFiles(in.data_dir, in.report_dir);
  if (!CheckAccountingTables(in.table_dir, in.accounting_dir, warn)) return result;
  // The sheets, the trace and the protocol go to the period's report
  // folder, which a month that never printed a report does not have yet.
  (void)::platform::create_data_folders(in.report_dir);
  result.started = true;
  result.messages.Add("Zahájena tvorba účetních souborů. ( formát účetnictví č. " + std::to_string(in.format_code) +
                      " )");
  if (mark.interrupted()) result.messages.Add(std::string(kInterruptedRunText), LineStyle::Error);
  if (ctx.format_number == 39) result.messages.Add("Rozúčtování po zaměstnancích.");
  Run run(in, ui, output, result);
  try {
    RunAccountingSteps(
        [&] {
          // StepFailed is not derived from std::exception, so it reaches its own handler below and
          // no second error text is added.
          if (!run.Driver()) throw StepFailed{};
        },
        result.messages);
    result.succeeded = true;
  } catch (const StepFailed&) {
    // Its red line is in the window already.
  } catch (const std::exception& e) {
    // The finishing line follows the step's own; the error itself is shown
    // before it.
    auto lines = result.messages.Lines();
    MessageLines reordered;
    // Rebuilds the list with the error before the last line: A, B, end becomes A, B, error, end.
    // The list cannot be empty here, since the opening message was added before the run began.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) reordered.Add(lines[i].text, lines[i].style);
    reordered.Add(e.what(), LineStyle::Error);
    reordered.Add(lines.back().text, lines.back().style);
    result.messages = std::move(reordered);
  }
  result.copy_offered = result.succeeded;
  return result;
}

}  // namespace pel::accounting

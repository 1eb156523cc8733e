#pragma once
// The accounting run of a computed month: the questions, the insurance,
// wage, production-wage, deduction and tax steps into one posting model,
// the work files, sheets and protocol of the period, and the hand-over to
// the output step of the company's accounting format. Everything the run
// reads comes in as plain values (the caller loads the company's tables and
// employees); what it asks and warns goes through the caller's functions.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/engine/deduction_posting.h"
#include "accounting/engine/insurance_posting.h"
#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/posting_sheets.h"
#include "accounting/engine/production_wage_posting.h"
#include "accounting/engine/reposted_items.h"
#include "accounting/engine/wage_posting.h"

namespace pel::core {
class IniFile;
}

namespace pel::accounting {

// The run refused while another run or the computation works over the
// period's files.
inline constexpr std::string_view kPeriodBusyWarning =
    "Nad obdobím právě běží výpočet mezd nebo jiné účtování - účtování nelze spustit, zkuste později.";

// The dispatcher's table code of the run.
inline constexpr std::string_view kAccountingRunTableCode = "W145T";
inline constexpr int kAccountingRunForm = 144;

inline constexpr std::string_view kSplitDeductionsQuestion = "Chcete srážky rozúčtovat jednotlivě podle středisek ? ";
inline constexpr std::string_view kProductionWagesQuestion = "Chcete zaúčtovat položky výrobních - hrubých mezd ? ";
inline constexpr std::string_view kInsuranceQuestion =
    "Má se zaúčtovat sociální a zdravotní pojistné hrazené organizací ? ";
inline constexpr std::string_view kInsuranceByCentreQuestion = "Má se pojistné hrazené organizací účtovat po střediscích ?";
inline constexpr std::string_view kClassFourQuestion =
    " Požadujete v účtové třídě 4 (kapitálové účty) rozúčtování na výkon ?";
inline constexpr std::string_view kCopyButtonCaption = "Přejít na kopii";
inline constexpr std::string_view kCopyButtonHint = "Přejít na kopii souboru účetnictví";

// The company's settings of the run: the company-ID lists of switches 1-5
// and whether the wage and deduction posting sheets are kept as report
// files (MZ_UCETM.SES, MZ_UCETS.SES). Off unless the company turns it on.
struct AccountingCompanySettings {
  bool save_posting_sheets = false;
  std::array<std::vector<std::string>, 6> switch_company_ids{};  // 1-5
};

// Section "M<company>Ucet": "UlozitSestavyUcetni" (0/1) and "Prepinac1"-
// "Prepinac5" (company IDs separated by commas).
[[nodiscard]] AccountingCompanySettings ReadAccountingCompanySettings(const core::IniFile& ini, int company);

// One employee of the month as the insurance and the wage steps read him.
struct AccountingEmployee {
  InsuranceEmployee insurance;
  WageEmployee wage;
};

// What a loader keeps alive for the input's values that refer into it.
class AccountingInputStorage {
 public:
  virtual ~AccountingInputStorage() = default;
};

struct AccountingRunInput {
  bool state_out = false;
  int month = 0;
  int year = 0;
  int format_code = 0;   // P125
  int variant_code = 0;  // P018
  std::string company_id;
  SheetHeading heading;
  AccountingCompanySettings settings;
  std::string data_dir;        // the period data folder
  std::string report_dir;      // the period report folder
  std::string table_dir;       // the period table folder
  std::string accounting_dir;  // the period accounting folder
  double p041 = 0;
  int p004 = 0;
  int p315 = 0;
  int p124 = 0;
  bool p905 = false;
  std::vector<WageTypeRow> wage_types;
  std::vector<PostingGroupRow> posting_groups;
  std::vector<AccountingEmployee> employees;
  std::vector<LiabilityRecord> liability;
  // With P905: the month's wage items charged to a centre of their own, as
  // re-posted items after those of the file.
  std::vector<RePostedItem> derived_reposted;
  std::vector<ProductionWageItem> production;
  std::function<int(int wage_type)> social_kind;
  // Whether the department list (table 2.9.1) knows a centre; none: all are.
  std::function<bool(std::int32_t centre)> known_centre;
  std::vector<DeductionKindSource> deduction_kinds;
  std::vector<DeductionRecord> deductions;
  std::vector<DeductionRecord> taxes;
  // The taxes when they are read only once the wage step has written its
  // item file (MZ_UCETD.DTA); without it the list above is posted.
  std::function<std::vector<DeductionRecord>()> load_taxes;
  std::optional<DeductionDebitAccounts> debit_accounts;  // none: the table is missing
  std::vector<std::pair<int, std::string>> insurers;
  // What the loader keeps alive for the values above that refer into it.
  std::shared_ptr<AccountingInputStorage> storage;
};

struct AccountingRunUi {
  std::function<bool(std::string_view question)> ask;  // Yes / No
  std::function<void(std::string_view text)> warn;     // a warning box
};

// What the output step is given: everything the postings produced.
struct AccountingRunState {
  const AccountingRunInput& input;
  PostingModel& model;
  MessageLines& messages;
  PostingProtocol& protocol;
  int document_number = -1;  // not asked yet
  std::string document_text{};
};

// The output step of the run's format; the output writers install theirs.
using AccountingOutputStep = std::function<void(AccountingRunState& state)>;

struct AccountingRunResult {
  bool started = false;    // past the refusals
  bool succeeded = false;  // "Účetní výstup ukončen."
  bool copy_offered = false;
  MessageLines messages;
  PostingModel model;
};

// True when the three accounting tables exist (and the accounting folder is
// made); otherwise one warning naming each missing table.
bool CheckAccountingTables(const std::string& table_dir, const std::string& accounting_dir,
                           const std::function<void(std::string_view)>& warn);

// The whole run. A step that ends it is shown as its red line and
// "Ukončeno...účetní výstup neproveden."; the protocol is saved on every way.
[[nodiscard]] AccountingRunResult AccountingRun(const AccountingRunInput& input, const AccountingRunUi& ui,
                                                const AccountingOutputStep& output);

}  // namespace pel::accounting

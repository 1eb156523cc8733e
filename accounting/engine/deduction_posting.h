#pragma once
// The deduction step: every deduction from the month's wages is credited to
// the account of its kind and debited to the deduction account of the
// person's category, group by group as the format closes them, into
// MZ_UCETS.DTA and onto the deduction posting sheet "Zúčtování srážek za
// období"; a second pass posts the taxes the same way, and the
// recapitulation posts the debit side of both.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "accounting/engine/general_items.h"
#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_sheets.h"

namespace pel::accounting {

class MessageLines;
class PostingProtocol;
class WorkFile;

inline constexpr std::string_view kDeductionSheetFile = "MZ_UCETS.SES";

// The debit accounts of the deductions (the lower part of the deduction
// account table); -1 while not loaded.
struct DeductionDebitAccounts {
  std::int32_t employees = -1;  // "UcZam"
  std::int32_t partners = -1;   // "UcSpo"
  std::int32_t deposited = -1;  // "UcDep"
  std::int32_t agreements = -1; // "UcDPP"
  [[nodiscard]] bool Loaded() const { return employees != -1; }
  // 2 becomes 0 when there is no account for agreement workers.
  [[nodiscard]] int EffectiveAgreementKind(int kind) const;
  // The agreement workers' account, or the employees' one without it.
  [[nodiscard]] std::int32_t DppAccount() const;
  // By the person category 0, 2, 3; 0 for any other.
  [[nodiscard]] std::int32_t DebitAccount(int category) const;
};

// One deduction kind as the deduction-kind list gives it.
struct DeductionKindSource {
  int kind = 0;                        // "DruhS"
  std::string name{};                    // "NazSr"
  std::string short_name{};              // "ZkrSr"
  std::string flag{};                    // "SU"
  std::int32_t credit_account = 0;     // "UcetD"
  std::int32_t transfer_debit = 0;     // "UcPMD"
  std::int32_t transfer_credit = 0;    // "UcPD"
  std::int32_t activity = 0;           // "Vykon"
  std::int32_t centre = 0;             // "NaklS"
  std::string personal_account{};        // "OsUcP"
  std::string invoice_month_text{};
};

struct DeductionKind {
  std::string name{};
  bool flag_a = false;
  std::int32_t credit_account = 0;
  std::int32_t transfer_debit = 0;
  std::int32_t transfer_credit = 0;
  std::int32_t activity = 0;
  std::int32_t centre = 0;
  std::string personal_account{};  // six characters
  std::int32_t invoice = 0;
  bool defined = false;
};

// One deduction of the month (a deduction record with its employee).
struct DeductionRecord {
  std::int32_t employee_id = 0;
  int kind = 0;                // "sDruh"
  std::int32_t amount = 0;     // "sSraz"
  int creditor_code = 0;
  std::string document{};        // 12 characters
  int person_category = 0;     // "sDrZa"
  std::string employee_name{};
  std::int32_t department = 0;
  std::int32_t personal_number = 0;
  int bank_output_code = 0;    // "bcKVy"
  std::int32_t payee_code = 0; // the creditor's payee
  bool has_employee = true;
  int employee_category = 1;   // the employee's "Y59a"
  int employee_insurer = 0;    // the employee's "Y65c"
  std::int32_t employee_y1a = 0;
};

struct InsurerCreditEntry {
  int code = 0;
  std::string name{};
  std::array<std::int32_t, kCategories + 1> accounts{};
};

struct DeductionPostingSettings {
  int plant = 0;
  std::string company_id{};
  bool split_by_centre = true;  // the user's answer in the split formats, else set
  bool save_sheet = false;      // the company's sheet setting
  std::string data_dir{};
  std::string report_dir{};
  SheetHeading heading;
  // The insurers known to the insurer list, by code, and their names.
  std::vector<std::pair<int, std::string>> insurers;
};

// The plant number put in place of "zz" of a six-character personal account.
[[nodiscard]] std::string PersonalAccountWithPlant(std::string text, int plant);
// The invoice number of an invoice-month text; nullopt when its number is not one.
[[nodiscard]] std::optional<std::int32_t> InvoiceNumberOfText(std::string_view text, int month);
// The invoice-month text of a deduction kind from its items "FakM1" and
// "FakM2": FakM1, followed by the processing month in two digits when FakM2
// is "mm", filled with "0" on the left to six characters.
[[nodiscard]] std::string DeductionInvoiceMonthText(std::string_view fak_m1, std::string_view fak_m2, int month);

class DeductionPosting {
 public:
  DeductionPosting(PostingModel& model, DeductionDebitAccounts accounts, DeductionPostingSettings settings,
                   MessageLines& messages, PostingProtocol& protocol);

  // The kinds, the insurers' credit accounts and the recapitulation accounts.
  void BuildTables(const std::vector<DeductionKindSource>& kinds);
  [[nodiscard]] const DeductionKind& Kind(int kind) const { return kinds_.at(static_cast<std::size_t>(kind)); }
  [[nodiscard]] const std::vector<InsurerCreditEntry>& Insurers() const { return insurers_; }
  [[nodiscard]] const std::vector<std::pair<std::int32_t, std::int64_t>>& Recapitulation() const { return recap_; }
  // The credit account of a deduction (0: none, the amount is not posted).
  [[nodiscard]] std::int32_t CreditAccount(int kind, int creditor_code, int category) const;

  // The whole step: the deductions, the taxes (when `taxes_available`: the
  // item file of the wage step exists), the recapitulation and the sheet.
  // More deductions than the sort table holds end the run (range error).
  bool PostDeductions(const std::vector<DeductionKindSource>& kinds, const std::vector<DeductionRecord>& deductions,
                      const std::vector<DeductionRecord>& taxes, bool taxes_available);

  [[nodiscard]] const SheetState& Sheet() const { return sheet_; }
  [[nodiscard]] const TLisTObecUcetPrvekObj& Items() const { return items_; }

 private:
  struct Group {
    int kind = 0;
    std::int32_t department = 0;
    int category = 0;
    std::int32_t personal_number = 0;
    std::int32_t employee_id = 0;
    std::string employee_name;
    std::string id_text;
    std::string y1a_text;
    std::string document;
    int creditor_code = 0;
    std::int32_t credit_account = 0;
    std::int64_t amount = 0;
    std::int64_t transfer = 0;
    int insurer = 0;
  };

  bool Prepare(const std::vector<DeductionKindSource>& kinds, const std::vector<DeductionRecord>& deductions);
  void RunPass(int pass, const std::vector<DeductionRecord>& records);
  void PostRecord(const DeductionRecord& r, int position);
  void CloseGroup(const DeductionRecord& next);
  void PostLine(const DeductionRecord& r, std::int32_t credit);
  void TakeGroup(const DeductionRecord& r);
  void WriteRecord(int kind, const std::string& name, std::int32_t account, int category, std::int64_t amount,
                   std::int64_t credit_value, std::int32_t second_amount, std::int32_t employee_key,
                   const std::string& code_text, std::int32_t secondary_key, std::int32_t centre);
  [[nodiscard]] int CategoryArgument(const DeductionRecord& r) const;
  [[nodiscard]] std::int32_t PersonalAccountNumber(const DeductionKind& k, int kind) const;
  [[nodiscard]] std::int32_t ColumnValue(const DeductionKind& k) const;

  void Header(bool titles);
  void DocumentLine(int kind, const std::string& name, std::int32_t account, std::int64_t debit,
                    std::int64_t credit, std::int32_t invoice, std::int32_t personal_account, std::int32_t centre,
                    std::int32_t activity);
  void AccountLine(int kind, const std::string& name, std::int32_t debit_account, std::int64_t amount,
                   const std::string& document, std::int32_t department, std::int32_t credit_account);
  void RecapLine(std::int32_t account, std::int64_t debit, std::int64_t credit);
  void KindSubtotal();
  void Recapitulation();

  PostingModel& model_;
  DeductionDebitAccounts accounts_;
  DeductionPostingSettings settings_;
  MessageLines& messages_;
  PostingProtocol& protocol_;
  int f_ = 0;
  bool set_d1_ = false;
  std::array<DeductionKind, 91> kinds_{};
  std::vector<InsurerCreditEntry> insurers_;
  std::vector<std::pair<std::int32_t, std::int64_t>> recap_;
  TLisTObecUcetPrvekObj items_;
  SheetState sheet_;
  bool titles_ = false;
  bool check_failed_ = false;
  bool tax_pass_ = false;
  bool first_record_ = true;
  int sort_position_ = 0;
  Group group_;
  std::int64_t kind_subtotal_ = 0;
  int kind_lines_ = 0;
  std::int64_t total1_ = 0;
  std::int64_t total2_ = 0;
  WorkFile* file4_ = nullptr;
};

// The person category names of the recapitulation (1-3).
[[nodiscard]] std::string RecapCategoryName(int category);

}  // namespace pel::accounting

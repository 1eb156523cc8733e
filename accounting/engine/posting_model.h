#pragma once
// The in-memory posting model that every step of the accounting run shares:
// the run context, the wage-type and insurer groups of table 2.4.2, the
// posting groups of table 2.4.1, the general posting list, the insurance
// accumulation table and the counters of what could not be posted (whose
// own header the protocol reads them through). Amounts are whole crowns in
// 32 bits; a table over its capacity, an index outside it or an amount that
// overflows is an AccountingRangeError, which ends the run.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "accounting/engine/posting_errors.h"

namespace pel::records {
class Type_Data_obj;
}

namespace pel::accounting {

class PostingProtocol;

// What the run's finishing step shows when a step ended it.
inline constexpr std::string_view kRunAbortedText = "Ukončeno...účetní výstup neproveden.";
// What the run shows when the month has not been computed.
inline constexpr std::string_view kMonthNotComputedText = "Nebyl proveden výpočet mezd !!!";

inline constexpr int kMaxWageTypeRows = 360;
inline constexpr int kMaxInsurers = 10;
inline constexpr int kMaxPostingGroups = 303;
inline constexpr int kMaxPostingEntries = 3000;
inline constexpr int kCategories = 9;

// 1 to 5 by the format number; 0 for a number of no family.
[[nodiscard]] int FormatFamily(int format_number);
// Codes 90-99 give 10-19, 155 and 255 give 55, others stay.
[[nodiscard]] int FormatNumberOfCode(int format_code);

struct AccountingRunContext {
  int format_number = 0;
  int format_family = 0;
  int variant_code = 0;
  int month = 0;
  int year = 0;
  std::array<bool, 6> company_switch{};  // 1-5
  bool insurance_by_centre = false;
  bool wage_type_160_enabled = true;
  bool wage_type_161_enabled = true;
  std::int32_t group_of_102 = 0;
  std::int32_t group_of_71 = 0;
  std::int32_t social_group = 0;
  std::int32_t health_group = 0;
  std::int32_t group_of_86 = 0;
  std::int32_t current_centre = 0;
  std::int32_t current_activity = 0;
  std::int32_t current_job = 0;
  std::int32_t current_group = 0;
  bool m83_notice_shown = false;
};

// One row of table 2.4.2: a wage type and its group for each category 1-9
// (column 7 is never stored; category 7 reads column 1).
struct WageTypeRow {
  int code = 0;
  std::array<std::int32_t, kCategories + 1> groups{};
  int insurer_code = 0;  // the health rows (98)
};

// The row as the record of MZ_UCET1.TAB gives it ("Kod", "THPr" ... "DPP",
// "KodPojistovna").
[[nodiscard]] WageTypeRow WageTypeRowFromRecord(records::Type_Data_obj& record);

class WageTypeGroupTable {
 public:
  void Clear() { rows_.clear(); }
  void Add(const WageTypeRow& row);
  [[nodiscard]] int Count() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] const WageTypeRow* Find(int wage_type) const;
  [[nodiscard]] const std::vector<WageTypeRow>& Rows() const { return rows_; }

 private:
  std::vector<WageTypeRow> rows_;
};

// Column of a row for the category: 7 reads column 1; outside 1-9 a range error.
[[nodiscard]] std::int32_t GroupForCategory(const WageTypeRow& row, int category);

struct InsurerEntry {
  std::uint16_t code = 0;
  std::array<std::int32_t, kCategories + 1> groups{};
};

class InsurerGroupTable {
 public:
  void Clear() { entries_.clear(); }
  void Add(const InsurerEntry& entry);
  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
  // One entry: its group whatever the code; several: the last entry of the
  // code; none 0. A group outside 0-255 is a range error.
  [[nodiscard]] std::int32_t InsurerGroup(int insurer_code, int category) const;

 private:
  std::vector<InsurerEntry> entries_;
};

// One row of table 2.4.1.
struct PostingGroupRow {
  std::int32_t group = 0;
  std::string name{};
  std::int32_t debit = 0;
  std::int32_t credit = 0;
  std::int32_t activity = 0;
  std::int32_t centre = 0;
  std::int32_t job = 0;
  std::int32_t social_debit = 0;  // "UMDSPO"
  std::int32_t health_debit = 0;  // "UMDZPO"
};

[[nodiscard]] PostingGroupRow PostingGroupRowFromRecord(records::Type_Data_obj& record);

struct PostingGroupSettings {
  int format_number = 0;
  int p004 = 0;  // parameter P004
  std::int32_t social_group = 0;
  std::int32_t health_group = 0;
  std::int32_t group_of_86 = 0;
  bool only_rows_with_accounts = false;
};

class PostingGroupTable {
 public:
  void Clear() { rows_.clear(); }
  void Add(PostingGroupRow row);
  // Builds the table from the rows of 2.4.1 in their order, the rows the
  // format adds and the built-in row 100; a row left out for missing
  // accounts is told to the protocol (when given).
  void Load(const std::vector<PostingGroupRow>& records, const PostingGroupSettings& settings,
            PostingProtocol* protocol);
  [[nodiscard]] const PostingGroupRow* Find(std::int32_t group) const;
  [[nodiscard]] int Count() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] const std::vector<PostingGroupRow>& Rows() const { return rows_; }
  // The distinct credit accounts, ascending.
  [[nodiscard]] std::vector<std::int32_t> CollectCreditAccounts() const;

 private:
  std::vector<PostingGroupRow> rows_;
};

struct GeneralPosting {
  std::int32_t group = 0;
  std::int32_t activity = 0;
  std::int32_t centre = 0;
  std::int32_t job = 0;
  std::int32_t amount = 0;
  std::uint8_t category = 0;
  std::int32_t employee_id = 0;  // format 39 only
};

class GeneralPostingList {
 public:
  void Clear() {
    entries_.clear();
    first_.clear();
    first_of_category_.clear();
  }
  // Adds to the first entry of the same keys (in format 51 also the same
  // category, unless the group is one of `across_categories`) or appends.
  void Post(const GeneralPosting& posting, bool by_category, std::int32_t across_a = 0, std::int32_t across_b = 0);
  void Append(const GeneralPosting& posting);
  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
  [[nodiscard]] const std::vector<GeneralPosting>& Entries() const { return entries_; }
  // Mode 1: group, category, centre, activity, job; mode 2: group, centre.
  void Sort(int mode);

 private:
  // The keys of an entry: group, centre, activity, job (and category).
  struct Key {
    std::int32_t group, centre, activity, job, category;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept;
  };
  void Index(std::size_t at);

  std::vector<GeneralPosting> entries_;
  // The first entry of each key, so that a month of many employees merges
  // without scanning the list for every amount.
  std::unordered_map<Key, std::size_t, KeyHash> first_;
  std::unordered_map<Key, std::size_t, KeyHash> first_of_category_;
};

// The sort key of a general posting for the mode (numbers right-aligned).
[[nodiscard]] std::string GeneralSortKey(const GeneralPosting& posting, int mode);

struct InsurancePosting {
  std::int32_t group = 0;
  std::int32_t centre = 0;
  std::int32_t activity = 0;
  std::int32_t job = 0;
  std::int32_t amount = 0;  // health amount or base 'B'; the levy after balancing
  std::int32_t base_s = 0;
  std::int32_t base_z = 0;
  std::int32_t base_k = 0;
  std::int32_t base_r = 0;
  std::int32_t base_l = 0;
  std::int32_t refund = 0;
  std::int32_t category = 0;
  std::int32_t employee_id = 0;
};

class InsuranceAccumulator {
 public:
  void Clear() { entries_.clear(); }
  // Adds an amount under a base letter ('B', 'S', 'Z', 'K', 'R', 'L' or 0)
  // and a refund; group 0 and group 100 (no insurer group) are counted as
  // missing groups of wage types 97 and 98 instead.
  void Add(std::int32_t group, char letter, std::int32_t centre, std::int32_t activity, std::int32_t job,
           std::int32_t amount, std::int32_t refund, std::int32_t category, int insurer_code, int format_number,
           PostingErrorCounters& counters, PostingProtocol* protocol);
  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
  [[nodiscard]] std::vector<InsurancePosting>& Entries() { return entries_; }
  [[nodiscard]] const std::vector<InsurancePosting>& Entries() const { return entries_; }

 private:
  std::vector<InsurancePosting> entries_;
};

// One entry of the detail posting list that the production wages fill: the
// amounts of one group, centre, calculation unit and kind of work.
struct DetailPosting {
  std::int32_t group = 0;
  std::int32_t centre_key = 0;
  std::string text{};  // the calculation unit, at most 10 characters
  std::int32_t key = 0;
  std::int32_t amount = 0;
  std::int32_t second_amount = 0;  // hours x 100
  std::int32_t value = 0;
  std::int32_t employee_id = 0;  // format 39: the employee of the first amount
  std::int32_t employee_centre = 0;   // format 39: his "Y59b"
  std::int32_t employee_value = 0;    // format 39: his "Y1b"
  std::int32_t personal_number = 0;   // format 39: his "Y1a"
};

class DetailPostingList {
 public:
  void Clear() { entries_.clear(); }
  // Adds to the entry of the same group, centre (in family 3 compared modulo
  // 10000), text and key, or appends; more than 3000 entries is a range error.
  void Post(const DetailPosting& posting, bool centre_modulo);
  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
  [[nodiscard]] const std::vector<DetailPosting>& Entries() const { return entries_; }
  // By group (two characters), centre (six), text and key (five).
  void Sort();

 private:
  std::vector<DetailPosting> entries_;
};

[[nodiscard]] std::string DetailSortKey(const DetailPosting& posting);

// Everything one run posts into.
struct PostingModel {
  AccountingRunContext context;
  WageTypeGroupTable wage_types;
  std::array<std::int32_t, kCategories + 1> social_row{};
  InsurerGroupTable insurers;
  PostingGroupTable groups;
  GeneralPostingList general;
  DetailPostingList detail;
  InsuranceAccumulator insurance;
  PostingErrorCounters errors;
};

}  // namespace pel::accounting

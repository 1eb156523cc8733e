#pragma once
// Import of the month's items by documents (wage items, deductions or time
// deviations) from DBF or separated text files another system prepared, one
// file at a time, into the by-document item files of the period; the user
// hands them to the employees afterwards. A file is taken over whole or not
// at all: one wrong row stops it, every row is still checked, and a failed
// first import of a type leaves no target file.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "payrolldata/dbf/Type_Db_obj.h"

namespace pel::master {
class TExtObjectListKmen;
}
namespace pel::payrolldata {
class TExtObjectListMSO;
class TExtObjectListNazMPol;
class TExtObjectListUcSraz;
class TExtObjectListOdchylky;
}  // namespace pel::payrolldata

namespace pel::exchange::itemimport {

inline constexpr int kWageItems = 1;
inline constexpr int kDeductions = 2;
inline constexpr int kDeviations = 3;

struct TItemImportType {
  int number = 0;
  std::string name;         // "Mzdové položky", "Srážky", "Odchylky"
  std::string prefix;       // "MZDPOLOZ", "SRAZKY", "ODCHYLKY"
  std::string target_file;  // MZ_MESPM.DTA, MZ_MESPS.DTA, MZ_MESPO.DTA
  std::vector<payrolldata::TDbfFieldDef> fields;
};
// Types 1 to 3; std::out_of_range for any other.
[[nodiscard]] const TItemImportType& ItemImportType(int type);

// One row as read, in the order of the type's fields.
struct TItemRow {
  std::array<double, 6> values{};
};

// What the rows are checked against.
struct TItemImportLookups {
  // The employee ID of the personal number among the importable employees.
  std::function<std::optional<std::int32_t>(std::int32_t)> employee_id;
  std::function<bool(int)> wage_item_exists;
  std::function<bool(int)> deduction_kind_exists;
  std::function<bool(int)> deviation_exists;
};

// The employee look-up over the loaded master list: cancelled records are
// unknown, and with `only_groups` an employee whose computation group is not
// 0 and not one of `groups` (another user's) counts as unknown too. The
// list must outlive the function.
[[nodiscard]] std::function<std::optional<std::int32_t>(std::int32_t)> EmployeeIdLookup(
    master::TExtObjectListKmen& masters, std::set<std::int32_t> groups, bool only_groups);

// An item by document built from a valid row.
struct TNewItem {
  int type = 0;
  std::int32_t employee_id = 0;
  std::int32_t amount = 0;
  std::uint8_t user_id = 0;
  int code = 0;                // wage item, deduction kind or deviation code
  std::uint16_t shared16 = 0;  // period, creditor or special code
  std::uint8_t first_day = 0;
  std::uint8_t last_day = 0;
  double hours = 0;
};

// Checks every row in order, each wrong field an error line of the
// protocol; from the first wrong field on no item is added. True when all
// rows were valid (the items then one per row).
bool ImportItemRows(int type, const std::vector<TItemRow>& rows, const TItemImportLookups& lookups,
                    std::uint8_t user_id, core::TExtInfotext& protocol, std::vector<TNewItem>& items);

// The by-document list of a type while one file is imported.
class TItemTarget {
 public:
  virtual ~TItemTarget() = default;
  // Loads the type's list and opens its file for writing. On the first
  // import of the type a list that holds items is refused. The number of
  // items before the import, or nullopt after the message.
  [[nodiscard]] virtual std::optional<int> Prepare(int type, bool first_import) = 0;
  virtual void Add(const TNewItem& item) = 0;
  // Saves the items from index `first` on.
  [[nodiscard]] virtual bool SaveFrom(int first) = 0;
  // Frees the list (always, after each file).
  virtual void Release() = 0;
  // Deletes the type's target file (after a failed first import).
  virtual void RemoveTargetFile(int type) = 0;
};

// The "already exists" message of a type.
[[nodiscard]] std::string AlreadyExistsText(int type);

// The import of one form: the chosen type, the first-import flags and the
// target, over the settings the frame stores.
class TMonthlyItemImport {
 public:
  TMonthlyItemImport(TItemImportLookups lookups, payrolldata::Type_ParamDb_obj settings, std::string period_data_dir,
                     std::uint8_t user_id, TItemTarget& target);

  [[nodiscard]] payrolldata::Type_ParamDb_obj& Settings() { return settings_; }
  [[nodiscard]] int Type() const { return type_; }
  void SetType(int type) { type_ = type; }
  [[nodiscard]] bool FirstImport(int type) const { return first_[static_cast<std::size_t>(type)]; }
  [[nodiscard]] std::vector<std::string> CandidateFiles() const;

  // The type's target file exists with 30 bytes or more on its first import
  // of the form: refused with the message.
  [[nodiscard]] bool KontrolaNotExistSouboryPoDokl();
  // The chosen file (a plain name the folder offers), moved to "Uspech/" or
  // "Neuspech/" by its outcome. True when its items were saved.
  bool Importuj(const std::string& file_name);
  [[nodiscard]] const std::string& LastProtocol() const { return protocol_; }

 private:
  bool ImportFile(const std::string& base, const std::string& extension);
  bool ReadAndImport(const std::string& base, const std::string& extension, int first);

  TItemImportLookups lookups_;
  payrolldata::Type_ParamDb_obj settings_;
  std::string period_data_dir_;
  std::uint8_t user_id_;
  TItemTarget& target_;
  int type_ = kWageItems;
  std::array<bool, 4> first_{true, true, true, true};
  std::string protocol_;
};

// The target over the period's by-document lists: the master list the
// items name their employees by and the code lists they link.
class TMsoItemTarget : public TItemTarget {
 public:
  TMsoItemTarget(master::TExtObjectListKmen& masters, payrolldata::TExtObjectListNazMPol* wage_items,
                 payrolldata::TExtObjectListUcSraz* deduction_kinds, payrolldata::TExtObjectListOdchylky* deviations);
  ~TMsoItemTarget() override;
  std::optional<int> Prepare(int type, bool first_import) override;
  void Add(const TNewItem& item) override;
  bool SaveFrom(int first) override;
  void Release() override;
  void RemoveTargetFile(int type) override;

 private:
  master::TExtObjectListKmen& masters_;
  payrolldata::TExtObjectListNazMPol* wage_items_;
  payrolldata::TExtObjectListUcSraz* deduction_kinds_;
  payrolldata::TExtObjectListOdchylky* deviations_;
  std::unique_ptr<payrolldata::TExtObjectListMSO> list_;
  int type_ = 0;
};

}  // namespace pel::exchange::itemimport

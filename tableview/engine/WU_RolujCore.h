#pragma once
// The part of the list-screen base `TKovraRol` that needs no window: where a
// screen's rows come from (a table view of a given class over the period's
// employees, a caller's table view, or a row table of texts), the company
// parameters a screen may have to create, and the small text rules of its
// cell operations. The window side (form, grid, callbacks) builds on it in
// tableview/forms/WU_Roluj.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TObject.h"
#include "core/recordlist/TPoleObj.h"
#include "base/app/AppContext.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::tableview {

// The class of table view a screen creates as its data object.
using TFilterClass = std::function<std::unique_ptr<TExtTableIndexFilter>()>;

template <typename View>
[[nodiscard]] TFilterClass FilterClassOf() {
  return [] { return std::make_unique<View>(); };
}

// The arguments of the screen's constructors. The five documented
// constructors differ only in what they pass on to the full one, so each is
// a named builder of these arguments.
struct TKovraRolArgs {
  int SortOrder = -1;
  TFilterClass FilterClass;
  TExtTableIndexFilter* Data = nullptr;  // an existing data object (the caller's)
  TEmployeeFilter EmployeeFilter;
  bool KeepStatuses3031 = false;
  bool FromArchive = false;
  bool IncludeCancelled = true;
  bool CreateParameters = true;
  // The company the screen works for; none: the current context's.
  base::AppContext* Context = nullptr;

  // The same arguments for the screen of a company's context.
  [[nodiscard]] TKovraRolArgs For(base::AppContext& context) && {
    Context = &context;
    return std::move(*this);
  }

  [[nodiscard]] static TKovraRolArgs CreateFull(int sort_order, TFilterClass filter_class,
                                                TExtTableIndexFilter* data, TEmployeeFilter employee_filter,
                                                bool keep_3031, bool from_archive, bool include_cancelled,
                                                bool create_parameters);
  [[nodiscard]] static TKovraRolArgs Create(int sort_order, TFilterClass filter_class, TExtTableIndexFilter* data,
                                            bool keep_3031, bool include_cancelled);
  [[nodiscard]] static TKovraRolArgs CreateWithEmployeeFilter(int sort_order, TFilterClass filter_class,
                                                              TExtTableIndexFilter* data,
                                                              TEmployeeFilter employee_filter, bool keep_3031,
                                                              bool include_cancelled);
};

// The screen's data source: the data object or the row table, and whether
// the screen owns them and the company parameters. The screen reads its
// company's start and company parameters from its context, and makes that
// context the current one while it loads and saves, so that the file layers
// below read the same company.
class TKovraRolData : public core::TObject {
 public:
  explicit TKovraRolData(const TKovraRolArgs& args);
  ~TKovraRolData() override;
  TKovraRolData(const TKovraRolData&) = delete;
  TKovraRolData& operator=(const TKovraRolData&) = delete;

  // The company the screen works for.
  base::AppContext& Context;
  TFilterClass FilterClass;
  bool UsesRowTable = false;
  bool CreatedParameters = false;
  bool DataGiven = false;
  // The table view whose rows the screen shows (owned unless DataGiven).
  TExtTableIndexFilter* DataObject = nullptr;
  // Rows kept as texts, for screens without a table view.
  std::unique_ptr<core::TRadkySloupceSes> RowTable;

  // The trimmed item of a data row by its data id (index list -1); empty
  // without a data object.
  [[nodiscard]] std::string DataItemText(int row, const std::string& data_id) const;

 private:
  void ChooseSource(const TKovraRolArgs& args, int sort_order, bool load);
  std::unique_ptr<TExtTableIndexFilter> owned_data_;
};

// A cell message's error code: its trimmed characters 3 to 5 as a number,
// -1 when the message is shorter or they are no number.
[[nodiscard]] int CellMessageErrorCode(std::string_view message);

// Keys of the read-back queries. A composite key of two numeric column
// texts is first × max(factor, 100) + second (a text that is no number
// counts 0; std::overflow_error when it does not fit 32 bits). The paired
// index of n is n + 1 for odd n and n − 1 for even n (0 gives −1). A
// decimal key is first × 10 + second, with second 0 to 255 (RangeError
// otherwise).
[[nodiscard]] std::int32_t MakeCompositeKey(std::string_view first, std::string_view second, int factor);
[[nodiscard]] int PairedIndex(int n);
[[nodiscard]] std::int32_t DecimalKey(std::int32_t first, int second);
// A cell text as an integer: 0 when empty; std::invalid_argument when it
// is no number.
[[nodiscard]] std::int32_t CellInteger(std::string_view text);
// The same, with 0 also for a text that is no number.
[[nodiscard]] std::int32_t CellIntegerOrZero(std::string_view text);
// Case-insensitive for the letters a to z only.
[[nodiscard]] bool SameIdent(std::string_view a, std::string_view b);

// ---- saved item searches ("PolTabulky.dat") -------------------------------------------
// What a column of a saved search needs of its item.
struct TSearchItem {
  std::string ident;
  std::string name;
  int data_id = -1;
  int value_length = 0;
  int description_length = 0;
  int abbreviation_length = 0;
};
// Finds an item by its data-field file number and identifier; false when
// there is none.
using TSearchItemLookup = std::function<bool(int dfd_file, const std::string& ident, TSearchItem& item)>;
// The lookup through the program's data-field definitions.
[[nodiscard]] bool DfdSearchItem(int dfd_file, const std::string& ident, TSearchItem& item);

// One column a saved search adds.
struct TSavedSearchColumn {
  std::string ident;          // "Y" and the item's identifier without leading "X"
  std::string long_caption;   // the item's name
  std::string short_caption;  // the report name, else the item's name
  int data_id = -1;
  int length = 0;             // characters
  std::uint8_t format_code = 1;
  std::uint8_t alignment = 0;  // 0 left, 1 right
};
// The columns of the saved search in a section of the settings file:
// entries 1 to VybCount - 1 whose identifier is set, whose item type is 0
// and whose data-field file is given, and whose item the lookup finds. A
// file that cannot be read gives none.
[[nodiscard]] std::vector<TSavedSearchColumn> ReadSavedSearch(const std::string& path, const std::string& section,
                                                              const TSearchItemLookup& lookup);

// Whether a short caption names an employee column ("Os.Číslo", "Id Zam.").
[[nodiscard]] bool IsEmployeeCaption(std::string_view caption);

}  // namespace pel::tableview

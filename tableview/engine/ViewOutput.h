#pragma once
// Making the output of a user column view: the choice form works out what
// the view needs (data families, months, employees, export file) and hands
// it, as one request, to the output table builder, which loads the data,
// shows the output on a list screen and gives back the output's sort
// setting when it is closed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tableview/engine/ViewFiles.h"

namespace pel::tableview {

// The values handed to the builder, in the builder's order.
struct TViewOutputRequest {
  std::string outputId = "VyberTisk";             // 1
  std::string namePrefix;                         // 2
  std::vector<const TSerchPolozkaObj*> columns;   // 3 (not owned)
  int firstMonth = 0;                             // 4
  int lastMonth = 0;                              // 5
  int processingMonth = -1;                       // 6, -1 when no month is needed
  bool showSums = false;                          // 7
  bool hiddenMonths = false;                      // 8
  bool printHeading = false;                      // 9
  bool applyConditions = false;                   // 10
  std::string emptyNumberText;                    // 11
  std::string emptyText;                          // 12
  std::string fieldSeparator;                     // 13
  std::string textDelimiter;                      // 14
  std::string decimalSeparator;                   // 15
  bool csvHeading = false;                        // 16
  bool needWageItems = false;                     // 17
  bool needPersonnelData = false;                 // 18
  bool needTaxSettlementSource = false;           // 19
  bool needTaxSettlementComputed = false;         // 20
  int outputCodePage = 4;                         // 21
  bool removeFailingRows = false;                 // 22
  int conditionScope = 0;                         // 23
  std::string failingPrefix;                      // 24
  std::string failingValue;                       // 25
  std::string sortText;                           // 26
  bool monthsAsSum = false;                       // 27
  bool monthsOneByOne = false;                    // 28
  bool oneConditionSuffices = false;              // 29
  bool editingAllowed = false;                    // 30
  bool warnEmptyMonths = false;                   // 31
  std::string exportFolder;                       // 32
  std::string exportFileName;                     // 33
  bool masterItemsCurrentMonthOnly = false;       // 34
  std::string emptyDateText;                      // 35
};

// Which employees the builder loads and lets through.
struct TViewEmployeeFilter {
  enum class Kind { None, EndedEmployment, StateList, NotCancelled };
  bool loadState30 = false;
  bool loadArchive = false;
  Kind kind = Kind::None;
  std::vector<std::string> states;  // for StateList, sorted
  // True when an employee in that state (item "Y10d") whose master record
  // is (not) marked cancelled belongs to the output.
  [[nodiscard]] bool Passes(int state, bool record_cancelled) const;
};
[[nodiscard]] TViewEmployeeFilter EmployeeFilterFor(const TViewEmployeeRange& range);

// The output table builder, one per program.
class IViewOutputBuilder {
 public:
  virtual ~IViewOutputBuilder() = default;
  virtual void SetArchive(bool load_archive) = 0;
  virtual void SetEmployeeFilter(const TViewEmployeeFilter& filter) = 0;
  // Builds and shows the output; returns when its list screen is closed.
  virtual void Build(const TViewOutputRequest& request) = 0;
  // Frees the output list screen; its last sort setting when there was one.
  virtual std::optional<std::string> Finish() = 0;
};

// What the form knows beyond the view document.
struct TViewOutputContext {
  std::string viewName;
  bool currentMonthOnly = true;  // "za aktuální měsíc" chosen
  std::string monthFromText;     // "MM/YYYY" of the "od" list
  std::string monthToText;
  int processingMonth = 1;
  int processingYear = 2026;
  int companyNumber = 0;
  std::string viewsPath;  // Vyber.dat, where the sort setting is kept
};

// Month of a "MM/YYYY" text: positive in the processing year, negative in
// any other.
[[nodiscard]] int MonthComboValue(std::string_view text, int processing_year);
// Puts a month pair into time order (months of the year before are negative).
void OrderMonthRange(int& first, int& last);
[[nodiscard]] std::string PeriodTokenMMYY(int month, int year);
// The texts a file name part may hold besides free text.
[[nodiscard]] const std::vector<std::string>& FileNamePartChoices();
[[nodiscard]] std::string ExpandFileNamePart(std::string_view part, std::string_view output_name, int month,
                                             int year, int company_number);
[[nodiscard]] std::string ComposeExportFileName(const TViewExportPath& p, int month, int year, int company_number);
// The folder handed over: trimmed, ending with a backslash, "C:\" when
// nothing usable is left.
[[nodiscard]] std::string ExportFolderText(std::string_view folder);
// The label under the file name parts.
[[nodiscard]] std::string ExportPathLabel(const TViewExportPath& p, int month, int year, int company_number);

// Builds the request from the view and hands it over (nothing when the
// view has no columns), then takes the output's sort setting back into
// doc.sortText. Returns the request made, or nullopt when none was.
std::optional<TViewOutputRequest> MakeViewOutput(TViewDocument& doc, const TViewOutputContext& ctx,
                                                 IViewOutputBuilder& builder);

}  // namespace pel::tableview

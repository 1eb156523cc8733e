#pragma once
// The list screen of the JMHZ report of the processed period (table form
// 221, "Aktualizace / Export / Tisk sestav JMHZ"): one row per report
// record with its employee's master data, the form type and GUID, and the
// submission summary row last. It hands the chosen rows to the export menu
// of its grid form while it is open.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filings/jmhz/screens/JmhzReportScreen.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class TExtObjectListKmen;
}
namespace pel::filings {
class TExtObjectListJMHZHlas26;
}

namespace pel::filings::jmhz::screens {

inline constexpr int kJmhzReportForm = 221;
// The grid form kind of the screen (its export menu runs the JMHZ export).
inline constexpr int kJmhzReportFormKind = 16;
inline constexpr const char* kJmhzOutsideMainData = " Pozor - vytvořeno mimo hlavní data - ";
inline constexpr const char* kJmhzNotMainBranch = " [ !!! Pozor - nejste v hlavní větvi programu !!!]";

// The title over the header's submission channel (item 10470) and the run
// mode.
[[nodiscard]] std::string JmhzReportScreenTitle(const std::string& channel, bool normal_run, bool has_records);

class TJMHZHlasKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the employees and the period's report file (or `report_file`
  // when given); throws as the file layer does.
  explicit TJMHZHlasKovraRoluj(tableview::TExtTableIndexFilter* data, const std::string& report_file = {});
  ~TJMHZHlasKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] TExtObjectListJMHZHlas26& Reports() { return *reports_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] bool Corrected() const { return upraveno_; }

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int) override { return -1; }
  // The view with the report list's current index list set to the chosen
  // records (0 all, 1 marked, 2 and 4 the current row, 3 and 5 the ticked
  // rows, 14 the correction's records); nullptr after the warning when
  // none is chosen.
  tableview::TExtTableIndexFilter* GetExportData(int code) override;
  // The chosen records of the last GetExportData, for the export writer.
  [[nodiscard]] std::unique_ptr<TJmhzChosenRecords> TakeChosen() { return std::move(chosen_); }

 private:
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  std::unique_ptr<master::TExtObjectListKmen> employees_;
  std::unique_ptr<TExtObjectListJMHZHlas26> reports_;
  std::unique_ptr<TJmhzChosenRecords> chosen_;
  std::string title_;
  bool upraveno_ = false;
};

// Builds and shows the screen (modal); the dispatcher calls the pair again
// while the close answers true.
void OpenJmhzReportScreen(const std::string& table_code, bool read_only, const std::string& parameter,
                          tableview::TExtTableIndexFilter* filter, int mode);
bool CloseJmhzReportScreen();
[[nodiscard]] TJMHZHlasKovraRoluj* JmhzReportScreen();

// Registers form 221 with the table dispatcher.
void RegisterJmhzReportScreen();

}  // namespace pel::filings::jmhz::screens

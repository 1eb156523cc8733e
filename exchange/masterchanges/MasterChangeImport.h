#pragma once
// The import of master-data changes from the company's import folder: the
// changes earlier imports kept for the processing period are checked again,
// then every row of the chosen change file; accepted changes of the period
// go into the employees' master records (one write per employee, each
// change logged with its old and new value), changes valid from one of the
// next three periods wait in the month stores. A change file ends in
// "Uspech" when the whole import succeeded, in "Neuspech" otherwise.
//
// The change file comes from outside: its rows are read by the change-file
// reader and every value goes through the value rules before it touches a
// master record.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "payrolldata/masterrules/change_value_rules.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
namespace pel::payrolldata {
class TExtObjectListNazUt;
}
namespace pel::records {
class TExtObjectListImportZmen;
}

namespace pel::exchange::masterchanges {

inline constexpr const char* kChangeFileMask = "MZ_ZMEN_??_????";
// Told to a user whose import finds another one running over the company's
// change folder; his change file stays there for his next run.
inline constexpr const char* kImportBusyText =
    "Import změn právě provádí jiný uživatel. Soubor změn zůstává ve složce, spusťte import znovu později.";

// The name of the empty change file that lets the pending changes of the
// period be applied: "MZ_ZMEN_MM_RRRR_RRRRMMDD_HHMMSS.TXT".
[[nodiscard]] std::string AutomaticChangeFileName(core::TYPOBDOBI period, const core::DateTimeParts& now);

class TMasterChangeImport {
 public:
  // folder: the company's import folder (with a trailing '/').
  explicit TMasterChangeImport(std::string folder);
  ~TMasterChangeImport();
  TMasterChangeImport(const TMasterChangeImport&) = delete;
  TMasterChangeImport& operator=(const TMasterChangeImport&) = delete;

  // Before the form shows: when the folder offers no change file but
  // changes wait for the processing period, makes the empty change file
  // that applies them and switches to automatic mode. Returns its name;
  // none when nothing waits or it could not be made (then said).
  std::optional<std::string> PrepareAutomaticFile(const std::vector<std::string>& listed,
                                                  const core::DateTimeParts& now);
  [[nodiscard]] bool Automatic() const { return automatic_; }
  // Changes wait for the processing period (the current store, or the
  // month store of the processing month, exists).
  [[nodiscard]] bool ChangesWaiting() const;

  // The whole import of one file of the folder (a plain name); the file is
  // moved afterwards. False on any failure or a cancel.
  bool RunImport(const std::string& file_name);

  // What the run wrote into the protocol windows.
  [[nodiscard]] const core::TExtInfotext& Protocol() const { return protocol_; }

 private:
  struct Change {
    payrolldata::TWVetaImportZmen row;
    master::Type_Kmen_obj* employee = nullptr;
  };

  bool ImportChanges();
  bool ReadCheckAndStore();
  bool CheckChanges(std::vector<payrolldata::TWVetaImportZmen>& file_rows);
  bool ApplyChanges();
  void ReleaseStores();
  bool AppendToStore(records::TExtObjectListImportZmen& store, const std::vector<Change>& changes);
  void Plain(const std::string& text);
  void FlushSink();

  std::string folder_;
  std::string file_base_;
  std::string file_extension_;
  core::TYPOBDOBI period_{};
  bool automatic_ = false;
  bool changes_written_ = false;
  // Every waiting change was applied or reported and dropped: the current
  // store has nothing left for a later run.
  bool store_settled_ = false;

  std::unique_ptr<master::TExtObjectListKmen> employees_;
  // The loaded employees by personal number (the first of a number wins).
  std::unordered_map<std::int32_t, master::Type_Kmen_obj*> by_number_;
  [[nodiscard]] master::Type_Kmen_obj* Employee(std::int32_t personal_number) const;
  std::unique_ptr<payrolldata::TExtObjectListNazUt> departments_;
  std::unique_ptr<records::TExtObjectListImportZmen> current_store_;
  std::array<std::unique_ptr<records::TExtObjectListImportZmen>, 13> month_stores_;
  std::vector<Change> current_;
  std::array<std::vector<Change>, 13> months_;

  payrolldata::ChangeCheckSink sink_;
  core::TExtInfotext protocol_;
};

}  // namespace pel::exchange::masterchanges

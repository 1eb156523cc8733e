#pragma once
// Editing the current premium statement: the file held open while a user
// edits it (another user only views it), the premiums that follow from the
// edited bases, the checks before a save and the move of a statement saved
// under the computed name to the edited one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "filings/pvpoj/PvpojStatement.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {
class Type_SezSlevZamPVPOJ_obj;
}

namespace pel::filings::pvpoj {

inline constexpr const char* kViewOnlyCaption = "Info";
inline constexpr const char* kViewOnlyText =
    "S Přehledem lze pracovat pouze v režimu nahlížení, pravděpodobně edituje jiný uživatel";
inline constexpr const char* kCannotLoadText = "Přehle nelze načíst ani v režimu nahlížení";
inline constexpr const char* kPromoteFailedCaption = "Nekritická chyba";

class PvpojStatementFile {
 public:
  // Opens the current statement of the period (the edited file first) for
  // update, or, when another user holds it, for viewing. Nothing (and the
  // open message) when it cannot be read at all.
  [[nodiscard]] static std::unique_ptr<PvpojStatementFile> Open(const std::string& period_dir);
  ~PvpojStatementFile();

  [[nodiscard]] const TPvpSPRec& Record() const { return record_; }
  [[nodiscard]] bool ViewOnly() const { return view_only_; }
  [[nodiscard]] const std::string& Path() const { return path_; }
  // Writes the record over the held file (through a temporary file, the
  // old one whole on failure); refused in view-only mode.
  [[nodiscard]] bool Save(const TPvpSPRec& record);
  // Releases the file; a statement saved under the computed name moves to
  // the edited name, its failure told as a non-critical error.
  void Close();

 private:
  PvpojStatementFile() = default;
  std::string period_dir_, path_;
  platform::SharedFile file_;
  TPvpSPRec record_;
  bool view_only_ = false;
  bool saved_into_new_ = false;
};

// The employer's premiums, their total, the total premium, the employer's
// rebate and the premium to pay from the bases and rebates of the record.
void RecomputeStatementPremiums(TPvpSPRec& record, const PvpojRates& rates);

// The first item missing before a save (its code), in the order of the
// header, the employer and the date; nothing when all are there. The
// correction ID and the note are needed only for a corrective or
// cancelling statement; numbers never count as missing.
[[nodiscard]] std::optional<int> FirstMissingStatementItem(const TPvpSPRec& record);
// The variable symbol: not blank and only the digits 0-9.
[[nodiscard]] bool VariableSymbolValid(std::string_view text);

// A cell of the printed rebate list: the shorter working time is empty for
// the rebate reason "g", every other column the record's item text.
[[nodiscard]] std::string RebateListCellText(payrolldata::Type_SezSlevZamPVPOJ_obj& rebate, std::string_view key);

}  // namespace pel::filings::pvpoj

namespace pel::filings::pvpoj {
// Removes a statement file before it is computed again. False when it is
// still there afterwards: it could not be removed, or another user holds it
// open for editing (his edits are not pulled away from under him).
[[nodiscard]] bool RemoveStatementFile(const std::string& path);
}  // namespace pel::filings::pvpoj

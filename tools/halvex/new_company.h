#pragma once
// Command N of the installation helper: every prepared parameter file
// PARAML<n>.DTA in GLOBAL/EXE becomes a working company in the slot and
// period the user picks, optionally with the tables and chosen settings of
// an installed company.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::halvex {

struct SlotEntry;
class TExtObjectListParams;

// The four groups a source company can give (their order in the dialogs).
enum CopyGroup { kCopyParams = 0, kCopyAccounting = 1, kCopyLevyAccounts = 2, kCopyWageItemNames = 3 };
using CopyGroups = std::array<bool, 4>;

struct LocationChoice {
  int index = -1;  // -1: cancelled
  bool copy_tables = true;
};
struct SourceChoice {
  int index = -1;  // -1: cancelled ("Nekopírovat")
  CopyGroups groups{};
};

// The dialogs of the command; the window system provides its own, the
// default asks through the dialog host.
class NewCompanyDialogs {
 public:
  virtual ~NewCompanyDialogs();
  // The period taken whether the dialog was closed with OK or not.
  virtual core::TYPOBDOBI SelectProcessingPeriod(const std::string& text, core::TYPOBDOBI first,
                                                 core::TYPOBDOBI last, core::TYPOBDOBI preselected);
  virtual LocationChoice ChooseNewCompanyLocation(const SlotEntry& pending, const TExtObjectListParams& all);
  // `available` tells which groups the selected company can give.
  virtual SourceChoice ChooseTableSource(const SlotEntry& pending, const TExtObjectListParams& valid);
  virtual bool ConfirmInstallSummary(const SlotEntry& pending, const SlotEntry& target, const SlotEntry* source,
                                     const CopyGroups& groups);
};

// The groups a company's current period has the files for.
[[nodiscard]] CopyGroups AvailableCopyGroups(const SlotEntry& company);

// The periods offered for a new company on `today`: January of today's year
// to the month after today, today preselected; past the build year the
// months of the build year with December preselected.
struct PeriodOffer {
  core::TYPOBDOBI first, last, preselected;
};
[[nodiscard]] PeriodOffer NewCompanyPeriods(core::TYPDATUM today);

// Copies the chosen settings of the source's stored parameter record into
// the new stored record (both of the file's 3000-byte layout).
void CopySelectedParameters(std::span<const std::uint8_t> source, std::span<std::uint8_t> target);

// Installs every pending company. True when at least one went past its
// dialogs into installation. failed is set when a company that went into
// installation was refused or could not be written.
bool InstallNewCompanies(const std::string& root, NewCompanyDialogs& dialogs, core::TYPDATUM today, bool& failed);

}  // namespace pel::halvex

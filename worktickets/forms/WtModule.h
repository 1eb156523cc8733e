#pragma once
// Where the work-ticket screens find the module: its folders from the start
// parameters, the label of its files, the computation variant, the
// supplement rates and the user mark of a written ticket from the company
// parameters of the processed period.

#include <cstdint>
#include <string>

#include "worktickets/files/wt_file.h"
#include "worktickets/pricing/recompute.h"

namespace pel::worktickets::forms {

struct TWtModule {
  TWtFolders Folders;
  TWtLabel Label;
  std::int32_t VariantCode = 0;  // P018
  std::uint8_t UserByte = 0;
  bool Computed = false;         // the month is computed (VP013)
};

// The parameter record's item that names the workplace a copy of the
// parameter file belongs to ("Skupina Hmz.", byte 816 of the file, which
// the import of the workplaces' results reads back).
inline constexpr const char* kWorkplaceGroupItem = "Q017";

// The module of the processed period; the company parameters must exist.
[[nodiscard]] TWtModule CurrentModule();
// P201 ... P224 (amounts in hundredths, percentages whole) and P018.
[[nodiscard]] TSupplementParams CurrentSupplements();

// The module's settings file UkolMzdaSet.INI in its data folder.
inline constexpr const char* kModuleSettingsFileName = "UkolMzdaSet.INI";
struct TWtSettings {
  std::string CountedKinds;     // DruhMzProSoucetHodin
  std::string EntryType = "0";  // TypZadavaniDazud
};
// A missing file gives both texts empty.
[[nodiscard]] TWtSettings ReadModuleSettings(const std::string& data_folder);
// False when the file could not be written.
bool WriteModuleSettings(const std::string& data_folder, const TWtSettings& settings);

}  // namespace pel::worktickets::forms

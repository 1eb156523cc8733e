#pragma once
// The master-data change file: "MZ_ZMEN_MM_RRRR_RRRRMMDD_HHMMSS.TXT" in the
// company's folder "ImportPP", Windows-1250 text, one change per line, the
// eight fields OSOBNI_CIS; ID_UDAJE; OZN_UDAJE; DAT_EDIT; CAS_EDIT; OBD_OD;
// NOV_HODN; PRIJ_JMEN separated by ";". The file comes from outside: a
// line of another shape refuses the file, a field that cannot be read as
// its kind makes its row an error row; nothing is cut or guessed.

#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/masterrules/change_value_rules.h"

namespace pel::payrolldata {

inline constexpr int kChangeFileFields = 8;

struct ChangeFileContents {
  // False when the file was refused as a whole (message says why); the
  // rows are then empty.
  bool ok = false;
  std::string message;
  // One row per line in file order, numbered by their position (1-based).
  // A row whose fields could not be read carries severity 6 and its row
  // message; its error line is in the sink.
  std::vector<TWVetaImportZmen> rows;
  ChangeCheckSink sink;
};

// The lines of a change file's bytes.
[[nodiscard]] ChangeFileContents ReadMasterChangeFile(std::string_view bytes);
// The file at the path; a file that cannot be read is refused.
[[nodiscard]] ChangeFileContents ReadMasterChangeFileAt(const std::string& path);

// Whether a name is one of the change files the import lists
// ("MZ_ZMEN_??_????_????????_??????.txt", any case).
[[nodiscard]] bool IsMasterChangeFileName(std::string_view name);

}  // namespace pel::payrolldata

#pragma once
// What the imports from an import folder share apart from their windows:
// the settings a fresh import starts with, the codes of the settings frame's
// boxes as characters, the checks of a chosen combination, the files of the
// folder an import offers, and the move of a processed file (with its record
// of errors and warnings) into "Uspech/" or "Neuspech/" of the folder, so
// that a file is offered only until it has been processed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/dbf/Type_Db_obj.h"

namespace pel::payrolldata {

// The list modes of the import folders: 2 the time-stamped files of an
// outside system, 4 and 6 the files beginning with the import's name, any
// other value the one file of that name.
inline constexpr int kListStamped = 2;

// Data type 2 (TXT), code page 4 (Windows 1250) for the list modes 2 and 6
// and 1 (PC 852) otherwise, every separator 1; no folder.
[[nodiscard]] Type_ParamDb_obj DefaultExchangeSettings(int list_mode);

// "DBF" for data type 1, "TXT" for any other.
[[nodiscard]] std::string DataTypeExtension(std::uint8_t file_kind);
// The characters of the separator codes: field 1 ";", 2 " ", 3 ","; record
// 1 CR+LF, 2 " ", 3 ",", 4 ";"; decimal 1 ",", 2 ".".
[[nodiscard]] std::string FieldSeparatorText(std::uint8_t code);
[[nodiscard]] std::string RecordSeparatorText(std::uint8_t code);
[[nodiscard]] char DecimalSeparatorChar(std::uint8_t code);

// The refusals of a combination, as the frame shows them under "Chyba";
// none when it passes. Separators are checked for text input only.
[[nodiscard]] std::optional<std::string> CodePageRefusal(const Type_ParamDb_obj& settings);
[[nodiscard]] std::optional<std::string> SeparatorRefusal(const Type_ParamDb_obj& settings);

// A file name of the folder itself: no folder part, no way out of it.
[[nodiscard]] bool IsPlainFileName(const std::string& name);
// The names of the folder's regular files; links are left out, since they
// would lead an import to a file of another folder.
[[nodiscard]] std::vector<std::string> PlainFilesOfFolder(const std::string& folder);
// The files of a folder listing an import offers, sorted: list mode 2 the
// names base + "_????????_??????.txt" (a "?" of the base stands for any
// character but the dot), modes 4 and 6 base + "*." + extension,
// any other the one name base + "." + extension. Letters match regardless of
// case. The imports read a file by its name up to the first dot, so a name
// with a dot before its extension is never offered (it would name another
// file).
[[nodiscard]] std::vector<std::string> ImportFileList(const std::vector<std::string>& listing,
                                                      const std::string& base_name, int list_mode,
                                                      const std::string& extension);

// Moves the processed file base_name + "." + extension of the source folder,
// then its record base_name + ".rtf" when there is one, into the target
// folder (created with its parents). A name the target already holds is
// numbered: the earlier file becomes base_001 and the new one the first
// free number from 2 (base_002, base_003 ...). Every outcome is told to the
// user; a file that could not be moved stays and is offered again. True
// when the processed file was moved.
bool MoveProcessedFile(const std::string& source_folder, const std::string& target_folder,
                       const std::string& base_name, const std::string& extension);

}  // namespace pel::payrolldata

#pragma once
// How a run of the e-submission client begins: the normal or the archive
// instance (last argument "TTAWA"), a file handed over on the command line,
// the names of the store files and the folders of the instance, the lock
// and the window's caption.

#include <functional>
#include <string>
#include <vector>

namespace pel::clients::kovralink {

inline constexpr const char* kApplicationTitle = "QVXlient";
inline constexpr const char* kArchiveWord = "AWA";
// The last argument with which the main window starts the archive instance.
inline constexpr const char* kArchiveStartWord = "GNQJM";
inline constexpr const char* kPlainFilesMarker = "SOFF.SET";
inline constexpr const char* kLockRefused = "Chyba , Úloha QVX je na tomto multi právě používána.";
inline constexpr const char* kArchiveLockRefused = "Chyba , Úloha QVX - Archiv je na tomto multi právě používána.";
inline constexpr const char* kStoreConversionFailed =
    "Chyba , Nelze přejít na šifrovaný režim, kontaktujte prosím firmu Kovra, s.r.o.";

struct HandOver {
  bool archive = false;  // "AWA": the archive instance
  std::string file;      // a file to import, empty when none
};
// From the program's arguments (without the program's own name): the text
// after the first "TT" of the last one; a file only when it is longer than
// 7 characters and exists. The archive instance is asked for by "AWA" after
// "TT" or by "GNQJM" (alone or after "TT"), and then imports nothing.
[[nodiscard]] HandOver GetHandOverText(const std::vector<std::string>& arguments,
                                       const std::function<bool(const std::string&)>& file_exists);

// The store, former-store, previous-store and lock files of the instance
// ("QVX.dta" ..., "A_QVX.dta" ... in the archive instance).
struct StoreFileNames {
  std::string store, former, previous, lock;
};
[[nodiscard]] StoreFileNames SetStoreFileNames(bool archive);

// The folders of an instance; every one ends with '/'.
struct InstanceFolders {
  std::string client;   // <company>Kovrawire/ or <company>KovrawireArchiv/
  std::string data, in, out, rep, set;
  std::string transfer;  // Import/ of the archive instance's client folder
  std::string archive;   // the client folder's Archiv/
  std::string export_dir;
  std::string keys;      // <program year>Kovrawire/Key/
  std::string normal_client;  // the normal instance's client folder (SOFF.SET)
};
// `company_dir` is the company's folder (KOVRA/DATA/<ccc>/), `program_year_dir`
// the program folder of the year (KOVRA/<yyyy>/).
[[nodiscard]] InstanceFolders FoldersOf(const std::string& company_dir, const std::string& program_year_dir,
                                        bool archive);

// The ZIP store is wanted by the archive instance always, by the normal one
// unless "SOFF.SET" is in its client folder.
[[nodiscard]] bool ZipStoreWanted(bool archive, const std::string& normal_client_dir);

// "PrArchivZamQVX3_26.zip" (normal) or "ArchivZamQVX3_26.zip" (archive).
[[nodiscard]] std::string PreArchiveFileName(bool archive, int month, int year);

// "(C) č.001 <company text>", without the blank and text when there is none.
[[nodiscard]] std::string CaptionText(char drive, int company, const std::string& company_text);
[[nodiscard]] std::string WindowCaption(bool archive, const std::string& caption_text);
[[nodiscard]] std::string ApplicationTitle(bool archive, const std::string& caption_text);

}  // namespace pel::clients::kovralink

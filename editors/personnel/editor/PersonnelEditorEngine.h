#pragma once
// What the personnel data editor decides and writes without a window: its
// caption, why it stays read-only, the copy of the payslip-by-mail switch
// into the master record and the refresh of the personnel archive PERS.ZIP.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::editors::personnel {

inline constexpr const char* kPersonnelEditorCaption = "Aktualizace personálních údajů";
inline constexpr const char* kAuxiliaryModeReason = "Personální údaje nelze měnit ani v rámci pomocného výpočtu a editace";
inline constexpr const char* kRecordBusyReason = "S daty pracuje někdo jiný nebo jiná chyba";
inline constexpr const char* kCancelledEmployeeReason = "Zaměstnanec je zrušen";

struct TPersonnelCaptionFacts {
  bool archive = false;    // the employee list is the archive
  bool state_out = false;  // the company parameters are in state OUT
  bool read_only = false;
  std::string period;      // "MM/YYYY"
};
// The caption with its suffix: archive, OUT, locked or IN.
[[nodiscard]] std::string PersonnelEditorCaption(const TPersonnelCaptionFacts& facts);

// The read-only reason of an access state of the edit right (empty:
// editable); the auxiliary run mode has its own text, any other refusal
// the user object's message.
[[nodiscard]] std::string AccessReadOnlyReason(std::uint8_t access_state, const std::string& access_message);

enum class TMailSwitchCopy : std::uint8_t {
  Written,
  Held,        // another user holds the master record: nothing written
  WriteFailed, // read under the lock, the write failed
  OpenFailed,  // the master file could not be opened or used
};
// Writes the switch into the employee's master record as the file holds it
// now, under the record's lock (the list's own lock when it holds the
// record, else one for this write only). The list's stream is used; when it
// has none the master file at `master_path` is opened for the while.
[[nodiscard]] TMailSwitchCopy CopyPayslipMailSwitch(pel::master::TExtObjectListKmen& list,
                                                    const pel::master::Type_Kmen_obj& employee, bool by_mail,
                                                    const std::string& master_path);

// Packs the files into an archive (update mode, bare names); false when it
// failed. Tests replace the packer to fail on purpose.
using TArchivePacker = std::function<bool(const std::string& archive, const std::vector<std::string>& files)>;
[[nodiscard]] bool PackIntoArchive(const std::string& archive, const std::vector<std::string>& files);

// Refreshes the files in an existing archive. The new archive is built on a
// copy beside it and put in place only when complete, so a failure at any
// step, or a file that is not there, leaves the old archive as it was (and
// no copy behind).
[[nodiscard]] bool RefreshArchive(const std::string& archive, const std::vector<std::string>& files,
                                  const TArchivePacker& packer = PackIntoArchive);

}  // namespace pel::editors::personnel

#pragma once
// Removing marked employees from the archive for good: every archive file
// (the master records with their companion, the personnel records and the
// personnel user data) is rebuilt without them, the remaining employees
// renumbered from position 0, and a GDPR entry of action 15 is written for
// each one removed. The archive files are backed up first and put back from
// the backups when replacing them or writing the GDPR entries fails, so the
// archive is the old one or the new one, never a mixture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editors/master/listactions/ListActions.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::editors::master {

// The GDPR action of an employee erased from the archive.
inline constexpr std::uint8_t kGdprActionArchiveErase = 15;

// True when the ID is one of the marked rows' employee IDs.
[[nodiscard]] bool IsIdSelected(const std::vector<std::int32_t>& SelectedRowKeys, std::int32_t id);

class TArchiveDeletion {
 public:
  // `list` is the archive list screen's master list; on success the removed
  // employees are gone from it too.
  TArchiveDeletion(pel::master::TExtObjectListKmen& list, std::vector<std::int32_t> SelectedRowKeys,
                   TListActionEnv env);
  ~TArchiveDeletion();
  TArchiveDeletion(const TArchiveDeletion&) = delete;
  TArchiveDeletion& operator=(const TArchiveDeletion&) = delete;

  // True only when the new archive files are in place and the GDPR entries
  // written. Every refusal and failure is told to the user.
  [[nodiscard]] bool DeleteEmployeesFromArchive();
  // Puts back the archive files this run backed up, and removes the ones it
  // created where there was none; false (told) when a file could not be put
  // back.
  bool RollBackArchiveDeletion();

  // One archive file of the run: where it lies, where its backup goes and
  // what the run found and did.
  struct TArchiveFile {
    std::string path;
    std::string backup;
    std::int32_t record_length = 0;
    bool existed = false;
    bool backed_up = false;
    bool replaced = false;
    std::vector<std::uint8_t> old_bytes{};
    std::vector<std::uint8_t> new_bytes{};
  };

 private:
  struct TState;
  [[nodiscard]] bool ReadArchive();
  [[nodiscard]] bool Rebuild();
  [[nodiscard]] bool BackUp();
  [[nodiscard]] bool Replace();
  [[nodiscard]] bool WriteGdprEntries();

  pel::master::TExtObjectListKmen& list_;
  std::vector<std::int32_t> keys_;
  TListActionEnv env_;
  std::vector<TArchiveFile> files_;  // master, companion, personnel, user data
  std::unique_ptr<TState> state_;
};

// The action of the archive list screen's button.
[[nodiscard]] bool DeleteEmployeesFromArchive(pel::master::TExtObjectListKmen& list,
                                              const std::vector<std::int32_t>& SelectedRowKeys,
                                              const TListActionEnv& env);

}  // namespace pel::editors::master

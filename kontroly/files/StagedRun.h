#pragma once
// A run of the pre-processing (224) or the computation (225) is all or
// nothing for the period's files. The run works on copies of its files in a
// staging folder inside the period data folder and puts the changed files
// in place only at its end:
//   1. the period folder is locked for the run (a second run is refused);
//   2. what an interrupted run left is completed or discarded: a staging
//      folder with a commit list is finished (its files were complete), one
//      without it is thrown away;
//   3. the run's files are copied into a fresh staging folder (a large one
//      cloned where the file system can, else hard-linked: the run's
//      writers put a new file in its place and never write it in place);
//   4. at the end every changed or new file is flushed, the commit list is
//      written, the files are renamed over the period's own, and the staging
//      folder goes.
// A run that fails or is killed before step 4 leaves the period as it was;
// one killed during step 4 is finished by the next run's step 2.
//
// A large period file that step 4 (or the recovery of step 2) replaces is
// kept aside in the spare folder under its name instead of being dropped,
// and the next run's writer writes that file's new bytes into the spare and
// renames it into the staging folder (platform::replace_file_held_from_spare):
// its pages are in memory and its blocks on the disk, where a new file of
// tens of megabytes has the system allocate, zero and later drop all of
// them. A spare is never a period file: it is used only while it has no
// other name and no program holds it, so a run killed while keeping one
// aside (the period's file then has two names) leaves nothing a run would
// write into. What the spare holds does not matter; it costs the disk space
// of the large files once more.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files/folder_lock.h"

namespace pel::kontroly {

// The files of the period data folder that the two actions read or write.
[[nodiscard]] const std::vector<std::string>& RunFileNames();

// The staging folder's name inside the period data folder.
inline constexpr const char* kStagingFolderName = ".gorvax-run";
// The spare folder's name inside the period data folder.
inline constexpr const char* kSpareFolderName = ".gorvax-spare";

// The spare of a staged file: the file of its name in the spare folder.
[[nodiscard]] std::string SpareOf(const std::string& staged_path);

// Completes (commit list present) or discards (none) a staging folder that
// an interrupted run left; false when there was none. The caller holds the
// folder lock.
bool RecoverInterruptedRun(const std::string& data_dir);

// What the period's file was when a large file was staged as a hard link
// to it (see StagedRun::Commit).
struct StagedLink {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_sec = 0;
  std::int64_t modified_nsec = 0;
};

class StagedRun {
 public:
  // Locks the period folder, recovers, stages the run's files; a folder held
  // by another run or a copy that fails is TGorvaxFileError (nothing of the
  // period changed).
  explicit StagedRun(const std::string& data_dir);
  // Without a commit the staging folder is thrown away.
  ~StagedRun();
  StagedRun(const StagedRun&) = delete;
  StagedRun& operator=(const StagedRun&) = delete;

  // The folder the run works in, ending with '/'.
  [[nodiscard]] const std::string& StagingDir() const { return staging_dir_; }

  // Puts the changed and new files in place (step 4). A failure before the
  // commit list is written leaves the period as it was; either way it is
  // TGorvaxFileError, so the run never ends as a success.
  void Commit();

 private:
  void Discard() noexcept;

  std::string data_dir_;     // ends with '/'
  std::string staging_dir_;  // ends with '/'
  platform::FolderLock lock_;
  // The staged files by the name as found in the folder: those that carry
  // the untouched stamp, and the bytes of those that could not be stamped.
  std::set<std::string> stamped_;
  std::map<std::string, std::vector<std::uint8_t>> originals_;
  // The large files staged as a second name of the period's own file: a
  // writer replaces such a file, never writes it in place.
  std::map<std::string, StagedLink> linked_;
  bool done_ = false;
};

}  // namespace pel::kontroly

#pragma once
// The caption of the progress bar that a file load of the master list
// shows: its own, or the one named by a caller that reads the employees as
// part of a larger fill (the table view reading them with their wage
// sheets), so that the bar says what the whole fill does. Such a fill's
// bar starts one below the first record, so that it shows no progress
// until the first employee is read.

#include <string>

namespace pel::master {

// The caption the loads of the list on this thread show now.
[[nodiscard]] const std::string& MasterLoadCaption();
// The lower end of their bar's range now (0 for the list's own load).
[[nodiscard]] long MasterLoadBarMinimum();

// While it lives, the loads of the list on this thread show `caption` on
// a bar whose range starts at `minimum`.
class TScopedMasterLoadCaption {
 public:
  explicit TScopedMasterLoadCaption(std::string caption, long minimum = 0);
  ~TScopedMasterLoadCaption();
  TScopedMasterLoadCaption(const TScopedMasterLoadCaption&) = delete;
  TScopedMasterLoadCaption& operator=(const TScopedMasterLoadCaption&) = delete;

 private:
  std::string before_;
  long minimum_before_;
};

}  // namespace pel::master

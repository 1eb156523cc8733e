#pragma once
// The caption of the progress bar that a file load of the master list
// shows: its own, or the one named by a caller that reads the employees as
// part of a larger fill (the table view reading them with their wage
// sheets), so that the bar says what the whole fill does.

#include <string>

namespace pel::master {

// The caption the loads of the list on this thread show now.
[[nodiscard]] const std::string& MasterLoadCaption();

// While it lives, the loads of the list on this thread show `caption`.
class TScopedMasterLoadCaption {
 public:
  explicit TScopedMasterLoadCaption(std::string caption);
  ~TScopedMasterLoadCaption();
  TScopedMasterLoadCaption(const TScopedMasterLoadCaption&) = delete;
  TScopedMasterLoadCaption& operator=(const TScopedMasterLoadCaption&) = delete;

 private:
  std::string before_;
};

}  // namespace pel::master

#pragma once
// What the monthly-input screens share: the hand-over of a document file
// held for writing, numbers read from cells, the employee filter and the
// warning of a failed opening.

#include <optional>
#include <string>

#include "payrolldata/monthly/U_MSO.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::editors::wageitems {

// The save and the transfer replace a document file whole: the update
// stream that holds it between LockData and UnlockData steps aside for them
// and takes it again afterwards.
class TFileHandOver {
 public:
  explicit TFileHandOver(payrolldata::TExtObjectListMSO& list) : list_(list), held_(list.IsFileOpen()) {
    if (held_) list_.CloseFile();
  }
  TFileHandOver(const TFileHandOver&) = delete;
  TFileHandOver& operator=(const TFileHandOver&) = delete;
  ~TFileHandOver() {
    if (!held_) return;
    try {
      list_.OpenForWrite();
    } catch (...) {
      // UnlockData then finds the file closed, which it reports as released.
    }
  }

 private:
  payrolldata::TExtObjectListMSO& list_;
  bool held_;
};

// A cell's whole number (32-bit), nullopt when it does not read.
[[nodiscard]] std::optional<int> CellNumber(const std::string& text);
[[nodiscard]] bool IsNotCancelledEmployee(const ::pel::master::Type_Kmen_obj& employee);
// The warning of an opening that failed while it loaded (a file-layer
// message first when there is one).
void ShowOpeningFailure(const std::string& title, const std::string& file_message);

}  // namespace pel::editors::wageitems

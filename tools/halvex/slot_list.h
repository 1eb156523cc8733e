#pragma once
// The company slots of the installation helper: the company numbers 0-149 of
// the build year with the parameter record of each slot's current period and
// what state the slot is in, or (pending mode) the prepared parameter files
// PARAML<n>.DTA the installation put into GLOBAL/EXE.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pel::params {
class Type_Param_obj;
}
namespace pel::base {
class TParamSpust_obj;
}

namespace pel::halvex {

inline constexpr int kSlotCount = 150;

enum SlotKind : std::uint8_t {
  kSlotValid = 0,        // a readable parameter file of the current layout with a company ID
  kSlotUnused = 1,       // the period data folder does not exist
  kSlotNoParamFile = 2,  // the folder exists, the parameter file does not
  kSlotUnreadable = 3,
  kSlotOldLayout = 4,
  kSlotNotFilled = 5,    // company ID 0
};

struct SlotEntry {
  SlotEntry();
  ~SlotEntry();
  int number = 0;  // the company number (pending mode: the n of PARAML<n>.DTA)
  std::uint8_t kind = kSlotValid;
  std::unique_ptr<params::Type_Param_obj> record;       // empty for kinds 1 to 5
  std::unique_ptr<base::TParamSpust_obj> start;         // the slot's company and current period
  std::string status;  // kinds 1 to 5: the status text with its period suffix

  // P001 of a valid entry, the status text otherwise.
  [[nodiscard]] std::string Name() const;
  [[nodiscard]] std::string CompanyIdText() const;  // P002
  [[nodiscard]] std::int32_t CompanyId() const;     // P002 as a number
  [[nodiscard]] std::uint8_t Division() const;      // p065
  [[nodiscard]] std::uint8_t PlantNumber() const;   // P007
  [[nodiscard]] bool IsStateOut() const;            // VP005
  // "<number>. <name>", as the dialogs list it.
  [[nodiscard]] std::string DisplayLine() const;
};

// " [ IN 05 ]" after a status text when the month and the state are known.
[[nodiscard]] std::string StatusTextWithPeriod(const std::string& text, int month, int state);

class TExtObjectListParams {
 public:
  // The roots are those of the suite (native, ending with '/').
  TExtObjectListParams(bool pending_files, std::string program_root, std::string data_root);
  ~TExtObjectListParams();
  TExtObjectListParams(const TExtObjectListParams&) = delete;
  TExtObjectListParams& operator=(const TExtObjectListParams&) = delete;

  // The valid entries of a list, in its order, without owning them: the
  // copy must not outlive the list.
  [[nodiscard]] static std::unique_ptr<TExtObjectListParams> CreateValidCopy(const TExtObjectListParams& from);

  // Fills the list from the disk; every problem of a slot ends as a status
  // entry (or a skipped slot with only_valid). Always true.
  bool Load(bool only_valid);

  [[nodiscard]] int Count() const { return static_cast<int>(view_.size()); }
  // The entry at the index; past the end a message and nullptr.
  [[nodiscard]] SlotEntry* Item(int index) const;
  [[nodiscard]] int IndexOfKind(std::uint8_t kind) const;
  // Where a new company goes by default: the first unused slot, then a slot
  // without a parameter file, then kinds 5, 3 and 0; 0 when none matches.
  [[nodiscard]] int PreferredTargetIndex() const;
  [[nodiscard]] bool HasValidCompany() const;
  [[nodiscard]] bool PendingFiles() const { return pending_; }

 private:
  void LoadSlot(int number, bool only_valid);
  void Add(std::unique_ptr<SlotEntry> entry);

  bool pending_;
  std::string program_root_;
  std::string data_root_;
  std::vector<std::unique_ptr<SlotEntry>> owned_;
  std::vector<SlotEntry*> view_;
};

}  // namespace pel::halvex

#pragma once
// A sick-leave case: every notice of one decision number (start, durations,
// end, changes, attachment, cancellation and the program's own current
// state) viewed as one, and the list that builds the cases from a loaded
// notice list. The case deletes, cancels and re-activates all its notices
// in the file under record locks. Both generations share these rules; a
// generation says which of two notices is the newer and which part leads.

#include <cstdint>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "sickleave/records/NoticeList.h"

namespace pel::sickleave {

template <class Gen>
class TNoticeCase : public core::TObject {
 public:
  using Record = typename Gen::Record;
  using List = TNoticeList<Gen>;

  // The notice that answers for the case, or none.
  [[nodiscard]] Record* Leading() const;

  [[nodiscard]] std::int32_t CaseId() const;
  [[nodiscard]] std::uint8_t BenefitKind() const;
  [[nodiscard]] std::uint8_t GetBenefitKind() const { return BenefitKind(); }
  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  [[nodiscard]] std::string DecisionNumber() const;
  [[nodiscard]] const void* EmployeeRecord() const;
  void SetEmployeeRecord(const void* record);
  [[nodiscard]] const void* EmployeeCandidates() const;
  void SetEmployeeCandidates(const void* candidates);
  [[nodiscard]] bool IsCancelled() const;
  // Every part gets the flag, the cancellation its opposite (in memory).
  void SetCancelled(bool cancelled);

  // The earliest download of the case's notices of the benefits other than
  // sickness (packed, 0 when none was downloaded): when the authority had
  // the case registered. The list lowers it notice by notice while it builds
  // the case and finishes it when the case is complete.
  [[nodiscard]] std::uint32_t EarliestDownload() const { return earliest_download_; }
  void NoteDownloadDate(const Record& notice)
    requires requires(const Record& r) { Gen::DownloadDate(r); }
  {
    if (notice.GetBenefitKind() == 0) return;
    const std::uint32_t downloaded = Gen::DownloadDate(notice);
    if (downloaded != 0 && downloaded < earliest_download_) earliest_download_ = downloaded;
  }
  void FinishDownloadDate() {
    if (earliest_download_ == kNoDownloadYet) earliest_download_ = 0;
  }

  // A duration selector: 2 the first, 5 the second, 99 the last, 7 and up
  // a later one; nullptr for one the case does not have.
  [[nodiscard]] Record* Duration(int selector) const;

  // Written to the notice file of `notices` under the locks of every part;
  // false without a word when another user holds one of them, false with
  // the step's message when a write fails (the earlier steps stay done).
  [[nodiscard]] bool DeleteCase(List& notices);
  [[nodiscard]] bool StornoCase(List& notices);
  [[nodiscard]] bool CancelStorno(List& notices);

  // Brings the case's current state up to the notices merged so far and
  // writes it when it changed (a new one is appended to the file and joins
  // the notice list behind the others, so a walk over the list's first
  // `count` items is not disturbed). A state another user holds, or whose
  // write fails, is shown but not stored; the next load tries again. False
  // only for a hand-entered case without its start.
  [[nodiscard]] bool UpdateCurrentState(List& notices)
    requires(Gen::kMergesCurrentState);

  Record* current = nullptr;
  Record* start = nullptr;
  std::vector<Record*> durations;  // by as-of date
  Record* end = nullptr;
  std::vector<Record*> changes;  // oldest first
  Record* attachment = nullptr;
  Record* cancellation = nullptr;

  // One write of a case operation and its message when it fails.
  struct Step {
    Record* record;
    const char* message;
  };

 private:
  // 1.1.2099 packed: later than any download.
  static constexpr std::uint32_t kNoDownloadYet = (2099u << 16) | (1u << 8) | 1u;
  std::uint32_t earliest_download_ = kNoDownloadYet;

  [[nodiscard]] std::vector<std::int32_t> RecordNumbers() const;
  [[nodiscard]] bool WriteSteps(List& notices, const std::vector<Step>& steps, const char* unexpected,
                                const std::vector<std::int32_t>& locks, std::uint8_t kind_offset,
                                const std::vector<int>& cancelled_values, bool already_locked);
};


template <class Gen>
class TNoticeCaseList : public core::TExtObjectList {
 public:
  using Case = typename Gen::Case;
  using List = TNoticeList<Gen>;

  // Its orders by decision number and by employee and start; the
  // generations number them apart.
  static constexpr int kOrderDecision = Gen::kCaseOrderDecision;
  static constexpr int kOrderEmployeeStart = Gen::kCaseOrderEmployeeStart;

  explicit TNoticeCaseList(List& notices);
  void InitSortFunctions() override;
  // Sorts the notice list (order 7) and builds one case per decision number.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] Case* At(int index) const { return ItemAs<Case>(index); }
  [[nodiscard]] List& Notices() const { return notices_; }
  [[nodiscard]] Case* FindCaseById(std::int32_t id) const;
  // The list in its order by decision number.
  [[nodiscard]] Case* FindCaseByDecisionNumber(const std::string& number) const;

 private:
  void Place(Case& c, typename Gen::Record& notice, bool& empty);
  List& notices_;
};

}  // namespace pel::sickleave

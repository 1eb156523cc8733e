#pragma once
// The list of working-time schedules of a period and the operations on the
// whole schedule file: loading all, the general or the employee schedules,
// the code list and sorts, the new month's regeneration of the general
// schedules from their weekly templates, their saving, the label checks and
// the locking of positions for new schedules.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "core/recordlist/TObjectList.h"
#include "payrolldata/schedules/WorkSchedules.h"

namespace pel::payrolldata {

// Results of the loaders.
enum class TScheduleLoadResult : std::uint8_t { Writable = 0, ReadOnly = 1, NotRead = 3, Failed = 4 };

class TExtObjectListRozvrhPD : public core::TExtObjectListStream {
 public:
  TExtObjectListRozvrhPD();
  ~TExtObjectListRozvrhPD() override;

  void InitSortFunctions() override;
  // Every schedule of the file (as Load of the pattern, with the results above).
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] TScheduleLoadResult LoadAll(core::TItemFilter filter = nullptr);
  [[nodiscard]] TScheduleLoadResult LoadGeneralSchedules(bool exclusive);
  [[nodiscard]] TScheduleLoadResult LoadEmployeeSchedules();
  [[nodiscard]] TScheduleLoadResult LoadNumber(std::int32_t number);
  [[nodiscard]] TScheduleLoadResult LoadGeneralAndNumber(std::int32_t number);

  [[nodiscard]] Type_RozvrhPD_obj* GetItem(int index, int index_list = -1);
  [[nodiscard]] Type_RozvrhPD_obj* FindByNumber(std::int32_t number, int index_list = -1);
  void BuildCodeList(bool with_zero, std::int32_t which);
  [[nodiscard]] std::vector<std::string> NumberList() const;

  // The new month's days of every general schedule of the list: from its
  // weekly template, or its week as the month before had it. The numbers of
  // those that had neither and start the month empty.
  [[nodiscard]] std::vector<std::int32_t> ApplyWeeklyTemplates(const TSchedulePeriod& period);
  // Positions 1-99 from the list (empty where it has none) and the file cut
  // after them; false after the message when a write fails.
  [[nodiscard]] bool SaveGeneralSchedules();
  // Locks a position for each schedule to be stored: the given one, or for
  // 0 a free record of the list or a new one at the end (-1 then). False,
  // with every lock released, when one cannot be locked.
  [[nodiscard]] bool ZamkniPoleZRUSneboEOF(std::vector<std::int32_t>& positions);

  void CreateNewFile() override;
  void CloseFile() override;
  void WriteNewFileHeader() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }
  [[nodiscard]] TRozvrhPDStream* Stream() const { return stream_.get(); }
  // Schedules generated for employees without one of their own.
  [[nodiscard]] core::TObjectList& SideList() { return side_list_; }

 private:
  [[nodiscard]] TScheduleLoadResult LoadRange(core::TItemFilter filter, bool general_only,
                                              bool employee_only, bool exclusive);
  core::TObjectList side_list_;
  std::unique_ptr<TRozvrhPDStream> stream_;
};

[[nodiscard]] std::string ScheduleFilePath();
[[nodiscard]] std::string ScheduleSortKeyEmployeeFirst(std::int32_t number);
[[nodiscard]] std::string ScheduleSortKeyGeneralFirst(std::int32_t number);

[[nodiscard]] bool EnsureScheduleFileLabel();
[[nodiscard]] bool CheckScheduleFileSize();
// The checks before the computation: true without the file; otherwise its
// label must be there with the file's length regular and the label of this
// company and period (a file without records passes). A file that cannot be
// worked with is told ("Nelze pracovat se souborem rozvrhů pracovní doby").
[[nodiscard]] bool CheckScheduleFileLabel();
[[nodiscard]] bool RelabelScheduleFile(bool with_period);
// The new month: the general schedules from their templates or their last
// month's week (a warning names those with neither), the employee
// schedules gone, the label anew. False (after the message) when the file
// could not be opened for writing or saved.
[[nodiscard]] bool ApplyWeeklyTemplatesToGeneralSchedules(const TSchedulePeriod& period);

}  // namespace pel::payrolldata

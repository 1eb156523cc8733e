#pragma once
// The grids of one employee's completed courses and special knowledge
// ("W71T") and completed medical checks ("W66T"): one row per record of the
// employee's course-history file (kind 1) or medical-check-history file
// (kind 5). The caller loads the list and keeps it; on saving the grid
// replaces the list record by record and the whole list is written back.
// The course, medical-check and firm code lists come from the caller's
// code-list holder; their code columns open the code-list screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/personnel/history/engine/HistoryRows.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::core {
class TExtObjectList;
}
namespace pel::payrolldata {
class TExtObjectListCis;
class TExtObjectListKurs;
class TExtObjectListLekProhl;
}  // namespace pel::payrolldata

namespace pel::editors::personnel::history {

class TPersonnelCodeLists;

inline constexpr int kCourseHistoryForm = 13;
inline constexpr int kExaminationHistoryForm = 65;
inline constexpr int kHistoryHelpContext = 20231;
inline constexpr int kCourseHistoryMaxRows = 500;
inline constexpr int kExaminationHistoryMaxRows = 200;

// What a history screen is opened over: the employee's list (not owned)
// and the holder its code lists come from (not owned).
struct TCourseHistoryData {
  payrolldata::TExtObjectListKurs* courses = nullptr;
  TPersonnelCodeLists* code_lists = nullptr;
};
struct TExaminationHistoryData {
  payrolldata::TExtObjectListLekProhl* examinations = nullptr;
  TPersonnelCodeLists* code_lists = nullptr;
};

// What both screens share: the pick lists of the two code-list pairs, the
// date checks, the check before saving and the write of the grid.
class THistoryScreen : public tableview::TKovraRol {
 public:
  THistoryScreen(THistoryKind kind, tableview::TExtTableIndexFilter* data, TPersonnelCodeLists& code_lists);
  ~THistoryScreen() override;

  [[nodiscard]] THistoryKind Kind() const { return kind_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  void DeclareColumns();

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 protected:
  // The list's record count, a record as data, a new record, the write.
  [[nodiscard]] virtual int RecordCount() const = 0;
  [[nodiscard]] virtual records::Type_Data_obj* Record(int index) const = 0;
  [[nodiscard]] virtual bool WriteRows(const std::vector<TRowCells>& rows) = 0;

  [[nodiscard]] payrolldata::TExtObjectListCis* Kinds() const { return kinds_; }
  [[nodiscard]] payrolldata::TExtObjectListCis* Firms() const { return firms_; }
  std::string title_;

 private:
  // A code list's pick lists: texts and numbers each sorted, with the place
  // in the code list of every item.
  struct TPickPair {
    std::vector<std::string> texts, numbers;
    std::vector<int> text_places, number_places;
  };
  void FillPickPair(payrolldata::TExtObjectListCis* list, TPickPair& pair);
  // The records link to code-list entries; a code-list screen may have read
  // its list again, so the links are made anew by number afterwards.
  void RelinkCodes(const std::vector<std::pair<std::string, std::string>>& codes);

  THistoryKind kind_;
  TPersonnelCodeLists& code_lists_;
  payrolldata::TExtObjectListCis* kinds_ = nullptr;
  payrolldata::TExtObjectListCis* firms_ = nullptr;
  TPickPair kind_picks_, firm_picks_;
  std::vector<std::string> lookup_ = {"Obsah", "Cislo"};
};

class TuhnKovraRoluj : public THistoryScreen {
 public:
  // Throws (the load message follows) when the data hold no course list.
  TuhnKovraRoluj(tableview::TExtTableIndexFilter* data, const TCourseHistoryData& history,
                 const std::string& table_code);
  [[nodiscard]] payrolldata::TExtObjectListKurs& Courses() const { return *list_; }

 protected:
  [[nodiscard]] int RecordCount() const override;
  [[nodiscard]] records::Type_Data_obj* Record(int index) const override;
  [[nodiscard]] bool WriteRows(const std::vector<TRowCells>& rows) override;

 private:
  payrolldata::TExtObjectListKurs* list_;
};

class TLekPKovraRoluj : public THistoryScreen {
 public:
  TLekPKovraRoluj(tableview::TExtTableIndexFilter* data, const TExaminationHistoryData& history,
                  const std::string& table_code);
  [[nodiscard]] payrolldata::TExtObjectListLekProhl& Examinations() const { return *list_; }

 protected:
  [[nodiscard]] int RecordCount() const override;
  [[nodiscard]] records::Type_Data_obj* Record(int index) const override;
  [[nodiscard]] bool WriteRows(const std::vector<TRowCells>& rows) override;

 private:
  payrolldata::TExtObjectListLekProhl* list_;
};

// Builds the screen and shows it modally; a screen that cannot be set up
// shows the load message and no form. The caller closes it with the close
// routine and opens it again while that answers true.
void ShowCourseHistory(const std::string& table_code, bool read_only, const std::string& text,
                       const TCourseHistoryData& history, tableview::TExtTableIndexFilter* view, int mode);
bool CloseCourseHistory();
[[nodiscard]] TuhnKovraRoluj* CourseHistoryScreen();

void ShowMedicalCheckHistory(const std::string& table_code, bool read_only, const std::string& text,
                             const TExaminationHistoryData& history, tableview::TExtTableIndexFilter* view, int mode);
bool CloseMedicalCheckHistory();
[[nodiscard]] TLekPKovraRoluj* MedicalCheckHistoryScreen();

// The employee's list that the personnel editor opens table form 13 or 65
// over, for the time of the opening: the screens do not load it themselves.
class THistoryListOpening {
 public:
  explicit THistoryListOpening(core::TExtObjectList& list);
  ~THistoryListOpening();
  THistoryListOpening(const THistoryListOpening&) = delete;
  THistoryListOpening& operator=(const THistoryListOpening&) = delete;

 private:
  core::TExtObjectList* previous_;
};

// Table forms 13 (courses, "W71T") and 65 (medical checks, "W66T") of the
// dispatcher: the history over the list of the opening; without a list of
// the screen's class the screen says its data were not filled. The code
// lists come from the holder `code_lists` answers (the open editor's), or
// are read for the opening when it answers none.
void RegisterHistoryTableForms(std::function<TPersonnelCodeLists*()> code_lists);

}  // namespace pel::editors::personnel::history

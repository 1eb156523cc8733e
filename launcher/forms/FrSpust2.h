#pragma once
// The launch frame: the processing years, the tasks installed for the chosen
// company position and the company positions of the chosen year; it starts
// the chosen task for the chosen company.

#include <QAbstractListModel>
#include <QWidget>
#include <string>
#include <vector>

#include "launcher/engine/KovraStart.h"

class QCheckBox;
class QListView;
class QPushButton;
class QStringListModel;
class QToolButton;

namespace pel::params {
class TExtObjectListWright;
}
namespace pel::base {
class RunProgramOwner;
}

namespace pel::launcher {

// The company rows: "NNN. text", drawn struck out when the task is not
// usable there and grey-blue without a row object (an empty position or a
// folder with a problem).
class TMultiListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  struct Row {
    int company = 0;
    std::string text;
    bool has_object = false;  // the TPoradiItemList of the row
    int mark = -1;            // -1 normal, 0 struck out
  };
  using QAbstractListModel::QAbstractListModel;
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  void SetRows(std::vector<Row> rows);
  [[nodiscard]] const std::vector<Row>& Rows() const { return rows_; }
  void SetRowText(int row, const std::string& text);

 private:
  std::vector<Row> rows_;
};

class Tfr_Spust2 : public QWidget {
  Q_OBJECT
 public:
  Tfr_Spust2(TEOL_KovraDisk& disks, Type_KovraDisk_obj& disk, const TLaunchUser& user,
             params::TExtObjectListWright* rights, const TParamSpust_obj& launcher_sp, base::RunProgramOwner* owner,
             bool show_empty, bool sort_by_name, QWidget* parent);
  ~Tfr_Spust2() override;

  // The rows as shown ("NNN. text").
  [[nodiscard]] QStringList CompanyRows() const;
  [[nodiscard]] TMultiListModel& Companies() const { return *multi_model_; }
  // Selects the company row of a company number; false when it is not shown.
  bool SelectCompany(int company);
  [[nodiscard]] int SelectedCompany() const;
  [[nodiscard]] Type_KovraInstUloha_obj* ChosenTask() const;
  [[nodiscard]] bool ShowsEmptyPositions() const;
  [[nodiscard]] bool SortsByName() const;

  // The revisions that narrow the user's rights, for the rows read again
  // after a program ends (not owned).
  void SetRevisions(TExtObjectListRevWRight* revisions) { revisions_ = revisions; }
  void Lb_RokClick();
  void Lb_UlohaClick();
  void b_SpustitClick();
  void UlohaStartClick();

 protected:
  // The wheel moves the selection of a list one row per notch.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] bool LoadYear();
  void RebuildRows();
  void FillTaskList();
  void SetritFirmy();
  void RefreshCompanyRow();
  void ReloadShownYear();
  [[nodiscard]] bool IsFolderProblemText(const std::string& text) const;
  [[nodiscard]] std::string SelectedTaskName() const;

  TEOL_KovraDisk& disks_;
  Type_KovraDisk_obj& disk_;
  TLaunchUser user_;
  params::TExtObjectListWright* rights_;
  const TParamSpust_obj& launcher_sp_;
  base::RunProgramOwner* owner_;
  TExtObjectListRevWRight* revisions_ = nullptr;
  Type_KovraRok_obj* year_ = nullptr;
  Type_KovraInstUloha_obj* task_ = nullptr;
  int loaded_year_ = -1;
  bool submission_client_started_ = false;
  bool sick_leave_client_started_ = false;

  QListView* Lb_Rok_;
  QListView* Lb_Uloha_;
  QListView* Lb_Multi_;
  QStringListModel* year_model_;
  QStringListModel* task_model_;
  TMultiListModel* multi_model_;
  QPushButton* b_Spustit_;
  QPushButton* b_Konec_;
  QCheckBox* ChbEmptyPozNoVisible_;
  QToolButton* SBSortMulti_;
  QToolButton* SBSortName_;
};

}  // namespace pel::launcher

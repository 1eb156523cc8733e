#pragma once
// The modal form over one employee's personnel data: contacts, documents,
// temporary address, employment and education, spouse, the user-defined
// items and the photo. The personnel record is locked in WP_KMEN.DTA while
// the form is open for editing; locked elsewhere, in the auxiliary run mode,
// for the archive or a cancelled employee it opens read-only with the reason
// in its status bar. The pay-development and course pages plug in through
// SetPersonnelPageFactories.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/personnel/editor/PersonnelEditorEngine.h"
#include "editors/personnel/pages/PersonnelPage.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class QGridLayout;

namespace pel::master {
class Type_Kmen_obj;
class Type_Pers_obj;
}  // namespace pel::master
namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::payrolldata {
class Type_UzivData_obj;
}
namespace pel::records {
class Type_Data_obj;
}
namespace ui {
class TDfdBound;
}

namespace pel::editors::personnel {

// Makes a page of its own folder for the editor (null: the placeholder stays).
using TPersonnelPageFactory = std::function<TPersonnelPage*(TPersonnelEditorContext&, QWidget*)>;
void SetPersonnelPageFactories(TPersonnelPageFactory payDevelopment, TPersonnelPageFactory courses);

class TF_Aktualizace_pers : public QDialog {
  Q_OBJECT
 public:
  enum Page { kBasic = 0, kEmployment, kPayDevelopment, kCourses, kFurther, kData1, kData2, kPageCount };

  TF_Aktualizace_pers(QWidget* owner, pel::master::Type_Kmen_obj& employee, pel::tableview::TExtTableIndexFilter& view);
  ~TF_Aktualizace_pers() override;

  // Settles the active page before it is left or before a save.
  bool CheckPageBeforeLeave();
  // Writes the personnel record (and the payslip switch into the master
  // record when it changed); the lock is kept unless released.
  bool SavePersonnelRecord(bool release_lock);

  [[nodiscard]] bool ReadOnly() const { return read_only_; }
  [[nodiscard]] const std::string& ReadOnlyReason() const { return read_only_reason_; }
  [[nodiscard]] bool PageChanged(int page) const { return changed_.at(page); }

  // Tests replace the archive packer and the picture dialog.
  void SetArchivePacker(TArchivePacker packer) { packer_ = std::move(packer); }
  void SetPictureChooser(std::function<std::string()> chooser) { choose_picture_ = std::move(chooser); }

  [[nodiscard]] std::string PhotoPath() const;
  [[nodiscard]] std::string DefaultPhotoPath() const;
  // The file the photo control shows now.
  [[nodiscard]] const std::string& ShownPhoto() const { return shown_photo_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  struct Bound {
    QWidget* control;
    ui::TDfdBound* bound;
    int file;
    int page;
    std::string key;  // the definition key
  };

  void BuildPages();
  void BuildBasicPage(QWidget* page);
  void BuildEmploymentPage(QWidget* page);
  void BuildFurtherPage(QWidget* page);
  void BuildUserDataPage(QWidget* page, int first_slot, int page_index);
  QWidget* PlaceExternalPage(int page, const TPersonnelPageFactory& factory);
  template <typename T>
  T* AddBound(QGridLayout* grid, int row, int column, const char* name, const std::string& key, int file, int page);
  QComboBox* AddPlainCombo(QGridLayout* grid, int row, int column, const QString& name, const std::vector<std::string>& items,
                           int page);
  void Watch(QWidget* control, int page);

  void Open();
  void LockRecord();
  void ShowValues();
  void CollectPersonnelValues();
  static void Collect(const Bound& b, records::Type_Data_obj& record);
  void LoadCodeLists();
  [[nodiscard]] records::Type_Data_obj* RecordOfFile(int file) const;
  void SetPagesEnabled();
  void MarkChanged(int page);
  bool SaveUserData(int page);
  void CopyMailSwitch();
  void RefreshPersonnelArchive();
  bool FormCloseQuery();
  void PageChangedTo(int index);
  void ShowPhoto(const std::string& path);
  void b_FotoNahratClick();
  void b_FotoZrusitClick();
  void BtMapaBydlisteClick();
  [[nodiscard]] std::string Text(const char* control) const;

  pel::master::Type_Kmen_obj& kmen_;
  pel::tableview::TExtTableIndexFilter& view_;
  pel::master::Type_Pers_obj* pers_ = nullptr;
  pel::payrolldata::Type_UzivData_obj* user_data_ = nullptr;
  std::unique_ptr<pel::payrolldata::Type_UzivData_obj> own_user_data_;
  TPersonnelEditorContext context_;

  bool read_only_ = false;
  std::string read_only_reason_;
  std::array<bool, kPageCount> changed_{};
  std::array<bool, kPageCount> changed_since_open_{};
  bool data_written_ = false;
  bool mail_switch_opened_ = false;
  bool unsaved_ = false;
  bool created_params_ = false;
  bool archive_list_ = false;
  int previous_page_ = 0;
  bool reverting_page_ = false;
  bool closed_ = false;

  std::vector<Bound> bound_;
  std::array<TPersonnelPage*, kPageCount> external_{};
  std::vector<QComboBox*> contact_kinds_;
  std::vector<QComboBox*> licence_groups_;
  TArchivePacker packer_ = PackIntoArchive;
  std::function<std::string()> choose_picture_;
  std::string shown_photo_;

  QTabWidget* PageControl1 = nullptr;
  QAction* M_Ulozit = nullptr;
  QAction* M_Zavrit = nullptr;
  QCheckBox* chb_VyplatniListkyMailem = nullptr;
  QLabel* i_Foto = nullptr;
  QLabel* SB_AktPers = nullptr;
  QWidget* Panel1 = nullptr;
};

// Opens the form modally over the employee of the view and frees it after.
void ShowPersonnelEditor(QWidget* owner, pel::master::Type_Kmen_obj& employee, pel::tableview::TExtTableIndexFilter& view);
// The employee list's "Personální data": the employee of the ID in the
// list's view, after the right to view data and his personnel record are
// checked (each refusal with its message).
void OpenPersonnelEditorForEmployee(QWidget* owner, pel::tableview::TExtTableIndexFilter* view,
                                    std::int32_t employee_id);

}  // namespace pel::editors::personnel

#pragma once
// The notice form `TF_OzusPoj`: the user completes the premium-discount
// notice of one employee (the submission type and the discount's start and
// end) and from it exports the notice or prints the notice form or the
// employee's confirmation. Employer, employee and contact person are shown
// read-only. The choices are checked into the run's record object.

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;

namespace pel::master {
class Type_Kmen_obj;
}
namespace ui {
class TDFDDateEdit;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::filings {

class TF_OzusPoj : public QDialog {
  Q_OBJECT

 public:
  explicit TF_OzusPoj(master::Type_Kmen_obj& employee, QWidget* parent = nullptr);
  ~TF_OzusPoj() override;

  // The checks of the choices; on success the record object holds the
  // chosen type and dates. A failure tells why and puts the user on the
  // control it names; what was stored before it stays stored.
  bool CheckAndStore();

  // The editor's employee table, which the prints work on (not owned).
  tableview::TExtTableIndexFilter* Filter = nullptr;

  // The commands behind the menu (replaceable by tests).
  std::function<bool(master::Type_Kmen_obj*)> Export;
  std::function<void(QWidget*, master::Type_Kmen_obj*, tableview::TExtTableIndexFilter*)> PrintForm;
  std::function<void()> FreeFormPrint;
  std::function<void(QWidget*, master::Type_Kmen_obj*, tableview::TExtTableIndexFilter*)> PrintEmployeeNotice;
  std::function<void()> FreeEmployeeNoticePrint;

  QMenuBar* MainMenu = nullptr;
  QAction* M_ExportXml = nullptr;
  QAction* M_TiskFormulare = nullptr;
  QAction* M_TiskPotvrzeni = nullptr;
  QAction* M_Zavrit = nullptr;
  QComboBox* cb_typPodani = nullptr;
  ui::TDFDDateEdit* dt_DatumOd = nullptr;
  ui::TDFDDateEdit* dt_DatumDo = nullptr;
  QLabel* lb_OSSZ = nullptr;
  QLabel* lb_NazevZamestnavatele = nullptr;
  QLabel* lb_Ico = nullptr;
  QLabel* lb_VS = nullptr;
  QLabel* lb_Prijmeni = nullptr;
  QLabel* lb_Jmeno = nullptr;
  QLabel* lb_RC = nullptr;
  QLabel* lb_Narozen = nullptr;
  QLabel* lb_KPrijmeni = nullptr;
  QLabel* lb_KJmeno = nullptr;
  QLabel* lb_KTelefon = nullptr;
  QLabel* lb_KEmail = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ExportClick();
  void PrintClick(bool employee_notice);
  bool Refuse(const char* text, QWidget* focus);

  master::Type_Kmen_obj& employee_;
};

// Creates the form for the record, gives it the filter, shows it modally
// and frees it. The caller made the record object before.
void ShowOzuspojForm(tableview::TExtTableIndexFilter* filter, master::Type_Kmen_obj& employee);

}  // namespace pel::filings

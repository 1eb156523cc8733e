#pragma once
// The form of a labour office's income request (action 1214, table form
// 213): the request file and its data, the employee chosen from the
// payroll, the three requested months with their incomes, saving into the
// work file and the export of the reply, whose protocol window hands the
// file to Kovralink. Only the import section shows until a request is
// loaded. The engine (TIncomeRequest) holds the state; the form shows it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "filings/statistics/incomerequest/IncomeRequest.h"
#include "base/app/AppContext.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class TInfotextForm;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::filings::statistics::incomerequest {

// What the income request's form asks through its context
// (base::AppContext::LayerOpeners).
struct TIncomeRequestFormOpeners {
  // The leave-form dialog: 0 back to editing, 6 or 106 save, any other
  // discard. Unset, the leave dialog.
  std::function<int(QWidget* owner)> ask_leave;
  // The employee selection list over the form's employees, from the
  // current ID; the chosen ID or nothing. The program fills it; without
  // one the selection button is disabled.
  std::function<std::optional<std::int32_t>(tableview::TExtTableIndexFilter* view, std::int32_t current)>
      choose_employee;
};

class TZadostPrijemXmlForm : public QDialog {
 public:
  TZadostPrijemXmlForm(TIncomeRequestBindings bindings, QWidget* owner = nullptr);
  ~TZadostPrijemXmlForm() override;

  [[nodiscard]] TIncomeRequest& Request() { return *request_; }
  // Loads the file of the file edit (the button "Přenačíst soubor").
  void LoadFromEdit();
  // The work file at the opening, silently (nothing when there is none).
  void LoadWorkFile();
  // The protocol window of the last export; null before the first.
  [[nodiscard]] ui::TInfotextForm* ProtocolWindow() const { return protocol_window_; }

  // The labour office's page of the protocol window's e-portal button (a
  // setting).
  static const std::string LabourOfficePortalPage;
  // The employees' view the opener built (for the selection list).
  void SetView(tableview::TExtTableIndexFilter* view) { view_ = view; }

  QLineEdit* EdSoubor = nullptr;
  QPushButton* BtSoubor = nullptr;
  QPushButton* BtPrenacist = nullptr;
  QLabel* LbUUID = nullptr;
  QLabel* LbCisloJednaci = nullptr;
  QLabel* LbIkMPSV = nullptr;
  QLineEdit* EdRodneCislo = nullptr;
  QLineEdit* EdDatumNarozeni = nullptr;
  QLineEdit* EdJmeno = nullptr;
  QLineEdit* EdPrijmeni = nullptr;
  QCheckBox* CbBylZamestnancem = nullptr;
  QGroupBox* GbZamestnanec = nullptr;
  QGroupBox* GbPrijmy = nullptr;
  QGroupBox* GbAkce = nullptr;
  QComboBox* CbZamestnanec = nullptr;
  QPushButton* BtVyberZam = nullptr;
  QPushButton* BtDoplnit = nullptr;
  QPushButton* BtPridat = nullptr;
  QPushButton* BtVynulovat = nullptr;
  QPushButton* BtExport = nullptr;
  std::array<QGroupBox*, kMaxMonths> GbMesic{};
  std::array<QLineEdit*, kMaxMonths> EdOd{}, EdDo{}, EdA1{}, EdAB{};
  std::array<QLabel*, kMaxMonths> LbHint{};
  QAction* MnUlozit = nullptr;
  QAction* MnExportovat = nullptr;
  QAction* MnTisk = nullptr;
  QAction* MnZavrit = nullptr;

 protected:
  void reject() override;

 private:
  // The company the form was opened for (the context current then).
  base::AppContext& context_ = base::CurrentAppContext();
  void Build();
  void ShowState();
  void ReadEdits();
  void Save();
  void Export();
  [[nodiscard]] bool MayClose();

  std::string work_file_;
  tableview::TExtTableIndexFilter* view_ = nullptr;
  std::unique_ptr<TIncomeRequest> request_;
  ui::TInfotextForm* protocol_window_ = nullptr;
  QPushButton* send_button_ = nullptr;
  QWidget* send_panel_ = nullptr;
  bool showing_ = false;
};

// The opener of action 1214 (table form 213): the request form over the
// period's employees and their wage lists.
void ShowIncomeRequestForm(const std::string& table_code, int mode);
// Registers table form 213.
void RegisterIncomeRequestForm();

}  // namespace pel::filings::statistics::incomerequest

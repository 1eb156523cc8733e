#pragma once
// The form of the survey parameters (TIspForm): the person responsible for
// the ISP and ISPV returns, the submitting organisation and its district
// and, for ISP only, the budget figures, the legal form and the collective
// agreement. The values live in the period's MZ_PISP.TAB; the company's
// sheet name and district code P097 follow the name and district entered.
// Opened from the survey dialogs' button "Editace základních údajů".

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "filings/statistics/params/SurveyParameters.h"

class QAction;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace pel::filings::statistics::surveyparams {

inline constexpr int kSurveyModeIsp = 0;
inline constexpr int kSurveyModeIspv = 1;
inline constexpr const char* kSurveyFormCaption = "Aktualizace základních údajů pro ISP a ISPV";
inline constexpr const char* kSurveySaveFailed = "Uložení nebylo provedeno - chyba při ukládání dat.";
inline constexpr const char* kSurveyCloseQuestion = "Chcete před odchodem uložit provedené změny ?";

// What the form reads and writes besides its record (tests put their own).
struct SurveyFormServices {
  std::function<int(const worktickets::TISP&)> save = SaveSurveyParameters;
  std::shared_ptr<SurveyCompanyLink> company = std::make_shared<CompanyParamsLink>();
  // The company's items the form shows and restores.
  std::function<std::string(const char* key)> company_item;
  // The logged-in user's items (UctJP, Email, Phone).
  std::function<std::string(const char* key)> user_item;
};
[[nodiscard]] SurveyFormServices DefaultSurveyFormServices();

class TIspForm : public QDialog {
  Q_OBJECT

 public:
  // The form owns the record (loaded by the caller).
  TIspForm(QWidget* parent, int mode, std::unique_ptr<worktickets::TISP> record, SurveyFormServices services);
  ~TIspForm() override;

  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] bool Changed() const;
  [[nodiscard]] const worktickets::TISP* Record() const { return record_.get(); }

  void LoadControls();
  // The controls into the record; false without a record.
  bool StoreControls();
  // Stores and saves; on a failed save the warning, and the form stays
  // changed.
  bool SaveChanges();
  void RestoreDefaults();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void MarkChanged();
  QLineEdit* AddEdit(QFormLayout* layout, const char* name, const char* label, int max_length);

  int mode_ = kSurveyModeIsp;
  std::unique_ptr<worktickets::TISP> record_;
  SurveyFormServices services_;
  QLineEdit* person_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* aa0116_ = nullptr;
  QLineEdit* aa0019_ = nullptr;
  QComboBox* district_ = nullptr;
  QLineEdit* aa0123_ = nullptr;
  QLineEdit* aa0119_ = nullptr;
  QLineEdit* ico_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* agreement_ = nullptr;
  QAction* save_ = nullptr;
  QPushButton* restore_ = nullptr;
  bool loading_ = false;
};

// The help of the survey windows: "Kovradesk.chm" of the folder in VP014,
// or of the shared program folder when that folder is missing.
[[nodiscard]] std::string SurveyHelpFile();
void ShowSurveyHelp(int context);

// Creates, loads and shows the form modally over the survey dialog (mode 0
// ISP, 1 ISPV); any failure on the way is the warning "Chyba IspPar.".
void OpenSurveyParametersForm(QWidget* parent, int mode = kSurveyModeIsp);

}  // namespace pel::filings::statistics::surveyparams

#pragma once
// The two small dialogs that start the ISPV survey: TIspvDial for the
// regular survey (action 1139) and its twin TIspvDialMP for the survey of
// small enterprises (action 1217, IspVTabMP.h). From either the clerk edits
// the survey parameters, exports one quarter and views the protocol of the
// last export. The export folder is the one the ISP dialog shares.

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "filings/statistics/common/SurveyExportFolder.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace pel::filings::statistics::ispv {

// What the dialogs reach outside themselves, asked through the current
// context (base::AppContext::LayerOpeners); each has a default that the
// program uses, tests put their own.
struct TIspvDialogHooks {
  // The survey parameters form in ISPV mode (installed at start-up).
  std::function<void(QWidget* owner)> edit_parameters;
  // The save dialog: the chosen file name and its folder (with the trailing
  // separator), or nothing when cancelled.
  struct Chosen {
    std::string name, folder;
  };
  std::function<std::optional<Chosen>(QWidget* owner, const std::string& name, const std::string& folder,
                                      const std::string& extension)>
      ask_file;
  // The export (ExportIspv with no table).
  std::function<int(int last_month, const std::string& path, bool small_enterprises)> run_export;
  // The protocol ISPV.ses of the period in the report viewer.
  std::function<void(QWidget* owner)> show_protocol;
  std::function<void(const std::string& url)> open_url;
  std::function<void(int context)> show_help;
};

inline constexpr int kIspvDialogHelpContext = 50000;
inline constexpr int kIspvHelpMenuContext = 60230;

class TIspvDialogBase : public QDialog {
  Q_OBJECT
 public:
  ~TIspvDialogBase() override;

  // Enables "Zobrazit protokol" exactly when ISPV.ses is in the period's
  // report folder.
  void UpdateProtocolButton();
  void EnableButtons(bool on);
  [[nodiscard]] const TSurveyExportFolder& ExportFolder() const { return folder_; }

  void BtExportPolClick(QPushButton* button);
  void BtEditaceClick();
  void BtPrptokolClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

  struct Variant {
    const char* caption;
    const char* group;
    const char* hint;
    const char* file_prefix;  // "ISPV" or "ISPVMP"
    const char* web;
    bool small_enterprises;
  };
  TIspvDialogBase(const Variant& variant, QWidget* parent);

 private:
  void LoadExportFolder();
  void SaveExportFolder();

  Variant variant_;
  TSurveyExportFolder folder_;
  QPushButton* edit_ = nullptr;
  QPushButton* quarter_[4] = {};
  QPushButton* protocol_ = nullptr;
};

class TIspvDial : public TIspvDialogBase {
  Q_OBJECT
 public:
  explicit TIspvDial(QWidget* parent = nullptr);
};

// Shows the dialog `make` creates, or the one held in `current`, titled with
// the prefix and the processing period; the twins' openers.
void ShowIspvDialogOf(TIspvDialogBase*& current, const std::function<std::unique_ptr<TIspvDialogBase>()>& make,
                      const char* title_prefix);

// Openers and closers of the table dispatcher (form 138).
void ShowIspvDialog();
bool FreeIspvDialogParams();

}  // namespace pel::filings::statistics::ispv

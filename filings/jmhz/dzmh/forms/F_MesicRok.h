#pragma once
// The DZMH status query's windows: the dialog that chooses the month (or
// takes a submission ID), the protocol window with its sending panel, the
// two entries of the main window and of the JMHZ list screen, and the
// registration of forms 222 and 223 with the table dispatcher.

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "core/dates/S_DATE.h"
#include "filings/jmhz/dzmh/DzmhQuery.h"
#include "ui/dialogs/U_Infotext.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pel::filings::jmhz::dzmh {

inline constexpr const char* kDzmhPeriodCaption = "Vyberte období dotazu na stav zpracování JMHZ";
inline constexpr const char* kDzmhIdCaption = "Vyberte IdPodani dotazu na stav zpracování JMHZ";

class TF_VyberMesicRok : public QDialog {
  Q_OBJECT
 public:
  // A period of year 0 leaves the month list empty.
  explicit TF_VyberMesicRok(core::TYPOBDOBI period, QWidget* parent = nullptr);

  // Switches to the question by submission ID, the edit filled.
  void SetIdMode(const std::string& proposed_id);

  // What the user confirmed ("OK"); the period stays the one given unless
  // "Ostatní" was chosen, the ID is empty unless confirmed in ID mode.
  [[nodiscard]] core::TYPOBDOBI Period() const { return period_; }
  [[nodiscard]] const std::string& SubmissionId() const { return id_; }
  [[nodiscard]] bool IdMode() const { return id_mode_; }

  QGroupBox* gb_VyberMesic;
  QRadioButton* rb_AktualniMesic;
  QLabel* P_AktMes;
  QRadioButton* rb_OstatniMes;
  QComboBox* cb_Mesic;
  QLabel* LbPOdani;
  QLineEdit* Ed_idPOdani;
  QPushButton* b_OK;
  QPushButton* b_Storno;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CurrentClicked();
  void OtherClicked();
  void b_OKClick();

  core::TYPOBDOBI period_;
  std::string id_;
  bool id_mode_ = false;
};

// The protocol window of the query: the text window with a panel that hands
// the written file on ("Odeslat přes QVX") or opens the e-portal's upload
// page ("Odeslat přes ePortál").
class TDzmhProtocolForm : public ui::TInfotextForm {
  Q_OBJECT
 public:
  explicit TDzmhProtocolForm(QWidget* owner = nullptr);
  // Shows the query's lines and its window state.
  void ShowQuery(const TDzmhQueryExport& query);

  QWidget* PnSendFile;
  QPushButton* BtSendQvx;
  QPushButton* BtEportal;

  std::function<void()> send_file;
  std::function<void()> open_portal;
};

// The system save dialog with the proposed name in the proposed folder;
// true and the chosen name and folder (with its trailing separator) when
// confirmed, both unchanged when cancelled.
bool AskDzmhSaveFile(std::string& name, std::string& folder, const std::string& extension);

// The question for the processed month (or another chosen one).
void QueryDzmhStatusByPeriod();
// The question for one submission; the proposed ID may be empty.
void QueryDzmhStatusById(const std::string& proposed_id);

// The unit's one protocol window (null before the first query); freed by
// ReleaseDzmhProtocolWindow, which the program's end calls as well.
[[nodiscard]] TDzmhProtocolForm* DzmhProtocolWindow();
void ReleaseDzmhProtocolWindow();

// Forms 222 (by period) and 223 (by submission ID, none proposed).
void RegisterDzmhQueryTableForms();

}  // namespace pel::filings::jmhz::dzmh

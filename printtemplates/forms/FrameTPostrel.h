#pragma once
// The mail frame of the list screens that send outputs by e-mail: the
// outputs prepared in the screen's export folder and the buttons that call
// the functions the owning screen registered.

#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pel::tableview {
class THrprik;
}

class QListView;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QLabel;

namespace pel::printtemplates {

// The functions a list screen registers with its mail frame; an empty one
// is answered "Zatím nezadáno !!!".
struct TFFuncNastav {
  std::function<void()> show_report;                          // 1
  std::function<void(const std::string& path)> delete_output;  // 2
  std::function<void()> fill_new;                             // 4
  std::function<void()> hand_over;                            // 7
  std::function<void()> sending_settings;                     // 11
  std::function<void(const std::string& path)> fill_from_disk;  // 12
  std::function<void()> refresh;                              // 13, set by the frame
  // The screen calls this on every change notification.
  void Changed() const {
    if (refresh) refresh();
  }
};

class TFrameMail : public QWidget {
  Q_OBJECT
 public:
  // `data_dir` is the mail module's data folder (ending in "/").
  TFrameMail(QWidget* owner, int kind, TFFuncNastav* functions, const std::string& data_dir);

  void VyhledejANapln();
  void AktPozRadek(int row, int count);
  void SetStatusText(const QString& text);
  // Makes the frame the grid form's row-position and status-text hooks.
  void BindToForm(tableview::THrprik& form);
  [[nodiscard]] const std::string& ExportFolder() const { return folder_; }
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Outputs() const { return outputs_; }

  QLabel* LbOutputs = nullptr;
  QListView* LbVystupy = nullptr;
  QStandardItemModel* Vystupy = nullptr;
  QPushButton* BTkmenS = nullptr;     // current report
  QPushButton* BtZmenUt = nullptr;    // new output
  QPushButton* BtKmenPred = nullptr;  // hand over
  QPushButton* BtnNaplnit = nullptr;  // from disk
  QPushButton* BtnNastaveni = nullptr;
  QPushButton* BtnSmazat = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QLabel* StatusPanel2 = nullptr;
  QMenu* PopupMenu = nullptr;  // on the list

 private:
  void Call(const std::function<void()>& f) const;
  void FillFromDisk();
  void Delete();
  [[nodiscard]] std::string SelectedPath() const;

  TFFuncNastav* functions_;
  std::string folder_;
  std::vector<std::pair<std::string, std::string>> outputs_;
};

}  // namespace pel::printtemplates

#pragma once
// The small archive dialog: packs one or two folders into a ZIP archive,
// or extracts an archive into a folder, with three meters and a "Zrušit" button. Each operation shows the dialog
// modally, runs once the dialog is up and closes it shortly after.

#include <QDialog>
#include <functional>
#include <string>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace pel::services {

class TArchivDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TArchivDialog(QWidget* parent = nullptr);
  ~TArchivDialog() override;

  // Packs the folder and, when given, the second folder (paths relative to each).
  bool ArchivujData(const std::string& archive, const std::string& folder, const std::string& second_folder);
  // Extracts the whole archive into the folder with its paths.
  bool RozbalData(const std::string& archive, const std::string& target_folder, const std::string& password);

  // Called at every progress event before the cancel flag is read (tests
  // press "Zrušit" from here).
  void SetProgressObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  QFrame* Bevel1;
  QLabel *Label1, *Label2, *Label3;
  QProgressBar *AbMeter1, *AbMeter2, *AbMeter3;
  QPushButton* OKBtn;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Operation { None = 0, Extract = 1, Pack = 2 };
  bool start(const QString& caption, Operation operation);
  void FormActivate();
  void Archivace();
  void Extrakce();
  bool progress(QProgressBar* whole, QProgressBar* item, double fraction);
  void resetMeters();

  std::string archive_, folder_, second_folder_, password_;
  Operation operation_ = Operation::None;
  bool result_ = false;
  bool cancel_ = false;
  bool item_failed_ = false;
  std::function<void()> observer_;
};

}  // namespace pel::services

#pragma once
// A folder view limited to the files of one extension: the folders and
// files of a root folder, navigation into subfolders and back, refilled on
// demand. The template choice dialog shows one per template folder.

#include <QFileInfo>
#include <QString>
#include <QTreeWidget>
#include <functional>

namespace pel::printtemplates::output {

class TKovraShellListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TKovraShellListView(QWidget* parent = nullptr);

  // The extension shown, such as ".rtf", kept in upper case; empty or "*.*"
  // shows every file. Setting another value refills the list.
  void setMask(const QString& mask);
  [[nodiscard]] QString mask() const { return mask_; }

  // A further test each file must pass to be listed (folders always are).
  void setFileFilter(std::function<bool(const QFileInfo&)> accept) { accept_ = std::move(accept); }

  // Report style shows the name, size and date columns; list style the names.
  void setReportStyle(bool report);

  // The folder shown; false (and nothing changed) when it is no folder.
  bool setRoot(const QString& folder);
  [[nodiscard]] QString folder() const { return folder_; }
  // Shows the parent of the folder shown.
  void goUp();
  // Reads the folder again.
  void refresh();

  // The selected item's path, empty when none; whether it is a folder.
  [[nodiscard]] QString selectedPath() const;
  [[nodiscard]] bool selectedIsFolder() const;
  // Selects the item of that file name; false when it is not listed.
  bool selectName(const QString& name);
  // The names listed, in order.
  [[nodiscard]] QStringList names() const;

 signals:
  // After every refill (a new folder, a refresh, navigation).
  void listFilled(TKovraShellListView* sender);
  // A file double-clicked (folders are opened instead).
  void fileActivated(const QString& path);

 private:
  [[nodiscard]] bool listed(const QFileInfo& info) const;
  void fill();
  void open(const QString& path, bool folder);

  QString mask_;
  QString folder_;
  bool report_ = false;
  std::function<bool(const QFileInfo&)> accept_;
};

}  // namespace pel::printtemplates::output

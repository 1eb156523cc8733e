#pragma once
// The page "Seznam obdržených notifikací neschopenek" of the client's main
// window: the kept notifications one a row, filtered by the download time
// through the tabs above, marked as read by their check boxes and printed
// from the pop-up menu.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "clients/answers/AnswerDecoder.h"
#include "clients/registered/RequestLists.h"
#include "clients/security/client_settings.h"
#include "clients/zorvik/notifications/NotificationList.h"

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QTableWidget;

namespace pel::clients::zorvik::notifications::forms {

class TNotificationListPage;

// What the page reads from the rest of the client.
struct NotificationPageSources {
  answers::KeptAnswers* kept = nullptr;
  // False in a hidden run: the list is then never filled.
  std::function<bool()> interactive;
  answers::Clock clock;
  // The registration index as it stands (may be null), for the row texts.
  std::function<const registered::RegistrationIndex*()> index;
  // Prepares the registered table and builds its index anew for a print;
  // may throw, and the print then goes without the employees.
  std::function<registered::RegistrationIndex()> prepare_index;
  const security::ClientSettingsRecord* settings = nullptr;
  std::string program_dir;  // holds PTS/SestDPN.pts
  // The print itself; the client's printout when empty.
  std::function<void(const std::vector<TListboxXmlObject>&, const registered::RegistrationIndex*)> print;
  // The deletion of notifications and the saving of the list as a table
  // belong to the window's item commands; their entries stay disabled
  // until these are given.
  std::function<void(TNotificationListPage&)> delete_notifications;
  std::function<void(TNotificationListPage&)> save_table;
};

class TNotificationListPage : public QWidget {
  Q_OBJECT

 public:
  explicit TNotificationListPage(QWidget* parent = nullptr);

  void Attach(NotificationPageSources sources);

  // Rebuilds the list from the kept answers by the active tab.
  void FillNotificationList();
  void ClearNotificationList();
  void SelectLastNotification();
  void PgNotFilterChange(int tab);
  // Prints the chosen notifications; always true.
  bool PrintNotifications(PrintSelection selection);
  // Marks the selected rows as read or unread through their check boxes.
  void MarkSelected(bool read);

  // Takes one row out of the list (not out of the kept answers); the other
  // rows keep their numbers until the next fill.
  void RemoveNotificationRow(int row);
  // The rows of the list view as shown (the number first, then the texts).
  [[nodiscard]] std::vector<std::vector<std::string>> ShownTable() const;
  [[nodiscard]] std::vector<int> SelectedRows() const;

  [[nodiscard]] const std::vector<NotificationRow>& rows() const { return rows_; }
  [[nodiscard]] QTableWidget& list() const { return *list_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RenumberNotificationRows();
  void AddNotificationRow(const NotificationRow& row);
  void StyleRow(int row);
  void ReadMarkChanged(int row, int column);
  void ShowPosition();

  NotificationPageSources sources_;
  std::vector<NotificationRow> rows_;
  bool marks_on_ = true;
  QTabBar* filter_;
  QTableWidget* list_;
  QLabel* position_;
  QLabel* last_download_;
  QMenu* menu_;
  QAction* delete_action_;
  QAction* save_action_;
};

}  // namespace pel::clients::zorvik::notifications::forms

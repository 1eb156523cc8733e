/*
 * Carries out deletion and table export for the notification page, with the question, file dialog
 * and messages passed in as callbacks. A deletion takes each notification out of the kept answers
 * first and its row off the page second, so the two stay in step. An export turns the page's shown
 * texts into one table text and writes it in a single step.
 */
#include "clients/zorvik/notifications/forms/NotificationCommands.h"

#include <QFileDialog>
#include <QTableWidget>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "clients/zorvik/notifications/forms/NotificationListPage.h"
#include "platform/files/shared_file.h"

namespace pel::clients::zorvik::notifications::forms {

int DeleteNotifications(TNotificationListPage& page, answers::KeptAnswers& kept,
                        const std::function<bool(const std::string&)>& ask_yes_no) {
  QTableWidget& list = page.list();
  if (list.rowCount() == 0) return 0;
  std::vector<int> chosen = page.SelectedRows();
  if (chosen.empty()) {
    const int current = list.currentRow();
    if (current < 0) return 0;
    if (!ask_yes_no || !ask_yes_no(kDeleteNotificationQuestion)) return 0;
    chosen.push_back(current);
  } else if (!ask_yes_no || !ask_yes_no(kDeleteNotificationsQuestion)) {
    return 0;
  }
  // Rows go from the highest down, because each removal shifts the rows below it: for rows 0 and
  // 2, removing 0 first would turn 2 into 1.
  std::sort(chosen.begin(), chosen.end(), std::greater<>());
  int removed = 0;
  list.setUpdatesEnabled(false);
  for (int row : chosen) {
    if (row >= static_cast<int>(page.rows().size())) continue;
    // A refused removal keeps its row in the list and out of the count.
    if (!RemoveNotificationFromAnswers(kept, page.rows()[static_cast<std::size_t>(row)].object)) continue;
    page.RemoveNotificationRow(row);
    ++removed;
  }
  list.setUpdatesEnabled(true);
  return removed;
}

bool SaveNotificationTable(const TNotificationListPage& page, const SaveTableSeams& seams) {
  std::string path;
  std::string error;
  try {
    // The file name is appended as it stands, so the directory must bring its own trailing
    // separator.
    const std::string start = seams.program_dir + kTableFileName;
    const std::optional<std::string> chosen = seams.choose_file ? seams.choose_file(start) : std::nullopt;
    // Cancelling is not a failure and ends without a message.
    if (!chosen || chosen->empty()) return false;
    path = *chosen;
    const std::string text = NotificationTableText(page.ShownTable());
    if (::platform::write_file_atomically(path, std::vector<std::uint8_t>(text.begin(), text.end()), &error))
      return true;
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (seams.message) seams.message(kSaveTableFailed + error, 'E');
  return false;
}

std::optional<std::string> AskTableFile(QWidget* parent, const std::string& default_path) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("CSV"));
  dialog.selectFile(QString::fromStdString(default_path));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace pel::clients::zorvik::notifications::forms

#pragma once
// The commands of the notification page that the main window hands in:
// the deletion of notifications from the list and from the kept answers,
// and the list saved as a table file.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "clients/answers/AnswerDecoder.h"

class QWidget;

namespace pel::clients::zorvik::notifications::forms {

class TNotificationListPage;

inline constexpr const char* kDeleteNotificationQuestion = "Opravdu chcete smazat notifikaci ?";
inline constexpr const char* kDeleteNotificationsQuestion = "Opravdu chcete smazat notifikace ?";
inline constexpr const char* kSaveTableFailed = "Chyba ukládací dialog ";
inline constexpr const char* kTableFileName = "notif.csv";

// Without a selected row the current one goes, after the question in the
// singular; else every selected row, from the last, after the question in
// the plural. A row leaves the list only when its notification left the
// kept answers, so the list never hides what the next fill brings back.
// The number of rows removed.
int DeleteNotifications(TNotificationListPage& page, answers::KeptAnswers& kept,
                        const std::function<bool(const std::string&)>& ask_yes_no);

struct SaveTableSeams {
  std::string program_dir;  // where the dialog starts, with "notif.csv"
  // The save dialog: the chosen file, none when the user cancels; throws
  // std::exception when the dialog itself fails.
  std::function<std::optional<std::string>(const std::string& default_path)> choose_file;
  std::function<void(const std::string& text, char kind)> message;
};

// Asks for the file and writes the list as shown into it through a
// temporary file, so that a failed write leaves an older file whole. True
// when written; false when cancelled or failed (the failure told).
bool SaveNotificationTable(const TNotificationListPage& page, const SaveTableSeams& seams);

// The save dialog with the default file and the extension "CSV".
[[nodiscard]] std::optional<std::string> AskTableFile(QWidget* parent, const std::string& default_path);

}  // namespace pel::clients::zorvik::notifications::forms

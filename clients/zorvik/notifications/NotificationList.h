#pragma once
// The list of received notifications: the kept answers walked in a fixed
// order of their lists, filtered by the download time, one row of texts
// per notification, sorted by the decision number; the read marks written
// back into the kept notifications; and the rows chosen for the printout.
//
// Everything is read without creating elements: the kept answers are the
// client's record of what arrived, and showing or printing them must not
// leave empty elements behind in the file that is saved after a decode.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "clients/answers/AnswerDecoder.h"
#include "clients/registered/RequestLists.h"

namespace pel::xml {
class TXMLNode;
}

namespace pel::clients::zorvik::notifications {

// One kept notification: its kind (1 to 5 the incapacity notifications,
// 20 to 30 the other benefits) and its element in the kept answers. The
// element belongs to the kept answers' document.
struct TListboxXmlObject {
  int kind = 0;
  pel::xml::TXMLNode* node = nullptr;
};

// The text of the element reached by the path of child names; empty when
// any of them is missing or holds more than a text. Nothing is created.
[[nodiscard]] std::string XmlValue(pel::xml::TXMLNode* node, std::initializer_list<std::string_view> path);
// The child element, or null.
[[nodiscard]] pel::xml::TXMLNode* XmlChild(pel::xml::TXMLNode* node, std::string_view name);
// The direct children of that name, in document order.
[[nodiscard]] std::vector<pel::xml::TXMLNode*> XmlChildren(pel::xml::TXMLNode* node, std::string_view name);

// The kinds and the list elements of the kept answers in the walking order.
struct NotificationListKind {
  int kind;
  const char* element;
};
[[nodiscard]] const std::vector<NotificationListKind>& NotificationListOrder();

[[nodiscard]] bool IsIncapacityKind(int kind);  // 1 to 5
// "CasStazeni" or "CasStazeniOdpovedi"; "StavZpracovaniNotifikace" or
// "StavZpracovaniOdpovedi".
[[nodiscard]] const char* DownloadTimeElement(int kind);
[[nodiscard]] const char* ReadMarkElement(int kind);

// The column captions and the captions of the time filter's tabs.
inline constexpr int kColumnCount = 9;
[[nodiscard]] const std::array<const char*, kColumnCount>& NotificationColumnCaptions();
enum class TimeFilter { All = 0, LastYear = 1, CurrentYear = 2, CurrentMonth = 3, Today = 4 };
inline constexpr int kTimeFilterCount = 5;
[[nodiscard]] const std::array<const char*, kTimeFilterCount>& TimeFilterCaptions();
// The text a download time must contain: "2" for every time, the year, the
// previous year, "YYYY-MM" or "YYYY-MM-DD".
[[nodiscard]] std::string TimeFilterText(TimeFilter filter, const answers::LocalTime& today);

// The person of a DZNP notification in the kept answers, by kind (none for
// the school closure, 30).
[[nodiscard]] const char* DznpPersonElement(int kind);

// " (K)" for a note about quarantine, else " (I)" for isolation.
[[nodiscard]] std::string QuarantineFlag(std::string_view note);
// " - opravné" for a corrective submission ("A").
[[nodiscard]] std::string CorrectionMarkText(std::string_view corrective);
// " - " and the case state's text, empty for an unknown state.
[[nodiscard]] std::string CaseStateSuffix(std::string_view state);
// The employee of a decision number: "surname first" trimmed and
// " /personal number/"; empty when it is not registered.
[[nodiscard]] std::string RegisteredEmployeeText(std::string_view decision_number,
                                                 const registered::RegistrationIndex* index);

struct NotificationRow {
  std::array<std::string, kColumnCount> texts;
  bool read = false;
  TListboxXmlObject object;
};

// The texts of one notification's row (column 0 is left to the numbering).
[[nodiscard]] NotificationRow MakeNotificationRow(const TListboxXmlObject& object,
                                                  const registered::RegistrationIndex* index);

struct NotificationListing {
  std::vector<NotificationRow> rows;  // sorted by the decision number, numbered
  std::string last_download;          // the kept answers' LastUpdate
  bool has_notifications = false;     // the kept answers hold a Notifikace
};

// The rows of the notifications whose download time contains the filter
// text. A fault in the kept answers ends the walk with the rows read so far.
[[nodiscard]] NotificationListing ListNotifications(answers::KeptAnswers& kept, std::string_view filter_text,
                                                    const registered::RegistrationIndex* index);

// Writes "1" (read) or "0" into the notification's processing element and
// notes that the kept answers need saving.
void SetReadMark(answers::KeptAnswers& kept, const TListboxXmlObject& object, bool read);

// Takes a notification out of the kept answers: its key leaves the known
// keys, so that the portal's next delivery of it counts as new again, and
// its element leaves its list under Notifikace; the kept answers are then
// marked for saving. False, with nothing changed or marked, for kind 0, an
// element that is not (any more) in the list of its kind, or a fault.
bool RemoveNotificationFromAnswers(answers::KeptAnswers& kept, const TListboxXmlObject& object);

// The list as a text table: one line a row (CR LF), the column texts
// between ";", in the client's code page (Windows-1250) like its other
// CSV files.
[[nodiscard]] std::string NotificationTableText(const std::vector<std::vector<std::string>>& rows);

// The notifications a print takes: the current row (1), the selected rows
// (2), all rows (3) or the unread rows (4); 2 to 4 from the last row to the
// first, 2 and 4 nothing when no row is selected.
enum class PrintSelection { Current = 1, Selected = 2, All = 3, Unread = 4 };
[[nodiscard]] std::vector<TListboxXmlObject> CollectForPrint(const std::vector<NotificationRow>& rows,
                                                             PrintSelection selection, int current_row,
                                                             const std::vector<int>& selected_rows);

}  // namespace pel::clients::zorvik::notifications

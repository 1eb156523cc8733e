#pragma once
// The print of chosen notifications: one sheet "Notifikace neschopenky" per
// notice of the notification list's current index list, a sick-leave
// notice as the authority's information about the incapacity, an answer
// about another benefit as the information about that benefit (lines R1
// to R97 of "SestNotif25.pts"). The older notices print on the same sheet
// code as sick-leave notices only ("SestNotif.pts"), the sheet's headings
// given as report parameters 2 to 9 after the company's street and town,
// and line 41 naming the case: "ID e-neschopenky " and its internal ID.

#include <string>
#include <string_view>

#include "sickleave/prints/PrintItems.h"

namespace pel::sickleave::prints {

// Builds and runs the job over the notice list's current index list
// (nothing without a list); the job stays until FreeNotificationPrint.
void PrintNotifications(NoticeList* list);
void PrintOlderNotifications(OlderNoticeList* list);
void FreeNotificationPrint();
[[nodiscard]] TDPNRolujKovraSes* NotificationPrintJob();
// The text of line R<n> of the notice in the record; always true.
bool FillNotificationLine(NoticeList* list, int record, std::string_view line, std::string& text);
bool FillOlderNotificationLine(OlderNoticeList* list, int record, std::string_view line, std::string& text);
// 1-5 the sick-leave notices (start, duration, end, change, cancellation),
// 20-29 the answers about other benefits, 0 none; `correction` when a
// start, duration, end or change corrects another kind.
[[nodiscard]] int NotificationTypeCode(const Notice& notice, bool& correction);
// An older notice by its kind alone: 1, 2, 3, 5 and 6 give 1 to 5.
[[nodiscard]] int NotificationTypeCode(const OlderNotice& notice, bool& correction);
// Bit values 1, 2, 4, 8, 16 and 32 of the changed attributes, as items 1 to 6.
[[nodiscard]] std::string ChangedItemName(int item);
// "otevřené", "ukončené", "stornované", "rozpracované" for OTV, UKC, STR and
// RZP in any case; empty for any other code.
[[nodiscard]] std::string CaseStateText(std::string_view code);

}  // namespace pel::sickleave::prints

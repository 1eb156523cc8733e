#pragma once
// The printout "Notifikace neschopenky a dávky NP" of notifications chosen
// in the list of received notifications: one record of 97 numbered lines
// per notification, placed on the page by the client's template
// PTS/SestDPN.pts. The incapacity notifications print as the authority's
// information about the incapacity, the other benefits' answers as the
// information about that benefit, with the employee of the benefit case
// found in the registration index.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "clients/registered/RequestLists.h"
#include "clients/security/client_settings.h"
#include "clients/zorvik/notifications/NotificationList.h"
#include "sickleave/prints/PrintItems.h"

namespace pel::clients::zorvik::print {

using notifications::TListboxXmlObject;
using NoticeObjects = std::vector<TListboxXmlObject>;

inline constexpr int kNoticeLines = 97;
inline constexpr const char* kNoticeReportTitle = "Notifikace neschopenky a dávky NP";
inline constexpr const char* kNoticeTemplateFile = "SestDPN.pts";

// A house number and an orientation number as an address prints them:
// "12/3a", "12", or the orientation number alone.
[[nodiscard]] std::string FormatHouseNumber(std::string_view house, std::string_view orientation);

// The lines of the chosen notifications. The notifications, the settings
// and the index are borrowed for the sheet's life.
class NoticeSheet {
 public:
  NoticeSheet(const NoticeObjects& notices, const security::ClientSettingsRecord& settings,
              const registered::RegistrationIndex* index);
  ~NoticeSheet();
  NoticeSheet(const NoticeSheet&) = delete;
  NoticeSheet& operator=(const NoticeSheet&) = delete;

  // The text of the line the column "R<n>" names, of the record's
  // notification; empty for a record outside the list or a kind outside
  // the tables.
  [[nodiscard]] std::string NoticeCellText(int record, std::string_view column);

 private:
  struct Record;
  void Prepare(int record);
  [[nodiscard]] std::string IncapacityLine(int line);
  [[nodiscard]] std::string BenefitLine(int line);

  const NoticeObjects& notices_;
  const security::ClientSettingsRecord& settings_;
  const registered::RegistrationIndex* index_;
  int prepared_ = -1;
  std::unique_ptr<Record> record_;
};

// Builds and runs the job over the notifications (to the preview; an empty
// list is refused by the job). The template is <program_dir>PTS/SestDPN.pts,
// written from the default layout when it is missing. The job and its sheet
// stay until EndSickLeaveNoticePrint.
void PrintSickLeaveNotices(const NoticeObjects& notices, const security::ClientSettingsRecord& settings,
                           const registered::RegistrationIndex* index, const std::string& program_dir);
void EndSickLeaveNoticePrint();
[[nodiscard]] sickleave::prints::TDPNRolujKovraSes* SickLeaveNoticePrintJob();

}  // namespace pel::clients::zorvik::print

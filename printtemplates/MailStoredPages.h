#pragma once
// Mail of a finished report's pages to the employees whose pages they are:
// the pages keyed by an employee number go into a QJF data set with the
// entries "I"k (member k's employee), "A"+employee (his member) and "OD"k
// (when it was sent); the sent set is kept as ExportOst\NNN_MMYY.LEF.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printtemplates/StoredReports.h"

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::printtemplates {

// Page < 0: every page of the output, else only that page. A page is taken
// when the trimmed key text of its caption is an integer. True when a
// member was written.
bool SavePagesToQjfFileSet(const reportengine::TSestVystup& output, int page, TQJFFileSetObject& set);

// "VL - " + the set's "Mes" (month and two-digit year) as "20" + year + "/"
// + month; a "Mes" that is not four characters stays as it is.
[[nodiscard]] std::string MailSubjectForMonth(const std::string& mes);

struct MailRecipient {
  long employee_id = 0;
  std::string name;     // "Jmeno"
  std::string address;  // "PE010"
};
// Each distinct employee of the entries I0, I1 ... that `find` knows, in
// the order of their first page.
[[nodiscard]] std::vector<MailRecipient> CollectMailRecipients(
    const TQJFFileSetObject& set, const std::function<std::optional<MailRecipient>(long)>& find);

// True when an "OD" entry holds more than a blank.
[[nodiscard]] bool AnyPageSent(const TQJFFileSetObject& set);

// The first free name 001_MMYY.LEF .. 999_MMYY.LEF of the folder (made when
// missing); nullopt when all 999 are taken.
[[nodiscard]] std::optional<std::string> FreeSentSetName(const std::string& folder, int month, int year);
inline constexpr const char* kSentSetFolder = "ExportOst/";
// Saves the set under its name, or under the first free name of
// `folder`; false with the user's text in `message` when nothing could be
// saved (all 999 names of the month taken, a failed write): the sent set is
// the record of what went out, so its loss is told.
bool SaveSentSetLog(TQJFFileSetObject& set, const std::string& folder, int month, int year, std::string& message);

}  // namespace pel::printtemplates

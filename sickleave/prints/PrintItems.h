#pragma once
// What the sick-leave prints share: the cases of a case list's current
// index list by row, the items of a case or a notice by code as printed
// texts, the company's texts and the print job class of the case list.
//
// The items come through a reader that the records of the notices answer;
// the attachment editor binds its fields by code, so a reader can be put
// in place (the tests do) for what the records do not answer yet.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"

namespace pel::sickleave::prints {

using Case = sickleave::dpn25::Type_Neschopenka_obj;
using CaseList = sickleave::dpn25::TExtObjectListNeschopenka25;
using Notice = sickleave::dpn25::Type_Dpn_obj;
using NoticeList = sickleave::dpn25::TExtObjectListDpn25;
// The older generation's cases and notices (MZ_DPN.DTA), which the same
// prints serve through the overloads below.
using OlderCase = sickleave::dpn::Type_Neschopenka_obj;
using OlderCaseList = sickleave::dpn::TExtObjectListNeschopenka;
using OlderNotice = sickleave::dpn::Type_Dpn_obj;
using OlderNoticeList = sickleave::dpn::TExtObjectListDpn;

// The print job of the case list's prints; it adds nothing to its base.
class TDPNRolujKovraSes : public printtemplates::TExtKovraSes {
 public:
  explicit TDPNRolujKovraSes(printtemplates::TLayoutBuilder builder)
      : TExtKovraSes(std::move(builder), nullptr, false) {}
};

// The cases of the list's current index list.
[[nodiscard]] int CurrentCaseCount(CaseList& list);
[[nodiscard]] Case* CaseAtRow(CaseList& list, int row);
// The notices of the notice list's current index list.
[[nodiscard]] int CurrentNoticeCount(NoticeList& list);
[[nodiscard]] Notice* NoticeAtRow(NoticeList& list, int row);
[[nodiscard]] int CurrentCaseCount(OlderCaseList& list);
[[nodiscard]] OlderCase* CaseAtRow(OlderCaseList& list, int row);
[[nodiscard]] int CurrentNoticeCount(OlderNoticeList& list);
[[nodiscard]] OlderNotice* NoticeAtRow(OlderNoticeList& list, int row);

// (case, code, part selector, out text): false when the case has no such item.
using CaseItemReader = std::function<bool(const Case&, int, int, std::string&)>;
using NoticeItemReader = std::function<bool(const Notice&, int, std::string&)>;
// Empty readers put the default ones back. Each returns the one before.
CaseItemReader SetCaseItemReader(CaseItemReader reader);
NoticeItemReader SetNoticeItemReader(NoticeItemReader reader);
// The records' answer, and for the employee's items of a linked case the
// master record's.
bool DefaultCaseItem(const Case& c, int code, int selector, std::string& text);
bool DefaultNoticeItem(const Notice& n, int code, std::string& text);
// The same for the older cases and notices, by the older item codes.
using OlderCaseItemReader = std::function<bool(const OlderCase&, int, int, std::string&)>;
using OlderNoticeItemReader = std::function<bool(const OlderNotice&, int, std::string&)>;
OlderCaseItemReader SetOlderCaseItemReader(OlderCaseItemReader reader);
OlderNoticeItemReader SetOlderNoticeItemReader(OlderNoticeItemReader reader);
bool DefaultCaseItem(const OlderCase& c, int code, int selector, std::string& text);
bool DefaultNoticeItem(const OlderNotice& n, int code, std::string& text);

// The older layout's code of an item the prints read by its 2025 code; 0
// when the older layout has no such item.
[[nodiscard]] int OlderItemCode(int code);

// The item's text, trimmed; empty when the case or notice has none.
[[nodiscard]] std::string CaseItem(const Case& c, int code, int selector);
[[nodiscard]] std::string NoticeItem(const Notice& n, int code);
[[nodiscard]] std::string CaseItem(const OlderCase& c, int code, int selector);
[[nodiscard]] std::string NoticeItem(const OlderNotice& n, int code);
// An item read as a yes: "A", "ANO", "T" or a number other than 0.
[[nodiscard]] bool IsSetText(std::string_view text);
// A date text that holds no date: empty or all zeros.
[[nodiscard]] bool IsEmptyDateText(std::string_view text);

// The linked employee's master record, or nullptr.
[[nodiscard]] master::Type_Kmen_obj* LinkedEmployee(const Case& c);
[[nodiscard]] master::Type_Kmen_obj* LinkedEmployee(const Notice& n);
[[nodiscard]] master::Type_Kmen_obj* LinkedEmployee(const OlderCase& c);
[[nodiscard]] master::Type_Kmen_obj* LinkedEmployee(const OlderNotice& n);

// Company parameters (loaded when missing) as trimmed texts.
[[nodiscard]] std::string CompanyText(const char* key);
// P001 from the given character (0-based), at most 50 characters.
[[nodiscard]] std::string CompanyName50(std::size_t from = 0);
// A number right-aligned with "0" to the width ("1234", 8: "00001234").
[[nodiscard]] std::string ZeroPadded(std::string_view text, int width);
// The company's street and house numbers, and its postcode and town, each
// joined by two spaces.
[[nodiscard]] std::string CompanyStreetLine();
[[nodiscard]] std::string CompanyTownLine();
// The office code P059, a blank and the office's name.
[[nodiscard]] std::string CompanyOfficeLine();

// The folder of the print templates.
[[nodiscard]] std::string PrintTemplateFolder();
// A page picture of the program's GLOBAL/WIN folder, as a full path.
[[nodiscard]] std::string GlobalWinPicture(const std::string& file);

// The number of a sheet's column "R<n>": characters 2 and 3 of its name
// (0 when they are no number).
[[nodiscard]] int SheetFieldNumber(std::string_view column);

// A sheet of numbered lines: the template "<title>" with the report
// parameters on top and the lines R1 to R<lines> in two columns under them,
// over the page picture when one is named (a missing picture leaves the
// page without background).
struct SheetSpec {
  std::string title;
  std::string progress_title;
  std::string template_file;  // in the print-template folder
  // The folder of the template when it is not the suite's print-template
  // folder (a client program keeps its templates beside itself).
  std::string template_folder;
  int lines = 0;
  std::vector<std::string> parameters;
  std::string picture;  // full path, or empty
};
void WriteSheetLayout(std::ostream& out, const SheetSpec& spec);
// The job of a sheet over `records` records whose cells `cell` gives (the
// column's name cut to 50 characters); run to the preview. The job stays
// with the caller.
using SheetCell = std::function<void(int record, const std::string& column, std::string& text)>;
std::unique_ptr<TDPNRolujKovraSes> RunSheetJob(const SheetSpec& spec, int records, SheetCell cell);

}  // namespace pel::sickleave::prints

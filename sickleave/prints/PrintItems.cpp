/*
 * Gives the sick-leave prints rows of cases and notices, their items by code as trimmed texts, the
 * company's texts, and a ready job for sheets of numbered lines. An item request goes to the
 * reader put in place, or to the default one, which asks the record and, for a case, then the
 * linked employee's master record. The readers live in the application context, so setting one
 * changes what later requests in that context get. For a sheet, RunSheetJob declares the columns
 * R1 to R<lines> and WriteSheetLayout places elements bound to the same names, so the two must
 * stay in step.
 */
#include "sickleave/prints/PrintItems.h"

#include <charconv>
#include <cstdlib>
#include <ostream>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "records/builtin/registration_code_tables.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::prints {

namespace {

// The local struct gives the slot a type of its own, by which the context finds it; the other
// three reader slots follow the same pattern. A new slot holds an empty function, which CaseItem
// takes as "use the default".
CaseItemReader& CaseReader() {
  struct TState : CaseItemReader {};
  return base::CurrentAppContext().LayerState<TState>();
}
NoticeItemReader& NoticeReader() {
  struct TState : NoticeItemReader {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The employee's own items, which a linked master record answers.
bool IsMasterCode(int code) { return code > 0 && code < 4000; }

}  // namespace

namespace {

// The current index is read at each call, so the count follows the list when the user's index
// changes; a row number is good only as long as the index stays the same.
template <class List>
int CountOfCurrent(List& list) {
  return list.CountOf(list.PrectiIndexOL());
}

// Gives nullptr for a row below 0 or past the end, for an index without a list, and for an object
// of another class, so callers must test the result. With 3 items, rows 0 to 2 can answer and row
// 3 cannot.
template <class Item, class List>
Item* ItemAtRow(List& list, int row) {
  const int index = list.PrectiIndexOL();
  if (row < 0 || row >= list.CountOf(index)) return nullptr;
  core::TExtObjectList* view = list.GetIndexList(index);
  return view ? dynamic_cast<Item*>(view->Items(row)) : nullptr;
}

OlderCaseItemReader& OlderCaseReader() {
  struct TState : OlderCaseItemReader {};
  return base::CurrentAppContext().LayerState<TState>();
}
OlderNoticeItemReader& OlderNoticeReader() {
  struct TState : OlderNoticeItemReader {};
  return base::CurrentAppContext().LayerState<TState>();
}

}  // namespace

int CurrentCaseCount(CaseList& list) { return CountOfCurrent(list); }
Case* CaseAtRow(CaseList& list, int row) { return ItemAtRow<Case>(list, row); }
int CurrentNoticeCount(NoticeList& list) { return CountOfCurrent(list); }
Notice* NoticeAtRow(NoticeList& list, int row) { return ItemAtRow<Notice>(list, row); }
int CurrentCaseCount(OlderCaseList& list) { return CountOfCurrent(list); }
OlderCase* CaseAtRow(OlderCaseList& list, int row) { return ItemAtRow<OlderCase>(list, row); }
int CurrentNoticeCount(OlderNoticeList& list) { return CountOfCurrent(list); }
OlderNotice* NoticeAtRow(OlderNoticeList& list, int row) { return ItemAtRow<OlderNotice>(list, row); }

// The swap leaves the new reader in the slot and the former one in the parameter, which is
// returned. Handing that value back later restores the earlier state, also when it was empty.
OlderCaseItemReader SetOlderCaseItemReader(OlderCaseItemReader reader) {
  std::swap(reader, OlderCaseReader());
  return reader;
}
OlderNoticeItemReader SetOlderNoticeItemReader(OlderNoticeItemReader reader) {
  std::swap(reader, OlderNoticeReader());
  return reader;
}

CaseItemReader SetCaseItemReader(CaseItemReader reader) {
  std::swap(reader, CaseReader());
  return reader;
}
NoticeItemReader SetNoticeItemReader(NoticeItemReader reader) {
  std::swap(reader, NoticeReader());
  return reader;
}

// The record points at the master record of the caller's employee list.
master::Type_Kmen_obj* AsEmployee(const void* record) {
  // The cast is unchecked: the record must really be a Type_Kmen_obj, as the untyped pointer
  // carries no proof of it. A null pointer stays null, which is how an unlinked case or notice
  // shows. The const is dropped because the callers get a modifiable record.
  return const_cast<master::Type_Kmen_obj*>(static_cast<const master::Type_Kmen_obj*>(record));
}
master::Type_Kmen_obj* LinkedEmployee(const Case& c) { return AsEmployee(c.EmployeeRecord()); }
master::Type_Kmen_obj* LinkedEmployee(const Notice& n) { return AsEmployee(n.GetEmployee()); }
master::Type_Kmen_obj* LinkedEmployee(const OlderCase& c) { return AsEmployee(c.EmployeeRecord()); }
master::Type_Kmen_obj* LinkedEmployee(const OlderNotice& n) { return AsEmployee(n.GetEmployee()); }

// A case's item through its generation's routing, else a master item of
// the linked employee.
template <class C, class ItemByCode>
bool CaseItemOrMaster(const C& c, ItemByCode item_by_code, int code, int selector, std::string& text) {
  // The item's number is required by the routing call but not used here; the prints take the text.
  double value = 0;
  if (item_by_code(c, code, selector, text, value)) return true;
  // Clears whatever the failed lookup may have left, so that false goes with an empty text.
  text.clear();
  // For codes 1 to 3999 a linked employee settles the answer: true is returned even when the
  // master text is empty. Without a link, or from code 4000 up, the case has no such item.
  if (IsMasterCode(code))
    if (master::Type_Kmen_obj* k = LinkedEmployee(c)) {
      text = k->ItemTextByCode(code, 0);
      return true;
    }
  return false;
}

// Notices have no fallback to the master record, unlike cases; a print that needs an employee's
// item for a notice has to go through LinkedEmployee itself.
template <class N, class ItemByCode>
bool NoticeItemOrNothing(const N& n, ItemByCode item_by_code, int code, std::string& text) {
  double value = 0;
  if (item_by_code(n, code, text, value)) return true;
  text.clear();
  return false;
}

bool DefaultCaseItem(const Case& c, int code, int selector, std::string& text) {
  // The lambda binds the template to the routing of this generation; the codes it gets are 2025
  // codes, while the OlderCase overload expects codes already translated.
  const auto by_code = [](const Case& x, int k, int s, std::string& t, double& v) {
    return sickleave::dpn25::CaseItemByCode(x, k, s, t, v);
  };
  return CaseItemOrMaster(c, by_code, code, selector, text);
}
bool DefaultCaseItem(const OlderCase& c, int code, int selector, std::string& text) {
  const auto by_code = [](const OlderCase& x, int k, int s, std::string& t, double& v) {
    return sickleave::dpn::CaseItemByCode(x, k, s, t, v);
  };
  return CaseItemOrMaster(c, by_code, code, selector, text);
}
bool DefaultNoticeItem(const Notice& n, int code, std::string& text) {
  const auto by_code = [](const Notice& x, int k, std::string& t, double& v) {
    return sickleave::dpn25::NoticeItemByCode(x, k, t, v);
  };
  return NoticeItemOrNothing(n, by_code, code, text);
}
bool DefaultNoticeItem(const OlderNotice& n, int code, std::string& text) {
  const auto by_code = [](const OlderNotice& x, int k, std::string& t, double& v) {
    return sickleave::dpn::NoticeItemByCode(x, k, t, v);
  };
  return NoticeItemOrNothing(n, by_code, code, text);
}

// Translates by offset within a run: 12322 lies in the run 12320 to 12327 that starts at 11512, so
// it gives 11512 + 12322 - 12320 = 11514. The employee's codes below 4000 are in no run and give
// 0, so they must reach the older case without this translation.
int OlderItemCode(int code) {
  // Runs of 2025 codes whose older codes follow in the same order.
  struct Run {
    int from, to, older;
  };
  // The runs must not overlap, as the first match wins. A run may span several codes only where
  // both layouts count upwards together: 12407 and 12408 give 11560 and 11559, in reverse order,
  // and so need a row each.
  static constexpr Run kRuns[] = {
      {12301, 12301, 11548}, {12304, 12304, 11503}, {12305, 12305, 11741}, {12306, 12306, 11504},
      {12314, 12314, 11509}, {12316, 12316, 11510}, {12317, 12317, 11549}, {12319, 12319, 11550},
      {12320, 12327, 11512},  // the doctor: provider, name, street, numbers, town, postcode, country
      {12330, 12330, 11731}, {12332, 12332, 11737}, {12335, 12335, 11729}, {12336, 12336, 11774},
      {12337, 12337, 11730}, {12338, 12338, 11742},
      {12343, 12349, 11524},  // the first place of stay
      {12356, 12359, 11520},  // the kind of illness and the three injury flags
      {12360, 12360, 11531}, {12361, 12361, 11532}, {12374, 12374, 11764}, {12375, 12375, 11765},
      {12376, 12382, 11743},  // the second place of stay
      {12383, 12383, 11750}, {12384, 12384, 11751}, {12397, 12397, 11766}, {12398, 12398, 11767},
      // The end notice: who reports, the issue date, the titles, the return
      // to work and the twelve periods worked, from and to.
      {12399, 12399, 11551}, {12401, 12401, 11553}, {12403, 12403, 11555}, {12404, 12404, 11556},
      {12405, 12405, 11557}, {12406, 12406, 11558}, {12407, 12407, 11560}, {12408, 12408, 11559},
      {12412, 12412, 11585}, {12413, 12424, 11561}, {12425, 12436, 11573},
      {12559, 12559, 11676},  // the attachment's date of issue
      {12614, 12614, 11505}, {12615, 12615, 11506}, {12616, 12616, 11507}, {12617, 12617, 11508},
      {12923, 12923, 11823},
  };
  for (const Run& r : kRuns)
    if (code >= r.from && code <= r.to) return r.older + code - r.from;
  return 0;
}

// A reader in place replaces the default wholly: when it returns false, the item is empty and the
// record is not asked. A reader that answers just a few codes must call DefaultCaseItem for the
// others.
std::string CaseItem(const Case& c, int code, int selector) {
  std::string text;
  const bool found = CaseReader() ? CaseReader()(c, code, selector, text) : DefaultCaseItem(c, code, selector, text);
  return found ? core::TrimSpaces(text) : std::string();
}

std::string NoticeItem(const Notice& n, int code) {
  std::string text;
  const bool found = NoticeReader() ? NoticeReader()(n, code, text) : DefaultNoticeItem(n, code, text);
  return found ? core::TrimSpaces(text) : std::string();
}

std::string CaseItem(const OlderCase& c, int code, int selector) {
  // Code 0 is OlderItemCode's answer for an item the older layout lacks; it ends here as an empty
  // text, before a reader could be asked for it.
  if (code == 0) return {};
  std::string text;
  const bool found =
      OlderCaseReader() ? OlderCaseReader()(c, code, selector, text) : DefaultCaseItem(c, code, selector, text);
  return found ? core::TrimSpaces(text) : std::string();
}

std::string NoticeItem(const OlderNotice& n, int code) {
  if (code == 0) return {};
  std::string text;
  const bool found = OlderNoticeReader() ? OlderNoticeReader()(n, code, text) : DefaultNoticeItem(n, code, text);
  return found ? core::TrimSpaces(text) : std::string();
}

// The words count in any case of letters. Otherwise the whole text must be a number: "1" and "0.5"
// are a yes, "0" and "0.00" a no, and so is "12x", because the parse must reach the end of the
// text.
bool IsSetText(std::string_view raw) {
  const std::string text = core::TrimSpaces(raw);
  if (text.empty()) return false;
  const std::string upper = core::utf8_upper(text);
  if (upper == "A" || upper == "ANO" || upper == "T" || upper == "TRUE") return true;
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  return error == std::errc{} && end == text.data() + text.size() && v != 0;
}

// Looks just for a digit from 1 to 9, not for a valid date: "00.00.0000" and blanks are empty,
// "01.00.0000" is not. A text of letters alone counts as empty too.
bool IsEmptyDateText(std::string_view raw) {
  const std::string text = core::TrimSpaces(raw);
  for (char ch : text)
    if (ch >= '1' && ch <= '9') return false;
  return true;
}

std::string CompanyText(const char* key) {
  std::string text;
  double value = 0;
  (void)params::CompanyParams().GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

// Cuts by characters, not bytes, so an accented letter stays whole. The text is not trimmed, so
// that a call with 50 continues exactly where the call with 0 stopped.
std::string CompanyName50(std::size_t from) {
  std::string text;
  double value = 0;
  (void)params::CompanyParams().GetItemByKey("P001", text, value);
  return core::utf8_substr(text, from, 50);
}

// Trimming comes first, since blanks around the number would otherwise count towards the width.
std::string ZeroPadded(std::string_view text, int width) {
  return core::PadLeftToWidth("0", core::TrimSpaces(text), width);
}

std::string CompanyStreetLine() {
  params::TParam& p = params::CompanyParams();
  return core::TrimSpaces(p.GetStreet()) + "  " + p.GetHouseNumberPair();
}

std::string CompanyTownLine() {
  params::TParam& p = params::CompanyParams();
  return p.GetPostCode() + "  " + p.GetTown();
}

// The code and the blank stay when the office is not known by its code; the name is then cleared,
// so that nothing left by the failed search gets printed.
std::string CompanyOfficeLine() {
  const std::string code = CompanyText("P059");
  std::string name;
  if (!records::SocialSecurityOfficeNameByText(code, name)) name.clear();
  return code + " " + name;
}

// Callers append the file name directly, so the folder must end with a separator, as the fallback
// without start parameters does.
std::string PrintTemplateFolder() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetPrintTemplateDir() : std::string("./PTS/");
}

// Without start parameters the result is the bare file name, which is then relative to the working
// folder.
std::string GlobalWinPicture(const std::string& file) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return (sp ? sp->GetGlobalWinDir() : std::string()) + file;
}

// Reads two characters after the "R": "R7" gives 7 and "R42" gives 42. A three-digit line is
// beyond it ("R100" would read as 10), so a sheet that uses it must end at R99. A failed
// conversion gives 0 whether it comes as an error code or as an exception.
int SheetFieldNumber(std::string_view column) {
  const std::string digits = core::utf8_substr(column, 1, 2);
  int code = 0;
  try {
    const std::int32_t n = core::ValInt(digits, code);
    return code == 0 ? n : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

void WriteSheetLayout(std::ostream& out, const SheetSpec& spec) {
  using namespace printtemplates;
  TptsSestava t(spec.title);
  t.SetFont("Times New Roman", 9, 0, 0);
  t.SetPageFormat(0, 826, 1169, 20, 20, 20, 20, 1, 0);
  t.SetNewBodyOnNewPage();
  if (!spec.picture.empty()) t.SetPageLabel(true, true, true, 0, 0, 826, 1169, spec.picture);
  constexpr int kLeft = 30, kColumn = 385, kWidth = 375;
  // Rounds up, as the parameters stand two to a row: 9 parameters take 5 rows, and the lines then
  // begin at 30 + 16 * 5 = 110, below the last row.
  const int parameter_rows = (static_cast<int>(spec.parameters.size()) + 1) / 2;
  for (int p = 0; p < static_cast<int>(spec.parameters.size()); ++p)
    t.PlaceElementAt(2, kLeft + kColumn * (p % 2), 20 + 16 * (p / 2), kWidth, 15,
                     TptsText_Parametr::CreateAligned(0, 0, 0, 0, "Times New Roman", 9, p, AlignMember(1)));
  const int top = 30 + 16 * parameter_rows;
  // The left column takes the extra line of an odd count: with 97 lines half is 49, so R1 to R49
  // stand left and R50 to R97 right. With no lines half is 0, but the loop that divides by it does
  // not run.
  const int half = (spec.lines + 1) / 2;
  for (int k = 0; k < spec.lines; ++k) {
    const std::string column = "R" + std::to_string(k + 1);
    t.PlaceElementAt(2, kLeft + kColumn * (k / half), top + 15 * (k % half), kWidth, 14,
                     TptsText_Promenna::CreateAligned(0, 0, 0, 0, "Times New Roman", 8, column, column,
                                                      AlignMember(1)));
  }
  t.SaveToStream(out);
}

std::unique_ptr<TDPNRolujKovraSes> RunSheetJob(const SheetSpec& spec, int records, SheetCell cell) {
  // The specification is captured by copy because the job outlives this call and may hold its
  // builder as long.
  auto job = std::make_unique<TDPNRolujKovraSes>([spec](std::ostream& out) { WriteSheetLayout(out, spec); });
  job->SetRecordCount(records);
  // The cell moves into the job for the same reason; what it captures by reference must live as
  // long as the job can ask for values. The text is cleared first, so a cell that sets nothing
  // prints blank instead of an earlier value.
  job->ValueCallback = [cell = std::move(cell)](int record, const std::string& column, int, std::string& text) {
    text.clear();
    cell(record, core::utf8_substr(column, 0, 50), text);
  };
  job->BeginProgress(spec.progress_title, 60);
  // Columns are declared from 1, matching the names "R" + (k + 1) that the layout forms from its
  // 0-based k.
  for (int k = 1; k <= spec.lines; ++k) job->AddColumn("R" + std::to_string(k), 1);
  job->ProgressInitialized();
  // An own template folder, like the default one, must end with a separator.
  job->SetOutputFile((spec.template_folder.empty() ? PrintTemplateFolder() : spec.template_folder) + spec.template_file);
  // The position in the vector is the parameter's number, and the layout refers to it by the same
  // number.
  for (int p = 0; p < static_cast<int>(spec.parameters.size()); ++p) job->SetParameter(p, spec.parameters[p]);
  job->BuildLayout();
  job->PublishColumnNames();
  (void)job->Execute(false);
  return job;
}

}  // namespace pel::sickleave::prints

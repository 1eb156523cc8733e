/*
 * Supplies the sick-leave prints with their texts: the case or notice at a row of the list's
 * current index, the items of either by code, and the company's own lines. CaseItem and NoticeItem
 * ask an installed reader and use the default one only when none is installed. The readers are
 * shared by the whole process, so a replacement stays in force until the setter swaps it again.
 */
#include "reports/sickleave/PrintItems.h"

#include <cstdlib>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "records/builtin/U_Staty.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleaveprints {

namespace {

// A function-local static is built on first use, so a reader can be installed during static
// initialisation too.
CaseItemReader& CaseReader() {
  static CaseItemReader reader;
  return reader;
}
NoticeItemReader& NoticeReader() {
  static NoticeItemReader reader;
  return reader;
}

// The employee's own items, which a linked master record answers.
bool IsMasterCode(int code) { return code > 0 && code < 4000; }

}  // namespace

int CurrentCaseCount(CaseList& list) { return list.CountOf(list.PrectiIndexOL()); }

// The row counts within the list's current index, so the same number can mean another case after
// the index changes. The answer is null for a row out of range, a missing view or an object that
// is not a Case.
Case* CaseAtRow(CaseList& list, int row) {
  const int index = list.PrectiIndexOL();
  if (row < 0 || row >= list.CountOf(index)) return nullptr;
  core::TExtObjectList* view = list.GetIndexList(index);
  return view ? dynamic_cast<Case*>(view->Items(row)) : nullptr;
}

int CurrentNoticeCount(NoticeList& list) { return list.CountOf(list.PrectiIndexOL()); }

Notice* NoticeAtRow(NoticeList& list, int row) {
  const int index = list.PrectiIndexOL();
  if (row < 0 || row >= list.CountOf(index)) return nullptr;
  core::TExtObjectList* view = list.GetIndexList(index);
  return view ? dynamic_cast<Notice*>(view->Items(row)) : nullptr;
}

// Returns the reader that was installed before, so that a caller can put it back. An empty reader
// brings the default back.
CaseItemReader SetCaseItemReader(CaseItemReader reader) {
  std::swap(reader, CaseReader());
  return reader;
}
NoticeItemReader SetNoticeItemReader(NoticeItemReader reader) {
  std::swap(reader, NoticeReader());
  return reader;
}

master::Type_Kmen_obj* LinkedEmployee(const Case& c) {
  // The case points at the master record of the caller's employee list.
  return const_cast<master::Type_Kmen_obj*>(static_cast<const master::Type_Kmen_obj*>(c.EmployeeRecord()));
}
master::Type_Kmen_obj* LinkedEmployee(const Notice& n) {
  return const_cast<master::Type_Kmen_obj*>(static_cast<const master::Type_Kmen_obj*>(n.GetEmployee()));
}

// Codes 1 to 3999 that the case does not answer itself are taken from the linked master record.
// That counts as found even when the text is empty; without a linked record the item is not found.
bool DefaultCaseItem(const Case& c, int code, int selector, std::string& text) {
  double value = 0;
  if (sickleave::dpn25::CaseItemByCode(c, code, selector, text, value)) return true;
  text.clear();
  if (IsMasterCode(code))
    if (master::Type_Kmen_obj* k = LinkedEmployee(c)) {
      text = k->ItemTextByCode(code, 0);
      return true;
    }
  return false;
}

bool DefaultNoticeItem(const Notice& n, int code, std::string& text) {
  double value = 0;
  if (sickleave::dpn25::NoticeItemByCode(n, code, text, value)) return true;
  text.clear();
  return false;
}

// An installed reader replaces the default entirely: when it returns false the item is empty, and
// the default is not tried.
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

// Besides the words, a number other than zero counts as set, but only if it fills the whole text:
// "1" is set, "0" and "1x" are not.
bool IsSetText(std::string_view raw) {
  const std::string text = core::TrimSpaces(raw);
  if (text.empty()) return false;
  const std::string upper = core::utf8_upper(text);
  if (upper == "A" || upper == "ANO" || upper == "T" || upper == "TRUE") return true;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && v != 0;
}

// Only a digit from 1 to 9 makes a date, so "00.00.0000" and " . . " are empty while "01.07.2021"
// is not.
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

// The name is left untrimmed, unlike in CompanyText, so leading spaces count towards `from`.
std::string CompanyName50(std::size_t from) {
  std::string text;
  double value = 0;
  (void)params::CompanyParams().GetItemByKey("P001", text, value);
  return core::utf8_substr(text, from, 50);
}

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

// An office code that is not found still prints, followed by a space and no name.
std::string CompanyOfficeLine() {
  const std::string code = CompanyText("P059");
  std::string name;
  if (!records::SocialSecurityOfficeNameByText(code, name)) name.clear();
  return code + " " + name;
}

// Without start parameters the folder is relative to the working directory.
std::string PrintTemplateFolder() {
  const params::TParamSpust_obj* sp = params::StartParamsOrNull();
  return sp ? sp->GetPrintTemplateDir() : std::string("./PTS/");
}

}  // namespace pel::sickleaveprints

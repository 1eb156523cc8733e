#pragma once
// What the REGZEC and PREZEC writers share: the notices of the export
// selection, the protocol with its closing lines, the counts and the list of
// failed notices, the item rule every attribute passes through, and the
// save that keeps the old file when the new one cannot be written.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "core/recordlist/TExtObjectList.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {
class Type_ParSocPO26_obj;
class Type_SocPO26_obj;
}  // namespace pel::payrolldata

namespace pel::xml {
class TXMLDocument;
}

namespace pel::filings::cssz::regzec {

// The three employer items of a notice, kept in the notice file's header
// record rather than in each notice: 10004 the district office, 10221 the
// variable symbol, 10120 the employer's name.
struct TRegEmployer {
  std::string office;
  std::string variable_symbol;
  std::string name;
};
[[nodiscard]] TRegEmployer EmployerFromHeader(payrolldata::Type_ParSocPO26_obj& header);

// The registration data of the list screen: its notice list (of
// Type_SocPO26_obj), the number of the index list the export selection
// made (-1 when there is nothing to set back) and the header's employer.
struct TRegNoticeSource {
  core::TExtObjectList* list = nullptr;
  int index_field = -1;
  TRegEmployer employer;
};

// The record key of an item number: the number without "_" in upper-case
// hexadecimal (10053 "2745", 10386_01 "FD909"); "0" when it is no number.
[[nodiscard]] std::string RegItemKey(std::string_view item_number);
// Whether a taken text counts as not filled: empty, a lone NUL, starting with
// "#", or starting with "0" for a code-list or flag item.
[[nodiscard]] bool IsRegItemTextEmpty(std::string_view value, std::string_view data_type);
[[nodiscard]] bool IsPackedDateEmpty(const core::TYPDATUM& date);
// "RRRR-MM-DD": 31 January 2026 gives 2026-01-31.
[[nodiscard]] std::string RegDateText(const core::TYPDATUM& date);
// The registration kind 1-18 of an action with the activity and the detail
// of the relation; 0 for an action outside 1-10 or no number.
[[nodiscard]] int RegistrationKindOf(std::string_view action, std::string_view activity,
                                     std::string_view relation_detail);

class TRegFilingFrame {
 public:
  // Without notices in the selection the list's index is set back, the
  // warning box " Neexistují data pro výstup...export ukončen" is shown and
  // the writer is not ready.
  TRegFilingFrame(TRegNoticeSource* source, core::TExtInfotext& protocol);
  virtual ~TRegFilingFrame() = default;
  TRegFilingFrame(const TRegFilingFrame&) = delete;
  TRegFilingFrame& operator=(const TRegFilingFrame&) = delete;

  [[nodiscard]] bool Ready() const { return ready_; }
  [[nodiscard]] int ErrorCount() const { return error_count_; }
  [[nodiscard]] int ExportedCount() const { return exported_count_; }
  // Personal numbers, one a finding, of the notices the list screen marks.
  [[nodiscard]] const std::vector<std::string>& FailedNotices() const { return failed_; }
  // Makes the index list current again that the list had before the export
  // selection.
  void RestoreListIndex();

 protected:
  // The heading, the build and save, the count line and the closing lines.
  void RunFrame(const std::string& heading, const std::string& path, bool build);
  // Builds the document and writes the file; false when the run was
  // abandoned (the file is then as it was before).
  [[nodiscard]] virtual bool BuildAndSave(const std::string& path) = 0;
  // The two opening lines and the removal of an old file that cannot be
  // replaced; false when the run stops there.
  [[nodiscard]] bool OpenFile(const std::string& path);
  // Writes the document as UTF-8, indented, through a temporary file renamed
  // over the target: a failure is reported and counted, the old file kept.
  [[nodiscard]] bool SaveDocument(xml::TXMLDocument& document, const std::string& path);
  // SaveDocument once a notice has been written, with only the notices the
  // published schema `schema` takes: a notice it refuses is told with the
  // employee, the place and the value, counted and listed, and taken out by
  // `remove` (given its place among the notices kept). With every notice
  // refused, or the file refused outside a notice, no file is written (the
  // protocol says so) and the run ends as it is.
  [[nodiscard]] bool SaveUnlessEmpty(xml::TXMLDocument& document, const std::string& path, const char* schema,
                                     const std::function<void(int)>& remove);
  // Takes a refused notice out of the file's employees; the sequence
  // numbers run on over the notices kept, as over the completed ones.
  template <typename Employees>
  static void RemoveNotice(Employees& employees, int index) {
    (void)employees.Remove(employees[index]);
    for (int i = 0; i < employees.Count(); ++i) employees[i].Set_sqnr(std::to_string(i + 1));
  }
  void ShowAbortMessage() const;

  // The notices of the selection.
  [[nodiscard]] int NoticeCount() const;
  [[nodiscard]] payrolldata::Type_SocPO26_obj* NoticeAt(int position) const;
  [[nodiscard]] const TRegEmployer& Employer() const { return source_->employer; }

  // The notice being written and what it carries from item to item.
  void BeginNotice(payrolldata::Type_SocPO26_obj& notice);
  [[nodiscard]] payrolldata::Type_SocPO26_obj& Notice() const { return *notice_; }
  [[nodiscard]] const std::string& PersonalNumber() const { return personal_number_; }
  void SetKind(int kind) { kind_ = kind; }
  [[nodiscard]] int Kind() const { return kind_; }
  // The notice's text of an item, as the record holds it under its key.
  [[nodiscard]] std::string ItemText(std::string_view item_number) const;
  [[nodiscard]] core::TYPDATUM ItemDate(std::string_view item_number) const;

  // The item rule. LookUpRegItem loads the definition (the box "Interní
  // chyba vyhledávání: " for a number the table lacks) and says whether the
  // item applies to the kind. The Take functions give the value to write;
  // a missing mandatory one is reported, counted and listed.
  [[nodiscard]] bool LookUpRegItem(std::string_view item_number);
  [[nodiscard]] bool TakeRegItemText(std::string& value);
  [[nodiscard]] bool TakeRegItemDate(std::string& value, core::TYPDATUM* date = nullptr);
  // A value from elsewhere (the header) through the same rule.
  [[nodiscard]] bool TakeRegItemValue(std::string_view given, std::string& value);
  // Look-up and take in one: false when the item is skipped or not filled.
  [[nodiscard]] bool TakeText(std::string_view item_number, std::string& value);
  [[nodiscard]] bool TakeDate(std::string_view item_number, std::string& value, core::TYPDATUM* date = nullptr);
  [[nodiscard]] const jmhz::TUdajeRegistraceZam& Definition() const { return *definition_; }
  [[nodiscard]] bool Applies(std::string_view item_number);

  // The surname, first name and birth surname as the portal takes names;
  // false, the notice rejected, for one it refuses.
  [[nodiscard]] bool NamesAccepted();
  // The birth number (10057), when given, as the authority checks it
  // (modulo 11 from 1954); false, the notice rejected, for a wrong one.
  [[nodiscard]] bool BirthNumberAccepted();
  // Findings: counted and listed, counted only, or only shown.
  void Reject(const std::string& line);
  void CountOnly(const std::string& line);
  void Error(const std::string& line);
  void Info(const std::string& line);
  void Plain(const std::string& line);
  void CountExported() {
    ++exported_count_;
    kept_.push_back(personal_number_);
  }
  [[nodiscard]] core::TExtInfotext& Protocol() { return protocol_; }

 private:
  void MissingMandatory();
  [[nodiscard]] const jmhz::TUdajeRegistraceZam* FindDefinition(std::string_view item_number);

  TRegNoticeSource* source_;
  core::TExtInfotext& protocol_;
  bool ready_ = true;
  int error_count_ = 0;
  int exported_count_ = 0;
  std::string error_detail_;
  std::vector<std::string> failed_;
  // The personal numbers of the notices written, in their order.
  std::vector<std::string> kept_;

  payrolldata::Type_SocPO26_obj* notice_ = nullptr;
  std::string personal_number_;
  int kind_ = 0;
  // The catalogue's own entry (or its default one), never a copy: every
  // attribute of every notice looks one up.
  const jmhz::TUdajeRegistraceZam* definition_ = nullptr;
  // The catalogue by item number, made on the first look-up of a run.
  std::unordered_map<std::string_view, const jmhz::TUdajeRegistraceZam*> definitions_;

 protected:
  // The text the abort box puts between its two parts.
  std::string& ErrorDetail() { return error_detail_; }
};

}  // namespace pel::filings::cssz::regzec

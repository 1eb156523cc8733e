#pragma once
// What the employment documents (the contract, the two agreements outside
// employment, the change and the termination agreement) share: the view
// with the employee's function and workplace code lists, the columns every
// document prints of the employee, the employer's representative, the
// choice of employees and the letter frame of the printed page (column
// anchors, parties block, place-and-date line and signatures with the
// optional stamp).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/codelists/NumberedCodeLists.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personneldocs {

// Block text: justified, the row growing with a text that wraps.
inline constexpr printtemplates::TAlignSet kBlock = printtemplates::AlignMember(5) | printtemplates::AlignMember(6);

// "nesjednává se" for 0 months, else the number and " měsíc", " měsíce"
// (2 to 4) or " měsíců" (5 and more).
[[nodiscard]] std::string ProbationText(int months);

// The employee's function (master item Y6c) in the functions code list and
// his workplace (personnel item PE009) in the workplace code list; empty
// when the list has no such entry.
[[nodiscard]] std::string FunctionText(master::Type_Kmen_obj& e, payrolldata::TExtObjectListExtCis* functions);
[[nodiscard]] std::string WorkplaceText(master::Type_Kmen_obj& e, payrolldata::TExtObjectListCis* workplaces);

// The day before the date of leaving, when one is set (year not 0).
[[nodiscard]] bool FixedTermLastDay(master::Type_Kmen_obj& e, std::string& last_day);

// "Rozsah sjednané pracovní doby bude činit <Y5a> hodin týdně."
[[nodiscard]] std::string WeeklyHoursSentence(master::Type_Kmen_obj& e);

// The clause of a key "_Text" n, n from 1 to `count` in plain decimal; 0
// for any other key.
[[nodiscard]] int ContractClauseOfKey(std::string_view key, int count);

// The employer's representative: P085 followed by ", " and the
// abbreviation (full_text: the text) of the function P086 of the functions
// code list; the name alone without such a function or for one written
// "--", empty without a name.
[[nodiscard]] std::string RepresentativeText(payrolldata::TExtObjectListExtCis* functions, bool full_text);

// The view of a document: the employees of the master file (the documents
// print the ones marked in the selection list) with the code lists that
// name their function and workplace.
class ContractDocumentView : public tableview::TExtTableIndexFilter {
 public:
  ContractDocumentView();
  ~ContractDocumentView() override;

  // The functions code list (MZ_EFUNC.TAB) into the view's slot and, with
  // `workplaces`, the personnel code list of workplaces; a missing file
  // leaves the list with its "--" entry only.
  void LoadCodeLists(bool workplaces);
  [[nodiscard]] payrolldata::TExtObjectListCis* Workplaces() const { return workplaces_.get(); }

  // "_Jmeno", "_Narozen", "_Adresa", "_Datum" (the place and date of a
  // document dated by the start of employment); other keys go to the
  // employee's items.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 protected:
  [[nodiscard]] master::Type_Kmen_obj* Employee(int row, int list);
  // The shared columns; false for a key that is not one of them.
  bool CommonColumn(master::Type_Kmen_obj& e, std::string_view key, std::string& text);

 private:
  std::unique_ptr<payrolldata::TExtObjectListCis> workplaces_;
};

// Every employee of the master file (status 30 too) that `accept` keeps
// (null: every one) into the view's employee list.
void LoadDocumentEmployees(ContractDocumentView& view, bool (*accept)(master::Type_Kmen_obj&));
// The selection list under `key`; false when it was left without marking.
[[nodiscard]] bool ChooseDocumentEmployees(ContractDocumentView& view, const std::string& key);
// The personal records of the chosen employees; false after the loader's
// message.
[[nodiscard]] bool LoadDocumentPersonalData(ContractDocumentView& view);

// What a contract document keeps from its run to its release: the job, the
// view it reads and the company parameters.
using TContractDocumentRun = TJobViewRunState<printtemplates::TExtKovraSes, ContractDocumentView>;
// The opening every contract document's run shares, after the caller freed
// what the run before kept: the company parameters, a view from `make` with
// the employees `accept` keeps, the job over it with the layout, and the
// employees chosen under the selection list `key`. The view; nullptr when
// the list was left without marking.
using TContractDocumentViewMaker = std::function<std::unique_ptr<ContractDocumentView>()>;
[[nodiscard]] ContractDocumentView* OpenContractDocument(TContractDocumentRun& run,
                                                         const TContractDocumentViewMaker& make,
                                                         bool (*accept)(master::Type_Kmen_obj&),
                                                         printtemplates::TLayoutBuilder layout, const char* key);

// ---- the letter frame ----------------------------------------------------------

// Template title, Times New Roman 11 (charset 238), every body once per
// row, and the column anchors LevyOkraj .. PravyOkraj with Sloup6 at
// `sloup6`.
void BeginLetter(printtemplates::TptsSestava& t, const std::string& title, int sloup6);
// Row anchors of the body: name and offset from the one before.
void ChainRows(printtemplates::TptsSestava& t, const pts::TAnchorChain& rows);
// The heading (a text, or a parameter when `heading_parameter` >= 0) and
// rows Nadpis2 to Nadpis8 of the parties: employer, seat (parameter 1),
// IČ (parameter 3), the representative parameter, "a", the employee with
// his date of birth and address; Nadpis9 with `closing` when not empty.
void PlaceParties(printtemplates::TptsSestava& t, const std::string& heading, int heading_parameter,
                  int representative_parameter, const std::string& closing);
// The two signature lines in row Podpis and their captions in Podpis1,
// with the stamp-and-signature picture at (left, top) when the user wants
// it printed (asked before the employer's caption); the picture's path,
// empty for none.
std::string PlaceSignatures(printtemplates::TptsSestava& t, int stamp_left, int stamp_top);
// The picture alone.
std::string PlaceStamp(printtemplates::TptsSestava& t, int left, int top);
// An element over a row of the body between two column anchors.
template <class E>
E& AtRow(printtemplates::TptsSestava& t, const std::string& row, const char* left, const char* right,
         std::unique_ptr<E> element) {
  return t.PlaceElement(2, left, row + "Z", right, row + "K", std::move(element));
}
// The clause number "NN." right-aligned in two characters (" 1." .. "12.").
[[nodiscard]] std::string ClauseNumber(int n);
// The anchor stem of clause row n: "CtsRad01" ...
[[nodiscard]] std::string ClauseRow(int n);

}  // namespace pel::reports::personneldocs

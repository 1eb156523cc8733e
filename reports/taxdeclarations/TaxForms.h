#pragma once
// The taxpayer's declaration (reports 194 with the children claimed in the
// processed month and 195 without them) and the request for the annual
// settlement (report 199): page 1 filled for every chosen employee, page 2
// the form's blank second page, both shown as one job in the order page 1,
// page 2 for each employee (or page 2 once after all page-1 pages).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::printtemplates {
class TExtKovraSes;
class TQJFFileSetObject;
}
namespace pel::reportengine {
class TSestVystup;
}

namespace pel::reports::taxdecl {

inline constexpr int kDeclarationChildren = 5;

enum class TTaxForm { Declaration, Settlement };

// The options of the selection list's panel.
struct TTaxFormOptions {
  bool page1_directly = false;  // page 1 alone, straight to the preview
  bool b_pictures = false;      // the "B" pictures of the forms
  bool other_year = false;      // the declaration's next year, the request's previous one
};

// The employee selection list with its options under `key` in `mode`: the
// marked employees as a new index list of the view's list; false when the
// user left it without a choice. Without one installed the report
// employee selector is asked (reports/frame/ReportSelection.h) and the
// options stay as they are.
using TTaxFormSelector = std::function<bool(tableview::TExtTableIndexFilter& view, const std::string& key, int mode,
                                            int& index_list, TTaxFormOptions& options)>;
TTaxFormSelector SetTaxFormSelector(TTaxFormSelector selector);

// What the layouts and views of a run build.
struct TTaxFormSettings {
  TTaxForm form = TTaxForm::Declaration;
  int variant = 0;  // declaration: 0 with the children, 1 without
  TTaxFormOptions options{};
  int month = 1;  // the processed month, whose child marks count
  int year = 0;   // the processed year
};
[[nodiscard]] const TTaxFormSettings& TaxFormLayoutSettings();
// The year the form is for: the processed year, or with the option the
// next (declaration) or the previous one (request).
[[nodiscard]] int TaxFormYear(const TTaxFormSettings& s);

class PPDPFO18TableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TTaxFormSettings Settings;
  bool Plain = false;
  // "STR_Adresa", "STR_RodneCis", "Y2abc", "Y2k", "Y109e", "_Doklad",
  // "_Stat" and per child k 1..5 "_Jmeno"k, "_Prijmeni"k, "_RodCis"k,
  // "_ZTPD"k, "_ZleDite"k, "_IndikaceDan"k; any other key from the base.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  std::set<std::int32_t> warned_;
};

class ZRZZDZ18TableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool Plain = false;
  // "STR_Adresa" in layout 2; any other key from the base.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// The master record's foreigner flag.
[[nodiscard]] bool IsForeignEmployee(master::Type_Kmen_obj& employee);
// Not excluded (records the list loader skips never come).
[[nodiscard]] bool IncludeDeclarationEmployee(master::Type_Kmen_obj& employee);
[[nodiscard]] bool IncludeSettlementEmployee(master::Type_Kmen_obj& employee);

void BuildDeclarationLayout1(std::ostream& out);
void BuildDeclarationLayout2(std::ostream& out);
void BuildSettlementLayout1(std::ostream& out);
void BuildSettlementLayout2(std::ostream& out);

// Puts page 2 after every page of page 1 (or once after all of them with
// `page2_once`), each page keeping its own form picture; page 1's output
// takes every page.
void InterleaveFormPages(reportengine::TSestVystup& page1, reportengine::TSestVystup& page2, bool page2_once);

// The dispatcher's runs (view null: the selection list asks the employees
// and its options) and the list screens' (their own view, which stays
// theirs, and the options of their own panel). With `page2_once` the forms
// are not shown: page 1 of each employee and page 2 once, last, go into the
// composite job's stored-report set, keyed by the employee IDs of page 1's
// view (the e-mail lists' output). Exceptions pass to the caller.
void RunTaxpayerDeclaration(tableview::TExtTableIndexFilter* view, int variant, bool page2_once,
                            const TTaxFormOptions& options = {});
void RunSettlementRequest(tableview::TExtTableIndexFilter* view, int variant, bool page2_once,
                          const TTaxFormOptions& options = {});

// The e-mail lists' runs over the chosen records of their view (positions
// in the view's whole list; the view's index list is given back as it
// was). Kind 1 prints the forms of those employees; kind 2 leaves in `out`
// one member per employee, his page 1 keyed "I"k by his ID, and the blank
// page 2 as the last member common to all, "Mes" the processed period.
// False when nothing was printed or filled.
bool RunTaxFormForRecords(TTaxForm form, tableview::TExtTableIndexFilter& view, const std::vector<int>& records,
                          int kind, const TTaxFormOptions& options, printtemplates::TQJFFileSetObject* out);

}  // namespace pel::reports::taxdecl

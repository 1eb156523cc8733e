/*
 * Runs the two prints of the notice through the template engine. A run creates a job, keeps it in
 * the slot of its print, gives it a callback for the cell values, adds the columns, has the layout
 * built, sets the parameters and executes it. The layout refers to values by column name ("R1" to
 * "R15") and by parameter number, so these must agree between the layout, the run and the value
 * tables. A job stays in its slot until it is freed or the same print runs again.
 */
#include "filings/cssz/premiumdiscount/forms/PremiumDiscountPrint.h"

#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/cssz/premiumdiscount/OzuspojPrintValues.h"
#include "filings/cssz/premiumdiscount/OzuspojExport.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings {

namespace {

using printtemplates::TExtKovraSes;

// Returns the slot itself, so callers can fill or empty it. The two prints have separate slots,
// and freeing one leaves the other's job alone.
std::unique_ptr<TExtKovraSes>& JobSlot(TOzuspojPrint print) {
  struct TJobs {
    std::unique_ptr<TExtKovraSes> form;
    std::unique_ptr<TExtKovraSes> notice;
  };
  TJobs& jobs = pel::base::CurrentAppContext().LayerState<TJobs>();
  return print == TOzuspojPrint::Form ? jobs.form : jobs.notice;
}

// Exists for the effect of its initialisation, which registers two functions: one empties both
// slots, the other tells whether both are empty.
[[maybe_unused]] const bool kRegistered = platform::register_process_state(
    "the premium-discount notice's print jobs",
    [] {
      JobSlot(TOzuspojPrint::Form).reset();
      JobSlot(TOzuspojPrint::EmployeeNotice).reset();
    },
    [] { return !JobSlot(TOzuspojPrint::Form) && !JobSlot(TOzuspojPrint::EmployeeNotice); });

std::string Param(params::TParam& company, const char* key) { return core::TrimSpaces(company.ItemText(key)); }

// Label and value column of one line of the page.
void Line(printtemplates::TptsSestava& t, int top, const std::string& label, const std::string& column) {
  using namespace printtemplates;
  t.PlaceElementAt(2, 40, top, 300, 18, TptsText_GrafText::CreateWithFont(0, 0, 0, 0, "", 0, label));
  t.PlaceElementAt(2, 350, top, 420, 18,
                   std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "", 0, column, column));
}

// Like Line, but the value is a numbered parameter, the same for the whole print, where Line takes
// a column's value. RunPrint sets the numbers: 0 office code, 1 variable symbol, 2 company name, 3
// IČO, 4 office code with its name.
void ParameterLine(printtemplates::TptsSestava& t, int top, const std::string& label, int parameter) {
  using namespace printtemplates;
  t.PlaceElementAt(2, 40, top, 300, 18, TptsText_GrafText::CreateWithFont(0, 0, 0, 0, "", 0, label));
  t.PlaceElementAt(2, 350, top, 420, 18, std::make_unique<TptsText_Parametr>(0, 0, 0, 0, "", 0, parameter));
}

void Layout(std::ostream& out, bool form) {
  using namespace printtemplates;
  TptsSestava t(form ? "Oznámení záměru uplatňovat slevu na pojistném" : "Obeznámení zaměstnance o uplatnění slevy");
  t.SetFont("Arial", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  t.SetNewBodyOnNewPage();
  t.PlaceElementAt(2, 40, 20, 740, 24,
                   TptsText_GrafText::CreateStyled(
                       0, 0, 0, 0, "Arial", 12,
                       form ? "Oznámení záměru uplatňovat slevu na pojistném / Skončení / Storno"
                            : "Potvrzení zaměstnance o uplatňování slevy na pojistném",
                       1));
  int top = 60;
  // Moves down first and then returns the place: after the line at 60 the next one stands at 82. A
  // call whose result is not used leaves an empty line.
  const auto next = [&top] { return top += 22; };
  ParameterLine(t, top, "Zaměstnavatel", 2);
  ParameterLine(t, next(), "IČO", 3);
  ParameterLine(t, next(), "Variabilní symbol", 1);
  // Parameter 4 is set for the form only, so the confirmation shows the bare code from parameter
  // 0.
  if (form) ParameterLine(t, next(), "OSSZ", 4);
  else ParameterLine(t, next(), "Kód OSSZ", 0);
  next();
  if (form) {
    Line(t, next(), "Uplatnění záměru (přihlášení)", "R1");
    Line(t, next(), "Skončení záměru (odhlášení)", "R2");
    Line(t, next(), "Storno záměru", "R3");
    Line(t, next(), "Sleva od - oznámení záměru", "R4");
    Line(t, next(), "Sleva do - skončení záměru", "R5");
    Line(t, next(), "Datum od", "R6");
    Line(t, next(), "Datum do", "R7");
  } else {
    Line(t, next(), "a) je starší 55 let", "R1");
    Line(t, next(), "b) pečuje o dítě mladší 10 let", "R2");
    Line(t, next(), "c) pečuje o osobu blízkou", "R3");
    Line(t, next(), "d) studium", "R4");
    Line(t, next(), "e) uchazeč o zaměstnání", "R5");
    // The numbers do not follow the letters: R6 is the start date, so "f" has R7, and "g" has R12,
    // as in EmployeeNoticeValue.
    Line(t, next(), "f) je osobou se zdravotním postižením", "R7");
    Line(t, next(), "g) je mladší 21 let", "R12");
    Line(t, next(), "Uplatnění slevy od", "R6");
  }
  next();
  // R8 to R11 hold the same four personal items in both prints.
  Line(t, next(), "Příjmení", "R8");
  Line(t, next(), "Jméno", "R9");
  Line(t, next(), "Rodné číslo", "R10");
  Line(t, next(), "Datum narození", "R11");
  if (form) {
    next();
    Line(t, next(), "Vyřizuje - příjmení", "R12");
    Line(t, next(), "Vyřizuje - jméno", "R13");
    Line(t, next(), "Telefon", "R14");
    Line(t, next(), "E-mail", "R15");
  }
  t.SaveToStream(out);
}

void RunPrint(TOzuspojPrint print, master::Type_Kmen_obj* employee, tableview::TExtTableIndexFilter* filter) {
  // Without the editor's table there is nothing to build the job on; a job already in the slot
  // stays there.
  if (filter == nullptr) return;
  params::TParam& company = params::CompanyParams();
  const bool form = print == TOzuspojPrint::Form;
  auto& job = JobSlot(print);
  // The assignment destroys an earlier job of the same print. The job is then used through the
  // slot, so the slot must not be emptied during the run.
  job = TExtKovraSes::CreateWithFilter(form ? BuildOzuspojFormLayout : BuildOzuspojEmployeeNoticeLayout, *filter);
  // A given employee means exactly one record. Without one, the callback takes the rows from the
  // filter's table.
  if (employee) job->SetRecordCount(1);
  const std::optional<TOzuspojContact> contact = LoggedInOzuspojContact();
  // Employee and filter are held as plain pointers and must live as long as the job may ask for
  // values. The contact is copied, so every value of the print uses the same one.
  job->ValueCallback = [print, employee, filter, contact](int record, const std::string& key, int view,
                                                         std::string& text) {
    text.clear();
    const int column = OzuspojPrintColumnNumber(key);
    // A name outside "R1" to "R15" or a missing table leaves the text empty, as cleared above.
    if (column == 0 || !filter->EOLKmen) return;
    master::Type_Kmen_obj* row = employee ? employee : filter->EOLKmen->RecordAt(record, view);
    if (row == nullptr) return;
    // A value that cannot be worked out stays empty; the print goes on.
    try {
      const TOzuspojTexts texts = OzuspojTextsOf(*row, params::CompanyParamsOrNull(), contact);
      // The personal data come from the row, while type, dates and reason come from the run's one
      // record object and are therefore the same on every row.
      text = OzuspojPrintValue(print, column, OzuspojRecObj(), &texts);
    } catch (const std::exception&) {
      text.clear();
    }
  };
  job->BeginProgress(form ? "Formulář OZUSPOJ" : "Formulář obeznámení uplatnění slevy", 60);
  // The same 15 names that the layout uses and that the callback turns back into numbers.
  for (int c = 1; c <= 15; ++c) job->AddColumn("R" + std::to_string(c), 1);
  job->ProgressInitialized();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Folder and file name are joined without a separator, hence the slash at the end of the
  // fallback, which is relative to the working directory.
  const std::string folder = sp ? sp->GetPrintTemplateDir() : std::string("./PTS/");
  job->SetOutputFile(folder + (form ? kOzuspojFormTemplate : kOzuspojEmployeeTemplate));
  job->BuildLayout();
  const std::string office = Param(company, "P059");
  job->SetParameter(0, office);
  job->SetParameter(1, Param(company, "P088"));
  // Cut to 50 characters, not bytes, so a letter with a diacritic is not split.
  job->SetParameter(2, core::utf8_substr(Param(company, "P001"), 0, 50));
  // An IČO of "123456" becomes "00123456".
  job->SetParameter(3, core::PadLeftToWidth("0", Param(company, "P002"), 8));
  if (form) job->SetParameter(4, office + " " + OzuspojOfficeName(office));
  job->PublishColumnNames();
  (void)job->Execute(false);
}

}  // namespace

// These two fix the kind of print, because the job calls its layout builder with nothing but the
// stream.
void BuildOzuspojFormLayout(std::ostream& out) { Layout(out, true); }
void BuildOzuspojEmployeeNoticeLayout(std::ostream& out) { Layout(out, false); }

void PrintOzuspojForm(QWidget*, master::Type_Kmen_obj* employee, tableview::TExtTableIndexFilter* filter) {
  RunPrint(TOzuspojPrint::Form, employee, filter);
}
// Freeing an empty slot does nothing, so a print that returned early can still be freed.
void FreeOzuspojFormPrint() { JobSlot(TOzuspojPrint::Form).reset(); }
void PrintOzuspojEmployeeNotice(QWidget*, master::Type_Kmen_obj* employee, tableview::TExtTableIndexFilter* filter) {
  RunPrint(TOzuspojPrint::EmployeeNotice, employee, filter);
}
void FreeOzuspojEmployeeNoticePrint() { JobSlot(TOzuspojPrint::EmployeeNotice).reset(); }

// The slot keeps ownership. The result is null when there is no job, and it must not be used after
// the job is freed or the form is printed again.
printtemplates::TExtKovraSes* OzuspojFormPrintJob() { return JobSlot(TOzuspojPrint::Form).get(); }

}  // namespace pel::filings

/*
 * Prints one fund's deduction list by handing a generated page template and a row view to a print
 * job. RunFundDeductionList has the fund's writer build the records, wraps them in the view,
 * announces the columns, sets the six parameters and executes the job. While printing, the job
 * asks the view for cells by column key, so the keys in the layout, in the AddColumn calls and in
 * GetRowItemByKey have to agree. The view only borrows the list and is told to forget it before
 * the run ends.
 */
#include "payments/bankprint/FundList.h"

#include <exception>
#include <memory>
#include <ostream>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payments/funds/engine/FundDeductions.h"
#include "payments/funds/engine/FundExport.h"
#include "payments/funds/engine/FundOutputs.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/PtsSestava.h"
#include "reportengine/output/SestVystup.h"

namespace pel::payments::bankprint {

using namespace printtemplates;

namespace {

// The sums at the foot are parameters and not columns, so they get the blanks between thousands
// here: 1234567 becomes "1 234 567".
std::string Grouped(std::int64_t value) { return core::InsertThousandsSpaces(std::to_string(value)); }

}  // namespace

std::string FundKindText(int kind) {
  switch (kind) {
    case 15: return "životní";
    case 24: return "transform.";
    case 74: return "účastnický";
    default: return {};
  }
}

// After Forget the view has no rows, so a late question from the job finds an empty list and not a
// stale pointer.
int TFondyTableIndexFilter::RowCount(int) { return list_ ? list_->Count() : 0; }

// Answers one cell. The results are cleared first, so a row without a record gives an empty cell
// and still returns true. Computed items are looked up before the record's own, and therefore win
// when both know a key.
bool TFondyTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) {
  value = 0;
  text.clear();
  const Type_FondDSes_obj* r = list_ ? list_->RecordAt(row) : nullptr;
  if (!r) return true;
  // The key is cut to 50 characters before both lookups; a shorter one passes unchanged.
  key = key.substr(0, 50);
  // The amounts go out as plain numbers; their columns (kind 3) put the
  // blanks between the thousands.
  struct Get : platform::ItemAnswer {
    // The record travels with the two result references of the base, which lets the table's
    // functions be plain pointers without captures.
    const Type_FondDSes_obj& r;
  };
  // The sum is widened before the addition, so it is made in 64 bits: a deduction of 500 and a
  // contribution of 300 give 800.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"SumaZ", [](Get& g) { return g.Number(static_cast<std::int64_t>(g.r.FSraz) + g.r.FPris); }},
      {"DruhP", [](Get& g) { return g.Text(FundKindText(g.r.FDrSr)); }},
      {"FSraz", [](Get& g) { return g.Number(g.r.FSraz); }},
      {"FPris", [](Get& g) { return g.Number(g.r.FPris); }},
  });
  if (const auto* item = kItems.Find(key)) {
    // The inner braces bind the base to the caller's text and value, so what the function answers
    // lands there directly.
    Get get{{text, value}, *r};
    (void)item->fn(get);
  } else {
    (void)const_cast<Type_FondDSes_obj*>(r)->GetItemByKey(key, text, value);
  }
  return true;
}

// Writes the page template to the stream. Elements are placed between named anchors and pass zeros
// as their own coordinates, so moving a column means changing its anchors only. An exception ends
// in a message and does not reach the caller; the template is saved as the last step, so a failure
// before it saves nothing.
void BuildFundDeductionListLayout(std::ostream& out) {
  try {
    TptsSestava t("Seznam srazek a prispevku");
    t.SetFont("Times New Roman", 10, 0, 0);
    const struct {
      const char* name;
      int position;
    } columns[] = {{"JmenoZ", 5},    {"JmenoK", 205},   {"RodCisZ", 208},   {"RodCisK", 288},  {"CisSmlZ", 293},
                   {"CisSmlK", 383}, {"DruhZ", 388},    {"DruhK", 458},     {"PrispOrgZ", 463}, {"SmrKodK", 543},
                   {"SrazZamZ", 548}, {"SrazZamK", 628}, {"CelkemZ", 633},  {"CelkemK", 713},  {"Str1Z", 668},
                   {"Str1K", 688},   {"Str2Z", 693},    {"Str2K", 713}};
    // The horizontal anchors are all registered under 7, the vertical ones below under their own
    // section 0 to 3. That is why a name such as "DataZ" can stand at 10 in both section 2 and
    // section 3.
    for (const auto& c : columns) t.AddAnchor(c.position, c.name, nullptr, 7);
    const struct {
      int section;
      const char* name;
      int position;
    } rows[] = {{0, "Nadpis1Z", 10}, {0, "Nadpis1K", 30}, {0, "Nadpis2Z", 35}, {0, "Nadpis2K", 55},
                {0, "Nadpis3Z", 58}, {0, "Nadpis3K", 78}, {1, "UseckaZ", 10},  {1, "NadpisZ", 11},
                {1, "NadpisK", 31},  {1, "UseckaK", 32},  {2, "DataZ", 10},    {2, "DataK", 22},
                {3, "UseckaZ", 5},   {3, "DataZ", 10},    {3, "DataK", 30},    {3, "UseckaK", 35}};
    for (const auto& r : rows) t.AddAnchor(r.position, r.name, nullptr, r.section);
    const TAlignSet left = AlignMember(0), right = AlignMember(1), centre = AlignMember(2);
    // The last number before the alignment is the parameter's index in RunFundDeductionList: 2 is
    // the title, 0 the company and 1 the plant.
    t.PlaceElement(0, "JmenoZ", "Nadpis1Z", "CelkemK", "Nadpis1K",
                   TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 14, 2, centre));
    t.PlaceElement(0, "Str1Z", "Nadpis2Z", "Str1K", "Nadpis2K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, right));
    // The slash is centred over both page number fields, 668 to 713, so its middle at about 690
    // falls into the gap between 688 and 693.
    t.PlaceElement(0, "Str1Z", "Nadpis2Z", "Str2K", "Nadpis2K",
                   TptsText_GrafText::CreateAligned(0, 0, 0, 0, "", 0, "/", centre));
    t.PlaceElement(0, "Str2Z", "Nadpis2Z", "Str2K", "Nadpis2K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, right));
    t.PlaceElement(0, "JmenoZ", "Nadpis2Z", "CelkemK", "Nadpis2K",
                   TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 12, 0, left));
    t.PlaceElement(0, "JmenoZ", "Nadpis3Z", "CelkemK", "Nadpis3K",
                   TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 12, 1, left));
    t.PlaceElement(1, "JmenoZ", "UseckaZ", "CelkemK", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    // One entry makes both the heading in section 1 and the value in section 2 from the same left
    // and right anchors, which keeps them aligned. The column key must be one that the view
    // answers.
    const struct {
      const char* l;
      const char* r;
      const char* text;
      const char* column;
      const char* label;
      TAlignSet align;
    } cells[] = {{"JmenoZ", "JmenoK", "Jméno", "FPrKr", "JMENO", left},
                 {"RodCisZ", "RodCisK", "Rodné číslo", "FRodC", "RODCIS", left},
                 {"CisSmlZ", "CisSmlK", "Číslo smlouvy", "FCsml", "CISSML", right},
                 {"DruhZ", "DruhK", "Druh poj.", "DruhP", "DRUHPOJ", left},
                 {"PrispOrgZ", "SmrKodK", "Přísp. org.", "FPris", "PRISPFIRMY", right},
                 {"SrazZamZ", "SrazZamK", "Srážka zam.", "FSraz", "SRAZKAZAM", right},
                 {"CelkemZ", "CelkemK", "Celkem", "SumaZ", "CELKEMZAM", right}};
    for (const auto& c : cells) {
      t.PlaceElement(1, c.l, "NadpisZ", c.r, "NadpisK",
                     TptsText_GrafText::CreateAligned(0, 0, 0, 0, "", 0, c.text, c.align));
      t.PlaceElement(2, c.l, "DataZ", c.r, "DataK",
                     TptsText_Promenna::CreateAligned(0, 0, 0, 0, "", 0, c.column, c.label, c.align));
    }
    t.PlaceElement(3, "JmenoZ", "UseckaZ", "CelkemK", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
    // The indexes do not follow the columns from left to right: contributions take parameter 4,
    // deductions 3 and the total 5. Changing the order of the SetParameter calls' indexes would
    // put sums under the wrong headings.
    t.PlaceElement(3, "PrispOrgZ", "DataZ", "SmrKodK", "DataK",
                   TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 0, 4, right, 1));
    t.PlaceElement(3, "SrazZamZ", "DataZ", "SrazZamK", "DataK",
                   TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 0, 3, right, 1));
    t.PlaceElement(3, "CelkemZ", "DataZ", "CelkemK", "DataK",
                   TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 0, 5, right, 1));
    t.SaveToStream(out);
  } catch (const std::exception& e) {
    platform::show_message("Chyba", e.what(), 'E');
  }
}

bool RunFundDeductionList(TFondy_obj& all, payrolldata::TExtObjectListSpolFond& companies, int fund,
                          const TBankPrintOptions& options) {
  // Declared outside the try block so that the handler can still reach it. The job is local to the
  // block and is therefore destroyed before the view it reads from.
  std::unique_ptr<TFondyTableIndexFilter> view;
  try {
    // A fund whose data or writer cannot be made takes the same way out as any exception: the
    // message, then false.
    if (!all.NaplnData(fund, companies) || !all.Writer(fund)) throw std::runtime_error("fund writer");
    all.LoadFundDeductions(fund);
    // The list stays with the writer; the view keeps just the pointer, so the deductions are
    // loaded before it is taken.
    const TExtObjectListFondDSes* list = all.Writer(fund)->FundDeductionList();
    view = std::make_unique<TFondyTableIndexFilter>(list);
    auto job = THPSKovraSes::Create(BuildFundDeductionListLayout, *view);
    if (!options.template_file.empty()) job->SetOutputFile(options.template_file);
    // Kind 3 marks the three amount columns, whose plain numbers the job groups by thousands; the
    // texts are kind 1.
    job->AddColumn("FPrKr", 1);
    job->AddColumn("FRodC", 1);
    job->AddColumn("FCsml", 1);
    job->AddColumn("DruhP", 1);
    job->AddColumn("FPris", 3);
    job->AddColumn("FSraz", 3);
    job->AddColumn("SumaZ", 3);
    job->BuildLayout();
    std::string company, plant;
    // Without company parameters both names stay empty and the list is printed all the same.
    if (params::TParam* p = params::CompanyParamsOrNull()) {
      company = core::TrimSpaces(p->ItemText("P001"));
      plant = core::TrimSpaces(p->ItemText("P006"));
    }
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    job->SetParameter(0, company);
    job->SetParameter(1, plant);
    // Without start parameters the title is made with month 0 and year 0.
    job->SetParameter(2, FundListTitle(sp ? sp->GetMonth() : 0, sp ? sp->GetYear() : 0,
                                       payrolldata::FundShortName(fund)));
    // Part 1 is the sum of the deductions and part 2 that of the contributions, as the foot of the
    // layout places them.
    job->SetParameter(3, Grouped(list ? list->PartSum(1) : 0));
    job->SetParameter(4, Grouped(list ? list->PartSum(2) : 0));
    job->SetParameter(5, Grouped(list ? list->TotalAmount() : 0));
    job->PublishColumnNames();
    // With a sink the report is rendered without a window and handed over if there is one; the
    // reference is passed while job and view are both alive.
    if (options.sink) {
      if (reportengine::TSestVystup* out = job->Execute(true)) options.sink(*out);
    } else {
      (void)job->Execute(false);
    }
    view->Forget();
  } catch (const std::exception&) {
    // The view is still null when the failure came before it was made.
    if (view) view->Forget();
    platform::show_message("Chyba", "Nepodařilo se vytvořit vše správně", 'E');
    return false;
  }
  return true;
}

}  // namespace pel::payments::bankprint

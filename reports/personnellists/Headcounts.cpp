/*
 * Counts the employees of the processing month by department and prints thirteen counts for each
 * department that has anyone to show, with company totals at the end. RunHeadcounts loads and
 * sorts the employee list in a view it keeps itself, counts into that view and then lets a job
 * print from it. CollectRows turns the finished slots into table rows, and the totals go in as
 * parameters. The enum order of the counters ties cells, columns, headings and parameters
 * together, so a change to it must be made in all of them.
 */
#include "reports/personnellists/Headcounts.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "core/dates/S_DATE.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnellists/PersonnelLists.h"

namespace pel::reports::personnellists {

namespace {

namespace pt = printtemplates;

// Declared before the job so that it is destroyed after it at program end; the job works over this
// view.
std::unique_ptr<StavPrTTableIndexFilter> g_view;
TJobRun<StavPrTKovraSes> g_run;

std::string SlotLabel(const StavPrTTableIndexFilter& view, std::int32_t department) {
  char number[16];
  std::snprintf(number, sizeof number, "%6d", static_cast<int>(department));
  // An unknown department still gets a label, with its number and no name.
  const payrolldata::Type_NazUt_obj* d = view.Departments ? view.Departments->FindByNumber(department) : nullptr;
  return std::string(number) + "  " + (d ? d->GetName() : std::string());
}

}  // namespace

// Defined here, where the type of the department list is complete, since the header holds just a
// unique_ptr to it.
StavPrTTableIndexFilter::StavPrTTableIndexFilter() = default;
StavPrTTableIndexFilter::~StavPrTTableIndexFilter() = default;

void CountHeadcounts(StavPrTTableIndexFilter& view, int month, int year) {
  view.Slots.clear();
  view.Totals = {};
  const int count = view.EOLKmen ? view.EOLKmen->Count() : 0;
  std::int32_t department = 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i);
    if (!e) continue;
    const std::int32_t own = e->ItemInteger("Y1b");
    // A slot opens when the department differs from the previous record's. A list 10, 10, 20 gives
    // two slots, but 10, 20, 10 would give three, hence the need for sorting. The empty test lets
    // a first department numbered 0 open its slot too.
    if (view.Slots.empty() || own != department) {
      department = own;
      view.Slots.push_back({SlotLabel(view, own), {}});
    }
    auto& slot = view.Slots.back().counts;
    const auto add = [&](THeadcount kind) {
      ++slot[kind];
      ++view.Totals[kind];
    };
    int status = e->ItemInteger("Y10d");
    // Such a record is skipped after its slot was opened, so a slot may stay all zero; CollectRows
    // leaves it out.
    if (status >= 30) continue;
    if (status >= 20) {
      // Employed for part of the month: in the headcount when the last day
      // of the employment lies in it.
      core::TYPDATUM last{};
      // Taking off 20 maps the code to its plain one: 20 becomes 0 and counts in the headcount, 23
      // becomes 3 and counts as parental leave.
      if (e->DayBeforeEndDate(true, last) && last.ROK == year && last.MES == month) status -= 20;
    }
    // A value other than 0 or 1 enters neither column, so men and women can add up to less than
    // the headcount.
    const int sex = e->ItemInteger("Y2e");
    const auto by_sex = [&](THeadcount men, THeadcount women) {
      if (sex == 0) add(men);
      else if (sex == 1) add(women);
    };
    if (status == 0) {
      add(kInHeadcount);
      by_sex(kMen, kWomen);
      // Pensioners and secondary employments are subsets: the same record is already counted among
      // the men or women.
      const int pension = e->ItemInteger("Y56c");
      if (pension == 1 || pension == 4) by_sex(kPensionerMen, kPensionerWomen);
      if (e->ItemInteger("Y3j") != 0) by_sex(kSecondaryMen, kSecondaryWomen);
      const int kind = e->ItemInteger("Y3f");
      if (kind == 1) add(kDpc);
      else if (kind == 2 || kind == 22) add(kDpp);
    } else {
      // A record here raises exactly one of the three reasons as well as the sum, so the three add
      // up to kOutside.
      add(status == 1 ? kMaternity : status == 3 ? kParental : kOthers);
      add(kOutside);
    }
  }
}

std::unique_ptr<StavPrTKovraSes> StavPrTKovraSes::CreateOver(StavPrTTableIndexFilter& view) {
  view.ResetAliases();
  // The job is given a plain pointer to the view, so the view must outlive it.
  return std::unique_ptr<StavPrTKovraSes>(new StavPrTKovraSes(BuildHeadcountsLayout, &view, false));
}

void StavPrTKovraSes::CollectRows(int) {
  auto* view = dynamic_cast<StavPrTTableIndexFilter*>(GetFilter());
  core::TRadkySloupceSes* table = RowTable();
  if (!view || !table) return;
  const int slots = static_cast<int>(view->Slots.size());
  BeginSubProgress("Práce s daty", 0, slots);
  for (int s = 0; s < slots; ++s) {
    SubProgressStep(std::to_string(s) + " / " + std::to_string(slots), s);
    const TDepartmentCounts& d = view->Slots[static_cast<std::size_t>(s)];
    if (d.counts[kInHeadcount] == 0 && d.counts[kOutside] == 0 && d.counts[kDpp] == 0 && d.counts[kDpc] == 0)
      continue;
    table->NewItem();
    table->AddCell(d.label);
    // After the label the cells follow the enum order, the same in which PrepareHeadcountsJob adds
    // the columns.
    for (const std::int32_t n : d.counts) table->AddCell(std::to_string(n));
    table->CommitItem();
  }
  EndSubProgress();
}

void BuildHeadcountsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Zákonné pojištění odpovědnosti dle nákl.středisek", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                             {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis5Z", 3},
                             {"Nadpis5K", 15}, {"Nadpis6Z", 3}, {"Nadpis6K", 15}, {"UseckaK", 5}});
    pts::ChainAnchors(t, 2, {{"DataZ", 20}, {"DataK", 15}, {"Data1Z", 5}, {"Data1K", 15}});
    pts::ChainAnchors(t, 3, {{"Usecka1Z", 20}, {"DataZ", 5}, {"DataK", 20}, {"Data1Z", 5}, {"Data1K", 20},
                             {"Usecka1K", 5}});
    t.SetSectionOption(1, nullptr, 10);

    t.AddAnchor(5, "UtvarZ", nullptr, 7);
    t.AddAnchorRelative("UtvarK", 7, 50, "UtvarZ", nullptr);
    // Wider gaps set the blocks apart. With UtvarK at 55, S1 runs from 60 to 100, S2 from 105 to
    // 145 and S3, after a gap of 15, from 160 to 195.
    constexpr int kGap[kHeadcountKinds] = {5, 5, 15, 5, 15, 5, 15, 15, 5, 5, 5, 25, 5};
    constexpr int kWidth[kHeadcountKinds] = {40, 40, 35, 35, 35, 35, 40, 35, 35, 35, 35, 40, 40};
    std::string previous = "UtvarK";
    const auto z = [](int n) { return "S" + std::to_string(n) + "Z"; };
    const auto k = [](int n) { return "S" + std::to_string(n) + "K"; };
    for (int n = 1; n <= kHeadcountKinds; ++n) {
      t.AddAnchorRelative(z(n), 7, kGap[n - 1], previous, nullptr);
      t.AddAnchorRelative(k(n), 7, kWidth[n - 1], z(n), nullptr);
      previous = k(n);
    }
    for (const auto& [name, at] : {std::pair{"Str1Z", 5}, {"Str1K", 15}, {"Str2Z", 20}, {"Str2K", 40}})
      t.AddAnchorRelative(name, 7, at, "S13Z", nullptr);

    pts::PlacePageOfPagesRight(t);
    pts::PlaceTitleParameters(t, "UtvarZ", "S13K", "S13K", 12);
    t.PlaceElement(1, "UtvarZ", "UseckaZ", "S13K", "UseckaK",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    t.PlaceElement(1, "S1Z", "Nadpis4Z", "S7K", "Nadpis4K", pts::Text("V evidenčním stavu", pts::kCentre));
    t.PlaceElement(1, "S8Z", "Nadpis4Z", "S11K", "Nadpis4K", pts::Text("Mimo evidenční stav", pts::kCentre));
    t.PlaceElement(1, "S12Z", "Nadpis4Z", "S13K", "Nadpis4K", pts::Text("Dohody", pts::kCentre));
    t.PlaceElement(1, "S3Z", "Nadpis5Z", "S4K", "Nadpis5K", pts::Text("Důchodci", pts::kRight));
    t.PlaceElement(1, "S5Z", "Nadpis5Z", "S6K", "Nadpis5K", pts::Text("VPP   ", pts::kRight));
    t.PlaceElement(1, "UtvarZ", "Nadpis6Z", "UtvarK", "Nadpis6K", pts::Text("Útvar", pts::kRight));
    constexpr const char* kHeadings[kHeadcountKinds] = {"M",  "Ž",  "M",    "Ž",    "M",   "Ž",  "Celk",
                                                        "MD", "RD", "Ost.", "Celk", "DPP", "DPČ"};
    t.PlaceElement(2, "UtvarZ", "DataZ", "S13K", "DataK", pts::Column("_Utvar", "_Utvar", pts::kLeft));
    t.PlaceElement(3, "UtvarZ", "Usecka1Z", "S13K", "Usecka1K",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    t.PlaceElement(3, "UtvarZ", "DataZ", "UtvarK", "DataK", pts::Text("Celkem", pts::kLeft, pts::kBold));
    for (int n = 1; n <= kHeadcountKinds; ++n) {
      t.PlaceElement(1, z(n), "Nadpis6Z", k(n), "Nadpis6K", pts::Text(kHeadings[n - 1], pts::kRight));
      const char* column = kHeadcountColumns[n - 1];
      t.PlaceElement(2, z(n), "Data1Z", k(n), "Data1K", pts::Column(column, column, pts::kRight));
      // Here n starts at 1, so the totals take parameters 4 to 16, the numbers
      // PrepareHeadcountsJob fills.
      auto total = pts::Parameter(3 + n, pts::kRight, 0);
      total->SetStyle(pts::kBold);
      t.PlaceElement(3, z(n), "Data1Z", k(n), "Data1K", std::move(total));
    }
  });
}

void PrepareHeadcountsJob(StavPrTKovraSes& job) {
  auto* view = static_cast<StavPrTTableIndexFilter*>(job.GetFilter());
  job.BeginProgress("Stavy zaměstnanců dle útvarů", 100);
  job.AddColumn("_Utvar", 1);
  for (const char* c : kHeadcountColumns) job.AddColumn(c, 3);
  LayOutAndCollectRows(job);
  AddListParameters(job, "Stavy zaměstnanců podle útvarů za období ");
  for (int n = 0; n < kHeadcountKinds; ++n) job.SetParameter(4 + n, std::to_string(view->Totals[static_cast<std::size_t>(n)]));
  job.PublishColumnNames();
}

void RunHeadcounts() {
  FreeHeadcounts();
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth(), year = p.GetYear();
  g_view = std::make_unique<StavPrTTableIndexFilter>();
  g_view->NaplnData_Kmen_MzlPol({}, {}, month, month, 1, false, false, false, false);
  // Without a list the sort below would go through a null pointer; an empty one yields no slots
  // and zero totals.
  if (!g_view->EOLKmen) g_view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  // Has to come before the count, which relies on equal departments lying side by side.
  g_view->EOLKmen->SortByIndex(2, -1, true);
  g_run.job = StavPrTKovraSes::CreateOver(*g_view);
  // Loaded before the count, because the slot labels are made there and look up the department
  // names.
  g_view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)g_view->Departments->Load({});
  CountHeadcounts(*g_view, month, year);
  PrepareHeadcountsJob(*g_run.job);
  (void)g_run.job->Execute(false);
}

void FreeHeadcounts() {
  // The job goes first, as it still points to the view.
  g_run.job.reset();
  g_view.reset();
  g_run.params.Free();
}


}  // namespace pel::reports::personnellists

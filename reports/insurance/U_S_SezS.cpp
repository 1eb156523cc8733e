/*
 * Prints register sheets of fifteen persons each, drawn from the employee list.
 * PrintCompanyPartnersList makes the job, loads the list of functions, has CollectPartners turn
 * the employees into ready texts, then sets the parameters and executes. While the job runs the
 * view serves those texts: a row stands for a whole sheet, and GetRowItemByKey finds the person
 * from the row and the number at the end of the column name. The names in kPartnerColumns and
 * those in the layout's cells therefore have to agree.
 */
#include "reports/insurance/U_S_SezS.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// Outlives the print: PrintCompanyPartnersList does not free it at its end, so the job and its
// view stay until the next print or FreeCompanyPartnersList.
TJobRun<printtemplates::TExtKovraSes> g_partners;

// The six per-person columns, in the order the job names them.
constexpr const char* kPartnerColumns[] = {"_Jmeno_", "_Adresa_", "_RC_", "_MesRok_", "_PP_", "_Funkce_"};

std::string PartnersMonthYear(int month, int year) {
  char b[32];
  std::snprintf(b, sizeof b, "%02d / %d", month, year);
  return b;
}

// The processing month the sheet is drawn up for; a thirteenth period
// closes the year and counts as December.
int PartnersSheetMonth(int month) { return std::clamp(month, 1, 12); }

}  // namespace

bool IsPartnerOrStatutoryMember(core::TObject* item, int) {
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  if (!e) return false;
  const std::int32_t kind = e->ItemInteger("Y3f");
  return kind == 3 || kind == 4 || kind == 7;
}

SezSTTableIndexFilter::SezSTTableIndexFilter() = default;
SezSTTableIndexFilter::~SezSTTableIndexFilter() = default;

// Fills Partners afresh, so a second call does not double the persons. Functions has to be loaded
// beforehand, because the name of the function is looked up here and not when the row is drawn;
// without it, or for an unknown number, the function stays blank and the person is still listed.
void SezSTTableIndexFilter::CollectPartners(int month, int year) {
  Partners.clear();
  month = PartnersSheetMonth(month);
  const int count = EOLKmen ? EOLKmen->Count() : 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i);
    if (!e) continue;
    core::TYPDATUM start, end;
    (void)e->StartDate(true, start);
    // Employment that began before the year is shown from January: with year 2024, a start in
    // September 2021 gives "01 / 2024" and one in March 2024 gives "03 / 2024".
    std::string from = start.ROK < year ? PartnersMonthYear(1, year) : PartnersMonthYear(start.MES, start.ROK);
    (void)e->DayBeforeEndDate(true, end);
    // A zero year stands for no end. Without this test such a person would be skipped below, zero
    // being less than the processing year.
    const bool ended = end.ROK != 0;
    if (ended && end.ROK < year) continue;  // left in an earlier year
    // An end agreed for a later year has not come yet: the person is
    // employed up to the processing month, as one without an end.
    const bool ends_this_year = ended && end.ROK == year;
    TCompanyPartner p;
    p.address = e->AddressText(2);
    p.name = e->FullName(false);
    p.birth_number = e->ItemText("STR_RodneCis");
    p.month_year = std::to_string(month) + " / " + std::to_string(year);
    // For September 2024 and a start in 2021, someone who ended in June reads "01 / 2024 - 06 /
    // 2024" and someone without an end "01 / 2024 - 09 / 2024".
    p.employed = from + " - " + (ends_this_year ? PartnersMonthYear(end.MES, end.ROK) : PartnersMonthYear(month, year));
    if (const std::int32_t function = e->ItemInteger("Y6c"); function != 0 && Functions)
      if (auto* entry = Functions->FindById(function)) p.function = entry->ItemText("Obsah");
    Partners.push_back(std::move(p));
  }
}

int SezSTTableIndexFilter::RowCount(int) {
  // Rounds up, so that a partly filled sheet still gets its row: 15 persons make one sheet, 16
  // make two, and none make no row.
  return static_cast<int>((Partners.size() + kPartnersPerSheet - 1) / kPartnersPerSheet);
}

// Splits the key into a name from kPartnerColumns and a person number. A break leads to the
// inherited lookup, which is also where a bad number or a row outside the sheets ends up. Stopping
// at the first matching name loses nothing, as none of the names begins with another.
bool SezSTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  key = key.substr(0, 50);
  for (std::size_t c = 0; c < std::size(kPartnerColumns); ++c) {
    const std::string_view prefix = kPartnerColumns[c];
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) continue;
    const std::string_view digits = key.substr(prefix.size());
    // With the length test above this leaves one or two plain digits, so stoi cannot throw on an
    // empty, non-numeric or overlong text.
    if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      break;
    const int n = std::stoi(std::string(digits));
    if (n < 1 || n > kPartnersPerSheet || row < 0 || row >= RowCount(list)) break;
    // On the second sheet (row 1) "_Jmeno_3" gives 1 * 15 + 2 = 17, the eighteenth person.
    const std::size_t at = static_cast<std::size_t>(row) * kPartnersPerSheet + static_cast<std::size_t>(n - 1);
    // Cleared before the bounds test, and true is returned either way, so a free line on the last
    // sheet prints blank and not what the caller's text held before.
    value = 0;
    text.clear();
    if (at < Partners.size()) {
      const TCompanyPartner& p = Partners[at];
      // Same order as kPartnerColumns, since c indexes both; a column added or moved there has to
      // be added or moved here too.
      const std::string* fields[] = {&p.name, &p.address, &p.birth_number, &p.month_year, &p.employed, &p.function};
      text = *fields[c];
    }
    return true;
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

void PrepareCompanyPartnersJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Seznam společníků", 60);
  for (int n = 1; n <= kPartnersPerSheet; ++n)
    for (const char* c : kPartnerColumns) job.AddColumn(c + std::to_string(n), 1);
  job.ProgressInitialized();
  job.BuildLayout();

  params::TParam& p = params::CompanyParams();
  const int month = PartnersSheetMonth(p.GetMonth());
  const int year = p.GetYear();
  const std::string y = std::to_string(year);
  job.SetParameter(0, "Evidence dle §37, odst. 1, písmeno h) zákona č. 582/1991 Sb., v platném znění.");
  job.SetParameter(1, std::to_string(month) + " / " + y);
  job.SetParameter(2, "Název organizace :  ");
  job.SetParameter(3, CompanyParameterText("P001"));
  job.SetParameter(4, "Adresa organizace : ");
  job.SetParameter(5, CompanyParameterText("P011") + "  " + p.GetHouseNumberPair() + ", " + CompanyParameterText("P013") +
                          "  " + CompanyParameterText("P012"));
  job.SetParameter(6, "");
  job.SetParameter(7, "Variabilní symbol : ");
  job.SetParameter(8, CompanyParameterText("P088"));
  job.SetParameter(9, "IČO : " + CompanyParameterText("P002"));
  job.SetParameter(10, "Vznik organizace :");
  job.SetParameter(11, "Odhlášení posledního zaměstnance :");
  job.SetParameter(12, "Seznam společníků a členů statutárního orgánu a dozorčí rady:");
  // Parameters 13 to 24 head the month grid. In March 2024, 13 to 15 hold "01 / 2024" to "03 /
  // 2024" and the other nine are set empty, so later months get no heading.
  for (int m = 1; m <= 12; ++m) job.SetParameter(12 + m, m <= month ? PartnersMonthYear(m, year) : std::string());
  job.SetParameter(25, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void BuildCompanyPartnersLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Seznam společníků", [](pt::TptsSestava& t) {
    t.SetPageFormat(1, 1169, 826, 50, 70, 50, 50, 1, 0);
    t.SetFont("Times New Roman", 10, 0, 238);
    // Each column starts 10 past the end of the one before: name 10 to 210, residence 220 to 520,
    // birth number 530 to 630, function 640 to 840, period 850 to 1020. A width changed here moves
    // everything to its right, but the same widths are repeated in the anchors below.
    const int name = 10, residence = name + 200 + 10, birth = residence + 300 + 10, function = birth + 100 + 10,
              period = function + 200 + 10;
    for (const auto& [anchor, x] :
         {std::pair{"Sloup1", 0}, {"JmenoZ", name}, {"Sloup2", name + 200}, {"BydlisteZ", residence},
          {"Sloup3", residence + 300}, {"RodCisZ", birth}, {"Sloup4", birth + 100}, {"FunkceZ", function},
          {"Sloup5", function + 200}, {"MesRokZ", period}, {"Sloup6", period + 170}, {"NazevOrg", name + 150},
          {"ICOZ", name + 600}})
      t.AddAnchor(x, anchor, nullptr, 7);
    // Twelve months need thirteen edges. They run from 109 to 109 + 12 * 76 = 1021, one unit past
    // the right side of the person table.
    for (int m = 1; m <= 13; ++m) t.AddAnchor(109 + (m - 1) * 76, "Sl" + std::to_string(m), nullptr, 7);

    // One sheet per body row: the organisation, fifteen person lines and
    // the month grid, each sheet on its own page.
    int y = 5;
    const auto row = [&t, &y](const std::string& base, int gap) {
      t.AddAnchor(y, base + "Z", nullptr, 2);
      t.AddAnchor(y + 20, base + "K", nullptr, 2);
      y += 20 + gap;
    };
    row("Nadpis1", 5);
    row("Nadpis2", 15);
    row("Nadpis3", 15);
    row("Nadpis4", 20);
    row("Nadpis5", 20);
    t.AddAnchor(y, "Nadpis7Z", nullptr, 2);
    row("Nadpis8", 5);
    for (int r = 0; r < kPartnersPerSheet; ++r) {
      char base[16];
      // Counted from zero with two digits, "CtsRad00" to "CtsRad14"; the cells further down build
      // the same names to find their lines.
      std::snprintf(base, sizeof base, "CtsRad%02d", r);
      row(base, 5);
    }
    t.AddAnchor(y, "Nadpis10Z", nullptr, 2);
    y += 20;
    t.AddAnchor(y, "Nadpis11Z", nullptr, 2);
    row("Nadpis12", 5);
    // y is already past the gap of 5, so going 3 back puts the rule between the months and the
    // line below them.
    t.AddAnchor(y - 3, "Nadpis13Z", nullptr, 2);
    row("Nadpis14", 5);
    t.AddAnchor(y, "Nadpis15Z", nullptr, 2);
    t.SetNewBodyOnNewPage();

    const auto param = [&t](int n, const char* l, const char* top, const char* r, const char* bottom,
                            pt::TAlignSet align, bool bold) {
      auto e = pts::Parameter(n, align, 12);
      if (bold) e->SetStyle(pts::kBold);
      t.PlaceElement(2, l, top, r, bottom, std::move(e));
    };
    param(2, "JmenoZ", "Nadpis1Z", "NazevOrg", "Nadpis1K", pts::kLeft, false);
    param(3, "NazevOrg", "Nadpis1Z", "Sloup6", "Nadpis1K", pts::kLeft, true);
    param(4, "JmenoZ", "Nadpis2Z", "NazevOrg", "Nadpis2K", pts::kLeft, false);
    param(5, "NazevOrg", "Nadpis2Z", "Sloup6", "Nadpis2K", pts::kLeft, false);
    param(7, "JmenoZ", "Nadpis3Z", "NazevOrg", "Nadpis3K", pts::kLeft, false);
    param(8, "NazevOrg", "Nadpis3Z", "ICOZ", "Nadpis3K", pts::kLeft, false);
    param(9, "ICOZ", "Nadpis3Z", "Sloup6", "Nadpis3K", pts::kLeft, false);
    param(10, "JmenoZ", "Nadpis4Z", "ICOZ", "Nadpis4K", pts::kLeft, false);
    param(11, "ICOZ", "Nadpis4Z", "Sloup6", "Nadpis4K", pts::kLeft, false);
    param(12, "JmenoZ", "Nadpis5Z", "Sloup6", "Nadpis5K", pts::kLeft, true);

    // The person table: its frame, the rules between the columns and under
    // the headings.
    t.PlaceElement(2, "Sloup1", "Nadpis7Z", "Sloup6", "Nadpis10Z",
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameAll));
    for (const char* rule : {"Sloup2", "Sloup3", "Sloup4", "Sloup5"})
      t.PlaceElement(2, rule, "Nadpis7Z", rule, "Nadpis10Z", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameLeft));
    t.PlaceElement(2, "Sloup1", "Nadpis8K", "Sloup6", "Nadpis8K", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
    const char* const columns[][3] = {{"JmenoZ", "Sloup2", "Jméno a příjmení"},
                                      {"BydlisteZ", "Sloup3", "Bydliště"},
                                      {"RodCisZ", "Sloup4", "Rodné číslo"},
                                      {"FunkceZ", "Sloup5", "Funkce"},
                                      {"MesRokZ", "Sloup6", "Zaměstnán od-do"}};
    for (const auto& c : columns) {
      // Compared as a std::string because == on two char pointers would compare addresses. The
      // text has to equal the last heading above letter for letter, or that heading loses its
      // centring.
      const bool centred = std::string(c[2]) == "Zaměstnán od-do";
      t.PlaceElement(2, c[0], "Nadpis8Z", c[1], "Nadpis8K", pts::Text(c[2], centred ? pts::kCentre : pts::kLeft, 0, 11));
    }
    // Follows the headings in columns, whose anchors each cell takes by the same index, and so not
    // the order of kPartnerColumns.
    const char* const cells[] = {"_Jmeno_", "_Adresa_", "_RC_", "_Funkce_", "_PP_"};
    for (int r = 0; r < kPartnersPerSheet; ++r) {
      char top[16], bottom[16];
      std::snprintf(top, sizeof top, "CtsRad%02dZ", r);
      std::snprintf(bottom, sizeof bottom, "CtsRad%02dK", r);
      for (std::size_t c = 0; c < std::size(cells); ++c) {
        // Lines are counted from 0 and persons from 1: line "CtsRad00" shows "_Jmeno_1".
        const std::string column = cells[c] + std::to_string(r + 1);
        t.PlaceElement(2, columns[c][0], top, columns[c][1], bottom,
                       pts::Column(column, column, c == 4 ? pts::kCentre : pts::kLeft));
      }
    }

    // The month grid for the premiums.
    t.PlaceElement(2, "Sloup1", "Nadpis11Z", "Sl13", "Nadpis15Z", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameAll));
    t.PlaceElement(2, "Sloup1", "Nadpis13Z", "Sl13", "Nadpis13Z", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
    for (int m = 1; m <= 12; ++m) {
      const std::string l = "Sl" + std::to_string(m), r = "Sl" + std::to_string(m + 1);
      t.PlaceElement(2, l, "Nadpis11Z", l, "Nadpis15Z", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameLeft));
      // The offset 12 + m is the one PrepareCompanyPartnersJob fills the months with; the two have
      // to change together.
      t.PlaceElement(2, l, "Nadpis12Z", r, "Nadpis12K", pts::Parameter(12 + m, pts::kCentre, 0));
    }
    t.PlaceElement(2, "JmenoZ", "Nadpis12Z", "Sl1", "Nadpis12K", pts::Text("Měsíc / rok", pts::kLeft));
    t.PlaceElement(2, "JmenoZ", "Nadpis14Z", "Sl1", "Nadpis14K", pts::Text("Pojistné N / U", pts::kLeft));
  });
}

void PrintCompanyPartnersList() {
  g_partners.job.reset();
  g_partners.params.Ensure();
  g_partners.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildCompanyPartnersLayout, [] { return std::make_unique<SezSTTableIndexFilter>(); },
      IsPartnerOrStatutoryMember, {}, 2);
  auto* view = static_cast<SezSTTableIndexFilter*>(g_partners.job->GetFilter());
  view->Functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
  (void)view->Functions->Load({});
  params::TParam& p = params::CompanyParams();
  view->CollectPartners(p.GetMonth(), p.GetYear());
  // Tested before the columns and layout are prepared, as without persons RowCount is 0 and there
  // is no sheet to draw.
  if (view->Partners.empty()) {
    (void)core::InformOk("Sestava nevytvořena",
                         "V organizaci nejsou zadáni společníci ani jednatelé. Sestava nebude vytvořena.");
    return;
  }
  PrepareCompanyPartnersJob(*g_partners.job);
  (void)g_partners.job->Execute(false);
}

void FreeCompanyPartnersList() { g_partners.Free(); }


}  // namespace pel::reports

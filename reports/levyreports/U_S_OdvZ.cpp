/*
 * Loads the levy payments of a period, serves them to the report engine as table rows and runs the
 * printed job. Payments are sorted and split into social, health and other parts, and a row number
 * runs through the three parts in that order. The engine asks for a cell by row and column key,
 * and the answer comes from the payment or from totals summed anew at each read. The lists have to
 * be loaded before the payments, and the payments before the job is prepared and executed. The job
 * and the title suffix live in file-wide variables between the run and the free procedure.
 */
#include "reports/levyreports/U_S_OdvZ.h"

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

std::unique_ptr<printtemplates::TExtKovraSes> g_job;
// Kept outside the job because the layout builder receives only a stream and has to fetch the
// suffix through LeviesTitleSuffix().
std::string g_title_suffix;

// Codes 1 to 5 are the social-security recipients; above them the health
// insurers (a missing recipient of such a code still counts as one).
constexpr std::uint16_t kLastSocialCode = 5;

// Gives the amount both as a number and as bare digits, such as "1334067". The grouping seen on
// the page is not made here.
bool SOdvZAmount(std::string& text, double& value, std::int64_t amount) {
  value = static_cast<double>(amount);
  text = std::to_string(amount);
  return true;
}

}  // namespace

TOdvZpsTableIndexFilter::TOdvZpsTableIndexFilter() = default;
TOdvZpsTableIndexFilter::~TOdvZpsTableIndexFilter() = default;

void TOdvZpsTableIndexFilter::LoadLevyLists() {
  (void)Lists.banks.Load({});
  (void)Lists.payers.Load({});
  (void)Lists.payees.Load({});
  (void)Lists.insurers.Load({});
  (void)Lists.health.Load({});
  (void)Lists.social.Load({});
}

// Needs the lists loaded first, since the split looks for recipients in the health and social
// lists. A repeated call replaces the earlier payments, so pointers to their rows must not be
// kept.
void TOdvZpsTableIndexFilter::LoadLevyPayments() {
  Levies = std::make_unique<payrolldata::TExtObjectListOdvody>(&Lists.kinds, &Lists.payees, &Lists.banks, 255,
                                                               false);
  (void)Levies->Load({});
  SplitLevies();
}

void TOdvZpsTableIndexFilter::SplitLevies() {
  if (!Levies) return;
  // Sorting comes before the split so that each part is filled in order of recipient code.
  Levies->SortByIndex(1, -1, true);
  Levies->SplitByRecipient(&Lists.health, &Lists.social);
}

// Walks the parts in printing order, taking off the size of each part passed. With two payments in
// each part, row 5 becomes 3, then 1, and gives the second of the others; row 6 gives null.
payrolldata::Type_Odvody_obj* TOdvZpsTableIndexFilter::LevyOfRow(int row) const {
  if (!Levies || row < 0) return nullptr;
  std::size_t r = static_cast<std::size_t>(row);
  for (const auto* part : {&Levies->SocialLevies(), &Levies->HealthLevies(), &Levies->OtherLevies()}) {
    if (r < part->size()) return (*part)[r];
    r -= part->size();
  }
  return nullptr;
}

int TOdvZpsTableIndexFilter::RowCount(int) {
  // Without payments there are no rows. The parts counted here have to be the ones LevyOfRow
  // walks, as the totals use its result unchecked for each row below this count.
  if (!Levies) return 0;
  return static_cast<int>(Levies->SocialLevies().size() + Levies->HealthLevies().size() +
                          Levies->OtherLevies().size());
}

// The totals are taken over every row whenever they are read, so that they
// do not depend on how often or in which order the engine reads the rows.
std::int64_t TOdvZpsTableIndexFilter::HealthInsurerTotal() {
  std::int64_t sum = 0;
  for (int r = 0; r < RowCount(-1); ++r) {
    auto* levy = LevyOfRow(r);
    // The code decides, not the part: an unmatched 205 is added here, while an unmatched 0 enters
    // only the grand total.
    if (levy->RecipientCode() > kLastSocialCode) sum += levy->AmountKc();
  }
  return sum;
}

std::int64_t TOdvZpsTableIndexFilter::GrandTotal() {
  std::int64_t sum = 0;
  for (int r = 0; r < RowCount(-1); ++r) sum += LevyOfRow(r)->AmountKc();
  return sum;
}

bool TOdvZpsTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  struct Row {
    TOdvZpsTableIndexFilter& view;
    std::size_t row;
    payrolldata::Type_Odvody_obj& levy;
    std::string& text;
    double& value;
  };
  // The totals stand on every line, a levy under it or not.
  static constexpr auto kTotals = platform::MakeComputedItems<bool (*)(TOdvZpsTableIndexFilter&, std::string&,
                                                                       double&)>({
      {"_SumaZPcelk",
       [](TOdvZpsTableIndexFilter& view, std::string& t, double& v) {
         // Each read walks all the rows again, so a total costs more the more payments there are.
         return SOdvZAmount(t, v, view.HealthInsurerTotal());
       }},
      {"_SumaCelkem",
       [](TOdvZpsTableIndexFilter& view, std::string& t, double& v) { return SOdvZAmount(t, v, view.GrandTotal()); }},
  });
  // The levy payment of the line.
  static constexpr auto kLevyItems = platform::MakeComputedItems<bool (*)(const Row&)>({
      // The recipient's name from the part of the list the line falls in.
      {"_TextOdvody",
       [](const Row& r) {
         const std::size_t social = r.view.Levies->SocialLevies().size();
         const std::size_t health = r.view.Levies->HealthLevies().size();
         // The row number tells the part and thus which recipient pointer to read. A row of the
         // last part, or one whose pointer is null, gets the message with its code instead.
         if (r.row < social && r.levy.SocialLevy) r.text = r.levy.SocialLevy->ItemText("SpNaz");
         else if (r.row >= social && r.row < social + health && r.levy.HealthLevy)
           r.text = r.levy.HealthLevy->ItemText("TxtPojistovna");
         else r.text = "Chybně použitý-navázaný odvod. S kódem: " + std::to_string(r.levy.RecipientCode());
         return true;
       }},
      {"_Banka",
       [](const Row& r) {
         r.text = r.levy.Bank ? r.levy.ItemText("bcKVy") : std::string();
         return true;
       }},
      {"_Ucet",
       [](const Row& r) {
         r.text = r.levy.Payee ? r.levy.ItemText("Pj_Uc") : std::string();
         return true;
       }},
      {"_OdvodKc", [](const Row& r) { return SOdvZAmount(r.text, r.value, r.levy.AmountKc()); }},
  });
  // Totals are looked up before the row is resolved, so they are answered for a row number that
  // has no payment, too.
  if (const auto* total = kTotals.Find(key)) return total->fn(*this, text, value);
  auto* levy = LevyOfRow(row);
  const auto* item = levy ? kLevyItems.Find(key) : nullptr;
  // An unknown key, or a payment column on a row without a payment, is left to the base class.
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  return item->fn({*this, static_cast<std::size_t>(row), *levy, text, value});
}

void PrepareLeviesOverviewJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Přehled odvodů", 100);
  // Kind 1 goes with the columns answered as text, kind 3 with the amounts, which also set the
  // numeric value.
  for (const auto& [name, kind] : {std::pair{"_TextOdvody", 1}, {"_Banka", 1}, {"_Ucet", 1}, {"_OdvodKc", 3},
                                   {"_SumaZPcelk", 3}, {"_SumaCelkem", 3}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  params::TParam* p = params::CompanyParamsOrNull();
  // Has to be set before BuildLayout, which reads it for the template's title.
  g_title_suffix = p ? p->GetPeriodFileSuffix() : std::string();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, "Přehled odvodů za období : " + (p ? p->GetPeriodText() : std::string()));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

void RunLeviesOverviewReport() {
  if (!params::CompanyParamsOrNull()) (void)params::SetCompanyParams(params::TParam::Create());
  g_job = printtemplates::TExtKovraSes::CreateForTable(
      [] { return std::make_unique<TOdvZpsTableIndexFilter>(); }, BuildLeviesOverviewLayout);
  // The cast is unchecked and holds because the factory above creates this very type.
  auto* view = static_cast<TOdvZpsTableIndexFilter*>(g_job->GetFilter());
  view->LoadLevyLists();
  view->LoadLevyPayments();
  PrepareLeviesOverviewJob(*g_job);
  (void)g_job->Execute(false);
}

void FreeLeviesOverviewReport() {
  g_job.reset();
  // This report frees the company parameters whoever made them; the
  // dispatcher makes them again for the reports after it.
  params::ResetCompanyParams();
}

// Empty until a job has been prepared; the reference shows the suffix of the latest preparation.
const std::string& LeviesTitleSuffix() { return g_title_suffix; }

}  // namespace pel::reports

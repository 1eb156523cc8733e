/*
 * Prints one envelope per selected employee, with the company's address as sender in some
 * variants. RunEnvelopes stores the variant, creates the job, has the employees selected and only
 * then adds the columns and builds the layout. The layout builder takes no variant argument, so it
 * reads the stored one and turns it into measurements through EnvelopePosition. The addressee
 * comes from the row view by key, the sender from job parameters.
 */
#include "reports/personnellists/Envelopes.h"

#include <memory>
#include <ostream>
#include <string>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::personnellists {

namespace {

namespace pt = printtemplates;

TJobRun<pt::TExtKovraSes> g_run;
int g_variant = 0;

}  // namespace

bool ObalkyTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  key = key.substr(0, 50);
  // The greeting and the address lines of the envelope.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
      {"_Osloveni", [](master::Type_Kmen_obj& e) { return std::string(e.ItemInteger("Y2e") != 0 ? "Paní" : "Pan"); }},
      {"_Jmeno",
       [](master::Type_Kmen_obj& e) {
         // A blank title adds nothing, not even a space; with "Ing." the line reads title, first
         // name, surname, parted by single spaces.
         const std::string title = core::TrimSpaces(e.ItemText("Y104c"));
         return (title.empty() ? std::string() : title + " ") + core::TrimSpaces(e.ItemText("Y104b")) + " " +
                core::TrimSpaces(e.ItemText("Y104a"));
       }},
      {"_Ulice", [](master::Type_Kmen_obj& e) { return e.StreetLine(); }},
      {"_Obec", [](master::Type_Kmen_obj& e) { return e.PostcodeTownLine(); }},
  });
  const auto* item = kItems.Find(key);
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // Cleared first, so a row without an employee returns false with empty outputs.
  value = 0;
  text.clear();
  auto* e = EOLKmen && row >= 0 ? dynamic_cast<master::Type_Kmen_obj*>(EOLKmen->GetItemChecked(row, list)) : nullptr;
  if (!e) return false;
  text = item->fn(*e);
  return true;
}

TEnvelopePosition EnvelopePosition(int variant) {
  struct Row {
    int left, top, address, gap;
  };
  static constexpr Row kRows[] = {{340, 247, 450, 108}, {560, 220, 260, 148}, {330, 220, 455, 148},
                                  {330, 150, 455, 273}, {530, 200, 300, 123}, {280, 135, 460, 278}};
  TEnvelopePosition p;
  // Variant 13 becomes row 3 and 16 row 6, while 7 to 10 and 17 fall outside the table and return
  // the defaults with known false.
  const int n = variant > 10 ? variant - 10 : variant;
  if (n < 1 || n > 6) return p;
  const Row& r = kRows[n - 1];
  p.known = true;
  p.left = r.left;
  p.top = r.top;
  p.right = 60;
  p.bottom = 60;
  p.address = r.address;
  p.gap = r.gap;
  // Judged by the full variant, not the reduced one: 3 prints the sender, 13 does not, though both
  // use the same table row.
  p.sender = variant <= 6;
  return p;
}

void SetEnvelopeVariant(int variant) { g_variant = variant; }

void BuildEnvelopeLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Tisk obalky", [](pt::TptsSestava& t) {
    t.SetFont("Ariel", 10, 0, 0);
    const TEnvelopePosition p = EnvelopePosition(g_variant);
    // An unknown variant leaves the page format as it was.
    if (p.known) t.SetPageFormat(1, 826, 1169, p.left, p.right, p.top, p.bottom, 1, 0);
    t.AddAnchor(0, "Sloup1", nullptr, 7);
    // The offset doubles as the width of the sender's column: in variant 1 the addressee starts
    // 450 to the right of Sloup1.
    t.AddAnchorRelative("Sloup2", 7, p.address, "Sloup1", nullptr);
    t.AddAnchorRelative("Sloup3", 7, 350, "Sloup2", nullptr);

    // Every envelope heads a group of its own, on a page of its own. The
    // group is keyed by the employee record, not by the printed name: two
    // employees of one name each get their envelope.
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("Y1e", "Obalka", pts::kLeft)));
    group.SetOptions(1);
    // The three sender rows keep their height even when no sender is printed, so variant 13 puts
    // the addressee exactly where variant 3 does. The gap above the fourth row is what varies, 108
    // in variant 1 and 273 in variant 4.
    pts::ChainAnchors(t, 5, &group,
                      {{"Rad1Z", 1}, {"Rad1K", 25}, {"Rad2Z", 2}, {"Rad2K", 25}, {"Rad3Z", 2}, {"Rad3K", 25},
                       {"Rad4Z", p.gap}, {"Rad4K", 30}, {"Rad5Z", 2}, {"Rad5K", 30}, {"Rad6Z", 2}, {"Rad6K", 30},
                       {"Rad7Z", 2}, {"Rad7K", 30}});
    if (p.sender)
      for (int n = 0; n < 3; ++n) {
        const std::string row = "Rad" + std::to_string(n + 1);
        t.PlaceElementInGroup(group, false, "Sloup1", row + "Z", "Sloup2", row + "K", pts::Parameter(n, pts::kLeft, 12));
      }
    const char* const addressee[][2] = {
        {"_Osloveni", "Osloveni"}, {"_Jmeno", "Jmeno"}, {"_Ulice", "Ulice"}, {"_Obec", "Obec"}};
    for (int n = 0; n < 4; ++n) {
      // Indexes 0 to 3 land on Rad4 to Rad7, below the sender's Rad1 to Rad3.
      const std::string row = "Rad" + std::to_string(n + 4);
      t.PlaceElementInGroup(group, false, "Sloup2", row + "Z", "Sloup3", row + "K",
                            pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 14, addressee[n][0],
                                                                       addressee[n][1], pts::kLeft, 0));
    }
  });
}

void PrepareEnvelopesJob(pt::TExtKovraSes& job) {
  job.BeginProgress("Tisk obalek", 60);
  // The employee ID keys the envelope's group.
  job.AddColumn("Y1e", 1);
  for (const char* c : {"_Osloveni", "_Jmeno", "_Ulice", "_Obec"}) job.AddColumn(c, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam& p = params::CompanyParams();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::TrimSpaces(p.GetStreet()) + " " + p.GetHouseNumberPair());
  job.SetParameter(2, p.GetPostCode() + "  " + p.GetTown());
  job.PublishColumnNames();
}

void RunEnvelopes(int variant) {
  g_run.job.reset();
  // Must come before PrepareEnvelopesJob, whose BuildLayout call needs the variant in place.
  SetEnvelopeVariant(variant);
  g_run.params.Ensure();
  g_run.job = pt::TExtKovraSes::CreateFull(
      1, 0, BuildEnvelopeLayout, [] { return std::make_unique<ObalkyTTableIndexFilter>(); }, {}, {}, 0);
  // A refused selection returns here with the job still held; the next run or FreeEnvelopes drops
  // it.
  if (!SelectReportEmployees(*g_run.job->GetFilter(), "S10T")) return;
  PrepareEnvelopesJob(*g_run.job);
  (void)g_run.job->Execute(false);
}

void FreeEnvelopes() { g_run.Free(); }


}  // namespace pel::reports::personnellists

/*
 * Joins the pages of several rendered reports into one output and runs a single job that shows,
 * prints or stores them. The job and the output it takes from sit in one state of the application
 * context, where TakeOverOutput and the layout builder look them up. ShowReportsAsOne runs the
 * whole path: it joins into the first output that has pages, opens the job over it and frees the
 * job again. A caller that opens the job itself must keep the prepared output alive until its
 * pages are taken over.
 */
#include "reports/frame/CompositeReport.h"

#include <memory>
#include <ostream>
#include <utility>

#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace {

// Only one composite job exists at a time.
struct TCompositeState {
  std::unique_ptr<TObecKovraSes> job;
  std::unique_ptr<tableview::TExtTableIndexFilter> data;
  // Borrowed, not owned; null tells TakeOverOutput that there is nothing to take over.
  reportengine::TSestVystup* prepared = nullptr;
  std::string title;
  TReportCompanyParams params;
};

TCompositeState& CompositeReportState() { return base::CurrentAppContext().LayerState<TCompositeState>(); }

// A copy of the picture kept by the target, so that its pages stay drawable
// when the report the picture came from is gone.
const reportengine::TPicture* KeepPicture(reportengine::TSestVystup& target, const reportengine::TPicture* picture) {
  if (!picture) return nullptr;
  // A picture already kept is returned as it is, so joining into the same target twice makes no
  // second copy.
  for (const auto& kept : target.kept_backgrounds)
    if (kept.get() == picture) return picture;
  target.kept_backgrounds.push_back(std::make_shared<const reportengine::TPicture>(*picture));
  return target.kept_backgrounds.back().get();
}

}  // namespace

void JoinReportOutputs(reportengine::TSestVystup& target, const std::vector<reportengine::TSestVystup*>& further) {
  // Pages that move are whole: a page kept packed is known by its place.
  target.UnpackKeptPages();
  for (reportengine::TSestVystup* next : further)
    if (next) next->UnpackKeptPages();
  for (auto& picture : target.backgrounds) picture = KeepPicture(target, picture);
  // Index -2 marks a page without a background. When the first and third of three reports have a
  // picture, their pages get 0, -2 and 1.
  const int own = target.backgrounds.empty() ? -2 : 0;
  for (auto& page : target.pages) page->background_index = own;
  for (reportengine::TSestVystup* next : further) {
    // A target listed among its own further outputs would append to the very vector the page loop
    // below walks.
    if (!next || next == &target) continue;
    int index = -2;
    if (!next->backgrounds.empty() && next->backgrounds.front()) {
      target.backgrounds.push_back(KeepPicture(target, next->backgrounds.front()));
      index = static_cast<int>(target.backgrounds.size()) - 1;
      if (!target.print_background) {
        target.print_background = next->print_background;
        target.background_rect = next->background_rect;
      }
    }
    for (auto& page : next->pages) {
      page->background_index = index;
      target.pages.push_back(std::move(page));
    }
    next->pages.clear();
  }
}

TObecKovraSes::TObecKovraSes(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* data)
    : TExtKovraSes(std::move(builder), nullptr, false) {
  KeyRecordsByView(data);
}

bool TObecKovraSes::TakeOverOutput(reportengine::TSestVystup& output) {
  reportengine::TSestVystup* prepared = CompositeReportState().prepared;
  // With nothing prepared, or the prepared output itself passed in, the output stays as it is and
  // the call still succeeds.
  if (!prepared || prepared == &output) return true;
  // The print range was cut to the job's own (empty) layout before the
  // pages arrived; it widens to the pages taken over.
  const bool whole_range = output.last_page >= output.PageCount();
  output.UnpackKeptPages();
  prepared->UnpackKeptPages();
  output.pages = std::move(prepared->pages);
  prepared->pages.clear();
  if (whole_range) output.last_page = output.PageCount();
  output.backgrounds = std::move(prepared->backgrounds);
  prepared->backgrounds.clear();
  // The background pointers can point to kept pictures, so both lists move together; moving the
  // shared pointers leaves the pictures at their addresses.
  output.kept_backgrounds = std::move(prepared->kept_backgrounds);
  prepared->kept_backgrounds.clear();
  output.print_background = prepared->print_background && !output.backgrounds.empty();
  output.background_rect = prepared->background_rect;
  return true;
}

void BuildCompositeReportLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, CompositeReportState().title, [](printtemplates::TptsSestava& t) {
    t.SetPageFormat(0, 826, 1160, 0, 0, 0, 0, 1, 0);
    t.SetFont("Courier New Bold", 11, 0, 0);
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    t.SetPageLabel(false, false, true, 0, 0, 826, 1168, (sp ? sp->GetGlobalWinDir() : std::string()) + "Def.jpg");
    t.PlaceElementAt(4, 20, 20, 20, 20, pts::Text("", pts::kCentre));
  });
}

reportengine::TSestVystup* OpenCompositeReportJob(reportengine::TSestVystup& prepared, const std::string& title,
                                                   std::unique_ptr<tableview::TExtTableIndexFilter> data, int mode) {
  TCompositeState& s = CompositeReportState();
  // The old job was built over the old data object, so it goes before that object is replaced.
  s.job.reset();
  s.prepared = &prepared;
  s.data = std::move(data);
  s.job = std::make_unique<TObecKovraSes>(BuildCompositeReportLayout, s.data.get());
  // The layout builder reads the title from this state, so it is set before BuildLayout.
  s.title = title;

  TObecKovraSes& job = *s.job;
  job.SetRecordCount(0);
  job.ValueCallback = nullptr;
  job.BeginProgress("-", 60);
  job.SetParameter(0, "");
  job.PublishColumnNames();
  // The pages are taken over, not laid out from records: no record is no
  // reason to refuse.
  job.Force = true;
  job.BuildLayout();

  if (mode < 0) {
    // Three prepared pages make three records, so that page n is stored under the key of row n.
    job.SetRecordCount(prepared.PageCount());
    s.params.Ensure();
    job.KeyItemName = "Y1e";
    (void)job.SaveToQjfFileSet(CompositeStoredReportSet(), {}, 1);
    return nullptr;
  }
  return job.Execute(false);
}

std::unique_ptr<tableview::TExtTableIndexFilter> FreeCompositeReportJob(bool keep_data) {
  TCompositeState& s = CompositeReportState();
  std::unique_ptr<tableview::TExtTableIndexFilter> kept;
  if (keep_data) kept = std::move(s.data);
  // The job goes before the data object it was built over; a detached object lives on in `kept`.
  s.job.reset();
  s.data.reset();
  s.prepared = nullptr;
  s.title.clear();
  s.params.Free();
  return kept;
}

TObecKovraSes* CompositeReportJob() { return CompositeReportState().job.get(); }

std::unique_ptr<printtemplates::IReportMemberSet>& CompositeStoredReportSet() {
  // A state type of its own, so freeing the composite job leaves the stored set in place.
  struct TState {
    std::unique_ptr<printtemplates::IReportMemberSet> set;
  };
  return base::CurrentAppContext().LayerState<TState>().set;
}

bool ShowReportsAsOne(const std::vector<printtemplates::TExtKovraSes*>& rendered) {
  printtemplates::TExtKovraSes* first = nullptr;
  std::vector<reportengine::TSestVystup*> further;
  for (printtemplates::TExtKovraSes* job : rendered) {
    reportengine::TSestVystup* output = job ? job->Report().output.get() : nullptr;
    // For a null job and jobs of 2, 0 and 3 pages, the one with 2 becomes the first and its output
    // ends with 5.
    if (!output || output->PageCount() == 0) continue;
    if (!first) first = job;
    else further.push_back(output);
  }
  if (!first) return false;
  reportengine::TSestVystup& target = *first->Report().output;
  JoinReportOutputs(target, further);
  // The composite job is freed even when its run fails; the caller's guard
  // sees the error.
  struct Free {
    ~Free() { (void)FreeCompositeReportJob(false); }
  } free_job;
  (void)OpenCompositeReportJob(target, first->Report().Nazev, nullptr, 0);
  return true;
}

}  // namespace pel::reports

/*
 * Turns the stored premium statement into a one-row report over the form's picture.
 * PreparePvpojStatementPrint reads the record, creates the job with BuildPvpojStatementTemplate as
 * its layout and fills the numbered parameters that the layout's boxes refer to. The job stays
 * owned by the state of the current app context, so the returned pointer is only borrowed.
 * FreePvpojStatementPrint ends the job and drops the company parameters if this print had to
 * create them.
 */
#include "filings/pvpoj/forms/PvpojStatementPrint.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "filings/pvpoj/PvpojPrint.h"
#include "filings/pvpoj/PvpojStatement.h"
#include "filings/tax/TaxPrintParts.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::filings::pvpoj {

namespace {

struct TPvpojPrintRun {
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  // True once this print has created the company parameters itself; parameters that were already
  // loaded must survive the free.
  bool own_params = false;
};

TPvpojPrintRun& PrintRun() { return pel::base::CurrentAppContext().LayerState<TPvpojPrintRun>(); }

[[maybe_unused]] const bool kPvpojPrintRegistered = platform::register_process_state(
    "the premium statement print", [] { FreePvpojStatementPrint(); }, [] { return !PrintRun().job; });

struct Box {
  // The parameter is an index into the texts of PvpojPrintParameters, so the two must change
  // together. For example {9, 384, 109, 32, C} shows text 9 centred in a box 32 wide at x 384, y
  // 109.
  int parameter, x, y, width;
  printtemplates::TAlignSet align;
};

}  // namespace

void BuildPvpojStatementTemplate(std::ostream& out) {
  namespace pt = printtemplates;
  (void)reports::WriteTemplateGuarded(out, "Přehled o výši pojistného", [](pt::TptsSestava& t) {
    t.SetOrigin(tax::CompanyPrintShift("P095"), tax::CompanyPrintShift("P096"));
    t.SetFont("Times New Roman", 10, 0, 0);
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    t.SetPageLabel(true, true, true, 0, 0, 826, 1169, sp ? sp->GetPvPojImagePath(0) : std::string("PVPoj2025_1.jpg"));
    const auto L = reports::pts::kLeft, R = reports::pts::kRight, C = reports::pts::kCentre;
    // Each index from 0 to 32 occurs once; the order of the entries has no meaning.
    const Box boxes[] = {
        {9, 384, 109, 32, C},   {15, 458, 109, 70, C},  {12, 42, 150, 272, L},  {0, 58, 297, 468, L},
        {4, 536, 297, 111, C},  {5, 656, 297, 114, C},  {1, 58, 336, 468, L},   {2, 536, 336, 111, C},
        {3, 58, 373, 347, L},   {13, 410, 373, 116, C}, {14, 537, 373, 231, L}, {17, 236, 444, 163, R},
        {18, 628, 444, 123, R}, {24, 236, 483, 163, R}, {25, 628, 483, 123, R}, {28, 236, 522, 163, R},
        {29, 628, 522, 123, R}, {26, 160, 559, 123, R}, {16, 397, 560, 123, R}, {19, 628, 558, 123, R},
        {21, 160, 625, 123, R}, {27, 397, 625, 123, R}, {22, 628, 625, 123, R}, {30, 160, 689, 123, R},
        {31, 397, 689, 123, R}, {32, 628, 689, 123, R}, {23, 628, 766, 123, R}, {6, 58, 820, 712, L},
        {7, 58, 889, 193, L},   {8, 255, 889, 153, L},  {20, 411, 889, 117, C}, {11, 535, 889, 237, L},
        {10, 477, 990, 82, L},
    };
    for (const Box& b : boxes)
      t.PlaceElementAt(3, b.x, b.y, b.width, 18,
                       pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, b.parameter, b.align));
  });
}

printtemplates::TExtKovraSes* PreparePvpojStatementPrint(const std::string& period_dir) {
  TPvpojPrintRun& run = PrintRun();
  // The old job goes before the reading, so a failed read leaves no job behind, and a pointer from
  // an earlier call is invalid from here on.
  run.job.reset();
  TPvpSPRec record;
  if (!ReadPvpojStatement(period_dir, record)) return nullptr;
  if (!params::CompanyParamsOrNull()) {
    (void)params::SetCompanyParams(params::TParam::Create());
    // The flag is only ever set here, not cleared: a second call without a free finds the
    // parameters present and still leaves them to be dropped at the end.
    run.own_params = true;
  }
  run.job = printtemplates::TExtKovraSes::CreateForRows(BuildPvpojStatementTemplate);
  printtemplates::TExtKovraSes& job = *run.job;
  job.SetRecordCount(1);
  job.BeginProgress(kPvpojPrintTitle, 50);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::vector<std::string> parameters = PvpojPrintParameters(record);
  for (std::size_t i = 0; i < parameters.size(); ++i) job.SetParameter(static_cast<int>(i), parameters[i]);
  job.PublishColumnNames();
  return &job;
}

// A repeated call changes nothing, since the job is then empty and the flag false.
void FreePvpojStatementPrint() {
  TPvpojPrintRun& run = PrintRun();
  run.job.reset();
  if (run.own_params) params::ResetCompanyParams();
  run.own_params = false;
}

}  // namespace pel::filings::pvpoj

// The employer's confirmation for the labour office: the certificate's
// values over the picture of the paper form, one employee per page.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "platform/state/process_state.h"
#include "printtemplates/PtsSestava.h"
#include "reports/cash/AmountInWords.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/leavercertprint/CertificateValues.h"
#include "reports/leavercertprint/LeaverCertificatePrint.h"

namespace pel::reports {

namespace leavercertprint {
namespace {

namespace pt = printtemplates;

// TState is a local type derived from TJobHold, so the state requested from the current app
// context is keyed by a type no other print can name. The functions here that need the hold fetch
// it through this accessor instead of keeping a pointer.
TJobHold& HoldLabourOfficeConfirmation() {
  struct TState : TJobHold {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The variable exists for its initialiser, which registers two callbacks when the program's
// statics are set up: one frees the hold, the other answers true while no job is held. Both look
// the hold up when called, so registering does not touch the app context.
[[maybe_unused]] const bool kLabourOfficeConfirmationRegistered = platform::register_process_state(
    "the labour-office confirmation print", [] { HoldLabourOfficeConfirmation().Free(); }, [] { return !HoldLabourOfficeConfirmation().job; });

// An empty string leaves the box on the form blank; there is no separate mark for "no".
std::string MarkLabourOfficeConfirmation(bool on) { return on ? "X" : std::string(); }
// Used for the insurance periods only, where an unused period shows dashes. The other dates on the
// page stay blank when empty.
std::string DateOrDashes(const std::string& date) { return date.empty() ? "---" : date; }

// Declares the variable codes the job must know before it runs. It has to cover the codes placed
// by LabourOfficeConfirmationBody and the group key, so a value added there needs its code here
// too.
TColumns LabourOfficeConfirmationColumns() {
  TColumns c;
  for (int code : {2999, 6, 2994, 65001, 65002, 65003, 65031, 65032}) c.emplace_back(code, kTextColumn);
  // Adds the period codes in from/to pairs: 65004 with 65008, then 65005 with 65009, up to 65007
  // with 65011.
  for (int n = 0; n < 4; ++n) {
    c.emplace_back(65004 + n, kTextColumn);
    c.emplace_back(65008 + n, kTextColumn);
  }
  for (int code : {65012, 65014, 65013, 65015, 65026, 65027}) c.emplace_back(code, kTextColumn);
  c.emplace_back(8116, kNumberColumn);
  for (int code = 65016; code <= 65025; ++code) c.emplace_back(code, kTextColumn);
  for (int code : {65029, 65030, 65028, kLeaverGroupKey}) c.emplace_back(code, kTextColumn);
  return c;
}

// Without company parameters the result is empty, and report parameter 4 then prints only its
// label.
std::string LabourOfficeConfirmationCompanyId() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->GetCompanyId() : std::string();
}

// The position in the array is the parameter number that the layout refers to, so inserting or
// reordering entries means renumbering the calls in LabourOfficeConfirmationBody.
void SetParametersLabourOfficeConfirmation(pt::TExtKovraSes& job) {
  const std::string values[] = {core::utf8_substr(CompanyParameterText("P001"), 0, 50),
                                CompanyParameterText("VP015"),
                                UserItem("Ucetni"),
                                UserItem("Phone"),
                                "IČ: " + LabourOfficeConfirmationCompanyId(),
                                ConfirmationRepresentative(),
                                "Jméno, příjmení, funkce a podpis oprávněné osoby",
                                "(razítko)",
                                std::string(171, '.')};
  // The bound is written out and must equal the number of entries above, 0 to 8.
  for (int n = 0; n < 9; ++n) job.SetParameter(n, values[n]);
}

// ---- layout -------------------------------------------------------------------------

void LabourOfficeConfirmationRowAnchors(pt::TptsSestava& t) {
  struct Row {
    const char* name;
    int top, height;
  };
  const Row absolute[] = {{"R1", 141, 20},  {"R2", 163, 20},  {"R3", 202, 20},  {"R4", 222, 20},  {"R5", 285, 17},
                          {"R6", 307, 17},  {"R7", 330, 17},  {"R8", 360, 20},  {"R9", 423, 20},  {"R10", 443, 20},
                          {"R11", 491, 20}, {"R12", 510, 20}, {"R13", 626, 20}, {"R14", 697, 20}, {"R15", 740, 20},
                          {"R16", 778, 20}, {"R17", 796, 20}, {"R18", 814, 20}, {"R19", 832, 20}, {"R20", 867, 20},
                          {"R21", 983, 20}, {"R22", 1000, 20}, {"R23", 1017, 20}, {"R24", 543, 20},
                          {"R26", 926, 20}};
  // Each row gets two anchors, its name plus Z for the top and plus K for the bottom. R1 gives R1Z
  // at 141 and R1K 20 below it, at 161. The placing helpers add the same letters, so callers pass
  // only the row name.
  for (const Row& r : absolute) {
    const std::string top = std::string(r.name) + "Z";
    t.AddAnchor(r.top, top, nullptr, 2);
    t.AddAnchorRelative(std::string(r.name) + "K", 2, r.height, top, nullptr);
  }
  // Rows that follow another row.
  const char* relative[][3] = {{"R31Z", "R12K", "12"}, {"R32Z", "R31Z", "18"}, {"R33Z", "R20K", "15"},
                               {"R34Z", "R26K", "13"}};
  // The offset counts from the named base, which may be a top or a bottom. R12K is 510 + 20 = 530,
  // so R31Z falls at 542, and R32Z, measured from R31Z, at 560. Moving R12 therefore moves both.
  for (const auto& r : relative) {
    t.AddAnchorRelative(r[0], 2, std::stoi(r[2]), r[1], nullptr);
    std::string bottom = r[0];
    // Turns the top anchor's name into the bottom one, R31Z into R31K; this relies on each name in
    // the table ending in Z.
    bottom.back() = 'K';
    t.AddAnchorRelative(bottom, 2, 20, r[0], nullptr);
  }
}

// Column anchors carry no left or right role: the same one can close one box and open the next, as
// Sloupec12 does in row R13. Shifting an anchor moves each box that names it.
void LabourOfficeConfirmationColumnAnchors(pt::TptsSestava& t) {
  const std::pair<const char*, int> absolute[] = {
      {"LevyOkraj", 58},  {"Sloupec1", 195},  {"Sloupec2", 615},  {"Sloupec3", 130},  {"Sloupec4", 579},
      {"Sloupec5", 33},   {"Sloupec6", 378},  {"Sloupec7", 190},  {"Sloupec8", 320},  {"Sloupec9", 107},
      {"Sloupec11", 60},  {"Sloupec12", 198}, {"Sloupec13", 115}, {"Sloupec14", 193}, {"Sloupec15", 41},
      {"Sloupec16", 138}, {"Sloupec18", 36},  {"Sloupec25", 350}, {"PravyOkraj", 730}};
  for (const auto& [name, at] : absolute) t.AddAnchor(at, name, nullptr, 7);
  // In the order each base is defined before the anchor built on it.
  const char* relative[][3] = {{"Sloupec17", "Sloupec9", "105"},  {"Sloupec19", "Sloupec17", "27"},
                               {"Sloupec10", "Sloupec19", "94"},  {"Sloupec20", "Sloupec10", "86"},
                               {"Sloupec21", "Sloupec20", "105"}, {"Sloupec22", "Sloupec21", "24"},
                               {"Sloupec23", "Sloupec22", "94"},  {"Sloupec24", "Sloupec19", "35"},
                               {"Sloupec26", "Sloupec25", "20"}};
  // The chain adds up from Sloupec9 at 107: Sloupec17 at 212, Sloupec19 at 239, Sloupec10 at 333,
  // Sloupec20 at 419. A change to one offset shifts the anchors built on it as well.
  for (const auto& r : relative) t.AddAnchorRelative(r[0], 7, std::stoi(r[2]), r[1], nullptr);
}

// Places one variable in the box formed by two column anchors and the row's Z and K anchors. The
// element's own coordinates are zero because the anchors give its position. The code is turned
// into a column name by LeaverCertificateColumn, the naming the group uses too.
void LabourOfficeConfirmationValue(pt::TptsSestava& t, const char* left, const char* right, const std::string& row, int code, const char* name,
           pt::TAlignSet align, int style, int size) {
  t.PlaceElement(2, left, row + "Z", right, row + "K",
                 pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, LeaverCertificateColumn(code), name,
                                                            align, style));
}

// The counterpart of LabourOfficeConfirmationValue for report parameters; n is the index filled by
// SetParametersLabourOfficeConfirmation.
void LabourOfficeConfirmationParam(pt::TptsSestava& t, const char* left, const char* right, const std::string& row, int n,
           pt::TAlignSet align, int style, int size) {
  t.PlaceElement(2, left, row + "Z", right, row + "K",
                 pt::TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style));
}

// Places a centred parameter by page coordinates with a fixed height of 20, for texts that have no
// row or column anchors.
void ParamAtLabourOfficeConfirmation(pt::TptsSestava& t, int n, int left, int top, int width, int size) {
  t.PlaceElementAt(2, left, top, width, 20, pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, n, pts::kCentre));
}

// Binds codes and parameters to places on the page. The positions have to agree with the form
// picture, and the row and column anchors must already be defined, since elements name them.
void LabourOfficeConfirmationBody(pt::TptsSestava& t) {
  using pts::kBold;
  using pts::kCentre;
  using pts::kLeft;
  using pts::kRight;
  LabourOfficeConfirmationParam(t, "Sloupec1", "PravyOkraj", "R1", 0, kLeft, kBold, 12);
  LabourOfficeConfirmationParam(t, "Sloupec2", "PravyOkraj", "R1", 4, kRight, 0, 0);
  LabourOfficeConfirmationParam(t, "Sloupec1", "PravyOkraj", "R2", 1, kLeft, 0, 0);
  LabourOfficeConfirmationValue(t, "Sloupec3", "PravyOkraj", "R3", 2999, "JMENO", kLeft, kBold, 12);
  LabourOfficeConfirmationValue(t, "Sloupec4", "PravyOkraj", "R3", 6, "Narozen", kLeft, 0, 12);
  LabourOfficeConfirmationValue(t, "Sloupec3", "PravyOkraj", "R4", 2994, "Bydliste", kLeft, 0, 0);
  // The three marks do not run in code order: 65003 stands in the middle row and 65002 in the
  // bottom one.
  LabourOfficeConfirmationValue(t, "Sloupec5", "Sloupec3", "R5", 65001, "PP", kLeft, 0, 10);
  LabourOfficeConfirmationValue(t, "Sloupec5", "Sloupec3", "R6", 65003, "DPC", kLeft, 0, 10);
  LabourOfficeConfirmationValue(t, "Sloupec5", "Sloupec3", "R7", 65002, "DPP", kLeft, 0, 10);
  LabourOfficeConfirmationValue(t, "Sloupec7", "PravyOkraj", "R8", 65031, "ZamestnanOd", kLeft, kBold, 12);
  LabourOfficeConfirmationValue(t, "Sloupec8", "PravyOkraj", "R8", 65032, "ZamestnanDo", kLeft, kBold, 12);
  // The four insurance periods: 1 and 2 on the first row, 3 and 4 below.
  for (int n = 1; n <= 4; ++n) {
    const std::string row = n <= 2 ? "R9" : "R10";
    // Odd periods take the left half of the row, even ones the right. Period 3 thus goes to R10
    // from Sloupec9, with codes 65006 for its start and 65010 for its end.
    const bool first_pair = n % 2 == 1;
    const std::string od = "DobaDuchPojOd" + std::to_string(n), od_to = "DobaDuchPojDo" + std::to_string(n);
    LabourOfficeConfirmationValue(t, first_pair ? "Sloupec9" : "Sloupec20", first_pair ? "Sloupec17" : "Sloupec21", row, 65003 + n,
          od.c_str(), kCentre, kBold, 12);
    LabourOfficeConfirmationValue(t, first_pair ? "Sloupec19" : "Sloupec22", first_pair ? "Sloupec10" : "Sloupec23", row, 65007 + n,
          od_to.c_str(), kCentre, kBold, 12);
  }
  LabourOfficeConfirmationValue(t, "Sloupec5", "Sloupec3", "R11", 65012, "Odstupne3Mes", kLeft, 0, 12);
  LabourOfficeConfirmationValue(t, "Sloupec5", "Sloupec3", "R12", 65014, "Odstupne12Mes", kLeft, 0, 12);
  // These amounts share their rows with the marks 65012 and 65014. ConfirmationItemValue fills an
  // amount only when its mark is set, so at most one of the two prints.
  LabourOfficeConfirmationValue(t, "Sloupec19", "Sloupec24", "R11", 65013, "VeVysiOdstupne3Mes", kCentre, 0, 12);
  LabourOfficeConfirmationValue(t, "Sloupec19", "Sloupec24", "R12", 65015, "VeVysiOdstupne12Mes", kCentre, 0, 12);
  LabourOfficeConfirmationValue(t, "Sloupec5", "Sloupec3", "R31", 65026, "VyplacenoOdstupne", kLeft, 0, 12);
  LabourOfficeConfirmationValue(t, "Sloupec5", "Sloupec3", "R32", 65027, "NevyplacenoOdstupne", kLeft, 0, 12);
  LabourOfficeConfirmationValue(t, "Sloupec11", "Sloupec12", "R13", 8116, "CistaMzda", kLeft, kBold, 12);
  LabourOfficeConfirmationValue(t, "Sloupec12", "PravyOkraj", "R13", 65016, "Slovy", kLeft, 0, 0);
  LabourOfficeConfirmationValue(t, "Sloupec13", "Sloupec14", "R14", 65017, "ByloZDuvodu", kLeft, 0, 10);
  LabourOfficeConfirmationValue(t, "Sloupec14", "PravyOkraj", "R14", 65018, "NebyloZduvodu", kLeft, 0, 10);
  // Reasons 1 to 6 sit on consecutive rows: n = 1 gives R15 and code 65019, n = 6 gives R20 and
  // 65024. The seventh is placed separately below, on R26 with a different left edge.
  for (int n = 1; n <= 6; ++n) {
    const std::string name = "Zrus" + std::to_string(n);
    LabourOfficeConfirmationValue(t, "Sloupec5", "Sloupec9", "R" + std::to_string(14 + n), 65018 + n, name.c_str(), kLeft, 0, 10);
  }
  // The free text belonging to reason 6. Its row hangs from the bottom of R20, so it follows that
  // reason's mark; R34 follows R26 in the same way for reason 7.
  LabourOfficeConfirmationValue(t, "Sloupec5", "PravyOkraj", "R33", 65029, "DuvZamnecSam", kLeft, 0, 10);
  LabourOfficeConfirmationValue(t, "Sloupec18", "Sloupec9", "R26", 65025, "Zrus7", kLeft, 0, 10);
  LabourOfficeConfirmationValue(t, "Sloupec5", "PravyOkraj", "R34", 65030, "DuvZamnecDoh", kLeft, 0, 10);
  LabourOfficeConfirmationParam(t, "Sloupec16", "Sloupec25", "R21", 2, kLeft, 0, 10);
  LabourOfficeConfirmationParam(t, "Sloupec16", "Sloupec25", "R22", 3, kLeft, 0, 10);
  LabourOfficeConfirmationValue(t, "Sloupec16", "Sloupec25", "R23", 65028, "", kLeft, 0, 10);
  LabourOfficeConfirmationParam(t, "Sloupec26", "PravyOkraj", "R21", 5, kCentre, 0, 10);
  ParamAtLabourOfficeConfirmation(t, 6, 442, 1002, 317, 10);
  t.PlaceElementAt(2, 602, 1018, 72, 20, pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 10, 7, kCentre));
  ParamAtLabourOfficeConfirmation(t, 8, 33, 962, 705, 12);
  // The stamp is optional: without start parameters, or with an empty path, no image element is
  // added.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
      t.PlaceElementAt(2, 521, 946, 192, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
  }
}

int FormPictureSetting() { return CompanyParameterInteger("p068"); }

}  // namespace
}  // namespace leavercertprint

using namespace leavercertprint;

// A function of "--" counts as none. When neither name nor function remains, the result is empty,
// so no lone separator is printed.
std::string ConfirmationRepresentative() {
  const std::string name = CompanyParameterText("P085");
  std::string function = CompanyParameterText("VP011");
  if (function == "--") function.clear();
  if (name.empty() && function.empty()) return {};
  return name + ", " + function;
}

// Called for each value the job asks for. Codes from 65001 up are computed here from stored items,
// while codes with no case of their own are read straight from the record. A record that cannot be
// found gives empty text.
std::string ConfirmationItemValue(payrolldata::TExtObjectListPotUP& certificates, int record, int column) {
  payrolldata::Type_PotUP_obj* c = RecordOf(certificates, record);
  if (c == nullptr) return {};
  const auto is = [&](int code, std::int64_t v) { return ItemNumber(*c, code) == v; };
  // Starts and ends of the periods alternate in the stored items, hence the step of two. Column
  // 65005 reads item 8107 and its end, column 65009, reads 8108.
  if (column >= 65004 && column <= 65007) return DateOrDashes(ItemDate(*c, 8105 + 2 * (column - 65004)));
  if (column >= 65008 && column <= 65011) return DateOrDashes(ItemDate(*c, 8106 + 2 * (column - 65008)));
  // Item 8118 holds one reason number, so at most one of the seven boxes is marked: 65019 for 1,
  // 65025 for 7.
  if (column >= 65019 && column <= 65025) return MarkLabourOfficeConfirmation(is(8118, column - 65018));
  switch (column) {
    case 65001: return MarkLabourOfficeConfirmation(is(8102, 0));
    // Two stored values, 2 and 22, lead to the same box.
    case 65002: return MarkLabourOfficeConfirmation(is(8102, 2) || is(8102, 22));
    case 65003: return MarkLabourOfficeConfirmation(is(8102, 1));
    case 65031: return ItemDate(*c, 17);
    case 65032: return ItemDate(*c, 8104);
    case 65012: return MarkLabourOfficeConfirmation(is(8113, 1));
    case 65013: return is(8113, 1) ? ItemText(*c, 8114) : std::string();
    case 65014: return MarkLabourOfficeConfirmation(is(8113, 2));
    case 65015: return is(8113, 2) ? ItemText(*c, 8114) : std::string();
    case 65026: return MarkLabourOfficeConfirmation(is(8115, 1));
    case 65027: return MarkLabourOfficeConfirmation(is(8115, 2));
    case 8116: return std::to_string(ItemNumber(*c, 8116));
    // Spells out the same item that 8116 prints in digits, narrowed to 32 bits for the conversion.
    case 65016: return AmountInWords(static_cast<std::int32_t>(ItemNumber(*c, 8116)));
    case 65017: return MarkLabourOfficeConfirmation(is(8117, 1));
    case 65018: return MarkLabourOfficeConfirmation(is(8117, 2));
    // The text is printed only while its own reason is chosen; text stored under another reason
    // stays off the page.
    case 65029: return is(8118, 6) ? ItemText(*c, 8119) : std::string();
    case 65030: return is(8118, 7) ? ItemText(*c, 8120) : std::string();
    case 65028: return ItemDate(*c, 8122);
    case kLeaverGroupKey: return GroupKey(ItemText(*c, 2), ItemText(*c, 4));
    default: return ItemText(*c, column);
  }
}

// Handed to TCertificateJob as the function that builds its template. Anchors are added before the
// body, because the body refers to them by name.
void BuildConfirmationLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Potrzení úřad práce podpora", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 12, 0, 0);
    // The page measures 826 by 1169, the same as the picture set below, so the picture fills the
    // page and the anchor positions match it.
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    // Without the picture the values still print, on plain paper.
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      std::error_code ec;
      const std::string picture = sp->GetFormImagePathByPage(FormPictureSetting());
      // The overload with an error code does not throw; a path that cannot be checked counts as
      // missing and the page is built without the picture.
      if (std::filesystem::exists(picture, ec)) t.SetPageLabel(true, true, false, 0, 0, 826, 1169, picture);
    }
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(
        *pts::Column(LeaverCertificateColumn(kLeaverGroupKey), "_OsCisId", pts::kLeft)));
    group.SetOptions(1);
    LabourOfficeConfirmationRowAnchors(t);
    LabourOfficeConfirmationColumnAnchors(t);
    LabourOfficeConfirmationBody(t);
  });
}

// Runs the whole print in one call: checks, job set-up, execution and release. The job lives in
// the hold rather than in a local variable, so the callbacks registered at the top of the file can
// see and free it.
void PrintLabourOfficeConfirmation(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListPotUP& certificates) {
  TJobHold& hold = HoldLabourOfficeConfirmation();
  // Done before the checks, so the refusal path below has to free the hold even though no job was
  // created.
  hold.EnsureCompanyParams();
  if (!CanPrint(view, certificates)) {
    hold.Free();
    return;
  }
  hold.job = std::make_unique<TCertificateJob>(BuildConfirmationLayout, *view);
  TCertificateJob& job = *hold.job;
  job.SetRecordCount(ChosenCount(certificates));
  // Captures the list by reference, so the list must outlive the job; that holds because the job
  // is freed before this function returns or throws.
  job.NumberedCallback = [&certificates](int record, int code, int, std::string& text, int) {
    text = ConfirmationItemValue(certificates, record, code);
  };
  job.BeginProgress("Potrzení pro úřad práce", 60);
  job.ProgressInitialized();
  // Declares the codes ahead of BuildLayout, whose template refers to their columns.
  for (const auto& [code, kind] : LabourOfficeConfirmationColumns()) job.AddColumnById(code, kind);
  job.AllowSaveToEmployeeDocuments(true);
  job.BuildLayout();
  SetParametersLabourOfficeConfirmation(job);
  job.PublishColumnNames();
  // An exception from the run must not leave the job in the hold, where the registered check would
  // go on reporting it as present. It is freed first and then passed on to the caller.
  try {
    (void)job.Execute(false);
  } catch (...) {
    FreeLabourOfficeConfirmationJob();
    throw;
  }
  // From here on the reference `job` no longer refers to a live object.
  FreeLabourOfficeConfirmationJob();
}

void FreeLabourOfficeConfirmationJob() { HoldLabourOfficeConfirmation().Free(); }

}  // namespace pel::reports

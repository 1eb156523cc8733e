/*
 * Prints health insurers' change notices as two collective reports, one for insurer 111 and one
 * for the eight other insurers listed below. Both go the same way: the job is made over the
 * caller's view or over freshly loaded notices, columns are added and the layout built, then
 * parameters are set and the pages rendered. While rendering, the job asks a callback for each
 * cell's text by row and column key. Each print keeps its state between print and free in a run
 * record of its own, so the matching free procedure must follow every print, also one that
 * returned null.
 */
#include "reports/healthnotices/CollectiveNoticePrint.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_CALENDAR.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/CompositeReport.h"
#include "reports/frame/ReportFrame.h"
#include "reports/healthnotices/InsurerChangeList.h"
#include "reports/healthnotices/NoticeFields.h"

namespace pel::reports::healthnotices {

namespace {

constexpr std::uint16_t kVzpInsurer = 111;
// All codes here and 111 are below 256, so comparing them as single bytes still tells them apart.
// InsurerFormPicture has a case for the same nine codes; a new insurer belongs in both places.
constexpr std::array<std::uint16_t, 8> kOtherInsurers = {201, 205, 207, 209, 211, 213, 217, 228};

// One print's state from the print to its free procedure.
struct NoticePrintRun {
  TReportCompanyParams params;
  // The caller's view, borrowed: it must live until the free procedure. Null when the job loaded
  // its own notices.
  tableview::TExtTableIndexFilter* data = nullptr;
  // The caller's current index list, written only for a cover sheet and read back only while
  // filtered is 0 or more.
  int current_before = -1;
  int filtered = -1;  // the index list a cover sheet made, -1 when none
  // The cell callback reads this at call time, and FreeRun leaves it as it is.
  int list = -1;      // the index list of the change list the print takes
};
// The state struct is local to the function, so VzpRun and OtherRun ask for two different types
// and the two prints do not share a run.
NoticePrintRun& VzpRun() {
  struct TState : NoticePrintRun {};
  return base::CurrentAppContext().LayerState<TState>();
}
NoticePrintRun& OtherRun() {
  struct TState : NoticePrintRun {};
  return base::CurrentAppContext().LayerState<TState>();
}
// Set at the start of a print and kept after its free procedure, until the next print of the same
// kind.
int g_vzp_mode = kVzpForm;
int g_insurer_code = 0;

// Fits the test to the filter signature; the int is ignored. It serves both to load the year's
// notices and to pick the cover sheet's rows out of a caller's list.
bool IsVzpItem(core::TObject* item, int) { return IsVzpChangeNotice(item); }
bool IsOtherItem(core::TObject* item, int) { return IsOtherInsurerChangeNotice(item); }

// The address texts both prints share.
struct NoticeAddress {
  // number is the trimmed text as stored, cleaned the same text after CleanedNumber. Address and
  // town lines use cleaned, while _Ulice outside the form uses number.
  std::string street, town, number, cleaned, postcode;
};
NoticeAddress AddressOf(payrolldata::Type_HlaseniZmen_obj& n) {
  NoticeAddress a;
  a.street = core::TrimSpaces(NoticeItem(n, "Y109a"));
  a.town = core::TrimSpaces(NoticeItem(n, "Y109c"));
  a.number = core::TrimSpaces(NoticeItem(n, "STR_AdresaCislo"));
  a.cleaned = CleanedNumber(a.number);
  a.postcode = core::TrimSpaces(NoticeItem(n, "Y109d"));
  return a;
}
// Without a street the town takes the house number and is not repeated: town with number, then
// postcode. With a street it is street with number, town, postcode. A postcode of "0" counts as
// none and is not printed.
std::string AddressLine(const NoticeAddress& a) {
  std::string text = a.street.empty() ? WithNumber(a.town, a.cleaned) + ", "
                                      : WithNumber(a.street, a.cleaned) + ", " + a.town + ", ";
  if (a.postcode != "0") text += a.postcode;
  return text;
}
std::string TownLine(const NoticeAddress& a) { return a.street.empty() ? WithNumber(a.town, a.cleaned) : a.town; }

// Over the caller's view: its current index list (in cover-sheet mode the
// VZP ČR notices taken out of it, made current until the free procedure);
// without one, a job of its own that loads the year's notices the filter
// takes. Sorted by insurer, change date, name, birth number and code. Null
// after the no-data message when there is no notice to print.
std::unique_ptr<printtemplates::TExtKovraSes> MakeJob(NoticePrintRun& run, tableview::TExtTableIndexFilter* data,
                                                      bool cover_sheet, const core::TItemFilter& load_filter,
                                                      printtemplates::TLayoutBuilder builder) {
  // Overwrites what the previous print left, so that print must have been freed first; otherwise
  // its filtered list could no longer be found and taken down.
  run.data = data;
  run.filtered = -1;
  run.params.Ensure();
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  if (data != nullptr) {
    // A view without a notice list gets an empty one, which stays with the view and leads to the
    // no-data message below.
    if (!data->EOLHlaseniZmen) data->EOLHlaseniZmen = std::make_unique<payrolldata::TExtObjectListHlaseniZmen>();
    payrolldata::TExtObjectListHlaseniZmen& notices = *data->EOLHlaseniZmen;
    job = printtemplates::TExtKovraSes::CreateWithFilter(std::move(builder), *data);
    // Outside cover-sheet mode this list is printed as it stands: load_filter is not applied to a
    // caller's view, so its notices must already be the right ones.
    run.list = notices.PrectiIndexOL();
    if (cover_sheet) {
      // Has to be saved before NastavAktualIndexOL switches the view to the filtered list, or
      // FreeRun could not switch it back.
      run.current_before = run.list;
      run.filtered = notices.CreateFilteredIndexListOf(IsVzpItem, run.list);
      run.list = notices.NastavAktualIndexOL(run.filtered);
    }
  } else {
    // The employees are loaded so that each notice prints its employee's
    // current name and address (the notice keeps no house numbers).
    job = printtemplates::TExtKovraSes::CreateFull(
        0, 0, std::move(builder), [] { return std::make_unique<HlasZPTTableIndexFilter>(); },
        [](core::TObject*, int) { return true; }, {}, 0);
    tableview::TExtTableIndexFilter& own = *job->GetFilter();
    (void)own.LoadChangeNotices(CompanyParameterNumber("P015"), false, load_filter, false, own.AktIndexOL);
    // The job's own notices are printed without an index list.
    run.list = -1;
  }
  tableview::TExtTableIndexFilter& view = *job->GetFilter();
  if (!view.EOLHlaseniZmen) view.EOLHlaseniZmen = std::make_unique<payrolldata::TExtObjectListHlaseniZmen>();
  const int count = view.EOLHlaseniZmen->CountOf(run.list);
  // Returning null here destroys the job, but a cover sheet's filtered list is still current in
  // the caller's view until FreeRun.
  if (count == 0) {
    TellNoNotices();
    return nullptr;
  }
  // For a form or change list over a caller's view this sorts the caller's own index list, and
  // FreeRun does not undo the order.
  view.EOLHlaseniZmen->SortByIndex(3, run.list, true);
  job->SetRecordCount(count);
  view.EnsureLevyLists(1);
  return job;
}

// A parameter's position in the vector is its number in the layout, counted from 0. Takes over the
// job and hands it back only when at least one page came out; otherwise the job is destroyed and
// the result is null, with no message from here.
std::unique_ptr<printtemplates::TExtKovraSes> Render(std::unique_ptr<printtemplates::TExtKovraSes> job,
                                                     const std::vector<std::string>& parameters) {
  for (std::size_t i = 0; i < parameters.size(); ++i) job->SetParameter(static_cast<int>(i), parameters[i]);
  job->PublishColumnNames();
  reportengine::TSestVystup* output = job->Execute(true);
  if (output == nullptr || output->PageCount() == 0) return nullptr;
  return job;
}

// Can be called after a failed print or twice in a row: with data null or filtered at -1 only the
// parameters are freed and the fields reset.
void FreeRun(NoticePrintRun& run) {
  run.params.Free();
  if (run.data != nullptr && run.filtered >= 0 && run.data->EOLHlaseniZmen) {
    payrolldata::TExtObjectListHlaseniZmen& notices = *run.data->EOLHlaseniZmen;
    (void)notices.NastavAktualIndexOL(run.current_before);
    // FreeLastIndexList can only drop the last list, so the filtered one goes only while it is
    // still last. If it got index 3 and a list 4 was added since, it stays, as freeing would take
    // list 4 instead.
    if (notices.IndexListHighIndex() == run.filtered) notices.FreeLastIndexList();
  }
  run.filtered = -1;
  run.data = nullptr;
}

// Empty when nobody is logged in.
std::string UserPhone() {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  return user != nullptr ? core::TrimSpaces(user->ItemText("Phone")) : std::string();
}

}  // namespace

int VzpChangeNoticeMode() { return g_vzp_mode; }
int InsurerChangeNoticeCode() { return g_insurer_code; }

// An unknown code gives an empty name.
std::string InsurerFormPicture(int insurer_code) {
  switch (insurer_code) {
    case 111: return "VZP_HOZ.jpg";
    case 201: return "VOZP_HOZ.jpg";
    case 205: return "CPZP_HOZ.jpg";
    case 207: return "OZP_HOZ.jpg";
    case 209: return "Skoda_HOZ.jpg";
    case 211: return "ZPMV_HOZ.jpg";
    case 213: return "RBP_HOZ.jpg";
    case 217: return "ZPMA_HOZ.jpg";
    case 228: return "Media_HOZ.jpg";
    default: return {};
  }
}

// A null record or one of another type fails the cast and gives false.
bool IsVzpChangeNotice(core::TObject* record) {
  auto* notice = dynamic_cast<payrolldata::Type_HlaseniZmen_obj*>(record);
  return notice != nullptr && static_cast<std::uint8_t>(notice->Record().Poj) == kVzpInsurer;
}

bool IsOtherInsurerChangeNotice(core::TObject* record) {
  auto* notice = dynamic_cast<payrolldata::Type_HlaseniZmen_obj*>(record);
  if (notice == nullptr) return false;
  // The code read as a byte, as the load test of the year's notices reads it.
  const std::uint8_t code = static_cast<std::uint8_t>(notice->Record().Poj);
  return std::any_of(kOtherInsurers.begin(), kOtherInsurers.end(),
                     [code](std::uint16_t c) { return static_cast<std::uint8_t>(c) == code; });
}

// Names starting with an underscore are computed here, others are looked up in the notice itself.
// The text is cleared first, so a row without a notice gives false and an empty text.
bool VzpChangeNoticeFieldText(tableview::TExtTableIndexFilter& view, int row, int list, int mode,
                              std::string_view field, std::string& text) {
  text.clear();
  // Only the first 50 characters of a name count, for the comparisons and for the lookup alike.
  field = field.substr(0, 50);
  payrolldata::Type_HlaseniZmen_obj* notice = NoticeAtRow(view, row, list);
  if (notice == nullptr) return false;
  const core::TYPDATUM& date = notice->Record().DatZmeny;
  if (field == "_Obdobi") {
    // Months have no leading zero: a change on 15 March 2024 gives "3 / 2024" here and "3" for
    // _DatZm.
    text = std::to_string(date.MES) + " / " + std::to_string(date.ROK);
  } else if (field == "_ZaObdobi") {
    text = "za " + core::MonthName(date.MES) + " / " + std::to_string(date.ROK);
  } else if (field == "_DatZm") {
    text = std::to_string(date.MES);
  } else if (field == "_AdrCisDomu") {
    text = params::JoinHouseNumbers(core::TrimSpaces(NoticeItem(*notice, "Y109b")),
                                    core::TrimSpaces(NoticeItem(*notice, "Y109f")));
  } else if (field == "_Ulice") {
    const NoticeAddress a = AddressOf(*notice);
    const std::string& place = a.street.empty() ? a.town : a.street;
    // The form has the house number in its own column, _AdrCisDomu, so the street stands alone;
    // the other modes join the number to it. The town stands in for a missing street.
    text = mode == kVzpForm ? place : WithNumber(place, a.number);
  } else if (field == "_AdresaObec") {
    text = TownLine(AddressOf(*notice));
  } else if (field == "_Adresa") {
    text = AddressLine(AddressOf(*notice));
  } else {
    double value = 0;
    return notice->GetItemByKey(field, text, value);
  }
  return true;
}

// Works as the VZP variant does, but month and year are separate fields and the street never
// carries a number, since Y109b and Y109f are columns of their own here.
bool InsurerChangeNoticeFieldText(tableview::TExtTableIndexFilter& view, int row, int list, std::string_view field,
                                  std::string& text) {
  text.clear();
  field = field.substr(0, 50);
  payrolldata::Type_HlaseniZmen_obj* notice = NoticeAtRow(view, row, list);
  if (notice == nullptr) return false;
  const core::TYPDATUM& date = notice->Record().DatZmeny;
  if (field == "_ObdobiMes" || field == "_DatZm") {
    text = std::to_string(date.MES);
  } else if (field == "_ObdobiRok") {
    text = std::to_string(date.ROK);
  } else if (field == "_Ulice") {
    const NoticeAddress a = AddressOf(*notice);
    text = a.street.empty() ? a.town : a.street;
  } else if (field == "_AdresaObec") {
    text = TownLine(AddressOf(*notice));
  } else if (field == "_Adresa") {
    text = AddressLine(AddressOf(*notice));
  } else {
    double value = 0;
    return notice->GetItemByKey(field, text, value);
  }
  return true;
}

std::unique_ptr<printtemplates::TExtKovraSes> PrintVzpChangeNotice(int mode, tableview::TExtTableIndexFilter* data,
                                                                   const TCoverSheetSource* source) {
  // Set before the job is made, so VzpChangeNoticeMode already answers for this print while the
  // layout is built.
  g_vzp_mode = mode;
  NoticePrintRun& run = VzpRun();
  auto job = MakeJob(run, data, mode == kVzpCoverSheet, IsVzpItem, BuildVzpChangeNoticeLayout);
  if (!job) return nullptr;
  tableview::TExtTableIndexFilter& view = *job->GetFilter();
  // view belongs to the job's filter, not to the local pointer, so the reference stays good when
  // the job is moved into Render and back to the caller. The result is ignored: a failed lookup
  // prints whatever text it left.
  job->ValueCallback = [&view, mode](int record, const std::string& key, int, std::string& text) {
    (void)VzpChangeNoticeFieldText(view, record, VzpRun().list, mode, key, text);
  };
  job->BeginProgress("VZP - Hromadné oznámení zaměstnavatele", 60);
  // The first entry is spelled as std::pair to fix the element type for the plain braces after it.
  // Each underscore name needs its branch in VzpChangeNoticeFieldText.
  for (const auto& [name, kind] :
       {std::pair{"Poj", 0}, {"KodZmeny", 1}, {"Y104a", 1}, {"Y104b", 1}, {"_Ulice", 1}, {"Y109c", 1}, {"Y109d", 1},
        {"_AdrCisDomu", 1}, {"RodCis", 4}, {"DatZmeny", 1}, {"_ZaObdobi", 1}, {"_Obdobi", 1}, {"_DatZm", 1},
        {"JmenoTituly", 1}, {"_AdresaObec", 1}, {"_Adresa", 1}})
    job->AddColumn(name, kind);
  job->ProgressInitialized();
  job->BuildLayout();

  params::TParam& p = params::CompanyParams();
  // The cover sheet names the exported file it goes with; printed without
  // an export it counts its own notices.
  TCoverSheetSource cover;
  if (source != nullptr) cover = *source;
  else cover.record_count = view.EOLHlaseniZmen->CountOf(run.list);
  const std::string today = TodayText();
  const std::string title = mode == kVzpForm         ? "Hromadné oznámení zaměstnavatele"
                            : mode == kVzpChangeList ? "Podklad pro hlášení změn VZP za období " +
                                                           core::TrimSpaces(CompanyParameterText("VP001"))
                                                     : "Průvodní list";
  // All three modes get the same 17 values, numbered 0 to 16: the title is 2, the payer number 7,
  // the cover sheet's label, file and count 8 to 10. Inserting one in the middle shifts the rest
  // against the layout.
  return Render(std::move(job),
                {CompanyParameterText("P001"),
                 today,
                 title,
                 p.GetPlantName(),
                 "za " + core::MonthName(CompanyParameterNumber("P016")) + " / " +
                     core::TrimSpaces(CompanyParameterText("P015")),
                 CompanyParameterText("P011") + "  " + p.GetHouseNumberPair(),
                 CompanyParameterText("P013") + "  " + CompanyParameterText("P012"),
                 InsurerPayerNumber(view, kVzpInsurer, p),
                 "Label média :   " + cover.medium_label,
                 "Název souboru : " + cover.file_name,
                 "Celkový počet záznamů : " + RightAlignedCount(cover.record_count, 4),
                 today,
                 core::TrimSpaces(CompanyParameterText("P011")),
                 p.GetHouseNumberPair(),
                 p.GetTownAndPart(),
                 CompanyParameterText("VP016"),
                 CompanyParameterText("P014")});
}

void FreeVzpChangeNotice() { FreeRun(VzpRun()); }

void PrintVzpChangeNoticeReport() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  int mode = start != nullptr ? start->GetActionParameter() : 0;
  // Without start parameters, or with a value that is none of the three modes, the form is
  // printed.
  if (mode != kVzpForm && mode != kVzpChangeList && mode != kVzpCoverSheet) mode = kVzpForm;
  std::unique_ptr<printtemplates::TExtKovraSes> job = PrintVzpChangeNotice(mode, nullptr);
  // Freed even when nothing was printed, since MakeJob has by then loaded the company parameters.
  // The job loaded its own notices, so its lists are not touched, and it stays alive here until
  // the reports have been shown.
  FreeVzpChangeNotice();
  if (job) (void)ShowReportsAsOne({job.get()});
}

// insurer_code chooses the payer number and what InsurerChangeNoticeCode returns, not the notices:
// a caller's current list is printed whole, and without a view the notices of all eight insurers
// are loaded. The first argument is not used.
std::unique_ptr<printtemplates::TExtKovraSes> PrintInsurerChangeNotice(int, tableview::TExtTableIndexFilter* data,
                                                                       int insurer_code) {
  g_insurer_code = insurer_code;
  NoticePrintRun& run = OtherRun();
  auto job = MakeJob(run, data, false, IsOtherItem, BuildInsurerChangeNoticeLayout);
  if (!job) return nullptr;
  tableview::TExtTableIndexFilter& view = *job->GetFilter();
  job->ValueCallback = [&view](int record, const std::string& key, int, std::string& text) {
    (void)InsurerChangeNoticeFieldText(view, record, OtherRun().list, key, text);
  };
  job->BeginProgress("ZP - Hromadné oznámení zaměstnavatele", 60);
  for (const auto& [name, kind] :
       {std::pair{"Poj", 0}, {"KodZmeny", 1}, {"Y104a", 1}, {"Y104b", 1}, {"_Ulice", 1}, {"Y109c", 1}, {"Y109d", 1},
        {"Y109b", 1}, {"Y109f", 1}, {"RodCis", 4}, {"DatZmeny", 1}, {"_ObdobiMes", 1}, {"_ObdobiRok", 1},
        {"_DatZm", 1}, {"JmenoTituly", 1}, {"_AdresaObec", 1}, {"_Adresa", 1}})
    job->AddColumn(name, kind);
  job->ProgressInitialized();
  job->BuildLayout();
  params::TParam& p = params::CompanyParams();
  // Ten values, numbered 0 to 9 in this order, with the payer number as 4 and the user's phone as
  // 7.
  return Render(std::move(job),
                {CompanyParameterText("P001"), core::TrimSpaces(CompanyParameterText("P011")),
                 CompanyParameterText("P073"), CompanyParameterText("P046"),
                 InsurerPayerNumber(view, static_cast<std::uint16_t>(insurer_code), p),
                 CompanyParameterText("VP016"), p.GetTownAndPart(), UserPhone(), TodayText(),
                 p.GetOrganisationNumber()});
}

void FreeInsurerChangeNotice() { FreeRun(OtherRun()); }

}  // namespace pel::reports::healthnotices

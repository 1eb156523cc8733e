/*
 * Prints the change notices in one run: it picks the notices to print, creates the print job,
 * hands it columns, a text callback and header texts, and executes it. The run's data stays in one
 * ChangeListRun held by the application context, where the row filter, the callback and the
 * clean-up find it. The entry points store label, file name and count there first and then go
 * through RunInsurerChangeList. A cover sheet over a caller's view switches that view to a
 * filtered index list, which FreeInsurerChangeList undoes afterwards.
 */
#include "reports/healthnotices/InsurerChangeList.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/program_settings.h"
#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/ReportFrame.h"
#include "reports/healthnotices/NoticeFields.h"

namespace pel::reports::healthnotices {

namespace {

constexpr std::uint16_t kVzpCode = 111;

// The job is held here and not in the run function, so it lives on after the run returns, until
// the next run or FreeInsurerChangeList.
struct ChangeListRun {
  std::uint8_t variant = kCollectiveNoticeForm;
  TReportCompanyParams params;
  // Borrowed from the caller; null when the run loads its notices into the job's own view.
  tableview::TExtTableIndexFilter* view = nullptr;
  // The change list's index lists before a cover sheet, and the filtered
  // one it made (-1 until then).
  int current_before = -1;
  int previous_before = -1;
  int filtered = -1;
  // The index list of the change list the run prints.
  int list = -1;
  // These three are set by the entry points before the run; RunInsurerChangeList itself changes
  // only the count, and only under count_own.
  std::string medium_label;
  std::string file_name;
  int record_count = 0;
  // Printed without an export, the cover sheet counts its own notices.
  bool count_own = false;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};
ChangeListRun& Run() { return base::CurrentAppContext().LayerState<ChangeListRun>(); }

// Fits the test to the filter signature of the lists, which also passes a number that is not
// needed here.
bool IsVzpNoticeItem(core::TObject* item, int) { return IsVzpNoticeRow(item); }

}  // namespace

// A view whose notices were not loaded has a null list and counts as having no rows.
int HlasZPTTableIndexFilter::RowCount(int list) { return EOLHlaseniZmen ? EOLHlaseniZmen->CountOf(list) : 0; }

std::uint8_t ChangeListVariant() { return Run().variant; }

// Any number other than 1 and 2 takes the default branch, so 9 is titled as a cover sheet, in line
// with the tests of the variant elsewhere in this file.
std::string ChangeListTitle(std::uint8_t variant) {
  switch (variant) {
    case kCollectiveNoticeForm: return "Hromadné oznámení zaměstnavatele";
    case kChangeWorkingList:
      return "Podklad pro hlášení změn zdravotní pojišťovně za období " + core::TrimSpaces(CompanyParameterText("VP001"));
    default: return "Průvodní list";
  }
}

// The answer depends on the variant of the run, so run.variant must be set before this serves as a
// filter; in variants 1 and 2 even a notice of insurer 111 gives false. A null record or one of
// another type fails the cast and gives false as well.
bool IsVzpNoticeRow(core::TObject* record) {
  if (Run().variant == kCollectiveNoticeForm || Run().variant == kChangeWorkingList) return false;
  auto* notice = dynamic_cast<payrolldata::Type_HlaseniZmen_obj*>(record);
  return notice != nullptr && notice->Record().Poj == kVzpCode;
}

// The names handled here by a leading underscore are composed from several items; any other name
// is looked up in the notice itself. The text is cleared first, so a false result leaves no text
// of an earlier call behind. A composed column returns true even when its text is empty.
bool GetChangeListFieldText(tableview::TExtTableIndexFilter& view, int row, int list, std::string_view field,
                            std::string& text) {
  text.clear();
  field = field.substr(0, 50);
  payrolldata::Type_HlaseniZmen_obj* notice = NoticeAtRow(view, row, list);
  if (notice == nullptr) return false;
  const std::string street = core::TrimSpaces(NoticeItem(*notice, "Y109a"));
  const std::string town = core::TrimSpaces(NoticeItem(*notice, "Y109c"));
  const std::string number = CleanedNumber(NoticeItem(*notice, "STR_AdresaCislo"));
  const core::TYPDATUM& date = notice->Record().DatZmeny;
  if (field == "_Ulice") {
    if (!street.empty()) text = WithNumber(street, core::TrimSpaces(NoticeItem(*notice, "STR_AdresaCislo")));
  } else if (field == "_Adresa") {
    // With a street the number belongs to the street: "Dlouhá", "12", "Praha", "11000" give
    // "Dlouhá 12, Praha, 11000". Without one it moves to the town: "Lhota 12, 25001". A postcode
    // of zeros is dropped, but the separator before it stays: "Hlavní 5, Lhota, ".
    if (!street.empty()) text = WithNumber(street, number) + ", ";
    if (!town.empty()) text += (street.empty() ? WithNumber(town, number) : town) + ", ";
    text += CleanedNumber(NoticeItem(*notice, "Y109d"));
  } else if (field == "_AdresaObec") {
    text = street.empty() ? WithNumber(town, number) : town;
  } else if (field == "_ZaObdobi") {
    text = "za " + core::MonthName(date.MES) + " / " + std::to_string(date.ROK);
  } else if (field == "_DatZm") {
    // The month alone, without a leading zero: 30.11.2026 gives "11".
    text = std::to_string(date.MES);
  } else if (field == "_ZkratkaZdr") {
    // Without a levy list or a record for the insurer's code the short name stays empty and the
    // column still counts as found.
    payrolldata::Type_OdvodZdrPoj_obj* insurer =
        view.EOLOdvodZdrPoj ? view.EOLOdvodZdrPoj->FindByInsurerCode(notice->Record().Poj) : nullptr;
    if (insurer != nullptr) text = insurer->InsurerShortName();
  } else {
    double value = 0;
    return notice->GetItemByKey(field, text, value);
  }
  return true;
}

reportengine::TSestVystup* RunInsurerChangeList(std::uint8_t variant, tableview::TExtTableIndexFilter* view,
                                                bool render_only) {
  ChangeListRun& run = Run();
  // Starting over forgets the filtered list of the run before, so a cover sheet must be freed
  // before the next run or its caller's view keeps the filter.
  run.job.reset();
  run.filtered = -1;
  run.view = view;
  // Set before any filtering, titling or layout building, since all of these go by the variant.
  run.variant = variant;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  if (view != nullptr) {
    if (!view->EOLHlaseniZmen) view->EOLHlaseniZmen = std::make_unique<payrolldata::TExtObjectListHlaseniZmen>();
    payrolldata::TExtObjectListHlaseniZmen& notices = *view->EOLHlaseniZmen;
    run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildChangeNoticeListLayout, *view);
    run.list = notices.PrectiIndexOL();
    if (variant != kCollectiveNoticeForm && variant != kChangeWorkingList) {
      // Both numbers are noted before the switch, because FreeInsurerChangeList needs the current
      // and the previous list to restore the pair.
      run.current_before = run.list;
      run.previous_before = notices.PreviousIndexOL();
      run.filtered = notices.CreateFilteredIndexListOf(IsVzpNoticeItem, run.list);
      run.list = notices.NastavAktualIndexOL(run.filtered);
      view->AktIndexOL = run.filtered;
    }
    const int count = notices.CountOf(run.list);
    // Leaving here keeps run.filtered set, so FreeInsurerChangeList still restores the view after
    // a refused cover sheet.
    if (count == 0) {
      TellNoNotices();
      return nullptr;
    }
    run.job->SetRecordCount(count);
    notices.SortByIndex(3, run.list, true);
  } else {
    // The employees are loaded so that each notice prints its employee's
    // current name and address (the notice keeps no house number). The
    // cover sheet belongs to the VZP ČR file, so it takes only its notices,
    // as it does over an exporter's view.
    run.job = printtemplates::TExtKovraSes::CreateFull(
        0, 0, BuildChangeNoticeListLayout, [] { return std::make_unique<HlasZPTTableIndexFilter>(); },
        [](core::TObject*, int) { return true; }, {}, 0);
    tableview::TExtTableIndexFilter& own = *run.job->GetFilter();
    core::TItemFilter notices_of_print;
    if (variant != kCollectiveNoticeForm && variant != kChangeWorkingList) notices_of_print = IsVzpNoticeItem;
    (void)own.LoadChangeNotices(CompanyParameterNumber("P015"), false, notices_of_print, false, own.AktIndexOL);
    // The filter has already worked during loading, so the rows are the whole notice list,
    // addressed by -1 instead of an index list.
    run.list = -1;
    if (own.EOLHlaseniZmen) {
      own.EOLHlaseniZmen->SortByIndex(1, -1, false);
      // With four notices in the file, two of them of insurer 111, a cover sheet counts 2.
      if (run.count_own) run.record_count = own.EOLHlaseniZmen->Count();
    }
  }
  tableview::TExtTableIndexFilter* source = run.job->GetFilter();
  // Needed before the rows and the payer box, which both look up the insurer in the levy list.
  source->EnsureLevyLists(1);
  // The captured view is the job's own filter. The list number is read from the run at each call,
  // and a column that is not found prints the empty text the getter leaves.
  run.job->ValueCallback = [source](int record, const std::string& key, int, std::string& text) {
    (void)GetChangeListFieldText(*source, record, Run().list, key, text);
  };

  printtemplates::TExtKovraSes& job = *run.job;
  job.BeginProgress("Hlášení zdrav.poj.", 60);
  for (const auto& [name, kind] :
       {std::pair{"Poj", 0}, {"KodZmeny", 1}, {"JmenoTituly", 1}, {"_Ulice", 1}, {"_AdresaObec", 1}, {"Y109d", 1},
        {"_Adresa", 1}, {"RodCis", 4}, {"DatZmeny", 1}, {"_ZkratkaZdr", 1}, {"_ZaObdobi", 1}, {"_DatZm", 1}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::string today = TodayText();
  const bool cover_sheet = variant != kCollectiveNoticeForm && variant != kChangeWorkingList;
  // The position is the parameter number under which the layout finds the text: 2 is the title, 8
  // the label, 10 the count. An entry put in between would shift all that follow.
  const std::vector<std::string> values = {
      CompanyParameterText("P001"),
      today,
      ChangeListTitle(variant),
      p.GetPlantName(),
      "za " + core::MonthName(CompanyParameterNumber("P016")) + " / " + core::TrimSpaces(CompanyParameterText("P015")),
      CompanyParameterText("P011") + "  " + p.GetHouseNumberPair(),
      CompanyParameterText("P013") + "  " + CompanyParameterText("P012"),
      // The layout's payer box: the cover sheet holds VZP ČR notices only;
      // a form of several insurers has no one number for it.
      cover_sheet ? InsurerPayerNumber(*source, kVzpCode, p) : std::string(),
      "Label média :   " + run.medium_label,
      "Název souboru : " + run.file_name,
      "Celkový počet záznamů : " + RightAlignedCount(run.record_count, 4),
      today};
  for (std::size_t i = 0; i < values.size(); ++i) job.SetParameter(static_cast<int>(i), values[i]);
  job.PublishColumnNames();
  reportengine::TSestVystup* output = job.Execute(render_only);
  return output != nullptr && output->PageCount() > 0 ? output : nullptr;
}

void PrintInsurerChangeList() {
  // Without start parameters the value is 0, which prints the cover sheet. The range check comes
  // before the cast because 257 would otherwise wrap to 1 and print the form.
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  const std::int32_t parameter = start != nullptr ? start->GetActionParameter() : 0;
  // A parameter beyond a byte names no variant and prints the cover sheet.
  const auto variant = parameter >= 0 && parameter <= 255 ? static_cast<std::uint8_t>(parameter) : kCoverSheet;
  ChangeListRun& run = Run();
  run.medium_label.clear();
  run.file_name.clear();
  run.record_count = 0;
  run.count_own = true;
  (void)RunInsurerChangeList(variant, nullptr, false);
  run.count_own = false;
}

// The count is printed as given and is not compared with the number of notices listed.
reportengine::TSestVystup* PrintChangeNoticeCoverSheet(const std::string& medium_label, const std::string& file_name,
                                                       tableview::TExtTableIndexFilter& view, int record_count,
                                                       bool render_only) {
  ChangeListRun& run = Run();
  run.medium_label = medium_label;
  run.file_name = file_name;
  run.record_count = record_count;
  run.count_own = false;
  return RunInsurerChangeList(kCoverSheet, &view, render_only);
}

// Does nothing to a view unless a cover sheet filtered it, so it can be called twice or without a
// run. Callers finish with the run's output first, as the job is released here.
void FreeInsurerChangeList() {
  ChangeListRun& run = Run();
  run.params.Free();
  if (run.view != nullptr && run.filtered >= 0 && run.view->EOLHlaseniZmen) {
    payrolldata::TExtObjectListHlaseniZmen& notices = *run.view->EOLHlaseniZmen;
    // The previous one first, so that setting the current one makes it the
    // previous one again.
    (void)notices.NastavAktualIndexOL(run.previous_before);
    (void)notices.NastavAktualIndexOL(run.current_before);
    run.view->AktIndexOL = run.current_before;
    // Only the last index list can be dropped. If the caller had lists 0 and 1 and the cover sheet
    // made 2, then 2 goes; if another was added since, the filtered one stays so that the newer
    // one is not lost.
    if (notices.IndexListHighIndex() == run.filtered) notices.FreeLastIndexList();
  }
  run.filtered = -1;
  run.view = nullptr;
  run.job.reset();
}

}  // namespace pel::reports::healthnotices

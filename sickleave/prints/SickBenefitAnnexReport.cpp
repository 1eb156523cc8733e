/*
 * Checks the company period, lets the user choose employees, builds an in-memory case for each of
 * them and hands the cases to PrintSickBenefitAnnex. Control runs in PrintSickBenefitAnnexReport:
 * the filter IsAnnexEmployee comes first, then the selection, then the opening of both wage-list
 * files, and only then BuildAnnexCaseFromMaster per employee. Each case gathers its unpaid leave
 * through ReadSheet and UnpaidLeaveText, and read failures collect in one shared protocol shown
 * before printing. The cases hold plain pointers to records owned by the notice list and the
 * records are given the address of their employee, so the employee view must outlive the
 * AnnexCaseList, and the list must outlive the printing.
 */
#include "sickleave/prints/SickBenefitAnnexReport.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "sickleave/records/NoticeItems.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportSelection.h"
#include "sickleave/prints/SickBenefitAnnexPrint.h"
#include "sickleave/records/AttachmentBuilder.h"
#include "sickleave/records/DpnList.h"
#include "sickleave/xml/CaseListFilings.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::sickleave::prints {

namespace dpn = sickleave::dpn;

namespace {

// An unknown key and a blank item both come back as an empty text, so callers cannot tell them
// apart. The numeric value the lookup also delivers is dropped.
std::string MasterKeyText(master::Type_Kmen_obj& e, const char* key) {
  std::string text;
  double value = 0;
  if (!e.GetItemByKey(key, text, value)) return {};
  return core::TrimSpaces(text);
}

// Empty text is refused before parsing because the parser takes blanks as zero. Without this test
// an employee with no Y10d would get status 0 and pass IsAnnexEmployee as below 8. Use `out` only
// after a true result.
bool WholeNumber(const std::string& text, int& out) {
  if (text.empty()) return false;
  int code = 0;
  out = core::ValIntBlankZero(text, code);
  return code == 0;
}

// A date text "D.M.RRRR" as its month and year; false for another text.
bool MonthAndYear(const std::string& text, int& month, int& year) {
  core::TYPDATUM d{};
  // A text that parses but packs to 0 counts as no date, the same as an unreadable one.
  if (!core::DotTextToDate(core::TrimSpaces(text), false, d) || core::DateToWord(d) == 0) return false;
  int day = 0;
  core::UnpackDate(d, day, month, year);
  return true;
}

// A date text as the records pack it; 0 for an empty or unreadable one.
std::uint32_t DateOfText(const std::string& text) {
  core::TYPDATUM d{};
  return core::DotTextToDate(core::TrimSpaces(text), true, d) ? core::DateToWord(d) : 0;
}

// The four unpaid-leave counters of a month's block of the wage-list
// record: group-4 items whose high words alone are read, as signed numbers.
constexpr int kUnpaidLeaveCounters[] = {16, 18, 19, 22};
constexpr std::size_t kFurtherInformationLength = 200;
// Item code under which the attachment receives the text of UnpaidLeaveText.
constexpr int kFurtherInformation = 11727;
constexpr int kIssueDate = 11676;
// The day the attachment was created, beside the period of its creation
// (2302), as the 2025 layout keeps it beside its own; no item names it.
constexpr std::size_t kCreationDate = 2305;

// The message window of the run, shown modally with its error filter when
// it holds warnings or errors.
void ShowMarkedProtocol(const core::TExtInfotext& protocol) {
  // A protocol of plain lines alone opens no window, so an undisturbed run goes straight on to the
  // print.
  if (!protocol.HasMarkedLines()) return;
  core::TProtocolWindowSettings settings;
  settings.show_error_filter = true;
  (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
}

// The employee's wage-list record of this or last year; false (and a
// warning in the protocol) when it could not be read.
bool ReadSheet(master::Type_Kmen_obj& employee, payrolldata::TMzlPolStream& stream, bool last_year,
               payrolldata::TWageListDRecord& sheet, core::TExtInfotext& protocol) {
  // The employee's record keeps a separate file position for each of the two years. The position
  // must match the stream passed in, so `last_year` and `stream` have to be chosen together.
  const std::int32_t position = last_year ? employee.PosMzlMinRok() : employee.FPos();
  int result = 2;
  // A thrown read error is turned into result 2, which lands in the warning branch below. One
  // unreadable sheet therefore costs the employee that year's days but does not stop the run.
  try {
    result = payrolldata::ReadWageListDRecord(stream, sheet, position, employee.EmployeeId(), last_year);
  } catch (const std::exception&) {
    result = 2;
  }
  // Results 0 and 99 both let the caller use the sheet; any other result is reported.
  if (result == 0 || result == 99) return true;
  protocol.AddLine("----------", core::kLinePlain);
  protocol.AddLine("Zaměstnanec: " + core::TrimSpaces(employee.ItemTextByCode(2, 0)) + " " +
                       employee.FullName(false) +
                       (last_year ? " Nepodařilo se načíst větu loňského mzdového listu - nelze naplnit počet dnů "
                                    "neplaceného volna do Další sdělení"
                                  : " Nepodařilo se načíst větu letošního mzdového listu - nelze naplnit počet dnů "
                                    "neplaceného volna do Další sdělení"),
                   core::kLineWarning);
  return false;
}

}  // namespace

// Views the record's bytes for the month as a field block of its own and adds up the counters
// listed in kUnpaidLeaveCounters. The cast to a signed 16-bit number matters: counters of 5, 0,
// 0xFFFF and 0 give 5 - 1 = 4 days, where an unsigned reading would give 65540.
int UnpaidLeaveDaysOfMonth(const payrolldata::TWageListDRecord& sheet, int month) {
  // A month outside 1-12 yields no days and never reaches the block lookup, since UnpaidLeaveText
  // passes on the month of the table row as it finds it.
  if (month < 1 || month > 12) return 0;
  namespace mzlmp = payrolldata::mzlmp;
  namespace mzlmes = payrolldata::mzlmes;
  const platform::ConstByteView block =
      payrolldata::WageListFields(payrolldata::WageListFields(sheet).field_bytes(mzlmp::MESIC, month));
  int days = 0;
  for (const int item : kUnpaidLeaveCounters) days += static_cast<std::int16_t>(block.u16(mzlmes::SKUP4H, item));
  return days;
}

// Processing June 2021 with 3 days in November 2020 and 2 days in February 2021 gives "Neplacené
// dny volna: [11/2020 - 3d, 02/2021 - 2d]". The prefix is chosen once, by the first month that has
// days, and later months only append to it.
std::string UnpaidLeaveText(const std::array<master::TPeriodTableRow, master::kPeriodTableRows>& rows,
                            const UnpaidLeaveSheets& sheets, int processing_month, int processing_year) {
  std::string text;
  for (int r = 1; r <= 12; ++r) {
    const core::TYPOBDOBI period = rows[static_cast<std::size_t>(r)].period;
    if (core::IsEmptyPeriod(period)) continue;
    const int year = period.ROK;
    const bool last_year = year == processing_year - 1;
    // Before last year nothing is kept; in January this year's sheet holds
    // no month of the reference year yet.
    if (!last_year && (year < processing_year - 1 || processing_month == 1)) continue;
    const payrolldata::TWageListDRecord* sheet = last_year ? sheets.last_year : sheets.this_year;
    if (sheet == nullptr) continue;
    const int days = UnpaidLeaveDaysOfMonth(*sheet, period.MES);
    // The counters are signed, so a month's sum can be negative; such a month is left out just
    // like one with zero days.
    if (days <= 0) continue;
    if (text.empty())
      text = last_year ? "Neplacené dny volna: [" : "Zaměstnanec má v období - neplacené dny volna: [";
    else
      text += ", ";
    text += (period.MES < 10 ? "0" : "") + std::to_string(period.MES) + "/" + std::to_string(year) + " - " +
            std::to_string(days) + "d";
  }
  if (!text.empty()) text += "]";
  return core::utf8_substr(text, 0, kFurtherInformationLength);
}

// Status 7 passes at once, 8 to 19 and 28 upwards are refused, and 20 to 27 pass only when item
// 636 falls in June 2021, on whatever day. A missing or non-numeric Y10d refuses the employee.
bool IsAnnexEmployee(master::Type_Kmen_obj& employee) {
  int status = 0;
  if (!WholeNumber(MasterKeyText(employee, "Y10d"), status)) return false;
  if (status < 8) return true;
  if (status < 20 || status > 27) return false;
  int month = 0, year = 0;
  return MonthAndYear(employee.ItemTextByCode(636, 0), month, year) && month == 6 && year == 2021;
}

// The case list is constructed over *notices, so `notices` has to stay declared before `cases` in
// the struct: members are initialised in declaration order, not in the order written here.
AnnexCaseList::AnnexCaseList()
    : notices(std::make_unique<dpn::TExtObjectListDpn>(std::string())),
      cases(std::make_unique<dpn::TExtObjectListNeschopenka>(*notices)) {}

// Cases go first because they point at notices and attachments that the notice list owns.
AnnexCaseList::~AnnexCaseList() {
  cases.reset();
  notices.reset();
}

// Works in a fixed order: the notice is filled first because the attachment is built from it, then
// the unpaid leave is added, and finally ownership of both records passes to the list. `employee`
// is handed to both records by address and must stay alive as long as `list` does.
void BuildAnnexCaseFromMaster(AnnexCaseList& list, master::Type_Kmen_obj& employee,
                              const payrolldata::TExtObjectListBankPrij* payees, core::TExtInfotext& protocol,
                              const AnnexWageLists& wage_lists) {
  auto notice = std::make_unique<dpn::Type_Dpn_obj>();
  notice->SetKind(2);
  // Held in memory only: no stored notice stands behind it.
  notice->SetInternalId(-1);
  notice->SetEmployeeId(employee.EmployeeId());
  const std::uint32_t born = DateOfText(employee.ItemTextByCode(6, 0));
  // The notice keeps the person's texts in Windows-1250.
  const auto coded = [&employee](int code) {
    return core::FromUtf8(core::CodeTable::Windows1250, core::TrimSpaces(employee.ItemTextByCode(code, 0)));
  };
  notice->SetPerson(coded(378), coded(377), coded(2995), born);
  notice->SetIncapacityFrom(core::DateToWord(core::PackDate(1, 7, 2021)));
  notice->SetEmployee(&employee);

  auto attachment = std::make_unique<dpn::Type_Dpn_obj>();
  // The build gets a second employee object made from the same record image, separate from
  // `employee`. It is kept until the end because its period table is read further down.
  std::unique_ptr<master::Type_Kmen_obj> work = master::Type_Kmen_obj::CreateFromRecord(employee.Image());
  const sickleave::AttachmentSources from{employee, *work, nullptr, payees, protocol};
  // The assessment months are not fixed by a notice of the authority.
  (void)sickleave::BuildAttachmentRecord(*notice, *attachment, false, from, 0xFFFF, 0);
  attachment->SetEmployeeId(employee.EmployeeId());
  attachment->SetEmployee(&employee);

  payrolldata::TWageListDRecord this_year{}, last_year{};
  UnpaidLeaveSheets sheets;
  // A year's pointer is set only when its file was given and its record was read. Otherwise it
  // stays null and UnpaidLeaveText skips that year's months.
  if (wage_lists.last_year != nullptr && ReadSheet(employee, *wage_lists.last_year, true, last_year, protocol))
    sheets.last_year = &last_year;
  if (wage_lists.this_year != nullptr && ReadSheet(employee, *wage_lists.this_year, false, this_year, protocol))
    sheets.this_year = &this_year;
  int month = 0, year = 0;
  if (base::ICompanyPeriod* p = base::CompanyPeriod()) {
    month = p->PeriodMonth();
    year = p->PeriodYear();
  }
  // The months come from the working copy, not from `employee`, and are read after
  // BuildAttachmentRecord has had that copy.
  const std::string further = UnpaidLeaveText(work->PeriodTable(), sheets, month, year);
  if (!further.empty()) (void)sickleave::dpn::SetNoticeItemByCode(*attachment, kFurtherInformation, further);
  // The claim is issued and created today.
  const core::TYPDATUM today = core::TodayDate();
  (void)sickleave::dpn::SetNoticeItemByCode(*attachment, kIssueDate, core::DateToDotText(today));
  core::PutTypDatum(&attachment->RecordBuffer()[kCreationDate], today);

  // The raw pointers are taken before the moves below, which leave `notice` and `attachment` null.
  // Moving a unique_ptr does not move the record itself, so the addresses in the case stay valid
  // once the list owns the records.
  auto c = std::make_unique<dpn::Type_Neschopenka_obj>();
  c->durations.push_back(notice.get());
  c->attachment = attachment.get();
  list.notices->Add(std::move(notice));
  list.notices->Add(std::move(attachment));
  list.cases->Add(std::move(c));
}

bool PrintSickBenefitAnnexReport() {
  params::TParam& company = params::CompanyParams();
  if (company.GetMonth() != 6 || !company.IsStateOut()) {
    (void)core::InformOk("Info", kAnnexReportOnlyInJune);
    return false;
  }
  try {
    tableview::TExtTableIndexFilter view;
    view.EnsureBankOrderLists(0);
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    (void)view.EOLKmen->Load([](core::TObject* item, int) {
      auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
      return e != nullptr && IsAnnexEmployee(*e);
    });
    // A cancelled selection ends the run without a message.
    if (!reports::SelectReportEmployees(view, kAnnexSelectionKey)) return false;

    // Both wage-list files are opened once for the whole run.
    std::unique_ptr<payrolldata::TMzlPolStream> this_year, last_year;
    // A thrown error and a null stream both count as a failed opening, so the callers below have
    // one result to test.
    const auto open = [](bool archive, std::unique_ptr<payrolldata::TMzlPolStream>& stream) {
      try {
        stream = payrolldata::TMzlPolStream::CreateSharedReadWrite(
            platform::resolve_path_case(base::StartParams().GetWageListFilePath(archive)));
      } catch (const std::exception&) {
        stream.reset();
      }
      return stream != nullptr;
    };
    // BuildAnnexCaseFromMaster would accept a missing file, but here either one ends the report,
    // before any case is built.
    if (!open(false, this_year)) {
      (void)core::InformOk("Chyba", kAnnexThisYearWageListMissing);
      return false;
    }
    if (!open(true, last_year)) {
      (void)core::InformOk("Chyba", kAnnexLastYearWageListMissing);
      return false;
    }
    // Declared after `view`, so it is destroyed before the employees its records refer to.
    AnnexCaseList list;
    core::TExtInfotext protocol;
    const int chosen = view.EOLKmen->PrectiIndexOL();
    // This inner handler gives the building its own message. One employee that throws ends the
    // whole run, and nothing is printed for those already built.
    try {
      for (int i = 0; i < view.EOLKmen->CountOf(chosen); ++i)
        if (auto* e = dynamic_cast<master::Type_Kmen_obj*>(view.EOLKmen->GetItemChecked(i, chosen)))
          BuildAnnexCaseFromMaster(list, *e, view.EOLBankPrij.get(), protocol, {this_year.get(), last_year.get()});
    } catch (const std::exception&) {
      (void)core::InformOk("Chyba", kAnnexCaseBuildFailed);
      return false;
    }
    // The unpaid-leave texts are already in the attachments, so both files can be closed here.
    // They are then not held open while the user reads the modal protocol or the print is shown.
    this_year.reset();
    last_year.reset();
    // What the building of the cases told is read before the annex prints.
    ShowMarkedProtocol(protocol);
    // The filings are made from *list.cases, so `list` has to stay alive until printing returns.
    std::unique_ptr<sickleave::xml::TStoredCaseFilings> cases = sickleave::xml::FilingCasesOfList(
        *list.cases, {}, {}, sickleave::xml::CaseFilingReading{4, 4});
    // With no attachment_count given, the number of attachments is the one each case counts for
    // itself.
    PrintSickBenefitAnnex(nullptr, AnnexCases{cases.get(), {}});
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", kAnnexReportFailed);
    return false;
  }
  return true;
}

void RegisterSickBenefitAnnexReportUnit() {
  // The unit's parameters are ignored, and the success flag is dropped: the dispatcher gets an
  // empty answer whether or not the annex printed, since the user has been told of failures by
  // message.
  reportengine::dispatch::RegisterReportUnit("U_S_DpnPpN", {[](const std::vector<std::int32_t>&) {
                                       (void)PrintSickBenefitAnnexReport();
                                       return reportengine::dispatch::ReportAnswer{};
                                     },
                                     FreeSickBenefitAnnex});
}

}  // namespace pel::sickleave::prints

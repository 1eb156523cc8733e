/*
 * Prints confirmations of taxable income through the report engine: the form, an English second
 * page, the children's annex and a summary list. Each print command picks its page kind and
 * columns, and one shared run turns them into a job over the view's current index list, which then
 * asks the value function for its cells by record and column code. The page kind, the job and the
 * summary columns live in one state object shared by the commands, so their order matters: the
 * form run collects what the summary list prints. The annex run swaps in a filtered index list,
 * which has to be taken back before anything else is printed.
 */
#include "reports/incomeconfirmprint/IncomeConfirmationPrint.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "payrolldata/certificates/income_certificates.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace incomeconfirmprint {

// The rows are the confirmations of the view's current index list and every
// cell comes from the value function, so there is nothing to collect.
class PZDPTKovraSes : public printtemplates::TExtKovraSes {
 public:
  explicit PZDPTKovraSes(tableview::TExtTableIndexFilter& view)
      : TExtKovraSes(BuildIncomeConfirmationLayout, &view, false) {}
  // Stays empty because the number of rows is set directly by RunJob through SetRecordCount.
  void CollectRows(int) override {}
};

// What one print command keeps from run to run: the page kind the layout
// and the value function read, and the columns of the list page.
struct TPrintState {
  // Set at the start of each run, before the layout is built; child columns give different values
  // on the annex page than on the form.
  int page_kind = kConfirmationFormPage;
  bool english = false;
  // Parallel columns indexed by record. They are filled by the form run, and only when there is
  // more than one confirmation; otherwise they stay empty.
  std::vector<std::string> names, numbers, positions, annexes;
  std::unique_ptr<PZDPTKovraSes> job;
  // The index list the annex run made current, and the one before it.
  bool annex_list_made = false;
  // Meaningful only while annex_list_made is true; it is the index to go back to.
  int list_before_annex = -1;
};

// The state belongs to the current application context, so fetch it through this call instead of
// keeping the reference beyond a run.
TPrintState& State() {
  struct TState : TPrintState {};
  return base::CurrentAppContext().LayerState<TState>();
}

// Registers how to reset the state to its defaults and a test that holds only while no job is
// alive. RunJob therefore has to free the job on every way out.
[[maybe_unused]] const bool kPZDPTiskRegistered = platform::register_process_state(
    "the income confirmation print", [] { State() = TPrintState{}; }, [] { return !State().job; });

// Column kinds handed to AddColumnById together with the column code.
constexpr int kText = 1;
constexpr int kNumber = 3;

std::string Trim(const std::string& s) { return core::TrimSpaces(s); }

// An item the confirmation cannot deliver becomes an empty text, so the cell prints blank.
std::string ItemText(payrolldata::Type_PotZdP_obj& c, int code) {
  double value = 0;
  std::string text;
  if (!c.GetItem({}, code, value, text, 0)) return {};
  return Trim(text);
}

// Drops any fraction. A missing item and a stored zero both give 0, so callers cannot tell them
// apart.
std::int64_t ItemNumber(payrolldata::Type_PotZdP_obj& c, int code) {
  double value = 0;
  std::string text;
  if (!c.GetItem({}, code, value, text, 0)) return 0;
  return static_cast<std::int64_t>(value);
}

std::string TwoDigits(std::int64_t n) { return core::IntToStrPadLeft("0", n, 2); }

std::string Year() { return CompanyParameterText("P015"); }

// The children of a confirmation's annex, in the order of their entries.
std::vector<payrolldata::Type_PotZdpSlevaDeti_obj> AnnexChildren(const payrolldata::Type_PotZdP_obj& c) {
  // Only filled entries are kept, so gaps close up: with entries 1 and 4 filled, the result has
  // two children and entry 4 becomes the second row.
  std::vector<payrolldata::Type_PotZdpSlevaDeti_obj> out;
  for (int n = 1; n <= 8; ++n) {
    payrolldata::Type_PotZdpSlevaDeti_obj child(c.ChildEntry(true, n));
    if (payrolldata::IsChildRebateEntryFilled(child)) out.push_back(child);
  }
  return out;
}

// The child's value of a column group: 0 name, 1 birth number, 2 ZTP/P,
// 3 to 5 the months as first, second, third and further child.
std::string ChildValue(const payrolldata::Type_PotZdpSlevaDeti_obj& child, int column) {
  switch (column) {
    case 0: {
      const std::string first = Trim(child.FirstName()), surname = Trim(child.Surname());
      // Joins with a space only when both parts exist, so a lone name or surname gets no stray
      // blank.
      return first.empty() ? surname : surname.empty() ? first : first + " " + surname;
    }
    case 1: return Trim(child.BirthNumber());
    case 2: return Trim(child.ZtpMonths());
    // Columns 3 to 5 become rebate groups 1 to 3.
    default: return Trim(child.RebateMonths(column - 2));
  }
}

// The record number counts within the current index list, so the same number means another
// confirmation once the annex list is current. Gives null for a missing list or a number out of
// range; the cast relies on the list holding nothing but confirmations.
payrolldata::Type_PotZdP_obj* RecordOf(payrolldata::TExtObjectListPotZdP& list, int record) {
  core::TExtObjectList* current = list.GetIndexList(list.PrectiIndexOL());
  if (current == nullptr || record < 0 || record >= current->Count()) return nullptr;
  return static_cast<payrolldata::Type_PotZdP_obj*>(current->Items(record));
}

// A run of '=' characters laid over the option that does not apply; the length is fixed per column
// code and must not be negative.
std::string Strike(bool on, int length) { return on ? std::string(static_cast<std::size_t>(length), '=') : std::string(); }

std::string CompanyLine(bool street) {
  params::TParam* p = params::CompanyParamsOrNull();
  if (p == nullptr) return {};
  return Trim(street ? p->GetAddressStreetLine() : p->GetAddressTownLine());
}

// The tax number as the form pages print it: the form has the country
// prefix printed already, so two leading letters go; a number stored
// without them keeps all its digits.
std::string TaxNumberOnForm(const std::string& tax_number) {
  const auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
  const bool prefixed = tax_number.size() >= 2 && letter(tax_number[0]) && letter(tax_number[1]);
  // Takes at most 12 characters: "CZ12345678" gives "12345678", while "12345678" is returned
  // whole.
  return core::utf8_substr(tax_number, prefixed ? 2 : 0, 12);
}

void SetParameters(printtemplates::TExtKovraSes& job, int kind) {
  const std::string tax_number = CompanyParameterText("P029");
  // The position in this list is the parameter number the template sees, so reordering values
  // moves them on the page. The tax number is parameter 5 on the annex but 6 on the form, where
  // the year comes first. The English second page takes the form's values.
  std::vector<std::string> values;
  if (kind == kConfirmationListPage) {
    values = {"Organizace: " + CompanyParameterText("P001"), core::FormatShortDate(core::TodayDate()),
              "Seznam potvrzení o zdanitelných příjmech za rok " + Year()};
  } else if (kind == kConfirmationAnnexPage) {
    values = {CompanyParameterText("P001"), CompanyLine(true), CompanyLine(false), LoggedInUserText("Ucetni"),
              LoggedInUserText("Phone"), tax_number};
  } else {
    values = {Year(),           CompanyParameterText("P001"), CompanyLine(true), CompanyLine(false),
              LoggedInUserText("Ucetni"), LoggedInUserText("Phone"), TaxNumberOnForm(tax_number)};
  }
  for (std::size_t n = 0; n < values.size(); ++n) job.SetParameter(static_cast<int>(n), values[n]);
}

using PZDPTiskTColumns = std::vector<std::pair<int, int>>;  // code, kind

void Add(PZDPTiskTColumns& columns, int kind, std::initializer_list<int> codes) {
  for (int code : codes) columns.emplace_back(code, kind);
}
// Both ends are included.
void AddRange(PZDPTiskTColumns& columns, int kind, int first, int last) {
  for (int code = first; code <= last; ++code) columns.emplace_back(code, kind);
}

PZDPTiskTColumns FormPageColumns() {
  PZDPTiskTColumns c;
  Add(c, kText, {5697, 5567, 5647, 5568, 65039, kPzpGroupKey, 65040, 65041, 65031, 65032, 5510});
  Add(c, kNumber, {5508, 5509, 5511, 5699, 5515, 5516, 5698, 5575, 65043});
  AddRange(c, kText, 65025, 65028);
  Add(c, kNumber, {65033});
  Add(c, kText, {65034});
  Add(c, kNumber, {65035});
  Add(c, kText, {65036});
  Add(c, kNumber, {65037});
  Add(c, kText, {65029, 65030});
  Add(c, kNumber, {65038, 5557});
  Add(c, kText, {5558, 5559});
  AddRange(c, kNumber, 5648, 5656);
  Add(c, kNumber, {5589, 5590});
  // The last digit is the child's row and the tens choose the value: 6530k is the name, 6531k the
  // birth number, 6532k ZTP/P, and 6533k to 6535k the months.
  for (int k = 1; k <= 4; ++k)
    Add(c, kText, {65330 + k, 65340 + k, 65350 + k, 65300 + k, 65310 + k, 65320 + k});
  // Disability rows, each as its period followed by its degree: 65017 and 65019 for row 1, 65018
  // and 65020 for row 2.
  Add(c, kText, {65017, 65019, 65018, 65020});
  return c;
}

PZDPTiskTColumns AnnexColumns() {
  PZDPTiskTColumns c;
  Add(c, kText, {kPzpAnnexTitle, 5697, 5647});
  // Same code scheme as on the form, but with eight rows; the value function tells the two apart
  // by the page kind.
  for (int n = 1; n <= 8; ++n)
    Add(c, kText, {65300 + n, 65310 + n, 65320 + n, 65330 + n, 65340 + n, 65350 + n});
  Add(c, kText, {5559});
  return c;
}

// One run over the view: the page kind's job with its columns, template
// and parameters, shown by the report engine, then freed.
void RunJob(tableview::TExtTableIndexFilter& view, int kind, bool english, const std::string& title, int steps,
            const PZDPTiskTColumns& columns) {
  TPrintState& st = State();
  // Has to come before the layout is built and before any cell is asked for, since both read the
  // page kind from the state.
  SetConfirmationPageKind(kind, english);
  payrolldata::TExtObjectListPotZdP* list = ConfirmationsOf(view);
  // A view without a confirmation list counts as empty and ends with the message below.
  const int count = list ? list->CountOf(list->PrectiIndexOL()) : 0;
  if (count <= 0) {
    // A job with no record count of its own would take the view's
    // employees for its rows.
    core::ShowInfoBox("Pro sestavu nejsou data ... sestava nebude vytvořena !", 'I');
    return;
  }
  st.job = std::make_unique<PZDPTKovraSes>(view);
  PZDPTKovraSes& job = *st.job;
  job.SetRecordCount(count);
  // The callback keeps the bare list pointer, so the view's list has to outlive the job. It also
  // reads the current index list at each call, which must not change during the run.
  job.NumberedCallback = [list](int record, int code, int, std::string& text, int) {
    text = IncomeConfirmationValue(*list, record, code);
  };
  for (const auto& [code, column_kind] : columns) job.AddColumnById(code, column_kind);
  job.BeginProgress(title, steps);
  job.ProgressInitialized();
  // The form pages may go into the employees' documents from the preview.
  job.AllowSaveToEmployeeDocuments(kind == kConfirmationFormPage);
  job.BuildLayout();
  SetParameters(job, kind);
  job.PublishColumnNames();
  try {
    (void)job.Execute(false);
  } catch (...) {
    // The job must not outlive a failed run, or the state would go on counting as busy; the error
    // still reaches the caller.
    st.job.reset();
    throw;
  }
  st.job.reset();
}

}  // namespace incomeconfirmprint

using incomeconfirmprint::State;

// Null when the view holds no list or one of another type; callers have to check.
payrolldata::TExtObjectListPotZdP* ConfirmationsOf(tableview::TExtTableIndexFilter& view) {
  return dynamic_cast<payrolldata::TExtObjectListPotZdP*>(view.EOLPotZdP.get());
}

// The code is narrowed to 16 bits, so codes must stay below 65536; the highest child code, 65358,
// fits.
std::string ConfirmationColumn(int code) { return core::DefaultColumnName(static_cast<std::uint16_t>(code)); }

int ConfirmationPageKind() { return State().page_kind; }
bool ConfirmationEnglish() { return State().english; }
void SetConfirmationPageKind(int kind, bool english) {
  State().page_kind = kind;
  State().english = english;
}

// Counts the filled annex entries, not the four children on the form itself.
int AnnexChildCount(const payrolldata::Type_PotZdP_obj& confirmation) {
  return static_cast<int>(incomeconfirmprint::AnnexChildren(confirmation).size());
}

std::string IncomeConfirmationValue(payrolldata::TExtObjectListPotZdP& list, int record, int code) {
  using namespace incomeconfirmprint;
  const TPrintState& st = State();
  // The summary list's cells come from the collected columns, not from the confirmation, so they
  // are answered before the record is looked up. A record beyond the collected rows gives an empty
  // text.
  if (code >= kPzpListName && code <= kPzpListAnnex) {
    const auto at = [&](const std::vector<std::string>& column) {
      return record >= 0 && record < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(record)]
                                                                       : std::string();
    };
    switch (code) {
      case kPzpListName: return at(st.names);
      case kPzpListNumber: return at(st.numbers);
      case kPzpListPosition: return at(st.positions);
      case kPzpListAnnex: return at(st.annexes);
      default: return {};
    }
  }
  payrolldata::Type_PotZdP_obj* c = RecordOf(list, record);
  if (c == nullptr) return {};
  // Child columns: the form's four rows, or the annex's children on the
  // annex page.
  if (code >= 65301 && code <= 65358 && code % 10 >= 1 && code % 10 <= 8) {
    // For example, 65342 gives child 2 and column 4, the months as second child.
    const int n = code % 10;
    const int column = (code - 65300) / 10;
    if (st.page_kind == kConfirmationAnnexPage) {
      const auto children = AnnexChildren(*c);
      // Here n counts the filled children, not the stored entries, so the annex prints without
      // empty rows in between.
      return n <= static_cast<int>(children.size()) ? ChildValue(children[static_cast<std::size_t>(n - 1)], column)
                                                    : std::string();
    }
    // The form has four child rows; digits 5 to 8 exist on the annex only.
    if (n > 4) return {};
    return ChildValue(payrolldata::Type_PotZdpSlevaDeti_obj(c->ChildEntry(false, n)), column);
  }
  const bool settled = ItemNumber(*c, 5549) != 0;
  const bool whole_period = ItemNumber(*c, 5505) != 0;
  // Settlement amounts and texts print only when item 5549 is set; otherwise the cells stay blank
  // even if values are stored.
  const auto when_settled = [&](int item) { return settled ? ItemText(*c, item) : std::string(); };
  switch (code) {
    case kPzpGroupKey:
      return "OsCis_" + std::to_string(c->PersonalNumber()) + " [" + std::to_string(c->EmployeeId()) + "]";
    case 65017:
    case 65018: {
      const int row = code - 65016;
      // Each disability row takes three items: first month, last month, degree. Row 1 reads 5534
      // to 5536 and row 2 reads 5537 to 5539. A first month of 0 means the row is unused. Months 2
      // and 5 in 2026 give "02.2026-05.2026".
      const std::int64_t first = ItemNumber(*c, 5531 + 3 * row);
      if (first == 0) return {};
      const std::int64_t last = ItemNumber(*c, 5532 + 3 * row);
      return TwoDigits(first) + "." + Year() + "-" + TwoDigits(last) + "." + Year();
    }
    case 65019:
    case 65020: {
      const std::string degree = ItemText(*c, 5533 + 3 * (code - 65018));
      // "--" is the editor's entry for no degree, so it prints as blank.
      return degree == "--" ? std::string() : degree;
    }
    // The strikes come in pairs driven by one item, so exactly one option of a pair is struck out.
    // The pair 65029 and 65030 is the exception: without a settlement neither is struck.
    case 65025: return Strike(ItemNumber(*c, 5504) == 0, 11);
    case 65026: return Strike(ItemNumber(*c, 5504) != 0, 13);
    case 65027: return Strike(!settled, 11);
    case 65028: return Strike(settled, 11);
    case 65029: return Strike(settled && ItemNumber(*c, 5555) != 0, 40);
    case 65030: return Strike(settled && ItemNumber(*c, 5555) == 0, 46);
    case 65031: return Strike(!whole_period, 40);
    case 65032: return Strike(whole_period, 40);
    case 65033: return when_settled(5550);
    case 65034: return when_settled(5551);
    case 65035: return when_settled(5552);
    case 65036: return when_settled(5553);
    case 65037: return when_settled(5554);
    case 65038: return when_settled(5556);
    // Months 1 and 6 print as "01 - 06".
    case 65039: return TwoDigits(ItemNumber(*c, 5502)) + " - " + TwoDigits(ItemNumber(*c, 5503));
    // Codes 65040 and 65041 share one choice: whichever does not apply stays blank, matching the
    // strikes of 65031 and 65032.
    case 65040: return whole_period ? ItemText(*c, 5506) : std::string();
    case 65041: return whole_period ? std::string() : ItemText(*c, 5507);
    case 65043: return ItemText(*c, 5565);
    case kPzpAnnexTitle:
      return "Příloha - Potvrzení o zdanitelných příjmech za období: " + ItemText(*c, 5502) + " - " +
             ItemText(*c, 5503) + " /" + Year();
    case 65103: return {};
    // Any other code is itself the number of a confirmation item.
    default: return ItemText(*c, code);
  }
}

TConfirmationPrintResult PrintIncomeConfirmations(tableview::TExtTableIndexFilter& view, bool english) {
  using namespace incomeconfirmprint;
  TPrintState& st = State();
  // Clears the rows of an earlier print, which would otherwise show up in the next summary list.
  st.names.clear();
  st.numbers.clear();
  st.positions.clear();
  st.annexes.clear();
  TConfirmationPrintResult result;
  payrolldata::TExtObjectListPotZdP* list = ConfirmationsOf(view);
  core::TExtObjectList* current = list ? list->GetIndexList(list->PrectiIndexOL()) : nullptr;
  const int count = current ? current->Count() : 0;
  result.more_than_one = count > 1;
  int with_annex = 0;
  for (int i = 0; i < count; ++i) {
    auto* c = static_cast<payrolldata::Type_PotZdP_obj*>(current->Items(i));
    const bool annex = AnnexChildCount(*c) > 0;
    if (annex) ++with_annex;
    // The annex count above must run even for a single confirmation, because has_annex depends on
    // it; only the summary rows are skipped.
    if (!result.more_than_one) continue;
    st.names.push_back(ItemText(*c, payrolldata::kPzpSurnameFirst));
    st.numbers.push_back(std::to_string(c->PersonalNumber()));
    st.positions.push_back(std::to_string(i + 1));
    // Numbers the annexes in print order: if the first and third of three confirmations have one,
    // the column reads "1", "-", "2".
    st.annexes.push_back(annex ? std::to_string(with_annex) : "-");
  }
  result.has_annex = with_annex > 0;
  // With no confirmations this only shows the message, and the result comes back with both flags
  // false.
  RunJob(view, kConfirmationFormPage, english, "Potvrzení o zdanitelných příjmech", 500, FormPageColumns());
  return result;
}

void PrintConfirmationEnglishPage(tableview::TExtTableIndexFilter& view) {
  using namespace incomeconfirmprint;
  // Runs over the same confirmations as the form, so the page is produced for each of them, with
  // just two columns.
  RunJob(view, kConfirmationEnglishSecondPage, true, "Potvrzení o zdanitelných příjmech angl. verze druhá strana ",
         500, {{5558, kText}, {5559, kText}});
}

void PrintConfirmationAnnex(tableview::TExtTableIndexFilter& view) {
  using namespace incomeconfirmprint;
  TPrintState& st = State();
  payrolldata::TExtObjectListPotZdP* list = ConfirmationsOf(view);
  if (list == nullptr) return;
  // A repeated annex run reuses the filtered list. Making it again would remember the annex list
  // as the one to go back to.
  if (!st.annex_list_made) {
    st.list_before_annex = list->PrectiIndexOL();
    const int annex = list->CreateFilteredIndexListOf(
        [](core::TObject* item, int) {
          auto* c = dynamic_cast<payrolldata::Type_PotZdP_obj*>(item);
          return c != nullptr && AnnexChildCount(*c) > 0;
        },
        st.list_before_annex);
    (void)list->NastavAktualIndexOL(annex);
    // Set once the list exists and is current, so that EndConfirmationAnnex has something to undo.
    st.annex_list_made = true;
  }
  RunJob(view, kConfirmationAnnexPage, false, "Příloha - Potvrzení o zdanitelných příjmech", 2500, AnnexColumns());
}

void EndConfirmationAnnex(tableview::TExtTableIndexFilter& view) {
  using namespace incomeconfirmprint;
  TPrintState& st = State();
  payrolldata::TExtObjectListPotZdP* list = ConfirmationsOf(view);
  if (list == nullptr || !st.annex_list_made) return;
  // Relies on the annex list being the last one made, so no other index list may be created
  // between the annex run and this call. Without an annex list the function returns above, so a
  // second call does no harm.
  list->FreeLastIndexList();
  (void)list->NastavAktualIndexOL(st.list_before_annex);
  st.annex_list_made = false;
}

// Needs a preceding PrintIncomeConfirmations over the same index list, because its cells are the
// rows collected there, matched by record number.
void PrintConfirmationList(tableview::TExtTableIndexFilter& view) {
  using namespace incomeconfirmprint;
  RunJob(view, kConfirmationListPage, false, "Seznam PZP", 2500,
         {{kPzpListName, kText}, {kPzpListPosition, kText}, {kPzpListAnnex, kText}, {kPzpListNumber, kText}});
}

void PrintChosenConfirmations(tableview::TExtTableIndexFilter& view, bool english) {
  // Goes first because it collects the summary rows and decides which of the later pages are
  // needed.
  const TConfirmationPrintResult printed = PrintIncomeConfirmations(view, english);
  if (english) PrintConfirmationEnglishPage(view);
  if (printed.has_annex) {
    // The annex's index list goes again whatever its run met.
    try {
      PrintConfirmationAnnex(view);
    } catch (...) {
      EndConfirmationAnnex(view);
      throw;
    }
    // Must come before the summary list: with five confirmations, two of them with an annex, the
    // list would otherwise print only two rows.
    EndConfirmationAnnex(view);
  }
  if (printed.more_than_one) PrintConfirmationList(view);
}

}  // namespace pel::reports

/*
 * Prints the chosen notices as a two-page form by running one print job per page and interleaving
 * the second job's pages with those of the first. Both jobs live in one run state of the
 * application context, which also tells the layout builder which page to draw and gives the value
 * callback its notice list. Page 1 has to be printed first, because it resets the run and leaves
 * the output that page 2 joins; FreeOnzNoticeJobs ends the run. While a job executes, each item is
 * answered by OnzNoticeItemText, which blanks some items depending on the notice's kind and a
 * company setting.
 */
#include "filings/cssz/registrations/forms/OlderRegistrationPrint.h"

#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/tax/TaxPrintParts.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "platform/bytes/computed_items.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings {

namespace {

using printtemplates::TExtKovraSes;

// The page-2 job hands its output to the page-1 pages it takes over.
class TONZ22KovraSes : public TExtKovraSes {
 public:
  TONZ22KovraSes(tableview::TExtTableIndexFilter& filter)
      : TExtKovraSes(BuildOnzNoticeLayout, &filter, false) {}
  reportengine::TSestVystup* page1_output = nullptr;
  // Only the page 2 job is given a page 1 output. For the page 1 job the pointer stays null and
  // the answer is false, meaning that nothing was taken over.
  bool TakeOverOutput(reportengine::TSestVystup& output) override {
    if (!page1_output) return false;
    return printtemplates::InterleaveReportPages(page1_output, &output);
  }
};

// One print run: page 1, page 2 and the free, in this order.
struct TRun {
  int page = 1;
  std::unique_ptr<tableview::TExtTableIndexFilter> filter;
  std::unique_ptr<TONZ22KovraSes> page1;
  std::unique_ptr<TONZ22KovraSes> page2;
  reportengine::TSestVystup* page1_output = nullptr;
  // Borrowed from the caller, who must keep the notices alive until the jobs are freed.
  payrolldata::TExtObjectListSocPO* list = nullptr;
  // Empty means not answered yet, and "x" means the user was asked for a symbol but gave none.
  std::string new_symbol;
  bool asked = false;
};

TRun& Run() { return pel::base::CurrentAppContext().LayerState<TRun>(); }

// Registers at program start how this state is cleared and how to tell that it is clear, namely
// when neither page's job exists.
[[maybe_unused]] const bool kRegistered = platform::register_process_state(
    "the registration-notice print jobs", [] { FreeOnzNoticeJobs(); },
    [] { return !Run().page1 && !Run().page2; });

bool IsOneOf(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (s == v) return true;
  return false;
}

bool CompanyFlag(const char* key) {
  params::TParam* company = params::CompanyParamsOrNull();
  // Without company parameters the flag counts as off, as it does when the item is not found or is
  // zero.
  if (!company) return false;
  std::string text;
  double value = 0;
  return company->GetItemByKey(key, text, value) && value != 0;
}

// "8002011234" as "800 201 1234"; other lengths in threes from the right.
std::string GroupedBirthNumber(const std::string& raw) {
  const std::string digits = core::TrimSpaces(raw);
  const std::size_t n = core::utf8_length(digits);
  if (n == 10)
    return core::utf8_substr(digits, 0, 3) + " " + core::utf8_substr(digits, 3, 3) + " " +
           core::utf8_substr(digits, 6, 4);
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    // A space goes before each position from which a multiple of three characters remains:
    // "800201123" becomes "800 201 123" and "1234567" becomes "1 234 567". The test i > 0 prevents
    // a leading space.
    if (i > 0 && (n - i) % 3 == 0) out += ' ';
    out += core::utf8_substr(digits, i, 1);
  }
  return out;
}

// "12000" as "120 00".
std::string SpacedPostcode(const std::string& raw) {
  const std::string code = core::TrimSpaces(raw);
  // Up to three characters there is nothing to split, and a trailing space would be left behind.
  if (core::utf8_length(code) <= 3) return code;
  return core::utf8_substr(code, 0, 3) + " " + core::utf8_substr(code, 3, std::string::npos);
}

// The new variable symbol of a transfer that has none, asked once a run.
std::string NewSymbolOfTransfer(payrolldata::Type_SocPO_obj& notice) {
  // The answer is kept in the run, so one symbol serves all the transfers without their own, and
  // page 1 of the next print clears it.
  TRun& run = Run();
  if (!run.new_symbol.empty()) return run.new_symbol == "x" ? std::string() : run.new_symbol;
  if (run.asked) return {};
  // Set before the question, so that answering no also counts and the user is not asked again for
  // the next notice.
  run.asked = true;
  const std::string who = core::TrimSpaces(notice.ItemText("SP006")) + " " + core::TrimSpaces(notice.ItemText("SP008"));
  // Only the answer 6, yes, goes on to the input dialog.
  if (core::InformYesNo("Všem nezadaným stejný Nový VS?",
                        "Při převodu musí být zadán každému zaměstnanci Nový Variabilní symbol organizace.\r"
                        "Zaměstnanec " +
                            who + " nemá tento Nový VS zadán.\rChcete pro tisk všem, kteří VS nemají vyplněn nyní zadat?",
                        true) != 6)
    return {};
  bool ok = false;
  const std::string text = core::InputTextDialog("Zadejte Nový Variabilní symbol pro vybrané zaměstnance",
                                                 "Nový Variabilní symbol firmy", 10, ok);
  run.new_symbol = ok && !core::TrimSpaces(text).empty() ? core::TrimSpaces(text) : "x";
  return run.new_symbol == "x" ? std::string() : run.new_symbol;
}

// Each key placed by BuildOnzNoticeLayout has to be listed here for the same page, so a new field
// on the form needs an entry in both places.
void AddColumns(TExtKovraSes& job, int page) {
  static const char* const page1[] = {
      "SP002", "PSP01", "PSP11", "SP004", "SP026", "SP027", "SP006", "SP008", "SP009", "SP010", "SP005",
      "SP017", "SP018", "SP019", "SP020", "SP021", "SP049", "SP051", "SP052", "SP053", "SP054", "SP055",
      "SP056", "SP011", "SP007", "SP012", "SP013", "SP015", "SP022", "SP023", "SP024", "SP025", "SP050",
      "PSP04", "PSP03", "PSP13", "SP062", "SP029", "SP028", "_ZamMRAno", "_ZamMRNe", "SP040", "SP041", "SP033",
      "SP034", "SP035", "SP036", "SP037", "SP038", "SP039", "SP058", "SP059", "SP060", "SP061"};
  if (page == 1) {
    for (const char* c : page1) job.AddColumn(c, 1);
    return;
  }
  for (const char* c : {"vNDuN", "vNDrZ", "vNPCV", "vNalA", "vNalN", "vNVPA", "vNVPN", "vNDUP", "vNO1n", "vNO2n"})
    job.AddColumn(c, 1);
  // Twelve pairs with two-digit numbers, from vPO01 and vPD01 to vPO12 and vPD12.
  for (int k = 1; k <= 12; ++k) {
    const std::string kk = (k < 10 ? "0" : "") + std::to_string(k);
    job.AddColumn("vPO" + kk, 1);
    job.AddColumn("vPD" + kk, 1);
  }
  job.AddColumn("SP042", 1);
  job.AddColumn("SP003", 1);
}

std::unique_ptr<TONZ22KovraSes> CreateJob(payrolldata::TExtObjectListSocPO& list, int index_no) {
  TRun& run = Run();
  // The pages share one filter, made by whichever job comes first.
  if (!run.filter) run.filter = std::make_unique<tableview::TExtTableIndexFilter>();
  auto job = std::make_unique<TONZ22KovraSes>(*run.filter);
  run.list = &list;
  run.filter->AktIndexOL = index_no;
  // Counts the chosen index list and not the whole notice list, matching the index_no used to read
  // each record below.
  job->SetRecordCount(list.CountOf(index_no));
  // The list is looked up in the run at each call instead of being captured, so after the free the
  // callback gives empty text. The separate value keeps half-filled text from a refused item off
  // the page.
  job->ValueCallback = [index_no](int record, const std::string& key, int, std::string& text) {
    text.clear();
    std::string value;
    if (Run().list && OnzNoticeItemText(*Run().list, record, key, index_no, value)) text = value;
  };
  return job;
}

std::string TemplateFolder() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetPrintTemplateDir() : std::string("./PTS/");
}

struct Item {
  std::string key;
  int left, right;
  bool centred;
};

void Place(printtemplates::TptsSestava& t, int top, const Item& item) {
  using namespace printtemplates;
  // Items carry left and right edges, from which the width follows: SP002 from 381 to 420 is 39
  // wide. The height is 18 for every item.
  t.PlaceElementAt(2, item.left, top, item.right - item.left, 18,
                   TptsText_Promenna::CreateAligned(0, 0, 0, 0, "", 0, item.key, item.key,
                                                    static_cast<TAlignSet>(item.centred ? 4 : 1)));
}

}  // namespace

// Draws the page named in the run state, since the job calls it with nothing but the stream.
// Whoever prints must therefore set Run().page before BuildLayout.
void BuildOnzNoticeLayout(std::ostream& out) {
  using namespace printtemplates;
  const int page = Run().page;
  TptsSestava t("Přihláška - odhláška k nemocenskému pojištění");
  // The company's print shift moves the entire page, which lets the fields be lined up with the
  // form.
  t.SetOrigin(tax::CompanyPrintShift("p063"), tax::CompanyPrintShift("p064"));
  t.SetFont("Times New Roman", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  t.SetNewBodyOnNewPage();
  // The form's picture comes with the suite's data; a missing one leaves
  // the page without its background, never without its print.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    t.SetPageLabel(true, true, true, 0, 0, 826, 1169, sp->GetOnz22sImagePath(page));
  if (page == 1) {
    struct Row {
      int top;
      std::vector<Item> items;
    };
    const Row rows[] = {
        {75, {{"SP002", 381, 420, true}, {"SP004", 573, 685, true}}},
        {152, {{"PSP01", 25, 75, false}, {"PSP11", 81, 775, false}}},
        {211, {{"SP026", 176, 282, true}, {"SP027", 505, 654, true}}},
        {279,
         {{"SP006", 25, 260, false},
          {"SP008", 260, 400, false},
          {"SP009", 415, 521, false},
          {"SP010", 534, 635, true},
          {"SP005", 654, 775, true}}},
        {339, {{"SP017", 25, 400, false}, {"SP018", 415, 521, false}, {"SP013", 654, 680, true}}},
        {372,
         {{"SP020", 25, 336, false},
          {"SP049", 351, 400, false},
          {"SP019", 415, 521, false},
          {"SP021", 534, 557, true},
          {"SP011", 573, 775, false}}},
        {407, {{"SP051", 25, 400, false}, {"SP052", 415, 521, false}, {"SP012", 573, 775, false}}},
        {440,
         {{"SP054", 25, 336, false},
          {"SP056", 351, 400, false},
          {"SP053", 415, 521, false},
          {"SP055", 534, 557, true},
          {"SP015", 654, 680, true}}},
        {473, {{"SP007", 25, 775, false}}},
        {536, {{"SP022", 25, 400, false}, {"SP023", 415, 521, false}}},
        {571, {{"SP025", 25, 336, false}, {"SP050", 351, 400, false}, {"SP024", 415, 521, false}}},
        {633, {{"PSP04", 25, 486, false}, {"PSP03", 505, 635, true}, {"PSP13", 654, 775, true}}},
        {668,
         {{"SP028", 46, 73, true},
          {"SP029", 147, 177, true},
          {"_ZamMRAno", 418, 434, true},
          {"_ZamMRNe", 462, 478, true},
          {"SP062", 654, 775, true}}},
        {732, {{"SP040", 147, 177, true}, {"SP041", 301, 430, true}}},
        {793, {{"SP033", 25, 635, false}, {"SP058", 662, 682, true}}},
        {826, {{"SP034", 25, 400, false}, {"SP035", 415, 521, false}}},
        {860,
         {{"SP037", 25, 400, false},
          {"SP036", 415, 521, false},
          {"SP038", 534, 557, false},
          {"SP039", 573, 775, false}}},
        {917, {{"SP059", 382, 419, true}}},
        {950, {{"SP061", 25, 775, false}}},
        {984, {{"SP060", 25, 775, false}}},
    };
    // An item's place in the table is its row's top plus its own edges, in the same coordinates as
    // the background picture, so a changed picture needs changed numbers here.
    for (const Row& r : rows)
      for (const Item& i : r.items) Place(t, r.top, i);
  } else {
    t.SetSectionOption(2, nullptr, 0);
    Place(t, 58, {"vNDuN", 70, 101, true});
    Place(t, 58, {"vNDrZ", 201, 276, true});
    Place(t, 58, {"vNPCV", 329, 595, true});
    Place(t, 113, {"vNalA", 210, 226, true});
    Place(t, 113, {"vNalN", 255, 271, true});
    Place(t, 113, {"vNVPA", 517, 534, true});
    Place(t, 113, {"vNVPN", 562, 579, true});
    Place(t, 155, {"vNDUP", 70, 101, true});
    Place(t, 155, {"vNO1n", 201, 472, true});
    Place(t, 155, {"vNO2n", 512, 783, true});
    // Six lines, each holding two pairs: line k shows pair k on the left and k + 6 on the right.
    // For k = 4 the top is 252 + 69 = 321 and the pairs are 04 and 10; the zero is added only
    // below 10.
    for (int k = 1; k <= 6; ++k) {
      const int top = 252 + 23 * (k - 1);
      const std::string a = "0" + std::to_string(k);
      const std::string b = (k + 6 < 10 ? "0" : "") + std::to_string(k + 6);
      Place(t, top, {"vPO" + a, 22, 201, true});
      Place(t, top, {"vPD" + a, 201, 380, true});
      Place(t, top, {"vPO" + b, 420, 600, true});
      Place(t, top, {"vPD" + b, 600, 779, true});
    }
    Place(t, 430, {"SP042", 22, 82, true});
    Place(t, 430, {"SP003", 91, 209, true});
  }
  t.SaveToStream(out);
}

namespace {
namespace onz_items {

// One notice as its items on the form read it. "P067" strips what the
// form of a notice's kind leaves out.
struct Notice {
  payrolldata::Type_SocPO_obj& notice;
  payrolldata::Type_ParSocPO_obj* header;
  std::string_view key;
  int kind;
  bool strip;
  std::string& text;

  bool date() const {
    notice.ItemDateText(key, true, text, "D.M.RRRR");
    // A date that was not filled in is written as zeros, which the form shows as an empty field.
    if (text == "00.00.0000") text.clear();
    return true;
  }
  bool of_header() const {
    double value = 0;
    // Without a header the text stays empty, and the item still counts as answered.
    if (header) (void)header->GetItemByKey(key, text, value);
    text = core::TrimSpaces(text);
    return true;
  }
  bool small_scope(bool yes) const {
    const bool small = notice.Record().IsSmallScope();
    // The yes and no boxes call this with opposite arguments, so exactly one of them gets the X.
    text = small == yes ? "X" : "";
    return true;
  }
  // The kinds whose optional items are left blank, and only while the company flag is on.
  [[nodiscard]] bool strip_kind() const { return strip && IsOneOf(kind, {2, 3, 5, 6}); }
};

using Fn = bool (*)(const Notice&);

// The items the form answers itself instead of the notice's own.
constexpr auto kOwn = platform::MakeComputedItems<Fn>({
    {"SP003", [](const Notice& n) { return n.date(); }},
    {"SP004", [](const Notice& n) { return n.strip && IsOneOf(n.kind, {3, 5, 6}) ? true : n.date(); }},
    {"SP010", [](const Notice& n) { return n.date(); }},
    {"SP026", [](const Notice& n) { return n.date(); }},
    {"SP027", [](const Notice& n) { return n.strip && n.kind == 1 ? true : n.date(); }},
    {"SP041", [](const Notice& n) { return n.date(); }},
    {"PSP01", [](const Notice& n) { return n.of_header(); }},
    {"PSP03", [](const Notice& n) { return n.strip_kind() ? true : n.of_header(); }},
    {"PSP04", [](const Notice& n) { return n.of_header(); }},
    {"PSP11", [](const Notice& n) { return n.of_header(); }},
    {"PSP13", [](const Notice& n) { return n.of_header(); }},
    {"SP062",
     [](const Notice& n) {
       double value = 0;
       (void)n.notice.GetItemByKey(n.key, n.text, value);
       n.text = core::TrimSpaces(n.text);
       // The notice's own symbol wins; only a transfer (kind 6) without one falls back to the
       // symbol asked for the run.
       if (n.kind == 6 && n.text.empty()) n.text = NewSymbolOfTransfer(n.notice);
       return true;
     }},
    {"_ZamMRAno", [](const Notice& n) { return n.small_scope(true); }},
    {"_ZamMRNe", [](const Notice& n) { return n.small_scope(false); }},
});

// The notice's own items as the form writes them.
constexpr auto kWritten = platform::MakeComputedItems<void (*)(const Notice&)>({
    {"SP019", [](const Notice& n) { n.text = SpacedPostcode(n.text); }},
    {"SP024", [](const Notice& n) { n.text = SpacedPostcode(n.text); }},
    {"SP036", [](const Notice& n) { n.text = SpacedPostcode(n.text); }},
    {"SP005", [](const Notice& n) { n.text = GroupedBirthNumber(n.text); }},
    {"SP059",
     [](const Notice& n) {
       if (n.kind == 1 && core::TrimSpaces(n.text) == "0") n.text.clear();
     }},
});

}  // namespace onz_items
}  // namespace

// Returns false when the row has no notice or the item is unknown; a blank field is a success with
// empty text. The order matters: the form's own answers end the search, and the optional items are
// blanked only after reading and reshaping.
bool OnzNoticeItemText(payrolldata::TExtObjectListSocPO& list, int row, std::string_view key, int index_no,
                       std::string& text) {
  text.clear();
  payrolldata::Type_SocPO_obj* notice = payrolldata::SocPOOldRecordAt(list, row, index_no);
  if (!notice) return false;
  const onz_items::Notice n{*notice, list.Parameters(), key, notice->Record().Kind(), CompanyFlag("P067"), text};
  if (const auto* item = onz_items::kOwn.Find(key)) return item->fn(n);
  double value = 0;
  if (!notice->GetItemByKey(key, text, value)) return false;
  if (const auto* item = onz_items::kWritten.Find(key)) item->fn(n);
  static const char* const optional[] = {"SP007", "SP012", "SP013", "SP015", "SP017", "SP018", "SP019",
                                         "SP020", "SP021", "SP049", "SP051", "SP052", "SP053", "SP054",
                                         "SP055", "SP056", "SP022", "SP023", "SP024", "SP025", "SP050",
                                         "SP029", "SP033", "SP034", "SP035", "SP036", "SP037", "SP038",
                                         "SP039", "SP058", "SP042", "SP059", "SP060", "SP061"};
  // With the flag on, a notice of kind 2 prints SP006 but leaves SP007 empty, since only the
  // latter is in the list.
  if (n.strip_kind())
    for (const char* o : optional)
      if (key == o) text.clear();
  return true;
}

void PrintOnzNoticePage1(QWidget*, payrolldata::TExtObjectListSocPO& list, int index_no) {
  TRun& run = Run();
  run.page = 1;
  // Clears what an earlier print left. The old page 2 job goes before page 1 is replaced, as it
  // points to that page's output, and the symbol question may be put again.
  run.page1_output = nullptr;
  run.page2.reset();
  run.new_symbol.clear();
  run.asked = false;
  run.page1 = CreateJob(list, index_no);
  TONZ22KovraSes& job = *run.page1;
  job.BeginProgress("Oznámení o nástupu do zaměstnání", 60);
  AddColumns(job, 1);
  job.ProgressInitialized();
  job.SetOutputFile(TemplateFolder() + "ONZ22S1.pts");
  // The layout can be built only now that the page number is set and the columns are added.
  job.BuildLayout();
  job.PublishColumnNames();
  // Kept for page 2, which joins its pages to this output; the page 1 job therefore stays in the
  // run until the free.
  run.page1_output = job.Execute(true);
}

void PrintOnzNoticePage2(QWidget*, payrolldata::TExtObjectListSocPO& list, int index_no) {
  TRun& run = Run();
  run.page = 2;
  run.page2 = CreateJob(list, index_no);
  TONZ22KovraSes& job = *run.page2;
  // Has to be set before Execute, or the job would have no page 1 output to join. If page 1 was
  // not printed, the pointer is null and nothing is taken over.
  job.page1_output = run.page1_output;
  job.BeginProgress("Oznámení o nástupu do zaměstnání, strana2", 60);
  AddColumns(job, 2);
  job.ProgressInitialized();
  job.SetOutputFile(TemplateFolder() + "ONZ22S2.pts");
  job.BuildLayout();
  job.PublishColumnNames();
  (void)job.Execute(false);
}

// Goes backwards through what depends on what: page 2 points to page 1's output, and both jobs
// refer to the filter. Calling it with nothing printed does no harm, since resetting empty
// pointers has no effect. The notice list is only forgotten, not deleted.
void FreeOnzNoticeJobs() {
  TRun& run = Run();
  run.page2.reset();
  run.page1_output = nullptr;
  run.page1.reset();
  run.filter.reset();
  run.list = nullptr;
}

}  // namespace pel::filings

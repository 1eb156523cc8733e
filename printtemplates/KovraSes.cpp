#include "printtemplates/KovraSes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <sstream>
#include <stdexcept>

#include "core/app/current_user.h"
#include "core/app/message_box.h"
#include "core/progress/TShowObject.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "printtemplates/MemberPacker.h"
#include "payrolldata/accounting/translated_texts.h"
#include "platform/state/process_state.h"
#include "reportengine/definition/ExportPasswords.h"
#include "reportengine/definition/PrintContext.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/run/DesignSwitches.h"
#include "reportengine/run/TSestava.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::printtemplates {

using reportengine::TSestError;
using reportengine::TStepDir;
using reportengine::TStepResult;

IReportMemberSet::~IReportMemberSet() = default;

void IReportMemberSet::SetHeaderEntries(std::span<const TMemberHeaderEntry> entries) {
  for (const TMemberHeaderEntry& e : entries) SetHeaderEntry(e.name, e.value);
}

void IReportMemberSet::ExpectMembers(std::size_t, std::size_t) {}

std::string IReportMemberSet::PackSharedStream(std::shared_ptr<const std::string> page,
                                               const core::TKnownSameAsBefore&) {
  return PackStream(*page);
}

std::size_t IReportMemberSet::AddPackedMember(const std::string& page) {
  std::string member = PackStream(page);
  const std::size_t size = member.size();
  AddMember(std::move(member));
  return size;
}

namespace {
TMemberSetFactory& InstalledMemberSetFactory() {
  static TMemberSetFactory factory;
  return factory;
}
}  // namespace

TMemberSetFactory SetMemberSetFactory(TMemberSetFactory factory) {
  std::swap(factory, InstalledMemberSetFactory());
  return factory;
}
const TMemberSetFactory& MemberSetFactory() { return InstalledMemberSetFactory(); }

namespace {
// The job's translation for the engine while a translated preview runs.
class TJobTranslator final : public reportengine::ITextTranslator {
 public:
  explicit TJobTranslator(TExtKovraSes& job) : job_(job) {}
  std::string Translate(const std::string& text, int language) override {
    std::string t = job_.TranslateReportText(text, language);
    return t == text ? std::string() : t;
  }

 private:
  TExtKovraSes& job_;
};

// Takes the engine's translation off whatever way the preview loop ends.
struct TTranslatorReset {
  ~TTranslatorReset() { reportengine::SetTextTranslator(nullptr, 0); }
};
}  // namespace


namespace {
// A value of the kinds blank at zero shows nothing when it is all zeros,
// spaces and separators.
// The characters are told by a table: a month's payslip tests a hundred
// cells a row, most of them a zero in some places.
constexpr auto kZeroCellChars = [] {
  std::array<bool, 256> chars{};
  for (const unsigned char c : {' ', ',', '.', '0'}) chars[c] = true;
  return chars;
}();
[[gnu::always_inline]] inline bool ValueIsZero(std::string_view value) {
  for (const char c : value)
    if (!kZeroCellChars[static_cast<unsigned char>(c)]) return false;
  return true;
}
}  // namespace

bool ColumnValueIsZero(std::string_view value) { return ValueIsZero(value); }

bool ColumnKindFormats(int kind) { return kind == 3 || kind == 4 || kind == 7; }

namespace {
// A value copied as it is: a month's rows copy every cell into its
// caption, two of three of a payslip's cells are empty, and the caption
// keeps its room from one row to the next, so a copy is an append to a
// cleared text rather than a replacement of the one before.
[[gnu::always_inline]] inline void CopyColumnValue(std::string_view value, std::string& out) {
  out.clear();
  if (!value.empty()) out.append(value.data(), value.size());
}

// A cell copied over the caption its column had in the row before: the
// same column of the next payslip mostly holds a text as long or longer
// (the same label, a figure of as many digits, an empty cell), and a text
// no longer than the one there is written over it and cut in line, with
// no call into the string. A longer one is copied as any other.
[[gnu::always_inline]] inline void CopyCellOver(std::string_view value, std::string& out) {
  const std::size_t n = value.size();
  if (n == 0) {
    out.clear();  // two of three cells
  } else if (n <= out.size()) {
    core::CopyShortBytes(out.data(), value.data(), n);
    out.erase(n);
  } else {
    out.assign(value.data(), n);
  }
}

// FormatColumnValueInto, written where a row's cells are formatted.
[[gnu::always_inline]] inline void FormatInto(std::string_view value, int kind, std::string& out) {
  switch (kind) {
    case 3: core::InsertThousandsSpacesInto(value, out); return;
    case 4:
      if (ValueIsZero(value)) out.clear();
      else CopyColumnValue(value, out);
      return;
    case 7:
      if (ValueIsZero(value)) out.clear();
      else core::InsertThousandsSpacesInto(value, out);
      return;
    default: CopyColumnValue(value, out); return;
  }
}
}  // namespace

void FormatColumnValueInto(std::string_view value, int kind, std::string& out) { FormatInto(value, kind, out); }

namespace {
// Whether the grouping gives a text back as it is: no space it starts with
// to drop, and too few characters for a whole part of four digits.
bool GroupingKeeps(const std::string& text) { return text.size() <= 3 && (text.empty() || text.front() != ' '); }

// A whole number (digits after an optional minus), as most figures of a
// row are written, grouped where it lies as InsertThousandsSpacesInto
// groups it: the digits move right by the spaces they take, from the last
// one, so no copy is made. False, and the text untouched, for any other.
bool GroupWholeInPlace(std::string& text) {
  const std::size_t size = text.size();
  const std::size_t first = size > 0 && text[0] == '-' ? 1 : 0;
  if (first == size) return false;
  for (std::size_t i = first; i < size; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  const std::size_t spaces = (size - first - 1) / 3;
  if (spaces == 0) return true;
  text.resize(size + spaces);
  char* const d = text.data();
  std::size_t from = size, to = size + spaces, run = 0;
  while (from > first) {
    d[--to] = d[--from];
    if (++run == 3 && from > first) {
      d[--to] = ' ';
      run = 0;
    }
  }
  return true;
}

// FormatColumnValueInPlace, written where a row's cells are formatted: a
// month's payslip formats a hundred cells, most of them blank or a short
// figure that the kind leaves alone or blanks.
[[gnu::always_inline]] inline void FormatInPlace(std::string& text, int kind, std::string& scratch) {
  switch (kind) {
    case 4:
      if (ValueIsZero(text)) text.clear();
      return;
    case 7:
      if (ValueIsZero(text)) {
        text.clear();
        return;
      }
      [[fallthrough]];
    case 3:
      if (GroupingKeeps(text) || GroupWholeInPlace(text)) return;
      // Grouped from a copy: the grouping writes its text over its room.
      scratch.assign(text);
      core::InsertThousandsSpacesInto(scratch, text);
      return;
    default: return;
  }
}
}  // namespace

void FormatColumnValueInPlace(std::string& text, int kind, std::string& scratch) { FormatInPlace(text, kind, scratch); }

bool IsPlainLoginName(const std::string& login) {
  if (login.empty() || login.front() == '.') return false;
  for (unsigned char c : login)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|')
      return false;
  return true;
}

namespace {

// The running program's file name without folder and extension.
std::string ProgramName() {
  const auto& args = base::CommandLine();
  std::string path = args.empty() ? std::string("Pelmora") : args.front();
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string::npos) path.erase(0, slash + 1);
  const auto dot = path.rfind('.');
  if (dot != std::string::npos && dot > 0) path.erase(dot);
  return path;
}

// Each user has a template file of their own, named after the login; a
// login that could reach another folder names no file, and the job falls
// back to the program's name.
std::string TemplateBaseName(const std::string& program_name) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  auto facts = core::CurrentUserFacts();
  if (!facts && sp && params::LoadLoggedInUser(15)) facts = core::CurrentUserFacts();
  if (facts) {
    const std::string login = core::TrimSpaces(facts->Login);
    if (IsPlainLoginName(login)) return login + (sp ? sp->GetLegacyCompanySuffix(true) : std::string());
  }
  return program_name + (sp ? sp->GetCompanyNumberText() : std::string());
}

const char* ErrorName(TSestError e) {
  switch (e) {
    case TSestError::seClose: return "seClose";
    case TSestError::seNeniTiskarna: return "seNeniTiskarna";
    case TSestError::sePreruseno: return "sePreruseno";
    case TSestError::seCteniPredlohy: return "seCteniPredlohy";
    case TSestError::seUkladaniPredlohy: return "seUkladaniPredlohy";
    case TSestError::seWriteFile: return "seWriteFile";
    case TSestError::seBusy: return "seBusy";
    case TSestError::seJina: return "seJina";
    default: return nullptr;
  }
}

}  // namespace

bool InterleaveReportPages(reportengine::TSestVystup* prepared, reportengine::TSestVystup* output) {
  if (!prepared || !output || prepared->PageCount() == 0) return true;
  // Pages that move are whole: a page kept packed is known by its place.
  prepared->UnpackKeptPages();
  output->UnpackKeptPages();
  const bool own_backgrounds = !output->backgrounds.empty();
  const bool prepared_backgrounds = !prepared->backgrounds.empty();
  if (own_backgrounds)
    for (auto& page : output->pages) page->background_index = 0;
  auto& pages = output->pages;
  for (std::size_t i = 0; i < prepared->pages.size(); ++i) {
    const std::size_t at = 2 * i;
    if (at > pages.size()) {
      core::ShowInfoBox("Interní chyba napojení sestav...strana( " + std::to_string(i) + ") !", 'E');
      continue;
    }
    auto page = std::move(prepared->pages[i]);
    if (prepared_backgrounds) page->background_index = 1;
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), std::move(page));
  }
  if (prepared_backgrounds) output->backgrounds.push_back(prepared->backgrounds.front());
  prepared->pages.clear();
  return true;
}

bool JoinPagePairs(reportengine::TSestVystup* prepared, reportengine::TSestVystup* output) {
  if (!prepared || !output || prepared->PageCount() == 0) return true;
  prepared->UnpackKeptPages();
  output->UnpackKeptPages();
  // Every page gets an explicit picture: its own output's, or -2 for none,
  // since the joined output holds the pictures of both.
  const int own_count = static_cast<int>(output->backgrounds.size());
  for (auto& page : output->pages) {
    const int bi = page->background_index;
    if (own_count == 0) page->background_index = -2;
    else if (own_count < 2 || bi < 0 || bi >= own_count) page->background_index = bi == -2 ? -2 : 0;
  }
  const int their_count = static_cast<int>(prepared->backgrounds.size());
  for (auto& page : prepared->pages) {
    const int bi = page->background_index;
    if (their_count == 0 || bi == -2) page->background_index = -2;
    else if (their_count >= 2 && bi >= 0 && bi < their_count) page->background_index = own_count + bi;
    else page->background_index = own_count;
  }
  for (const auto* picture : prepared->backgrounds) output->backgrounds.push_back(picture);
  for (auto& kept : prepared->kept_backgrounds) output->kept_backgrounds.push_back(std::move(kept));
  if (!output->print_background && prepared->print_background) {
    output->print_background = true;
    output->background_rect = prepared->background_rect;
  }
  auto& pages = output->pages;
  for (std::size_t i = 0; i < prepared->pages.size(); ++i) {
    const std::size_t at = 3 * (i / 2) + i % 2;
    if (at > pages.size()) {
      core::ShowInfoBox("Interní chyba napojení sestav...strana( " + std::to_string(i) + ") !", 'E');
      continue;
    }
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), std::move(prepared->pages[i]));
  }
  prepared->pages.clear();
  prepared->backgrounds.clear();
  prepared->kept_backgrounds.clear();
  return true;
}

// ---- construction ----------------------------------------------------------------

TExtKovraSes::TExtKovraSes(TLayoutBuilder builder, tableview::TExtTableIndexFilter* filter, bool owned)
    : filter_(filter) {
  if (owned) owned_filter_.reset(filter);
  row_mode_ = filter == nullptr;
  if (row_mode_) rows_ = std::make_unique<core::TRadkySloupceSes>();
  InitJob(std::move(builder));
}

TExtKovraSes::~TExtKovraSes() {
  EndSubProgress();
  EndProgress();
}

std::unique_ptr<TExtKovraSes> TExtKovraSes::CreateFull(int keep_marked, int include_status30,
                                                       TLayoutBuilder builder, const TFilterFactory& filter_class,
                                                       const core::TItemFilter& load_filter,
                                                       const core::TItemCompare& compare, int sort_number) {
  if (!filter_class) return CreateForRows(std::move(builder));
  auto filter = filter_class();
  if (!(sort_number < 0 && !compare)) {
    filter->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    auto& list = *filter->EOLKmen;
    list.KeepStatus30 = include_status30 == 1;
    list.KeepCancelled = keep_marked != 0;
    (void)list.Load(load_filter);
    if (compare) list.SortWithCompare(compare, -1, true);
    else list.SortByIndex(sort_number, -1, true);
  }
  return std::unique_ptr<TExtKovraSes>(new TExtKovraSes(std::move(builder), filter.release(), true));
}

std::unique_ptr<TExtKovraSes> TExtKovraSes::CreateForRows(TLayoutBuilder builder) {
  return std::unique_ptr<TExtKovraSes>(new TExtKovraSes(std::move(builder), nullptr, false));
}

std::unique_ptr<TExtKovraSes> TExtKovraSes::CreateWithFilter(TLayoutBuilder builder,
                                                             tableview::TExtTableIndexFilter& filter) {
  filter.ResetAliases();
  return std::unique_ptr<TExtKovraSes>(new TExtKovraSes(std::move(builder), &filter, false));
}

std::unique_ptr<TExtKovraSes> TExtKovraSes::CreateForTable(const TFilterFactory& filter_class,
                                                           TLayoutBuilder builder) {
  auto filter = filter_class ? filter_class() : nullptr;
  return std::unique_ptr<TExtKovraSes>(new TExtKovraSes(std::move(builder), filter.release(), true));
}

void SaveExportPasswordsToParameters(const std::string& pdf, const std::string& zip) {
  params::TParam* param = params::CompanyParamsOrNull();
  std::unique_ptr<params::TParam> own;
  if (!param) {
    own = params::TParam::Open();
    param = own.get();
  }
  if (!param) return;
  const base::TReadLockResult read = param->ReadRecord(true);
  if (read == base::TReadLockResult::NotRead) {
    param->Unlock();
    core::ShowInfoBox("Nelze uložit, chyba čtení dat.", 'W');
    return;
  }
  if (read != base::TReadLockResult::Read) {
    param->Unlock();
    core::ShowInfoBox("Nelze uložit hesla, parametry právě někdo edituje.", 'W');
    return;
  }
  // The texts say what failed, never the passwords themselves.
  if (!param->SetItemByKey("P327", core::TrimSpaces(pdf)) || !param->SetItemByKey("P328", core::TrimSpaces(zip)) ||
      !param->WriteRecord(true)) {
    param->Unlock();
    core::ShowInfoBox("Chyba zápisu dat.", 'W');
  }
}

void TExtKovraSes::InitJob(TLayoutBuilder builder) {
  output_file_set_ = false;
  program_name_ = ProgramName();
  const std::string base = TemplateBaseName(program_name_);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // The page header and footer show the processing period and who printed;
  // with no company loaded the context of the last company stays.
  if (sp && params::CompanyParamsOrNull()) {
    const auto facts = core::CurrentUserFacts();
    const std::string user = facts ? facts->First + " " + facts->Last : std::string();
    reportengine::SetPrintContext(sp->GetYear(), sp->GetMonth(), user);
    params::TParam& param = *params::CompanyParamsOrNull();
    reportengine::SetExportPasswords(param.ItemText("P327"), param.ItemText("P328"));
    reportengine::SetExportPasswordsSaveHook(&SaveExportPasswordsToParameters);
  }
  report_dir_ = sp ? sp->GetPrintTemplateDir() : std::string("./");
  report_file_ = base + ".pts";
  named_columns_ = false;
  current_ = 0;

  report_ = std::make_unique<reportengine::TSestava>();
  report_->SetReportDir(report_dir_);
  report_->SetReportName(report_file_);
  report_->OnGetData = [this](reportengine::TSestava& r) { FillReportRow(r); };
  report_->OnStepData = [this](reportengine::TSestava&, TStepDir d) { return StepRecord(d); };
  // The two only step through the records and fill the row's captions.
  report_->row_events_fill_fields_only = true;
  report_->output_hook = [this](reportengine::TSestVystup& o) { (void)TakeOverOutput(o); };
  report_->Popis = "Tisková úloha KOVRA-PRAVEL";
  report_->IniFileName = "SestDLL.ini";
  report_->ExportLanguage = reportengine::TSestLanguage::slUndefined;
  report_->print_own_background = false;
  report_->IsStored = false;
  report_->ReportDirIgnore = false;

  fixed_count_ = 0;
  builder_ = std::move(builder);
  main_bar_ = nullptr;
  step_total_ = 1;
  step_counter_ = 0;
}

void TExtKovraSes::Reinit(TLayoutBuilder builder) {
  report_.reset();
  ResetColumns();
  if (row_mode_ && !rows_) rows_ = std::make_unique<core::TRadkySloupceSes>();
  record_keys_.clear();
  record_key_logged_.clear();
  InitJob(std::move(builder));
}

// ---- progress --------------------------------------------------------------------

void TExtKovraSes::BeginProgress(const std::string& title, int steps) {
  auto& show = core::ShowObject();
  show.AddBar(main_bar_);
  if (!main_bar_) return;
  show.SetWindowAndBarText(main_bar_, title);
  show.SetBarRange(main_bar_, 0, steps);
  step_total_ = steps;
}

void TExtKovraSes::ProgressInitialized() {
  if (!main_bar_) return;
  auto& show = core::ShowObject();
  show.SetBarText(main_bar_, "Inicializace OK");
  show.SetBarPosition(main_bar_, step_counter_ + (step_total_ - step_counter_) / 3);
}

void TExtKovraSes::BeginSubProgress(const std::string& caption, int minimum, int maximum) {
  auto& show = core::ShowObject();
  if (!sub_bar_) show.AddBar(sub_bar_);
  if (!sub_bar_) return;
  show.SetBarText(sub_bar_, caption);
  show.SetBarRange(sub_bar_, minimum, maximum);
}

void TExtKovraSes::SubProgressStep(const std::string& caption, int position) {
  if (!sub_bar_) return;
  core::ShowObject().SetBarText(sub_bar_, caption);
  core::ShowObject().SetBarPosition(sub_bar_, position);
}

bool TExtKovraSes::SubProgressShown() const { return sub_bar_ != nullptr && sub_bar_->Handle != 0; }

void TExtKovraSes::SubProgressStep(int position) {
  if (sub_bar_) core::ShowObject().SetBarPosition(sub_bar_, position);
}

void TExtKovraSes::EndSubProgress() {
  if (sub_bar_) core::ShowObject().RemoveBar(sub_bar_);
}

void TExtKovraSes::EndProgress() {
  if (main_bar_) core::ShowObject().RemoveBar(main_bar_);
}

// ---- columns -----------------------------------------------------------------------

void TExtKovraSes::ColumnProgress(const std::string& text) {
  if (!main_bar_) return;
  core::ShowObject().SetBarText(main_bar_, text);
  core::ShowObject().SetBarPosition(main_bar_, step_counter_);
  ++step_counter_;
}

void TExtKovraSes::AddColumn(const std::string& name, int kind) {
  const auto attr = static_cast<std::uint8_t>(kind);
  if (row_mode_) rows_->AddColumn(name, attr);
  else filter_->AddColumn(name, attr);
  ColumnProgress("Sloupec: " + name);
}

void TExtKovraSes::AddColumnById(int item_number, int kind) {
  const std::string name = core::DefaultColumnName(static_cast<std::uint16_t>(item_number));
  const auto attr = static_cast<std::uint8_t>(kind);
  if (row_mode_) rows_->AddColumn(name, attr);
  else filter_->AddColumn(name, attr);
  ColumnProgress("Sloupec #" + std::to_string(item_number));
}

void TExtKovraSes::AddNamedColumn(const std::string& name, const std::string& source, int kind) {
  const auto attr = static_cast<std::uint8_t>(kind);
  if (row_mode_) rows_->AddColumnWithAlias(name, source, attr);
  else filter_->AddColumnWithAlias(name, source, attr);
  named_columns_ = true;
}

void TExtKovraSes::ResetColumns() {
  columns_resolved_ = false;
  run_kinds_read_ = false;
  ForgetMadeRows();
  if (row_mode_) rows_.reset();
  else if (filter_) filter_->ResetAliases();
}

int TExtKovraSes::ColumnCount() const {
  if (row_mode_) return rows_ ? rows_->ColumnCount() : 0;
  return filter_ ? filter_->ColumnCount() : 0;
}

std::string TExtKovraSes::ColumnName(int index) const {
  if (row_mode_) return rows_ ? rows_->GetColumnName(index) : std::string();
  std::string name;
  if (filter_) filter_->ColumnName(index, name);
  return name;
}

int TExtKovraSes::ColumnKind(int index) const {
  if (row_mode_) return rows_ ? rows_->GetColumnAttr(index) : 0;
  return filter_ ? filter_->ColumnAttr(index) : 0;
}

std::string TExtKovraSes::ColumnSource(int index) const {
  std::string source;
  if (row_mode_) {
    if (rows_) source = rows_->Columns().GetAlias(index);
  } else if (filter_) {
    filter_->ColumnAlias(index, source);
  }
  return source.empty() ? ColumnName(index) : source;
}

void TExtKovraSes::BuildRowTable() {
  if (row_mode_ || !filter_) return;
  ForgetMadeRows();
  rows_ = std::make_unique<core::TRadkySloupceSes>(named_columns_
                                                       ? core::TRadkySloupceSes::CreateWithColumns(filter_->Columns())
                                                       : core::TRadkySloupceSes::CreateWithColumnAliases(filter_->Columns()));
  row_mode_ = true;
}

int TExtKovraSes::FilterView() const { return filter_ ? filter_->AktIndexOL : -1; }

void TExtKovraSes::KeyRecordsByView(tableview::TExtTableIndexFilter* view) {
  if (row_mode_ && !owned_filter_) filter_ = view;
}

void TExtKovraSes::CollectRows(int view) {
  if (!filter_ || !rows_) return;
  const int count = filter_->RowCount(view);
  const int columns = ColumnCount();
  for (int r = 0; r < count; ++r) {
    rows_->NewItem();
    for (int c = 0; c < columns; ++c) {
      double value = 0;
      std::string text;
      filter_->GetRowItemByKey(r, ColumnSource(c), view, value, text);
      rows_->AddCell(text);
    }
    rows_->CommitItem();
  }
}

void TExtKovraSes::MakeRowsAsLaidOut(int count, TRowMaker make) {
  ForgetMadeRows();
  if (!rows_ || !make) return;
  row_maker_ = std::move(make);
  made_count_ = std::max(count, 0);
}

void TExtKovraSes::ForgetMadeRows() {
  row_maker_ = nullptr;
  made_count_ = 0;
  made_record_ = -1;
  made_row_.reset();
  made_row_failed_ = false;
}

const core::TRadkySloupceSes* TExtKovraSes::TableOf(int record, int& at) {
  at = record;
  if (!row_maker_) return rows_.get();
  at = 0;
  if (made_record_ != record || !made_row_) {
    // The row before goes first: only the record laid out is held. Its
    // table is kept for the next record.
    if (made_row_) made_row_->Clear();
    else made_row_ = std::make_unique<core::TRadkySloupceSes>();
    made_record_ = record;
    // A record outside the rows reads as the row table's end does.
    if (record >= 0 && record < made_count_ && !row_maker_(record, *made_row_)) made_row_failed_ = true;
  }
  return made_row_.get();
}

int TExtKovraSes::GetRecordCount(int view) {
  int count = fixed_count_;
  if (count == 0 && row_maker_ && rows_) count = made_count_;
  if (count == 0 && rows_ && rows_->Count() > 0) count = rows_->Count();
  if (count == 0 && filter_ && !rows_) count = filter_->RowCount(view);
  report_->MaxRecords = count;
  return count;
}

void TExtKovraSes::GetColumnValue(int record, int column, std::string& text, int view) {
  text.clear();
  const std::string source = ColumnSource(column);
  double value = 0;
  int at = record;
  if (source.rfind("AA", 0) == 0) {
    const int number = core::ColumnNumberFromName(source);
    if (NumberedCallback) NumberedCallback(record, number, 0, text, view);
    else if (rows_) text = TableOf(record, at)->GetCellText(at, column);
    else if (filter_ && VariantValues) {
      records::ItemVariant variant;
      filter_->GetRowItemVariant(record, number, view, variant, text, 0, 0);
    } else if (filter_) {
      filter_->GetRowItemByCode(record, source, view, value, text, 0, number);
    }
    return;
  }
  if (ValueCallback) ValueCallback(record, source, view, text);
  else if (rows_) text = TableOf(record, at)->GetCellText(at, column);
  else if (filter_) filter_->GetRowItemByKey(record, source, view, value, text);
}

void TExtKovraSes::PublishColumnNames() {
  std::vector<std::string> names = report_->field_names;
  for (int i = 0; i < ColumnCount(); ++i) names.push_back(ColumnName(i));
  report_->SetFieldNames(names);
}

void TExtKovraSes::SetParameter(int number, const std::string& text) {
  if (number < 0) return;
  auto& params = report_->Parametry;
  if (static_cast<int>(params.size()) <= number) params.resize(static_cast<std::size_t>(number) + 1);
  params[static_cast<std::size_t>(number)] = text;
}

// ---- layout and output ----------------------------------------------------------------

void TExtKovraSes::SetOutputFile(const std::string& path) {
  const std::filesystem::path p(path);
  std::string folder = p.parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  report_dir_ = folder.empty() ? std::string("./") : folder;
  report_file_ = p.filename().string();
  output_file_set_ = true;
  if (report_) {
    report_->SetReportDir(report_dir_);
    report_->SetReportName(report_file_);
  }
}

void TExtKovraSes::BuildLayout() {
  auto& show = core::ShowObject();
  if (main_bar_) {
    show.SetBarText(main_bar_, "Zpracování PTS");
    show.SetBarPosition(main_bar_, step_counter_ + 2 * ((step_total_ - step_counter_) / 3));
  }
  struct Finish {
    TExtKovraSes& job;
    ~Finish() {
      if (job.main_bar_) {
        core::ShowObject().SetBarText(job.main_bar_, "Konec zpracování");
        core::ShowObject().SetBarPosition(job.main_bar_, job.step_total_);
      }
    }
  } finish{*this};
  if (!output_file_set_) {
    std::error_code ec;
    std::filesystem::create_directories(report_dir_, ec);
  }
  // The builder writes into memory and the file is replaced whole, so a
  // builder that fails half way never leaves a cut-off template behind.
  std::ostringstream text;
  if (builder_) builder_(text);
  if (!reportengine::WriteReportFile(TemplatePath(), text.str()))
    throw std::runtime_error("Nelze zapsat soubor předlohy " + TemplatePath());
}

reportengine::TSestVystup* TExtKovraSes::Execute(bool render_only) {
  if (!Force && GetRecordCount(FilterView()) <= 0) {
    EndProgress();
    core::ShowInfoBox("Pro sestavu nejsou data ... sestava nebude vytvořena !", 'I');
    return nullptr;
  }
  EndProgress();
  if (render_only) {
    if (report_->Generate() != TSestError::seOK || !report_->output || made_row_failed_) return nullptr;
    (void)TakeOverOutput(*report_->output);
    report_->PrepareOutput();
    return report_->output.get();
  }
  if (reportengine::DesignInsteadOfPreview(*report_)) return report_->output.get();
  TJobTranslator translator(*this);
  TTranslatorReset reset;
  reportengine::SetTextTranslator(nullptr, 0);
  report_->preview_language = 0;
  for (;;) {
    report_->regeneration_done = true;
    (void)report_->PreviewDefault();
    // The designer's option may have been switched on in the preview.
    if (reportengine::DesignInsteadOfPreview(*report_)) break;
    // The preview clears the mark when the user asks for another language.
    if (report_->regeneration_done) break;
    reportengine::SetTextTranslator(&translator, report_->preview_language);
  }
  return report_->output.get();
}

bool TExtKovraSes::RenderPageByPage(const std::function<bool(const reportengine::TSestVystup&, int)>& take) {
  // Once a record could not be made no page goes out any more, and the
  // run answers false.
  const auto take_made = [&](const reportengine::TSestVystup& output, int page) {
    return !made_row_failed_ && take(output, page);
  };
  if (report_->GeneratePageByPage(take_made) != TSestError::seOK || !report_->output || made_row_failed_)
    return false;
  report_->PrepareOutput();
  return true;
}

std::string TExtKovraSes::TranslateReportText(const std::string& text, int language) {
  if (language <= 0 || !filter_) return text;
  if (!language_strings_) {
    language_strings_ = std::make_unique<payrolldata::TExtObjectListLangStr>();
    if (language_strings_->Load(nullptr) != core::LoadResult::Loaded) language_strings_->Clear();
  }
  if (language_strings_->Count() == 0 && language <= 3) return text;
  std::string t = payrolldata::Translate(*language_strings_, text, language == 4 ? 0 : language);
  return t.empty() ? text : t;
}

void TExtKovraSes::AllowSaveToEmployeeDocuments(bool flag) { report_->document_storing_allowed = flag; }
void TExtKovraSes::SuppressEmployeeOutputs(bool flag) { report_->document_storing_withheld = flag; }

bool TExtKovraSes::SaveToQjfFileSet(std::unique_ptr<IReportMemberSet>& set, const TMemberSetFactory& create,
                                    int mode) {
  if (!Force && GetRecordCount(FilterView()) <= 0) {
    EndProgress();
    core::ShowInfoBox("Pro sestavu nejsou žádná data ... sestava nebude vytvořena !", 'I');
    return false;
  }
  if (!set) {
    const TMemberSetFactory& make = create ? create : MemberSetFactory();
    if (make) set = make();
  }
  if (!set) {
    EndProgress();
    return false;
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const int month = sp ? sp->GetMonth() : 0;
  const int year = sp ? sp->GetYear() % 100 : 0;
  set->SetHeaderEntry("Mes", core::IntToStrPadLeft("0", month, 2) + core::IntToStrPadLeft("0", year, 2));
  // A member a record, three entries each: the header's room is made once
  // rather than grown (and copied) a dozen times through the month.
  set->ExpectMembers(static_cast<std::size_t>(std::max(GetRecordCount(FilterView()), 0)), 3);

  auto& show = core::ShowObject();
  const bool background = (mode == 1 || mode == 'Q' || mode == 'R' || mode == 'U') && !report_->print_own_background;
  bool background_ready = false;
  bool failed = false, stopped = false;
  int written = 0;
  // Member n is page n drawn as a metafile and packed; the page's elements
  // are freed right after, so that the month never sits in memory whole.
  // The packing runs beside the layout of the pages after it (in line where
  // the program has one processor); the set gets the members and their
  // entries in page order all the same.
  IReportMemberSet& members_set = *set;
  TMemberPacker packer(
      [&members_set](const std::shared_ptr<const std::string>& page, const core::TKnownSameAsBefore& known) {
        return page->empty() ? std::string() : members_set.PackSharedStream(page, known);
      },
      // A member's three entries are named in texts kept from member to
      // member rather than made anew for each, and go to the set together.
      [&, number = std::string(), in = std::string(), at = std::string(), od = std::string()](
          int n, std::string member, std::string key) mutable {
        static const std::string preparing = "Příprava souborů", blank = " ";
        if (main_bar_) {
          show.SetBarText(main_bar_, preparing);
          show.SetBarPosition(main_bar_, n);
        }
        members_set.AddMember(std::move(member));
        members_set.SetCompressed(true);
        char digits[16];
        number.assign(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
        in.assign("I").append(number);
        at.assign("A").append(key);
        od.assign("OD").append(number);
        const TMemberHeaderEntry entries[] = {{in, key}, {at, number}, {od, blank}};
        members_set.SetHeaderEntries(entries);
      });
  // The pages go one after the other: what a page draws as the one before
  // did (the form itself, on every page) is drawn once.
  reportengine::TMetafilePageSeries pages;
  // What each page took from the one before, told anew for each (its room
  // kept from page to page).
  core::TKnownSameAsBefore known;
  const auto store = [&](const reportengine::TSestVystup& output, int n) {
    std::shared_ptr<const std::string> page;
    if (n >= output.PageCount() || !(page = pages.Write(output, n, &known))) {
      failed = true;
      return;
    }
    if (main_bar_) {
      static const std::string packing = "komprimace položek";
      show.SetBarText(main_bar_, packing);
      show.SetBarPosition(main_bar_, n);
    }
    packer.Submit(std::move(page), RecordKey(n), known);
    ++written;
    if (show.IsStopRequested()) stopped = true;
  };
  // The run's own failure is told apart from a page that could not be
  // stored; the report keeps the plain handler after the run.
  bool generation_failed = false;
  const auto report_errors = [this](reportengine::TSestava&, TSestError e) { ReportError(e); };
  struct HandlerGuard {
    reportengine::TSestava& r;
    std::function<void(reportengine::TSestava&, TSestError)> plain;
    ~HandlerGuard() { r.OnError = plain; }
  } handler{*report_, report_errors};
  report_->OnError = [&](reportengine::TSestava& r, TSestError e) {
    generation_failed = true;
    report_errors(r, e);
  };
  // The pages come in order; once one could not be stored or the user
  // stopped, the rest are not stored, and the end decides.
  const bool rendered = RenderPageByPage([&](const reportengine::TSestVystup& o, int n) {
    if (failed || stopped || n >= report_->MaxRecords) return !failed;
    if (main_bar_ && n == 0) show.SetBarRange(main_bar_, 0, report_->MaxRecords);
    // The background is the template's, known once the layout has begun.
    if (background && !background_ready) {
      report_->PrepareBackground();
      background_ready = true;
    }
    store(o, n);
    return !failed;
  });
  packer.Finish();
  if (generation_failed) {
    // The pages stored before the failure reach the set, as they did when
    // each was packed in its turn; a record that could not be made leaves
    // no set at all.
    if (made_row_failed_) set.reset();
    EndProgress();
    return false;
  }
  const int members = report_->MaxRecords;
  if (main_bar_ && written == 0) show.SetBarRange(main_bar_, 0, members);
  if (!rendered || failed || (written < members && !stopped)) {
    // A set with a page missing would give some employee another's page:
    // the whole set goes and the caller hears that nothing was written.
    set.reset();
    EndProgress();
    return false;
  }
  EndProgress();
  return written > 0;
}

bool TExtKovraSes::ResolveColumns() {
  const int columns = std::max(ColumnCount(), 0);
  if (columns_resolved_ && column_kinds_.size() == static_cast<std::size_t>(columns)) return columns_batched_;
  column_items_.clear();
  column_kinds_.clear();
  formatted_columns_.clear();
  columns_batched_ = true;
  for (int c = 0; c < columns; ++c) {
    const std::string source = ColumnSource(c);
    if (source.rfind("AA", 0) == 0) columns_batched_ = false;
    const int kind = ColumnKind(c);
    column_items_.push_back(filter_->ResolveShownRowItem(source, kind));
    column_kinds_.push_back(kind);
    // A cell its filter writes as its kind shows it is left as written.
    if (ColumnKindFormats(kind) && !column_items_.back().shown) formatted_columns_.push_back(c);
  }
  if (!columns_batched_) column_items_.clear();
  columns_resolved_ = true;
  return columns_batched_;
}

const std::vector<int>& TExtKovraSes::RunColumnKinds(int columns) {
  if (run_kinds_read_ && run_kinds_.size() == static_cast<std::size_t>(columns)) return run_kinds_;
  run_kinds_.clear();
  run_formatted_.clear();
  for (int c = 0; c < columns; ++c) {
    run_kinds_.push_back(ColumnKind(c));
    if (ColumnKindFormats(run_kinds_.back())) run_formatted_.push_back(c);
  }
  run_kinds_read_ = true;
  return run_kinds_;
}

void TExtKovraSes::FillReportRow(reportengine::TSestava& report) {
  const int view = row_mode_ ? -1 : FilterView();
  const int columns = std::max(ColumnCount(), 0);
  // The captions keep their strings from row to row and are refilled in
  // place: a month's list formats every cell without storage of its own.
  report.field_captions.resize(static_cast<std::size_t>(columns));
  // The row table's own cells, read in place, are what GetColumnValue
  // gives when no callback stands in for them.
  const bool table_cells = rows_ && !NumberedCallback && !ValueCallback;
  // A filter's row is read through the columns it resolved for the run,
  // not key by key, straight into the captions, and formatted where it
  // lies: a plain cell is then never copied.
  if (!table_cells && !rows_ && filter_ && !NumberedCallback && !ValueCallback && ResolveColumns() &&
      column_items_.size() == report.field_captions.size()) {
    filter_->ReadRowItems(current_, view, column_items_, report.field_captions);
    // Only the kinds that change a value are looked at: the run knows them.
    for (const int c : formatted_columns_) {
      const auto n = static_cast<std::size_t>(c);
      FormatInPlace(report.field_captions[n], column_kinds_[n], cell_);
    }
    return;
  }
  int at = current_;
  const core::TRadkySloupceSes* table = table_cells ? TableOf(current_, at) : nullptr;
  const std::vector<int>& kinds = RunColumnKinds(columns);
  if (table_cells && !made_row_failed_ && at >= 0 && at < table->Capacity()) {
    // The record's row is found once and its cells read one after another;
    // a cell the row lacks reads as the table gives it.
    using Row = core::TRadkySloupceSes::Row;
    const auto* row = static_cast<const Row*>(table->GetItem(at));
    const int cells = row != nullptr ? std::min(row->CellCount(), columns) : 0;
    // The row's cells one after another, each from where the one before
    // ended.
    if (cells > 0) {
      const std::string_view text = row->Text();
      const std::span<const std::uint32_t> ends = row->CellEnds();
      std::string* const captions = report.field_captions.data();
      std::uint32_t begin = 0;
      for (int c = 0; c < cells; ++c) {
        const auto n = static_cast<std::size_t>(c);
        const std::uint32_t end = ends[n];
        CopyCellOver(std::string_view(text.data() + begin, end - begin), captions[n]);
        begin = end;
      }
      // Most runs format no column; those that do, a few.
      for (const int c : run_formatted_) {
        if (c >= cells) break;
        const auto n = static_cast<std::size_t>(c);
        FormatInPlace(captions[n], kinds[n], cell_);
      }
    }
    for (int c = cells; c < columns; ++c) {
      const auto n = static_cast<std::size_t>(c);
      FormatInto(table->CellText(at, c), kinds[n], report.field_captions[n]);
    }
    return;
  }
  for (int c = 0; c < columns; ++c) {
    const auto n = static_cast<std::size_t>(c);
    std::string& caption = report.field_captions[n];
    if (made_row_failed_) {
      caption.clear();
    } else if (table_cells) {
      FormatColumnValueInto(table->CellText(at, c), kinds[n], caption);
    } else {
      GetColumnValue(current_, c, cell_, view);
      FormatColumnValueInto(cell_, kinds[n], caption);
    }
  }
}

bool TExtKovraSes::TakeOverOutput(reportengine::TSestVystup&) { return true; }

TStepResult TExtKovraSes::StepRecord(TStepDir direction) {
  const int count = GetRecordCount(FilterView());
  switch (direction) {
    case TStepDir::sdFirst:
      columns_resolved_ = false;
      run_kinds_read_ = false;
      key_items_.clear();
      made_record_ = -1;
      made_row_failed_ = false;
      current_ = 0;
      // Room for every record's key at once, not record by record.
      if (count > 0 && record_keys_.size() < static_cast<std::size_t>(count)) {
        record_keys_.resize(static_cast<std::size_t>(count));
        record_key_logged_.resize(static_cast<std::size_t>(count), false);
      }
      LogRecordKey();
      return TStepResult::srBof;
    case TStepDir::sdPrior:
      if (current_ < 1) return TStepResult::srBof;
      --current_;
      return TStepResult::srOK;
    case TStepDir::sdNext:
      // A record that could not be made ends the run.
      if (current_ < count - 1 && !made_row_failed_) {
        ++current_;
        LogRecordKey();
        return TStepResult::srOK;
      }
      LogRecordKey();
      return TStepResult::srEof;
    case TStepDir::sdLast:
      current_ = count - 1;
      LogRecordKey();
      return TStepResult::srEof;
  }
  return TStepResult::srOK;
}

void TExtKovraSes::LogRecordKey() {
  std::string key;
  const int view = FilterView();
  if (row_mode_ || KeyItemName.empty()) {
    key = std::to_string(current_);
    if (!KeyItemName.empty() && filter_ && current_ < filter_->RowCount(view)) {
      double value = 0;
      std::string text;
      try {
        // The key without the blanks the view aligns its texts with.
        if (filter_->GetRowItemByKey(current_, KeyItemName, view, value, text)) key = core::TrimSpaces(text);
      } catch (const std::exception&) {
        // The record index stands in for a key that cannot be read.
      }
    }
  } else if (DataOutsideMaster) {
    if (!ValueCallback) throw std::runtime_error("Chyba Kovra - data mimo kmen nemají zadanou externí metodu.");
    ValueCallback(current_, KeyItemName, view, key);
    key = core::TrimSpaces(key);
  } else {
    if (key_items_.empty() || key_item_name_ != KeyItemName) {
      key_items_.assign(1, filter_->ResolveRowItem(KeyItemName));
      key_texts_.resize(1);
      key_item_name_ = KeyItemName;
    }
    filter_->ReadRowItems(current_, view, key_items_, key_texts_);
    key = std::move(key_texts_[0]);
  }
  if (current_ < 0) return;
  const auto n = static_cast<std::size_t>(current_);
  if (n >= record_keys_.size()) {
    record_keys_.resize(n + 1);
    record_key_logged_.resize(n + 1, false);
  }
  if (record_key_logged_[n]) return;  // the first key logged for a record stays
  record_keys_[n] = std::move(key);
  record_key_logged_[n] = true;
}

std::string TExtKovraSes::RecordKey(int record) const {
  if (record < 0 || static_cast<std::size_t>(record) >= record_keys_.size()) return {};
  return record_keys_[static_cast<std::size_t>(record)];
}

void TExtKovraSes::ReportError(TSestError error) {
  if (const char* name = ErrorName(error)) core::ShowInfoBox(std::string("Chyba vytváření sestavy - ") + name, 'E');
}

}  // namespace pel::printtemplates

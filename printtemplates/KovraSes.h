#pragma once
// The print job of the tabular reports: the report's columns, its template
// written by the report unit's page-layout builder into the user's template
// file, and the report engine fed record by record from an employee table
// view or from the job's own rows; the rendered pages go to the preview, to
// the caller (render only) or into a data set of one member per record.

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "core/recordlist/TPoleObj.h"
#include "reportengine/run/DesignSwitches.h"

namespace pel::core {
struct TKnownSameAsBefore;
class TProgresPanel;
}
namespace pel::tableview {
class TExtTableIndexFilter;
struct TRowItem;
}
namespace pel::payrolldata {
class TExtObjectListLangStr;
}  // namespace pel::payrolldata

namespace pel::reportengine {
class TSestava;
class TSestVystup;
enum class TSestError : int;
enum class TStepDir : int;
enum class TStepResult : int;
}  // namespace pel::reportengine

namespace pel::printtemplates {

// The report unit's page-layout builder: writes the template text into the
// stream (normally TptsSestava::SaveToStream).
using TLayoutBuilder = std::function<void(std::ostream&)>;

// One of the header entries a member brings (IReportMemberSet::SetHeaderEntries).
struct TMemberHeaderEntry {
  const std::string& name;
  const std::string& value;
};

// The data set the job writes one member per record into (the stored-report
// container's side). The job hands it each rendered page and the set's
// header entries; packing is the set's deflate. PackStream is called on a
// thread of the job's own, one page at a time, while the other calls go on
// beside it on the job's thread: it must not touch what they change.
class IReportMemberSet {
 public:
  virtual ~IReportMemberSet();
  virtual void SetHeaderEntry(const std::string& name, const std::string& value) = 0;
  // A member's entries, as SetHeaderEntry of each in turn: a set that
  // indexes its header looks them all up at once.
  virtual void SetHeaderEntries(std::span<const TMemberHeaderEntry> entries);
  // About this many members are coming, with `entries_each` header entries
  // each: room for them may be made at once. Only a hint; more or fewer
  // may come.
  virtual void ExpectMembers(std::size_t members, std::size_t entries_each);
  [[nodiscard]] virtual std::string PackStream(const std::string& bytes) = 0;
  // The same for a page shared with the job, which never changes while
  // anyone holds it: the set may hold it past the call (on the packing
  // thread, letting go there) instead of copying what it needs of it.
  // `known`: what the page's writer knows of it beside the page packed
  // before it (the member comes out the same without it).
  [[nodiscard]] virtual std::string PackSharedStream(std::shared_ptr<const std::string> page,
                                                     const core::TKnownSameAsBefore& known);
  virtual void AddMember(std::string bytes) = 0;
  // The page packed as PackStream packs it, added as AddMember adds it;
  // the packed member's size. A set may keep the packed bytes where they
  // were made without a text of their own between.
  virtual std::size_t AddPackedMember(const std::string& page);
  virtual void SetCompressed(bool compressed) = 0;
};
using TMemberSetFactory = std::function<std::unique_ptr<IReportMemberSet>()>;
// The factory a job uses when its caller gives none; the programs install
// the QJF data set's at start. Returns the previous one.
TMemberSetFactory SetMemberSetFactory(TMemberSetFactory factory);
[[nodiscard]] const TMemberSetFactory& MemberSetFactory();

// Whether a column value kind changes a value at all (the others show it
// as it is).
[[nodiscard]] bool ColumnKindFormats(int kind);
// A column value of its kind (1 plain, 3 thousands grouped, 4 blank when
// zero, 7 both; other kinds leave the value as it is) into `out`, whose
// storage is reused (`value` must not lie in it).
void FormatColumnValueInto(std::string_view value, int kind, std::string& out);
// The same over the value where it lies (`scratch` lends the grouping its
// copy).
void FormatColumnValueInPlace(std::string& text, int kind, std::string& scratch);
// Whether the kinds blank at zero (4 and 7) show a value blank: it is all
// zeros, spaces and separators.
[[nodiscard]] bool ColumnValueIsZero(std::string_view value);

// Whether a login may name a file: not empty, no path separator, drive
// colon, wildcard, control character or leading dot.
[[nodiscard]] bool IsPlainLoginName(const std::string& login);

// Merges the pages of an output rendered before into a job's output for
// the job's TakeOverOutput: prepared page i goes to position 2i, so the two
// alternate starting with a prepared page; the prepared output gives its
// pages up. Always true.
bool InterleaveReportPages(reportengine::TSestVystup* prepared, reportengine::TSestVystup* output);

// The same for a form of three pages: the prepared output holds the first
// two pages of every record in turn, and pages 2i and 2i+1 of it go before
// page i of the job's output. A page keeps the background of the output it
// came from; the prepared output gives its pages and pictures up. Always
// true.
bool JoinPagePairs(reportengine::TSestVystup* prepared, reportengine::TSestVystup* output);

// The print settings' save hook of the export passwords: "P327" (PDF) and
// "P328" (ZIP) written into the company parameters under the record's lock;
// a busy or unreadable record is said in a warning that names no password.
void SaveExportPasswordsToParameters(const std::string& pdf, const std::string& zip);

// The switches that send a job's report into the report designer instead
// of the preview (reportengine/run/DesignSwitches.h), by the names the
// print jobs' callers know them.
using reportengine::DesignNextReport;
using reportengine::KeepDesigning;
using reportengine::SetDesignNextReport;
using reportengine::SetKeepDesigning;
using reportengine::SetReportDesigner;
using reportengine::TReportDesigner;

class TExtKovraSes {
 public:
  using TFilterFactory = std::function<std::unique_ptr<tableview::TExtTableIndexFilter>()>;
  // (record, key, view, out text)
  using TValueCallback = std::function<void(int, const std::string&, int, std::string&)>;
  // (record, item number, 0, out text, view)
  using TNumberedCallback = std::function<void(int, int, int, std::string&, int)>;

  // With a filter class the job owns its filter; unless sort_number < 0
  // without a compare function it also loads the filter's employee list:
  // include_status30 = 1 keeps employees of work status 30, keep_marked = 0
  // drops the cancelled ones, load_filter chooses the records, then the list
  // is sorted by the compare function or else by sort number. Without a
  // filter class the job is in row mode.
  static std::unique_ptr<TExtKovraSes> CreateFull(int keep_marked, int include_status30, TLayoutBuilder builder,
                                                  const TFilterFactory& filter_class,
                                                  const core::TItemFilter& load_filter,
                                                  const core::TItemCompare& compare, int sort_number);
  // Row mode: the rows live in the job's own row table.
  static std::unique_ptr<TExtKovraSes> CreateForRows(TLayoutBuilder builder);
  // Over an existing filter that stays the caller's; its aliases are reset.
  static std::unique_ptr<TExtKovraSes> CreateWithFilter(TLayoutBuilder builder,
                                                        tableview::TExtTableIndexFilter& filter);
  // An owned filter made by the factory, without an employee list.
  static std::unique_ptr<TExtKovraSes> CreateForTable(const TFilterFactory& filter_class, TLayoutBuilder builder);

  virtual ~TExtKovraSes();
  TExtKovraSes(const TExtKovraSes&) = delete;
  TExtKovraSes& operator=(const TExtKovraSes&) = delete;

  // Frees the report object, forgets the columns and starts again.
  void Reinit(TLayoutBuilder builder);

  // ---- progress ----
  void BeginProgress(const std::string& title, int steps);
  void ProgressInitialized();
  void BeginSubProgress(const std::string& caption, int minimum, int maximum);
  void SubProgressStep(const std::string& caption, int position);
  // Whether the host draws the sub bar: a step's caption made for every
  // record (an employee's name, say) is made only for a bar that shows it,
  // the others taking the position alone.
  [[nodiscard]] bool SubProgressShown() const;
  void SubProgressStep(int position);
  void EndSubProgress();
  void EndProgress();

  // ---- columns and rows ----
  void AddColumn(const std::string& name, int kind);
  void AddColumnById(int item_number, int kind);
  void AddNamedColumn(const std::string& name, const std::string& source, int kind);
  void ResetColumns();
  [[nodiscard]] int ColumnCount() const;
  [[nodiscard]] std::string ColumnName(int index) const;
  [[nodiscard]] int ColumnKind(int index) const;
  [[nodiscard]] std::string ColumnSource(int index) const;
  void BuildRowTable();
  // Fills the row table from the filter's rows (one cell per column).
  virtual void CollectRows(int view);
  // The rows made as the layout asks for them instead of held whole:
  // `count` records, each made by `make` into the empty table it is handed
  // (its one row, in the row table's columns) when the engine steps onto
  // it, and freed when the engine steps on, so that a month of rows never
  // sits in memory. Every run of the layout makes them again. A record
  // `make` cannot make (false) ends the run there and it gives no output.
  // Without a `make` the rows are the row table's again.
  using TRowMaker = std::function<bool(int record, core::TRadkySloupceSes& table)>;
  void MakeRowsAsLaidOut(int count, TRowMaker make);
  [[nodiscard]] tableview::TExtTableIndexFilter* GetFilter() const { return filter_; }
  [[nodiscard]] core::TRadkySloupceSes* RowTable() const { return rows_.get(); }
  void SetRecordCount(int count) { fixed_count_ = count; }
  [[nodiscard]] int GetRecordCount(int view);
  void GetColumnValue(int record, int column, std::string& text, int view);
  void PublishColumnNames();
  // Report parameter n, shown by the template's parameter elements of that
  // number; the parameters before it stay (empty when not yet set).
  void SetParameter(int number, const std::string& text);

  // ---- layout and output ----
  void SetOutputFile(const std::string& path);
  [[nodiscard]] const std::string& ReportFolder() const { return report_dir_; }
  [[nodiscard]] const std::string& ReportFileName() const { return report_file_; }
  [[nodiscard]] std::string TemplatePath() const { return report_dir_ + report_file_; }
  // The running program's file name without folder and extension.
  [[nodiscard]] const std::string& ProgramFileName() const { return program_name_; }
  void BuildLayout();
  // The output, or nullptr when there are no records or the report could
  // not be rendered.
  // A preview is shown again, laid out in the language the user chose in
  // it, until the user leaves it without choosing one.
  reportengine::TSestVystup* Execute(bool render_only);
  // The pages Execute(true) renders, handed to `take` one by one as the
  // layout finishes them and freed after it, so that the month's pages are
  // never held whole (how the stored data set is written): false when the
  // report could not be rendered, a record could not be made or `take`
  // answered false. The caller has refused a run without records and
  // closes the progress bar.
  bool RenderPageByPage(const std::function<bool(const reportengine::TSestVystup&, int page)>& take);
  // A text of the layout in a language (1-3; 4 collects the texts into the
  // language table): through the language table when the job has a filter
  // and the table has entries or the language is above 3, else the text.
  [[nodiscard]] std::string TranslateReportText(const std::string& text, int language);
  void AllowSaveToEmployeeDocuments(bool flag);
  void SuppressEmployeeOutputs(bool flag);
  // One member per record into the set (made by `create`, or else by the
  // installed factory, when null); true
  // when at least one page was written. A page that cannot be rendered
  // discards the set and answers false.
  bool SaveToQjfFileSet(std::unique_ptr<IReportMemberSet>& set, const TMemberSetFactory& create, int mode);
  // The engine's data callback: the values of the current record.
  virtual void FillReportRow(reportengine::TSestava& report);
  // Called with the rendered output; pages rendered before may be merged in.
  virtual bool TakeOverOutput(reportengine::TSestVystup& output);
  reportengine::TStepResult StepRecord(reportengine::TStepDir direction);
  void ReportError(reportengine::TSestError error);

  [[nodiscard]] reportengine::TSestava& Report() const { return *report_; }
  [[nodiscard]] int CurrentRecord() const { return current_; }
  // The key of record n as logged while the engine stepped (empty when none).
  [[nodiscard]] std::string RecordKey(int record) const;

  // ---- settings of the report units ----
  bool VariantValues = false;
  bool Force = false;
  bool DataOutsideMaster = false;
  std::string KeyItemName;
  TValueCallback ValueCallback;
  TNumberedCallback NumberedCallback;

 protected:
  TExtKovraSes(TLayoutBuilder builder, tableview::TExtTableIndexFilter* filter, bool owned);
  [[nodiscard]] int FilterView() const;
  // A row-table job whose records stand for the rows of a view (the job
  // does not own it): the key of record n (KeyItemName) is read from row n
  // of the view's current list; a record past its rows keeps its number.
  void KeyRecordsByView(tableview::TExtTableIndexFilter* view);

 private:
  void InitJob(TLayoutBuilder builder);
  void LogRecordKey();
  // The columns' keys resolved by the filter for the run, and their kinds;
  // false where a column is read cell by cell (a numbered "AA" column).
  bool ResolveColumns();
  // The columns' kinds, read once a run: a month's rows format every cell
  // by its column's kind, and asking for it cell by cell cost a tenth of
  // filling the rows beside the rows' own reading.
  const std::vector<int>& RunColumnKinds(int columns);
  void ColumnProgress(const std::string& text);
  // The table holding a record's row and the row's place in it: the row
  // table, or the record made on demand.
  const core::TRadkySloupceSes* TableOf(int record, int& at);
  void ForgetMadeRows();

  bool row_mode_ = false;
  bool named_columns_ = false;
  std::string program_name_;
  std::string report_dir_;
  std::string report_file_;
  bool output_file_set_ = false;
  int current_ = 0;
  // A cell read through GetColumnValue while a row is filled, kept for
  // the next.
  std::string cell_;
  // The run's resolved columns (ResolveColumns); cleared as each run
  // steps to its first record.
  bool columns_resolved_ = false;
  bool columns_batched_ = false;
  std::vector<tableview::TRowItem> column_items_;
  std::vector<int> column_kinds_;
  // The resolved columns whose kind formats their values (3, 4, 7).
  std::vector<int> formatted_columns_;
  bool run_kinds_read_ = false;
  std::vector<int> run_kinds_;
  // The columns among them whose kind formats a value (3, 4, 7), told with
  // the kinds: a row's cells are copied as they are and these alone then
  // formatted where they lie.
  std::vector<int> run_formatted_;
  // The record key's item as the filter resolved it for the run (the name
  // it was resolved from beside it), read into key_texts_: each record's
  // key is read like a column, not looked for by name.
  std::string key_item_name_;
  std::vector<tableview::TRowItem> key_items_;
  std::vector<std::string> key_texts_;
  TLayoutBuilder builder_;
  int fixed_count_ = 0;
  core::TProgresPanel* main_bar_ = nullptr;
  core::TProgresPanel* sub_bar_ = nullptr;
  int step_total_ = 1;
  int step_counter_ = 0;
  tableview::TExtTableIndexFilter* filter_ = nullptr;
  std::unique_ptr<tableview::TExtTableIndexFilter> owned_filter_;
  std::unique_ptr<core::TRadkySloupceSes> rows_;
  // Rows made as the layout asks (MakeRowsAsLaidOut): the one made last,
  // its record, and whether a record could not be made in this run.
  TRowMaker row_maker_;
  int made_count_ = 0;
  int made_record_ = -1;
  std::unique_ptr<core::TRadkySloupceSes> made_row_;
  bool made_row_failed_ = false;
  std::unique_ptr<reportengine::TSestava> report_;
  // The key of each record as first logged; indexed by record, so that a
  // data set of many members finds its keys at once.
  std::vector<std::string> record_keys_;
  std::vector<bool> record_key_logged_;
  // Loaded at the first translated text.
  std::unique_ptr<payrolldata::TExtObjectListLangStr> language_strings_;
};

}  // namespace pel::printtemplates

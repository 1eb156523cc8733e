/*
 * Adapts the client's row list and stored files to the interfaces that synchronisation and posting
 * work with. The list port reads, removes, packs and appends rows in place, the file port turns a
 * bare name into a path by its first letter, and the step port runs posting on temporary views and
 * copies the results back. The ports share the caller's rows by reference, so the list must
 * outlive them, and an index holds only until rows are removed.
 */
#include "clients/kovralink/joins/ItemJoins.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "clients/store/QueryList.h"

namespace pel::clients::kovralink::joins {

// Turns a day-first date into a year-first one: "5.3.2024" gives "2024-03-05". Text after the
// year, such as a time, is ignored, and a value without three numbers in that form, the empty one
// included, gives an empty string.
std::string FactsDate(const std::string& created) {
  int day = 0, month = 0, year = 0;
  if (std::sscanf(created.c_str(), "%2d.%2d.%4d", &day, &month, &year) != 3) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

ListRowsPort::ListRowsPort(std::vector<SubmissionItem>& rows, std::function<bool()> save,
                           std::function<void()> set_modified, std::function<bool(int)> marked)
    : rows_(rows), save_(std::move(save)), set_modified_(std::move(set_modified)), marked_(std::move(marked)) {}

int ListRowsPort::ItemCount() const { return static_cast<int>(rows_.size()); }

sync::ItemFacts ListRowsPort::Facts(int index) const {
  const SubmissionItem& row = rows_.at(static_cast<std::size_t>(index));
  sync::ItemFacts f;
  f.name = row.name.value_or("");
  f.import_date = FactsDate(row.created.value_or(""));
  f.file_id = row.file_ident.value_or("");
  f.state = row.state;
  f.address = row.server.value_or("");
  f.next_time = row.next_time;
  // Without a `marked_` callback no row counts as marked.
  f.marked = marked_ && marked_(index);
  return f;
}

void ListRowsPort::RemoveItem(int index) { rows_.erase(rows_.begin() + index); }

// Rows are written in the order of `indices`, not list order, and an index given twice is written
// twice. An index out of range throws.
std::string ListRowsPort::SerializeItems(const std::vector<int>& indices) const {
  std::vector<SubmissionItem> chosen;
  for (int i : indices) chosen.push_back(rows_.at(static_cast<std::size_t>(i)));
  const auto bytes = store::SerializeQueryList(chosen, store::kSubmissionItemValues);
  return {bytes.begin(), bytes.end()};
}

bool ListRowsPort::AppendItems(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const store::QueryListRead read = store::ParseQueryList({data, bytes.size()}, store::kSubmissionItemValues);
  // A set file cut short is no set: the archive keeps it aside whole.
  if (read.bad_signature || read.damaged) return false;
  // Reached only after the whole set was read, so a rejected set leaves the list as it was.
  rows_.insert(rows_.end(), read.items.begin(), read.items.end());
  return true;
}

void ListRowsPort::SetModified() {
  if (set_modified_) set_modified_();
}

// Without a save callback the answer is false, the same as for a failed save.
bool ListRowsPort::SaveList() { return save_ && save_(); }

StoreFilesForPosting::StoreFilesForPosting(store::ClientStore& store, store::ClientFolders folders)
    : store_(store), folders_(std::move(folders)) {}

// The first letter picks the folder, in either case: "i12" and "P7" go to `in`, "o3" to `out`, the
// rest and an empty name to `rep`. The folder is joined as it stands, so it must end in a
// separator.
std::string StoreFilesForPosting::PathOf(const std::string& name) const {
  const char letter = name.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter == 'I' || letter == 'P' || letter == 'S') return folders_.in + name;
  if (letter == 'O') return folders_.out + name;
  return folders_.rep + name;
}

bool StoreFilesForPosting::Exists(const std::string& name) { return store_.FileExists(PathOf(name)); }

std::string StoreFilesForPosting::Load(const std::string& name) { return store_.LoadBytes(PathOf(name)); }

void StoreFilesForPosting::SaveLines(const std::string& name, const std::vector<std::string>& lines) {
  store_.SaveStrings(lines, PathOf(name));
}

void StoreFilesForPosting::SaveText(const std::string& name, const std::string& bytes) {
  store_.SaveBytes(bytes, PathOf(name));
}

PostingStepPort::PostingStepPort(std::vector<SubmissionItem>& rows, posting::StepServices& services)
    : rows_(rows), services_(services) {}

bool PostingStepPort::CommunicateItem(int index, std::string& message) { return Step(index, 0, message); }

bool PostingStepPort::CommunicateList(int code, std::string& message) { return Step(-1, code, message); }

// An `index` of -1 means the whole list: no item is passed on, only `code`. Otherwise the index
// must name an existing row, or `at` throws.
bool PostingStepPort::Step(int index, int code, std::string& message) {
  std::vector<posting::SubmissionItem> views;
  views.reserve(rows_.size() + 16);
  for (const SubmissionItem& row : rows_) views.push_back(posting::PostingView(row));
  // Views from this position on are new. With 3 rows and 2 added by an answer, `views` grows to 5
  // and entries 3 and 4 become rows.
  const std::size_t known = views.size();
  auto* const before = services_.answers.items;
  services_.answers.items = &views;
  // The stepped item is a copy: a list answer may grow the views.
  std::optional<posting::SubmissionItem> item;
  if (index >= 0) item = views.at(static_cast<std::size_t>(index));
  bool posted = false;
  try {
    posted = posting::CommunicateItem(services_, item ? &*item : nullptr, message, code);
  } catch (...) {
    // `views` is local, so the old pointer must be back before leaving by an exception too, or the
    // services would point at a destroyed list. The rows are still untouched here.
    services_.answers.items = before;
    throw;
  }
  services_.answers.items = before;
  // Of the views that existed before the step, only the stepped item is written back to its row.
  if (item) posting::StoreBack(*item, rows_.at(static_cast<std::size_t>(index)));
  for (std::size_t i = known; i < views.size(); ++i) {
    SubmissionItem row;
    posting::StoreBack(views[i], row);
    rows_.push_back(std::move(row));
  }
  return posted;
}

void PostingStepPort::StopTransfer() { services_.postman.Stop(); }

}  // namespace pel::clients::kovralink::joins

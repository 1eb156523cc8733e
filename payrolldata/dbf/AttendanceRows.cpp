#include "payrolldata/dbf/AttendanceRows.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payrolldata/dbf/Type_Db_obj.h"
#include "base/app/AppContext.h"

namespace pel::payrolldata {

namespace {

// Required field number -> item of its text (field 9 DRUHPRAC has none).
constexpr int kFieldItems[] = {8301, 8302, 8303, 8304, 8305, 8306, 8307, 8308, 8309};

// Calls fn(item, field) for the text of each item 8301 .. 8309.
template <class Fn>
void ForEachText(Fn&& fn) {
  fn(8301, iferdbf::VS);
  fn(8302, iferdbf::VYKON);
  fn(8303, iferdbf::PROSTREDEK);
  fn(8304, iferdbf::PRACOVNIK);
  fn(8305, iferdbf::DRUHMZDY);
  fn(8306, iferdbf::CELK_KC);
  fn(8307, iferdbf::HODINY);
  fn(8308, iferdbf::DNYSMENY);
  fn(8309, iferdbf::HORMOHOD);
}

double NumberOf(const std::string& text) {
  int code = 0;
  double v = 0;
  try {
    v = core::ValDouble(core::CommaToDot(core::TrimSpaces(text)), code);
  } catch (const std::exception&) {
    code = 1;
  }
  return code == 0 ? v : 0;
}

}  // namespace

std::vector<TDbfFieldDef> IferDbfFields() {
  return {{-1, 'S', "VS", 'N', 10, 0},       {-1, 'S', "VYKON", 'N', 10, 0},    {-1, 'S', "PROSTREDEK", 'N', 10, 0},
          {-1, 'S', "PRACOVNIK", 'N', 10, 0}, {-1, 'S', "DRUHMZDY", 'N', 10, 0}, {-1, 'S', "CELK_KC", 'N', 11, 2},
          {-1, 'S', "HODINY", 'N', 10, 2},    {-1, 'S', "DNYSMENY", 'N', 10, 2}, {-1, 'S', "HORMOHOD", 'N', 10, 1},
          {-1, 'S', "DRUHPRAC", 'N', 10, 0}};
}

void Type_IferDbf_obj::SetRowNumber(std::int32_t n) { rec_.set(iferdbf::ROW, n); }
void Type_IferDbf_obj::MarkNotImported() { SetRowNumber(-1); }
void Type_IferDbf_obj::SetWageItemGroup(std::int32_t code) { rec_.set(iferdbf::WAGE_ITEM_GROUP, code); }
void Type_IferDbf_obj::SetDepartment(std::int32_t department) { rec_.set(iferdbf::DEPARTMENT, department); }
void Type_IferDbf_obj::SetEmployeeId(std::int32_t id) { rec_.set(iferdbf::ID_ZAM, id); }

void Type_IferDbf_obj::SetText(int item, const std::string& text) {
  const std::string cut = core::utf8_substr(text, 0, 13);
  ForEachText([&](int i, const auto& field) {
    if (i == item) rec_.set(field, cut);
  });
}

std::string Type_IferDbf_obj::Text(int item) const {
  std::string text;
  ForEachText([&](int i, const auto& field) {
    if (i == item) text = rec_.text(field);
  });
  return text;
}

bool Type_IferDbf_obj::GetItemByCode(int code, double& value, std::string& text) const {
  value = 0;
  text.clear();
  if (code >= 8301 && code <= 8309) {
    text = Text(code);
    if (code == 8307 || code == 8308) value = NumberOf(text);
  } else if (code >= 8321 && code <= 8324) {
    const std::int32_t v = code == 8321   ? rec_.i32(iferdbf::ROW)
                           : code == 8322 ? rec_.i32(iferdbf::WAGE_ITEM_GROUP)
                           : code == 8323 ? rec_.i32(iferdbf::DEPARTMENT)
                                          : rec_.i32(iferdbf::ID_ZAM);
    value = v;
    text = std::to_string(v);
  }
  return true;
}

bool Type_IferDbf_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  int code = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), code);
  if (ec != std::errc() || end != key.data() + key.size()) {
    text.clear();
    value = 0;
    return true;
  }
  return GetItemByCode(code, value, text);
}

TExtObjectListIferDbf::TExtObjectListIferDbf(std::string folder, std::string text, std::string file_name)
    : folder_(std::move(folder)), text_(std::move(text)), file_name_(std::move(file_name)) {
  InitSortFunctions();
}

TExtObjectListIferDbf::~TExtObjectListIferDbf() = default;

core::LoadResult TExtObjectListIferDbf::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(std::move(filter)) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  Type_Db_obj db("");
  if (!db.PrepareOutput(folder_ + file_name_, false, true, 1)) return core::LoadResult::NotLoaded;
  for (TDbfFieldDef f : IferDbfFields())
    if (!db.AddField(f)) return core::LoadResult::NotLoaded;
  bool ok = db.PrepareRead() && db.OpenInput() && db.CheckAllRows();
  if (ok) {
    const char separator = core::DecimalSeparator();
    for (std::int32_t r = 0; r < db.RecordCount(); ++r) {
      TDbValue kind;
      if (!db.ConvertFieldValue(kind, r, false, 9) || core::TrimSpaces(kind.Text) != "1") continue;
      auto row = std::make_unique<Type_IferDbf_obj>();
      row->SetRowNumber(r + 1);
      for (int field = 0; field < 9; ++field) {
        std::string cell;
        db.CellText(r, field, cell);
        cell = core::TrimSpaces(cell);
        const int item = kFieldItems[field];
        if (item >= 8306) {
          std::replace(cell.begin(), cell.end(), '.', separator);
          std::replace(cell.begin(), cell.end(), ',', separator);
        }
        row->SetText(item, cell);
      }
      Add(std::move(row));
    }
    ok = !db.ErrorsFlag;
  }
  (void)db.FinishReadReport("");
  return ok ? core::LoadResult::Loaded : core::LoadResult::NotLoaded;
}

Type_IferDbf_obj* TExtObjectListIferDbf::GetItem(int index, int) const {
  return static_cast<Type_IferDbf_obj*>(core::TExtObjectList::RecordAt(index));
}

void TExtObjectListIferDbf::SortByWorker() {
  const auto worker = [](core::TObject* o) {
    const std::string t = core::TrimSpaces(static_cast<Type_IferDbf_obj*>(o)->Text(8304));
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty() ? v : -1;
  };
  SortWithCompare(
      [worker](core::TObject* a, core::TObject* b) {
        const std::int64_t x = worker(a), y = worker(b);
        return x < y ? -1 : x > y ? 1 : 0;
      },
      -1, false);
}

namespace {

struct TTransferredRows {
  std::string path;
  std::filesystem::file_time_type written{};
  std::unique_ptr<TExtObjectListIferDbf> rows;
};
TTransferredRows& Transferred() { return base::CurrentAppContext().LayerState<TTransferredRows>(); }

std::string PathOf(const std::string& folder, const std::string& file_name) {
  return (std::filesystem::path(folder) / file_name).lexically_normal().string();
}

std::filesystem::file_time_type WrittenAt(const std::string& path) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(path, ec);
  return ec ? std::filesystem::file_time_type{} : t;
}

}  // namespace

void KeepTransferredSummaryRows(const std::string& folder, const std::string& file_name,
                                std::unique_ptr<TExtObjectListIferDbf> rows) {
  TTransferredRows& kept = Transferred();
  kept.path = PathOf(folder, file_name);
  kept.written = WrittenAt(kept.path);
  kept.rows = std::move(rows);
}

TExtObjectListIferDbf* TransferredSummaryRows(const std::string& folder, const std::string& file_name) {
  const TTransferredRows& kept = Transferred();
  const std::string path = PathOf(folder, file_name);
  if (!kept.rows || kept.path != path || WrittenAt(path) != kept.written) return nullptr;
  return kept.rows.get();
}

}  // namespace pel::payrolldata

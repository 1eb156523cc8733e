/*
 * Settles where a list screen's rows come from and turns cell texts, keys and saved column
 * settings into usable values. The static builders fill a TKovraRolArgs; the TKovraRolData
 * constructor reads it, creates company parameters when asked and none exist, and lets
 * ChooseSource pick a caller's table view, an owned one or a row table. The destructor gives up
 * the owned view before the parameters. ReadSavedSearch finds its items through a lookup passed
 * in, for which DfdSearchItem fits.
 */
#include "tableview/engine/WU_RolujCore.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "core/ini/ini_file.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableItemChoice.h"

namespace pel::tableview {

TKovraRolArgs TKovraRolArgs::CreateFull(int sort_order, TFilterClass filter_class, TExtTableIndexFilter* data,
                                        TEmployeeFilter employee_filter, bool keep_3031, bool from_archive,
                                        bool include_cancelled, bool create_parameters) {
  TKovraRolArgs a;
  a.SortOrder = sort_order;
  a.FilterClass = std::move(filter_class);
  a.Data = data;
  a.EmployeeFilter = std::move(employee_filter);
  a.KeepStatuses3031 = keep_3031;
  a.FromArchive = from_archive;
  a.IncludeCancelled = include_cancelled;
  a.CreateParameters = create_parameters;
  return a;
}

TKovraRolArgs TKovraRolArgs::Create(int sort_order, TFilterClass filter_class, TExtTableIndexFilter* data,
                                    bool keep_3031, bool include_cancelled) {
  return CreateFull(sort_order, std::move(filter_class), data, {}, keep_3031, false, include_cancelled, true);
}

TKovraRolArgs TKovraRolArgs::CreateWithEmployeeFilter(int sort_order, TFilterClass filter_class,
                                                      TExtTableIndexFilter* data, TEmployeeFilter employee_filter,
                                                      bool keep_3031, bool include_cancelled) {
  return CreateFull(sort_order, std::move(filter_class), data, std::move(employee_filter), keep_3031, false,
                    include_cancelled, true);
}

TKovraRolData::TKovraRolData(const TKovraRolArgs& args)
    : Context(args.Context != nullptr ? *args.Context : base::CurrentAppContext()), FilterClass(args.FilterClass) {
  int sort_order = args.SortOrder;
  bool load = true;
  // -99: the employee list is made but left empty.
  if (sort_order == -99) {
    // Order 0 steers ChooseSource past its negative branch, which would give the view no employee
    // list at all.
    sort_order = 0;
    load = false;
  }
  // Parameters that already exist are left alone and CreatedParameters stays false, so the
  // destructor does not remove what this object did not make.
  if (args.CreateParameters && Context.CompanyParamsOrNull() == nullptr) {
    (void)params::CompanyParams(Context);
    CreatedParameters = true;
  }
  // A failed load leaves no company parameters behind that this screen
  // made: its destructor will not run.
  try {
    // The scope ends before the catch block runs, which is why the cleanup there names Context
    // explicitly.
    base::ScopedAppContext use(Context);
    ChooseSource(args, sort_order, load);
  } catch (...) {
    owned_data_.reset();
    if (CreatedParameters) (void)params::SetCompanyParams(Context, nullptr);
    throw;
  }
}

// The sign of sort_order and the presence of FilterClass pick the source. A negative order takes
// the caller's view or a new one without an employee list. An order of 0 or more with a class does
// the same, but a new view gets an employee list; without a class the screen gets a row table. A
// negative order with neither view nor class leaves DataObject null.
void TKovraRolData::ChooseSource(const TKovraRolArgs& args, int sort_order, bool load) {
  DataGiven = args.Data != nullptr;
  if (sort_order < 0) {
    if (args.Data != nullptr) {
      DataObject = args.Data;
    } else if (FilterClass) {
      owned_data_ = FilterClass();
      DataObject = owned_data_.get();
    }
  } else if (FilterClass) {
    if (args.Data != nullptr) {
      DataObject = args.Data;
    } else {
      owned_data_ = FilterClass();
      DataObject = owned_data_.get();
      auto list = std::make_unique<master::TExtObjectListKmen>();
      list->KeepCancelled = args.IncludeCancelled;
      list->KeepStatus31 = args.KeepStatuses3031;
      // The employee filter is captured by copy, so the item filter does not depend on args. Items
      // that are not Type_Kmen_obj are turned away.
      const core::TItemFilter filter =
          args.EmployeeFilter ? core::TItemFilter([f = args.EmployeeFilter](core::TObject* item, int) {
            auto* employee = dynamic_cast<master::Type_Kmen_obj*>(item);
            return employee != nullptr && f(*employee);
          })
                              : core::TItemFilter{};
      bool loaded = false;
      if (args.FromArchive) {
        list->SourceKind = 4;
        // A missing archive file is not an error: the list stays empty and, with loaded still
        // false, unsorted.
        if (load && std::filesystem::exists(Context.StartParams().GetMasterArchiveFilePath(0))) {
          (void)list->Load(filter);
          loaded = true;
        }
      } else if (load) {
        (void)(args.KeepStatuses3031 ? list->LoadIncludingStatus30(filter) : list->Load(filter));
        loaded = true;
      }
      if (loaded)
        list->SortByIndex(sort_order, -1, list->Count() >= core::TExtObjectList::kMinItemsForSortProgress);
      // The list changes hands last, so a load that throws leaves no half-filled one in the view.
      DataObject->EOLKmen = std::move(list);
    }
  } else {
    UsesRowTable = true;
    RowTable = std::make_unique<core::TRadkySloupceSes>();
  }
}

// The resets are spelled out because members are destroyed after this body, and the view would
// then outlive the parameters it was created under.
TKovraRolData::~TKovraRolData() {
  RowTable.reset();
  owned_data_.reset();
  if (CreatedParameters) (void)params::SetCompanyParams(Context, nullptr);
}

std::string TKovraRolData::DataItemText(int row, const std::string& data_id) const {
  if (DataObject == nullptr) return {};
  double value = 0;
  std::string text;
  (void)DataObject->GetRowItemByKey(row, data_id, -1, value, text);
  return core::TrimSpaces(text);
}

// Counts characters, not bytes, so an accented letter in front does not shift the code: "E:104
// text" gives 104.
int CellMessageErrorCode(std::string_view message) {
  const std::string trimmed = core::TrimSpaces(message);
  if (core::utf8_length(trimmed) < 3) return -1;
  int code = 0;
  const std::int32_t n = core::ValInt(core::utf8_substr(trimmed, 2, 3), code);
  return code == 0 ? n : -1;
}

namespace {

char FoldAsciiLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The whole trimmed text must be an optional sign followed by digits; out is left untouched on
// failure.
bool ParseInt(std::string_view text, std::int64_t& out) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  if (t[0] == '-' || t[0] == '+') {
    negative = t[0] == '-';
    i = 1;
  }
  if (i >= t.size()) return false;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    // Checked after each digit, so v stays within ten times 2^40 plus 9 and cannot overflow 64
    // bits, however long the text. Callers check the 32-bit range themselves.
    if (v > (std::int64_t{1} << 40)) return false;
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

std::int32_t CellInteger(std::string_view text) {
  if (core::TrimSpaces(text).empty()) return 0;
  std::int64_t v = 0;
  if (!ParseInt(text, v) || v > INT32_MAX || v < INT32_MIN)
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
  return static_cast<std::int32_t>(v);
}

std::int32_t CellIntegerOrZero(std::string_view text) {
  std::int64_t v = 0;
  if (!ParseInt(text, v) || v > INT32_MAX || v < INT32_MIN) return 0;
  return static_cast<std::int32_t>(v);
}

// Factors below 100 count as 100: "7" and "3" give 703 with factor 12 and 7003 with factor 1000.
// Different pairs give different keys as long as second stays between 0 and the factor used less
// one.
std::int32_t MakeCompositeKey(std::string_view first, std::string_view second, int factor) {
  const std::int64_t key = std::int64_t{CellIntegerOrZero(first)} * std::max(factor, 100) + CellIntegerOrZero(second);
  if (key > INT32_MAX || key < INT32_MIN) throw std::overflow_error("Integer overflow");
  return static_cast<std::int32_t>(key);
}

// The test is for non-zero because a negative odd number has remainder -1. Applying the function
// twice gives n back: 5 becomes 6, then 5.
int PairedIndex(int n) { return n % 2 != 0 ? n + 1 : n - 1; }

// 12 and 3 give 123. A second above 9 carries into the first part, so 12 and 10 give 130, as 13
// and 0 do.
std::int32_t DecimalKey(std::int32_t first, int second) {
  if (second < 0 || second > 255) throw core::RangeError("Range check error");
  const std::int64_t key = std::int64_t{first} * 10 + second;
  if (key > INT32_MAX || key < INT32_MIN) throw std::overflow_error("Integer overflow");
  return static_cast<std::int32_t>(key);
}

bool SameIdent(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAsciiLetter(a[i]) != FoldAsciiLetter(b[i])) return false;
  return true;
}

bool DfdSearchItem(int dfd_file, const std::string& ident, TSearchItem& item) {
  records::Type_DFDFiles_Cntnr* dfd = records::DfdFiles();
  if (dfd == nullptr || dfd_file < 0) return false;
  const records::DfdDefinition* d = dfd->FindByKey(dfd_file, ident);
  if (d == nullptr) return false;
  item.ident = ident;
  item.name = records::DefName(*d);
  item.data_id = dfd->CodeOf(dfd_file, *d);
  item.value_length = records::DefWidthByte(*d);
  // Code-list descriptions and abbreviations are the chooser's; plain items
  // have none.
  item.description_length = 0;
  item.abbreviation_length = 0;
  return true;
}

std::vector<TSavedSearchColumn> ReadSavedSearch(const std::string& path, const std::string& section,
                                                const TSearchItemLookup& lookup) {
  std::vector<TSavedSearchColumn> columns;
  core::IniFile ini;
  if (!ini.Load(path)) return columns;
  // Whatever goes wrong ends the reading with the columns found so far.
  try {
    // The limit is exclusive: a limit of 4 reads entries 1 to 3.
    const long count = SavedItemRowLimit(ini, section);
    for (long i = 1; i < count; ++i) {
      const std::string n = std::to_string(i);
      const std::string ident = ini.ReadString(section, n + "_IdentPol");
      if (ident.empty() || ini.ReadInteger(section, n + "_PolTyp", 0) != 0) continue;
      const long dfd_file = ini.ReadInteger(section, n + "_DFDNameId", -1);
      if (dfd_file == -1) continue;
      // The lookup gets the identifier without its leading X; the column then puts Y in front, so
      // "X10d" becomes "Y10d".
      const std::string bare = core::TrimLeftCharsInSet(core::CharSet{'X'}, core::TrimSpaces(ident));
      TSearchItem item;
      if (!lookup || !lookup(static_cast<int>(dfd_file), bare, item)) continue;
      const std::string format = ini.ReadString(section, n + "_Format", "Hodnota");
      const bool numeric = ini.ReadBool(section, n + "_IsNumerical", false);
      const bool date = ini.ReadBool(section, n + "_IsDatum", false);
      const std::string report_name = core::TrimSpaces(ini.ReadString(section, n + "_NameOnSest"));
      TSavedSearchColumn c;
      c.ident = "Y" + bare;
      c.long_caption = item.name;
      c.short_caption = report_name.empty() ? item.name : report_name;
      c.data_id = item.data_id;
      const bool calendar = format == "Rok" || format == "Měsíc" || format == "Den";
      if ((numeric && format == "Hodnota") || calendar) {
        c.format_code = 0;
        c.alignment = 1;
      } else {
        c.format_code = 1;
        c.alignment = 0;
      }
      // Comes after the numeric choice so that the date flag overrides it.
      if (date) {
        c.format_code = 6;
        c.alignment = 1;
      }
      // The length follows the format, not the date flag; a format not named here leaves it 0.
      if (format == "Hodnota") c.length = item.value_length;
      else if (format == "Popis") c.length = item.description_length;
      else if (format == "Zkratka") c.length = item.abbreviation_length;
      else if (format == "Rok") c.length = 4;
      else if (format == "Měsíc" || format == "Den") c.length = 2;
      // Added as the last step, so an exception part-way through an entry leaves no half-built
      // column behind.
      columns.push_back(std::move(c));
    }
  } catch (const std::exception&) {
    // Columns read until then stay.
  }
  return columns;
}

// Matches the text anywhere in the caption, with exact case and accents.
bool IsEmployeeCaption(std::string_view caption) {
  return caption.find("Os.Číslo") != std::string_view::npos || caption.find("Id Zam.") != std::string_view::npos;
}

}  // namespace pel::tableview

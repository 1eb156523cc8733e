// The period's foreigner notices kept in step with the employees of the
// view: what exists is linked, what is missing appended.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/dates/S_DATE.h"
#include "core/text/RegistryGuid.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/foreignnotices/ForeignEmployeeFactsOf.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::tableview {

namespace {

// The place of work of a foreigner notice: the field that holds the
// number of the place in the places-of-work list.
constexpr const char* kMasterPlaceOfWorkKey = "40a";

std::string PersonalNumber(master::Type_Kmen_obj& e) { return core::TrimSpaces(e.ItemTextByCode(2, 0)); }

std::string EmployeeLine(master::Type_Kmen_obj& e) { return "OČ: " + PersonalNumber(e) + " " + e.FullName(false); }

// Whether the file is a whole number of records (a missing one is); a
// broken one is named in the file layer's message, and nothing is read
// from it or appended to it.
bool WholeRecords(const std::string& path, std::int32_t record_length) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  try {
    auto s = base::TFixedFileStream::CreateForRead(path, 0, record_length);
    return s->CheckFileLength(std::filesystem::path(path).filename().string());
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// Reads the list from its file for a sync: 4 (after the message) when the
// file is not whole records, 0 with an empty list when it cannot be read,
// -1 when read.
int LoadForSync(core::TExtObjectListStream& list, const std::string& path, std::int32_t record_length,
                const core::TItemFilter& filter) {
  if (!WholeRecords(path, record_length)) {
    list.Clear();
    return 4;
  }
  try {
    if (list.Load(filter) == core::LoadResult::Loaded) return -1;
  } catch (const std::exception&) {
    // An unreadable file leaves the list empty, as a missing one does.
  }
  list.Clear();
  return 0;
}

// Opens the list's file for update unless it is; false after the file
// layer's message.
bool OpenWritable(core::TExtObjectListStream& list) {
  try {
    auto* s = dynamic_cast<base::TExtFixedFileStream*>(list.GetFileStream());
    if (s == nullptr || !s->IsWritable()) list.OpenForWrite();
    return list.GetFileStream() != nullptr;
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// A new record written through the caller's stream, or through the list's
// own file and then kept in the list, linked to its employee. Appending is
// not editing: the prepared file stays the prepared one.
template <class List, class Stream, class Record, class Write>
bool WriteNewRecord(List& list, Stream* stream, std::unique_ptr<Record> record, master::Type_Kmen_obj& employee,
                    Write write) {
  Stream* target = stream;
  if (target == nullptr) {
    if (list.GetFileName().empty() || !OpenWritable(list)) return false;
    target = static_cast<Stream*>(list.GetFileStream());
  }
  if (!write(*target, *record)) return false;
  if (stream == nullptr) {
    record->SetLinkedRecord(&employee);
    list.Add(std::move(record));
  }
  return true;
}

// The common course of both syncs over the rows of the employee list:
// each record of the list is linked to the row of its employee ID (with
// linkRecords; the last such row when the ID repeats) and `linked` told,
// each row without a record gets one from `create` at the file's next
// position, and records of no row leave the list. 0 done, 4 stopped.
template <class Record, class Linked, class Create>
int KeepInStepWithRows(master::TExtObjectListKmen& employees, core::TExtObjectListStream& list, bool linkRecords,
                       Linked linked, Create create) {
  std::unordered_map<std::int32_t, master::Type_Kmen_obj*> by_id;
  for (int i = 0; i < employees.Count(); ++i)
    if (master::Type_Kmen_obj* e = employees.RecordAt(i)) by_id[e->EmployeeId()] = e;
  std::unordered_set<const master::Type_Kmen_obj*> served;
  if (linkRecords) {
    for (int i = list.Count() - 1; i >= 0; --i) {
      auto* record = static_cast<Record*>(list.Items(i));
      const auto it = by_id.find(record->EmployeeId());
      if (it == by_id.end()) continue;
      record->SetLinkedRecord(it->second);
      served.insert(it->second);
      linked(*record, *it->second);
    }
  }
  bool opened = false;
  std::int32_t position = 0;
  for (int i = employees.Count() - 1; i >= 0; --i) {
    master::Type_Kmen_obj* e = employees.RecordAt(i);
    if (e == nullptr || served.count(e) != 0) continue;
    if (!opened) {
      if (!OpenWritable(list)) {
        platform::show_message("Chyba", "Nepodařilo se otevřít soubor pro přidání nových záznamů", 'E');
        return 4;
      }
      position = dynamic_cast<base::TExtFixedFileStream&>(*list.GetFileStream()).GetRecordCount();
      opened = true;
    }
    bool stop = false;
    if (!create(*e, stop, position)) {
      if (!stop)
        platform::show_message("Chyba",
                               "Nepodařilo se přidat záznam zaměstnance:\r" + EmployeeLine(*e) + "\rdo souboru:\r" +
                                   list.GetFileName(),
                               'E');
      return 4;
    }
    served.insert(e);
    ++position;
  }
  for (int i = list.Count() - 1; i >= 0; --i)
    if (static_cast<Record*>(list.Items(i))->GetLinkedRecord() == nullptr) list.Delete(i);
  return 0;
}

}  // namespace

// ---- foreigner notices --------------------------------------------------------------------

int TExtTableIndexFilter::SyncForeignerNotices(const core::TItemFilter& filter, int kind, bool restrict,
                                               int restriction) {
  EOLNastVystCiz =
      std::make_unique<payrolldata::TExtObjectListNastVystCiz>(kind, static_cast<std::uint8_t>(restriction));
  payrolldata::TExtObjectListNastVystCiz& list = *EOLNastVystCiz;
  const int loaded = LoadForSync(list, base::StartParams().GetForeignerNoticeFilePath(kind),
                                 payrolldata::kNastVystCizFileRecordLength, filter);
  if (loaded >= 0) return loaded;
  if (!EOLKmen) return 0;
  if (kind == 5 && restrict && (restriction == 1 || restriction == 2)) {
    (void)EOLKmen->RemoveWhere([restriction](core::TObject* item, int) {
      const payrolldata::ForeignEmployeeFacts f =
          payrolldata::ForeignEmployeeFactsOf(*static_cast<master::Type_Kmen_obj*>(item));
      return restriction == 1 ? !payrolldata::IsEuStartCandidate(f) : !payrolldata::IsEuEndCandidate(f);
    });
  }
  const bool link = kind != 5 || restriction == 1 || restriction == 2;
  return KeepInStepWithRows<payrolldata::Type_NastVystCiz_obj>(
      *EOLKmen, list, link, [](payrolldata::Type_NastVystCiz_obj&, master::Type_Kmen_obj&) {},
      [this, kind, restriction](master::Type_Kmen_obj& e, bool& stop, std::int32_t position) {
        return CreateForeignerNotice(kind, restriction, stop, position, nullptr, e);
      });
}

bool TExtTableIndexFilter::CreateForeignerNotice(int kind, int type, bool& stop, std::int32_t position,
                                                 payrolldata::TNastVystCizStream* stream,
                                                 master::Type_Kmen_obj& employee) {
  stop = false;
  std::string guid;
  try {
    guid = core::NewRegistryGuid();
  } catch (const std::exception&) {
    guid.clear();
  }
  guid.erase(std::remove_if(guid.begin(), guid.end(), [](char c) { return c == '{' || c == '}'; }), guid.end());
  if (guid.empty()) {
    platform::show_message("Chyba",
                           "Nepodařilo se vytvořit \"idPozadavku\" pro zaměstnance\r" + EmployeeLine(employee), 'E');
    stop = true;
    return false;
  }
  payrolldata::ForeignerNoticeContext context;
  context.request_id = guid.substr(0, 50);
  context.today = core::TodayDate();
  {
    std::string text;
    double value = 0;
    if (params::CompanyParams().GetItemByKey("P921", text, value))
      context.labour_office_branch = static_cast<int>(value);
  }
  if (!EOLMvpZuj) {
    EOLMvpZuj = std::make_unique<payrolldata::TExtObjectListMvpZuj>();
    (void)EOLMvpZuj->Load({});
  }
  context.place_of_work = core::utf8_substr(
      EOLMvpZuj->GetMunicipalityName(static_cast<std::int32_t>(std::llround(employee.ItemValue(kMasterPlaceOfWorkKey)))),
      0, 40);

  auto notice = std::make_unique<payrolldata::Type_NastVystCiz_obj>();
  payrolldata::FillForeignerNotice(*notice, kind, type, payrolldata::ForeignEmployeeFactsOf(employee),
                                   payrolldata::ForeignNoticeEmployeeOf(employee), context);
  notice->SetPosition(position);
  if (!EOLNastVystCiz) EOLNastVystCiz = std::make_unique<payrolldata::TExtObjectListNastVystCiz>(kind, 0);
  return WriteNewRecord(*EOLNastVystCiz, stream, std::move(notice), employee,
                        [](payrolldata::TNastVystCizStream& s, const payrolldata::Type_NastVystCiz_obj& r) {
                          return s.WriteRecord(r);
                        });
}

}  // namespace pel::tableview

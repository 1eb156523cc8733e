#pragma once
// The combined object log: the program event log, the company log, the GDPR
// log and the master-data change log in one chronological list for the log
// report. Each line points to an entry of one of the four source lists,
// which the caller loads first and keeps alive while this list lives.

#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "records/dfd/Data_obj.h"

namespace pel::records {

class Type_KovraLog_obj;
class Type_FirmaLog_obj;
class Type_GdprLog_obj;
class Type_ZmenKmenUd_obj;
class TExtObjectListKovraLog;
class TExtObjectListFirmaLog;
class TExtObjectListGdprLog;
class TExtObjectListZmenKmenUd;

class Type_ObjLog_obj : public Type_Data_obj {
 public:
  Type_ObjLog_obj() = default;  // kind 4, no source
  [[nodiscard]] static std::unique_ptr<Type_ObjLog_obj> CreateForKovraLog(Type_KovraLog_obj* entry);
  [[nodiscard]] static std::unique_ptr<Type_ObjLog_obj> CreateForFirmaLog(Type_FirmaLog_obj* entry);
  [[nodiscard]] static std::unique_ptr<Type_ObjLog_obj> CreateForGdprLog(Type_GdprLog_obj* entry);
  [[nodiscard]] static std::unique_ptr<Type_ObjLog_obj> CreateForZmenKmenUd(Type_ZmenKmenUd_obj* entry);
  [[nodiscard]] int Kind() const { return kind_; }

  [[nodiscard]] core::TDateTime EntryTime() const;
  [[nodiscard]] std::int32_t UserId() const;
  [[nodiscard]] std::string UserLogin() const;
  [[nodiscard]] int ActionCode() const;
  [[nodiscard]] std::string Description() const;
  [[nodiscard]] std::string Detail() const;

  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

 private:
  Type_ObjLog_obj(int kind, core::TObject* source);

  int kind_ = 4;
  core::TObject* source_ = nullptr;  // not owned
  // The source's time, taken once: the sorts compare it many times.
  core::TDateTime time_ = 0;
};

[[nodiscard]] int CompareObjLogByTime(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareObjLogByTimeUser(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareObjLogByUserTime(core::TObject* a, core::TObject* b);

class TExtObjectListObjLog : public core::TExtObjectListStream {
 public:
  TExtObjectListObjLog();
  void InitSortFunctions() override;
  // Wraps every entry of the four lists (each may be null) that the filter
  // keeps, then sorts by time.
  [[nodiscard]] core::LoadResult Load(TExtObjectListKovraLog* program_log, TExtObjectListFirmaLog* company_log,
                                      TExtObjectListGdprLog* gdpr_log, TExtObjectListZmenKmenUd* change_log,
                                      core::TItemFilter filter);
  [[nodiscard]] Type_ObjLog_obj* RecordAt(int index) const;
};

}  // namespace pel::records

#include "records/logs/combined_log.h"

#include "core/text/S_NUM.h"
#include "platform/dialogs/dialog_host.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/event_log.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

namespace {

// One call per kind of source; kind 4 (no source) answers the fallback.
template <typename R, typename F>
R forward(int kind, core::TObject* source, R fallback, F&& f) {
  switch (kind) {
    case 0: return f(*static_cast<Type_KovraLog_obj*>(source));
    case 1: return f(*static_cast<Type_FirmaLog_obj*>(source));
    case 2: return f(*static_cast<Type_GdprLog_obj*>(source));
    case 3: return f(*static_cast<Type_ZmenKmenUd_obj*>(source));
    default: return fallback;
  }
}

Type_ObjLog_obj* as_obj(core::TObject* o) { return static_cast<Type_ObjLog_obj*>(o); }

std::string user_text(const Type_ObjLog_obj& e) { return core::IntToStrPadLeft("0", e.UserId(), 3); }

int compare_texts(const std::string& a, const std::string& b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

Type_ObjLog_obj::Type_ObjLog_obj(int kind, core::TObject* source) : kind_(kind), source_(source) {
  time_ = forward(kind_, source_, 0.0, [](auto& e) { return static_cast<double>(e.EntryTime()); });
}

std::unique_ptr<Type_ObjLog_obj> Type_ObjLog_obj::CreateForKovraLog(Type_KovraLog_obj* e) {
  return std::unique_ptr<Type_ObjLog_obj>(new Type_ObjLog_obj(0, e));
}
std::unique_ptr<Type_ObjLog_obj> Type_ObjLog_obj::CreateForFirmaLog(Type_FirmaLog_obj* e) {
  return std::unique_ptr<Type_ObjLog_obj>(new Type_ObjLog_obj(1, e));
}
std::unique_ptr<Type_ObjLog_obj> Type_ObjLog_obj::CreateForGdprLog(Type_GdprLog_obj* e) {
  return std::unique_ptr<Type_ObjLog_obj>(new Type_ObjLog_obj(2, e));
}
std::unique_ptr<Type_ObjLog_obj> Type_ObjLog_obj::CreateForZmenKmenUd(Type_ZmenKmenUd_obj* e) {
  return std::unique_ptr<Type_ObjLog_obj>(new Type_ObjLog_obj(3, e));
}

core::TDateTime Type_ObjLog_obj::EntryTime() const { return time_; }
std::int32_t Type_ObjLog_obj::UserId() const {
  return forward(kind_, source_, std::int32_t{0}, [](auto& e) { return static_cast<std::int32_t>(e.UserId()); });
}
std::string Type_ObjLog_obj::UserLogin() const {
  return forward(kind_, source_, std::string{}, [](auto& e) { return e.UserLogin(); });
}
int Type_ObjLog_obj::ActionCode() const {
  return forward(kind_, source_, 0, [](auto& e) { return e.ActionCode(); });
}
std::string Type_ObjLog_obj::Description() const {
  return forward(kind_, source_, std::string{}, [](auto& e) { return e.Description(); });
}
std::string Type_ObjLog_obj::Detail() const {
  return forward(kind_, source_, std::string{}, [](auto& e) { return e.Detail(); });
}

bool Type_ObjLog_obj::GetItem(std::string_view, int code, double& value, std::string& text, int) {
  value = 0;
  switch (code) {
    case 10503: text = UserLogin(); break;
    case 10505: value = ActionCode(); text = std::to_string(ActionCode()); break;
    case 10506: text = Description(); break;
    case 10507: text = Detail(); break;
    case 10549: text = logs::LogTimeText(EntryTime()); break;
    default: text.clear(); break;
  }
  return true;
}

int CompareObjLogByTime(core::TObject* a, core::TObject* b) {
  const double ta = as_obj(a)->EntryTime(), tb = as_obj(b)->EntryTime();
  return ta < tb ? -1 : ta > tb ? 1 : 0;
}

// The keys hold digits and fixed separators, where byte order is the
// locale's order too.
int CompareObjLogByTimeUser(core::TObject* a, core::TObject* b) {
  const auto key = [](const Type_ObjLog_obj& e) { return logs::LogTimeTextMs(e.EntryTime()) + user_text(e); };
  return compare_texts(key(*as_obj(a)), key(*as_obj(b)));
}

int CompareObjLogByUserTime(core::TObject* a, core::TObject* b) {
  const auto key = [](const Type_ObjLog_obj& e) { return user_text(e) + logs::LogTimeTextMs(e.EntryTime()); };
  return compare_texts(key(*as_obj(a)), key(*as_obj(b)));
}

TExtObjectListObjLog::TExtObjectListObjLog() { InitSortFunctions(); }

void TExtObjectListObjLog::InitSortFunctions() {
  sort_functions_ = {core::TItemCompare{}, &CompareObjLogByTime, &CompareObjLogByTimeUser, &CompareObjLogByUserTime};
}

core::LoadResult TExtObjectListObjLog::Load(TExtObjectListKovraLog* program_log, TExtObjectListFirmaLog* company_log,
                                            TExtObjectListGdprLog* gdpr_log, TExtObjectListZmenKmenUd* change_log,
                                            core::TItemFilter filter) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  const auto take = [&](core::TExtObjectList* source, auto make) {
    if (source == nullptr) return;
    for (int i = 0; i < source->Count(); ++i) {
      std::unique_ptr<Type_ObjLog_obj> w = make(source->Items(i));
      if (!filter || filter(w.get(), Count())) Add(std::move(w));
    }
  };
  take(program_log, [](core::TObject* o) { return Type_ObjLog_obj::CreateForKovraLog(static_cast<Type_KovraLog_obj*>(o)); });
  take(company_log, [](core::TObject* o) { return Type_ObjLog_obj::CreateForFirmaLog(static_cast<Type_FirmaLog_obj*>(o)); });
  take(gdpr_log, [](core::TObject* o) { return Type_ObjLog_obj::CreateForGdprLog(static_cast<Type_GdprLog_obj*>(o)); });
  take(change_log,
       [](core::TObject* o) { return Type_ObjLog_obj::CreateForZmenKmenUd(static_cast<Type_ZmenKmenUd_obj*>(o)); });
  SortWithCompare(&CompareObjLogByTime, -1, true);
  return core::LoadResult::Loaded;
}

Type_ObjLog_obj* TExtObjectListObjLog::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků ObjLog je menší než hledaný Index: " + std::to_string(Count() - 1) +
                               " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return as_obj(Items(index));
}

}  // namespace pel::records

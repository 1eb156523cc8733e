#include "mainwindow/engine/EmployeeSelection.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenMerge.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "records/groups/EmployeeGroupFile.h"

namespace pel::mainwindow {

namespace {

constexpr int kConcurrentEmployments = 12;
// Leaving an employee out of a run changes his work status only: the
// list was loaded before the question, another screen may have saved him.
constexpr master::Field kWorkStatus[] = {master::kmen::PRACSTAV};

std::set<std::int32_t> groups_of_logged_in_user() {
  std::set<std::int32_t> groups;
  records::TExtObjectListSkupZam list;
  if (list.Load(records::IsGroupOfCurrentUser) != core::LoadResult::Loaded) return groups;
  for (int i = 0; i < list.Count(); ++i)
    if (const records::Type_SkupZam_obj* g = list.RecordAt(i)) groups.insert(g->GroupNumber());
  return groups;
}

std::optional<std::int32_t> parse_id(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end) return std::nullopt;
  return value;
}

// The employee's computation group ("Y1f"), kept in SKUPZAM.
std::int32_t group_of(master::Type_Kmen_obj& e) { return e.m().i32(master::kmen::SKUPZAM); }

TGroupRunChoosers& installed_choosers() {
  struct TSlot {
    TGroupRunChoosers value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

TGroupRunChoosers SetGroupRunChoosers(TGroupRunChoosers choosers) {
  TGroupRunChoosers previous = std::move(installed_choosers());
  installed_choosers() = std::move(choosers);
  return previous;
}

void AddRelatedIds(master::TExtObjectListKmen& list, master::Type_Kmen_obj& employee,
                   std::set<std::int32_t>& ids) {
  const auto held = static_cast<std::int32_t>(employee.ItemInteger("Y999d"));
  if (held > 99) ids.insert(held);
  master::Type_Kmen_obj* main = &employee;
  if (employee.ItemInteger("Y3j") != 0) {
    ids.insert(employee.EmployeeId());
    main = list.FindById(static_cast<std::int32_t>(employee.ItemInteger("Y3g")));
  }
  if (main == nullptr) return;
  ids.insert(main->EmployeeId());
  for (int i = 1; i <= kConcurrentEmployments; ++i) {
    const std::int32_t id = main->m().i32(master::kmen::SOUBEHID, i);
    if (id > 0) ids.insert(id);
  }
}

bool SelectEmployeesForGroupRun(const TGroupRunSelection& s) {
  try {
    master::TExtObjectListKmen list;
    if (list.LoadWithStatuses(nullptr, s.outside_menu ? 31 : 0, true, false, false) != core::LoadResult::Loaded ||
        list.DataDamaged || list.FileStream() == nullptr)
      throw std::runtime_error("master file");
    std::vector<master::Type_Kmen_obj*> all;
    for (int i = 0; i < list.Count(); ++i) all.push_back(list.RecordAt(i));
    std::set<master::Type_Kmen_obj*> left_out;
    // A record the list was loaded with as marked is no candidate unless
    // the run came from the list itself.
    auto excluded = [&](master::Type_Kmen_obj* e) { return e->Cancelled && !s.outside_menu; };

    if (s.kind != 7 && s.kind != 9) {
      const std::set<std::int32_t> mine = s.user_groups ? s.user_groups() : groups_of_logged_in_user();
      for (master::Type_Kmen_obj* e : all)
        if (group_of(*e) != 0 && !mine.contains(group_of(*e))) left_out.insert(e);
    }
    if (s.kind == 5 || s.kind == 7) {
      std::vector<master::Type_Kmen_obj*> chosen;
      if (!s.marked_ids.empty()) {
        for (const std::string& text : s.marked_ids)
          if (const auto id = parse_id(text))
            if (master::Type_Kmen_obj* e = list.FindById(*id)) chosen.push_back(e);
        if (chosen.empty()) return false;
      } else {
        std::vector<master::Type_Kmen_obj*> candidates;
        for (master::Type_Kmen_obj* e : all)
          if (!left_out.contains(e)) candidates.push_back(e);
        if (s.choose_employees) {
          const auto numbers = s.choose_employees(candidates);
          if (!numbers || numbers->empty()) return false;
          for (const std::int32_t n : *numbers)
            if (master::Type_Kmen_obj* e = list.FindByPersonalNumber(n)) chosen.push_back(e);
        } else {
          std::vector<std::int32_t> offered;
          for (const master::Type_Kmen_obj* e : candidates) offered.push_back(e->EmployeeId());
          const auto& choose = installed_choosers().employees;
          const auto picked = choose ? choose(list, offered) : std::nullopt;
          if (!picked || picked->empty()) return false;
          for (const std::int32_t id : *picked)
            if (std::find(offered.begin(), offered.end(), id) != offered.end())
              if (master::Type_Kmen_obj* e = list.FindById(id)) chosen.push_back(e);
        }
        if (chosen.empty()) return false;
      }
      std::set<std::int32_t> ids;
      for (master::Type_Kmen_obj* e : chosen) AddRelatedIds(list, *e, ids);
      for (master::Type_Kmen_obj* e : all)
        if (!ids.contains(e->EmployeeId()) || excluded(e)) left_out.insert(e);
    } else if (s.kind == 9) {
      const auto& choose = s.choose_groups ? s.choose_groups : installed_choosers().groups;
      const auto groups = choose ? choose() : std::nullopt;
      if (!groups) return false;
      for (master::Type_Kmen_obj* e : all)
        if (std::find(groups->begin(), groups->end(), group_of(*e)) == groups->end() || excluded(e))
          left_out.insert(e);
    }

    for (master::Type_Kmen_obj* e : all) {
      if (!left_out.contains(e)) continue;
      e->m().set_u8(master::kmen::PRACSTAV, kLeftOutOfRun);
      if (!master::WriteFieldsAfresh(list, *e, kWorkStatus)) throw std::runtime_error("write");
    }
    return true;
  } catch (const std::exception&) {
    core::InformOk("Info", "Při výběru zaměstnanců došlo k chybě, výpočet za skupinu rušíme\rKontaktujte prosím naši "
                           "firmu");
    return false;
  }
}

bool SelectEmployeesForFirstRun() {
  bool written = false;
  try {
    const bool everyone = params::CompanyParams().GetCustomVariantCode() == kFirstRunForEveryone;
    master::TExtObjectListKmen list;
    if (list.LoadWithStatuses(nullptr, 0, true, false, false) != core::LoadResult::Loaded || list.DataDamaged ||
        list.FileStream() == nullptr)
      throw std::runtime_error("master file");
    std::set<std::int32_t> ids;
    if (!everyone) {
      for (int i = 0; i < list.Count(); ++i) {
        master::Type_Kmen_obj& e = *list.RecordAt(i);
        // Kind of activity ("Y3f"), its sub-kind ("Y3e") and the
        // social insurance deduction ("Y65a", which has no item name of its
        // own in the master's definitions).
        const std::uint8_t activity = e.m().u8(master::kmen::PRACPOMER);
        const std::uint8_t sub_kind = e.m().u8(master::kmen::SPECPRACPOM);
        if (activity == 1 || activity == 2 || activity == 22 || sub_kind == 3 || sub_kind == 4 ||
            e.m().u8(master::kmen::SRAZITPOJISTNESOC) == 2) {
          ids.insert(e.EmployeeId());
          AddRelatedIds(list, e, ids);
        }
      }
    }
    for (int i = 0; i < list.Count(); ++i) {
      master::Type_Kmen_obj& e = *list.RecordAt(i);
      const std::uint8_t status = e.WorkStatus();
      if (status == kLeftOutOfRun) continue;
      if (!e.Cancelled && status != 10 && status != 30 && (everyone || ids.contains(e.EmployeeId()))) continue;
      e.m().set_u8(master::kmen::PRACSTAV, kLeftOutOfRun);
      if (!master::WriteFieldsAfresh(list, e, kWorkStatus)) throw std::runtime_error("write");
    }
    written = true;
  } catch (const std::exception&) {
    core::InformOk("Info", "Při výběru zaměstnanců pro první běh došlo k chybě\rKontaktujte prosím naši firmu");
  }
  params::ResetCompanyParams();
  return written;
}

}  // namespace pel::mainwindow

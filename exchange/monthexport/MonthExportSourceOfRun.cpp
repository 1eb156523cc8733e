#include "exchange/monthexport/MonthExportSourceOfRun.h"

#include <cstdlib>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::exchange::monthexport {

std::optional<core::TYPDATUM> ParseMasterDate(const std::string& text) {
  int parts[3] = {0, 0, 0};
  int n = 0;
  bool digits = false;
  for (const char ch : core::TrimSpaces(text)) {
    if (ch >= '0' && ch <= '9') {
      if (n > 2 || parts[n] > 9999) return std::nullopt;
      parts[n] = parts[n] * 10 + (ch - '0');
      digits = true;
    } else if (ch == '.' && digits && n < 2) {
      ++n;
      digits = false;
    } else {
      return std::nullopt;
    }
  }
  if (n != 2 || !digits) return std::nullopt;
  if (parts[2] == 0 || parts[1] < 1 || parts[1] > 12 || parts[0] < 1 || parts[0] > 31) return std::nullopt;
  return core::TYPDATUM{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                        static_cast<std::uint16_t>(parts[2])};
}

namespace {

class TEmployeeOfRun : public IMonthExportEmployee {
 public:
  TEmployeeOfRun(master::Type_Kmen_obj& e, int month) : e_(e), month_(month) {}
  bool Cancelled() override { return e_.CancelFlag() == 1; }
  std::string Master(std::string_view item) override {
    std::string text;
    double value = 0;
    return e_.GetItemByKey(item, text, value) ? core::TrimSpaces(text) : std::string();
  }
  std::optional<core::TYPDATUM> MasterDate(std::string_view item) override { return ParseMasterDate(Master(item)); }
  std::string SheetText(std::string_view key, int slot, bool previous) override {
    return core::TrimSpaces(payrolldata::WageListText(e_, month_, slot, 0, key, "MzlHo", previous ? 1 : 0));
  }
  std::int32_t SheetInteger(std::string_view key, int slot, bool previous) override {
    return payrolldata::WageListInteger(e_, month_, slot, 0, key, "MzlHo", previous ? 1 : 0);
  }
  double SheetValue(std::string_view key, int slot, bool previous) override {
    return payrolldata::WageListValue(e_, month_, slot, 0, key, "MzlHo", previous ? 1 : 0);
  }

 private:
  master::Type_Kmen_obj& e_;
  int month_;
};

class TSourceOfRun : public IMonthExportSource {
 public:
  MonthLoad LoadMonth(const ExportMonth& m, std::vector<std::unique_ptr<IMonthExportEmployee>>& out) override {
    try {
      if (!current_ && m.period_index != 0) {
        auto list = std::make_unique<master::TExtObjectListKmen>();
        if (list->Load({}) != core::LoadResult::Loaded) return MonthLoad::MasterFailed;
        current_ = std::move(list);
      }
      month_ = std::make_unique<tableview::TExtTableIndexFilter>();
      month_->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      month_->EOLKmen->MonthSelector = m.period_index;
      month_->EOLKmen->MonthState = 2;
      const core::LoadResult loaded = month_->EOLKmen->Load([](core::TObject* item, int) {
        const auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && e->CancelFlag() != 1;
      });
      if (loaded != core::LoadResult::Loaded) return MonthLoad::ReadFailed;
      const int count = month_->EOLKmen->CountOf(-1);
      for (int i = 0; i < count; ++i) {
        master::Type_Kmen_obj* e = month_->EOLKmen->RecordAt(i);
        if (e == nullptr || e->CancelFlag() == 1) continue;
        // The month's own file holds the positions of its time; the sheets
        // are reached through today's positions of the same employee.
        if (master::Type_Kmen_obj* now = current_ ? current_->FindById(e->EmployeeId()) : nullptr) {
          e->SetPosMzlMinRok(now->PosMzlMinRok());
          e->SetFPos(now->FPos());
        } else if (m.period_index > 12) {
          e->SetPosMzlMinRok(e->FPos());
        }
      }
      if (count == 0) return MonthLoad::Ok;
      month_->LoadWageSheets(m.month, m.month, 2, -1, m.previous_year, {});
      if (m.previous_year) month_->LoadWageSheets(m.month, m.month, 2, -1, false, {});
      for (int i = 0; i < count; ++i)
        if (master::Type_Kmen_obj* e = month_->EOLKmen->RecordAt(i))
          out.push_back(std::make_unique<TEmployeeOfRun>(*e, m.month));
      return MonthLoad::Ok;
    } catch (const std::exception&) {
      out.clear();
      return MonthLoad::ReadFailed;
    }
  }

  bool LoadJobFunctions(std::vector<JobFunction>& functions) override {
    try {
      payrolldata::TExtObjectListExtMzdyCis list(1);  // the job functions
      if (list.Load({}) != core::LoadResult::Loaded) return false;
      const int count = list.CountOf(-1);
      for (int i = 0; i < count; ++i) {
        payrolldata::Type_ExtCis_obj* r = list.RecordAt(i);
        if (r == nullptr || r->GetId() == 0) continue;  // the dash entry of the pickers
        functions.push_back({r->GetId(), core::TrimSpaces(r->GetContent()), core::TrimSpaces(r->GetAbbreviation())});
      }
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

 private:
  std::unique_ptr<master::TExtObjectListKmen> current_;
  std::unique_ptr<tableview::TExtTableIndexFilter> month_;
};

}  // namespace

std::unique_ptr<IMonthExportSource> MakeMonthExportSourceOfRun() { return std::make_unique<TSourceOfRun>(); }

}  // namespace pel::exchange::monthexport

#include "mainwindow/engine/GdprWindBack.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TKmenStream.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/log_record_io.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

// A period as year * 100 + month, 0 for none.
int period_key(const records::TGdprLogEntry& e) {
  const auto f = records::logs::Fields(e);
  return f.u16(records::gdprlog::PERIOD_YEAR) * 100 + f.u8(records::gdprlog::PERIOD_MONTH);
}
int employee_of(const records::TGdprLogEntry& e) {
  return records::logs::Fields(e).i32(records::gdprlog::EMPLOYEE_ID);
}
int kind_of(const records::TGdprLogEntry& e) { return records::logs::Fields(e).u8(records::gdprlog::ACTION); }

const std::string kGoOn = "Budeme pokračovat dál, přesto: Informujte prosím naši firmu";

}  // namespace

TGdprWindBack WindBackGdprLog(const std::string& path, int returned_to_month, int returned_to_year) {
  TGdprWindBack result;
  std::error_code ec;
  if (!fs::exists(path, ec)) return result;
  const int p = returned_to_year * 100 + returned_to_month;
  try {
    std::unique_ptr<records::TGdprLogStream> stream = records::TGdprLogStream::CreateForUpdate(path, 0);
    if (!stream) {
      core::InformOk("Info", "Nepodařilo se otevřít soubor: " + path + "nebo jiná chyba\rNelze případným "
                             "zaměstnancům zrušit Gdpr záznamy\r" + kGoOn);
      result.error = true;
      return result;
    }
    // Record 0 is the file's label.
    const std::int32_t count = stream->GetRecordCount();
    std::int32_t cut = 1;
    std::vector<records::TGdprLogEntry> kept;
    for (std::int32_t n = count - 1; n >= 1; --n) {
      records::TGdprLogEntry e{};
      if (!stream->ReadEntry(e, n)) {
        core::InformOk("Info", "Nepodařilo se načíst ze souboru: " + path + "nebo jiná chyba\rNěkterým "
                               "zaměstnancům se následně zdvojí Gdpr záznam\r" + kGoOn);
        result.error = true;
        return result;
      }
      const int r = period_key(e);
      const int k = kind_of(e);
      if ((r == p && k != 9 && k != 11) || (r != 0 && p > r)) {
        cut = n + 1;
        break;
      }
      if (p < r && (k == 14 || k == 15)) {
        kept.push_back(e);
        if (k == 14) result.archive_touched = true;
      }
    }
    // Moves to the archive go with the month; an erasure goes with the
    // move of the same employee and period it belongs to.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      if (period_key(a) != period_key(b)) return period_key(a) < period_key(b);
      if (employee_of(a) != employee_of(b)) return employee_of(a) < employee_of(b);
      return 17 - kind_of(a) < 17 - kind_of(b);
    });
    std::vector<records::TGdprLogEntry> back;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const auto& e = kept[i];
      if (kind_of(e) == 14) {
        result.unarchived.push_back(employee_of(e));
        continue;
      }
      if (kind_of(e) == 15 && i + 1 < kept.size() && kind_of(kept[i + 1]) == 14 &&
          period_key(kept[i + 1]) == period_key(e) && employee_of(kept[i + 1]) == employee_of(e)) {
        result.unarchived.push_back(employee_of(e));
        ++i;
        continue;
      }
      back.push_back(e);
    }
    std::stable_sort(back.begin(), back.end(), [](const auto& a, const auto& b) {
      return records::logs::Fields(a).f64(records::gdprlog::TIME) < records::logs::Fields(b).f64(records::gdprlog::TIME);
    });
    std::int32_t position = cut;
    for (auto& e : back) {
      records::logs::Fields(e).set(records::gdprlog::ENTRY_NUMBER, position);
      if (!stream->WriteEntry(e, false)) {
        core::InformOk("Info", "Nepodařilo se uložit do souboru: " + path + "nebo jiná chyba\rNěkterým "
                               "zaměstnancům se následně zdvojí Gdpr záznam\r" + kGoOn);
        result.error = true;
        return result;
      }
      ++position;
    }
    result.removed = (count - cut) - static_cast<int>(back.size());
    if (position < count) {
      (void)stream->SeekRecord(position);
      stream->TruncateAtPosition();
    }
  } catch (const std::exception&) {
    core::InformOk("Info", "Nepodařilo se práce se souboren: " + path + "nebo jiná chyba\rNěkterým zaměstnancům "
                           "se zdvojí Gdpr záznam\r" + kGoOn);
    result.error = true;
  }
  return result;
}

int MarkArchivedEmployeesMonthBack(const std::string& archive_path, const std::vector<std::int32_t>& employees,
                                   int returned_to_month, int returned_to_year) {
  if (employees.empty()) return 0;
  const std::string archived_too =
      ". Pokud jste pracovali s archívem zaměstnanců,\rtak je možné, že některým zaměstnancům se následně zdvojí Gdpr "
      "záznam\r" + kGoOn;
  std::set<std::int32_t> wanted(employees.begin(), employees.end());
  std::unique_ptr<master::TKmenStream> archive;
  try {
    std::error_code ec;
    if (fs::exists(archive_path, ec)) archive = master::TKmenStream::CreateForUpdate(archive_path, 0);
  } catch (const std::exception&) {
    archive.reset();
  }
  if (!archive) {
    core::InformOk("Chyba", "Nepodařilo se otevřít archív kmene" + archived_too);
    return 0;
  }
  const std::string mark_to =
      "Do: " + core::PeriodToSlashText({static_cast<std::uint8_t>(returned_to_month),
                                        static_cast<std::uint16_t>(returned_to_year)});
  int marked = 0;
  try {
    const std::int32_t count = archive->GetRecordCount();
    // Record 0 is the file's label.
    for (std::int32_t n = 1; n < count && !wanted.empty(); ++n) {
      master::KmenImage image;
      if (static_cast<int>(archive->ReadRecord(image, n, false, false)) >= 2)
        throw std::runtime_error("archive record");
      const std::int32_t id = image.m().i32(master::kmen::ID_ZAM);
      if (!wanted.contains(id)) continue;
      wanted.erase(id);
      image.m().set_text(master::kmen::PRIJMENI, "Zrušeno. Měsíc zpět");
      image.m().set_text(master::kmen::KRESTNI, mark_to);
      if (!archive->WriteRecord(std::move(image), false)) {
        core::InformOk("Info", "Nepodařilo se zapsat do archívu kmene zrušení záznamu\rZaměstnanec ID=" +
                                   std::to_string(id) + "pouze v archívu není označen ke smazání\r" + kGoOn);
        continue;
      }
      ++marked;
    }
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se načíst všechna data archívu kmene" + archived_too);
  }
  return marked;
}

}  // namespace pel::mainwindow

#include "editors/master/engine/tests/editor_test_support.h"
#include "testsupport/main/test_dirs.h"

#include <stdexcept>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "payrolldata/departments/U_NazUt.h"
#include "params/files/CompanyPeriod.h"
#include "params/files/S_Soubor.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/schedules/U_RozvrhPD.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/TempDir.h"

namespace pel::editors::master::testing {

namespace kmen = pel::master::kmen;
using pel::master::KmenImage;

KmenImage ImageOf(const Person& p) {
  KmenImage img;
  auto m = img.m();
  m.set_i32(kmen::ID_ZAM, p.id);
  m.set_i32(kmen::OSCIS, p.number);
  m.set_text(kmen::PRIJMENI, p.surname);
  m.set_text(kmen::KRESTNI, "Jan");
  m.set_text(kmen::RODNEJMENO, p.surname);
  m.set_u8(kmen::PRACSTAV, p.status);
  m.set_i32(kmen::UTVAR, p.unit);
  m.set_date(kmen::NASTUP, p.entry);
  m.set_u8(kmen::EINDIKACEZRUSENEVETY, p.cancelled);
  m.set_i16(kmen::ZAKONUVAZEK, p.weekly_hundredths);
  m.set_i16(kmen::SKUTUVAZEK, p.actual_weekly_hundredths);
  m.set_i16(kmen::DENNIUVAZ, p.daily_hundredths);
  m.set_date(kmen::NAROZEN, p.born);
  m.set_text(kmen::RODNECIS1, p.birth_number1);
  m.set_text(kmen::RODNECIS2, p.birth_number2);
  m.set_i32(kmen::PPOS, p.ppos);
  m.set_i32(kmen::VFPOS, -1);
  m.set_u8(kmen::SOUBEH, p.concurrent);
  m.set_i32(kmen::SOUBEHOSCIS_ID, p.main_id);
  for (std::size_t i = 0; i < p.links.size(); ++i) m.set_i32(kmen::SOUBEHID, p.links[i], static_cast<int>(i) + 1);
  return img;
}

EditorCompany::EditorCompany() {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  host_ = host.get();
  scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  (void)params::SetCompanyPeriod(&period_);
  core::SetStoredTextScrambling(true);
  params::SetNetworkLockingOn(false);
}

EditorCompany::~EditorCompany() {
  params::SetNetworkLockingOn(false);
  (void)params::SetCompanyPeriod(nullptr);
  records::FreeDfdFiles();
}

void EditorCompany::WriteCostCentres(const std::vector<std::pair<std::int32_t, std::string>>& centres) const {
  std::string file;
  for (const auto& [number, name] : centres) {
    std::string record(payrolldata::kNazUtFileRecordLength, '\0');
    for (int b = 0; b < 4; ++b) record[static_cast<std::size_t>(b)] = static_cast<char>((number >> (8 * b)) & 0xFF);
    const auto text = core::FromUtf8(core::CodeTable::Windows1250, name);
    record[4] = static_cast<char>(text.size());
    record.replace(5, text.size(), std::string(text.begin(), text.end()));
    file += record;
  }
  testsupport::write_file_at(company_.params().GetDepartmentsFilePath(), file);
}

std::string EditorCompany::dir() const { return company_.params().GetPeriodDataDir(0); }

void EditorCompany::WriteMasterFile(const std::vector<Person>& people,
                                    const std::function<void(pel::master::TExtObjectListKmen&)>& amend) const {
  WriteMasterFile(people);
  if (!amend) return;
  auto l = OpenList();
  amend(*l);
  for (int i = 0; i < l->Count(); ++i)
    if (!l->WriteChanged(*l->RecordAt(i), false)) throw std::runtime_error("amended master record not written");
}

void EditorCompany::WriteMasterFile(const std::vector<Person>& people, std::uint32_t last_id) const {
  WriteMasterFileAt(master_path(), people, last_id);
}

void EditorCompany::WriteMasterFileAt(const std::string& path, const std::vector<Person>& people,
                                      std::uint32_t last_id) const {
  const bool locking = params::IsNetworkLockingOn();
  params::SetNetworkLockingOn(false);
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  testsupport::write_file_at(folder + "MZ_KMEN.LCK", std::string(64, ' '));
  {
    auto s = pel::master::TKmenStream::CreateNew(path, 1);
    s->EnsureLabel('K').SetExtraValue(last_id);
    (void)s->WriteFileLabel('K', false);
    (void)s->Companion()->WriteFileLabel('K', false);
    std::uint16_t n = 1;
    for (const Person& p : people) {
      KmenImage img = ImageOf(p);
      img.companion = std::make_unique<pel::master::Kmen2Record>();
      img.m().set_u16(kmen::FPOS, n++);
      if (!s->WriteRecord(img, false)) throw std::runtime_error("fixture write failed");
    }
  }
  params::SetNetworkLockingOn(locking);
}

std::unique_ptr<pel::master::TExtObjectListKmen> EditorCompany::OpenList(bool keep30) const {
  auto list = std::make_unique<pel::master::TExtObjectListKmen>();
  list->SetFileName(master_path());
  list->KeepFileOpen = true;
  list->KeepStatus30 = keep30;
  if (list->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("list not loaded");
  if (list->FileStream() == nullptr) list->SetFileStream(pel::master::TKmenStream::CreateWithSecondFile(master_path()));
  return list;
}

void EditorCompany::WriteParamFile() const {
  std::string rec(3000, '\0');
  rec[114] = 3;
  rec[627] = static_cast<char>(2026 & 0xFF);
  rec[628] = static_cast<char>(2026 >> 8);
  rec[629] = 5;
  rec[689] = 'I';
  testsupport::write_file_at(dir() + "MZ_PARAM.DTA", rec);
}

void EditorCompany::WriteSchedules(const std::vector<int>& general,
                                   const std::vector<std::pair<int, int>>& own) const {
  auto s = payrolldata::TRozvrhPDStream::CreateForUpdate(dir() + "MZ_ROZPD.DTA", 1);
  if (!s->WriteFileLabel('R', false)) throw std::runtime_error("schedule label");
  const auto write = [&](int number, int position, std::uint8_t kind) {
    payrolldata::Type_RozvrhPD_obj schedule;
    schedule.SetNumber(number);
    schedule.SetScheduleKind(kind);
    (void)schedule.SetItemByKey("Fpos", std::to_string(position));
    for (int day = 1; day <= 31; ++day) schedule.SetDay(day, 8, 0, 0);
    if (!s->WriteRecord(schedule, position, false)) throw std::runtime_error("schedule record");
  };
  for (int number : general) write(number, number, 4);
  for (const auto& [id, position] : own) write(id, position, 6);
}

KmenImage EditorCompany::ReadBack(int fpos) const { return ReadBackFrom(master_path(), fpos); }

KmenImage EditorCompany::ReadBackFrom(const std::string& path, int fpos) const {
  // With its companion record: some items live there.
  auto s = pel::master::TKmenStream::CreateWithSecondFile(path);
  KmenImage img;
  if (s->ReadRecord(img, fpos, false, false) == params::TReadLockResult::NotRead) throw std::runtime_error("no record");
  return img;
}

std::vector<std::string> EditorCompany::Messages() const {
  std::vector<std::string> out;
  for (const auto& e : host_->entries()) out.push_back(e.message.caption + ": " + e.message.text);
  return out;
}

}  // namespace pel::editors::master::testing

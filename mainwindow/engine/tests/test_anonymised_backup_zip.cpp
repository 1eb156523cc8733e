// The anonymised backup as it leaves the company: made by the real backup
// request from a fixture company whose employees have names, birth numbers
// and streets with diacritics, then read back with libzip (nested archives
// too). No entry may hold any of them, in any code page the suite stores.
// The private backup, the company's own data under the password, and the
// uploads of both into the company's folder of the configured cloud server.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "mainwindow/engine/AnonymousMode.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/tests/engine_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/pers/PersonalTexts.h"
#include "params/company/ParamFileLayout.h"
#include "records/dfd/DFDFiles.h"
#include "services/backup/MaintenanceDispatch.h"
#include "services/backup/archive_settings.h"
#include "services/net/cloud.h"
#include "services/net/tests/portal_stand_in.h"

namespace pel::mainwindow {
namespace {

namespace fs = std::filesystem;
namespace kmen = master::kmen;

constexpr std::size_t kMasterRecord = 16381;

struct Person {
  const char* surname;
  const char* first_name;
  const char* street;
  const char* birth_first;
};
constexpr std::array<Person, 3> kPeople{{
    {"Dvořáková", "Šárka", "Křižíkova", "855612"},
    {"Nečesaný", "Ladislav", "Ústecká", "790315"},
    {"Žďárský", "Řehoř", "Třebízského", "680921"},
}};

std::string kamenicky(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); }

// Every form in which a value could stand in a stored file.
std::vector<std::string> stored_forms(const std::string& utf8) {
  std::vector<std::string> forms{utf8};
  for (core::CodeTable t : {core::CodeTable::Windows1250, core::CodeTable::Kamenicky, core::CodeTable::PcLatin2,
                            core::CodeTable::Ascii})
    forms.push_back(core::FromUtf8(t, utf8));
  return forms;
}

std::string upper_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

struct Entry {
  std::string name;
  std::string bytes;
};

// The entries of an archive held in memory, nested archives opened too;
// an entry that cannot be read under either password fails the test.
void read_entries(const std::string& archive, const std::string& where, std::vector<Entry>& out) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  ASSERT_NE(source, nullptr) << where;
  zip_t* z = zip_open_from_source(source, ZIP_RDONLY, &error);
  ASSERT_NE(z, nullptr) << where << ": " << zip_error_strerror(&error);
  const services::ArchiveSettings& pw = services::GetArchiveSettings();
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    const std::string name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st), 0);
    std::string bytes;
    for (const std::string& password : {pw.alternate_password, pw.period_password, std::string()}) {
      zip_file_t* f = zip_fopen_index_encrypted(z, static_cast<zip_uint64_t>(i), 0,
                                                password.empty() ? nullptr : password.c_str());
      if (f == nullptr) continue;
      bytes.assign(st.size, '\0');
      const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
      zip_fclose(f);
      if (got == static_cast<zip_int64_t>(st.size)) break;
      bytes.clear();
    }
    ASSERT_EQ(bytes.size(), st.size) << where << "/" << name << " cannot be read";
    if (name.size() > 4 && upper_ascii(name.substr(name.size() - 4)) == ".ZIP")
      read_entries(bytes, where + "/" + name, out);
    out.push_back({where + "/" + name, std::move(bytes)});
  }
  zip_close(z);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void put_text(std::string& file, std::size_t record, const master::Field& f, const std::string& bytes) {
  const std::size_t at = record * kMasterRecord + f.offset;
  ASSERT_LE(at + f.width, file.size());
  file[at] = static_cast<char>(bytes.size());
  file.replace(at + 1, bytes.size(), bytes);
}

class AnonymisedBackupZipTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    services::ResetArchiveSettings();
    // The archive is built in the user's temporary folder: one of the test's own.
    const char* tmp = std::getenv("TMPDIR");
    if (tmp) old_tmpdir_ = tmp;
    fs::create_directories(run_->company().root() + "systemp");
    setenv("TMPDIR", (run_->company().root() + "systemp").c_str(), 1);
    sp().InitTempDir();
    std::vector<samples::RunEmployee> staff = samples::RunFixture::three_employees(run_->options());
    for (std::size_t i = 0; i < staff.size(); ++i) {
      const Person& p = kPeople[i];
      staff[i].surname = kamenicky(p.surname);
      staff[i].first_name = kamenicky(p.first_name);
      staff[i].name_key = upper_ascii(core::FromUtf8(core::CodeTable::Ascii, std::string(p.surname) + " " +
                                                                                 p.first_name));
      staff[i].birth_number_first = p.birth_first;
      staff[i].birth_number_second = samples::BirthNumberSuffix(p.birth_first, 0);
      birth_numbers_.push_back(staff[i].birth_number_first + staff[i].birth_number_second);
      birth_numbers_.push_back(staff[i].birth_number_first + "/" + staff[i].birth_number_second);
    }
    run_->write_period_files(staff);
    // The month computed: the record says OUT as the folder does.
    std::vector<std::uint8_t> par = run_->read_parameters();
    par.at(params::FindParamField("MZDYIO")->file_offset) = 'O';
    par.at(params::FindParamField("VYPOCETMEZD")->file_offset) = 1;
    run_->write_parameters(par);
    std::string master = read_file(run_->data_dir() + "MZ_KMEN.DTA");
    for (std::size_t i = 0; i < staff.size(); ++i) {
      put_text(master, i + 1, kmen::ADRESAULICE, kamenicky(kPeople[i].street));
      put_text(master, i + 1, kmen::POBYTCRULICE, kamenicky(kPeople[i].street));
    }
    std::ofstream(run_->data_dir() + "MZ_KMEN.DTA", std::ios::binary | std::ios::trunc) << master;
    for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      std::ofstream(run_->data_dir() + name, std::ios::binary);
    // The personnel file: each employee's temporary address holds his street.
    {
      std::string pers(master::kPersFileRecordSize, '\0');
      pers.replace(0, 13, read_file(run_->data_dir() + "MZ_KMEN.DTA").substr(0, 13));
      pers[7] = 'P';
      for (std::size_t i = 0; i < staff.size(); ++i) {
        std::string r(master::kPersFileRecordSize, '\0');
        const std::int32_t id = staff[i].id;
        std::memcpy(r.data(), &id, 4);
        const std::string street = core::FromUtf8(core::CodeTable::Windows1250, kPeople[i].street);
        r[64] = static_cast<char>(street.size());
        r.replace(65, street.size(), street);
        pers += r;
      }
      fs::create_directories(sp().GetModuleDataDir(2));
      std::ofstream(sp().GetModuleDataDir(2) + "WP_KMEN.DTA", std::ios::binary) << pers;
    }
    // The installation's settings beside its secrets.
    for (const char* name : {"ARCHIV.INI", "CIPHER.INI", "Refresko.INI", "LINKS.INI"})
      std::ofstream(sp().GetGlobalWinDir() + name, std::ios::binary) << "[X]\r\nKey=tajny klic 4711\r\n";
    // The backup request as the window program runs it, without its window.
    (void)SetMaintenanceRunner([](const TManipRequest& r) {
      services::Type_ManipParam_obj request;
      request.Prepare(r.code, r.flag == 1, r.text);
      return request.Run();
    });
    (void)SetChooseBackupFolder([this](const std::string&) { return target_; });
  }
  void TearDown() override {
    if (AnonymousModeSaved()) (void)VypnoutAnonym();
    (void)SetChooseBackupFolder({});
    (void)SetMaintenanceRunner({});
    services::ResetArchiveSettings();
    if (old_tmpdir_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    EngineTest::TearDown();
    records::FreeDfdFiles();
  }

  std::string target_;
  std::string old_tmpdir_;
  std::vector<std::string> birth_numbers_;
};

TEST_F(AnonymisedBackupZipTest, NoEntryHoldsAnEmployeesNameBirthNumberOrStreet) {
  const std::string master = read_file(run_->data_dir() + "MZ_KMEN.DTA");
  ASSERT_NE(master.find(kamenicky(kPeople[0].surname)), std::string::npos) << "the fixture stores the names";
  ASSERT_NE(master.find(kamenicky(kPeople[0].street)), std::string::npos);
  target_ = run_->company().root() + "predani/";
  dialogs().queue_answer(platform::Answer::Yes);  // the OUT data go
  bool busy = false;
  AnonymBackupAction(false, busy);
  ASSERT_TRUE(dialogs().saw("Data zálohy byla vytvořena.")) << dialogs().texts();
  EXPECT_FALSE(dialogs().saw("P923")) << "the archive is not offered to the backup folder";
  EXPECT_FALSE(AnonymousModeSaved());

  std::vector<std::string> archives;
  for (const auto& e : fs::directory_iterator(target_)) archives.push_back(e.path().string());
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(fs::path(archives[0]).filename().string(), "202611OUan.ZIP");
  std::vector<Entry> entries;
  read_entries(read_file(archives[0]), "202611OUan.ZIP", entries);
  bool has_master = false, has_settings = false, has_personnel = false;
  for (const Entry& e : entries) {
    has_master = has_master || e.name.ends_with("/MZ_KMEN.DTA");
    has_personnel = has_personnel ||
                    (e.name.find("/PERS.ZIP/") != std::string::npos && e.name.ends_with("/WP_KMEN.DTA"));
    has_settings = has_settings || e.name.ends_with("/LINKS.INI");
    // The installation's keys and passwords do not leave with the copy.
    for (const char* secret : {"/ARCHIV.INI", "/CIPHER.INI", "/Refresko.INI"}) EXPECT_FALSE(e.name.ends_with(secret)) << e.name;
  }
  EXPECT_TRUE(has_master) << "the archive holds the month's data";
  EXPECT_TRUE(has_settings) << "the other settings go with it";
  EXPECT_TRUE(has_personnel) << "the personnel file goes in its own archive";

  std::vector<std::pair<std::string, std::string>> secrets;  // what, stored form
  for (const Person& p : kPeople)
    for (const char* value : {p.surname, p.first_name, p.street})
      for (const std::string& form : stored_forms(value)) {
        secrets.emplace_back(value, form);
        secrets.emplace_back(value, upper_ascii(form));
      }
  // The first part (the date of birth) stays by the anonymisation's rule;
  // the whole number and its stored suffix must not.
  for (const std::string& number : birth_numbers_) {
    secrets.emplace_back(number, number);
    if (number.find('/') != std::string::npos) continue;
    std::string suffix = number.substr(6);
    suffix.resize(kmen::RODNECIS2.width - 1u, ' ');
    secrets.emplace_back(number, core::ScrambleStoredText(suffix));
  }
  // Each value is found in the company's own master file in one of its
  // forms, so that its absence from the archive means something (the
  // slashed birth number is how logs and reports write it).
  for (const auto& [what, form] : secrets) {
    if (what.find('/') != std::string::npos) continue;
    bool found = false;
    for (const auto& [other, other_form] : secrets)
      found = found || (other == what && master.find(other_form) != std::string::npos);
    EXPECT_TRUE(found) << what << " is not in the fixture's master file";
  }
  for (const Entry& e : entries)
    for (const auto& [what, form] : secrets)
      EXPECT_EQ(e.bytes.find(form), std::string::npos)
          << e.name << " holds " << what << ": "
          << e.bytes.substr(e.bytes.find(form) > 20 ? e.bytes.find(form) - 20 : 0, 60);
}

// Sent instead of copied: into the company's folder of the configured cloud
// server, the local archive removed once the server holds it whole.
TEST_F(AnonymisedBackupZipTest, TheUploadGoesIntoTheCompanysCloudFolder) {
  ASSERT_TRUE(services::test::PortalStandIn().ok()) << "openssl or python3 missing";
  const std::string host = services::test::PortalStandIn().base("https");
  services::SetCloudSettings(services::TCloudSettings{host, "cloud", "heslo", services::test::PortalStandIn().ca()});
  dialogs().queue_answer(platform::Answer::Yes);
  bool busy = false;
  AnonymBackupAction(true, busy);
  services::SetCloudSettings(std::nullopt);
  EXPECT_TRUE(dialogs().saw("Data zálohy byla odeslána.")) << dialogs().texts();
  EXPECT_FALSE(dialogs().saw("Data zálohy byla vytvořena."));
  EXPECT_FALSE(AnonymousModeSaved());
  EXPECT_EQ(base::StartParams().GetRunMode(), 0);
  // The company "Zkusebni firma s.r.o." has its folder, the archive in it.
  services::SetCloudSettings(services::TCloudSettings{host, "cloud", "heslo", services::test::PortalStandIn().ca()});
  std::string collected;
  EXPECT_TRUE(services::CheckCloudUrl(
      collected, host + "/remote.php/webdav/KovraZalohy/Zkusebni_firma_s.r.o./202611OUan.ZIP"))
      << collected;
  services::SetCloudSettings(std::nullopt);
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(run_->company().root() + "systemp"))
    if (e.path().filename().string().ends_with("an.ZIP")) left.push_back(e.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

// The private backup is the company's own data, packed under the password:
// copied into a chosen folder or, once the user confirms the agreement,
// sent into the company's cloud folder.
TEST_F(AnonymisedBackupZipTest, ThePrivateBackupIsPackedUnderItsPasswordAndCopiedOrSent) {
  target_ = run_->company().root() + "soukrome/";
  // In OUT the month's IN data go too: the fixture lays them out as a copy.
  base::TParamSpust_obj in_sp = sp();
  in_sp.SetPeriod(11, 1);
  fs::create_directories(in_sp.GetPeriodDataDir(0));
  for (const auto& e : fs::directory_iterator(run_->data_dir()))
    fs::copy_file(e.path(), in_sp.GetPeriodDataDir(0) + e.path().filename().string(),
                  fs::copy_options::overwrite_existing);
  PrivateBackupAction(false);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(target_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"LMZIN1126.ZIP", "LMZOU1126.ZIP"})) << dialogs().texts();
  ASSERT_FALSE(names.empty());
  const std::string archive = read_file(target_ + names.back());
  EXPECT_EQ(archive.find(kamenicky(kPeople[0].surname)), std::string::npos) << "packed in the clear";
  std::vector<Entry> entries;
  read_entries(archive, names.back(), entries);
  bool names_kept = false;
  for (const Entry& e : entries)
    names_kept = names_kept || (e.name.ends_with("/MZ_KMEN.DTA") && e.bytes.find(kamenicky(kPeople[0].surname)) !=
                                                                       std::string::npos);
  EXPECT_TRUE(names_kept) << "the private backup is the company's own data";

  // Sending asks first; "No" packs nothing.
  dialogs().clear();
  dialogs().queue_answer(platform::Answer::No);
  std::vector<int> requests;
  const TMaintenanceRunner real = SetMaintenanceRunner([&](const TManipRequest& r) {
    requests.push_back(r.code);
    return false;
  });
  PrivateBackupAction(true);
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(dialogs().saw("Opravdu chcete poslat soukromou zálohu dat ?")) << dialogs().texts();
  (void)SetMaintenanceRunner(real);

  ASSERT_TRUE(services::test::PortalStandIn().ok()) << "openssl or python3 missing";
  const std::string host = services::test::PortalStandIn().base("https");
  services::SetCloudSettings(services::TCloudSettings{host, "cloud", "heslo", services::test::PortalStandIn().ca()});
  dialogs().clear();
  dialogs().queue_answer(platform::Answer::Yes);
  PrivateBackupAction(true);
  EXPECT_TRUE(dialogs().saw("Data zálohy byla odeslána.")) << dialogs().texts();
  std::string collected;
  for (const std::string& name : names)
    EXPECT_TRUE(services::CheckCloudUrl(collected, host + "/remote.php/webdav/KovraZalohy/Zkusebni_firma_s.r.o./" + name))
        << collected;
  services::SetCloudSettings(std::nullopt);
}

}  // namespace
}  // namespace pel::mainwindow

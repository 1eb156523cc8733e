/*
 * Builds the surroundings the master-file tests run in and writes small master files for them.
 * MasterEnv installs a dialog host, the definition files and a company period when it is made, and
 * takes the last two back when it ends, so a test creates it before touching any record.
 * WriteMasterFile passes each employee through MakeImage and stores the image together with an
 * empty companion record.
 */
#include "master/kmen/tests/master_test_support.h"
#include "testsupport/main/test_dirs.h"

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/TKmenStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/DFDFiles.h"

namespace pel::master::testing {

KmenImage MakeImage(const Employee& e) {
  KmenImage img;
  FieldBytes m = img.m();
  m.set_i32(kmen::ID_ZAM, e.id);
  m.set_i32(kmen::OSCIS, e.number);
  m.set_text(kmen::PRIJMENI, e.surname);
  m.set_text(kmen::KRESTNI, e.first_name);
  m.set_u8(kmen::PRACSTAV, e.status);
  m.set_i32(kmen::UTVAR, e.department);
  m.set_u8(kmen::KATZUCT, e.account_class);
  m.set_i32(kmen::KZAM, e.occupation);
  m.set_i32(kmen::MZDZAKLAD, e.base_wage);
  m.set_i32(kmen::VFPOS, -1);
  return img;
}

MasterEnv::MasterEnv() {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // The plain pointer is taken before ownership moves to `scoped_`; host() relies on it.
  host_ = host.get();
  scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  (void)base::SetCompanyPeriod(&period_);
  core::SetStoredTextScrambling(true);
  base::SetNetworkLockingOn(false);
}

MasterEnv::~MasterEnv() {
  base::SetNetworkLockingOn(false);
  (void)base::SetCompanyPeriod(nullptr);
  records::FreeDfdFiles();
}

void MasterEnv::WriteMasterFile(const std::vector<Employee>& employees) const {
  const bool locking = base::IsNetworkLockingOn();
  base::SetNetworkLockingOn(false);
  dir_.write_file("MZ_KMEN.LCK", "");
  {
    // The inner block destroys the stream before the locking setting is restored.
    auto s = TKmenStream::CreateNew(master_path(), 1);
    (void)s->WriteFileLabel('K', false);
    (void)s->Companion()->WriteFileLabel('K', false);
    // FPOS counts from 1, matching the record's place after the label.
    std::uint16_t n = 1;
    for (const Employee& e : employees) {
      KmenImage img = MakeImage(e);
      img.companion = std::make_unique<Kmen2Record>();
      img.m().set_u16(kmen::FPOS, n++);
      if (!s->WriteRecord(img, false)) throw std::runtime_error("fixture write failed");
    }
  }
  base::SetNetworkLockingOn(locking);
}

}  // namespace pel::master::testing

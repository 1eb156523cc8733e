/*
 * Sets up a small company period on disk and in memory, so that tests can run the month items
 * against real files. Constructing MsoEnv installs the period, a recording dialog host and short
 * code lists; WriteStaff then writes the master file and the blocks and loads the employees. A
 * test plants raw slots with PutSlot, runs the code it is about, and reads the bytes back with
 * Slot or the master's count with MespCount. The place in the staff list ties it together:
 * employee 1 has master record 1 and block 1.
 */
#pragma once
// A period with its master file, its employee blocks of MZ_MESP.DTA and the
// code lists the month items link to, for the tests of the month items and
// of the checks that read them.

#include <filesystem>
#include "testsupport/main/test_dirs.h"
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/files/shared_file.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

namespace pel::payrolldata::mso_test {

namespace le = platform::le;

// The built-in deviation kind of a code, as the loaded definitions hold it.
inline std::unique_ptr<Type_Odchylka_obj> DeviationKind(int code) {
  // The table is indexed from 0 while CreateForKind numbers the kinds from 1, so code 1021 at
  // index 73 becomes kind 74. An unknown code throws, which stops the test during its setup
  // instead of handing it a null kind.
  const auto& table = DeviationKindTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].code == code) return Type_Odchylka_obj::CreateForKind(static_cast<int>(i) + 1);
  throw std::out_of_range("no deviation kind " + std::to_string(code));
}

// A deduction kind as the table of kinds answers it.
class Account : public records::Type_Data_obj {
 public:
  // Answers two keys by exact spelling. "DruhS" sets both number and text, "ZkrSr" only the text,
  // so the caller's value stays as it was; other keys return false and touch neither.
  explicit Account(int kind) : kind_(kind) {}
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    if (key == "DruhS") {
      value = kind_;
      text = std::to_string(kind_);
      return true;
    }
    if (key == "ZkrSr") {
      text = "Srážka " + std::to_string(kind_);
      return true;
    }
    return false;
  }

 private:
  int kind_;
};

// Knows kinds 1, 21 and 74 and answers null for others, which lets a test use a code the list
// lacks. The accounts stay owned here, so items linked to them must not outlive this object.
class Accounts : public IDeductionAccounts {
 public:
  Accounts() {
    for (int k : {1, 21, 74}) kinds_.push_back(std::make_unique<Account>(k));
  }
  records::Type_Data_obj* FindDeductionAccount(int kind) override {
    for (auto& a : kinds_) {
      std::string t;
      double v = 0;
      (void)a->GetItemByKey("DruhS", t, v);
      if (static_cast<int>(v) == kind) return a.get();
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<Account>> kinds_;
};

// Links each item to its employee's master record object, as a screen links
// its rows before the merge.
inline void LinkToMasters(TExtObjectListMSO& list,
                          const std::vector<std::unique_ptr<master::Type_Kmen_obj>>& employees) {
  // Matches by employee id, not by position. An item whose id no employee has keeps the master it
  // had before, and the pointers stay valid only as long as the employees vector holds its
  // objects.
  for (const auto& k : employees)
    for (int i = 0; i < list.Count(); ++i)
      if (list.RecordAt(i)->EmployeeId() == k->EmployeeId()) list.RecordAt(i)->SetMaster(k.get());
}

// The block position is not a field: it follows from the place in the vector. The cancelled flag
// is not written to the master record by WriteStaff; OpenMaster sets it on the loaded object.
struct Employee {
  std::int32_t id;
  std::int32_t number;
  std::string surname;
  bool cancelled = false;
};

// A period with its master file, its employee blocks and the code lists the
// items link to.
class MsoEnv {
 public:
  MsoEnv() {
    // The raw pointer is taken before the host is moved into the scoped owner, because afterwards
    // the unique_ptr here is empty.
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    dialogs_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed_ = period_.Install();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // One process plays every user here; the next test gets the switch as
    // it found it.
    base::SetNetworkLockingOn(false);
    for (int n : {0, 5, 30, 62}) {
      auto d = std::make_unique<Type_NazMPol_obj>();
      d->SetNumber(static_cast<std::int16_t>(n));
      d->SetAbbreviation("MP" + std::to_string(n));
      definitions.Add(std::move(d));
    }
    banks.Add(std::make_unique<Type_BankyC_obj>(Type_BankyC_obj::Make(7, 800, "ČS", "Česká spořitelna", 1)));
    auto payee = std::make_unique<Type_BankPrij_obj>(&payers);
    payee->SetRecipientCode(4711);
    payees.Add(std::move(payee));
    // Codes 1 and 35 are day deviations and 1001 an hour deviation, so both sides of the limit of
    // 1000 are covered.
    for (int code : {1, 35, 1001}) deviations.Add(DeviationKind(code));
  }
  ~MsoEnv() {
    base::SetNetworkLockingOn(locking_before_);
    records::FreeDfdFiles();
  }

  [[nodiscard]] std::string dir() const { return company_.period_data_dir(); }
  [[nodiscard]] platform::RecordingDialogHost& host() { return *host_; }
  // The links point at this environment's own members, so a list or item built with them must be
  // gone before the environment is.
  [[nodiscard]] TMsoLinks links(master::Type_Kmen_obj* k = nullptr) {
    return {k, &definitions, &accounts, &banks, &payees, &deviations};
  }

  // The master file with one record per employee (FPOS 1, 2 ...) and an
  // empty block for each in MZ_MESP.DTA; the employees loaded as objects.
  void WriteStaff(const std::vector<Employee>& staff) {
    // The files are written with locking off, and the switch is put back before OpenMaster, so the
    // master stream is opened under the setting the test chose.
    const bool locking = base::IsNetworkLockingOn();
    base::SetNetworkLockingOn(false);
    write(dir() + "MZ_KMEN.LCK", {});
    write(dir() + "MZ_MESP.LCK", {});
    {
      // The inner scope closes this stream before OpenMaster opens the same file again.
      auto s = master::TKmenStream::CreateNew(dir() + "MZ_KMEN.DTA", 1);
      (void)s->WriteFileLabel('K', false);
      (void)s->Companion()->WriteFileLabel('K', false);
      std::uint16_t n = 1;
      for (const Employee& e : staff) {
        master::KmenImage img;
        img.m().set_i32(master::kmen::ID_ZAM, e.id);
        img.m().set_i32(master::kmen::OSCIS, e.number);
        img.m().set_text(master::kmen::PRIJMENI, e.surname);
        img.m().set_u8(master::kmen::PRACSTAV, 1);
        img.m().set_i32(master::kmen::VFPOS, -1);
        img.companion = std::make_unique<master::Kmen2Record>();
        // Counts from 1 in staff order, which is the number PutSlot, Slot and MespCount take as
        // fpos.
        img.m().set_u16(master::kmen::FPOS, n++);
        if (!s->WriteRecord(img, false)) throw std::runtime_error("master fixture");
      }
    }
    // A 29-byte label, then one zeroed block of 66 slots of 29 bytes for each employee: two
    // employees give 29 + 2 * 1914 = 3857 bytes. Byte 7 holds the label's letter.
    std::vector<std::uint8_t> mesp(29 + staff.size() * 1914, 0);
    mesp[7] = 'M';
    write(dir() + "MZ_MESP.DTA", mesp);
    base::SetNetworkLockingOn(locking);
    OpenMaster(staff);
  }

  // Reads the master file again into new objects, so items linked to the former employees must be
  // linked again. The staff list has to be in the order of the file, since its index gives the
  // record number.
  void OpenMaster(const std::vector<Employee>& staff) {
    employees.clear();
    master_stream = master::TKmenStream::CreateWithSecondFile(dir() + "MZ_KMEN.DTA");
    for (std::size_t i = 0; i < staff.size(); ++i) {
      master::KmenImage image;
      if (master_stream->ReadRecord(image, static_cast<std::int32_t>(i + 1), false, false) !=
          base::TReadLockResult::Read)
        throw std::runtime_error("master read");
      employees.push_back(master::Type_Kmen_obj::CreateFromRecord(image));
      if (staff[i].cancelled) (void)employees.back()->SetCancelFlag(1);
    }
  }

  // Slot 1-66 of block fpos as stored.
  void PutSlot(int fpos, int slot, const TVetaMesp& v) {
    // Opening for both reading and writing keeps the other bytes of the file and does not create a
    // missing one, so WriteStaff must have run.
    std::fstream f(dir() + "MZ_MESP.DTA", std::ios::in | std::ios::out | std::ios::binary);
    // Both numbers count from 1: block 2, slot 23 starts at 29 + 1914 + 22 * 29 = 2581.
    f.seekp(29 + (fpos - 1) * 1914 + (slot - 1) * 29);
    f.write(reinterpret_cast<const char*>(v.Bytes().data()), 29);
  }
  // Reads from the disk and not from a list or stream, so it shows what was really saved. The
  // block and slot must lie within the file.
  [[nodiscard]] TVetaMesp Slot(int fpos, int slot) const {
    const auto bytes = read(dir() + "MZ_MESP.DTA");
    TVetaMesp v;
    std::copy_n(bytes.begin() + 29 + (fpos - 1) * 1914 + (slot - 1) * 29, 29, v.Bytes().begin());
    return v;
  }
  // Reads the record anew, because the objects in employees may hold an older count than the file.
  [[nodiscard]] int MespCount(int fpos) {
    master::KmenImage image;
    (void)master_stream->ReadRecord(image, fpos, false, false);
    return image.m().u8(master::kmen::MESP);
  }

  static void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  [[nodiscard]] static std::vector<std::uint8_t> read(const std::string& path) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TExtObjectListNazMPol definitions;
  Accounts accounts;
  TExtObjectListBankyC banks;
  TExtObjectListBankPrik payers;
  // Takes the address of payers, which is therefore declared before it.
  TExtObjectListBankPrij payees{&payers, false};
  TExtObjectListOdchylky deviations;
  std::unique_ptr<master::TKmenStream> master_stream;
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;

 private:
  // The month stands here and in period_, and the two must agree: dir() comes from this one, while
  // period_ is the one installed.
  samples::CompanyFixture company_{{.company = 2, .month = 5}};
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed_;
  // The multi-user switch as the test found it, put back at the end.
  bool locking_before_ = base::IsNetworkLockingOn();
  // Not owned; the host lives in dialogs_.
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs_;
};

// The slot stores the wage-item number raised by 100, so number 62 becomes 162. Author 2 is what
// an item carries when nobody is logged in.
inline TVetaMesp WageSlot(std::int32_t id, int number, std::int32_t kc, std::uint16_t period = 0) {
  TVetaMesp v;
  v.set(mesp::ID_ZAM, id);
  v.set(mesp::KC, kc);
  v.set(mesp::ZADAL, 2);
  v.set(mesp::NAKLSTRED, 310);
  v.set(mesp::KODMPOL, static_cast<std::uint16_t>(number + 100));
  v.set(mesp::OBDOBI, period);
  return v;
}

// The days agree with each other: from the 10th to the 12th is 3 days. The hours go in exactly as
// given, without conversion.
inline TVetaMesp DeviationSlot(std::int32_t id, std::uint16_t code, std::int32_t hod) {
  TVetaMesp v;
  v.set(mesp::ID_ZAM, id);
  v.set(mesp::ZADAL, 2);
  v.set(mesp::KODODCH, code);
  v.set(mesp::ZVLDNP, 3);
  v.set(mesp::DENKON, 12);
  v.set(mesp::DENZAC, 10);
  v.set(mesp::HOD, hod);
  v.set(mesp::DNU, 3);
  return v;
}

}  // namespace pel::payrolldata::mso_test

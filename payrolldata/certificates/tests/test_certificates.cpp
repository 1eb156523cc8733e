// The certificate files of a period: income certificates with the children
// of the child rebate, withholding-tax certificates and labour-office
// certificates; their records, composed items and look-ups, the selection
// rules, and the generated file becoming the edited one only after a list
// read from it wrote a record.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "base/files/TCommonException.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "payrolldata/certificates/tests/certificate_fields.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/potup.h"
#include "records/layouts/potzdp.h"
#include "records/layouts/potzdps.h"
#include "samples/TempDir.h"
#include "samples/stored_records.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// A short string in the files' code table (Windows-1250).
void PutText(std::string& r, std::size_t at, const std::string& text) {
  // Converted first, because the length byte counts stored bytes: "Dvořák" has 8 bytes in UTF-8
  // but 6 here. The string must already reach past the text, as the bytes are overwritten and not
  // appended.
  const std::string bytes = core::FromUtf8(4, text);
  r[at] = static_cast<char>(bytes.size());
  std::memcpy(r.data() + at + 1, bytes.data(), bytes.size());
}

std::string ReadAllCertificates(const std::string& path) {
  // Binary mode keeps line-end translation out, so the content can be compared byte for byte.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An income certificate file: a parameter record of 0x07 bytes, then one
// certificate per identifier with a padded child name and an empty text at
// 635, so the stream's trimming and the "--" placeholder show.
std::string PzpFile(std::initializer_list<std::int32_t> ids) {
  std::string f(kPotZdPFileRecordLength, '\0');
  std::memset(f.data(), 7, kCertificateParamLength);
  for (std::int32_t id : ids) {
    std::string r(kPotZdPFileRecordLength, '\0');
    // The view writes straight into the string's bytes, so r is complete without copying anything
    // back.
    platform::ByteView c = samples::RecordView(r, 0, potzdp::kSize);
    c.set(potzdp::ID_ZAM, id);
    // Ten times the ID, so a look-up by the wrong one of the two numbers finds nothing.
    c.set(potzdp::PERSONALNUMBER, id * 10);
    PutText(r, 109, "Jan   ");      // first name of child 1
    PutText(r, 109 + 62, "1-12 ");  // months of a first child
    PutText(r, 692, "Praha  ");
    f += r;
  }
  return f;
}

// Shared setup: a temporary folder and a dialog host that records messages for as long as the test
// runs. The cast in Messages() relies on that host being the installed one.
struct Certificates : ::testing::Test {
  Certificates() : host(std::make_unique<platform::RecordingDialogHost>()) {}
  std::string Messages() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).texts(); }
  samples::TempDir dir;
  platform::ScopedDialogHost host;
};

TEST_F(Certificates, IncomeCertificatesReadTrimmedAndWrittenBack) {
  // The incomplete tail must neither count as a certificate nor get lost when a record is written.
  dir.write_file("MZ_NPZP.DTA", PzpFile({11, 12}) + std::string(100, 'x'));  // a piece of a record at the end
  TExtObjectListPotZdP list(dir.path());
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  // Personal number 120 belongs to ID 12, the second certificate; both look-ups have to return the
  // same object.
  Type_PotZdP_obj* c = list.FindByPersonalNumber(120);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, list.FindByEmployeeId(12));
  EXPECT_EQ(list.FindByEmployeeId(13), nullptr);
  EXPECT_EQ(c->Position(), 2);
  // Slot 0 was left empty in the file and reads as the placeholder, while the padded "Praha  "
  // reads trimmed.
  EXPECT_EQ(c->SlotText(0), "--");
  EXPECT_EQ(c->SlotText(1), "Praha");
  const Type_PotZdpSlevaDeti_obj child(c->ChildEntry(false, 1));
  EXPECT_EQ(child.FirstName(), "Jan");
  EXPECT_EQ(child.RebateMonths(1), "1-12");
  Type_ParPotZdP_obj::Buffer params{};
  list.Parameters()->GetRecord(params);
  // The first and the last byte together show that the parameter record was taken over at its full
  // length.
  EXPECT_EQ(params[0], 7);
  EXPECT_EQ(params[kCertificateParamLength - 1], 7);

  // Written back: "--" is stored empty, texts stay unpadded, the bytes after
  // the stored part are zero and nothing else of the file moves.
  c->SetSlotText(1, "Brno   ");
  ASSERT_TRUE(list.WriteCertificate(*c));
  Type_PotZdP_obj header_place;  // position 0 is the parameter record
  // A default record stands at position 0, so the write is refused and the parameter record
  // survives.
  EXPECT_FALSE(list.WriteCertificate(header_place));
  const std::string bytes = ReadAllCertificates(dir.path() + "MZ_NPZP.DTA");
  // Three whole records and the 100 stray bytes: the write neither lengthened nor shortened the
  // file.
  ASSERT_EQ(bytes.size(), 3u * kPotZdPFileRecordLength + 100);
  const std::size_t at = 2 * kPotZdPFileRecordLength;
  EXPECT_EQ(bytes[at + 635], 0);
  // The length byte 4, then the letters. The literal is split because B is a hex digit and would
  // otherwise become part of the \x escape.
  EXPECT_EQ(bytes.substr(at + 692, 5), std::string("\x04" "Brno", 5));
  EXPECT_EQ(bytes.substr(at + kPotZdPStoredLength), std::string(kPotZdPFileRecordLength - kPotZdPStoredLength, '\0') + std::string(100, 'x'));
  // PzpFile({11}) equals the first two records, padding included. The neighbouring certificate was
  // trimmed in memory, but only the written one changed on disk.
  EXPECT_EQ(bytes.substr(0, 2 * kPotZdPFileRecordLength), PzpFile({11}));

  TExtObjectListPotZdP empty(dir.path());
  // A list that was not loaded answers a look-up with null.
  EXPECT_EQ(empty.FindByEmployeeId(11), nullptr);

  // A period without the file: the caller hears it and nothing is created.
  std::filesystem::create_directories(dir.path() + "12/");
  TExtObjectListPotZdP missing(dir.path() + "12/");
  // The cast discards the [[nodiscard]] result, as only the exception matters here.
  EXPECT_THROW((void)missing.Load(nullptr), base::TCommonException);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "12/"));
}

// Every field of a confirmation set to its own value survives the file:
// no two fields share a byte, and each text keeps its whole width.
TEST_F(Certificates, EveryConfirmationFieldHasAPlaceOfItsOwn) {
  Type_PotZdP_obj c;
  c.SetPosition(1);
  // Consecutive values give each amount its own number, so two fields sharing bytes would read
  // back wrong.
  std::int32_t next = 1000;
  const std::vector<int> amounts = {5508, 5509, 5511, 5515, 5516, 5575, 5550, 5552, 5554, 5556, 5557,
                                    5565, 5648, 5649, 5650, 5651, 5652, 5653, 5654, 5655, 5656};
  for (int code : amounts) c.SetAmount(code, next++);
  const std::vector<int> bytes = {kPzpFirstMonth, kPzpLastMonth, kPzpDeclared, kPzpWholePeriod, kPzpSettled,
                                  kPzpBonusTopUp};
  // Starts at 1, because a zero could not be told from a byte that was not stored.
  for (std::size_t i = 0; i < bytes.size(); ++i) c.SetByte(bytes[i], static_cast<std::uint8_t>(i + 1));
  // Each text filled to its width with a letter of its own.
  const std::vector<std::pair<int, std::size_t>> texts = {{kPzpTaxPeriod, 4},   {kPzpDeclarationMonths, 27},
                                                          {kPzpIncomeMonths, 27}, {kPzpAddress, 90},
                                                          {kPzpPostalCode, 6},  {kPzpBirthOrDate, 20}};
  for (std::size_t i = 0; i < texts.size(); ++i)
    c.SetText(texts[i].first, std::string(texts[i].second, static_cast<char>('A' + i)));
  const std::vector<int> dates = {kPzpOverpaidReturnedOn, kPzpUnderpaidReturnedOn, kPzpReplacesOn, kPzpIssuedOn,
                                  kPzpEmployeeDate};
  for (std::size_t i = 0; i < dates.size(); ++i)
    c.SetDate(dates[i], core::TYPDATUM{static_cast<std::uint8_t>(i + 1), 2, 2026});
  // Alternating marks reveal a setter that hits its neighbour: 0, 2 and 4 are set, 1 and 3 are
  // not.
  for (int mark = 0; mark < 5; ++mark) c.SetMark(static_cast<Type_PotZdP_obj::Mark>(mark), mark % 2 == 0);
  c.SetBirthNumber("12345678901");
  c.SetDepartment(77);
  c.SetSequenceNumber(5);
  c.SetPersonalNumber(99);
  c.SetEmployeeId(42);
  c.SetName(kPzpFirstName, std::string(20, 'f'));
  c.SetName(kPzpSurname, std::string(28, 's'));
  c.SetName(kPzpTitle, std::string(15, 't'));
  // Rows count from 1 but text slots from 0, hence row - 1. Adding 6 keeps the two months of a row
  // apart.
  for (int row = 1; row <= 2; ++row) {
    c.SetDisabilityMonth(row, false, static_cast<std::uint8_t>(row));
    c.SetDisabilityMonth(row, true, static_cast<std::uint8_t>(row + 6));
    c.SetSlotText(row - 1, std::string(50, static_cast<char>('0' + row)));
  }
  // Twelve children in two groups: n = 1 to 4 fill entries 1 to 4 of the first, and n = 5 to 12
  // fill entries 1 to 8 of the second.
  for (int n = 1; n <= 12; ++n) {
    Type_PotZdpSlevaDeti_obj child;
    child.SetFirstName(std::string(20, 'a'));
    child.SetSurname(std::string(28, 'b'));
    child.SetBirthNumber("123456/7890");
    for (int order = 1; order <= 3; ++order) child.SetRebateMonths(order, std::string(13, static_cast<char>('0' + order)));
    // The one text that differs per child ("5-5" for the fifth), so an entry stored in another's
    // place is noticed.
    child.SetZtpMonths(std::to_string(n) + "-" + std::to_string(n));
    c.SetChildEntry(n > 4, n > 4 ? n - 4 : n, child.Record());
  }

  // Two zeroed records give the parameter record and position 1 a place to be written to.
  dir.write_file("MZ_NPZP.DTA", std::string(2 * kPotZdPFileRecordLength, '\0'));
  {
    // The inner scope destroys the stream before the list opens the same file.
    TPotZdPStream stream(dir.path() + "MZ_NPZP.DTA", base::TOpenSpec::ForUpdate(0));
    ASSERT_TRUE(stream.WriteCertificate(c));
  }
  TExtObjectListPotZdP list(dir.path());
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  const Type_PotZdP_obj& r = *list.GetItem(0);
  // Restarted at the same number and walked in the same order, so each amount meets the value it
  // was given.
  next = 1000;
  for (int code : amounts) EXPECT_EQ(r.Amount(code), next++) << code;
  for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(r.Byte(bytes[i]), i + 1) << bytes[i];
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(r.Text(texts[i].first), std::string(texts[i].second, static_cast<char>('A' + i))) << texts[i].first;
  for (std::size_t i = 0; i < dates.size(); ++i)
    EXPECT_EQ(r.Date(dates[i]), (core::TYPDATUM{static_cast<std::uint8_t>(i + 1), 2, 2026})) << dates[i];
  for (int mark = 0; mark < 5; ++mark) EXPECT_EQ(certificate_test::MarkSet(r, static_cast<Type_PotZdP_obj::Mark>(mark)), mark % 2 == 0);
  EXPECT_EQ(r.BirthNumber(), "12345678901");
  EXPECT_EQ(certificate_test::Department(r), 77);
  EXPECT_EQ(certificate_test::SequenceNumber(r), 5);
  EXPECT_EQ(r.PersonalNumber(), 99);
  EXPECT_EQ(r.EmployeeId(), 42);
  EXPECT_EQ(r.Name(kPzpFirstName), std::string(20, 'f'));
  EXPECT_EQ(r.Name(kPzpSurname), std::string(28, 's'));
  EXPECT_EQ(r.Name(kPzpTitle), std::string(15, 't'));
  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(r.DisabilityMonth(row, false), row);
    EXPECT_EQ(r.DisabilityMonth(row, true), row + 6);
    EXPECT_EQ(r.SlotText(row - 1), std::string(50, static_cast<char>('0' + row)));
  }
  // The same split as when writing; each entry is read back by its group and its number within the
  // group.
  for (int n = 1; n <= 12; ++n) {
    const Type_PotZdpSlevaDeti_obj child(r.ChildEntry(n > 4, n > 4 ? n - 4 : n));
    EXPECT_EQ(child.Surname(), std::string(28, 'b')) << n;
    EXPECT_EQ(child.BirthNumber(), "123456/7890") << n;
    EXPECT_EQ(child.RebateMonths(3), std::string(13, '3')) << n;
    EXPECT_EQ(child.ZtpMonths(), std::to_string(n) + "-" + std::to_string(n)) << n;
  }
  // Codes that are not of the requested kind are refused: 5508 was set as an amount above, so it
  // has no text. Disability rows end at 2.
  EXPECT_THROW(c.SetByte(5506, 1), core::RangeError);
  EXPECT_THROW((void)c.Text(5508), core::RangeError);
  EXPECT_THROW(c.SetDisabilityMonth(3, false, 1), core::RangeError);
}

TEST_F(Certificates, ComposedItemsOfAnIncomeCertificate) {
  Type_PotZdP_obj c;
  // The spaces around the name must not show up in the composed texts.
  c.SetName(kPzpFirstName, " Jana ");
  c.SetName(kPzpSurname, "Nováková");
  // The sums expected below: 300000 + 1500 = 301500 for the tax base and 45000 + 225 = 45225 for
  // the advances.
  c.SetAmount(kPzpIncomeTo31, 300000);
  c.SetAmount(kPzpAdditionalIncome, 1500);
  c.SetAmount(kPzpAdvancesRow2, 45000);
  c.SetAmount(kPzpAdvancesRow4, 225);
  struct Case {
    int code;
    const char* title;
    const char* text;
  };
  for (const Case& k : {Case{kPzpSurnameFirst, "", "Nováková Jana"}, Case{kPzpFirstNameFirst, "", "Jana Nováková"},
                        Case{kPzpSurnameFirst, "Ing.", "Nováková Jana, Ing."},
                        Case{kPzpFirstNameFirst, "Ing.", "Jana Nováková, Ing."}, Case{kPzpTotalAdvances, "", "45225"},
                        Case{kPzpTaxBase, "", "301500"}}) {
    // Set anew for each case; with an empty title the comma has to go as well.
    c.SetName(kPzpTitle, k.title);
    double value = 0;
    std::string text;
    ASSERT_TRUE(c.GetItem({}, k.code, value, text, 0)) << k.code;
    EXPECT_EQ(text, k.text) << k.code;
  }
  // Full-width names use 28 + 1 + 20 = 49 characters, so only the comma of ", Ing." still fits
  // into 50.
  c.SetName(kPzpSurname, std::string(28, 'S'));
  c.SetName(kPzpFirstName, std::string(20, 'J'));
  c.SetName(kPzpTitle, "Ing.");
  double value = 0;
  std::string text;
  ASSERT_TRUE(c.GetItem({}, kPzpSurnameFirst, value, text, 0));
  EXPECT_EQ(text, std::string(28, 'S') + " " + std::string(20, 'J') + ",");  // cut to 50

  // The largest 32-bit amount plus 1 must raise an error instead of wrapping to a negative tax
  // base.
  c.SetAmount(kPzpIncomeTo31, 2147483647);
  c.SetAmount(kPzpAdditionalIncome, 1);
  EXPECT_THROW((void)c.GetItem({}, kPzpTaxBase, value, text, 0), core::RangeError);
}

TEST_F(Certificates, TheSelectionOfEndingCertificates) {
  Type_PotZdP_obj c;
  samples::TestCompanyPeriod period({.year = 2026, .month = 4});
  // Installed for this scope only. The period is declared first, so it outlives the object that
  // refers to it.
  base::ScopedCompanyPeriod installed(&period);
  struct Case {
    core::TYPDATUM date;
    bool ending;
  };
  // Both edges of April 2026 count as ending; the next month, the same day a year earlier and an
  // empty date do not.
  for (const Case& k : {Case{{30, 4, 2026}, true}, Case{{1, 4, 2026}, true}, Case{{1, 5, 2026}, false},
                        Case{{30, 4, 2025}, false}, Case{{}, false}}) {
    c.SetEmployeeDate(k.date);
    EXPECT_EQ(IsCertificateEndingThisMonth(c), k.ending) << int(k.date.DEN) << "." << int(k.date.MES);
  }
}

TEST_F(Certificates, WithholdingCertificatesKeepTheirWorkValueOutOfTheFile) {
  std::string f;
  for (std::int32_t id : {21, 22}) {
    std::string r(kPotZdPsFileRecordLength, '\0');
    samples::RecordView(r, 0, potzdps::kSize).set(potzdps::ID_ZAM, id);
    std::memset(r.data() + 210, 0x55, 4);  // left by an older program
    PutText(r, 24, "Karel");
    PutText(r, 45, "Dvořák");
    f += r;
  }
  dir.write_file("MZ_NPZPS.DTA", f);
  {
    // The list lives in its own scope because its destructor gives the written file its edited
    // name, under which it is read below.
    TExtObjectListPotZdPs list(dir.path());
    EXPECT_EQ(list.FindByEmployeeId(21), nullptr);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 2);
    Type_PotZdPs_obj* c = list.FindByEmployeeId(21);
    ASSERT_NE(c, nullptr);
    // These files have no parameter record, so positions start at 0.
    EXPECT_EQ(c->Position(), 0);
    // The 0x55 bytes in the file must not come through as a work value.
    EXPECT_EQ(certificate_test::WorkValue(*c), 0);
    double value = 0;
    std::string text;
    ASSERT_TRUE(c->GetItem({}, kPzpsFirstNameFirst, value, text, 0));
    EXPECT_EQ(text, "Karel Dvořák");
    ASSERT_TRUE(c->GetItem({}, kPzpsSurnameFirst, value, text, 0));
    EXPECT_EQ(text, "Dvořák Karel");
    // A value set in memory has to stay there: the four bytes at 210 are checked to be zero after
    // the write.
    c->SetWorkValue(1234);
    ASSERT_TRUE(list.WriteCertificate(*c));
  }
  const std::string bytes = ReadAllCertificates(dir.path() + "MZ_EPZPS.DTA");
  // Both records are still there although one was written.
  ASSERT_EQ(bytes.size(), 2u * kPotZdPsFileRecordLength);
  EXPECT_EQ(bytes.substr(210, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(kPotZdPsStoredLength, kPotZdPsFileRecordLength - kPotZdPsStoredLength),
            std::string(kPotZdPsFileRecordLength - kPotZdPsStoredLength, '\0'));
}

// The generated file becomes the edited one only when a list read from it
// wrote a record: a list that only looked and a list that read the edited
// file while a regenerated file lies beside it move nothing and report
// nothing. The same for all three certificate files.
template <class List, class Writer>
void CheckEditedFileRule(samples::TempDir& dir, const std::string& generated_name, const std::string& edited_name,
                         const std::string& content, Writer write_first) {
  // The three lists differ in file names, content and the way they write, so those are parameters
  // while the sequence of checks is common.
  const std::string generated = dir.path() + generated_name, edited = dir.path() + edited_name;
  dir.write_file(generated_name, content);
  { List look(dir.path()); ASSERT_EQ(look.Load(nullptr), core::LoadResult::Loaded); }
  // The looking list is already destroyed here, so its destructor had its chance to move the file
  // and left it alone.
  EXPECT_TRUE(std::filesystem::exists(generated));
  EXPECT_FALSE(std::filesystem::exists(edited));
  {
    List list(dir.path());
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    // The write must report success; otherwise the checks after the scope would say nothing about
    // the rule.
    ASSERT_TRUE(write_first(list));
  }
  // By now the destructor has run and the written file exists under the edited name only.
  EXPECT_FALSE(std::filesystem::exists(generated));
  ASSERT_TRUE(std::filesystem::exists(edited));
  const std::string edits = ReadAllCertificates(edited);
  // Both files now lie side by side, and the next list has to choose the edited one.
  dir.write_file(generated_name, content);  // generated again
  {
    List list(dir.path());
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_TRUE(write_first(list));
  }
  // The regenerated file is untouched, so both the read and the write went to the edited file.
  EXPECT_EQ(ReadAllCertificates(generated), content);
  // The same write was repeated on the same data, so the edited file ends up with the same bytes.
  EXPECT_EQ(ReadAllCertificates(edited), edits);
}

TEST_F(Certificates, OnlyAWrittenGeneratedFileBecomesTheEditedOne) {
  CheckEditedFileRule<TExtObjectListPotZdP>(dir, "MZ_NPZP.DTA", "MZ_EPZP.DTA", PzpFile({11}),
                                            [](TExtObjectListPotZdP& l) { return l.WriteCertificate(*l.GetItem(0)); });
  // Without a parameter record, a single record filled with 0x01 is a complete file.
  CheckEditedFileRule<TExtObjectListPotZdPs>(
      dir, "MZ_NPZPS.DTA", "MZ_EPZPS.DTA", std::string(kPotZdPsFileRecordLength, '\x01'),
      [](TExtObjectListPotZdPs& l) { return l.WriteCertificate(*l.GetItem(0)); });
  // Two zeroed records: the parameters and one certificate at position 1.
  CheckEditedFileRule<TExtObjectListPotUP>(
      dir, "MZ_NUP.DTA", "MZ_EUP.DTA", std::string(2 * kPotUPFileRecordLength, '\0'),
      [](TExtObjectListPotUP& l) {
        // This record does not come from the list; its position alone decides where it is written.
        Type_PotUP_obj r;
        r.SetPosition(1);
        r.SetText(kPupJob, "Účetní");
        return l.WriteCertificate(r);
      });
  // Covers all three runs above: none of them showed the user a message.
  EXPECT_EQ(Messages(), "");
}

// Adds to the shared setup a master list, an installed period of April 2026 and the DFD files,
// which are loaded for each test and freed after it.
struct LabourOffice : Certificates {
  LabourOffice() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~LabourOffice() override { records::FreeDfdFiles(); }
  // Sets the four master fields the tests depend on: the ID that links a certificate, then what
  // the rules read as items 19, 47 and 636.
  void AddEmployee(std::int32_t id, std::uint8_t kind, std::uint8_t code47, core::TYPDATUM end) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    image.rec.f().set_i32(master::kmen::ID_ZAM, id);
    image.rec.f().set_u8(master::kmen::PRACPOMER, kind);
    image.rec.f().set_u8(master::kmen::PRACSTAV, code47);
    image.rec.f().set_date(master::kmen::SKUTVYSTUP, end);
    k->SetRecord(image, false);
    employees.Add(std::move(k));
  }
  master::TExtObjectListKmen employees;
  // Declared before the object that installs it, so the period is built first and destroyed last.
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4}};
  base::ScopedCompanyPeriod installed{&period};
};

TEST_F(LabourOffice, CertificatesOfTheEmployeesEachRuleSelects) {
  AddEmployee(1, 2, 20, {30, 4, 2026});  // last day of the month; code 20
  AddEmployee(2, 2, 19, {1, 5, 2026});   // first day of the next month; code 19
  AddEmployee(3, 4, 25, {15, 4, 2026});  // a kind neither rule takes
  AddEmployee(4, 22, 0, {});
  // The parameter record; being 0x09 throughout, it would be noticed if it were read as a
  // certificate.
  std::string f(kPotUPFileRecordLength, '\x09');
  for (std::int32_t id : {1, 2, 3, 4, 5}) {  // 5 left the master list
    std::string r(kPotUPFileRecordLength, '\0');
    platform::ByteView c = samples::RecordView(r, 0, potup::kSize);
    c.set(potup::ID_ZAM, id);
    // Set apart from the master's kind, so that the certificate's own item 8102 cannot be confused
    // with master item 19.
    c.set(potup::VZTAH, static_cast<std::uint8_t>(id == 2 ? 22 : 0));  // the relationship kind
    PutText(r, 297, "  Skladník  ");
    f += r;
  }
  dir.write_file("MZ_NUP.DTA", f);
  struct Case {
    int rule;
    std::vector<std::int32_t> ids;
  };
  // Rule 1 drops 2 for its date, 3 for its kind and 4 for having no date. Rule 2 drops 2 and 4 for
  // code 47, and 3 for its kind despite code 25. Rule 0 keeps all who are in the master list.
  for (const Case& k : {Case{1, {1}}, Case{2, {1}}, Case{0, {1, 2, 3, 4}}}) {
    // A new list for each rule; the previous one has closed the file by then.
    TExtObjectListPotUP list(dir.path());
    ASSERT_EQ(list.LoadForEmployees(k.rule, employees), core::LoadResult::Loaded);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < list.Count(); ++i) {
      ids.push_back(list.GetItem(i)->EmployeeId());
      // The link is the master list's own object, not a copy.
      EXPECT_EQ(list.GetItem(i)->GetEmployee(), employees.FindById(ids.back()));
    }
    EXPECT_EQ(ids, k.ids) << "rule " << k.rule;
    ASSERT_NE(list.FindByKey(1), nullptr);  // the key is the employee ID
    EXPECT_EQ(list.FindByKey(1)->Text(kPupJob), "Skladník");
    EXPECT_EQ(list.FindByKey(1)->Byte(kPupRelationship), 0);
    ASSERT_NE(list.GetFileStream(), nullptr);
    // Unlike Load, this way of loading keeps the file open for update.
    EXPECT_TRUE(list.GetFileStream()->IsWritable());
    double value = 0;
    std::string text;
    ASSERT_TRUE(list.GetItem(0)->GetItem({}, 19, value, text, 0));
    // 2 is the master's kind; the certificate itself holds 0, so the answer did come from the
    // employee.
    EXPECT_EQ(value, 2);
  }
  // The padding of the texts is still in the file too: trimming happened in memory and nothing was
  // written.
  EXPECT_EQ(ReadAllCertificates(dir.path() + "MZ_NUP.DTA"), f);  // the dropped certificates stay

  TExtObjectListPotUP all(dir.path());
  ASSERT_EQ(all.Load(nullptr), core::LoadResult::Loaded);
  // Load does not consult the master list, so the certificate of the missing employee 5 is
  // included.
  EXPECT_EQ(all.Count(), 5);
  EXPECT_EQ(all.GetFileStream(), nullptr);
  double value = 0;
  // Starts non-empty, so the check below shows that the text was really cleared.
  std::string text = "x";
  EXPECT_FALSE(all.GetItem(0)->GetItem({}, 19, value, text, 0));  // no employee linked
  EXPECT_EQ(text, "");
}

TEST_F(LabourOffice, AMissingFileIsReportedAndNothingIsListed) {
  TExtObjectListPotUP list(dir.path());
  EXPECT_EQ(list.LoadForEmployees(0, employees), core::LoadResult::NotLoaded);
  // Only the beginning is compared, because the file's path follows it.
  EXPECT_NE(Messages().find("Nedaří se otevřít soubor: "), std::string::npos);
  EXPECT_EQ(list.Count(), 0);
  // Trying to open for update must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "MZ_NUP.DTA"));
}

}  // namespace

namespace {

// The labour-office certificate's items sit where other programs read them.
TEST(LabourOfficeRecord, ItemsAtTheirPlacesAndAnsweredByCode) {
  Type_PotUP_obj r;
  r.SetEmployeeId(77);
  struct Byte {
    int code;
    std::size_t at;
  };
  for (const Byte& b : {Byte{kPupRelationship, 4}, Byte{kPupSeveranceKind, 113}, Byte{kPupSeverancePaid, 123},
                        Byte{kPupEndedForReason, 128}, Byte{kPupListedReason, 129}, Byte{kPupInsured, 292}}) {
    // Gives each byte a value from 1 to 7 derived from its position, such as 5 at 4 and 2 at 113,
    // so a match is not a leftover zero.
    r.SetByte(b.code, static_cast<std::uint8_t>(b.at % 7 + 1));
    EXPECT_EQ(r.Record()[b.at], b.at % 7 + 1) << b.code;
  }
  struct Date {
    int code;
    std::size_t at;
  };
  // Period slots are 25 bytes apart with the end 4 bytes after the start: 8107 lies at 13 + 25 =
  // 38 and 8112 at 13 + 75 + 4 = 92.
  for (const Date& d : {Date{kPupEmployedUntil, 9}, Date{8105, 13}, Date{8106, 17}, Date{8107, 38}, Date{8112, 92},
                        Date{kPupProcessedOn, 293}}) {
    r.SetDate(d.code, {31, 12, 2026});
    EXPECT_EQ(r.Record()[d.at], 31) << d.code;
    EXPECT_EQ(r.Record()[d.at + 1], 12) << d.code;
    // 2026 = 7 * 256 + 234, so the bytes are 234 and then 7.
    EXPECT_EQ(r.Record()[d.at + 2], 2026 % 256) << d.code;  // the year, low byte first
    EXPECT_EQ(r.Record()[d.at + 3], 2026 / 256) << d.code;
  }
  r.SetAverageNet(-5);
  // Read through the field itself rather than the getter; a negative amount keeps its sign.
  EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(r.Record())).i32(potup::PRUMER), -5);
  r.SetText(kPupSeveranceMultiple, "12");
  // Byte 114 holds the length, and the characters start behind it.
  EXPECT_EQ(r.Record()[114], 2);
  r.SetText(kPupSeveranceMultiple, "1234");  // three characters at most
  EXPECT_EQ(r.Text(kPupSeveranceMultiple), "123");
  EXPECT_EQ(r.Record()[118], 0);  // the reserved bytes behind it stay zero

  double value = 0;
  std::string text;
  ASSERT_TRUE(r.GetItem({}, kPupKey, value, text, 0));
  EXPECT_EQ(text, "77");
  ASSERT_TRUE(r.GetItem({}, kPupProcessedOn, value, text, 0));
  EXPECT_EQ(text, "31.12.2026");
  // 8111 is the start of period 4, which was not among the dates set above.
  ASSERT_TRUE(r.GetItem({}, 8111, value, text, 0));
  EXPECT_EQ(text, "");  // an empty date answers empty
  ASSERT_TRUE(r.GetItem({}, kPupListedReason, value, text, 0));
  // The value stored by the byte loop: 129 % 7 is 3, plus 1 gives 4.
  EXPECT_EQ(value, 129 % 7 + 1);
  // 8116 is the four-byte average, so it is refused as a byte item before anything is written.
  EXPECT_THROW(r.SetByte(8116, 1), core::RangeError);
}

}  // namespace

// The anonymised copy of the reconciliation and refund records: every
// personal text replaced by the person's placeholders and replacement birth
// numbers, children by the numbers the master file gave them, empty fields
// kept empty and the amounts untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "platform/bytes/record.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using ReconciliationAnonymBytes = std::vector<std::uint8_t>;

void reconciliationAnonymPut(ReconciliationAnonymBytes& r, std::size_t offset, const std::string& bytes) {
  r[offset] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<long>(offset) + 1);
}
std::string reconciliationAnonymGet(const ReconciliationAnonymBytes& r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(r.data() + offset + 1), r[offset]);
}
// The whole field after its length byte, to see that nothing of the old text is left.
std::string room(const ReconciliationAnonymBytes& r, std::size_t offset, std::size_t max) {
  return std::string(reinterpret_cast<const char*>(r.data() + offset + 1), max);
}
std::string reconciliationAnonymKam(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); }
std::string reconciliationAnonymWin(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }
std::string reconciliationAnonymPad(std::string bytes, std::size_t width) { return bytes.append(width - bytes.size(), ' '); }

struct LayoutCase {
  const char* name;
  std::size_t length;
  RefundAnonLayout at;
  void (*anonymise)(std::span<std::uint8_t>);
  void (*set_employee)(std::span<std::uint8_t>, std::int32_t);
  // What employee 501 (person 77) and his first child become.
  std::string first_name, note, child_first, child_surname;
};
// The refund file keeps its names in Kamenický and its note in Windows-1250;
// the reconciliation file its names and note in Kamenický, its children's
// names in Windows-1250.
const LayoutCase kLayouts[] = {
    {"refund", kVypRzdFileRecordLength, kRefundAnonLayout, AnonymiseRefundRecord,
     [](std::span<std::uint8_t> r, std::int32_t id) { platform::ByteView(r).set(vyprzd::ID_ZAM, id); }, reconciliationAnonymKam("Jméno77"),
     reconciliationAnonymPad(reconciliationAnonymWin("Poznámka 501"), 254), reconciliationAnonymKam("Jméno1 77"), reconciliationAnonymKam("Příjmení1 77")},
    {"reconciliation", static_cast<std::size_t>(kRzdFileRecordLength), kRzdAnonLayout, AnonymizeReconciliationRecord,
     [](std::span<std::uint8_t> r, std::int32_t id) { platform::ByteView(r).set(rzd::ID_ZAM, id); },
     reconciliationAnonymPad(reconciliationAnonymKam("Jméno77"), 28), reconciliationAnonymKam("Poznámka 501"), reconciliationAnonymWin("Jméno1 77"), reconciliationAnonymWin("Příjmení1 77")},
};

// Employee 501 is person 77 with a known birth number; his first child is
// known to the master file, the second is not, the third has no first part.
ReconciliationAnonymBytes Filled(const LayoutCase& c, std::int32_t id) {
  ReconciliationAnonymBytes r(c.length, 0);
  const RefundAnonLayout& at = c.at;
  c.set_employee(r, id);
  reconciliationAnonymPut(r, at.first_name, reconciliationAnonymWin("Jiřina"));
  reconciliationAnonymPut(r, at.surname, reconciliationAnonymWin("Dvořáková-Procházková"));
  reconciliationAnonymPut(r, at.title1, "Ing.");
  reconciliationAnonymPut(r, at.title2, "  ");
  reconciliationAnonymPut(r, at.note, reconciliationAnonymWin("žádá o vrácení, vdaná Nováková"));
  reconciliationAnonymPut(r, at.address, reconciliationAnonymWin("Horní 12, Brno"));
  reconciliationAnonymPut(r, at.postcode, "60200");
  reconciliationAnonymPut(r, at.birth1, "755101");
  reconciliationAnonymPut(r, at.birth2, "1234");
  reconciliationAnonymPut(r, at.children + 1, "150101");
  reconciliationAnonymPut(r, at.children + 8, "1111");
  reconciliationAnonymPut(r, at.children + 17, "Petr");
  reconciliationAnonymPut(r, at.children + 38, reconciliationAnonymWin("Dvořák"));
  reconciliationAnonymPut(r, at.children + 127 + 1, "20202");  // stored without its leading zero
  reconciliationAnonymPut(r, at.children + 127 + 8, "999");
  reconciliationAnonymPut(r, at.children + 2 * 127 + 8, "5555");
  reconciliationAnonymPut(r, at.children + 2 * 127 + 17, "Eva");
  r[c.length - 1] = 0x6B;  // an amount at the end of the record
  return r;
}

class ReconciliationAnonymTest : public ::testing::Test {
 protected:
  void SetUp() override {
    maps_.AnonPersonMap = {{"501", "77"}};
    maps_.AnonBirthNumberMap = {{"77", "7551019876"}};
    maps_.AnonChildBirthNumberMap = {{"1501011111", "1501014444"}};
  }
  core::AnonReplacementMaps maps_;
};

TEST_F(ReconciliationAnonymTest, PersonalTextsBecomeThePersonsPlaceholders) {
  core::AnonRunScope scope(maps_);
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    const RefundAnonLayout& at = c.at;
    const ReconciliationAnonymBytes before = Filled(c, 501);
    ReconciliationAnonymBytes r = before;
    c.anonymise(r);
    EXPECT_EQ(reconciliationAnonymGet(r, at.birth1), "755101");
    EXPECT_EQ(reconciliationAnonymGet(r, at.birth2), "9876");
    EXPECT_EQ(reconciliationAnonymGet(r, at.first_name), c.first_name);
    EXPECT_EQ(room(r, at.first_name, 28), c.first_name + std::string(28 - c.first_name.size(), '\0'));
    EXPECT_EQ(reconciliationAnonymGet(r, at.surname), reconciliationAnonymPad(reconciliationAnonymKam("Příjmení77"), 28));
    EXPECT_EQ(reconciliationAnonymGet(r, at.title1), reconciliationAnonymPad("Tit.77", 10));
    EXPECT_EQ(reconciliationAnonymGet(r, at.title2), "  ");  // blank stays as it was
    // Note and address carry the employee's own number, in Windows-1250.
    EXPECT_EQ(reconciliationAnonymGet(r, at.note), c.note);
    EXPECT_EQ(reconciliationAnonymGet(r, at.address), reconciliationAnonymPad(reconciliationAnonymWin("Adresa 501"), 55));
    EXPECT_EQ(reconciliationAnonymGet(r, at.postcode), "XXX XX");
    // Children: first parts stay, suffixes come from the master file's map.
    EXPECT_EQ(reconciliationAnonymGet(r, at.children + 1), "150101");
    EXPECT_EQ(reconciliationAnonymGet(r, at.children + 8), "4444");
    EXPECT_EQ(reconciliationAnonymGet(r, at.children + 17), c.child_first);
    EXPECT_EQ(reconciliationAnonymGet(r, at.children + 38), c.child_surname);
    EXPECT_EQ(reconciliationAnonymGet(r, at.children + 127 + 1), "20202");
    EXPECT_EQ(reconciliationAnonymGet(r, at.children + 127 + 8), "XXXX");
    EXPECT_EQ(reconciliationAnonymGet(r, at.children + 2 * 127 + 8), "5555");  // no first part: unchanged
    EXPECT_EQ(reconciliationAnonymGet(r, at.children + 2 * 127 + 17).substr(5), "3 77");  // child 3 by its order
    EXPECT_EQ(r.back(), 0x6B);
    EXPECT_EQ(r.size(), before.size());
  }
}

TEST_F(ReconciliationAnonymTest, UnknownEmployeeAndEmptyFields) {
  core::AnonRunScope scope(maps_);
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    const RefundAnonLayout& at = c.at;
    ReconciliationAnonymBytes r = Filled(c, 9);
    c.anonymise(r);
    EXPECT_EQ(reconciliationAnonymGet(r, at.birth1), "XXXXXX");
    EXPECT_EQ(reconciliationAnonymGet(r, at.birth2), "XXXX");
    EXPECT_EQ(core::TrimSpaces(reconciliationAnonymGet(r, at.first_name)), reconciliationAnonymKam("Jméno9e"));

    const ReconciliationAnonymBytes empty(c.length, 0);
    ReconciliationAnonymBytes e = empty;
    c.anonymise(e);
    EXPECT_EQ(e, empty);
  }
}

}  // namespace

namespace {

// Nothing personal of the source is left anywhere in the copied record:
// its names, note, address, postcode and the employee's and children's
// birth numbers (the person here is given a birth number of his own).
TEST(ReconciliationAnonymScan, NoPersonalTextOfTheSourceRemainsInTheRecord) {
  core::AnonReplacementMaps maps;
  maps.AnonPersonMap = {{"501", "77"}};
  maps.AnonBirthNumberMap = {{"77", "8002029876"}};
  maps.AnonChildBirthNumberMap = {{"1501011111", "1501014444"}};
  core::AnonRunScope scope(maps);
  const auto contains = [](const ReconciliationAnonymBytes& r, const std::string& bytes) {
    return std::search(r.begin(), r.end(), bytes.begin(), bytes.end()) != r.end();
  };
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    ReconciliationAnonymBytes r = Filled(c, 501);
    c.anonymise(r);
    // A child's last birth-number part without its first part ("5555") is
    // kept as it stands: it names no one.
    for (const std::string& source : {reconciliationAnonymWin("Jiřina"), reconciliationAnonymWin("Dvořáková"), reconciliationAnonymWin("Procházková"), reconciliationAnonymWin("Nováková"),
                                      reconciliationAnonymWin("vrácení"), reconciliationAnonymWin("Horní 12"), reconciliationAnonymWin("Brno"), std::string("Ing."),
                                      std::string("60200"), std::string("755101"), std::string("1234"),
                                      std::string("1111"), std::string("999"), std::string("Petr"),
                                      reconciliationAnonymWin("Dvořák"), std::string("Eva")}) {
      EXPECT_FALSE(contains(r, source)) << source;
    }
  }
}

}  // namespace

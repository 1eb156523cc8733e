// The anonymised copy of an older registration notice: the person's texts
// become the person's placeholders, the permanent address follows the
// citizenship, blank fields stay blank, codes and dates stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "payrolldata/registrations/U_SocPOAnonym.h"
#include "platform/bytes/le_bytes.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string kam(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); }
std::string pad(std::string bytes, std::size_t width) { return bytes.append(width - bytes.size(), ' '); }
void put(Bytes& r, std::size_t offset, const std::string& bytes) {
  r[offset] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<long>(offset) + 1);
}
std::string get(const Bytes& r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(r.data() + offset + 1), r[offset]);
}

Bytes Notice(const std::string& citizenship) {
  Bytes r(kSocPOOldFileRecordLength, 0);
  platform::le::put_i32(r.data() + 778, 501);
  r[4] = 1;  // kind of notice
  put(r, 13, "7551011234");
  put(r, 24, kam("Dvořáková"));
  put(r, 161, kam("Jiřina"));
  put(r, 201, kam("Procházková"));
  put(r, 237, kam("Třebíč"));
  put(r, 260, citizenship);
  put(r, 264, kam("Horní"));
  put(r, 313, "12");
  put(r, 322, "674 01");
  put(r, 383, citizenship);
  put(r, 782, "Třebí");
  put(r, 386, "  ");  // no Czech address
  put(r, 744, "DE-123-456");
  put(r, 1035, kam("Okresní správa sociálního zabezpečení Třebíč"));
  put(r, 1136, "9876543210");
  return r;
}

class SocPOAnonymTest : public ::testing::Test {
 protected:
  void SetUp() override {
    maps_.AnonPersonMap = {{"501", "77"}};
    maps_.AnonBirthNumberMap = {{"77", "7551019876"}};
  }
  core::AnonReplacementMaps maps_;
};

TEST_F(SocPOAnonymTest, PersonTextsBecomePlaceholders) {
  core::AnonRunScope scope(maps_);
  const Bytes before = Notice("CZ");
  Bytes r = before;
  AnonymizeSocPOOldFileRecord(std::span<std::uint8_t, kSocPOOldFileRecordLength>(r.data(), r.size()));
  EXPECT_EQ(get(r, 13), "7551019876");
  EXPECT_EQ(get(r, 24), pad(kam("Příjmení77"), 28));  // the person key
  EXPECT_EQ(get(r, 161), pad(kam("Jméno77"), 24));
  EXPECT_EQ(get(r, 201), kam("Rodné Jméno 501") + std::string(35 - 15, ' '));  // the employee's own number
  EXPECT_EQ(get(r, 237), pad(kam("Místo narození 501"), 20));
  EXPECT_EQ(get(r, 264), pad("Ulice501", 48));
  EXPECT_EQ(get(r, 313), pad("501", 8));
  EXPECT_EQ(get(r, 386), "  ");  // blank stays
  EXPECT_EQ(get(r, 744), pad("501", 25));
  // Padded to the field's hundred, then cut to the 62 characters written.
  EXPECT_EQ(get(r, 1035), pad(kam("Název předchozího orgánu nemocenského pojištění 501"), 62));
  EXPECT_EQ(get(r, 1136), pad("501", 10));
  EXPECT_EQ(r[60], 0);   // no other surnames: stays empty
  EXPECT_EQ(r[794], 0);  // no contact street: stays empty
  EXPECT_EQ(r[4], 1);
}

TEST_F(SocPOAnonymTest, PermanentAddressFollowsTheCitizenship) {
  core::AnonRunScope scope(maps_);
  const struct {
    const char* citizenship;
    const char* new_citizenship;
    const char* country;
    const char* postcode;
    const char* post_office;
  } cases[] = {
      {"CZ", "CZ", "CZ", "602 00", "Brno"},
      {"US", "US", "US", "94016", "SanFr"},
      {"DE", "SK", "SK", "811 01", "Brati"},
      {"", "", "", "811 01", "Brati"},  // no citizenship: the address still goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.citizenship);
    Bytes r = Notice(c.citizenship);
    AnonymizeSocPOOldFileRecord(std::span<std::uint8_t, kSocPOOldFileRecordLength>(r.data(), r.size()));
    EXPECT_EQ(get(r, 260), c.new_citizenship);
    EXPECT_EQ(get(r, 383), c.country);
    EXPECT_EQ(get(r, 322), c.postcode);
    EXPECT_EQ(get(r, 782), c.post_office);
  }
}

// Every person's text of a filled notice is gone afterwards: no name, birth
// number or address of the source is left anywhere in the record.
TEST_F(SocPOAnonymTest, AFilledNoticeKeepsNoTextOfThePerson) {
  core::AnonRunScope scope(maps_);
  Bytes r = Notice("DE");
  const std::vector<std::pair<std::size_t, std::string>> person = {
      {13, "7551011234"},      {24, kam("Dvořáková")},       {60, kam("Malá")},          {161, kam("Jiřina")},
      {186, "MUDr."},          {201, kam("Procházková")},    {237, kam("Třebíč")},       {264, kam("Horní")},
      {313, "12"},             {322, "674 01"},              {334, kam("Náměšť")},       {386, kam("Dlouhá")},
      {435, "7/9"},            {444, "120 00"},              {451, kam("Kolín")},        {782, "Třebí"},
      {788, "Kolín"},          {521, kam("Kasse Bayern")},   {622, kam("Bahnhofstr")},   {671, "44a"},
      {680, "80331"},          {692, kam("München")},        {741, "DE"},                {744, "DE-123-456"},
      {794, kam("Krátká")},    {845, "3"},                   {858, "586 01"},            {870, kam("Jihlava")},
      {924, "Jihla"},          {1035, kam("Okresní správa sociálního zabezpečení Třebíč")},
      {934, kam("OSSZ Jihlava")}, {1136, "9876543210"},
  };
  for (const auto& [offset, text] : person) put(r, offset, text);
  AnonymizeSocPOOldFileRecord(std::span<std::uint8_t, kSocPOOldFileRecordLength>(r.data(), r.size()));
  const std::string all(r.begin(), r.end());
  for (const auto& [offset, text] : person) {
    if (text.size() < 3) continue;  // too short to tell apart from a placeholder
    EXPECT_EQ(all.find(text), std::string::npos) << offset << " '" << text << "' is still there";
  }
}

}  // namespace

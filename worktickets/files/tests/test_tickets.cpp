/*
 * Tests the ticket record, the file of single tickets and the file of document blocks. The record
 * tests set fields and check the computed, typed and stored forms. The file tests write, read and
 * write again, comparing bytes, so that a load followed by a save is shown to change nothing but
 * the empty records. In document blocks the header is the source of number, department and unit
 * for the tickets inside.
 */
#include <gtest/gtest.h>

#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/files/tickets.h"

namespace pel::worktickets {
namespace ticket_tests {

using testing::kLabel;
using testing::WtFolder;

Type_HCUM_obj Ticket(std::int32_t personal_number, std::int16_t hours, const std::string& unit = "ABC") {
  Type_HCUM_obj t;
  t.SetPersonalNumber(personal_number);
  t.SetHours(hours);
  t.SetWageKind(10);
  t.SetUnitCode(unit);
  t.SetNormType("H");
  t.SetWage(1234);
  return t;
}

TEST(WtTicketRecord, FulfilmentOfTheNorm) {
  // The result is norm hours over worked hours in percent: 1000 / 800 gives 125, and 1000 / 300 is
  // rounded to 333.33. Negative hours give 0, and so do 40 against 1000, where the plain quotient
  // would be 2500. Variant 37 gives no value at all, which is not the same as 0.
  struct Case {
    std::int16_t hours;
    std::int32_t norm_hours;
    std::int32_t variant;
    std::optional<double> fulfilment;
  } cases[] = {{40, 1000, 0, 0.0},        {800, 1000, 0, 125.0}, {500, 600, 0, 120.0},
               {-300, 600, 0, 0.0},       {800, 1000, 37, {}},   {300, 1000, 0, 333.33}};
  for (const auto& c : cases) {
    Type_HCUM_obj t;
    t.SetHours(c.hours);
    t.SetNormHours(c.norm_hours);
    EXPECT_EQ(t.Fulfilment(c.variant), c.fulfilment) << c.hours << " " << c.norm_hours;
  }
}

TEST(WtTicketRecord, TypedItemsStoreZeroForDashAndRefuseWhatDoesNotFit) {
  Type_HCUM_obj t;
  // Values are stored in hundredths and must fit their fields: 655.36 would be 65536, one more
  // than 16 bits hold, and 400 hours would be 40000, above the signed limit of 32767.
  struct Case {
    const char* key;
    const char* text;
    bool ok;
  } cases[] = {{"HCU12", "-", true},      {"HCU6", "7,5", true},     {"HCU14", "-", true},
               {"HCU8", "M", true},       {"HCU12", "655.36", false}, {"HCU6", "400", false},
               {"HCU5", "1.5", false},    {"HCU99", "1", false},     {"HCU10", "30", true}};
  for (const auto& c : cases) EXPECT_EQ(t.SetItemByKey(c.key, c.text), c.ok) << c.key << " " << c.text;
  // Still the 0 from the dash, so the refused 655.36 did not touch the rate. The unit code, being
  // a text, keeps the dash itself.
  EXPECT_EQ(t.Rate(), 0);
  EXPECT_EQ(t.Hours(), 750);
  EXPECT_EQ(t.UnitCode(), "-");
  EXPECT_EQ(t.NormType(), "M");
  EXPECT_EQ(t.Units(), 3000);
}

TEST(WtTicketRecord, TextsAreStoredPaddedAndTheUserIsWritten) {
  Type_HCUM_obj t = Ticket(11, 800, "ABC");
  const Bytes r = t.ToRecord(42);
  // Bytes 32 to 42 are a length byte and ten characters. The length says 10 although the code has
  // 3, and reading has to take the padding off again.
  EXPECT_EQ(Bytes(r.begin() + 32, r.begin() + 43), testing::StoredText("ABC", 10, 10));
  // The user goes into the last byte of the 67-byte record.
  EXPECT_EQ(r[66], 42);
  EXPECT_EQ(Type_HCUM_obj::FromRecord(r.data()).UnitCode(), "ABC");
  // The second value counts only when there is no user: 5 wins over 9, and an empty user gives 9.
  // A user of 255 becomes 0 and does not fall back to 9; a fallback of 300 does not fit in a byte
  // and also becomes 0.
  struct Case {
    std::optional<int> user;
    int p048;
    std::uint8_t byte;
  } users[] = {{5, 9, 5}, {255, 9, 0}, {{}, 9, 9}, {{}, 300, 0}};
  for (const auto& u : users) EXPECT_EQ(TicketUserByte(u.user, u.p048), u.byte);
}

TEST(WtTicketFile, WholeFileDropsEmptyRecordsAndRoundTripsByteForByte) {
  WtFolder f;
  const std::string path = f.Path(kTimeTicketFileName);
  TTicketFile file;
  file.Label = MakeLabelRecord(kLabel, 67, 'C');
  file.Records = {Ticket(11, 800, "Žďár"), Type_HCUM_obj{}, Ticket(22, 150)};
  // WriteTicketFile keeps the empty ticket, so the file has the label and three records. Dropping
  // it is left to the list. User 3 is used in the later saves too, as another number would change
  // the last byte of the records.
  WriteTicketFile(path, file, 3);
  const Bytes written = f.Read(kTimeTicketFileName);
  ASSERT_EQ(written.size(), 4u * 67);

  TObjectListHCUM list(path, kLabel, 'C');
  ASSERT_EQ(list.Records().size(), 2u);
  EXPECT_EQ(list.Records()[0].UnitCode(), "Žďár");
  list.SaveAll(kLabel, 3);
  // Bytes 134 to 200, the empty record, are the only ones left out.
  Bytes expected(written.begin(), written.begin() + 67);
  expected.insert(expected.end(), written.begin() + 67, written.begin() + 134);
  expected.insert(expected.end(), written.begin() + 201, written.end());
  EXPECT_EQ(f.Read(kTimeTicketFileName), expected);

  // A reread whole file writes back the very bytes it read.
  const TTicketFile reread = LoadTicketFile(path, kLabel, 'C');
  WriteTicketFile(path, reread, 3);
  EXPECT_EQ(f.Read(kTimeTicketFileName), expected);
}

TEST(WtTicketDocuments, BlocksCarryTheirHeaderIntoEveryTicket) {
  WtFolder f;
  const std::string path = f.Path(kTimeDocumentFileName);
  {
    TObjectListHCUM_D list(path);
    EXPECT_TRUE(list.Documents().empty());
    // The tickets come with unit ABC and no document number, so the values checked after loading
    // can only come from the header.
    list.Documents().push_back({15, 300, "Šrouby", {Ticket(11, 100), Type_HCUM_obj{}, Ticket(22, 200)}});
    list.Documents().push_back({16, 400, "B", {Ticket(33, 300)}});
    ASSERT_TRUE(list.SaveAll(1));
  }
  const Bytes saved = f.Read(kTimeDocumentFileName);
  // Blocks have a fixed length whatever number of tickets they hold, and no label precedes them.
  ASSERT_EQ(saved.size(), 2u * kDocumentBlockLength);
  TObjectListHCUM_D again(path);
  ASSERT_EQ(again.Documents().size(), 2u);
  const auto& d = again.Documents()[0];
  EXPECT_EQ(d.UnitCode, "Šrouby");
  // The empty ticket in the middle is dropped, so 22 moves up to the second place.
  ASSERT_EQ(d.Tickets.size(), 2u);
  EXPECT_EQ(d.Tickets[1].PersonalNumber(), 22);
  EXPECT_EQ(d.Tickets[1].DocumentNumber(), 15);
  EXPECT_EQ(d.Tickets[1].Department(), 300);
  EXPECT_EQ(d.Tickets[1].UnitCode(), "Šrouby");
  ASSERT_TRUE(again.SaveAll(1));
  EXPECT_EQ(f.Read(kTimeDocumentFileName), saved);
}

TEST(WtTicketDocuments, MoreThan48TicketsAreRefusedAndTheFileStaysAsItWas) {
  WtFolder f;
  const std::string path = f.Path(kPieceDocumentFileName);
  TObjectListHCUM_D list(path);
  // 48 tickets fill a block completely and are still accepted.
  list.Documents().push_back({1, 10, "A", std::vector<Type_HCUM_obj>(48, Ticket(11, 100))});
  ASSERT_TRUE(list.SaveAll(0));
  const Bytes before = f.Read(kPieceDocumentFileName);
  list.Documents()[0].Tickets.push_back(Ticket(12, 100));
  // The second document would fit, but one document that is too long refuses the whole save, and
  // nothing is written.
  list.Documents().push_back({2, 10, "B", {Ticket(13, 100)}});
  EXPECT_FALSE(list.SaveAll(0));
  EXPECT_EQ(f.Messages(), "Chyba při ukládání dat.\rDoklad 1 má 49 lístků, do dokladu se jich vejde nejvýše 48.");
  EXPECT_EQ(f.Read(kPieceDocumentFileName), before);
}

}  // namespace ticket_tests
}  // namespace pel::worktickets

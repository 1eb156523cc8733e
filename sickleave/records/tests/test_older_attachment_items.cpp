// The older attachment's and end report's items: where the record keeps
// them and what the notice file keeps of them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "records/layouts/dpnattachment.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn_fixtures.h"

namespace pel::sickleave::dpn {
namespace {

std::string Item(const Type_Dpn_obj& n, int code) {
  std::string text;
  double value = 0;
  if (!NoticeItemByCode(n, code, text, value)) return "<none>";
  return text;
}

Type_Dpn_obj Attachment(std::uint8_t payment_way = 0) {
  Type_Dpn_obj a = test::notice("123456789", kKindAttachment, "", 7);
  a.Fields().set(dpnattachment::PAYMENT_METHOD, payment_way);
  return a;
}

// The three payment ways keep their details over the same bytes.
int PaymentGroup(int code) {
  if (code >= 11657 && code <= 11660) return 1;
  if (code >= 11661 && code <= 11664) return 4;
  if (code >= 11665 && code <= 11669) return 3;
  return 0;
}

// Every item the attachment tab and the older filing write, with the
// largest value its field takes: the bytes a write changes are the item's
// place. No two places overlap (but the details of two payment ways), and
// all lie in the attachment's part of the record, before the remark.
TEST(OlderAttachmentItems, EveryItemHasAPlaceOfItsOwnInsideTheAttachment) {
  std::vector<int> codes;
  for (int code = 11587; code <= 11733; ++code) codes.push_back(code);
  std::map<int, std::set<std::size_t>> places;
  for (int code : codes) {
    if (code >= 11595 && code <= 11608) continue;  // the rows' months are the creation's
    if (code == 11732) continue;                   // as the period of the creation
    if (code >= 11729 && code <= 11731) continue;  // a start's and every notice's
    Type_Dpn_obj a = Attachment(static_cast<std::uint8_t>(PaymentGroup(code)));
    const Type_Dpn_obj before = a;
    bool written = false;
    for (const char* value : {"31.12.2099", "655.35", "-1", "65535", "255"})
      if (SetNoticeItemByCode(a, code, value)) {
        written = true;
        break;
      }
    if (!written) written = SetNoticeItemByCode(a, code, std::string(250, 'x'));
    ASSERT_TRUE(written) << code;
    for (std::size_t b = 0; b < kImageLength; ++b)
      if (a.RecordBuffer()[b] != before.RecordBuffer()[b]) places[code].insert(b);
    ASSERT_FALSE(places[code].empty()) << code;
  }
  for (const auto& [code, bytes] : places) {
    if (code == 11590) continue;  // the common activity field, below
    EXPECT_GE(*bytes.begin(), 381u) << code;
    EXPECT_LT(*bytes.rbegin(), static_cast<std::size_t>(dpn::REMARK.kOffset)) << code;
  }
  for (auto i = places.begin(); i != places.end(); ++i)
    for (auto j = std::next(i); j != places.end(); ++j) {
      const bool shared = PaymentGroup(i->first) != 0 && PaymentGroup(j->first) != 0 &&
                          PaymentGroup(i->first) != PaymentGroup(j->first);
      if (shared) continue;
      for (std::size_t b : i->second)
        EXPECT_EQ(j->second.count(b), 0u) << i->first << " and " << j->first << " share byte " << b;
    }

  // The attachment's kind of activity is the record's own.
  Type_Dpn_obj a = Attachment();
  ASSERT_TRUE(SetNoticeItemByCode(a, 11590, "1"));
  EXPECT_EQ(Item(a, 11509), "1");
}

// What the tab stores reads back the same from the notice file; the
// payment details only for the way chosen.
TEST(OlderAttachmentItems, WhatIsWrittenSurvivesTheFileRecord) {
  struct Row {
    int code;
    const char* text;
    const char* read;  // nullptr: as written
    std::uint8_t way = 0;
  };
  const Row rows[] = {
      {11587, "1", nullptr},           {11588, "01.02.2020", nullptr},  {11589, "31.01.2026", nullptr},
      {11590, "A", nullptr},           {11591, "-1", nullptr},          {11591, "1", nullptr},
      {11592, "01.01.2025", nullptr},  {11724, "31.12.2025", nullptr},  {11609, "28500", nullptr},
      {11623, "3", nullptr},           {11637, "32000", nullptr},       {11638, "1", nullptr},
      {11639, "4.5", nullptr},         {11640, "8", nullptr},           {11641, "-120", nullptr},
      {11642, "1", nullptr},           {11643, "8", nullptr},           {11644, "A", "1"},
      {11645, "1", nullptr},           {11646, "1", nullptr},           {11647, "1", nullptr},
      {11648, "01.12.2025", nullptr},  {11649, "31.12.2025", nullptr},  {11650, "1", nullptr},
      {11651, "02.03.2024", nullptr},  {11652, "1", nullptr},           {11653, "05.01.2026", nullptr},
      {11654, "1", nullptr},           {11655, "1", nullptr},           {11656, "3", nullptr},
      {11657, "19", nullptr, 1},       {11658, "123456789", nullptr, 1}, {11659, "0100", nullptr, 1},
      {11660, "77", nullptr, 1},       {11661, "DE89370400440532013000", nullptr, 4},
      {11662, "2", nullptr, 4},        {11663, "COBADEFFXXX", nullptr, 4}, {11664, "DE", nullptr, 4},
      {11665, "Dlouhá", nullptr, 3},   {11666, "12", nullptr, 3},       {11667, "4a", nullptr, 3},
      {11668, "Kolín", nullptr, 3},    {11669, "28002", nullptr, 3},    {11658, "123456789", "", 3},
      {11670, "Jana", nullptr},        {11671, "Dvořáková", nullptr},   {11672, "+420123456789", nullptr},
      {11673, "mzdy@firma.cz", nullptr}, {11674, "nemá datovou schránku", nullptr},
      {11675, "Brno", nullptr},        {11676, "20.01.2026", nullptr},  {11677, "1", nullptr},
      {11678, "2", nullptr},           {11692, "21", nullptr},          {11706, "/data/pn/zprava.pdf", nullptr},
      {11709, "/data/pn/4.pdf", nullptr}, {11715, "zpráva lékaře", nullptr}, {11727, "Má exekuci.", nullptr},
      {11728, "A", "1"},               {11733, "15.01.2026", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.code) + " " + r.text);
    Type_Dpn_obj a = Attachment(r.way);
    ASSERT_TRUE(SetNoticeItemByCode(a, r.code, r.text));
    EXPECT_EQ(Item(test::to_image(test::to_file(a)), r.code), r.read ? r.read : r.text);
  }
  // The period of the creation, which the creation alone writes.
  Type_Dpn_obj a = Attachment();
  core::PutTypObdobi(a.Fields().writable_bytes(dpnattachment::CREATION_PERIOD).data(), core::TYPOBDOBI{3, 2026});
  EXPECT_EQ(Item(test::to_image(test::to_file(a)), 11732), "03/2026");
  EXPECT_FALSE(SetNoticeItemByCode(a, 11732, "04/2026"));
}

// The attachment's items belong to an attachment; a text its field cannot
// take leaves it as it was.
TEST(OlderAttachmentItems, OtherKindsAndBadTextsAreRefused) {
  Type_Dpn_obj start = test::notice("123456789", kKindStart, "1");
  EXPECT_FALSE(SetNoticeItemByCode(start, 11675, "Brno"));
  EXPECT_FALSE(SetNoticeItemByCode(start, 11706, "/data/a.pdf"));
  EXPECT_EQ(Item(start, 11637), "<none>");
  Type_Dpn_obj a = Attachment();
  ASSERT_TRUE(SetNoticeItemByCode(a, 11591, "0"));
  ASSERT_TRUE(SetNoticeItemByCode(a, 11651, "02.03.2024"));
  for (const auto& [code, text] : std::vector<std::pair<int, const char*>>{
           {11591, "40000"}, {11651, "31.02.2024"}, {11642, "256"}, {11639, "abc"}})
    EXPECT_FALSE(SetNoticeItemByCode(a, code, text)) << code;
  EXPECT_EQ(Item(a, 11591), "0");
  EXPECT_EQ(Item(a, 11651), "02.03.2024");
}

// The employer's end report of an older end: each item in the bytes the
// end carries (1082 to 1558), none over another, and each kept by the
// notice file.
TEST(OlderEndReportItems, EveryItemHasItsOwnPlaceAndSurvivesTheFileRecord) {
  struct Row {
    int code;
    const char* text;
    const char* read;  // nullptr: as written
  };
  std::vector<Row> rows = {
      {11551, "A", "1"},          {11553, "20.03.2026", nullptr}, {11554, "1", nullptr},
      {11555, "Ing. Bc.", nullptr}, {11556, "N", "0"},           {11557, "v nemocnici", nullptr},
      {11558, "23.03.2026", nullptr}, {11559, "4", nullptr},     {11560, "8", nullptr},
      {11585, "bez datové schránky", nullptr}, {11586, "1", nullptr},
  };
  std::vector<std::string> dates;
  for (int k = 0; k < 12; ++k) dates.push_back((k < 9 ? "0" : "") + std::to_string(k + 1) + ".03.2026");
  for (int k = 0; k < 12; ++k) {
    rows.push_back({11561 + k, dates[static_cast<std::size_t>(k)].c_str(), nullptr});
    rows.push_back({11573 + k, dates[static_cast<std::size_t>(11 - k)].c_str(), nullptr});
  }
  std::map<int, std::set<std::size_t>> places;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.code) + " " + r.text);
    Type_Dpn_obj end = test::notice("123456789", kKindEnd, "3");
    const Type_Dpn_obj before = end;
    ASSERT_TRUE(SetNoticeItemByCode(end, r.code, r.text));
    EXPECT_EQ(Item(test::to_image(test::to_file(end)), r.code), r.read ? r.read : r.text);
    // The largest value the field takes shows all of its place.
    Type_Dpn_obj widest = before;
    bool written = false;
    for (const char* value : {"31.12.2099", "65535", "255"})
      if (SetNoticeItemByCode(widest, r.code, value)) {
        written = true;
        break;
      }
    if (!written) {
      ASSERT_TRUE(SetNoticeItemByCode(widest, r.code, std::string(250, 'x')));
    }
    for (std::size_t b = 0; b < kImageLength; ++b)
      if (widest.RecordBuffer()[b] != before.RecordBuffer()[b]) places[r.code].insert(b);
  }
  for (const auto& [code, bytes] : places) {
    ASSERT_FALSE(bytes.empty()) << code;
    EXPECT_GE(*bytes.begin(), static_cast<std::size_t>(dpn::END_DATA.kOffset)) << code;
    EXPECT_LE(*bytes.rbegin(), 1558u) << code;
  }
  for (auto i = places.begin(); i != places.end(); ++i)
    for (auto j = std::next(i); j != places.end(); ++j)
      for (std::size_t b : i->second)
        EXPECT_EQ(j->second.count(b), 0u) << i->first << " and " << j->first << " share byte " << b;

  // The report belongs to an end; a received end is the employer's.
  Type_Dpn_obj start = test::notice("123456789", kKindStart, "1");
  EXPECT_FALSE(SetNoticeItemByCode(start, 11558, "23.03.2026"));
  EXPECT_FALSE(SetNoticeItemByCode(start, 11561, "02.03.2026"));
  EXPECT_EQ(Item(start, 11573), "<none>");
  Type_Dpn_obj received = test::notice("123456789", kKindEnd, "3");
  received.Fields().set(dpn::END_DATA, static_cast<std::uint8_t>(1));
  EXPECT_EQ(Item(received, 11551), "1");
}

}  // namespace
}  // namespace pel::sickleave::dpn

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "base/files/tests/file_test_support.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"

namespace pel::sickleave {
namespace {

struct Case {
  const char* name;
  int kind, benefit;
  bool linked;
  bool titled_older, titled_2025;  // the titles stored in each layout
};

class NoticeTitles : public base::test::FileLayerTest {
 protected:
  // Every case written to a generation's notices file (`file`) with the
  // titles source in place: a titled one holds the employee's titles in
  // `titles`, any other is stored as it is.
  template <class Stream, class Record, class Titles>
  void expect(std::span<const Case> cases, bool Case::*titled, const char* file, const Titles& titles,
              Record (*notice)(const std::string&, int, const std::string&, std::int32_t, std::uint32_t, std::uint8_t),
              std::string (*file_bytes)(const std::vector<Record>&),
              Record (*image_of)(const std::string&, std::size_t)) {
    // Titles as long as the field takes, so that they would reach the
    // fields that other records keep on those bytes.
    static constexpr const char* kTitles = "prof. MUDr. Ing. Dr. h. c. mult. CSc., DrSc., Ph.D., MBA";
    const int employee = 7;
    std::vector<Record> records;
    for (const Case& c : cases) {
      Record r = notice("A", c.kind, "1", 1, 0, 0);
      r.SetBenefitKind(static_cast<std::uint8_t>(c.benefit));
      r.Fields().set(titles, "stará");
      r.SetRecordNumber(static_cast<std::int32_t>(records.size()));
      if (c.linked) r.SetEmployee(&employee);
      records.push_back(r);
    }
    make(std::string(file) + ".LCK", "");
    const std::string path = make(std::string(file) + ".DTA", file_bytes(records));
    auto stream = Stream::CreateSharedReadWrite(path);
    detail::SetEmployeeTitlesSource([](const void*) { return std::string(kTitles); });
    bool written = true;
    for (const auto& r : records) written = WriteNotice(*stream, r, false) && written;
    detail::SetEmployeeTitlesSource(nullptr);
    ASSERT_TRUE(written);
    stream.reset();
    const std::string bytes = slurp(path);
    const std::size_t length = bytes.size() / cases.size();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      if (c.*titled) {
        EXPECT_EQ(image_of(bytes, i).Fields().text(titles), kTitles) << c.name;
      } else {
        Record own = records[i];
        own.SetEmployee(nullptr);
        EXPECT_EQ(bytes.substr(i * length, length), file_bytes({own})) << c.name;
      }
    }
  }
};

// The older layout stores the titles in every end, of any benefit; the 2025
// layout in the ends of a sickness only, since the ends of the other
// benefits keep other fields on those bytes. Deleted and replaced ends are
// ends; every other record is stored as it is.
TEST_F(NoticeTitles, EndsWithTheirEmployeeLinkedStoreTheEmployeesTitles) {
  const Case cases[] = {
      {"a sickness end", 3, 0, true, true, true},
      {"a deleted sickness end", kKindDeletedOffset + 3, 0, true, true, true},
      {"a replaced sickness end", kKindReplacedOffset + 3, 0, true, true, true},
      {"a sickness end without its employee", 3, 0, false, false, false},
      {"the end of a care", 3, 2, true, true, false},
      {"the end of a maternity", 3, 3, true, true, false},
      {"a start", 1, 0, true, false, false},
  };
  {
    SCOPED_TRACE("older layout");
    expect<dpn::TDpnStream>(cases, &Case::titled_older, "MZ_DPN", dpn::END_TITLES, dpn::test::notice,
                            dpn::test::file_bytes, dpn::test::image_of);
  }
  {
    SCOPED_TRACE("2025 layout");
    expect<dpn25::TDpnStream>(cases, &Case::titled_2025, "MZ_DPN25", dpn25::EMPLOYEE_TITLES, dpn25::test::notice,
                              dpn25::test::file_bytes, dpn25::test::image_of);
  }
}

}  // namespace
}  // namespace pel::sickleave

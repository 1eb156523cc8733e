#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <string>

#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/sections/EndNoticeSection.h"
#include "sickleave/sections/OlderAttachmentItems.h"
#include "sickleave/sections/tests/section_fixture.h"

namespace pel::sickleave::sections {
namespace {

using testing::CaseOfKind;
using testing::Find;
using testing::MapRecord;
using testing::RecordedMessages;

// An older case of one benefit kind with its end notice: the incapacity
// ended on 14.01.2026, the employer's report issued on 20.01.2026 says the
// employee was back on 15.01.2026.
struct OlderEndedCase {
  explicit OlderEndedCase(int kind, bool with_employee = false) {
    qt_test_app();
    end = dpn::test::notice("123456789", 3, "300", 4, dpn::test::packed_date(14, 1, 2026),
                            static_cast<std::uint8_t>(kind));
    for (const auto& [code, text] : {std::pair<int, const char*>{11551, "A"}, {11553, "20.01.2026"},
                                     {11556, "1"}, {11558, "15.01.2026"}, {11561, "05.01.2026"},
                                     {11573, "06.01.2026"}})
      EXPECT_TRUE(dpn::SetNoticeItemByCode(end, code, text)) << code;
    if (with_employee) {
      end.SetEmployee(&end);
      end.SetEmployeeId(12);
    }
    c.end = &end;
  }
  [[nodiscard]] std::string Item(int code) const {
    std::string text;
    double value = 0;
    return dpn::NoticeItemByCode(end, code, text, value) ? text : "<none>";
  }
  dpn::Type_Dpn_obj end;
  dpn::Type_Neschopenka_obj c;
};

bool Shown(QWidget& s, const char* name) {
  QWidget* w = Find<QWidget>(s, name);
  EXPECT_NE(w, nullptr) << name;
  return w != nullptr && w->isVisibleTo(&s);
}

void Retype(QLineEdit* e, const char* text) {
  e->setText(QString::fromUtf8(text));
  emit e->textEdited(e->text());
}

// The older form keeps the employer's report of every benefit kind in the
// older end notice, though it shows it for a sickness only; what is typed
// is in the record and in what the notice file keeps of it.
TEST(OlderEndNoticeSection, EveryKindStoresTheReportInTheOlderEndNotice) {
  struct Row {
    int kind;
    bool shown;
  };
  for (const Row r : {Row{0, true}, Row{2, false}, Row{6, false}, Row{3, false}}) {
    SCOPED_TRACE(r.kind);
    OlderEndedCase k(r.kind);
    TEndNoticeSection s(nullptr, true);
    TOlderEndNoticeItems items(k.end);
    s.Load(k.c, items);
    EXPECT_TRUE(s.Older());
    EXPECT_EQ(Shown(s, "gb_HlaseniZamestnavatele"), r.shown);
    EXPECT_EQ(Shown(s, "gb_HU_TlacitkaUkonceni"), r.shown);
    // The older end notice keeps no care details.
    EXPECT_FALSE(Shown(s, "gb_Ukonceni_OSE_Upresneni"));
    EXPECT_FALSE(Shown(s, "gb_Ukonceni_DLO_Upresneni"));
    EXPECT_EQ(Find<QLineEdit>(s, "de_HU_DatumVystaveni")->text(), "20.01.2026");
    EXPECT_EQ(Find<QLineEdit>(s, "de_HU_DatumNavratDoPrace")->text(), "15.01.2026");
    EXPECT_EQ(Find<QLineEdit>(s, "de_HU_VDobeDPNprace_Do_1")->text(), "06.01.2026");
    EXPECT_TRUE(Find<QCheckBox>(s, "yn_HU_NavratDoPrace")->isChecked());

    Retype(Find<QLineEdit>(s, "de_HU_DatumVystaveni"), "21.01.2026");
    Find<QCheckBox>(s, "chb_HU_OpravnePodani")->setChecked(true);
    Retype(Find<QLineEdit>(s, "se_HU_DuvodVystaveniPisemne"), "pošta");
    Retype(Find<QLineEdit>(s, "de_HU_VDobeDPNprace_Od_12"), "10.01.2026");
    Retype(Find<QLineEdit>(s, "de_HU_VDobeDPNprace_Do_12"), "11.01.2026");
    ASSERT_TRUE(s.Store(items));
    k.end = dpn::test::to_image(dpn::test::to_file(k.end));
    EXPECT_EQ(k.Item(11553), "21.01.2026");
    EXPECT_EQ(k.Item(11554), "1");  // corrective
    EXPECT_EQ(k.Item(11551), "1");  // the employer reports
    EXPECT_EQ(k.Item(11556), "1");
    EXPECT_EQ(k.Item(11558), "15.01.2026");
    EXPECT_EQ(k.Item(11585), "pošta");
    EXPECT_EQ(k.Item(11572), "10.01.2026");
    EXPECT_EQ(k.Item(11584), "11.01.2026");
    EXPECT_EQ(k.Item(11586), "0");
    EXPECT_EQ(k.Item(11559), "0");
    EXPECT_EQ(k.Item(11550), "14.01.2026");  // the incapacity's end is not the section's

    TEndNoticeSection again(nullptr, true);
    TOlderEndNoticeItems reread(k.end);
    again.Load(k.c, reread);
    EXPECT_EQ(Find<QLineEdit>(again, "de_HU_DatumVystaveni")->text(), "21.01.2026");
    EXPECT_TRUE(Find<QCheckBox>(again, "chb_HU_OpravnePodani")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(again, "de_HU_VDobeDPNprace_Od_12")->text(), "10.01.2026");
  }
}

// The whole hours of the last day worked reach the older record; the
// return date is checked for a sickness only.
TEST(OlderEndNoticeSection, TheLastDaysHoursAndTheReturnCheckOfASickness) {
  for (const int kind : {0, 2}) {
    SCOPED_TRACE(kind);
    OlderEndedCase k(kind);
    ASSERT_TRUE(dpn::SetNoticeItemByCode(k.end, 11558, "14.01.2026"));
    ASSERT_TRUE(dpn::SetNoticeItemByCode(k.end, 11586, "1"));
    ASSERT_TRUE(dpn::SetNoticeItemByCode(k.end, 11559, "3"));
    ASSERT_TRUE(dpn::SetNoticeItemByCode(k.end, 11560, "8"));
    RecordedMessages messages;
    TEndNoticeSection s(nullptr, true);
    TOlderEndNoticeItems items(k.end);
    s.Load(k.c, items);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>(s, "ne_HU_PocetOdpracHodinPoslDenPD")->value(), 3);
    Find<QDoubleSpinBox>(s, "ne_HU_PocetOdpracHodinPoslDenPD")->setValue(5);
    ASSERT_TRUE(s.Store(items)) << messages.host->texts();
    EXPECT_EQ(k.Item(11559), "5");
    EXPECT_EQ(k.Item(11560), "8");
    EXPECT_EQ(k.Item(11586), "1");

    // A return before the incapacity's end.
    Retype(Find<QLineEdit>(s, "de_HU_DatumNavratDoPrace"), "13.01.2026");
    Find<QCheckBox>(s, "yn_HU_PosledniDenPracoval")->setChecked(false);
    EXPECT_EQ(s.Store(items), kind != 0);
    EXPECT_EQ(messages.host->saw("Datum \"Návratu do práce\" nemůže být nižší nežli \"Neschopen Do\""), kind == 0)
        << messages.host->texts();
    EXPECT_EQ(k.Item(11558), kind == 0 ? "14.01.2026" : "13.01.2026");
  }
}

// The older form looks the working time of the last day up also for a case
// without a linked employee; the 2025 one only with one.
TEST(OlderEndNoticeSection, TheWorkingTimeIsLookedUpWithoutAnEmployee) {
  struct Row {
    bool older, with_employee;
    int lookups;
  };
  for (const Row r : {Row{true, false, 1}, Row{true, true, 1}, Row{false, false, 0}, Row{false, true, 1}}) {
    SCOPED_TRACE(std::string(r.older ? "older" : "2025") + (r.with_employee ? " linked" : ""));
    RecordedMessages messages;
    TEndNoticeSection s(nullptr, r.older);
    int lookups = 0;
    s.hooks.shift_length = [&](int, const std::string&, const std::string&, double& hours) {
      ++lookups;
      hours = 7;
      return 0;
    };
    OlderEndedCase older(0, r.with_employee);
    ASSERT_TRUE(dpn::SetNoticeItemByCode(older.end, 11558, "14.01.2026"));
    TOlderEndNoticeItems older_items(older.end);
    CaseOfKind k(0, r.with_employee);
    MapRecord end{{12319, "14.01.2026"}, {12399, "A"}, {12404, "1"}, {12406, "14.01.2026"}, {12409, "0"}};
    if (r.older)
      s.Load(older.c, older_items);
    else
      s.Load(k.c, end);
    QTest::mouseClick(Find<QCheckBox>(s, "yn_HU_PosledniDenPracoval"), Qt::LeftButton);
    EXPECT_EQ(lookups, r.lookups) << messages.host->texts();
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>(s, "ne_HU_PracovniDobaPoslDenPD")->value(), r.lookups ? 7 : 0);
  }
}

}  // namespace
}  // namespace pel::sickleave::sections

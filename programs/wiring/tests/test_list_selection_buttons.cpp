// The selection frame's buttons of a list screen that builds its own grid
// form, clicked as a user does: each reaches the screen's action of its
// number. The foreigner notices' list (action 1209, the starts from outside
// the EU): "Aktualizace údajů" opens the current row's notice, "Tisk
// sestavy " says the forms are gone, and "Znovu vytvořit s údaji z mezd"
// asks before it deletes the notices, keeping them on No.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/frames/ListFrames.h"
#include "reports/foreignnoticeforms/tests/foreign_notice_list_fixture.h"
#include "reports/foreignnotices/ForeignerNoticeFile.h"

namespace pel::reports::foreignnoticeforms {
namespace {

class ForeignNoticeListButtons : public fixture::ForeignNoticeListTest {
 protected:
  void SetUp() override {
    ForeignNoticeListTest::SetUp();
    mainwindow::RegisterListFrames();
  }
};

TEST_F(ForeignNoticeListButtons, EachShownButtonRunsTheActionOfItsNumber) {
  WriteEmployees({{61, "KOVALENKO OLENA"}, {62, "BONDAR PETRO"}});
  std::vector<std::int32_t> opened;
  base::CurrentAppContext().LayerOpeners<TForeignNoticeFormOpeners>().open_notice_form =
      [&](TNastVystCizKovraRoluj&, payrolldata::Type_NastVystCiz_obj& n) { opened.push_back(n.EmployeeId()); };
  struct Case {
    const char* button;
    const char* caption;
    std::optional<platform::Answer> answer;  // to the question the click asks
    bool opens_notice;
    std::string said;
  };
  const Case cases[] = {
      {"BtPrevzit1", "Aktualizace údajů", std::nullopt, true, {}},
      {"BtSes3", "Tisk sestavy ", std::nullopt, false,
       "Vše se zasílá elektronicky, formuláře nejsou k dispozici. Můžete si vytisknout celý editační formulář"},
      {"BtnVarSymb", "Znovu vytvořit s údaji z mezd", platform::Answer::No, false, foreignnotices::RenewalQuestion(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    opened.clear();
    dialogs->clear();
    if (c.answer) dialogs->queue_answer(*c.answer);
    const std::string notices = Read("MZ_neNC.DTA");
    bool listed = false, still_open = false;
    std::string current, caption;
    QTimer::singleShot(0, [&] {
      TNastVystCizKovraRoluj* s = ForeignerNoticeListScreen();
      ASSERT_TRUE(s != nullptr && s->Form);
      listed = true;
      s->Form->Stringgrid->SetRow(2);
      current = Cell(*s, kForeignerNoticeKey, 2);
      auto* b = s->Form->findChild<QPushButton*>(QString::fromLatin1(c.button));
      ASSERT_NE(b, nullptr);
      caption = b->text().toStdString();
      QTest::mouseClick(b, Qt::LeftButton);
      still_open = s->Form && s->Form->isVisible();
      if (still_open) s->Form->close();
    });
    mainwindow::RunTableActionWithFlag(209, 3);
    ASSERT_TRUE(listed) << ::testing::PrintToString([&] {
      std::vector<std::string> t;
      for (const auto& e : dialogs->entries()) t.push_back(e.message.text);
      return t;
    }());
    EXPECT_EQ(caption, c.caption);
    EXPECT_TRUE(still_open);
    EXPECT_EQ(opened, c.opens_notice ? std::vector<std::int32_t>{std::stoi(current)} : std::vector<std::int32_t>{});
    if (c.said.empty()) {
      EXPECT_TRUE(dialogs->entries().empty());
    } else {
      EXPECT_TRUE(Said(c.said));
    }
    if (!notices.empty()) {
      EXPECT_EQ(Read("MZ_neNC.DTA"), notices) << "the notices kept";
    }
  }
}

}  // namespace
}  // namespace pel::reports::foreignnoticeforms

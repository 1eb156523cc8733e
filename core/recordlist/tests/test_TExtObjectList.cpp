// Record lists in memory: sorting by number and by the caller's compare,
// the stack of index lists, code lists and the checked accessors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::core;

namespace {

// The number serves as a sort key that may repeat, while the name tells items with equal numbers
// apart, which the stability checks rely on.
struct Person : TObject {
  Person(int n, std::string s) : number(n), name(std::move(s)) {}
  int number;
  std::string name;
};

// An unchecked cast: it holds because the lists it is used on are filled with Person objects
// alone.
Person* P(TObject* o) { return static_cast<Person*>(o); }

// The difference gives the sign a compare needs (3 against 1 gives 2); the small numbers used here
// keep it from overflowing.
int by_number(TObject* a, TObject* b) { return P(a)->number - P(b)->number; }
int by_name(TObject* a, TObject* b) { return P(a)->name.compare(P(b)->name); }

// A list held only in memory, with two sort functions.
class People : public TExtObjectList {
 public:
  // A virtual call from this constructor reaches the version in People, whereas a call from a base
  // constructor would not.
  People() { InitSortFunctions(); }
  void InitSortFunctions() override { sort_functions_ = {by_number, by_name}; }
  void FillCodeList() override {
    // The length has to come first, because setting an item beyond it throws std::out_of_range.
    // The -1 addresses the list itself rather than one of its views.
    SetCodeListLength(Count(), -1);
    for (int i = 0; i < Count(); ++i) SetCodeListItem(i, std::to_string(P(Items(i))->number), -1);
  }
  Person* add(int n, const std::string& s) {
    auto p = std::make_unique<Person>(n, s);
    // The address is read before the move, which leaves p null. The returned pointer is good for
    // as long as the list keeps the item.
    Person* raw = p.get();
    Add(std::move(p));
    return raw;
  }
};

std::vector<std::string> names(TExtObjectList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(P(list.Items(i))->name);
  return out;
}

std::vector<int> numbers(TExtObjectList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(P(list.Items(i))->number);
  return out;
}

// Records progress bars with their captions besides the messages.
class ProgressRecorder : public platform::RecordingDialogHost {
 public:
  int progress_begin(const std::string& caption, long minimum, long maximum) override {
    // The caption is noted before the call goes on to the base recorder, whose count of open bars
    // the tests read as well.
    captions.push_back(caption);
    return RecordingDialogHost::progress_begin(caption, minimum, maximum);
  }
  std::vector<std::string> captions;
};

struct Fixture : ::testing::Test {
  Fixture() {
    auto h = std::make_unique<ProgressRecorder>();
    // The plain pointer is kept because ownership moves into the scoped host on the next line.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // Many expected values below rest on this order: index 0 Cyril, 1 Adam, 2 Bára, 3 Alena, with
    // Adam and Alena sharing the number 1.
    people.add(3, "Cyril");
    people.add(1, "Adam");
    people.add(2, "Bára");
    people.add(1, "Alena");
  }
  ProgressRecorder* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  // Declared last, so the list is destroyed first, while the scoped host still exists.
  People people;
};

using RecordListSort = Fixture;
using IndexLists = Fixture;
using CheckedAccess = Fixture;

}  // namespace

// ---- sorting -----------------------------------------------------------------

TEST_F(RecordListSort, SortNumbersSelectTheListsOwnFunctionsAndKeepEqualItemsInOrder) {
  struct Case {
    int sort_number;
    std::vector<std::string> expected;
  };
  // Both sorts give the same order here: by number the tie at 1 keeps Adam (index 1) ahead of
  // Alena (index 3), and by name "Adam" precedes "Alena".
  const std::vector<Case> cases = {
      {0, {"Adam", "Alena", "Bára", "Cyril"}},
      {1, {"Adam", "Alena", "Bára", "Cyril"}},
  };
  for (const auto& c : cases) {
    people.SortByIndex(c.sort_number, -1, false);
    EXPECT_EQ(names(people), c.expected) << "sort " << c.sort_number;
    EXPECT_EQ(people.SortNumber(), c.sort_number);
  }
  // Equal numbers: Adam came before Alena in the list and stays there even
  // after the list was ordered otherwise in between.
  people.SortWithCompare([](TObject* a, TObject* b) { return by_name(b, a); }, -1, false);
  EXPECT_EQ(names(people), (std::vector<std::string>{"Cyril", "Bára", "Alena", "Adam"}));
  // The tie at number 1 follows the order the list has at this moment. The descending name sort
  // has just put Alena before Adam, so that is how they come out.
  people.SortByIndex(0, -1, false);
  EXPECT_EQ(names(people), (std::vector<std::string>{"Alena", "Adam", "Bára", "Cyril"}));
}

TEST_F(RecordListSort, CallersCompareIsSortNumberMinusTwo) {
  // Swapping the arguments turns the ascending compare into a descending one, hence 3, 2, 1, 1.
  people.SortWithCompare([](TObject* a, TObject* b) { return by_number(b, a); }, -1, true);
  EXPECT_EQ(people.SortNumber(), TExtObjectList::kCallerCompare);
  EXPECT_EQ(numbers(people), (std::vector<int>{3, 2, 1, 1}));
}

TEST_F(RecordListSort, UnknownSortNumberIsARangeErrorAndLeavesTheOrder) {
  const auto before = names(people);
  // Two functions are registered, so 0 and 1 are the valid numbers and 2 is the first one past
  // them. As -1 is refused too, both ends of the range are covered.
  EXPECT_THROW(people.SortByIndex(2, -1, false), std::out_of_range);
  EXPECT_THROW(people.SortByIndex(-1, -1, false), std::out_of_range);
  EXPECT_EQ(names(people), before);
}

TEST_F(RecordListSort, ProgressBarOnlyFromFiftyItemsAndAlwaysClosed) {
  struct Case {
    int items;
    bool asked;
    std::size_t bars;
  };
  // 49 and 50 sit on both sides of the limit; the third case has enough items but did not ask for
  // a bar.
  for (const Case c : {Case{49, true, 0}, Case{50, true, 1}, Case{50, false, 0}}) {
    People list;
    // Numbers run down from the item count to 1, so the item numbered 1 is added last and has to
    // travel the whole list to reach index 0.
    for (int i = 0; i < c.items; ++i) list.add(c.items - i, "x");
    // One host serves the three cases, so captions of the previous case must not be counted again.
    host->captions.clear();
    list.SortByIndex(0, -1, c.asked);
    EXPECT_EQ(host->captions.size(), c.bars) << c.items;
    if (c.bars) {
      EXPECT_EQ(host->captions[0], "Třídění");
    }
    EXPECT_EQ(host->open_progress_bars(), 0);
    EXPECT_EQ(P(list.Items(0))->number, 1);
  }
}

TEST_F(RecordListSort, ACompareThatThrowsLeavesEveryItemInPlace) {
  People list;
  // The name records the insertion index, so the loop at the end notices an item that was moved,
  // lost or doubled.
  for (int i = 0; i < 200; ++i) list.add(i % 7, std::to_string(i));
  int calls = 0;
  EXPECT_THROW(list.SortWithCompare(
                   [&](TObject* a, TObject* b) {
                     // The 300th call falls in the middle of the sort, when some comparisons have
                     // already been answered and a sort working in place could have moved items.
                     if (++calls == 300) throw std::runtime_error("compare failed");
                     return by_number(a, b);
                   },
                   -1, true),
               std::runtime_error);
  ASSERT_EQ(list.Count(), 200);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(P(list.Items(i))->name, std::to_string(i));
  // With 200 items and a bar asked for, the sort is above the limit of 50, so this checks that the
  // exception path closes the bar.
  EXPECT_EQ(host->open_progress_bars(), 0);
}

TEST_F(RecordListSort, TenThousandItemsSortStably) {
  People list;
  // 19, the remainder of 7919 by 100, shares no factor with 100, so the numbers 0 to 99 come up
  // 100 times apiece in scattered order. The largest product, 9999 * 7919, is about 79 million and
  // fits an int.
  for (int i = 0; i < 10000; ++i) list.add((i * 7919) % 100, std::to_string(i));
  list.SortByIndex(0, -1, true);
  for (int i = 1; i < list.Count(); ++i) {
    Person* a = P(list.Items(i - 1));
    Person* b = P(list.Items(i));
    ASSERT_LE(a->number, b->number);
    if (a->number == b->number) {
      // Names are insertion indexes, so among equal numbers they must rise: items 0 and 100 both
      // have number 0 and must stay in that order.
      ASSERT_LT(std::stoi(a->name), std::stoi(b->name));
    }
  }
}

// A keyed compare sorts as its comparison would, stably, and takes each
// item's key once; inside a view too, and its throw leaves the order.
TEST_F(RecordListSort, AKeyedCompareTakesEachKeyOnce) {
  People list;
  // The numbers cover 0 to 10 in mixed order, so there are many ties among the 500 items.
  for (int i = 0; i < 500; ++i) list.add((i * 37) % 11, std::to_string(i));
  int keys = 0;
  const auto key = [&keys](TObject* o) {
    ++keys;
    // Adding 100 makes every key three digits long, so text order agrees with number order: "102"
    // comes before "110", while "2" would come after "10".
    return std::to_string(100 + P(o)->number);
  };
  list.SortWithCompare(
      TKeyedCompare{key, [](const std::string& a, const std::string& b) { return a.compare(b); }}, -1, false);
  // One key call per item; a sort that built the key inside its comparisons would need far more
  // than 500.
  EXPECT_EQ(keys, 500);
  for (int i = 1; i < list.Count(); ++i) {
    ASSERT_LE(P(list.Items(i - 1))->number, P(list.Items(i))->number);
    if (P(list.Items(i - 1))->number == P(list.Items(i))->number) {
      ASSERT_LT(std::stoi(P(list.Items(i - 1))->name), std::stoi(P(list.Items(i))->name));
    }
  }
  // Called as a plain comparison it still compares by the keys.
  const TItemCompare plain = TKeyedCompare{key, [](const std::string& a, const std::string& b) { return a.compare(b); }};
  // After the sort the ends hold the numbers 0 and 10, so the keys compared are "100" and "110"
  // and the result is negative.
  EXPECT_LT(plain(list.Items(0), list.Items(499)), 0);

  const std::vector<std::string> before = names(list);
  EXPECT_THROW(list.SortWithCompare(TKeyedCompare{[](TObject* o) -> std::string {
                                                    // The key function itself fails here, on one item
                                                    // among the 500, rather than the comparison.
                                                    if (P(o)->name == "250") throw std::runtime_error("key");
                                                    return P(o)->name;
                                                  },
                                                  [](const std::string& a, const std::string& b) { return a.compare(b); }},
                                    -1, false),
               std::runtime_error);
  EXPECT_EQ(names(list), before);
}

// ---- index lists ---------------------------------------------------------------

TEST_F(IndexLists, ViewsHoldTheOwnersObjectsInTheirOwnOrder) {
  // The filter keeps Adam and Alena. The result is the view's number on the owner's stack, and the
  // first one created gets 0.
  const int ones = people.CreateFilteredIndexList(
      [](TObject* o, int) { return P(o)->number == 1; });
  ASSERT_EQ(ones, 0);
  TExtObjectList* view = people.GetIndexList(ones);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->OwnsObjects());
  EXPECT_EQ(view->Master(), &people);
  EXPECT_EQ(names(*view), (std::vector<std::string>{"Adam", "Alena"}));

  // The view sorts with the owner's sort numbers without touching the owner.
  people.SortByIndex(1, ones, false);
  people.SortWithCompare([](TObject* a, TObject* b) { return by_name(b, a); }, ones, false);
  EXPECT_EQ(names(*view), (std::vector<std::string>{"Alena", "Adam"}));
  // The owner is still in the order the fixture added, and its sort number still says unsorted,
  // although its view was sorted twice.
  EXPECT_EQ(names(people), (std::vector<std::string>{"Cyril", "Adam", "Bára", "Alena"}));
  EXPECT_EQ(view->SortNumber(), TExtObjectList::kCallerCompare);
  EXPECT_EQ(people.SortNumber(), TExtObjectList::kNoSort);

  // Same objects: a change through the view is seen through the owner.
  P(view->Items(0))->name = "Alenka";
  // The view's first item is Alena, the owner's index 3, so the new name shows up there.
  EXPECT_EQ(P(people.Items(3))->name, "Alenka");
  EXPECT_EQ(view->Items(0), people.Items(3));
}

TEST_F(IndexLists, ViewOfAViewNamesTheOwnerAndTakesTheSourceOrder) {
  people.SortByIndex(1, -1, false);  // Adam Alena Bára Cyril
  // The key is the negated number: Cyril -3, Bára -2, Adam and Alena -1. Smaller keys come first,
  // and the tie keeps the owner's name order.
  const int all = people.CreateSortedIndexList(
      [](TObject* o, std::int32_t& k) { k = -P(o)->number; return true; }, -1);
  const int sub = people.CreateFilteredIndexListOf(
      [](TObject* o, int) { return P(o)->name[0] != 'B'; }, all);
  // The second view is numbered on the same stack as its source, so it follows view 0 as number 1.
  EXPECT_EQ(sub, 1);
  TExtObjectList* view = people.GetIndexList(sub);
  // The master is the owning list and not the view it was filtered from.
  EXPECT_EQ(view->Master(), &people);
  EXPECT_EQ(names(*view), (std::vector<std::string>{"Cyril", "Adam", "Alena"}));
  EXPECT_EQ(people.CountOf(sub), 3);
  EXPECT_EQ(people.CountOf(-1), 4);
}

TEST_F(IndexLists, SortedViewOrdersByTheWholeKey) {
  People nine;
  for (int i = 0; i < 9; ++i) nine.add(i, "p" + std::to_string(i));
  struct Case {
    std::vector<std::pair<int, std::int32_t>> keys;  // item number -> key; others get none
    std::vector<int> expected;
  };
  // The numbers are item numbers, which equal the positions in the source list. Items without a
  // key are left out of the view, so three keys give three items.
  const std::vector<Case> cases = {
      {{{0, 3}, {1, 1}, {2, 2}}, {1, 2, 0}},
      {{{4, 12}, {5, 3}}, {5, 4}},                 // 3 before 12, not "1" before "3"
      {{{0, 30}, {1, 4}, {2, -5}}, {2, 1, 0}},     // negative keys and more digits than items
      {{{7, 2}, {3, 2}, {5, 1}}, {5, 3, 7}},       // equal keys keep the source order
  };
  for (const auto& c : cases) {
    // The views from earlier cases stay on the stack, so n grows with each case and must be used
    // for the lookup.
    const int n = nine.CreateSortedIndexList(
        [&](TObject* o, std::int32_t& key) {
          for (const auto& [item, k] : c.keys)
            if (P(o)->number == item) {
              key = k;
              return true;
            }
          return false;
        },
        -1);
    EXPECT_EQ(numbers(*nine.GetIndexList(n)), c.expected);
  }
  // Without a key function every item is taken, in source order.
  const int plain = nine.CreateSortedIndexList(nullptr, -1);
  EXPECT_EQ(numbers(*nine.GetIndexList(plain)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(IndexLists, MultiFilterListsAnItemOncePerMatchingValue) {
  const TFilterValues values = {"A", "1"};
  auto matching = TExtObjectList::CreateMultiFilteredList(
      people,
      [](int v, const TFilterValues& vals, TObject* o) {
        // A prefix test: starting rfind at position 0 lets it match at the beginning of the name
        // alone. Value 0 selects by name and value 1 by number.
        return v == 0 ? P(o)->name.rfind(vals[0], 0) == 0 : P(o)->number == std::stoi(vals[1]);
      },
      values);
  // Adam and Alena match "A" and also have number 1, so the pair is listed once for either value.
  EXPECT_EQ(names(*matching), (std::vector<std::string>{"Adam", "Alena", "Adam", "Alena"}));

  // With no filter all 4 items match both values: 4 * 2 = 8.
  EXPECT_EQ(TExtObjectList::CreateMultiFilteredList(people, nullptr, values)->Count(), 8);

  // The factory decides the type of the result. Such a list does not own its items and names no
  // master, and as the filter ignores the value, Cyril appears twice.
  auto standalone = TExtObjectList::CreateMultiFilteredList(
      people, [](int, const TFilterValues&, TObject* o) { return P(o)->number == 3; }, values,
      [] { return std::make_unique<People>(); });
  ASSERT_NE(dynamic_cast<People*>(standalone.get()), nullptr);
  EXPECT_FALSE(standalone->OwnsObjects());
  EXPECT_EQ(standalone->Master(), nullptr);
  EXPECT_EQ(names(*standalone), (std::vector<std::string>{"Cyril", "Cyril"}));
  // There is no expectation because an unknown sort number throws, which would fail the test.
  standalone->SortByIndex(1, -1, false);  // the owner's sort functions came along
}

TEST_F(IndexLists, StackPushPopAndNumbers) {
  people.FreeLastIndexList();  // empty stack: nothing
  EXPECT_EQ(people.IndexListHighIndex(), -1);
  EXPECT_EQ(people.CreateEmptyIndexList(), 0);
  EXPECT_EQ(people.CreateFilteredIndexList(nullptr), 1);
  // View 0 was created empty, so the added item, Bára at index 2, is all it holds; view 1 took all
  // the items.
  people.AddToIndexList(people.Items(2), 0);
  EXPECT_EQ(names(*people.GetIndexList(0)), (std::vector<std::string>{"Bára"}));
  // A negative number stands for the list itself, not just -1.
  EXPECT_EQ(people.GetIndexList(-5), &people);
  people.FreeLastIndexList();
  EXPECT_EQ(people.IndexListHighIndex(), 0);
  // Nothing so far, including the pop from the empty stack, may have produced a message.
  EXPECT_TRUE(host->entries().empty());

  // View 1 was freed above, so the highest number is 0 and the message compares 1 > 0.
  EXPECT_EQ(people.GetIndexList(1), nullptr);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(host->entries()[0].message.text, "\"AktTridIndexOL\" je větší než \"High\"\r1 > 0");
  // Operations on an unknown view do nothing beyond the message.
  EXPECT_EQ(people.CountOf(4), 0);
  EXPECT_EQ(people.CreateFilteredIndexListOf(nullptr, 7), 1);
  EXPECT_EQ(people.CountOf(1), 0);
}

TEST_F(IndexLists, StackFreesNewestFirstAndSetAtReplaces) {
  // Declared outside the inner block, since the lists write to it from their destructors when the
  // stack goes out of scope.
  std::vector<int> freed;
  struct Logged : TExtObjectList {
    Logged(std::vector<int>& log, int id) : log_(log), id_(id) {}
    ~Logged() override { log_.push_back(id_); }
    std::vector<int>& log_;
    int id_;
  };
  {
    TPoleFiltr stack;
    for (int i = 0; i < 3; ++i) stack.Push(std::make_unique<Logged>(freed, i));
    // Replacing slot 1 destroys its former list at once, so the log already holds 1.
    stack.SetAt(1, std::make_unique<Logged>(freed, 10));
    EXPECT_EQ(freed, (std::vector<int>{1}));
    // Setting slot 4 with three lists present extends the stack; slot 3 in between stays null, and
    // reading slot 5 beyond the end gives null as well.
    stack.SetAt(4, std::make_unique<Logged>(freed, 4));
    EXPECT_EQ(stack.HighIndex(), 4);
    EXPECT_EQ(stack.GetList(3), nullptr);
    EXPECT_EQ(stack.GetList(5), nullptr);
    stack.Pop();
    EXPECT_EQ(freed, (std::vector<int>{1, 4}));
  }
  // After 1 and 4, the end of the block frees what is left from the top down: 2, then the
  // replacement 10, then 0.
  EXPECT_EQ(freed, (std::vector<int>{1, 4, 2, 10, 0}));
}

TEST_F(IndexLists, ItemsFreedByTheOwnerLeaveItsViews) {
  const int all = people.CreateFilteredIndexList(nullptr);
  // This view sits on the first view's own stack, so the removal has to reach two levels down.
  const int deeper = people.GetIndexList(all)->CreateFilteredIndexList(nullptr);
  TExtObjectList* view = people.GetIndexList(all);
  // Views hold plain pointers to the owner's items. Adam and Alena are destroyed here, and a view
  // that kept them would point at freed objects.
  people.RemoveIf([](TObject* o, int) { return P(o)->number == 1; });
  EXPECT_EQ(names(*view), (std::vector<std::string>{"Cyril", "Bára"}));
  EXPECT_EQ(names(*view->GetIndexList(deeper)), (std::vector<std::string>{"Cyril", "Bára"}));
  // Index 0 is Cyril after the removal, which leaves Bára alone.
  people.Delete(0);
  EXPECT_EQ(names(*view), (std::vector<std::string>{"Bára"}));
}

// ---- checked access, current index list, code lists --------------------------

TEST_F(CheckedAccess, RecordAtBeyondTheEndShowsThePlainBoxAndGivesNothing) {
  struct Case {
    int index;
    std::string short_name;
    std::string text;
  };
  // The first number in the text is the last valid index, not the count: four items give 3.
  const std::vector<Case> cases = {
      {4, "", "CHYBA: Počet prvků je menší než hledaný Index: 3 < 4"},
      {10, "ZS", "CHYBA: ZS - Počet prvků je menší než hledaný Index: 3 < 10"},
  };
  for (const auto& c : cases) {
    // Needed because the size check expects exactly one message per case.
    host->clear();
    EXPECT_EQ(people.RecordAt(c.index, c.short_name), nullptr);
    ASSERT_EQ(host->entries().size(), 1u);
    const auto& m = host->entries()[0].message;
    EXPECT_EQ(m.caption, "Kovra info :");
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.kind, 'W');
    EXPECT_EQ(m.style, platform::MessageStyle::SystemBox);
  }
  host->clear();
  // The last valid index gives the item without a message, so the entry read further down is the
  // one from the empty list, whose last index is -1.
  EXPECT_EQ(P(people.RecordAt(3))->name, "Alena");
  People empty;
  EXPECT_EQ(empty.RecordAt(0), nullptr);
  EXPECT_EQ(host->entries().at(0).message.text,
            "CHYBA: Počet prvků je menší než hledaný Index: -1 < 0");
  // An index below 0 is treated differently from one past the end: it throws instead of showing a
  // box.
  EXPECT_THROW((void)people.RecordAt(-1), std::out_of_range);
}

TEST_F(CheckedAccess, GetItemCheckedNamesListOrIndexList) {
  const int v = people.CreateFilteredIndexList([](TObject* o, int) { return P(o)->number == 1; });
  // Position 1 in the view is Alena, who is at index 3 in the owner.
  EXPECT_EQ(people.GetItemChecked(1, v), people.Items(3));
  EXPECT_EQ(people.GetItemChecked(4, -1), nullptr);
  // Index 2 exists in the owner but not in the view of two items, which shows that the check uses
  // the view's own count.
  EXPECT_EQ(people.GetItemChecked(2, v), nullptr);
  ASSERT_EQ(host->entries().size(), 2u);
  EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(host->entries()[0].message.text, "Počet prvků je menší než hledaný Index: 3 < 4");
  EXPECT_EQ(host->entries()[1].message.text,
            "Počet prvků je menší než hledaný Index přes IndexOL: 1 < 2");
  EXPECT_THROW((void)people.GetItemChecked(-1, -1), std::out_of_range);
}

TEST_F(CheckedAccess, CurrentIndexListNumberAndItsLimit) {
  struct Case {
    int set;
    int read;
    std::vector<std::string> messages;
  };
  // 999 is the highest number accepted. 1000 draws one message when set and another when read, and
  // reads as -1; setting -1 draws none.
  const std::vector<Case> cases = {
      {2, 2, {}},
      {999, 999, {}},
      {1000, -1,
       {"Chybný NastavAktualIndexOL \rKontaktujte prosím naši firmu",
        "Chybný PrectiIndexOL \rKontaktujte prosím naši firmu"}},
      {-1, -1, {}},
  };
  int previous = -1;
  for (const auto& c : cases) {
    host->clear();
    // The setter returns its argument even when it complains, as the 1000 case shows.
    EXPECT_EQ(people.NastavAktualIndexOL(c.set), c.set);
    EXPECT_EQ(people.PreviousIndexOL(), previous);
    EXPECT_EQ(people.PrectiIndexOL(), c.read);
    // The refused 1000 is still remembered as the previous number, which the last case checks.
    previous = c.set;
    ASSERT_EQ(host->entries().size(), c.messages.size()) << c.set;
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(host->entries()[i].message.text, c.messages[i]);
      EXPECT_EQ(host->entries()[i].message.caption, "Interní chyba");
    }
  }
}

TEST_F(CheckedAccess, CodeListsBelongToEachListAndView) {
  people.FillCodeList();
  // The codes are the numbers in list order, and duplicates are kept.
  EXPECT_EQ(people.GetCodeList(-1), (std::vector<std::string>{"3", "1", "2", "1"}));
  const int v = people.CreateEmptyIndexList();
  EXPECT_TRUE(people.GetCodeList(v).empty());
  people.SetCodeListLength(2, v);
  people.SetCodeListItem(1, "X", v);
  // Setting the length makes empty entries, so index 0, which was not set, reads as "".
  EXPECT_EQ(people.GetCodeList(v), (std::vector<std::string>{"", "X"}));
  EXPECT_THROW(people.SetCodeListItem(2, "Y", v), std::out_of_range);
  // auto without a reference makes a copy, so the change must not show up in the list.
  auto copy = people.GetCodeList(-1);
  copy[0] = "changed";
  EXPECT_EQ(people.GetCodeList(-1)[0], "3");
  // Called without a view number it clears the list's own codes; the two in the view stay.
  people.ClearCodeList();
  EXPECT_TRUE(people.GetCodeList(-1).empty());
  EXPECT_EQ(people.GetCodeList(v).size(), 2u);
}

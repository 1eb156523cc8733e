/*
 * Reads records into rows, finds the posting group and its accounts, and accumulates amounts in
 * lists that merge postings with equal keys. A wage-type row gives the group for a category, and
 * the posting group table gives that group's accounts. Loading that table starts from empty and
 * appends a computed row 100 last, because the row borrows accounts met on the way. The general
 * list keeps two indexes that must match its entry positions, while the other two lists search
 * linearly. Sums go through CheckedAdd, so an overflow throws instead of wrapping.
 */
#include "accounting/engine/posting_model.h"

#include <algorithm>
#include <cmath>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/text_helpers.h"
#include "records/dfd/Data_obj.h"

namespace pel::accounting {

int FormatFamily(int n) {
  if ((n >= 10 && n <= 19) || (n >= 60 && n <= 80)) return 1;
  if ((n >= 20 && n <= 29) || (n >= 81 && n <= 85)) return 2;
  if ((n >= 30 && n <= 39) || (n >= 86 && n <= 89)) return 3;
  if (n >= 40 && n <= 49) return 4;
  if (n >= 50 && n <= 59) return 5;
  return 0;
}

// Code 93 becomes 13, which FormatFamily puts in family 1; 155 and 255 become 55, family 5. Other
// codes pass unchanged.
int FormatNumberOfCode(int code) {
  if (code >= 90 && code <= 99) return code - 80;
  if (code == 155 || code == 255) return 55;
  return code;
}

namespace {
[[noreturn]] void Overflow(std::string_view what) {
  throw AccountingRangeError("Překročena kapacita: " + std::string(what));
}
std::int32_t ItemNumber(records::Type_Data_obj& record, std::string_view key) {
  std::string text;
  double value = 0;
  record.GetItemByKey(key, text, value);
  // The text is parsed only when the numeric value is 0, so a nonzero number wins over the text.
  if (value == 0 && !text.empty()) return static_cast<std::int32_t>(TextToIntSpacesAsZeros(text));
  return static_cast<std::int32_t>(std::llround(value));
}
std::string ItemText(records::Type_Data_obj& record, std::string_view key) {
  std::string text;
  double value = 0;
  record.GetItemByKey(key, text, value);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
// The position is the category number. Category 7 has no column of its own, so its key is empty
// and the reader skips it; GroupForCategory uses category 1 in its place.
constexpr std::array<std::string_view, kCategories + 1> kCategoryKeys = {"",     "THPr", "THPp", "Ucni", "OstR",
                                                                         "OstP", "Spol", "",     "DPČ",  "DPP"};
}  // namespace

WageTypeRow WageTypeRowFromRecord(records::Type_Data_obj& record) {
  WageTypeRow row;
  row.code = ItemNumber(record, "Kod");
  for (int c = 1; c <= kCategories; ++c) {
    if (kCategoryKeys[static_cast<std::size_t>(c)].empty()) continue;
    std::string text;
    double value = 0;
    record.GetItemByKey(kCategoryKeys[static_cast<std::size_t>(c)], text, value);
    // A cell of "--" gives group 0 whatever number came with it.
    row.groups[static_cast<std::size_t>(c)] = text == "--" ? 0 : static_cast<std::int32_t>(std::llround(value));
  }
  std::string text;
  double value = 0;
  record.GetItemByKey("KodPojistovna", text, value);
  row.insurer_code = text == "--" ? 0 : static_cast<int>(std::llround(value));
  return row;
}

PostingGroupRow PostingGroupRowFromRecord(records::Type_Data_obj& record) {
  PostingGroupRow row;
  row.group = ItemNumber(record, "ZuctS");
  row.name = ItemText(record, "Nazev");
  row.debit = ItemNumber(record, "UceMD");
  row.credit = ItemNumber(record, "UcetD");
  row.activity = ItemNumber(record, "Vykon");
  row.centre = ItemNumber(record, "NaklS");
  row.job = ItemNumber(record, "Akce");
  row.social_debit = ItemNumber(record, "UMDSPO");
  row.health_debit = ItemNumber(record, "UMDZPO");
  return row;
}

std::int32_t GroupForCategory(const WageTypeRow& row, int category) {
  if (category < 1 || category > kCategories) throw AccountingRangeError("Kategorie mimo rozsah");
  return row.groups[static_cast<std::size_t>(category == 7 ? 1 : category)];
}

void WageTypeGroupTable::Add(const WageTypeRow& row) {
  if (Count() >= kMaxWageTypeRows) Overflow("druhy mezd");
  rows_.push_back(row);
}

// With duplicate codes the first row added wins; null when the code is absent.
const WageTypeRow* WageTypeGroupTable::Find(int wage_type) const {
  for (const WageTypeRow& row : rows_)
    if (row.code == wage_type) return &row;
  return nullptr;
}

void InsurerGroupTable::Add(const InsurerEntry& entry) {
  if (Count() >= kMaxInsurers) Overflow("pojišťovny");
  entries_.push_back(entry);
}

std::int32_t InsurerGroupTable::InsurerGroup(int insurer_code, int category) const {
  if (category < 1 || category > kCategories) throw AccountingRangeError("Kategorie mimo rozsah");
  const auto c = static_cast<std::size_t>(category);
  std::int32_t group = 0;
  // A single entry serves every insurer code without comparing it. With several entries the code
  // must match, the last match wins, and no match leaves group 0.
  if (entries_.size() == 1) {
    group = entries_.front().groups[c];
  } else {
    for (const InsurerEntry& e : entries_)
      if (e.code == insurer_code) group = e.groups[c];
  }
  if (group < 0 || group > 255) throw AccountingRangeError("Zúčtovací skupina pojišťovny mimo rozsah");
  return group;
}

void PostingGroupTable::Add(PostingGroupRow row) {
  if (Count() >= kMaxPostingGroups) Overflow("zúčtovací skupiny");
  rows_.push_back(std::move(row));
}

const PostingGroupRow* PostingGroupTable::Find(std::int32_t group) const {
  for (const PostingGroupRow& row : rows_)
    if (row.group == group) return &row;
  return nullptr;
}

void PostingGroupTable::Load(const std::vector<PostingGroupRow>& records, const PostingGroupSettings& s,
                             PostingProtocol* protocol) {
  rows_.clear();
  const int f = s.format_number;
  std::int32_t social_credit_32 = 0;
  std::int32_t health_credit_32 = 0;
  // The two credit accounts are collected in a pass of their own, since the derived rows below
  // need them and the social or health group may stand later in the records. The first nonzero
  // credit of each group is taken.
  if (f == 32) {
    for (const PostingGroupRow& r : records) {
      if (r.group == s.social_group && social_credit_32 == 0) social_credit_32 = r.credit;
      if (r.group == s.health_group && health_credit_32 == 0) health_credit_32 = r.credit;
    }
  }
  PostingGroupRow social;  // the accounts of the social group
  std::int32_t credit_of_86 = 0;
  for (const PostingGroupRow& r : records) {
    // A row dropped here also supplies no accounts for row 100, because the loop goes on before
    // reaching those assignments. Group 101 is dropped without a protocol line.
    if (s.only_rows_with_accounts && (r.debit == 0 || r.credit == 0)) {
      if (r.group != 101 && protocol)
        protocol->AddProtocolLine("Zúčt.skup. " + std::to_string(r.group) +
                                  "  Chybí zúčt.skupina v tab 2.4.1 Zúčtovací skupiny - účty");
      continue;
    }
    Add(r);
    // The last record of the social group wins. The fixed accounts of format 57 change only this
    // copy, which feeds row 100; the row already added keeps its own accounts.
    if (r.group == s.social_group) {
      social = r;
      if (f == 57) {
        social.credit = 336130;
        social.debit = 521102;
      }
    }
    if (r.group == s.group_of_86) credit_of_86 = r.credit;
    // Format 32 derives up to two more rows from one record: group 12 yields 3012 for social and
    // 4012 for health insurance, each with its own debit account. Taking the group modulo 1000
    // leads back to 12.
    if (f == 32 && r.social_debit != 0) {
      PostingGroupRow extra = r;
      extra.group = r.group + 3000;
      extra.name = "Soc.Poj.Org.(" + r.name + ")";
      extra.debit = r.social_debit;
      extra.credit = social_credit_32;
      Add(std::move(extra));
    }
    if (f == 32 && r.health_debit != 0) {
      PostingGroupRow extra = r;
      extra.group = r.group + 4000;
      extra.name = "Zdr.Poj.Org.(" + r.name + ")";
      extra.debit = r.health_debit;
      extra.credit = health_credit_32;
      Add(std::move(extra));
    }
  }
  // Built after the loop, when the social accounts and the credit of group_of_86 are known. It is
  // added even if those groups were not found, and then has zero accounts.
  PostingGroupRow half;
  half.group = 100;
  half.name = "1/2 náhrad při prac.neschop.";
  static constexpr std::array<int, 7> kOwnAccounts = {24, 27, 29, 36, 51, 56, 57};
  // Format 30 is outside the list, so row 100 takes the social accounts with the sides swapped.
  // Formats below 20 and the listed ones depend on p004: 0, 1 or 4 keep the sides, 2 or 3 debit
  // the social credit account and credit that of group_of_86.
  if (f >= 20 && std::find(kOwnAccounts.begin(), kOwnAccounts.end(), f) == kOwnAccounts.end()) {
    half.debit = social.credit;
    half.credit = social.debit;
  } else if (s.p004 < 2 || s.p004 == 4) {
    half.debit = social.debit;
    half.credit = social.credit;
    half.activity = social.activity;
    half.centre = social.centre;
  } else {
    half.debit = social.credit;
    half.credit = credit_of_86;
  }
  Add(std::move(half));
}

std::vector<std::int32_t> PostingGroupTable::CollectCreditAccounts() const {
  std::vector<std::int32_t> accounts;
  for (const PostingGroupRow& row : rows_)
    if (std::find(accounts.begin(), accounts.end(), row.credit) == accounts.end()) {
      if (static_cast<int>(accounts.size()) >= kMaxPostingGroups) Overflow("účty dal");
      accounts.push_back(row.credit);
    }
  std::sort(accounts.begin(), accounts.end());
  return accounts;
}

std::size_t GeneralPostingList::KeyHash::operator()(const Key& k) const noexcept {
  std::uint64_t h = static_cast<std::uint32_t>(k.group);
  for (const std::int32_t v : {k.centre, k.activity, k.job, k.category})
    h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ULL;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// try_emplace keeps the first position stored for a key, so a later entry with equal keys does not
// take over the merging. The first index holds category 0 in its keys to ignore the category.
void GeneralPostingList::Index(std::size_t at) {
  const GeneralPosting& e = entries_[at];
  first_.try_emplace({e.group, e.centre, e.activity, e.job, 0}, at);
  first_of_category_.try_emplace({e.group, e.centre, e.activity, e.job, e.category}, at);
}

// Appends without looking for an equal entry; merging happens only in Post.
void GeneralPostingList::Append(const GeneralPosting& posting) {
  if (Count() >= kMaxPostingEntries) Overflow("položky zúčtování");
  entries_.push_back(posting);
  Index(entries_.size() - 1);
}

// Groups across_a and across_b merge over categories even when by_category is set. If across_a is
// 5, postings of group 5 in categories 1 and 2 with otherwise equal keys share one entry, which
// keeps category 1 from the first.
void GeneralPostingList::Post(const GeneralPosting& p, bool by_category, std::int32_t across_a,
                              std::int32_t across_b) {
  const bool category_counts = by_category && p.group != across_a && p.group != across_b;
  const auto& index = category_counts ? first_of_category_ : first_;
  const auto found = index.find({p.group, p.centre, p.activity, p.job, category_counts ? p.category : 0});
  if (found != index.end()) {
    GeneralPosting& e = entries_[found->second];
    e.amount = CheckedAdd(e.amount, p.amount);
    return;
  }
  GeneralPosting fresh = p;
  if (!by_category) fresh.category = 0;
  Append(fresh);
}

// With centre_modulo the keys 10123 and 20123 count as the same centre, and the merged entry keeps
// the key that came first.
void DetailPostingList::Post(const DetailPosting& p, bool centre_modulo) {
  for (DetailPosting& e : entries_) {
    const bool same_centre =
        centre_modulo ? e.centre_key % 10000 == p.centre_key % 10000 : e.centre_key == p.centre_key;
    if (e.group == p.group && same_centre && e.text == p.text && e.key == p.key) {
      e.amount = CheckedAdd(e.amount, p.amount);
      e.second_amount = CheckedAdd(e.second_amount, p.second_amount);
      return;
    }
  }
  if (static_cast<int>(entries_.size()) >= kMaxPostingEntries) Overflow("seznam výrobních mezd");
  entries_.push_back(p);
}

// The keys are compared as text, so the order of the parts is their precedence.
std::string DetailSortKey(const DetailPosting& p) {
  return IntRight(p.group, 2) + IntRight(p.centre_key, 6) + p.text + IntRight(p.key, 5);
}

void DetailPostingList::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const DetailPosting& a, const DetailPosting& b) {
    return DetailSortKey(a) < DetailSortKey(b);
  });
}

// Mode 2 leaves out category, activity and job; entries that differ only in these keep their
// previous order, as the sort is stable.
std::string GeneralSortKey(const GeneralPosting& p, int mode) {
  if (mode == 2) return IntRight(p.group, 8) + IntRight(p.centre, 6);
  return IntRight(p.group, 8) + IntRight(p.category, 1) + IntRight(p.centre, 6) + IntRight(p.activity, 8) +
         IntRight(p.job, 4);
}

// Each key is built once and sorted with its old position, instead of being rebuilt at every
// comparison.
void GeneralPostingList::Sort(int mode) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) keys.emplace_back(GeneralSortKey(entries_[i], mode), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GeneralPosting> sorted;
  sorted.reserve(entries_.size());
  for (const auto& [key, i] : keys) sorted.push_back(entries_[i]);
  entries_ = std::move(sorted);
  // The stored positions are stale after the reordering. Without rebuilding both indexes, the next
  // Post would add its amount to the wrong entry.
  first_.clear();
  first_of_category_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) Index(i);
}

void InsuranceAccumulator::Add(std::int32_t group, char letter, std::int32_t centre, std::int32_t activity,
                               std::int32_t job, std::int32_t amount, std::int32_t refund, std::int32_t category,
                               int insurer_code, int format_number, PostingErrorCounters& counters,
                               PostingProtocol* protocol) {
  // Groups 0 and 100 never become entries: their amounts are counted under wage types 97 and 98,
  // which are slots 88 and 89, and the refund is not counted.
  if (group == 0) {
    counters.CountMissingCategoryGroup(97, amount);
    return;
  }
  if (group == 100) {
    counters.CountMissingCategoryGroup(98, amount);
    if (insurer_code != 0 && amount > 0 && protocol)
      protocol->AddProtocolLine("Nenalezen kód ZP " + std::to_string(insurer_code) + " v tabulce 2.4.2");
    return;
  }
  // Only format 51 separates entries by category; in other formats the stored category is 0.
  const bool by_category = format_number == 51;
  InsurancePosting* entry = nullptr;
  for (InsurancePosting& e : entries_)
    if (e.group == group && e.centre == centre && e.activity == activity && e.job == job &&
        (!by_category || e.category == category)) {
      entry = &e;
      break;
    }
  if (!entry) {
    if (Count() >= kMaxPostingEntries) Overflow("pojištění");
    InsurancePosting fresh;
    fresh.group = group;
    fresh.centre = centre;
    fresh.activity = activity;
    fresh.job = job;
    fresh.category = by_category ? category : 0;
    entries_.push_back(fresh);
    entry = &entries_.back();
  }
  std::int32_t* field = &entry->amount;
  // An amount of at least 1 with a letter goes to that letter's base when the group modulo 1000 is
  // below 100: 500 with S for group 3012 goes to base_s, for group 112 to amount. Letter B has no
  // case and stays in amount, as do zero and negative values.
  if (amount >= 1 && letter != 0 && group % 1000 < 100) {
    switch (letter) {
      case 'S': field = &entry->base_s; break;
      case 'Z': field = &entry->base_z; break;
      case 'K': field = &entry->base_k; break;
      case 'R': field = &entry->base_r; break;
      case 'L': field = &entry->base_l; break;
      default: break;
    }
  }
  *field = CheckedAdd(*field, amount);
  entry->refund = CheckedAdd(entry->refund, refund);
}

}  // namespace pel::accounting

#include "reportengine/output/SestVystup.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SiReportElement.h"

namespace pel::reportengine {

// ---- placed element ----

TVystPrvek::~TVystPrvek() = default;

void TVystPrvek::Free(TVystPrvek* e) noexcept {
  e->~TVystPrvek();
  smallblocks::Give(e, sizeof(TVystPrvek));
}

namespace {
// An element's own lines and their count of sharers in one small block:
// made from a unique pointer, the count took a block of the general heap
// of its own for every element of a list, and freeing the month's output
// freed it again.
std::shared_ptr<TRadky> NewLines() { return std::allocate_shared<TRadky>(SmallBlockAllocator<TRadky>()); }
}  // namespace

void TVystPrvek::SetLines(const TRadky* source) {
  auto copy = NewLines();
  if (source) copy->CopyAll(*source);
  ShareLines(std::move(copy));
}

void TVystPrvek::SetLineRange(const TRadky* source, int from, int to) {
  auto copy = NewLines();
  if (source) copy->CopyRange(*source, from, to);
  ShareLines(std::move(copy));
}

void TVystPrvek::TakeLineRange(TRadky& source, int from, int to) {
  auto moved = NewLines();
  moved->MoveRange(source, from, to);
  ShareLines(std::move(moved));
}

void TVystPrvek::SetPicture(const TPicture& p) {
  if (!picture) picture = std::make_unique<TPicture>();
  *picture = p;
  picture_name.clear();
  has_picture = true;
}

void TVystPrvek::SetPictureName(const std::string& n) {
  picture.reset();
  picture_name = n;
  has_picture = true;
}

std::string TVystPrvek::Text() const {
  if (definition && definition->angle != 0) return core::FromUtf8(core::CodeTable::Windows1250, rotated_text);
  if (lines && lines->Count() > 0) return lines->Line(0).Text();
  return {};
}

// ---- page ----

namespace {

// The drawing order of a page whose elements came in one after the other
// and have a few ranks among them (a form page: some hundred elements of
// half a dozen ranks): the ranks rising, within a rank the last arrival
// first, placed by counting instead of by a sort. False, with `place`
// unfilled, for another page.
bool PlaceByFewRanks(const std::int64_t* in, std::size_t n, std::size_t* place) {
  constexpr std::size_t kMostRanks = 16;
  std::array<std::int64_t, kMostRanks> ranks{};
  std::array<std::size_t, kMostRanks> counts{};
  std::size_t distinct = 0;
  // Kept from page to page: every page of a run is ordered once. Read
  // through plain pointers, which the stores of the loops cannot move.
  thread_local std::vector<std::uint8_t> rank_buffer;
  rank_buffer.resize(n);
  std::uint8_t* const rank_of = rank_buffer.data();
  // Elements of one rank mostly come one after the other.
  std::size_t r = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t rank = in[i];
    if (r >= distinct || ranks[r] != rank) {
      r = 0;
      while (r < distinct && ranks[r] != rank) ++r;
      if (r == distinct) {
        if (distinct == kMostRanks) return false;
        ranks[distinct++] = rank;
      }
    }
    rank_of[i] = static_cast<std::uint8_t>(r);
    ++counts[r];
  }
  // Where each rank's run begins, the ranks taken in rising order.
  std::array<std::size_t, kMostRanks> by_rank{};
  for (std::size_t r = 0; r < distinct; ++r) by_rank[r] = r;
  std::sort(by_rank.begin(), by_rank.begin() + static_cast<std::ptrdiff_t>(distinct),
            [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
  std::array<std::size_t, kMostRanks> next{};
  std::size_t at = 0;
  for (std::size_t k = 0; k < distinct; ++k) {
    next[by_rank[k]] = at;
    at += counts[by_rank[k]];
  }
  for (std::size_t i = n; i-- > 0;) place[next[rank_of[i]]++] = i;
  return true;
}

// The arrivals taken in the order of an index, for the page's vector to
// take in one pass: pushed one by one, its ends were read again for each.
struct InIndexOrder {
  using iterator_category = std::random_access_iterator_tag;
  using value_type = std::unique_ptr<TVystPrvek>;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = std::unique_ptr<TVystPrvek>;
  TVystPrvek* const* arrived;
  const std::size_t* at;
  std::unique_ptr<TVystPrvek> operator*() const { return std::unique_ptr<TVystPrvek>(arrived[*at]); }
  InIndexOrder& operator++() {
    ++at;
    return *this;
  }
  InIndexOrder operator++(int) {
    InIndexOrder before = *this;
    ++at;
    return before;
  }
  InIndexOrder& operator--() {
    --at;
    return *this;
  }
  InIndexOrder& operator+=(difference_type d) {
    at += d;
    return *this;
  }
  difference_type operator-(const InIndexOrder& o) const { return at - o.at; }
  bool operator==(const InIndexOrder& o) const { return at == o.at; }
};

// The arrival block a page gave up when it was ordered or let go of, for
// the next page of the thread to take: a run fills one page after the
// other, each about as large as the one before.
struct SpareArrivals {
  void* block = nullptr;
  std::size_t room = 0;
  SpareArrivals() = default;
  SpareArrivals(const SpareArrivals&) = delete;
  SpareArrivals& operator=(const SpareArrivals&) = delete;
  ~SpareArrivals() { ::operator delete(block); }
};
thread_local SpareArrivals spare_arrivals;

// The same for the storage of a page's ordered elements once the page is
// let go of.
thread_local std::vector<std::unique_ptr<TVystPrvek>> spare_elements;

// Keeps the larger of the spare and the given block, frees the other.
void GiveArrivalBlock(void* block, std::size_t room) noexcept {
  if (!block) return;
  SpareArrivals& spare = spare_arrivals;
  if (room > spare.room) {
    std::swap(block, spare.block);
    std::swap(room, spare.room);
  }
  ::operator delete(block);
}

}  // namespace

TStranaPrvku::~TStranaPrvku() {
  DropArrivals();
  // Not handed to the thread's spare: a page may be freed after the
  // thread's own objects.
  ::operator delete(arrived_ranks_);
}

void TStranaPrvku::DropArrivals() const noexcept {
  for (std::size_t i = 0; i < arrived_; ++i) delete arrived_elements_[i];
  arrived_ = 0;
}

void TStranaPrvku::FreeArrivalBlock() const noexcept {
  GiveArrivalBlock(arrived_ranks_, room_);
  arrived_ranks_ = nullptr;
  arrived_elements_ = nullptr;
  room_ = 0;
}

void TStranaPrvku::MakeRoom(std::size_t count) {
  if (count <= room_) return;
  // The ranks first, then the elements: both of 8 bytes, so both aligned.
  static_assert(sizeof(std::int64_t) == sizeof(TVystPrvek*));
  constexpr std::size_t kEach = sizeof(std::int64_t) + sizeof(TVystPrvek*);
  void* block = nullptr;
  std::size_t room = 0;
  SpareArrivals& spare = spare_arrivals;
  if (spare.room >= count) {
    block = std::exchange(spare.block, nullptr);
    room = std::exchange(spare.room, 0);
  } else {
    room = std::max({count, 2 * room_, std::size_t{64}});
    block = ::operator new(room * kEach);
  }
  auto* ranks = static_cast<std::int64_t*>(block);
  auto* elements = reinterpret_cast<TVystPrvek**>(ranks + room);
  if (arrived_ != 0) {
    std::copy(arrived_ranks_, arrived_ranks_ + arrived_, ranks);
    std::copy(arrived_elements_, arrived_elements_ + arrived_, elements);
  }
  GiveArrivalBlock(arrived_ranks_, room_);
  arrived_ranks_ = ranks;
  arrived_elements_ = elements;
  room_ = room;
}

void TStranaPrvku::InsertMakingRoom(TVystPrvek* e) {
  // Freed, as the caller's pointer would have, when no room can be made.
  std::unique_ptr<TVystPrvek> held(e);
  MakeRoom(arrived_ + 1);
  const std::size_t at = arrived_++;
  arrived_ranks_[at] = e->DrawingRank();
  arrived_elements_[at] = held.release();
}

void TStranaPrvku::TakeArrivals() const {
  const std::size_t n = arrived_;
  const std::size_t held = elements_.size();
  if (held != 0) {
    // More elements after the page was read: those there stand in drawing
    // order, so within a rank the one nearer the start counts as the later
    // arrival, and all of them came before any that arrived since.
    std::vector<std::pair<std::int64_t, std::size_t>> order(held + n);
    for (std::size_t k = 0; k < held; ++k) order[k] = {elements_[k]->DrawingRank(), held - 1 - k};
    for (std::size_t j = 0; j < n; ++j) order[held + j] = {arrived_ranks_[j], held + j};
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    std::vector<std::unique_ptr<TVystPrvek>> merged;
    merged.reserve(held + n);
    // Nothing below throws.
    for (const auto& [rank, arrival] : order)
      merged.emplace_back(arrival < held ? elements_[held - 1 - arrival].release()
                                         : arrived_elements_[arrival - held]);
    elements_.swap(merged);
    arrived_ = 0;
    FreeArrivalBlock();
    return;
  }
  // The order of the last page ordered from its arrivals, and the ranks it
  // came from: a form's pages come with the same ranks one after the
  // other, and so take the same order.
  thread_local std::vector<std::int64_t> last_ranks;
  thread_local std::vector<std::size_t> last_index;
  thread_local std::vector<std::size_t> index;
  const bool same_as_last =
      last_ranks.size() == n && std::equal(arrived_ranks_, arrived_ranks_ + n, last_ranks.data());
  if (!same_as_last) {
    // Emptied first: ranks kept must always be those of the order kept.
    last_ranks.clear();
    index.resize(n);
    if (!PlaceByFewRanks(arrived_ranks_, n, index.data())) {
      for (std::size_t i = 0; i < n; ++i) index[i] = i;
      const std::int64_t* const ranks = arrived_ranks_;
      std::sort(index.begin(), index.end(), [ranks](std::size_t a, std::size_t b) {
        return ranks[a] != ranks[b] ? ranks[a] < ranks[b] : a > b;
      });
    }
    last_ranks.assign(arrived_ranks_, arrived_ranks_ + n);
    last_index.swap(index);
  }
  if (elements_.capacity() < n) {
    if (spare_elements.capacity() >= n) elements_.swap(spare_elements);
    else elements_.reserve(n);
  }
  // Nothing below throws: the room is there.
  const std::size_t* const from = last_index.data();
  elements_.assign(InIndexOrder{arrived_elements_, from}, InIndexOrder{arrived_elements_, from + n});
  arrived_ = 0;
  FreeArrivalBlock();
}

void TStranaPrvku::Reserve(std::size_t count) { MakeRoom(count); }

void TStranaPrvku::Release() {
  DropArrivals();
  FreeArrivalBlock();
  elements_.clear();
  // The storage goes too, but first to the thread's spare when it is the
  // larger: the next page ordered takes it.
  if (elements_.capacity() > spare_elements.capacity()) elements_.swap(spare_elements);
  std::vector<std::unique_ptr<TVystPrvek>>().swap(elements_);
}

// ---- output ----

// The output's constructor and destructor are beside WritePageMetafile
// (PageRender.cpp), with the series of pages it keeps.

void TSestVystup::AddOnNewPage(TVystPrvek* e, int page_index) {
  std::unique_ptr<TVystPrvek> held(e);
  if (page_index < 0) page_index = 0;
  while (PageCount() <= page_index) {
    // A list's pages hold about as many elements as the one before: room
    // for them at once spares the growing vectors' copies and the large
    // requests that make the allocator sweep its freed small blocks.
    const std::size_t room = pages.empty() ? 0 : static_cast<std::size_t>(pages.back()->Count());
    pages.push_back(std::make_unique<TStranaPrvku>());
    if (room > 0) pages.back()->Reserve(room);
  }
  pages[static_cast<std::size_t>(page_index)]->InsertElement(std::move(held));
}

void TSestVystup::DeletePage(int i) {
  SetPageSize(PrintableWidth(), PrintableHeight());
  if (i < 0 || i >= PageCount()) return;
  // The kept pages are known by their places: the last may go, one before
  // it only once they are all put back.
  if (i + 1 < PageCount()) UnpackKeptPages();
  else if (kept_) UnkeepFrom(i);
  pages.erase(pages.begin() + i);
}

void TSestVystup::Clear() {
  SetPageSize(PrintableWidth(), PrintableHeight());
  pages.clear();
  captions.clear();
  pages_handed_over = 0;
  packed_pages_lost = false;
  spool_.reset();
  kept_.reset();
}

void TSestVystup::HandOverPagesBefore(int page) {
  if (!finished_page_sink && !keep_finished_pages_packed) return;
  const int last = std::min(page, PageCount());
  while (pages_handed_over < last) {
    const int i = pages_handed_over++;
    if (finished_page_sink) finished_page_sink(i);
    else if (!KeepPacked(i)) continue;
    // The vector's own storage goes too, not only its elements.
    Page(i).Release();
  }
}

void TSestVystup::SetPrintRange(int first, int last, TSestLanguage cp, int c) {
  code_page = cp;
  first_page = first;
  last_page = std::min(last, PageCount());
  while (PageCount() > last_page && PageCount() > 0) DeletePage(PageCount() - 1);
  current_page = first - 1;
  copies = c;
}

bool TSestVystup::SetBackground(const TPicture* picture, const TRect& rect, bool wanted) {
  if (picture && std::find(backgrounds.begin(), backgrounds.end(), picture) == backgrounds.end())
    backgrounds.push_back(picture);
  background_rect = rect;
  print_background = wanted && !backgrounds.empty();
  return print_background;
}

void TSestVystup::DefaultFileName(int page, std::string& name, std::string& key) const {
  name.clear();
  key.clear();
  if (title.empty()) return;
  auto split = [](std::string s, std::string& n, std::string& k) {
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    auto p = s.find(" [");
    n = p == std::string::npos ? s : s.substr(0, p);
    k = p == std::string::npos ? std::string() : s.substr(p + 2);
    std::replace(n.begin(), n.end(), ' ', '_');
  };
  split(title, name, key);
  if (page >= 0 && !no_captions_in_file_names && static_cast<int>(captions.size()) == PageCount() &&
      page < PageCount() && !captions[static_cast<std::size_t>(page)].empty()) {
    std::string cn, ck;
    split(captions[static_cast<std::size_t>(page)], cn, ck);
    name = cn + "_" + name;
    key = ck;
  }
  if (!name.empty()) {
    for (auto& c : name)
      if (c == '/' || c == '*' || c == '?' || c == ':' || c == '.') c = '_';
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (name[i] == '_' && i + 1 < name.size() && name[i + 1] == '_') {
        out += '_';
        ++i;
      } else {
        out += name[i];
      }
    }
    name = out;
  }
  while (!key.empty() && key.back() == ']') key.pop_back();
}

// ---- search ----

std::string FormatHit(const TRect& r, int page, const std::string& sep) {
  return std::to_string(r.left) + sep + std::to_string(r.top) + sep + std::to_string(r.right) + sep +
         std::to_string(r.bottom) + sep + std::to_string(page);
}

void ParseHit(const std::string& text, TRect& r, int& page) {
  int v[5] = {0, 0, 0, 0, 0};
  std::size_t i = 0;
  for (int& n : v) {
    if (i >= text.size()) break;
    std::size_t j = i;
    if (j < text.size() && text[j] == '-') ++j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > i) n = std::atoi(text.substr(i, j - i).c_str());
    i = j + 1;  // the character after the number is skipped
  }
  r = TRect{v[0], v[1], v[2], v[3]};
  page = v[4];
}

std::vector<std::string> TSestVystup::Search(int from, int to, const CancelFlag& cancel, bool case_sensitive,
                                             const std::string& text) const {
  // Searched in UTF-8: a name in a script Windows-1250 lacks is found as
  // itself, never as the "?" its laid-out bytes hold.
  auto upper = [&](const std::string& utf8) { return case_sensitive ? utf8 : core::utf8_upper(utf8); };
  const std::string needle = upper(text);
  std::vector<std::string> hits{needle};
  from = std::max(from, 1);
  to = std::min(to, PageCount());
  for (int p = from; p <= to; ++p) {
    const auto page = ReadPage(p - 1);
    for (const auto& e : page->Elements()) {
      if (e->IsTextElement() && e->lines && !needle.empty()) {
        int h = FontPixelHeight(e->definition->font);
        int step = RoundHalfEvenInt(1.2 * h);
        TRect r{e->left, e->top + RoundHalfEvenInt(0.2 * h), e->left + e->width, 0};
        r.bottom = r.top + step;
        for (int i = e->first_line; i <= e->last_line; ++i) {
          const TRadek& line = e->lines->Line(i);
          const std::string shown =
              line.utf8.empty() ? core::ToUtf8(core::CodeTable::Windows1250, line.Text()) : line.utf8;
          if (upper(shown).find(needle) == std::string::npos) continue;
          if (i >= 1) {
            r.top = e->top + step * i;
            r.bottom = e->top + h + step * i;
          }
          hits.push_back(FormatHit(r, p - 1, ","));
        }
      }
      if (cancel && cancel()) return hits;
    }
  }
  return hits;
}

// ---- character-cell page ----

void TZnakovePole::Init(int h, int s) {
  page_height = h;
  spacing = s;
  sheet_lines = std::max(0, h * LinesPerInch() / 100);
  lines.assign(static_cast<std::size_t>(sheet_lines), Line{});
  used_lines = 0;
}

void TZnakovePole::ClearTexts() {
  // A page that ran on past its sheet gives its extra lines back.
  if (static_cast<int>(lines.size()) > sheet_lines) lines.resize(static_cast<std::size_t>(sheet_lines));
  for (auto& l : lines) {
    for (auto& s : l.cells) s.clear();
    l.spans.clear();
  }
}

int TZnakovePole::PitchOfSize(int size) { return size > 10 ? 0 : (size >= 9 ? 1 : 2); }
int TZnakovePole::LineOfY(int y) const { return RoundHalfEvenInt(y * LinesPerInch() / 100.0); }
int TZnakovePole::ColumnOfX(int x, int pitch) {
  int cpi = pitch == 0 ? 10 : pitch == 1 ? 12 : 17;
  return x * cpi / 100;
}

namespace {
// Where the alignment puts the whole of a text on the grid: its first
// column, its blanks counted. A text wider than its box runs on past it,
// as the page prints it: to the right of a left-aligned box, to the left
// of a right-aligned one (not past the first column), both ways from a
// centred one; a text file has no edge to cut it at.
int WholeTextStart(const TRect& r, int length, int pitch, int alignment) {
  const int column = TZnakovePole::ColumnOfX(r.left, pitch);
  const int width = TZnakovePole::ColumnOfX(r.right - r.left, pitch);
  switch (alignment) {
    case 1: return std::max(0, column + width - length);
    case 2: return std::max(0, column + (width - length) / 2);
    default: return std::max(0, column);
  }
}

// The columns a text covers, from its first to its last character
// (blanks carry no ink); false for a text of blanks only.
bool InkColumns(const TRect& r, const std::string& text, int pitch, int alignment, int& a, int& b) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const int from = WholeTextStart(r, static_cast<int>(text.size()), pitch, alignment);
  a = from + static_cast<int>(first);
  b = from + static_cast<int>(text.find_last_not_of(' ')) + 1;
  return true;
}
}  // namespace

bool TZnakovePole::MeetsOtherPitch(int line, const TRect& r, const std::string& text, int size,
                                   int alignment) const {
  if (line < 0 || line >= static_cast<int>(lines.size())) return false;
  const int pitch = PitchOfSize(size);
  int a = 0, b = 0;
  if (!InkColumns(r, text, pitch, alignment, a, b)) return false;
  for (const Span& x : lines[static_cast<std::size_t>(line)].spans)
    if (x.slot / 8 != pitch && x.start < b && a < x.end) return true;
  return false;
}

void TZnakovePole::PlaceTextOnLine(int line, const TRect& r, const std::string& text, int size, int variant,
                                   int alignment) {
  if (line < 0) return;
  if (line + 1 > used_lines) used_lines = line + 1;
  const int pitch = PitchOfSize(size);
  int a = 0, b = 0;
  if (!InkColumns(r, text, pitch, alignment, a, b)) return;
  std::string ink = text.substr(text.find_first_not_of(' '), static_cast<std::size_t>(b - a));
  if (line >= static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(line) + 1);
  Line& l = lines[static_cast<std::size_t>(line)];
  const int slot = pitch * 8 + (variant & 7);
  // A text printed again where it stands (an overprint) is there already.
  for (const Span& x : l.spans)
    if (x.slot == slot && x.wanted == a && x.ink == ink) return;
  const int column = std::max(0, ColumnOfX(r.left, pitch));
  const int width = ColumnOfX(r.right - r.left, pitch);
  // The texts of a line stand in the order of their places on the page: a
  // text wider than its box counts from its box's first column, so that a
  // right-aligned title that runs left over the text before it stays after
  // that text, as on paper. A text never covers another, nor touches it
  // (the two would read as one word, "360000180000"): it keeps a blank
  // column from the one before, and the texts after it move on only as far
  // as they must. No letter of any is lost, the line only grows longer.
  Span added{slot, a, b, a, std::max(a, column), column + width, std::move(ink)};
  const auto after = std::upper_bound(l.spans.begin(), l.spans.end(), added,
                                      [](const Span& x, const Span& y) { return x.order < y.order; });
  l.spans.insert(after, std::move(added));
  int free = 0;
  for (Span& x : l.spans) {
    x.start = std::max(x.wanted, free);
    x.end = x.start + static_cast<int>(x.ink.size());
    free = x.end + 1;
  }
  for (std::string& cell : l.cells) cell.clear();
  for (const Span& x : l.spans) {
    std::string& cell = l.cells[x.slot];
    // The line runs at least to the box's end, as a text printer's always has.
    const auto reach = static_cast<std::size_t>(std::max(x.end, x.box_end));
    if (cell.size() < reach) cell.resize(reach, ' ');
    cell.replace(static_cast<std::size_t>(x.start), x.ink.size(), x.ink);
  }
}

void TZnakovePole::PlacePage(const std::vector<Placement>& texts) {
  // The grid has fewer lines an inch than a report may have rows: rows
  // closer than a line would land on one line and print over each other.
  // Rows are taken top to bottom; a row less than 8 units (the height of
  // the smallest print) below the row that opened a line joins it, any
  // other row gets its own line, on the grid where it is free, else the
  // line after the one above.
  const double step = 100.0 / LinesPerInch();
  constexpr double kSameRow = 8.0;
  struct Row {
    double y;
    int line;
    std::size_t index;
  };
  std::vector<Row> rows;
  rows.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Placement& t = texts[i];
    // A text above the page's top takes its first line, one below its
    // sheet runs the page on: every text is written.
    const int line = std::max(0, LineOfY(t.rect.top) + t.line_offset);
    rows.push_back({t.rect.top + t.line_offset * step, line, i});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.y < y.y; });
  // Texts of different pitches count their columns apart, so two that do
  // not meet on paper may meet in the text; the later one then takes the
  // next line of its row.
  int previous = -1;
  double opened = 0;
  bool any = false;
  int line = 0;
  for (const Row& r : rows) {
    if (!any || r.y - opened >= kSameRow) {
      line = std::max(r.line, previous + 1);
      previous = line;
      opened = r.y;
      any = true;
    }
    const Placement& t = texts[r.index];
    int at = line;
    while (MeetsOtherPitch(at, t.rect, t.text, t.size, t.alignment)) ++at;
    previous = std::max(previous, at);
    PlaceTextOnLine(at, t.rect, t.text, t.size, t.variant, t.alignment);
  }
}

std::string OverlayText(const std::string& base, const std::string& other) {
  std::string r = base;
  if (r.size() < other.size()) r.resize(other.size(), ' ');
  for (std::size_t i = 0; i < other.size(); ++i)
    if (r[i] == ' ') r[i] = other[i];
  return r;
}

namespace {
// The report's code-page numbers (1 letters without diacritics, 2
// Kamenický, 3 code page 852, 4 Windows-1250) as the suite's code tables.
int CodeTableOf(int sest_code_page) {
  switch (sest_code_page) {
    case 1: return static_cast<int>(core::CodeTable::Ascii);
    case 2: return static_cast<int>(core::CodeTable::Kamenicky);
    case 3: return static_cast<int>(core::CodeTable::PcLatin2);
    case 4: return static_cast<int>(core::CodeTable::Windows1250);
    default: return 0;
  }
}
}  // namespace

std::string ConvertSestText(int from, int to, const std::string& text) {
  if (from == to) return text;
  const int source = CodeTableOf(from);
  const int target = CodeTableOf(to);
  if (source == 0 || target == 0) return text;
  return core::ConvertCodePage(text, source, target);
}

void TZnakovePole::WriteLines(std::string& out, TSestLanguage cp, bool used_only) const {
  const int count = static_cast<int>(lines.size());
  int n = count;
  if (used_only)
    n = std::min(used_lines, count);
  else if (sheet_lines > 0 && count % sheet_lines != 0)
    n = (count / sheet_lines + 1) * sheet_lines;
  for (int i = 0; i < n; ++i) {
    std::string s;
    if (i < count)
      for (const auto& slot : lines[static_cast<std::size_t>(i)].cells) s = OverlayText(s, slot);
    if (!s.empty() && cp != TSestLanguage::slUndefined) s = ConvertSestText(4, static_cast<int>(cp), s);
    out += s;
    out += "\r\n";
  }
}

bool TSestVystup::WriteText(std::string& out, int first, int last, int passes, const CancelFlag& cancel) const {
  if (PageCount() == 0) return true;
  first = std::max(first, 1);
  last = std::min(last, PageCount());
  TZnakovePole page;
  page.Init(EffectivePageHeight(), line_spacing);
  for (int pass = 0; pass < passes; ++pass) {
    bool cancelled = false;
    for (int p = first; p <= last && !cancelled; ++p) {
      const auto held = ReadPage(p - 1);
      const TStranaPrvku& pg = *held;
      std::vector<TZnakovePole::Placement> texts;
      for (const auto& e : pg.Elements()) {
        if (e->IsTextElement() && e->lines) {
          TRect box = Bounds(e->left, e->top, e->width, e->height);
          const TFontSpec& f = e->definition->font;
          for (int i = e->first_line; i <= e->last_line; ++i)
            texts.push_back({box, e->lines->Line(i).Text(), i - e->first_line, RomanFontSize(f), f.style & 7,
                             e->TextAlignment()});
        }
        if (cancel && cancel()) {
          cancelled = true;
          break;
        }
      }
      if (cancelled) break;
      page.PlacePage(texts);
      page.WriteLines(out, code_page, p == last);
      page.ClearTexts();
    }
    if (cancelled) return false;
  }
  return true;
}

}  // namespace pel::reportengine

#include "reportengine/output/SestVystup.h"

#include <array>

#include <algorithm>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SiReportElement.h"

namespace pel::reportengine {

// ---- placed element ----

TVystPrvek::TVystPrvek(TSiReportElement* def, int l, int t, int w, int h)
    : definition(def), left(l), top(t), width(w), height(h) {}
TVystPrvek::~TVystPrvek() = default;

std::unique_ptr<TVystPrvek> TVystPrvek::Share() {
  holders_.fetch_add(1, std::memory_order_relaxed);
  return std::unique_ptr<TVystPrvek>(this);
}

void TVystPrvek::operator delete(TVystPrvek* e, std::destroying_delete_t) noexcept {
  // An element held once is freed without a locked step: nobody else can
  // take a share of it at the same time, as taking one needs a holder.
  if (e->holders_.load(std::memory_order_acquire) != 1 &&
      e->holders_.fetch_sub(1, std::memory_order_acq_rel) != 1)
    return;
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

void TVystPrvek::ShareLines(std::shared_ptr<const TRadky> shared) {
  lines = std::move(shared);
  first_line = 0;
  last_line = lines ? lines->Count() - 1 : -1;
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

// The rank of an element in the drawing order; lower ranks are drawn
// first.
std::int64_t DrawingRank(const TVystPrvek& e) {
  const int kind = e.Kind();
  if (kind >= 13) return -static_cast<std::int64_t>(kind);
  if (kind >= 7) return 0;
  if (kind >= 1) return (std::int64_t{1} << 33) + e.TextFlags();
  return (std::int64_t{1} << 40) - kind;
}

// The drawing order of a page whose elements came in one after the other
// and have a few ranks among them (a form page: some hundred elements of
// half a dozen ranks): the ranks rising, within a rank the last arrival
// first, placed by counting instead of by a sort. False, with `index`
// unfilled, for another page.
bool PlaceByFewRanks(const std::vector<std::pair<std::int64_t, std::uint32_t>>& order,
                     std::vector<std::size_t>& index) {
  constexpr std::size_t kMostRanks = 16;
  std::array<std::int64_t, kMostRanks> ranks{};
  std::array<std::size_t, kMostRanks> counts{};
  std::size_t distinct = 0;
  // Kept from page to page: every page of a run is ordered once. Read
  // through plain pointers, which the stores of the loops cannot move.
  thread_local std::vector<std::uint8_t> rank_buffer;
  const std::size_t n = order.size();
  rank_buffer.resize(n);
  std::uint8_t* const rank_of = rank_buffer.data();
  const std::pair<std::int64_t, std::uint32_t>* const in = order.data();
  // Elements of one rank mostly come one after the other.
  std::size_t r = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && in[i].second <= in[i - 1].second) return false;
    const std::int64_t rank = in[i].first;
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
  std::size_t* const place = index.data();
  for (std::size_t i = n; i-- > 0;) place[next[rank_of[i]]++] = i;
  return true;
}

}  // namespace

const std::vector<std::unique_ptr<TVystPrvek>>& TStranaPrvku::Elements() const {
  if (!ordered_) {
    // The buffers of the reordering, kept from page to page: a run orders
    // every one of its pages, each as large as the one before.
    thread_local std::vector<std::size_t> index;
    thread_local std::vector<std::unique_ptr<TVystPrvek>> moved;
    // The ranks of the last page ordered from its arrivals alone, and the
    // order they gave: a form's pages come with the same ranks one after
    // the other, and so take the same order.
    thread_local std::vector<std::int64_t> last_ranks;
    thread_local std::vector<std::size_t> last_index;
    const std::size_t n = elements_.size();
    const std::pair<std::int64_t, std::uint32_t>* const arrived = order_.data();
    bool same_as_last = only_arrivals_ && last_ranks.size() == n;
    if (same_as_last) {
      // Nearly always the same: every rank is compared, the differences
      // gathered and tested once.
      const std::int64_t* const last = last_ranks.data();
      std::uint64_t differ = 0;
      for (std::size_t i = 0; i < n; ++i) differ |= static_cast<std::uint64_t>(arrived[i].first ^ last[i]);
      same_as_last = differ == 0;
    }
    if (same_as_last) {
      index.swap(last_index);
    } else {
      index.resize(n);
      if (!only_arrivals_ || !PlaceByFewRanks(order_, index)) {
        for (std::size_t i = 0; i < n; ++i) index[i] = i;
        std::sort(index.begin(), index.end(), [this](std::size_t a, std::size_t b) {
          return order_[a].first != order_[b].first ? order_[a].first < order_[b].first
                                                    : order_[a].second > order_[b].second;
        });
      }
    }
    // The elements go into the thread's buffer in their order, which then
    // takes the place of the page's (left empty in the buffer for the next
    // page): one pass, not one out and one back. Nothing in it throws.
    if (moved.size() < n) moved.resize(n);
    const std::size_t* const from = index.data();
    std::unique_ptr<TVystPrvek>* const held = elements_.data();
    std::unique_ptr<TVystPrvek>* const sorted = moved.data();
    for (std::size_t k = 0; k < n; ++k) sorted[k] = std::move(held[from[k]]);
    moved.resize(n);
    elements_.swap(moved);
    if (only_arrivals_) {
      if (!same_as_last) {
        last_ranks.resize(n);
        for (std::size_t i = 0; i < n; ++i) last_ranks[i] = arrived[i].first;
      }
      last_index.swap(index);
    }
    order_.clear();
    ordered_ = true;
  }
  return elements_;
}

void TStranaPrvku::TakeOrderFromElements() const {
  // The elements stand in drawing order: within a rank the one nearer the
  // start counts as the later arrival, and all of them came before any
  // that arrives now.
  const std::size_t n = elements_.size();
  order_.resize(n);
  for (std::size_t k = 0; k < n; ++k)
    order_[k] = {DrawingRank(*elements_[k]), static_cast<std::uint32_t>(n - 1 - k)};
  only_arrivals_ = false;
}

void TStranaPrvku::InsertElement(std::unique_ptr<TVystPrvek>&& e) {
  if (order_.size() != elements_.size()) TakeOrderFromElements();
  const std::int64_t rank = DrawingRank(*e);
  // Drawn after everything there: the order holds as it is.
  if (ordered_ && !order_.empty() && rank <= order_.back().first) ordered_ = false;
  const std::uint32_t arrival = std::max(arrivals_, static_cast<std::uint32_t>(order_.size()));
  arrivals_ = arrival + 1;
  order_.emplace_back(rank, arrival);
  elements_.push_back(std::move(e));
}

void TStranaPrvku::Reserve(std::size_t count) {
  elements_.reserve(count);
  order_.reserve(count);
}

void TStranaPrvku::Clear() {
  elements_.clear();
  order_.clear();
  ordered_ = true;
  only_arrivals_ = true;
  arrivals_ = 0;
}

void TStranaPrvku::Release() {
  std::vector<std::unique_ptr<TVystPrvek>>().swap(elements_);
  std::vector<std::pair<std::int64_t, std::uint32_t>>().swap(order_);
  ordered_ = true;
  only_arrivals_ = true;
  arrivals_ = 0;
}

// ---- output ----

// The output's constructor and destructor are beside WritePageMetafile
// (PageRender.cpp), with the series of pages it keeps.

void TSestVystup::AddElementOnNewPage(std::unique_ptr<TVystPrvek>&& e, int page_index) {
  if (page_index < 0) page_index = 0;
  while (PageCount() <= page_index) {
    // A list's pages hold about as many elements as the one before: room
    // for them at once spares the growing vectors' copies and the large
    // requests that make the allocator sweep its freed small blocks.
    const std::size_t room = pages.empty() ? 0 : static_cast<std::size_t>(pages.back()->Count());
    pages.push_back(std::make_unique<TStranaPrvku>());
    if (room > 0) pages.back()->Reserve(room);
  }
  pages[static_cast<std::size_t>(page_index)]->InsertElement(std::move(e));
}

void TSestVystup::DeletePage(int i) {
  SetPageSize(PrintableWidth(), PrintableHeight());
  if (i >= 0 && i < PageCount()) pages.erase(pages.begin() + i);
}

void TSestVystup::Clear() {
  SetPageSize(PrintableWidth(), PrintableHeight());
  pages.clear();
  captions.clear();
  pages_handed_over = 0;
}

void TSestVystup::HandOverPagesBefore(int page) {
  if (!finished_page_sink) return;
  const int last = std::min(page, PageCount());
  while (pages_handed_over < last) {
    const int i = pages_handed_over++;
    finished_page_sink(i);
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

std::string TSestVystup::PageCaption(int page) const {
  if (page >= 0 && page < static_cast<int>(captions.size()) && !captions[static_cast<std::size_t>(page)].empty())
    return captions[static_cast<std::size_t>(page)] + " " + title;
  return title;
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
    for (const auto& e : Page(p - 1).Elements()) {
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

void TZnakovePole::PlaceText(const TRect& r, const std::string& text, int line_offset, int size, int variant,
                             int alignment) {
  int line = LineOfY(r.top) + line_offset;
  if (line + 1 > used_lines) used_lines = line + 1;
  if (text.empty() || line < 0 || line >= static_cast<int>(lines.size())) return;
  PlaceTextOnLine(line, r, text, size, variant, alignment);
}

namespace {
// Where the alignment puts a text in its box: the first column and the
// characters that fit; false when nothing is placed.
bool LayOut(const TRect& r, const std::string& text, int pitch, int alignment, int& from, std::string& chars) {
  int column = TZnakovePole::ColumnOfX(r.left, pitch);
  int width = TZnakovePole::ColumnOfX(r.right - r.left, pitch);
  if (text.empty() || column + width > 255 || column < 0) return false;
  int len = static_cast<int>(text.size());
  int n = std::min(len, width);
  from = column;
  switch (alignment) {
    case 0: chars = text.substr(0, static_cast<std::size_t>(n)); return true;
    case 1:
      from = column + width - n;
      chars = text.substr(static_cast<std::size_t>(len - n));
      return true;
    case 2:
      if (len > width) {
        chars = text.substr(static_cast<std::size_t>((len - width) / 2), static_cast<std::size_t>(width));
      } else {
        from = column + (width - len) / 2;
        chars = text;
      }
      return true;
    default: chars.clear(); return true;
  }
}
}  // namespace

bool TZnakovePole::MeetsOtherPitch(int line, const TRect& r, const std::string& text, int size,
                                   int alignment) const {
  if (line < 0 || line >= static_cast<int>(lines.size())) return false;
  const int pitch = PitchOfSize(size);
  int from = 0;
  std::string chars;
  if (!LayOut(r, text, pitch, alignment, from, chars)) return false;
  const auto first = chars.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const int a = from + static_cast<int>(first);
  const int b = from + static_cast<int>(chars.find_last_not_of(' ')) + 1;
  for (const Span& x : lines[static_cast<std::size_t>(line)].spans)
    if (x.slot / 8 != pitch && x.start < b && a < x.end) return true;
  return false;
}

void TZnakovePole::PlaceTextOnLine(int line, const TRect& r, const std::string& text, int size, int variant,
                                   int alignment) {
  if (line < 0) return;
  if (line + 1 > used_lines) used_lines = line + 1;
  const int pitch = PitchOfSize(size);
  int from = 0;
  std::string chars;
  if (!LayOut(r, text, pitch, alignment, from, chars)) return;
  const int column = ColumnOfX(r.left, pitch);
  const int width = ColumnOfX(r.right - r.left, pitch);
  if (line >= static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(line) + 1);
  Line& l = lines[static_cast<std::size_t>(line)];
  const int slot = pitch * 8 + (variant & 7);
  std::string& cell = l.cells[slot];
  if (static_cast<int>(cell.size()) < column + width) cell.resize(static_cast<std::size_t>(column + width), ' ');
  // A box narrower on the grid than on paper would cut a right-aligned
  // figure's leading digits ("10" printed as "0"): the figure takes blank
  // columns to the left of its box instead, one more kept blank before it.
  const int len = static_cast<int>(text.size());
  if (alignment == 1 && len > width) {
    const auto taken = [&](int c) {
      if (c < 0) return false;
      for (const Span& x : l.spans)
        if (x.start <= c && c < x.end) return true;
      return false;
    };
    int more = 0;
    while (more < len - width && column - more - 1 >= 0 && !taken(column - more - 1) && !taken(column - more - 2))
      ++more;
    from -= more;
    chars = text.substr(static_cast<std::size_t>(len - width - more));
  }
  const auto first = chars.find_first_not_of(' ');
  if (first == std::string::npos) return;
  int a = from + static_cast<int>(first);
  int b = from + static_cast<int>(chars.find_last_not_of(' ')) + 1;
  // Blanks carry no ink: a text covers only the columns from its first to
  // its last character. Where two texts of one line still overlap, the one
  // that starts further right keeps its columns (a figure right-aligned
  // against the end of a title) and the other ends where it begins; a text
  // starting at the same column replaces the one there.
  for (const Span& x : l.spans)
    if (x.start > a && x.start < b) b = x.start;
  for (Span& x : l.spans) {
    if (x.start >= a || x.end <= a) continue;
    std::string& other = l.cells[x.slot];
    for (int c = a; c < std::min(x.end, static_cast<int>(other.size())); ++c) other[static_cast<std::size_t>(c)] = ' ';
    x.end = a;
  }
  // Two figures side by side with no column between them would read as one
  // number ("360000180000"): the right-aligned one on the left steps one
  // column left, where that column is blank.
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto blank = [&](int c) {
    if (c < 0) return false;
    for (const Span& x : l.spans)
      if (x.start <= c && c < x.end) return false;
    return true;
  };
  const auto step_left = [&](Span& x) {
    std::string& t = l.cells[x.slot];
    for (int c = x.start; c < x.end; ++c) t[static_cast<std::size_t>(c - 1)] = t[static_cast<std::size_t>(c)];
    t[static_cast<std::size_t>(x.end - 1)] = ' ';
    --x.start;
    --x.end;
  };
  int shift = 0;
  for (Span& x : l.spans) {
    if (x.end == a && x.right_aligned && digit(chars[static_cast<std::size_t>(a - from)]) &&
        digit(l.cells[x.slot][static_cast<std::size_t>(x.end - 1)]) && blank(x.start - 1) && blank(x.start - 2))
      step_left(x);
    else if (x.start == b && alignment == 1 && digit(chars[static_cast<std::size_t>(b - 1 - from)]) &&
             digit(l.cells[x.slot][static_cast<std::size_t>(x.start)]) && blank(a - 1) && blank(a - 2))
      shift = 1;
  }
  for (int c = a; c < b; ++c) cell[static_cast<std::size_t>(c - shift)] = chars[static_cast<std::size_t>(c - from)];
  if (shift) cell[static_cast<std::size_t>(b - 1)] = ' ';
  a -= shift;
  b -= shift;
  for (Span& x : l.spans) {
    if (x.slot == slot && x.start == a) {
      x.end = std::max(x.end, b);
      return;
    }
  }
  l.spans.push_back({slot, a, b, alignment == 1});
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
    const int line = LineOfY(t.rect.top) + t.line_offset;
    if (line < 0 || line >= static_cast<int>(lines.size())) {
      // Off the page: left to the grid's own rule.
      PlaceText(t.rect, t.text, t.line_offset, t.size, t.variant, t.alignment);
      continue;
    }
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

unsigned char ConvertSestChar(int from, int to, unsigned char c) {
  const std::string one(1, static_cast<char>(c));
  return static_cast<unsigned char>(ConvertSestText(from, to, one)[0]);
}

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
      const TStranaPrvku& pg = Page(p - 1);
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

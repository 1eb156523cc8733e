// The finished pages of a run that prints its page count, packed into a
// file of the run's own until the last page is known: the page count is
// filled in on every page at the end, so none of them can be handed over
// before, and held as objects a ledger of ten thousand employees took more
// than a gigabyte. A packed page is its elements in drawing order, each
// with its lines; lines an element before it on the page or one of the
// page before held too (a caption, a blank cell, a figure as it read
// there) are named by that element's place instead of packed again, and
// put back shared as they were.
//
// The file is the process's own, but it lies on a disk other programs
// clean up and fill: a page is read back only when its bytes are all there
// and sum as they did when it was packed, else the reader is told.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

namespace {

class TWriter {
 public:
  explicit TWriter(std::string& out) : out_(out) {}
  template <typename T>
  void Put(T v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out_.append(bytes, sizeof v);
  }
  // A count, seven bits a byte: most are small.
  void Count(std::uint64_t v) {
    char bytes[10];
    std::size_t n = 0;
    while (v >= 0x80) {
      bytes[n++] = static_cast<char>(v | 0x80);
      v >>= 7;
    }
    bytes[n++] = static_cast<char>(v);
    out_.append(bytes, n);
  }
  // A signed figure the same way, its sign in the lowest bit.
  void Int(std::int64_t v) { Count((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  void Text(const std::string& s) {
    Count(s.size());
    out_.append(s);
  }

 private:
  std::string& out_;
};

// Reads what TWriter wrote; a packed page is read back by the process that
// wrote it, so a short one is a file that failed under it.
class TReader {
 public:
  TReader(const char* at, std::size_t size) : at_(at), end_(at + size) {}
  template <typename T>
  T Get() {
    T v{};
    if (static_cast<std::size_t>(end_ - at_) < sizeof v) {
      failed_ = true;
      return v;
    }
    std::memcpy(&v, at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  std::uint64_t Count() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ == end_) break;
      const auto b = static_cast<std::uint8_t>(*at_++);
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return v;
    }
    failed_ = true;
    return 0;
  }
  int Int() {
    const std::uint64_t v = Count();
    return static_cast<int>(static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1));
  }
  void Text(std::string& s) {
    const auto n = Count();
    if (static_cast<std::size_t>(end_ - at_) < n) {
      failed_ = true;
      s.clear();
      return;
    }
    s.assign(at_, n);
    at_ += n;
  }
  [[nodiscard]] bool Failed() const { return failed_; }
  void Fail() { failed_ = true; }

 private:
  const char* at_;
  const char* end_;
  bool failed_ = false;
};

// How an element's lines are packed: none; those of the element in its
// place on the page before (most of a list's page); those of another
// element of the page before or of this page, by its place; packed; those
// a page-count item of the kept pages shows once the count is known, by
// its number among them.
enum : std::uint8_t { kNoLines, kLinesAsBefore, kLinesOfBefore, kLinesOfPage, kLinesPacked, kLinesPageCount };
// An element's first byte: its lines' kind, and these.
enum : std::uint8_t { kFieldsAsBefore = 0x10, kPageCountItem = 0x20 };

// What a packed page's bytes sum to, kept in memory beside where it lies:
// a byte changed in a word changes the sum, and the bytes after it cannot
// change it back. Eight bytes a step, a few cycles each: little beside
// the packing and unpacking of the page.
std::uint64_t SumOf(const std::string& bytes) {
  constexpr std::uint64_t kMix = 0xff51afd7ed558ccdULL;
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ bytes.size();
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    h = (h ^ w) * kMix;
    h ^= h >> 32;
  }
  std::uint64_t w = 0;
  std::memcpy(&w, at, left);
  h = (h ^ w) * kMix;
  return h ^ (h >> 29);
}

// Where the packer last saw lines, by their address: a miss only packs
// them once more.
class TSeenLines {
 public:
  static constexpr std::size_t kSlots = 1024;
  void Clear() { slots_.fill({}); }
  void Note(const TRadky* lines, std::uint32_t place) { slots_[Slot(lines)] = {lines, place}; }
  [[nodiscard]] bool Find(const TRadky* lines, std::uint32_t& place) const {
    const auto& s = slots_[Slot(lines)];
    if (s.lines != lines) return false;
    place = s.place;
    return true;
  }

 private:
  struct Entry {
    const TRadky* lines = nullptr;
    std::uint32_t place = 0;
  };
  static std::size_t Slot(const TRadky* lines) {
    const auto a = reinterpret_cast<std::uintptr_t>(lines);
    return ((a >> 4) ^ (a >> 14)) & (kSlots - 1);
  }
  std::array<Entry, kSlots> slots_{};
};

}  // namespace

struct TSestVystup::Spool {
  std::FILE* file = nullptr;
  int first = 0;           // the first page packed
  int next = 0;            // the page after the last one packed
  int unpacked = 0;        // the next page to put back
  bool stopped = false;    // no page is packed any more
  bool reading = false;
  bool unreadable = false;  // the file failed under the run
  std::vector<std::uint32_t> sizes;  // each packed page's bytes
  std::vector<std::uint64_t> sums;    // and what they sum to (SumOf)
  std::string bytes;                  // a page's, reused from page to page
  // The fonts of the fragments by number, as packed and as read back.
  std::vector<TFontName> fonts, read_fonts;
  // The lines of the page being packed and of the one before, by the
  // elements' places. The page packed last lets go of its elements only
  // once the next one is packed: the lines named stay where they lie.
  std::vector<const TRadky*> lines_now, lines_before;
  TSeenLines seen_now, seen_before;
  int held = -1;  // the page packed last, not yet let go of
  // What an element showed besides its lines, by its place on the page
  // before: most of a list's elements stand as the one in their place
  // there did, and are packed as that.
  struct Fields {
    const TSiReportElement* definition;
    int left, top, width, height, first_line, last_line;
    bool has_picture;
    // A page-count item stands as it reads only once it is filled in: no
    // element is packed as standing as one of them.
    bool page_count;
    bool operator==(const Fields&) const = default;
  };
  std::vector<Fields> fields_now, fields_before;
  // The same on the way back: the elements put back, by their places, one
  // holder more each. An element that stands as the one in its place on
  // the page before, with its lines, is that element, held by both pages
  // as the run had it.
  std::vector<std::unique_ptr<TVystPrvek>> read_before;
  // The page-count items of the kept pages, which kLinesPageCount names:
  // the pages are packed once, before the count is known, and take the
  // items' fields and lines as the end of the run filled them in.
  const std::vector<std::unique_ptr<TVystPrvek>>* page_counts = nullptr;

  ~Spool() {
    if (file) std::fclose(file);
  }

  std::uint32_t FontNumber(const TFontName& name, TWriter& w) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i] == name) {
        w.Count(i);
        return static_cast<std::uint32_t>(i);
      }
    fonts.push_back(name);
    w.Count(fonts.size() - 1);
    w.Text(name.str());
    return static_cast<std::uint32_t>(fonts.size() - 1);
  }
  TFontName ReadFont(TReader& r) {
    const auto n = r.Count();
    if (n < read_fonts.size()) return read_fonts[n];
    std::string name;
    r.Text(name);
    read_fonts.push_back(name.empty() ? TFontName() : TFontName(name));
    return read_fonts.back();
  }

  void PackLines(const TRadky& lines, TWriter& w) {
    w.Count(lines.lines.size());
    for (const auto& line : lines.lines) {
      w.Int(line->open_fragment);
      w.Int(line->break_x);
      w.Int(line->break_count);
      w.Int(line->break_fragment);
      w.Int(line->height);
      w.Int(line->offset);
      w.Count(line->first_line ? 1 : 0);
      w.Text(line->utf8);
      w.Count(line->fragments.size());
      for (const auto& f : line->fragments) {
        w.Int(f->count);
        w.Text(f->chars);
        // The places rise by a character's width.
        w.Count(f->positions.size());
        int at = 0;
        for (int p : f->positions) {
          w.Int(static_cast<std::int64_t>(p) - at);
          at = p;
        }
        w.Int(f->break_index);
        (void)FontNumber(f->font_name, w);
        w.Int(f->font_size);
        w.Count(f->colour);
        w.Count(f->charset | ((f->bold ? 1u : 0u) | (f->underline ? 2u : 0u) | (f->italic ? 4u : 0u)) << 8);
      }
    }
  }

  std::shared_ptr<const TRadky> ReadLines(TReader& r) {
    auto lines = std::allocate_shared<TRadky>(SmallBlockAllocator<TRadky>());
    const auto count = r.Count();
    for (std::uint64_t i = 0; i < count && !r.Failed(); ++i) {
      auto line = std::make_unique<TRadek>();
      line->open_fragment = r.Int();
      line->break_x = r.Int();
      line->break_count = r.Int();
      line->break_fragment = r.Int();
      line->height = r.Int();
      line->offset = r.Int();
      line->first_line = r.Count() != 0;
      r.Text(line->utf8);
      const auto fragments = r.Count();
      for (std::uint64_t k = 0; k < fragments && !r.Failed(); ++k) {
        auto f = std::make_unique<TFragment>();
        f->count = r.Int();
        r.Text(f->chars);
        const auto positions = r.Count();
        f->positions.clear();
        if (positions <= f->chars.size() + 1) f->positions.reserve(positions);
        int at = 0;
        for (std::uint64_t p = 0; p < positions && !r.Failed(); ++p) f->positions.push_back(at += r.Int());
        f->break_index = r.Int();
        f->font_name = ReadFont(r);
        f->font_size = r.Int();
        f->colour = static_cast<std::uint32_t>(r.Count());
        const auto style = r.Count();
        f->charset = static_cast<std::uint8_t>(style);
        f->bold = (style & 0x100) != 0;
        f->underline = (style & 0x200) != 0;
        f->italic = (style & 0x400) != 0;
        line->fragments.push_back(std::move(f));
      }
      lines->lines.push_back(std::move(line));
    }
    return lines;
  }

  // How the lines of the element at the next place are packed (`at`: the
  // place named), noted for the places after it.
  // A page-count item's lines are never named: they are laid out anew
  // once the count is known.
  std::uint8_t LinesKind(const TRadky* lines, bool page_count, std::uint32_t& at) {
    const auto place = static_cast<std::uint32_t>(lines_now.size());
    lines_now.push_back(page_count ? nullptr : lines);
    if (!lines) return kNoLines;
    if (page_count) return kLinesPacked;
    std::uint8_t kind = kLinesPacked;
    if (place < lines_before.size() && lines_before[place] == lines) kind = kLinesAsBefore;
    else if (seen_now.Find(lines, at)) kind = kLinesOfPage;
    else if (seen_before.Find(lines, at)) kind = kLinesOfBefore;
    seen_now.Note(lines, place);
    return kind;
  }

  std::shared_ptr<const TRadky> TakeLines(std::uint8_t kind, TReader& r,
                                          const std::vector<std::unique_ptr<TVystPrvek>>& before,
                                          const std::vector<std::unique_ptr<TVystPrvek>>& now) {
    const std::size_t place = now.size();
    std::size_t at = 0;
    switch (kind) {
      case kNoLines: return nullptr;
      case kLinesAsBefore:
        if (place < before.size()) return before[place]->lines;
        break;
      case kLinesOfBefore:
        if ((at = r.Count()) < before.size()) return before[at]->lines;
        break;
      case kLinesOfPage:
        if ((at = r.Count()) < now.size()) return now[at]->lines;
        break;
      case kLinesPacked: return ReadLines(r);
      case kLinesPageCount: return nullptr;  // Unpack takes the item's
      default: break;
    }
    // A place never named: the file is not what was written.
    r.Fail();
    return nullptr;
  }

  // Page `p` packed into `bytes` (the items of `marks` as page-count
  // items): false when it cannot be, holding a picture of its own. With
  // `counts`, each page-count item goes there as it stands, to be filled
  // in, and the page names it by its number there.
  bool PackPage(const TStranaPrvku& p, const std::vector<TVystPrvek*>* marks,
                std::vector<std::unique_ptr<TVystPrvek>>* counts = nullptr) {
    const auto& elements = p.Elements();
    bytes.clear();
    TWriter w(bytes);
    w.Count(elements.size());
    for (const auto& e : elements) {
      if (e->picture) return false;
      std::uint8_t head = 0;
      if (marks)
        for (const TVystPrvek* m : *marks)
          if (m == e.get()) {
            head |= kPageCountItem;
            break;
          }
      const bool page_count = (head & kPageCountItem) != 0;
      const Fields f{e->definition, e->left,       e->top,      e->width,       e->height,
                     e->first_line, e->last_line, e->has_picture, page_count};
      const std::size_t place = fields_now.size();
      fields_now.push_back(f);
      const bool plain = e->rotated_text.empty() && e->picture_name.empty();
      if (plain && place < fields_before.size() && fields_before[place] == f) head |= kFieldsAsBefore;
      std::uint32_t at = 0;
      std::uint8_t lines = LinesKind(e->lines.get(), page_count, at);
      if (page_count && counts) {
        lines = kLinesPageCount;
        at = static_cast<std::uint32_t>(counts->size());
        auto c = std::make_unique<TVystPrvek>(e->definition, e->left, e->top, e->width, e->height);
        c->has_picture = e->has_picture;
        c->first_line = e->first_line;
        c->last_line = e->last_line;
        c->rotated_text = e->rotated_text;
        c->picture_name = e->picture_name;
        c->lines = e->lines;
        counts->push_back(std::move(c));
      }
      w.Put(static_cast<std::uint8_t>(head | lines));
      if (!(head & kFieldsAsBefore)) {
        w.Put(e->definition);
        w.Int(e->left);
        w.Int(e->top);
        w.Int(e->width);
        w.Int(e->height);
        w.Int(e->first_line);
        w.Int(e->last_line);
        w.Count(e->has_picture ? 1 : 0);
        w.Text(e->rotated_text);
        w.Text(e->picture_name);
      }
      if (lines == kLinesOfPage || lines == kLinesOfBefore || lines == kLinesPageCount) w.Count(at);
      else if (lines == kLinesPacked) PackLines(*e->lines, w);
    }
    return true;
  }
  // The page packed is the one the next is packed against.
  void PagePacked() {
    std::swap(lines_before, lines_now);
    lines_now.clear();
    std::swap(seen_before, seen_now);
    seen_now.Clear();
    std::swap(fields_before, fields_now);
    fields_now.clear();
  }
  // What the page that was not packed noted goes.
  void PackFailed() {
    lines_now.clear();
    fields_now.clear();
    seen_now.Clear();
  }
  // The next page is packed whole, naming nothing packed before it, and
  // can so be unpacked without them.
  void PackNextWhole() {
    PagePacked();  // what the page after the one packed last would name
    fonts.clear();
  }

  // The page in `bytes` unpacked into `p` (empty), its elements named by
  // place against `before`, the page before's (empty for a page packed
  // whole); page-count items go to `marks`. With `share`, an element that
  // stands as the one in its place before is that element, held by both
  // pages; without, every page is elements of its own (its lines still
  // shared), to be let go of on any thread. False when the bytes are not
  // what was packed.
  bool Unpack(TStranaPrvku& p, const std::vector<std::unique_ptr<TVystPrvek>>& before,
              std::vector<TVystPrvek*>* marks, bool share) {
    TReader r(bytes.data(), bytes.size());
    const auto count = r.Count();
    if (count <= bytes.size()) p.elements_.reserve(count);
    for (std::uint64_t i = 0; i < count && !r.Failed(); ++i) {
      const auto head = r.Get<std::uint8_t>();
      const std::uint8_t lines_kind = head & 0x0f;
      TVystPrvek* const was = i < before.size() ? before[i].get() : nullptr;
      std::unique_ptr<TVystPrvek> e;
      if (head & kFieldsAsBefore) {
        if (!was) {
          r.Fail();
          break;
        }
        if (share && lines_kind == kLinesAsBefore && !(head & kPageCountItem) && was->rotated_text.empty() &&
            was->picture_name.empty()) {
          e = was->Share();
        } else {
          e = std::make_unique<TVystPrvek>(was->definition, was->left, was->top, was->width, was->height);
          e->has_picture = was->has_picture;
          e->lines = TakeLines(lines_kind, r, before, p.elements_);
          e->first_line = was->first_line;
          e->last_line = was->last_line;
        }
      } else {
        auto* def = const_cast<TSiReportElement*>(r.Get<const TSiReportElement*>());
        const int left = r.Int(), top = r.Int(), width = r.Int(), height = r.Int();
        e = std::make_unique<TVystPrvek>(def, left, top, width, height);
        const int first_line = r.Int(), last_line = r.Int();
        e->has_picture = r.Count() != 0;
        r.Text(e->rotated_text);
        r.Text(e->picture_name);
        e->lines = TakeLines(lines_kind, r, before, p.elements_);
        e->first_line = first_line;
        e->last_line = last_line;
      }
      if (lines_kind == kLinesPageCount) {
        const auto at = r.Count();
        if (!page_counts || at >= page_counts->size()) {
          r.Fail();
          break;
        }
        const TVystPrvek& c = *(*page_counts)[static_cast<std::size_t>(at)];
        e->left = c.left;
        e->top = c.top;
        e->width = c.width;
        e->height = c.height;
        e->first_line = c.first_line;
        e->last_line = c.last_line;
        e->has_picture = c.has_picture;
        e->rotated_text = c.rotated_text;
        e->picture_name = c.picture_name;
        e->lines = c.lines;
      }
      if (marks && (head & kPageCountItem)) marks->push_back(e.get());
      p.elements_.push_back(std::move(e));
    }
    return !r.Failed();
  }

  // The page packed last lets go of its elements.
  void LetGoOfHeld(TSestVystup& output) {
    if (held >= 0) output.Page(held).Release();
    held = -1;
  }
};

TPageUnreadable::TPageUnreadable(int page)
    : std::runtime_error("Stránku " + std::to_string(page + 1) +
                         " sestavy nelze načíst z dočasného souboru: soubor je zkrácený, poškozený nebo chybí. "
                         "Sestavu spusťte znovu.") {}

void TSestVystup::SpoolDeleter::operator()(Spool* spool) const noexcept { delete spool; }

void TSestVystup::FinishPagesBefore(int page, std::vector<TVystPrvek*>& marks) {
  if (!finished_page_sink && !keep_finished_pages_packed) return;
  if (!finished_page_sink) {
    // Kept pages are packed once, their page-count items filled in when
    // the count is known (KeptPageCountItems).
    const int last = std::min(page, PageCount());
    while (pages_handed_over < last) {
      const int i = pages_handed_over;
      if (!KeepPacked(i, &marks)) break;
      ++pages_handed_over;
      const auto& elements = Page(i).Elements();
      std::erase_if(marks, [&](TVystPrvek* m) {
        for (const auto& e : elements)
          if (e.get() == m) return true;
        return false;
      });
      Page(i).Release();
    }
    return;
  }
  if (marks.empty() && !spool_) {
    HandOverPagesBefore(page);
    return;
  }
  if (!spool_) {
    spool_.reset(new Spool);
    spool_->first = spool_->next = spool_->unpacked = pages_handed_over;
    spool_->file = std::tmpfile();
    spool_->stopped = spool_->file == nullptr;
  }
  Spool& s = *spool_;
  const int last = std::min(page, PageCount());
  while (!s.stopped && !s.reading && s.next < last) {
    TStranaPrvku& p = Page(s.next);
    if (!s.PackPage(p, &marks) || std::fwrite(s.bytes.data(), 1, s.bytes.size(), s.file) != s.bytes.size()) {
      // The lines this page named were never written: no page is packed
      // after it.
      s.PackFailed();
      s.stopped = true;
      break;
    }
    s.sizes.push_back(static_cast<std::uint32_t>(s.bytes.size()));
    s.sums.push_back(SumOf(s.bytes));
    s.PagePacked();
    // The page's items are in the file now, no longer on the page.
    const auto& elements = p.Elements();
    std::erase_if(marks, [&](TVystPrvek* m) {
      for (const auto& e : elements)
        if (e.get() == m) return true;
      return false;
    });
    s.LetGoOfHeld(*this);
    s.held = s.next++;
  }
}

int TSestVystup::UnpackNextPage(std::vector<TVystPrvek*>& marks) {
  if (!spool_ || spool_->unpacked >= spool_->next) return -1;
  Spool& s = *spool_;
  if (!s.reading) {
    s.reading = true;
    s.LetGoOfHeld(*this);
    s.unreadable = std::fflush(s.file) != 0 || std::fseek(s.file, 0, SEEK_SET) != 0;
  }
  const int n = s.unpacked++;
  const auto k = static_cast<std::size_t>(n - s.first);
  const std::uint32_t size = s.sizes[k];
  s.bytes.resize(size);
  const bool read =
      !s.unreadable && std::fread(s.bytes.data(), 1, size, s.file) == size && SumOf(s.bytes) == s.sums[k];
  if (!read) {
    s.read_before.clear();
    packed_pages_lost = true;
    return n;
  }
  TStranaPrvku& p = Page(n);
  const bool whole = s.Unpack(p, s.read_before, &marks, true);
  // The next page names this one's elements, which it may let go of.
  s.read_before.clear();
  for (const auto& e : p.elements_) s.read_before.push_back(e->Share());
  if (!whole) packed_pages_lost = true;
  if (s.unpacked >= s.next) spool_.reset();
  return n;
}

// The pages of a finished output kept packed: each page packed against the
// one before, as a run packs them, but every kKeyEvery-th whole, so that a
// page is unpacked from the whole one before it at most kKeyEvery - 1
// pages back; a reader that goes on from page to page unpacks one each.
struct TSestVystup::Kept {
  static constexpr int kKeyEvery = 16;
  Spool spool;
  int first = 0;  // the first page kept; the kept ones follow it
  std::vector<std::uint64_t> offsets;  // where each kept page starts
  std::uint64_t end = 0;
  bool stopped = false;
  // The lines of the page packed last, which the next one names by their
  // addresses: held, so that no other lines take them.
  std::vector<std::shared_ptr<const TRadky>> held_lines;
  // The page-count items of the kept pages (Spool::page_counts).
  std::vector<std::unique_ptr<TVystPrvek>> page_counts;

  Kept() { spool.page_counts = &page_counts; }

  // What is unpacked: the page unpacked last, which the next one is
  // unpacked from, and the few asked last, on one lock.
  std::mutex lock;
  int last = -1;
  std::shared_ptr<TStranaPrvku> last_page;
  static constexpr std::size_t kCached = 4;
  std::array<std::pair<int, std::shared_ptr<const TStranaPrvku>>, kCached> cached{};
  std::size_t next_slot = 0;

  [[nodiscard]] int Count() const { return static_cast<int>(offsets.size()); }
  [[nodiscard]] bool Holds(int page) const { return page >= first && page < first + Count(); }
  [[nodiscard]] bool IsWhole(int page) const { return (page - first) % kKeyEvery == 0; }

  // Page `page`'s bytes read into the spool's buffer, all of them and as
  // they were packed.
  bool Read(int page) {
    const auto k = static_cast<std::size_t>(page - first);
    const std::uint64_t from = offsets[k], to = k + 1 < offsets.size() ? offsets[k + 1] : end;
    spool.bytes.resize(static_cast<std::size_t>(to - from));
    return std::fflush(spool.file) == 0 && std::fseek(spool.file, static_cast<long>(from), SEEK_SET) == 0 &&
           std::fread(spool.bytes.data(), 1, spool.bytes.size(), spool.file) == spool.bytes.size() &&
           SumOf(spool.bytes) == spool.sums[k];
  }

  // Page `page` unpacked into `p` (empty) from `before`, the page before's
  // elements (ignored for a whole page).
  bool UnpackInto(int page, TStranaPrvku& p, const std::vector<std::unique_ptr<TVystPrvek>>& before) {
    static const std::vector<std::unique_ptr<TVystPrvek>> none;
    if (IsWhole(page)) spool.read_fonts.clear();
    return Read(page) && spool.Unpack(p, IsWhole(page) ? none : before, nullptr, false);
  }
};

void TSestVystup::KeptDeleter::operator()(Kept* kept) const noexcept { delete kept; }

bool TSestVystup::KeepPacked(int page, const std::vector<TVystPrvek*>* marks) {
  if (!kept_) {
    kept_.reset(new Kept);
    kept_->first = page;
    kept_->spool.file = std::tmpfile();
    kept_->stopped = kept_->spool.file == nullptr;
  }
  Kept& k = *kept_;
  if (k.stopped || page != k.first + k.Count() || page >= PageCount()) {
    k.stopped = true;
    return false;
  }
  Spool& s = k.spool;
  if (k.IsWhole(page)) s.PackNextWhole();
  const TStranaPrvku& p = Page(page);
  const std::size_t counts = k.page_counts.size();
  if (!s.PackPage(p, marks, &k.page_counts) || std::fseek(s.file, static_cast<long>(k.end), SEEK_SET) != 0 ||
      std::fwrite(s.bytes.data(), 1, s.bytes.size(), s.file) != s.bytes.size()) {
    k.page_counts.resize(counts);
    s.PackFailed();
    k.stopped = true;
    return false;
  }
  s.PagePacked();
  s.sums.push_back(SumOf(s.bytes));
  k.offsets.push_back(k.end);
  k.end += s.bytes.size();
  k.held_lines.clear();
  for (const auto& e : p.Elements())
    if (e->lines) k.held_lines.push_back(e->lines);
  return true;
}

std::shared_ptr<const TStranaPrvku> TSestVystup::ReadPage(int i) const {
  TStranaPrvku* const own = pages[static_cast<std::size_t>(i)].get();
  if (!kept_ || !kept_->Holds(i)) return std::shared_ptr<const TStranaPrvku>(std::shared_ptr<void>(), own);
  Kept& k = *kept_;
  const std::lock_guard<std::mutex> held(k.lock);
  for (const auto& [page, cached] : k.cached)
    if (cached && page == i) return cached;
  // From the page unpacked last where it is on the way, else from the
  // whole page before.
  int from = i - (i - k.first) % Kept::kKeyEvery;
  if (k.last_page && k.last >= from && k.last < i) from = k.last + 1;
  for (int n = from; n <= i; ++n) {
    auto p = std::make_shared<TStranaPrvku>();
    p->background_index = pages[static_cast<std::size_t>(n)]->background_index;
    static const std::vector<std::unique_ptr<TVystPrvek>> none;
    if (!k.UnpackInto(n, *p, k.last_page && k.last == n - 1 ? k.last_page->elements_ : none)) {
      // What was read of it is no page to show or write; the next read
      // starts afresh from a whole page.
      k.last = -1;
      k.last_page.reset();
      throw TPageUnreadable(i);
    }
    k.last = n;
    k.last_page = std::move(p);
  }
  auto& slot = k.cached[k.next_slot];
  k.next_slot = (k.next_slot + 1) % Kept::kCached;
  slot = {i, k.last_page};
  return k.last_page;
}

std::vector<TVystPrvek*> TSestVystup::KeptPageCountItems() const {
  std::vector<TVystPrvek*> items;
  if (kept_)
    for (const auto& c : kept_->page_counts) items.push_back(c.get());
  return items;
}

void TSestVystup::UnpackKeptPages() {
  if (!kept_) return;
  Kept& k = *kept_;
  for (int n = k.first; n < k.first + k.Count() && n < PageCount(); ++n) {
    static const std::vector<std::unique_ptr<TVystPrvek>> none;
    if (!k.UnpackInto(n, Page(n), n > k.first ? Page(n - 1).elements_ : none)) packed_pages_lost = true;
  }
  kept_.reset();
}

void TSestVystup::UnkeepFrom(int page) {
  Kept& k = *kept_;
  if (page >= k.first + k.Count()) return;
  if (page <= k.first) {
    kept_.reset();
    return;
  }
  const std::lock_guard<std::mutex> held(k.lock);
  k.end = k.offsets[static_cast<std::size_t>(page - k.first)];
  k.offsets.resize(static_cast<std::size_t>(page - k.first));
  k.spool.sums.resize(k.offsets.size());
  k.stopped = true;
  for (auto& [n, cached] : k.cached)
    if (n >= page) cached.reset();
  if (k.last >= page) k.last_page.reset();
}

}  // namespace pel::reportengine

// The finished pages of a run that prints its page count, packed into a
// file of the run's own until the last page is known: the page count is
// filled in on every page at the end, so none of them can be handed over
// before, and held as objects a ledger of ten thousand employees took more
// than a gigabyte. A packed page is its elements in drawing order, each
// with its lines; lines an element before it on the page or one of the
// page before held too (a caption, a blank cell, a figure as it read
// there) are named by that element's place instead of packed again, and
// put back shared as they were.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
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
  void Text(const std::string& s) {
    Put(static_cast<std::uint32_t>(s.size()));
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
  void Text(std::string& s) {
    const auto n = Get<std::uint32_t>();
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
// element of the page before or of this page, by its place; packed.
enum : std::uint8_t { kNoLines, kLinesAsBefore, kLinesOfBefore, kLinesOfPage, kLinesPacked };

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
  std::string bytes;                  // a page's, reused from page to page
  // The fonts of the fragments by number, as packed and as read back.
  std::vector<TFontName> fonts, read_fonts;
  // The lines of the page being packed and of the one before, by the
  // elements' places. The page packed last lets go of its elements only
  // once the next one is packed: the lines named stay where they lie.
  std::vector<const TRadky*> lines_now, lines_before;
  TSeenLines seen_now, seen_before;
  int held = -1;  // the page packed last, not yet let go of
  // The same on the way back.
  std::vector<std::shared_ptr<const TRadky>> read_now, read_before;

  ~Spool() {
    if (file) std::fclose(file);
  }

  std::uint32_t FontNumber(const TFontName& name, TWriter& w) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i] == name) {
        w.Put(static_cast<std::uint32_t>(i));
        return static_cast<std::uint32_t>(i);
      }
    fonts.push_back(name);
    w.Put(static_cast<std::uint32_t>(fonts.size() - 1));
    w.Text(name.str());
    return static_cast<std::uint32_t>(fonts.size() - 1);
  }
  TFontName ReadFont(TReader& r) {
    const auto n = r.Get<std::uint32_t>();
    if (n < read_fonts.size()) return read_fonts[n];
    std::string name;
    r.Text(name);
    read_fonts.push_back(name.empty() ? TFontName() : TFontName(name));
    return read_fonts.back();
  }

  void PackLines(const TRadky& lines, TWriter& w) {
    w.Put(static_cast<std::uint32_t>(lines.lines.size()));
    for (const auto& line : lines.lines) {
      w.Put(line->open_fragment);
      w.Put(line->break_x);
      w.Put(line->break_count);
      w.Put(line->break_fragment);
      w.Put(line->height);
      w.Put(line->offset);
      w.Put(static_cast<std::uint8_t>(line->first_line));
      w.Text(line->utf8);
      w.Put(static_cast<std::uint32_t>(line->fragments.size()));
      for (const auto& f : line->fragments) {
        w.Put(f->count);
        w.Text(f->chars);
        w.Put(static_cast<std::uint32_t>(f->positions.size()));
        for (int p : f->positions) w.Put(p);
        w.Put(f->break_index);
        (void)FontNumber(f->font_name, w);
        w.Put(f->font_size);
        w.Put(f->colour);
        w.Put(f->charset);
        w.Put(static_cast<std::uint8_t>((f->bold ? 1 : 0) | (f->underline ? 2 : 0) | (f->italic ? 4 : 0)));
      }
    }
  }

  std::shared_ptr<const TRadky> ReadLines(TReader& r) {
    auto lines = std::allocate_shared<TRadky>(SmallBlockAllocator<TRadky>());
    const auto count = r.Get<std::uint32_t>();
    for (std::uint32_t i = 0; i < count && !r.Failed(); ++i) {
      auto line = std::make_unique<TRadek>();
      line->open_fragment = r.Get<int>();
      line->break_x = r.Get<int>();
      line->break_count = r.Get<int>();
      line->break_fragment = r.Get<int>();
      line->height = r.Get<int>();
      line->offset = r.Get<int>();
      line->first_line = r.Get<std::uint8_t>() != 0;
      r.Text(line->utf8);
      const auto fragments = r.Get<std::uint32_t>();
      for (std::uint32_t k = 0; k < fragments && !r.Failed(); ++k) {
        auto f = std::make_unique<TFragment>();
        f->count = r.Get<int>();
        r.Text(f->chars);
        const auto positions = r.Get<std::uint32_t>();
        f->positions.clear();
        f->positions.reserve(positions);
        for (std::uint32_t p = 0; p < positions && !r.Failed(); ++p) f->positions.push_back(r.Get<int>());
        f->break_index = r.Get<int>();
        f->font_name = ReadFont(r);
        f->font_size = r.Get<int>();
        f->colour = r.Get<std::uint32_t>();
        f->charset = r.Get<std::uint8_t>();
        const auto style = r.Get<std::uint8_t>();
        f->bold = (style & 1) != 0;
        f->underline = (style & 2) != 0;
        f->italic = (style & 4) != 0;
        line->fragments.push_back(std::move(f));
      }
      lines->lines.push_back(std::move(line));
    }
    return lines;
  }

  void PutLines(const TRadky* lines, TWriter& w) {
    const auto place = static_cast<std::uint32_t>(lines_now.size());
    lines_now.push_back(lines);
    if (!lines) {
      w.Put(kNoLines);
      return;
    }
    std::uint32_t at = 0;
    if (place < lines_before.size() && lines_before[place] == lines) {
      w.Put(kLinesAsBefore);
    } else if (seen_now.Find(lines, at)) {
      w.Put(kLinesOfPage);
      w.Put(at);
    } else if (seen_before.Find(lines, at)) {
      w.Put(kLinesOfBefore);
      w.Put(at);
    } else {
      w.Put(kLinesPacked);
      PackLines(*lines, w);
    }
    seen_now.Note(lines, place);
  }

  std::shared_ptr<const TRadky> TakeLines(TReader& r) {
    const std::size_t place = read_now.size();
    std::size_t at = 0;
    switch (r.Get<std::uint8_t>()) {
      case kNoLines: return nullptr;
      case kLinesAsBefore:
        if (place < read_before.size()) return read_before[place];
        break;
      case kLinesOfBefore:
        if ((at = r.Get<std::uint32_t>()) < read_before.size()) return read_before[at];
        break;
      case kLinesOfPage:
        if ((at = r.Get<std::uint32_t>()) < read_now.size()) return read_now[at];
        break;
      case kLinesPacked: return ReadLines(r);
      default: break;
    }
    // A place never named: the file is not what was written.
    r.Fail();
    return nullptr;
  }

  // The page packed last lets go of its elements.
  void LetGoOfHeld(TSestVystup& output) {
    if (held >= 0) output.Page(held).Release();
    held = -1;
  }
};

void TSestVystup::SpoolDeleter::operator()(Spool* spool) const noexcept { delete spool; }

void TSestVystup::FinishPagesBefore(int page, std::vector<TVystPrvek*>& marks) {
  if (!finished_page_sink) return;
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
    const auto& elements = p.Elements();
    s.bytes.clear();
    TWriter w(s.bytes);
    w.Put(static_cast<std::uint32_t>(elements.size()));
    bool packable = true;
    for (const auto& e : elements) {
      if (e->picture) {
        packable = false;
        break;
      }
      std::uint8_t marked = 0;
      for (auto it = marks.begin(); it != marks.end(); ++it)
        if (*it == e.get()) {
          marked = 1;
          break;
        }
      w.Put(e->definition);
      w.Put(e->left);
      w.Put(e->top);
      w.Put(e->width);
      w.Put(e->height);
      w.Put(e->first_line);
      w.Put(e->last_line);
      w.Put(static_cast<std::uint8_t>((e->has_picture ? 1 : 0) | (marked ? 2 : 0)));
      w.Text(e->rotated_text);
      w.Text(e->picture_name);
      s.PutLines(e->lines.get(), w);
    }
    if (!packable || std::fwrite(s.bytes.data(), 1, s.bytes.size(), s.file) != s.bytes.size()) {
      // The lines this page named were never written: no page is packed
      // after it.
      s.lines_now.clear();
      s.seen_now.Clear();
      s.stopped = true;
      break;
    }
    s.sizes.push_back(static_cast<std::uint32_t>(s.bytes.size()));
    std::swap(s.lines_before, s.lines_now);
    s.lines_now.clear();
    std::swap(s.seen_before, s.seen_now);
    s.seen_now.Clear();
    // The page's items are in the file now, no longer on the page.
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
  const std::uint32_t size = s.sizes[static_cast<std::size_t>(n - s.first)];
  s.bytes.resize(size);
  const bool read = !s.unreadable && std::fread(s.bytes.data(), 1, size, s.file) == size;
  std::swap(s.read_before, s.read_now);
  s.read_now.clear();
  s.read_now.reserve(s.read_before.size());
  if (!read) return n;  // the page stays empty: its elements are lost with the file
  TReader r(s.bytes.data(), s.bytes.size());
  TStranaPrvku& p = Page(n);
  const auto count = r.Get<std::uint32_t>();
  p.elements_.reserve(count);
  for (std::uint32_t i = 0; i < count && !r.Failed(); ++i) {
    auto* def = r.Get<TSiReportElement*>();
    const int left = r.Get<int>(), top = r.Get<int>(), width = r.Get<int>(), height = r.Get<int>();
    auto e = std::make_unique<TVystPrvek>(def, left, top, width, height);
    const int first_line = r.Get<int>(), last_line = r.Get<int>();
    const auto flags = r.Get<std::uint8_t>();
    e->has_picture = (flags & 1) != 0;
    r.Text(e->rotated_text);
    r.Text(e->picture_name);
    e->lines = s.TakeLines(r);
    s.read_now.push_back(e->lines);
    e->first_line = first_line;
    e->last_line = last_line;
    if (flags & 2) marks.push_back(e.get());
    p.elements_.push_back(std::move(e));
  }
  if (s.unpacked >= s.next) spool_.reset();
  return n;
}

}  // namespace pel::reportengine

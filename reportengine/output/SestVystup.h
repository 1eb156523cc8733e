#pragma once
// The finished result of a report run: pages of placed elements and the
// settings every writer shares, with the file writers (text, HTML, RTF,
// PDF, spreadsheets, metafiles) and the page picture.

#include <atomic>
#include <cstdint>
#include <functional>
#include <new>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/richtext/Radky.h"

class QPicture;
class QPainter;

namespace pel::core {
struct TKnownSameAsBefore;
}  // namespace pel::core

namespace pel::reportengine {

class TPdfPageWriter;

enum class TSestLanguage : int { slUndefined = 0, slASCII = 1, slCP867 = 2, slCP852 = 3, slCP1250 = 4 };

class TVystPrvek {
 public:
  PEL_SMALL_BLOCK_STORAGE
  // Made for every element a run places: kept in line.
  TVystPrvek(TSiReportElement* def, int l, int t, int w, int h)
      : definition(def), left(l), top(t), width(w), height(h), drawing_rank_(RankOf(def)) {}
  ~TVystPrvek();
  TVystPrvek(const TVystPrvek&) = delete;
  TVystPrvek& operator=(const TVystPrvek&) = delete;

  // One more holder of this element, which nobody changes from now on:
  // the pages of a form that show a caption, line or frame fixed by its
  // definition at the same place all hold the one element the run placed
  // first, instead of a copy each. Deleting a holder lets go of it; the
  // last one frees the element, so a page may be freed while later pages
  // still show what it showed.
  // The holders are the pages of one output, the run that lays it out and
  // the series that draw it, which are used on one thread at a time as the
  // pages themselves are (placing an element or reading a page changes
  // it): the count is a plain one. A form's page takes and lets go of some
  // three hundred shares, and with locked steps these stalled the layout's
  // placing and were nearly all of a page's letting go.
  [[nodiscard]] std::unique_ptr<TVystPrvek> Share() {
    ++holders_;
    return std::unique_ptr<TVystPrvek>(this);
  }
  [[nodiscard]] bool IsShared() const { return holders_ > 1; }
  // Asked for every element of every page let go of, most of them shared:
  // the count is kept in line, the freeing is not.
  static void operator delete(TVystPrvek* e, std::destroying_delete_t) noexcept {
    if (e->holders_ != 1) {
      --e->holders_;
      return;
    }
    Free(e);
  }

  // What placing, ordering, drawing and letting go of an element read
  // comes first, the count of holders and the rank among it: the walks
  // over a page's elements read the first 64 bytes of each, where the
  // count had stood past the strings, on a cache line of its own.
  TSiReportElement* definition = nullptr;
  int left, top, width, height;

 private:
  std::uint32_t holders_ = 1;

 public:
  int first_line = 0;
  int last_line = -1;
  bool has_picture = false;
  // Set while the run that placed it holds it as what a caption, line or
  // frame fixed by its definition shows at its place, in a run where no
  // definition changes: a page's drawing that met it before takes its
  // records again without reading the definition. Cleared as the run ends,
  // which counts in `fixed_runs_ended`: while that stays, an element seen
  // so is so still, without its own memory read again.
  bool fixed_in_run = false;
  static inline std::atomic<std::uint64_t> fixed_runs_ended{0};

 private:
  std::int64_t drawing_rank_;

 public:
  // The laid-out lines, read only once placed: elements that show the
  // same laid-out text (a caption on every page) share them.
  std::shared_ptr<const TRadky> lines;
  std::string rotated_text;  // UTF-8
  std::unique_ptr<TPicture> picture;
  std::string picture_name;

  void SetLines(const TRadky* source);
  void SetLineRange(const TRadky* source, int from, int to);
  // The lines from..to of a layout that is not needed any more, moved in.
  void TakeLineRange(TRadky& source, int from, int to);
  // All of lines that stay as they are, shared with whoever else shows them.
  // Asked for most text elements a run places (a form's captions and the
  // figures that read as before): kept in line, and the lines taken where
  // they are held, without a copy of the pointer made for the call.
  void ShareLines(const std::shared_ptr<const TRadky>& shared) {
    lines = shared;
    SpanAllLines();
  }
  void ShareLines(std::shared_ptr<const TRadky>&& shared) {
    lines = std::move(shared);
    SpanAllLines();
  }
  void SetPicture(const TPicture& p);
  void SetPictureName(const std::string& n);

  // Asked of every element of every page as it is placed, ordered and
  // written: kept in line.
  [[nodiscard]] int Kind() const { return definition ? definition->kind : 0; }
  [[nodiscard]] int TextAlignment() const { return definition ? definition->alignment : 0; }
  [[nodiscard]] int TextFlags() const { return definition ? definition->text_flags : 0; }
  // Kinds 1, 3-6 and a field without picture.
  [[nodiscard]] bool IsTextElement() const {
    const int k = Kind();
    return k == 1 || (k >= 3 && k <= 6) || (k == 2 && !has_picture);
  }
  // The text of a rotated element, or of the first line (Windows-1250).
  [[nodiscard]] std::string Text() const;

  // Where the element stands in a page's drawing order, lower ranks drawn
  // first: the kinds above 12 by falling kind, the graphics, the texts by
  // their style, then the rest. Taken from the definition as the element is
  // made (a loaded definition keeps its kind and flags): a page asks it of
  // every element it takes, and most of a form's are the one element every
  // page shares.
  [[nodiscard]] std::int64_t DrawingRank() const { return drawing_rank_; }

 private:
  static void Free(TVystPrvek* e) noexcept;
  void SpanAllLines() {
    first_line = 0;
    last_line = lines ? lines->Count() - 1 : -1;
  }
  // The texts, most of a page, are told first.
  static std::int64_t RankOf(const TSiReportElement* def) {
    const int kind = def ? def->kind : 0;
    if (static_cast<unsigned>(kind) - 1 < 6) return (std::int64_t{1} << 33) + def->text_flags;
    if (kind >= 13) return -static_cast<std::int64_t>(kind);
    if (kind >= 7) return 0;
    return (std::int64_t{1} << 40) - kind;
  }
};

class TStranaPrvku {
 public:
  int background_index = -1;

  TStranaPrvku() = default;
  ~TStranaPrvku();
  TStranaPrvku(const TStranaPrvku&) = delete;
  TStranaPrvku& operator=(const TStranaPrvku&) = delete;

  [[nodiscard]] int Count() const { return static_cast<int>(elements_.size() + arrived_); }
  [[nodiscard]] TVystPrvek& Element(int i) const { return *Elements()[static_cast<std::size_t>(i)]; }
  // The elements in drawing order: the kinds above 12 by falling kind, the
  // graphics, the texts by their style, then the rest; of equals the later
  // first.
  [[nodiscard]] const std::vector<std::unique_ptr<TVystPrvek>>& Elements() const {
    if (arrived_ != 0) TakeArrivals();
    return elements_;
  }
  // Asked for every element a run places: a form's page takes some three
  // hundred, most of them shared with the page before. The element and its
  // rank are only written down; the room for them is made out of line.
  void InsertElement(std::unique_ptr<TVystPrvek>&& e) { Insert(e.release()); }
  // Room for `count` elements taken at once.
  void Reserve(std::size_t count);
  // Lets go of the elements and of the storage they took.
  void Release();

 private:
  // The elements that stand in drawing order.
  mutable std::vector<std::unique_ptr<TVystPrvek>> elements_;
  // A page of a long list takes thousands of elements, most of which go
  // before those already there: they are kept in their arrival, each with
  // its rank, and put in drawing order once, when the page is read. Both
  // lie in one block, owned here; the elements are held once each.
  mutable TVystPrvek** arrived_elements_ = nullptr;
  mutable std::int64_t* arrived_ranks_ = nullptr;
  mutable std::size_t arrived_ = 0;
  mutable std::size_t room_ = 0;

  friend class TSestVystup;
  // Takes over an element (not null). Passed on as a plain pointer: the
  // caller's unique pointer, once let go of, is then known empty and kept
  // out of memory, which a reference handed to the rare path below would
  // not let it be.
  void Insert(TVystPrvek* e) {
    const std::size_t at = arrived_;
    if (at == room_) {
      InsertMakingRoom(e);
      return;
    }
    arrived_ranks_[at] = e->DrawingRank();
    arrived_elements_[at] = e;
    arrived_ = at + 1;
  }
  void MakeRoom(std::size_t count);
  void InsertMakingRoom(TVystPrvek* e);
  void TakeArrivals() const;
  void DropArrivals() const noexcept;
  void FreeArrivalBlock() const noexcept;
};

// What a cancellable writer asks between elements.
using CancelFlag = std::function<bool()>;

// The glyphs of black texts drawn on a grey picture of the page (one byte a
// pixel), each drawn by the painter once on a white square of its own and
// then laid on every page where it stands: at 600 per inch the painter
// draws every glyph of a text as an outline, which cost the page pictures
// nearly all their time. One set serves the pages of one export.
class TGlyphMasks {
 public:
  TGlyphMasks();
  ~TGlyphMasks();
  TGlyphMasks(const TGlyphMasks&) = delete;
  TGlyphMasks& operator=(const TGlyphMasks&) = delete;
  struct Kept;
  std::unique_ptr<Kept> kept;
};

// A page kept packed that could not be read back: its file was cut short,
// became unreadable or changed under the output. What could be read of it
// is not the report's page, so the reader stops here rather than show,
// print or write it; the text is the user's message.
class TPageUnreadable : public std::runtime_error {
 public:
  // `page` from 0; the message names it as the user counts.
  explicit TPageUnreadable(int page);
};

class TSestVystup {
 public:
  TSestVystup();
  ~TSestVystup();

  std::string title = "Tisková sestava";
  int current_page = 0;
  int first_page = 1, last_page = 9999;
  int copies = 1;
  int line_spacing = -1;
  TSestLanguage code_page = TSestLanguage::slUndefined;
  std::vector<std::unique_ptr<TStranaPrvku>> pages;
  // layout state
  int position = 0, pages_ahead = 0, column_offset = 0, column = 1, bottom_limit = 0, layout_page = 0;
  int page_width = 0, page_height = 0;
  std::vector<std::string> captions;
  bool no_captions_in_file_names = false;
  int print_zoom = 0;
  std::vector<const TPicture*> backgrounds;
  // Copies of background pictures that came with pages joined in from
  // other reports: those reports may be freed while this output is still
  // shown, so `backgrounds` points here rather than into them.
  std::vector<std::shared_ptr<const TPicture>> kept_backgrounds;
  TRect background_rect;
  bool print_background = false;
  // Where a run hands its finished pages when the caller takes them one by
  // one (a data set written member by member): each page the layout can no
  // longer change goes to the sink in order, from 0, while it is still
  // whole, and is emptied after it, so that a run over thousands of
  // employees holds only the pages still open. The page count stays.
  std::function<void(int page)> finished_page_sink;
  int pages_handed_over = 0;
  // A packed page could not be read back (the run's file failed under it):
  // the page was handed over without its elements, and the run's result
  // must not stand.
  bool packed_pages_lost = false;
  // While a run lays out an output shown whole (the preview), its finished
  // pages are packed into a file of the output's own as they are handed
  // over and stay so after the run, every so many a whole page from which
  // the next ones are unpacked: a ledger of ten thousand employees held as
  // objects took more than a gigabyte. A page that prints the page count
  // is packed once all the same, before the count is known: its count
  // items are kept aside and filled in at the end. Set by the run; a sink,
  // where one takes the pages, comes first.
  bool keep_finished_pages_packed = false;

  [[nodiscard]] int PageCount() const { return static_cast<int>(pages.size()); }
  // The page the layout places into; a page kept packed is empty there.
  [[nodiscard]] TStranaPrvku& Page(int i) const { return *pages[static_cast<std::size_t>(i)]; }
  // Page i (0 <= i < PageCount) as every reader of the finished output
  // takes it: the page itself, or one unpacked from the kept file (the few
  // unpacked last are kept, and the next pages come from the one before),
  // whole while the holder holds it. Safe on several threads at once.
  // Throws TPageUnreadable for a kept page that cannot be read back whole
  // as it was packed; the other pages read on as before.
  [[nodiscard]] std::shared_ptr<const TStranaPrvku> ReadPage(int i) const;
  // The pages kept packed put back in their places as objects, before
  // pages move between outputs.
  void UnpackKeptPages();
  // The page-count items of the pages kept packed, for the run to fill in
  // once the count is known, before any kept page is read.
  [[nodiscard]] std::vector<TVystPrvek*> KeptPageCountItems() const;
  // Asked for every element a run places, mostly for a page already there.
  void AddElement(std::unique_ptr<TVystPrvek>&& e, int page_index) {
    TVystPrvek* const taken = e.release();
    // A negative page reads as past the end: one test for both.
    if (static_cast<std::size_t>(static_cast<unsigned>(page_index)) < pages.size()) {
      pages[static_cast<std::size_t>(page_index)]->Insert(taken);
      return;
    }
    AddOnNewPage(taken, page_index);
  }
  void SetPageSize(int w, int h) { page_width = w; page_height = h; }
  [[nodiscard]] int RemainingHeight(int top, int height) const { return bottom_limit - top - height; }
  void DeletePage(int i);
  void Clear();
  // Hands the pages before `page` not yet handed over to the sink; without
  // a sink nothing happens.
  void HandOverPagesBefore(int page);
  // The pages before `page`, which the layout changes no more but for the
  // page-count items in `marks` (filled in once the last page is known),
  // passed on as the sink takes them: handed over while there are no such
  // items, else packed into a file of the run's own and their elements
  // freed, the items of the packed pages leaving `marks`. A run of
  // thousands of pages that prints its page count so holds only the pages
  // still open. A page that holds a picture of its own stays as it is, and
  // so does every page after it. Without a sink nothing happens.
  void FinishPagesBefore(int page, std::vector<TVystPrvek*>& marks);
  // The first page still packed put back in its place, as it was packed,
  // its page-count items added to `marks`: its index, or -1 when none is
  // packed.
  int UnpackNextPage(std::vector<TVystPrvek*>& marks);
  void SetPrintRange(int first, int last, TSestLanguage cp, int copies);
  void SetLineSpacing(int v) { line_spacing = v; }
  bool SetBackground(const TPicture* picture, const TRect& rect, bool wanted);
  void SetCurrentPage(int i) { current_page = i; }
  void DefaultFileName(int page, std::string& name, std::string& key) const;

  // The hits of a text on pages from..to (1-based): the first line is the
  // searched text, then one FormatHit line per hit.
  [[nodiscard]] std::vector<std::string> Search(int from, int to, const CancelFlag& cancel, bool case_sensitive,
                                                const std::string& text) const;

  // ---- writers ----
  // Each of them, the page pictures and the search pass TPageUnreadable on
  // from ReadPage, having written nothing the caller would take for done.
  // Text through the character-cell page; false when cancelled.
  bool WriteText(std::string& out, int first, int last, int passes, const CancelFlag& cancel) const;
  void BeginHtml(std::string& out) const;
  void WriteHtmlPage(std::string& out, const std::string& folder, int page,
                     const std::string& picture_base) const;
  void EndHtml(std::string& out) const;
  void WriteRtf(std::string& out) const;
  // The built-in PDF writer; the clock gives the creation time
  // ("yyyymmddhhnnss").
  // The report as PDF through the preview's export (WritePdfExport): false,
  // and the reason in error, when no file could be made.
  bool WritePdf(std::string& out, std::string* error = nullptr) const;
  // BIFF worksheet; false when a cell could not be written (a row or column
  // past 65535, a text too long), the file then ends where it stopped.
  bool WriteXls(std::string& out, int page, const std::vector<std::string>& omit_rows,
                bool also_first) const;
  // The .xlsx workbook through the Cellvane library loaded by file name.
  bool SaveXlsx(const std::string& file_name, int page, const std::vector<std::string>& omit_rows,
                bool also_first, const std::string& library_path = {}) const;

  // ---- page pictures ----
  // Renders page i at the given scale (6.0: 600 per inch) into a picture.
  bool RenderPage(int i, bool with_background, double scale, QPicture& picture) const;
  // Draws page i with the same drawing straight on a painter (a printer
  // or a PDF device) at the scale.
  void DrawPageOn(QPainter& painter, int i, bool with_background, double scale) const;
  // The same on a grey picture, its black texts laid from the masks.
  void DrawPageOn(QPainter& painter, int i, bool with_background, double scale, TGlyphMasks& masks) const;
  // Boxes (in the painter's units at the scale) that DrawPageOn's drawing
  // of page i stays within: a white page drawn on leaves every pixel
  // outside them white. With masks, a text's box is that of its glyphs'
  // masks (made now if new), else a margin of its font's size about it.
  void InkBoxes(int i, bool with_background, double scale, std::vector<TRect>& boxes,
                TGlyphMasks* masks = nullptr) const;
  // Page i stretched into the rectangle widened by one pixel to the right
  // and at the bottom, as the preview and the printer show it.
  void PaintPage(QPainter& painter, int i, const TRect& r) const;
  // The printer form of pages first..last (from 1): a PDF with one page per
  // report page, drawn from the page pictures at 600 per inch, the range
  // repeated `copies` times; false when it cannot be written.
  bool WritePrinterForm(std::string& out, int first, int last, const std::string& title, int copies) const;
  // The page as an enhanced (true) or placeable Windows metafile. What
  // `out` held is of no account: an enhanced page is written over its room,
  // so that a string kept from page to page is not made anew for each.
  // The enhanced pages asked one after the other are written as a
  // TMetafilePageSeries writes them (the same bytes): what a page draws as
  // the page asked before it did is taken from that page.
  bool WritePageMetafile(std::string& out, int page, bool enhanced) const;

 private:
  // The pages up to `page_index` (a negative one the first) made, and the
  // element (not null) taken over there.
  void AddOnNewPage(TVystPrvek* e, int page_index);
  // The series of the enhanced pages asked through WritePageMetafile, with
  // the lock of the one call that writes through it; a call made while
  // another holds it writes its page alone.
  struct KeptSeries;
  std::unique_ptr<KeptSeries> kept_series_;
  // The packed pages (PageSpool.cpp).
  struct Spool;
  struct SpoolDeleter {
    void operator()(Spool* spool) const noexcept;
  };
  std::unique_ptr<Spool, SpoolDeleter> spool_;
  // The pages kept packed after the run (PageSpool.cpp).
  struct Kept;
  struct KeptDeleter {
    void operator()(Kept* kept) const noexcept;
  };
  std::unique_ptr<Kept, KeptDeleter> kept_;
  // Packs finished page `page` into the kept file: false when it stays as
  // it is (it holds a picture, or the file failed), and so then does
  // every page after it.
  // `marks`: the page-count items not yet filled in.
  bool KeepPacked(int page, const std::vector<TVystPrvek*>* marks = nullptr);
  // The kept pages from `page` on dropped from the file.
  void UnkeepFrom(int page);
};

// The pages of a run written as enhanced metafiles one after the other, as
// the print job's data set stores them: the same bytes as
// WritePageMetafile's. An element drawn as the one in its place on the
// page before was (the same lines, box and strokes), from the same pens,
// brushes and font in use, takes that page's records as they stand: a
// month of payslips on one form draws the form's captions, lines and
// frames, and every figure that repeats, once, not once a page.
class TMetafilePageSeries {
 public:
  TMetafilePageSeries();
  ~TMetafilePageSeries();
  TMetafilePageSeries(const TMetafilePageSeries&) = delete;
  TMetafilePageSeries& operator=(const TMetafilePageSeries&) = delete;

  bool Write(const TSestVystup& output, int page, std::string& out);
  // The same page in a buffer shared with the caller instead of copied
  // into one of his; null when it cannot be written. The series writes no
  // later page into a buffer the caller still holds: once he lets it go
  // (on any thread), it is the room a later page is written in.
  // `same`, where given, gets what the page took as it stood from the page
  // written before it (for its packing, core::TRawDeflateSeries).
  [[nodiscard]] std::shared_ptr<const std::string> Write(const TSestVystup& output, int page,
                                                         core::TKnownSameAsBefore* same = nullptr);

  struct Drawn;

 private:
  std::unique_ptr<Drawn> before_;  // the page written last
};

// The vector pages of a PDF file written straight into the engine's own
// writer, each into the page being drawn there, moved by (left, top)
// device units (no painter may be active on the writer): the elements a
// page draws as the page before it (a form's fixed part) go into one
// object of the file that every page showing them draws.
class TPdfPageSeries {
 public:
  TPdfPageSeries();
  ~TPdfPageSeries();
  TPdfPageSeries(const TPdfPageSeries&) = delete;
  TPdfPageSeries& operator=(const TPdfPageSeries&) = delete;

  void Draw(const TSestVystup& output, TPdfPageWriter& pdf, int page, double left, double top);

  struct Forms;

 private:
  std::unique_ptr<Forms> forms_;
};

// The character-cell page of text-only printers and text files.
class TZnakovePole {
 public:
  // A text on its line: the columns it holds, from its first to past its
  // last printed character, in the slot of its pitch and style; the column
  // its box would give it; the place on the page the line's texts keep the
  // order of; where its box ends.
  struct Span {
    int slot = 0, start = 0, end = 0;
    int wanted = 0, order = 0, box_end = 0;
    std::string ink;
  };
  struct Line {
    std::string cells[24];  // Windows-1250 bytes
    std::vector<Span> spans;
  };
  // One text line of an element, kept until the whole page is known.
  struct Placement {
    TRect rect;
    std::string text;
    int line_offset = 0, size = 0, variant = 0, alignment = 0;
  };
  std::vector<Line> lines;
  int page_height = 0;
  int spacing = 0;
  int used_lines = 0;
  // The lines of a sheet; a page whose rows need more lines takes whole
  // sheets, so the next page still starts at the top of one.
  int sheet_lines = 0;

  void Init(int page_height, int line_spacing);
  void ClearTexts();
  [[nodiscard]] int LinesPerInch() const { return spacing == 1 ? 4 : spacing == 2 ? 3 : 6; }
  [[nodiscard]] static int PitchOfSize(int size);
  [[nodiscard]] int LineOfY(int y) const;
  [[nodiscard]] static int ColumnOfX(int x, int pitch);
  // A text on a given line; the line is added when the page has run on.
  void PlaceTextOnLine(int line, const TRect& r, const std::string& text, int size, int variant, int alignment);
  // Whether the text would cover columns of a text of another pitch there.
  [[nodiscard]] bool MeetsOtherPitch(int line, const TRect& r, const std::string& text, int size,
                                     int alignment) const;
  // Places a page's texts: rows that stand apart on the page get lines of
  // their own even where the grid is coarser than the rows (the page then
  // runs on past its sheet), rows at one height share a line.
  void PlacePage(const std::vector<Placement>& texts);
  void WriteLines(std::string& out, TSestLanguage cp, bool used_only) const;
};

[[nodiscard]] std::string FormatHit(const TRect& r, int page, const std::string& separator);
void ParseHit(const std::string& text, TRect& r, int& page);

[[nodiscard]] std::string OverlayText(const std::string& base, const std::string& other);
[[nodiscard]] std::string ConvertSestText(int from, int to, const std::string& text);

// BIFF record writers shared with other worksheet exports. The header
// holds the cell formats the cells refer to: 0 the general one, 1 a date.
void WriteXlsHeader(std::string& out);
void WriteXlsEnd(std::string& out);
void WriteXlsText(std::string& out, int column, int row, const std::string& cp1250);
void WriteXlsNumber(std::string& out, int column, int row, double value);
// A day counted from 30.12.1899 as a cell a spreadsheet shows as a date.
void WriteXlsDate(std::string& out, int column, int row, double serial_day);
void WriteXlsBlank(std::string& out, int column, int row);

}  // namespace pel::reportengine

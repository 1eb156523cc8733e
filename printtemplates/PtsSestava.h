#pragma once
// The print template of the tabular reports: page format, background, the
// five sections, groups, template functions and the elements placed in
// them, at absolute coordinates or between named anchors (column anchors of
// the whole template, row anchors of a section or group part). A page-layout
// builder fills one and writes it as the .pts text lines the report engine
// reads as its definition. Coordinates are hundredths of an inch.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/files/TCommonException.h"

namespace pel::printtemplates {

// Font of an area or a text element; style bits 1 bold, 2 italic,
// 4 underlined, 8 struck out.
struct TptsFont {
  std::string name = "Times New Roman";
  int size = 10;
  int style = 0;
  int charset = 1;
};

// Members of an element's frame set (0..9): 0 left, 1 top, 2 right,
// 3 bottom edge; 4, 6, 8 the rising and 5, 7, 9 the falling diagonal.
using TFrameSet = std::uint16_t;
constexpr TFrameSet FrameMember(int m) { return static_cast<TFrameSet>(1u << m); }
constexpr TFrameSet kFrameLeft = FrameMember(0), kFrameTop = FrameMember(1), kFrameRight = FrameMember(2),
                    kFrameBottom = FrameMember(3), kFrameAll = 0x0F;
// Members of a text element's alignment set (0..7); the default set holds
// member 1 only.
using TAlignSet = std::uint8_t;
constexpr TAlignSet AlignMember(int m) { return static_cast<TAlignSet>(1u << m); }

// The written field values of the sets.
[[nodiscard]] int FrameValue(TFrameSet set);
[[nodiscard]] int AlignmentValue(TAlignSet set);

class TptsOddil;
class TptsOddil_Skupina;
class TptsFunkce;
class TptsSestava;

// ---- elements ------------------------------------------------------------------

class TptsObec_Prvek {
 public:
  TptsObec_Prvek(int left, int top, int width, int height);
  virtual ~TptsObec_Prvek();
  TptsObec_Prvek(const TptsObec_Prvek&) = delete;
  TptsObec_Prvek& operator=(const TptsObec_Prvek&) = delete;

  // The field of attribute code 1..AttributeCount() of the element line.
  [[nodiscard]] virtual std::string GetAttribute(int code) const;

  [[nodiscard]] int Left() const { return left_; }
  [[nodiscard]] int Top() const { return top_; }
  [[nodiscard]] int Width() const { return right_ - left_; }
  [[nodiscard]] int Height() const { return bottom_ - top_; }
  [[nodiscard]] int Bottom() const { return bottom_; }
  void SetRect(int left, int top, int width, int height);

  [[nodiscard]] TFrameSet FrameSet() const { return frame_; }
  void SetFrameSet(TFrameSet set) { frame_ = set; }
  [[nodiscard]] int ColorIndex() const { return color_; }
  // An index above 15 becomes 0.
  void SetColorIndex(int index) { color_ = index >= 0 && index <= 15 ? index : 0; }
  // A Windows colour through the engine's 16-colour palette.
  void SetColor(std::uint32_t windows_colour);
  void SetAttributeCount(int n) { attribute_count_ = n; }
  [[nodiscard]] int AttributeCount() const { return attribute_count_; }
  std::string TextA = "\"\"";
  int ByteB = 0;
  std::string TextC = "\"\"";

 protected:
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  TFrameSet frame_ = 0;
  int color_ = 0;
  int attribute_count_ = 20;
};

class TptsObec_Text : public TptsObec_Prvek {
 public:
  // Name and size count as set only when given (not empty, not 0); the
  // charset is always set (1).
  TptsObec_Text(int left, int top, int width, int height, const std::string& font_name, int font_size);

  [[nodiscard]] std::string GetAttribute(int code) const override;

  [[nodiscard]] const TptsFont& Font() const { return font_; }
  void SetStyle(int style);
  // The charset is taken from the area again.
  void ForgetCharset() { charset_set_ = false; }
  // Takes the parts not set on the element from the area's font; then all
  // parts count as set.
  void ResolveFont(const TptsFont& area_font);
  [[nodiscard]] TAlignSet Alignment() const { return alignment_; }
  void SetAlignment(TAlignSet set) { alignment_ = set; }
  std::int32_t Option1 = 0, Option2 = 0, Option3 = 0;
  [[nodiscard]] std::int32_t GetOption17() const { return Option3; }

 protected:
  // Kind (code 1), name or number (code 2) and text (code 14, quoted).
  [[nodiscard]] virtual int Kind() const = 0;
  [[nodiscard]] virtual std::string NameField() const = 0;
  [[nodiscard]] virtual std::string TextField() const = 0;

 private:
  TptsFont font_;
  TAlignSet alignment_ = AlignMember(1);
  bool charset_set_ = false, name_set_ = false, size_set_ = false, style_set_ = false;
};

class TptsText_GrafText : public TptsObec_Text {
 public:
  TptsText_GrafText(int left, int top, int width, int height, const std::string& font_name, int font_size,
                    const std::string& text);
  // A literal text whose charset, like every part left empty, comes from
  // the area it is placed in.
  static std::unique_ptr<TptsText_GrafText> CreateWithFont(int left, int top, int width, int height,
                                                           const std::string& font_name, int font_size,
                                                           const std::string& text);
  static std::unique_ptr<TptsText_GrafText> CreateAligned(int left, int top, int width, int height,
                                                          const std::string& font_name, int font_size,
                                                          const std::string& text, TAlignSet alignment);
  static std::unique_ptr<TptsText_GrafText> CreateStyled(int left, int top, int width, int height,
                                                         const std::string& font_name, int font_size,
                                                         const std::string& text, int style);
  static std::unique_ptr<TptsText_GrafText> CreateAlignedStyled(int left, int top, int width, int height,
                                                                const std::string& font_name, int font_size,
                                                                const std::string& text, TAlignSet alignment,
                                                                int style);
  [[nodiscard]] const std::string& Text() const { return text_; }

 protected:
  int Kind() const override { return 1; }
  std::string NameField() const override { return "0"; }
  std::string TextField() const override { return text_; }

 private:
  std::string text_;
};

class TptsText_Promenna : public TptsObec_Text {
 public:
  TptsText_Promenna(int left, int top, int width, int height, const std::string& font_name, int font_size,
                    const std::string& column_name, const std::string& caption);
  static std::unique_ptr<TptsText_Promenna> CreateAligned(int left, int top, int width, int height,
                                                          const std::string& font_name, int font_size,
                                                          const std::string& column_name,
                                                          const std::string& caption, TAlignSet alignment);
  static std::unique_ptr<TptsText_Promenna> CreateAlignedStyled(int left, int top, int width, int height,
                                                                const std::string& font_name, int font_size,
                                                                const std::string& column_name,
                                                                const std::string& caption, TAlignSet alignment,
                                                                int style);
  [[nodiscard]] virtual std::string GetColumnName() const { return column_; }

 protected:
  int Kind() const override { return 2; }
  std::string NameField() const override { return GetColumnName(); }
  std::string TextField() const override { return caption_; }
  std::string column_;
  std::string caption_;
};

class TptsText_Funkce : public TptsText_Promenna {
 public:
  // Registers an instance (argument, scope) of the function: scope 2 is the
  // group's scope (its id + 2), any other non-zero scope 1, zero 0.
  TptsText_Funkce(int left, int top, int width, int height, const std::string& font_name, int font_size,
                  TptsFunkce& function, const std::string& argument, int scope,
                  const TptsOddil_Skupina* group);
  static std::unique_ptr<TptsText_Funkce> CreateStyled(int left, int top, int width, int height,
                                                       const std::string& font_name, int font_size,
                                                       TptsFunkce& function, const std::string& argument,
                                                       int scope, const TptsOddil_Skupina* group, int style);
  [[nodiscard]] std::string GetColumnName() const override;
  [[nodiscard]] int InstanceNumber() const { return instance_; }

 protected:
  int Kind() const override { return 6; }

 private:
  TptsFunkce* function_;
  int instance_;
};

class TptsText_Parametr : public TptsObec_Text {
 public:
  TptsText_Parametr(int left, int top, int width, int height, const std::string& font_name, int font_size,
                    int parameter);
  static std::unique_ptr<TptsText_Parametr> CreateAligned(int left, int top, int width, int height,
                                                          const std::string& font_name, int font_size,
                                                          int parameter, TAlignSet alignment);
  static std::unique_ptr<TptsText_Parametr> CreateAlignedStyled(int left, int top, int width, int height,
                                                                const std::string& font_name, int font_size,
                                                                int parameter, TAlignSet alignment, int style);
  [[nodiscard]] int GetParamIndex() const { return parameter_; }

 protected:
  int Kind() const override { return 4; }
  std::string NameField() const override { return std::to_string(parameter_); }
  std::string TextField() const override { return {}; }

 private:
  int parameter_;
};

class TptsText_Special : public TptsObec_Text {
 public:
  TptsText_Special(int left, int top, int width, int height, const std::string& font_name, int font_size,
                   TAlignSet alignment, int sub_kind);
  [[nodiscard]] int SubKind() const { return sub_kind_; }

 protected:
  int Kind() const override { return 5; }
  std::string NameField() const override { return std::to_string(sub_kind_); }
  std::string TextField() const override { return {}; }

 private:
  int sub_kind_;
};

class TptsCisloStrany : public TptsText_Special {
 public:
  TptsCisloStrany(int left, int top, int width, int height, const std::string& font_name, int font_size,
                  TAlignSet alignment)
      : TptsText_Special(left, top, width, height, font_name, font_size, alignment, 3) {}
};

class TptsCelkemStran : public TptsText_Special {
 public:
  TptsCelkemStran(int left, int top, int width, int height, const std::string& font_name, int font_size,
                  TAlignSet alignment)
      : TptsText_Special(left, top, width, height, font_name, font_size, alignment, 4) {}
};

class TptsObec_Graf : public TptsObec_Prvek {
 public:
  using TptsObec_Prvek::TptsObec_Prvek;
  [[nodiscard]] std::string GetAttribute(int code) const override;
  std::int32_t PenWidth = 1;

 protected:
  [[nodiscard]] virtual int Kind() const = 0;
  [[nodiscard]] virtual int StyleField() const { return 0; }
};

class TptsGraf_Usecka : public TptsObec_Graf {
 public:
  // The frame set tells which edges of the rectangle are drawn.
  static std::unique_ptr<TptsGraf_Usecka> CreateAt(int left, int top, int width, int height, TFrameSet frame);
  static std::unique_ptr<TptsGraf_Usecka> CreateWithPen(int left, int top, int width, int height, TFrameSet frame,
                                                        int pen_width);
  static std::unique_ptr<TptsGraf_Usecka> CreateWithPenAndStyle(int left, int top, int width, int height,
                                                                TFrameSet frame, int pen_width, int line_style);
  TptsGraf_Usecka(int left, int top, int width, int height) : TptsObec_Graf(left, top, width, height) {}
  std::uint8_t LineStyle = 0;

 protected:
  int Kind() const override { return 7; }
  int StyleField() const override { return LineStyle >= 1 && LineStyle <= 3 ? LineStyle : 0; }
};

class TptsGraf_Ramecek : public TptsObec_Graf {
 public:
  // Shape 0 rectangle, 1 rounded rectangle, 2 ellipse.
  static std::unique_ptr<TptsGraf_Ramecek> CreateAt(int left, int top, int width, int height, int shape);
  static std::unique_ptr<TptsGraf_Ramecek> CreateWithPen(int left, int top, int width, int height, int shape,
                                                         int pen_width);
  TptsGraf_Ramecek(int left, int top, int width, int height, int shape);
  [[nodiscard]] int Shape() const { return shape_; }

 protected:
  int Kind() const override { return 8 + shape_; }

 private:
  int shape_;
};

class TptsObec_Obrazek : public TptsObec_Prvek {
 public:
  TptsObec_Obrazek(int left, int top, int width, int height, const std::string& picture_file);
  [[nodiscard]] std::string GetAttribute(int code) const override;
  [[nodiscard]] const std::string& PictureFile() const { return file_; }

 private:
  std::string file_;
};

// ---- functions -----------------------------------------------------------------

class TptsFunkce {
 public:
  TptsFunkce(std::string name, int flag, std::string text, int kind, std::int32_t value1, std::int32_t value2,
             int mode);
  // The number of the instance (argument, scope); an identical one is reused.
  int AddInstance(const std::string& argument, int scope);
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::vector<std::pair<std::string, int>>& Instances() const { return instances_; }
  // The "F" lines of the instances, numbered from `sequence` on.
  void WriteLines(std::vector<std::string>& lines, int& sequence) const;

 private:
  std::string name_;
  int flag_;
  std::string text_;
  int kind_;
  std::int32_t value1_, value2_;
  int mode_;
  std::vector<std::pair<std::string, int>> instances_;
};

// ---- areas ---------------------------------------------------------------------

class TptsOblast {
 public:
  virtual ~TptsOblast();
  [[nodiscard]] const TptsFont& Font() const { return font_; }
  virtual void SetFont(const std::string& name, int size, int style, int charset);
  virtual void AssignFont(const TptsFont& font) { font_ = font; }

 protected:
  TptsFont font_;
};

class TptsObecOddil : public TptsOblast {
 public:
  TptsObecOddil(int id, std::string letter) : id_(id), letter_(std::move(letter)) {}
  [[nodiscard]] int Id() const { return id_; }
  [[nodiscard]] const std::string& Letter() const { return letter_; }
  void SetIdentity(int id, std::string letter) {
    id_ = id;
    letter_ = std::move(letter);
  }
  // The option bits the area writes.
  [[nodiscard]] virtual int OptionBits() const { return 0; }

 private:
  int id_;
  std::string letter_;
};

// A section or group part: visibility mode, explicit height (0 computed),
// elements in placement order, bottom spacing.
class TptsOddil : public TptsObecOddil {
 public:
  TptsOddil(int id, std::string letter, int option_mask = 0) : TptsObecOddil(id, std::move(letter)), mask_(option_mask) {}
  int Mode = 0;
  int ExplicitHeight = 0;
  int Spacing = 2;
  bool IsGroupPart = false;
  // The section's option byte; only the bits the section knows are written.
  void SetOptions(int bits) { options_ = bits; }
  void SetOptionBits(int bits) { options_ = bits; }
  [[nodiscard]] int OptionBits() const override { return options_ & mask_; }
  [[nodiscard]] int Visibility() const { return Mode == 1 || Mode == 2 ? Mode : 0; }
  [[nodiscard]] int WrittenHeight() const;
  [[nodiscard]] const std::vector<std::unique_ptr<TptsObec_Prvek>>& Elements() const { return elements_; }
  TptsObec_Prvek& Append(std::unique_ptr<TptsObec_Prvek> element);
  void WriteItems(std::vector<std::string>& lines) const;

 private:
  int options_ = 0;
  int mask_;
  std::vector<std::unique_ptr<TptsObec_Prvek>> elements_;
};

class TptsOddil_ZacatekSestavy : public TptsOddil {
 public:
  TptsOddil_ZacatekSestavy() : TptsOddil(0, "Z", 0x1) {}
};
class TptsOddil_HlavaStranky : public TptsOddil {
 public:
  TptsOddil_HlavaStranky() : TptsOddil(1, "H", 0x3) {}
};
class TptsOddil_TeloSestavy : public TptsOddil {
 public:
  TptsOddil_TeloSestavy() : TptsOddil(2, "T", 0x1) {}
};
class TptsOddil_KonecSestavy : public TptsOddil {
 public:
  TptsOddil_KonecSestavy() : TptsOddil(3, "K", 0x3) {}
};
class TptsOddil_PataStranky : public TptsOddil {
 public:
  TptsOddil_PataStranky() : TptsOddil(4, "P", 0x1) {}
};

class TptsOddil_Skupina : public TptsObecOddil {
 public:
  // A group keyed by the column of a column-value element.
  explicit TptsOddil_Skupina(const TptsText_Promenna& variable_element);
  explicit TptsOddil_Skupina(std::string column_name);
  void SetOptions(int bits) { options_ = bits; }
  [[nodiscard]] int OptionBits() const override { return options_ & 0x1; }
  [[nodiscard]] const std::string& ColumnName() const { return column_; }
  [[nodiscard]] TptsOddil& Part(bool footer) { return footer ? footer_ : header_; }
  [[nodiscard]] const TptsOddil& Part(bool footer) const { return footer ? footer_ : header_; }

 private:
  std::string column_;
  int options_ = 0;
  TptsOddil header_{0, "S"};
  TptsOddil footer_{0, "U"};
};

// ---- anchors -------------------------------------------------------------------

class TTabulator {
 public:
  TTabulator(int position, std::string name) : Position(position), Name(std::move(name)) {}
  int Position;
  std::string Name;
};

// An anchor error: code 0 a name taken twice in an area, -1 a base name not
// found, -2 no base name given.
class TTabException : public base::TCommonException {
 public:
  TTabException(std::int32_t code, const std::string& message) : TCommonException(code, message) {}
};

// The anchors of the template by area (nullptr: the column anchors).
class TSeznamT {
 public:
  TTabulator& Register(const TptsOblast* area, std::unique_ptr<TTabulator> anchor);
  // nullptr when the area has no anchor of the name.
  [[nodiscard]] TTabulator* Find(const TptsOblast* area, const std::string& name) const;
  // The anchor, or TTabException for an empty or unknown name.
  [[nodiscard]] TTabulator& Get(const TptsOblast* area, const std::string& name) const;

 private:
  std::vector<std::pair<const TptsOblast*, std::unique_ptr<TTabulator>>> anchors_;
  // The anchors by area and name: a form's layout places a thousand
  // elements by some two hundred anchors, and each placement looks its
  // anchors up by name.
  struct AnchorKey {
    const TptsOblast* area;
    std::string_view name;  // the anchor's own Name
    bool operator==(const AnchorKey&) const = default;
  };
  struct AnchorKeyHash {
    std::size_t operator()(const AnchorKey& k) const noexcept;
  };
  std::unordered_map<AnchorKey, TTabulator*, AnchorKeyHash> by_name_;
};

// ---- the template ----------------------------------------------------------------

class TptsSestava : public TptsOblast {
 public:
  explicit TptsSestava(std::string title = {});
  ~TptsSestava() override;
  TptsSestava(const TptsSestava&) = delete;
  TptsSestava& operator=(const TptsSestava&) = delete;

  void SetPageFormat(int orientation, int width, int height, int left_margin, int right_margin, int top_margin,
                     int bottom_margin, int columns, int column_gap);
  void SetOrientation(int orientation) { orientation_ = orientation; }
  void SetMargins(int left, int top, int right, int bottom);
  void SetTitle(const std::string& title) { title_ = title; }
  void SetPageLabel(bool custom, bool print_background, bool placed, int left, int top, int width, int height,
                    const std::string& picture_file);
  void ShiftPageLabel(int dy) { bg_top_ += dy; }
  void SetOrigin(int x, int y);
  [[nodiscard]] std::pair<int, int> GetOrigin() const { return {origin_x_, origin_y_}; }

  // All five sections; charset 1 for a "Fulvia" font (any case), else 238.
  void SetFont(const std::string& name, int size, int unused, int style);
  void AssignFont(const TptsFont& font) override;
  void SetSectionFont(int kind, TptsOddil_Skupina* group, int charset, int style, int size,
                      const std::string& name);

  [[nodiscard]] TptsOddil& Section(int index);
  [[nodiscard]] static int SectionKindOfIndex(int index) { return index >= 1 && index <= 4 ? index : 0; }
  // 0..4 the sections, 5 / 6 the header / footer part of the group,
  // anything else no area (nullptr).
  [[nodiscard]] TptsOddil* SectionByKind(int kind, TptsOddil_Skupina* group);
  [[nodiscard]] TptsOddil& GroupPart(TptsOddil_Skupina& group, bool footer) { return group.Part(footer); }
  void SetSectionOption(int kind, TptsOddil_Skupina* group, int spacing);
  void SetNewBodyOnNewPage() { Section(2).SetOptionBits(1); }
  [[nodiscard]] int RightEdge() const { return page_width_ - right_margin_; }
  [[nodiscard]] int PageWidth() const { return page_width_; }
  [[nodiscard]] int PageHeight() const { return page_height_; }

  TptsOddil_Skupina& AddGroup(std::unique_ptr<TptsOddil_Skupina> group);
  TptsFunkce& AddFunction(std::unique_ptr<TptsFunkce> function);

  // Kind as SectionByKind; 7 gives the column anchors.
  TTabulator& AddAnchor(int position, const std::string& name, TptsOddil_Skupina* group, int kind);
  TTabulator& AddAnchorRelative(const std::string& name, int kind, int offset, const std::string& base_name,
                                TptsOddil_Skupina* group);
  [[nodiscard]] TTabulator* FindAnchor(const TptsOblast* area, const std::string& name) const;

  // Placing hands the element to the template.
  template <class E>
  E& PlaceElement(int kind, const std::string& left_col, const std::string& top_row, const std::string& right_col,
                  const std::string& bottom_row, std::unique_ptr<E> element) {
    return static_cast<E&>(PlaceBetween(Section(kind), left_col, top_row, right_col, bottom_row, std::move(element)));
  }
  template <class E>
  E& PlaceElementAt(int kind, int left, int top, int width, int height, std::unique_ptr<E> element) {
    return static_cast<E&>(PlaceAt(Section(kind), left, top, width, height, std::move(element)));
  }
  template <class E>
  E& PlaceElementInGroup(TptsOddil_Skupina& group, bool footer, const std::string& left_col,
                         const std::string& top_row, const std::string& right_col, const std::string& bottom_row,
                         std::unique_ptr<E> element) {
    return static_cast<E&>(PlaceBetween(group.Part(footer), left_col, top_row, right_col, bottom_row,
                                        std::move(element)));
  }

  // The template's lines in file order (UTF-8).
  [[nodiscard]] std::vector<std::string> WriteAll() const;
  // The lines in Windows-1250, each ended by CR LF.
  void SaveToStream(std::ostream& out) const;
  [[nodiscard]] std::string SaveToBytes() const;

 private:
  TptsObec_Prvek& PlaceBetween(TptsOddil& area, const std::string& left_col, const std::string& top_row,
                               const std::string& right_col, const std::string& bottom_row,
                               std::unique_ptr<TptsObec_Prvek> element);
  TptsObec_Prvek& PlaceAt(TptsOddil& area, int left, int top, int width, int height,
                          std::unique_ptr<TptsObec_Prvek> element);
  TptsObec_Prvek& Adopt(TptsOddil& area, std::unique_ptr<TptsObec_Prvek> element);

  std::string title_;
  int version_[3] = {4, 39, 120};
  int orientation_ = 0, page_width_ = 826, page_height_ = 1169;
  int left_margin_ = 50, right_margin_ = 70, top_margin_ = 50, bottom_margin_ = 70;
  int columns_ = 1, column_gap_ = 0;
  int unit_ = 0;
  int raster_type_ = 0, raster_x_ = 8, raster_y_ = 8, line_pitch_ = 0, char_pitch_ = 1, show_raster_ = 1,
      snap_raster_ = 1;
  bool bg_custom_ = false, bg_print_ = false, bg_placed_ = false;
  int bg_left_ = 0, bg_top_ = 0, bg_width_ = 0, bg_height_ = 0;
  std::string bg_file_;
  std::vector<std::unique_ptr<TptsFunkce>> functions_;
  std::unique_ptr<TptsOddil> sections_[5];
  std::vector<std::unique_ptr<TptsOddil_Skupina>> groups_;
  TSeznamT anchors_;
  int origin_x_ = 0, origin_y_ = 0;
};

}  // namespace pel::printtemplates

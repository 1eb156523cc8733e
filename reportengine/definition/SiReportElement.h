#pragma once
// One element of a report section: a text, data field, label, parameter,
// system value, function, line, frame, ellipse, picture, bar code, drawing
// area or sub-report; it reads and writes itself as one definition line.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/expression/SestCalc.h"

class QPainter;

namespace pel::reportengine {

// The type of a data field, as the data tells it.
enum class TFieldTypeS : int {
  ftsUnknown = 0, ftsString = 1, ftsSmallint = 2, ftsInteger = 3, ftsWord = 4, ftsBoolean = 5,
  ftsFloat = 6, ftsCurrency = 7, ftsBCD = 8, ftsDate = 9, ftsTime = 10, ftsDateTime = 11,
  ftsBytes = 12, ftsVarBytes = 13, ftsAutoInc = 14, ftsBlob = 15, ftsMemo = 16, ftsGraphic = 17, ftsFmtMemo = 18,
  ftsParadoxOle = 19, ftsDBaseOle = 20, ftsTypedBinary = 21, ftsCursor = 22, ftsFixedChar = 23, ftsWideString = 24,
  ftsLargeint = 25, ftsADT = 26, ftsArray = 27, ftsReference = 28, ftsDataSet = 29, ftsOraBlob = 30, ftsOraClob = 31,
  ftsVariant = 32, ftsInterface = 33, ftsIDispatch = 34, ftsGuid = 35, ftsTimeStamp = 36, ftsFMTBcd = 37
};

enum TElementKind : int {
  ekText = 1, ekField = 2, ekFieldLabel = 3, ekParameter = 4, ekSystem = 5, ekFunction = 6,
  ekLine = 7, ekFrame = 8, ekRoundFrame = 9, ekEllipse = 10, ekPicture = 11, ekBarcode = 12,
  ekDrawingArea = 13, ekSubReport = 15
};

// Text flags.
enum : int { tfRichText = 8, tfWordWrap = 16, tfJustify = 32, tfGrows = 64 };
// Element flags.
enum : int {
  efLeft = 1, efTop = 2, efRight = 4, efBottom = 8, efBit4 = 16, efBit5 = 32, efBit6 = 64
};

// What an element asks of the report definition that holds it: the
// definition (reportengine/definition/SestavaTyp.h) answers, and the element
// knows it only through these.
class IElementOwner {
 public:
  virtual ~IElementOwner() = default;
  [[nodiscard]] virtual TFieldTypeS GetFieldDataType(int index) = 0;
  [[nodiscard]] virtual const TPicture* GetFieldPicture(int index) = 0;
  [[nodiscard]] virtual int IndexOfFieldName(const std::string& name) const = 0;
  [[nodiscard]] virtual bool HasField(int index) const = 0;
  [[nodiscard]] virtual std::string GetFieldDescription(int index) const = 0;
  // The text of parameter `index`; nullptr past the parameters.
  [[nodiscard]] virtual const std::string* ParameterOf(int index) const = 0;
  [[nodiscard]] virtual int IndexOfFunctionName(std::string_view name) const = 0;
  // The value text of function `index`; nothing when there is none.
  [[nodiscard]] virtual std::optional<std::string> FunctionValueText(int index) const = 0;
  // Part 0-2 of the version the definition was written in.
  [[nodiscard]] virtual int VersionPart(int part) const = 0;
  [[nodiscard]] virtual double LineHeight() const = 0;
  virtual bool LoadPicture(const std::string& name, TPicture* picture) = 0;
  virtual void DoPaintBox(int index, int width, int height, QPainter& painter) = 0;
};

// Aligned to a cache line, so that what the layout reads of it lies in as few
// lines as its members' order puts it in.
class alignas(64) TSiReportElement {
 public:
  explicit TSiReportElement(IElementOwner* owner);
  ~TSiReportElement();

  // Which run laid the element out last and what that run keeps of it
  // (Layout.cpp): a page places some three hundred elements, each found
  // there without a lookup. Never read outside the layout.
  mutable std::uint64_t layout_run = 0;
  mutable void* layout_held = nullptr;
  int left = 0, top = 0;
  // The numbers an element is placed by lie together, in this order: the
  // layout tells whether an element reads as it did on the page before by
  // comparing them as a few words (Layout.cpp).
  int width = 0, height = 0;
  int kind = 0;
  int alignment = 0;
  int text_flags = 0;
  int angle = 0;
  int pitch = 0;
  int print_event = 0;
  // Then what the layout reads of every element besides, so that an
  // element placed again is read in three cache lines: the picture, the
  // font, the condition, a field's type and value, a caption's text.
  std::unique_ptr<TPicture> picture;
  TFontSpec font;
  std::string condition;
  // The type of the field `value` was last read from, asked with it: what
  // the run lays the cell out by. Empty until a value was read.
  std::optional<TFieldTypeS> value_type;
  TCalcType value;
  std::string text;   // UTF-8
  IElementOwner* owner = nullptr;
  int number = 0;
  int element_flags = 0;
  std::uint32_t line_colour = 0;
  int line_style = 0;
  int line_width = 1;
  std::uint32_t fill_colour = 0xFFFFFF;
  int fill_style = 0;
  int further = 0;
  std::string name;   // at most 32 characters
  std::string picture_file;
  std::string element_name;

  // Reads one element line (the section letter already taken off).
  void ReadElementLine(std::string line);
  // The element as a line starting with the given section letter; empty for
  // kinds that write no line.
  [[nodiscard]] std::string WriteElementLine(std::string_view letter) const;
  [[nodiscard]] std::string GetValueText();
  // The same into `s`, whose storage is reused: a list lays out every cell
  // of every row through here.
  void GetValueTextInto(std::string& s);
  // The same for a field of the given type.
  void GetValueTextInto(std::string& s, TFieldTypeS field_type);
  // The text GetValueTextInto gives, where the element holds it as it is
  // shown (a caption, a field's value, no translator set); none when it is
  // made, or when reading it sets the element's picture. A form's page
  // shows some hundred cells of the same template: the layout compares
  // each with what it last laid out without copying it first. `translating`
  // tells whether a text translator is set.
  [[nodiscard]] const std::string* HeldValueText(TFieldTypeS field_type, bool translating) const {
    if (translating) return nullptr;
    if (kind == ekText) return &text;
    if (kind == ekField) return owner && IsPicture(field_type) ? nullptr : &value.text;
    return nullptr;
  }
  void SetText(std::string_view t) { text = std::string(t); }
  void SetPictureFiles(std::string_view t);
  void SetPicture(const TPicture* p);
  void SetBarcodeText(std::string_view t);
  void SetLineWidth(int w);
  void SetLineStyle(int s);
  // A drawing area: the report paints it into the element's picture.
  void PaintDrawingArea();

  [[nodiscard]] bool IsRichText() const { return text_flags & tfRichText; }
  [[nodiscard]] bool IsWordWrap() const;
  [[nodiscard]] bool IsJustified() const { return text_flags & tfJustify; }
  [[nodiscard]] bool Grows() const { return text_flags & tfGrows; }
  [[nodiscard]] int EffectiveAlignment() const { return IsJustified() ? 3 : alignment; }
  [[nodiscard]] bool IsPicture() const;
  // The same two for a field of the given type.
  // In line: the layout asks them of every cell.
  [[nodiscard]] bool IsWordWrap(TFieldTypeS t) const {
    if (text_flags & tfWordWrap) return true;
    return kind == ekField && owner && (t == TFieldTypeS::ftsMemo || t == TFieldTypeS::ftsFmtMemo);
  }
  [[nodiscard]] bool IsPicture(TFieldTypeS t) const {
    if (kind == ekPicture) return true;
    return kind == ekField && owner &&
           (t == TFieldTypeS::ftsBlob || t == TFieldTypeS::ftsGraphic || t == TFieldTypeS::ftsTypedBinary);
  }
  // A field's type as `value_type` holds it, or else as the data tells it.
  [[nodiscard]] TFieldTypeS FieldType() const { return value_type ? *value_type : DataFieldType(); }
  [[nodiscard]] bool IsTextKind() const { return kind >= 1 && kind <= 6; }
  // Whether what the layout makes of the element follows from its
  // definition alone, the same on every page of a run: a caption, line,
  // frame or ellipse that no field, expression, page number, event or
  // translation decides, and that neither grows nor is turned. Its lines
  // are made once a run and placed again on later pages for as long as the
  // definition reads as it did: a report's events may change it mid-run.
  // `translating` tells whether a text translator is set: the layout asks
  // it of every element of every page.
  [[nodiscard]] bool LaidOutFromDefinitionAlone(bool translating) const {
    switch (kind) {
      case ekText:
        if (translating || Grows() || angle != 0) return false;
        break;
      case ekLine:
      case ekFrame:
      case ekRoundFrame:
      case ekEllipse:
        break;
      default:
        return false;
    }
    return condition.empty() && print_event == 0;
  }

 private:
  // A field's type as the data tells it (ftsUnknown for any other kind).
  [[nodiscard]] TFieldTypeS DataFieldType() const;
};

// The process-wide text-translation hook of the print jobs: answers a
// replacement for a text in a language (empty keeps the text).
class ITextTranslator {
 public:
  virtual ~ITextTranslator() = default;
  virtual std::string Translate(const std::string& text, int language) = 0;
};
void SetTextTranslator(ITextTranslator* translator, int language);
[[nodiscard]] ITextTranslator* TextTranslator();

}  // namespace pel::reportengine

#pragma once
// The PDF library's operations that signing needs, over PoDoFo: open a PDF
// (from a file or from memory, with its open password), draw the visible
// signature box as a resource, create the signature field and save the
// document while the caller's callbacks make the signature of the bytes the
// byte range covers. Every failure is a core::TLitePDFException whose text
// begins with the operation's name ("TLitePDF.LoadFromFile").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/pdfsign/MPdfSigner.h"

namespace pel::reportengine {

using core::TLitePDFException;

// The signing callbacks: the append callback receives the signed bytes
// (in several calls), the finish callback writes the signature into the
// buffer of *count bytes and sets *count to its length (0 = no signature).
using TLitePDFAppendSignatureDataFunc = void (*)(const unsigned char* bytes, unsigned int count, void* user_data);
using TLitePDFFinishSignatureFunc = void (*)(unsigned char* signature, unsigned int* count, void* user_data);

// Annotation flags of the signature's widget.
inline constexpr unsigned kAnnotationHidden = 2;
inline constexpr unsigned kAnnotationPrint = 4;

// A drawing area of a resource (AddResource ... FinishResource), in pixels
// of the area: y grows downwards from its top edge.
class TLitePDFCanvas {
 public:
  // A dotted frame of the given grey (0 black .. 1 white) and line width
  // around the whole area.
  void DottedFrame(double grey, double width);
  // Text whose top-left corner is at (x, y), in a base font ("Helvetica")
  // of the given height.
  void Text(double x, double y, std::string text, std::string font, double height);

  struct Op {
    bool frame = false;
    double x = 0, y = 0, size = 0, grey = 0;
    std::string text, font;
  };
  std::vector<Op> ops;
  double unit_width = 0, unit_height = 0;  // in document units
  int px_width = 0, px_height = 0;
};

class TLitePDF {
 public:
  TLitePDF();
  ~TLitePDF();
  TLitePDF(const TLitePDF&) = delete;
  TLitePDF& operator=(const TLitePDF&) = delete;

  // 1 millimetres (the default) ... 8 thousandths of an inch.
  [[nodiscard]] unsigned GetUnit() const;
  [[nodiscard]] double MMToUnit(double mm) const;

  void LoadFromFile(const std::string& file_name, const std::string& password, bool load_completely,
                    bool for_update);
  void LoadFromData(const std::uint8_t* data, std::size_t length, const std::string& password, bool for_update);
  bool Close();
  [[nodiscard]] int GetPageCount() const;

  // A drawing area of width x height document units shown as px_width x
  // px_height pixels; the returned canvas belongs to this object.
  TLitePDFCanvas* AddResource(unsigned width, unsigned height, int px_width, int px_height, unsigned draw_flags);
  // The resource's identifier (nonzero).
  unsigned FinishResource(TLitePDFCanvas* canvas);

  // A signature field with a widget on the page; left/top/width/height in
  // document units from the page's top-left corner. Gives its index.
  unsigned CreateSignature(const std::string& name, int annotation_page, int left, int top, int width, int height,
                           unsigned annotation_flags);
  void SetSignatureDate(unsigned index, std::int64_t unix_seconds);
  void SetSignatureReason(unsigned index, const std::string& reason);
  void SetSignatureAppearance(unsigned index, int appearance_type, unsigned resource, int offset_x, int offset_y);
  // Bytes reserved in the file for the signature.
  void SetSignatureSize(unsigned bytes);
  [[nodiscard]] unsigned GetSignatureSize() const { return signature_size_; }

  // Writes the signed document. The file is written only once the
  // signature is in place, through a temporary file renamed over the target.
  void SaveToFileWithSignManual(const std::string& file_name, unsigned signature_index,
                                TLitePDFAppendSignatureDataFunc append, TLitePDFFinishSignatureFunc finish,
                                void* user_data);
  // The signed document into `out`; false (no exception) when it could not
  // be made, `out` is then empty.
  bool SaveToDataWithSignManual(unsigned signature_index, TLitePDFAppendSignatureDataFunc append,
                                TLitePDFFinishSignatureFunc finish, void* user_data, std::vector<std::uint8_t>& out);

 private:
  struct Impl;
  std::vector<std::uint8_t> SignedBytes(const char* operation, unsigned signature_index,
                                        TLitePDFAppendSignatureDataFunc append, TLitePDFFinishSignatureFunc finish,
                                        void* user_data);
  std::unique_ptr<Impl> impl_;
  unsigned unit_ = 1;
  unsigned signature_size_ = 0;
};

}  // namespace pel::reportengine

#include "reportengine/pdfsign/TLitePDF.h"

#include <podofo/podofo.h>

#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/files/shared_file.h"
#include "reportengine/output/PdfAes256.h"

namespace pel::reportengine {

namespace pdf = PoDoFo;

namespace {

// Millimetres in each document unit 1..8.
constexpr double kUnitPerMM[] = {1, 10, 100, 1000, 0.03937007874015748, 0.3937007874015748, 3.937007874015748,
                                 39.37007874015748};
constexpr double kPointsPerMM = 72.0 / 25.4;
// An error of our own (not the PDF library's) carries this code.
constexpr unsigned long kBindingError = 87;

std::string op_name(const char* operation) { return std::string("TLitePDF.") + operation; }

[[noreturn]] void fail(const char* operation, unsigned long code, const std::string& text) {
  throw TLitePDFException(code, op_name(operation) + ": " + text);
}

[[noreturn]] void fail_call(const char* operation) {
  throw TLitePDFException(kBindingError, "Chyba volání fce '" + op_name(operation) + "'");
}

void check(const char* operation, bool condition, const char* text) {
  if (!condition) fail(operation, kBindingError, std::string("Assertion '") + text + "' failed");
}

// Runs a PDF library call and turns its errors into TLitePDFException.
template <typename F>
auto guarded(const char* operation, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const pdf::PdfError& e) {
    const char* message = pdf::PdfError::ErrorMessage(e.GetError());
    if (message == nullptr || *message == '\0') message = pdf::PdfError::ErrorName(e.GetError());
    if (message == nullptr || *message == '\0') fail_call(operation);
    fail(operation, static_cast<unsigned long>(e.GetError()), message);
  } catch (const std::bad_alloc&) {
    fail(operation, kBindingError, "Nedostatek paměti");
  }
}

// The protection of an encrypted document as it was opened; the signed
// document is written under it again.
struct Protection {
  std::string password;
  int permissions = 0;
};

// Rewritten, a protected document would otherwise open without its
// password. It is enciphered by our own AES-256 writer, whatever it was
// opened with: the library's own encryption draws the file's key from
// rand() seeded with the clock, so anyone who knows when a file was signed
// (its signature says so) could find the key without the password, and it
// writes a random entry that happens to begin with a byte-order mark as a
// text, two bytes short, which no reader opens. No password opens the file
// as its owner: the one who opens it never gets the owner's rights.
// The strings and streams are enciphered in place, so the document is
// written so once.
void write_protected(pdf::PdfMemDocument& doc, pdf::PdfOutputDevice& device, const Protection& p) {
  doc.EmbedSubsetFonts();
  // The dictionary the file was opened with goes; the writer names the new
  // one in the trailer it writes.
  const pdf::PdfObject* opened_with = doc.GetTrailer()->GetDictionary().GetKey(pdf::PdfName("Encrypt"));
  if (opened_with != nullptr && opened_with->IsReference())
    std::unique_ptr<pdf::PdfObject>(doc.GetObjects().RemoveObject(opened_with->GetReference())).reset();
  PdfEncryptedWriter writer(&doc.GetObjects(), doc.GetTrailer());
  EncryptPdfAes256(doc, writer, p.password, std::string(), p.permissions);
  // AES-256 asks for PDF 1.7 (extension level 8).
  writer.SetPdfVersion(pdf::ePdfVersion_1_7);
  writer.SetWriteMode(doc.GetWriteMode());
  writer.Write(&device);
}

pdf::PdfString utf8(const std::string& text) {
  return pdf::PdfString(reinterpret_cast<const pdf::pdf_utf8*>(text.c_str()));
}

}  // namespace

void TLitePDFCanvas::DottedFrame(double grey, double width) {
  Op op;
  op.frame = true;
  op.grey = grey;
  op.size = width;
  ops.push_back(std::move(op));
}

void TLitePDFCanvas::Text(double x, double y, std::string text, std::string font, double height) {
  Op op;
  op.x = x;
  op.y = y;
  op.size = height;
  op.text = std::move(text);
  op.font = std::move(font);
  ops.push_back(std::move(op));
}

struct TLitePDF::Impl {
  struct Signature {
    pdf::PdfAnnotation* widget = nullptr;
    std::unique_ptr<pdf::PdfSignatureField> field;
  };
  std::unique_ptr<pdf::PdfMemDocument> doc;
  std::optional<Protection> protection;
  std::vector<std::unique_ptr<TLitePDFCanvas>> canvases;
  std::vector<std::unique_ptr<pdf::PdfXObject>> resources;
  std::vector<Signature> signatures;
  bool enciphered = false;

  pdf::PdfMemDocument& open(const char* operation) {
    check(operation, doc != nullptr, "document is open");
    return *doc;
  }
};

TLitePDF::TLitePDF() : impl_(std::make_unique<Impl>()) {
  // The library's own diagnostics go to the standard output; its errors
  // reach the caller as exceptions instead.
  pdf::PdfError::EnableDebug(false);
  pdf::PdfError::EnableLogging(false);
}
TLitePDF::~TLitePDF() = default;

unsigned TLitePDF::GetUnit() const {
  if (unit_ < 1 || unit_ > 8) fail_call("GetUnit");
  return unit_;
}

double TLitePDF::MMToUnit(double mm) const { return mm * kUnitPerMM[GetUnit() - 1]; }

namespace {

// Opens with the password when the document asks for one; an unencrypted
// document ignores it.
template <typename Load>
void load_with_password(const char* operation, pdf::PdfMemDocument& doc, const std::string& password, Load&& load) {
  guarded(operation, [&] {
    try {
      load();
    } catch (const pdf::PdfError& e) {
      if (e.GetError() != pdf::ePdfError_InvalidPassword) throw;
      doc.SetPassword(password);
    }
  });
}

// The library leaves the AES padding on every decrypted string (a title
// "Mzdová účetní" comes back with four bytes 04 behind it); the padding
// is one to sixteen bytes of its own length, so it is taken off here.
pdf::PdfString without_aes_padding(const pdf::PdfString& s) {
  const pdf::pdf_long length = s.GetLength();
  if (length <= 0) return s;
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.GetString());
  const unsigned pad = bytes[length - 1];
  if (pad < 1 || pad > 16 || pad > length) return s;
  for (pdf::pdf_long i = length - pad; i < length; ++i)
    if (bytes[i] != pad) return s;
  const pdf::pdf_long kept = length - pad;
  if (s.IsUnicode()) {
    std::vector<pdf::pdf_utf16be> chars(static_cast<std::size_t>(kept / 2) + 1, 0);
    std::memcpy(chars.data(), bytes, static_cast<std::size_t>(kept / 2) * 2);
    return pdf::PdfString(chars.data(), kept / 2);
  }
  return pdf::PdfString(reinterpret_cast<const char*>(bytes), kept, s.IsHex());
}

void strip_padding(pdf::PdfObject& o) {
  if (o.IsString() || o.IsHexString()) {
    o = pdf::PdfObject(without_aes_padding(o.GetString()));
  } else if (o.IsArray()) {
    for (pdf::PdfObject& item : o.GetArray()) strip_padding(item);
  } else if (o.IsDictionary()) {
    for (auto& [key, value] : o.GetDictionary().GetKeys()) {
      (void)key;
      strip_padding(*value);
    }
  }
}

// An encrypted document is read whole while its own key still decrypts it
// (the library reads streams on demand, and after a change of the
// encryption it would read them under the new key).
std::optional<Protection> take_protection(pdf::PdfMemDocument& doc, const std::string& password) {
  const pdf::PdfEncrypt* encrypt = doc.GetEncrypt();
  if (encrypt == nullptr) return std::nullopt;
  Protection p;
  p.password = password;
  p.permissions = encrypt->GetPValue();
  const pdf::PdfEncrypt::EPdfEncryptAlgorithm algorithm = encrypt->GetEncryptAlgorithm();
  const bool aes = algorithm == pdf::PdfEncrypt::ePdfEncryptAlgorithm_AESV2 ||
                   algorithm == pdf::PdfEncrypt::ePdfEncryptAlgorithm_AESV3 ||
                   algorithm == pdf::PdfEncrypt::ePdfEncryptAlgorithm_AESV3R6;
  const pdf::PdfObject* encrypt_dictionary = doc.GetTrailer()->GetDictionary().GetKey(pdf::PdfName("Encrypt"));
  const pdf::PdfReference encrypt_reference =
      encrypt_dictionary && encrypt_dictionary->IsReference() ? encrypt_dictionary->GetReference() : pdf::PdfReference();
  for (pdf::PdfObject* o : doc.GetObjects()) {
    if (o->HasStream()) (void)o->GetStream();
    // The encryption dictionary's own strings were never encrypted.
    if (aes && o->Reference() != encrypt_reference) strip_padding(*o);
  }
  return p;
}

}  // namespace

void TLitePDF::LoadFromFile(const std::string& file_name, const std::string& password, bool /*load_completely*/,
                            bool for_update) {
  check("LoadFromFile", !file_name.empty(), "fileName <> ''");
  Close();
  auto doc = std::make_unique<pdf::PdfMemDocument>();
  load_with_password("LoadFromFile", *doc, password, [&] { doc->Load(file_name.c_str(), for_update); });
  impl_->protection = guarded("LoadFromFile", [&] { return take_protection(*doc, password); });
  impl_->doc = std::move(doc);
}

void TLitePDF::LoadFromData(const std::uint8_t* data, std::size_t length, const std::string& password,
                            bool for_update) {
  check("LoadFromData", data != nullptr, "data <> nil");
  check("LoadFromData", length <= 0x7fffffffu, "dataLength fits");
  Close();
  auto doc = std::make_unique<pdf::PdfMemDocument>();
  load_with_password("LoadFromData", *doc, password, [&] {
    doc->LoadFromBuffer(reinterpret_cast<const char*>(data), static_cast<long>(length), for_update);
  });
  impl_->protection = guarded("LoadFromData", [&] { return take_protection(*doc, password); });
  impl_->doc = std::move(doc);
}

bool TLitePDF::Close() {
  impl_->signatures.clear();
  impl_->resources.clear();
  impl_->canvases.clear();
  impl_->doc.reset();
  impl_->protection.reset();
  impl_->enciphered = false;
  return true;
}

int TLitePDF::GetPageCount() const {
  return guarded("GetPageCount", [&] { return impl_->open("GetPageCount").GetPageCount(); });
}

TLitePDFCanvas* TLitePDF::AddResource(unsigned width, unsigned height, int px_width, int px_height,
                                      unsigned /*draw_flags*/) {
  check("AddResource", width > 0 && height > 0 && px_width > 0 && px_height > 0, "size > 0");
  (void)impl_->open("AddResource");
  auto canvas = std::make_unique<TLitePDFCanvas>();
  canvas->unit_width = width;
  canvas->unit_height = height;
  canvas->px_width = px_width;
  canvas->px_height = px_height;
  impl_->canvases.push_back(std::move(canvas));
  return impl_->canvases.back().get();
}

unsigned TLitePDF::FinishResource(TLitePDFCanvas* canvas) {
  check("FinishResource", canvas != nullptr, "dc <> 0");
  pdf::PdfMemDocument& doc = impl_->open("FinishResource");
  const double per_unit = kPointsPerMM / MMToUnit(1);
  const double w = canvas->unit_width * per_unit;
  const double h = canvas->unit_height * per_unit;
  const double sx = w / canvas->px_width;
  const double sy = h / canvas->px_height;
  return guarded("FinishResource", [&] {
    auto xobject = std::make_unique<pdf::PdfXObject>(pdf::PdfRect(0, 0, w, h), &doc);
    pdf::PdfPainter painter;
    painter.SetPage(xobject.get());
    for (const TLitePDFCanvas::Op& op : canvas->ops) {
      if (op.frame) {
        const double line = op.size * sx;
        painter.SetStrokingGray(op.grey);
        painter.SetStrokeWidth(line);
        painter.SetStrokeStyle(pdf::ePdfStrokeStyle_Dot);
        painter.Rectangle(line / 2, line / 2, w - line, h - line);
        painter.Stroke();
      } else {
        pdf::PdfFont* font = doc.CreateFont(op.font.c_str(), false, false, false,
                                            pdf::PdfEncodingFactory::GlobalWin1250EncodingInstance(),
                                            pdf::PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        if (font == nullptr) fail_call("FinishResource");
        font->SetFontSize(static_cast<float>(op.size * sy));
        painter.SetFont(font);
        painter.SetColor(0, 0, 0);
        const double baseline = h - op.y * sy - font->GetFontMetrics()->GetAscent();
        painter.DrawText(op.x * sx, baseline, utf8(op.text));
      }
    }
    painter.FinishPage();
    impl_->resources.push_back(std::move(xobject));
    return static_cast<unsigned>(impl_->resources.size());
  });
}

unsigned TLitePDF::CreateSignature(const std::string& name, int annotation_page, int left, int top, int width,
                                   int height, unsigned annotation_flags) {
  pdf::PdfMemDocument& doc = impl_->open("CreateSignature");
  return guarded("CreateSignature", [&] {
    check("CreateSignature", annotation_page >= 0 && annotation_page < doc.GetPageCount(), "page in range");
    pdf::PdfPage* page = doc.GetPage(annotation_page);
    const double per_unit = kPointsPerMM / MMToUnit(1);
    const pdf::PdfRect media = page->GetMediaBox();
    const double x = media.GetLeft() + left * per_unit;
    const double h = height * per_unit;
    const double y = media.GetBottom() + media.GetHeight() - top * per_unit - h;
    const pdf::PdfRect rect(x, y, width * per_unit, h);

    pdf::PdfAcroForm* form = doc.GetAcroForm(pdf::ePdfCreateObject);
    // Readers must keep the signed appearance, not rebuild the fields.
    form->GetObject()->GetDictionary().AddKey(pdf::PdfName("SigFlags"), pdf::PdfObject(static_cast<pdf::pdf_int64>(3)));
    form->SetNeedAppearances(false);

    Impl::Signature sig;
    sig.widget = page->CreateAnnotation(pdf::ePdfAnnotation_Widget, rect);
    sig.widget->SetFlags(annotation_flags);
    sig.field = std::make_unique<pdf::PdfSignatureField>(sig.widget, form, &doc);
    sig.field->SetFieldName(utf8(name));
    impl_->signatures.push_back(std::move(sig));
    return static_cast<unsigned>(impl_->signatures.size() - 1);
  });
}

void TLitePDF::SetSignatureDate(unsigned index, std::int64_t unix_seconds) {
  check("SetSignatureDate", index < impl_->signatures.size(), "index valid");
  guarded("SetSignatureDate", [&] {
    impl_->signatures[index].field->SetSignatureDate(pdf::PdfDate(static_cast<std::time_t>(unix_seconds)));
  });
}

void TLitePDF::SetSignatureReason(unsigned index, const std::string& reason) {
  check("SetSignatureReason", index < impl_->signatures.size(), "index valid");
  guarded("SetSignatureReason", [&] { impl_->signatures[index].field->SetSignatureReason(utf8(reason)); });
}

void TLitePDF::SetSignatureAppearance(unsigned index, int appearance_type, unsigned resource, int /*offset_x*/,
                                      int /*offset_y*/) {
  check("SetSignatureAppearance", index < impl_->signatures.size(), "index valid");
  check("SetSignatureAppearance", resource >= 1 && resource <= impl_->resources.size(), "resource valid");
  check("SetSignatureAppearance", appearance_type == 0, "normal appearance");
  guarded("SetSignatureAppearance", [&] {
    impl_->signatures[index].field->SetAppearanceStream(impl_->resources[resource - 1].get());
  });
}

void TLitePDF::SetSignatureSize(unsigned bytes) {
  check("SetSignatureSize", bytes > 0, "size > 0");
  signature_size_ = bytes;
}

std::vector<std::uint8_t> TLitePDF::SignedBytes(const char* operation, unsigned signature_index,
                                                TLitePDFAppendSignatureDataFunc append,
                                                TLitePDFFinishSignatureFunc finish, void* user_data) {
  check(operation, append != nullptr && finish != nullptr, "callbacks set");
  check(operation, signature_index < impl_->signatures.size(), "index valid");
  check(operation, signature_size_ > 0, "signature size set");
  pdf::PdfMemDocument& doc = impl_->open(operation);
  return guarded(operation, [&] {
    pdf::PdfRefCountedBuffer buffer;
    pdf::PdfOutputDevice device(&buffer);
    pdf::PdfSignOutputDevice signer(&device);
    signer.SetSignatureSize(signature_size_);
    impl_->signatures[signature_index].field->SetSignature(*signer.GetSignatureBeacon());
    if (const auto& p = impl_->protection) {
      check(operation, !impl_->enciphered, "document written once");
      impl_->enciphered = true;
      write_protected(doc, signer, *p);
    } else {
      doc.Write(&signer);
    }
    if (!signer.HasSignaturePosition()) fail(operation, kBindingError, "Místo pro podpis nebylo nalezeno");
    signer.AdjustByteRange();
    signer.Seek(0);
    std::vector<char> chunk(65536);
    for (;;) {
      const std::size_t n = signer.ReadForSignature(chunk.data(), chunk.size());
      if (n == 0) break;
      append(reinterpret_cast<const unsigned char*>(chunk.data()), static_cast<unsigned>(n), user_data);
    }
    std::vector<unsigned char> signature(signature_size_);
    unsigned count = signature_size_;
    finish(signature.data(), &count, user_data);
    // A signature that did not fit is reported by the callback; the file is
    // never written with an empty or cut signature.
    if (count == 0 || count > signature_size_) fail(operation, kBindingError, "Podpis nebyl vytvořen");
    signer.SetSignature(pdf::PdfData(reinterpret_cast<const char*>(signature.data()), count));
    signer.Flush();
    const auto* begin = reinterpret_cast<const std::uint8_t*>(buffer.GetBuffer());
    return std::vector<std::uint8_t>(begin, begin + device.GetLength());
  });
}

void TLitePDF::SaveToFileWithSignManual(const std::string& file_name, unsigned signature_index,
                                        TLitePDFAppendSignatureDataFunc append, TLitePDFFinishSignatureFunc finish,
                                        void* user_data) {
  check("SaveToFileWithSignManual", !file_name.empty(), "fileName <> ''");
  const std::vector<std::uint8_t> bytes =
      SignedBytes("SaveToFileWithSignManual", signature_index, append, finish, user_data);
  std::string why;
  if (!platform::write_file_atomically(file_name, bytes, &why))
    fail("SaveToFileWithSignManual", kBindingError, why);
}

bool TLitePDF::SaveToDataWithSignManual(unsigned signature_index, TLitePDFAppendSignatureDataFunc append,
                                        TLitePDFFinishSignatureFunc finish, void* user_data,
                                        std::vector<std::uint8_t>& out) {
  out.clear();
  try {
    out = SignedBytes("SaveToDataWithSignManual", signature_index, append, finish, user_data);
    return true;
  } catch (const TLitePDFException&) {
    return false;
  }
}

}  // namespace pel::reportengine

// libharu loaded the first time a PDF is drawn rather than at every start:
// few sessions print to a PDF file, and loading it with the libraries it
// needs (libpng, zlib) was a third of a short session's start-up. The
// functions the PDF printer calls are defined here and forward to it; one
// it calls that is missing here fails the link.
#include <dlfcn.h>
#include <hpdf.h>

#include <stdexcept>
#include <string>

namespace kav {
namespace {

struct Haru {
  decltype(&HPDF_New) newDoc;
  decltype(&HPDF_Free) free;
  decltype(&HPDF_SetCompressionMode) setCompressionMode;
  decltype(&HPDF_SetInfoAttr) setInfoAttr;
  decltype(&HPDF_GetFont) getFont;
  decltype(&HPDF_AddPage) addPage;
  decltype(&HPDF_Page_SetWidth) pageSetWidth;
  decltype(&HPDF_Page_SetHeight) pageSetHeight;
  decltype(&HPDF_Page_BeginText) pageBeginText;
  decltype(&HPDF_Page_SetFontAndSize) pageSetFontAndSize;
  decltype(&HPDF_Page_TextOut) pageTextOut;
  decltype(&HPDF_Page_EndText) pageEndText;
  decltype(&HPDF_SaveToStream) saveToStream;
  decltype(&HPDF_ReadFromStream) readFromStream;
};

template <typename Function>
Function symbol(void* library, const char* name) {
  void* address = dlsym(library, name);
  if (!address) throw std::runtime_error(std::string("the PDF library has no ") + name);
  return reinterpret_cast<Function>(address);
}

Haru load() {
  void* library = dlopen(KAVELTO_HPDF_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) throw std::runtime_error(std::string("the PDF library could not be loaded: ") + dlerror());
#define KAVELTO_HARU(name) symbol<decltype(&name)>(library, #name)
  return Haru{KAVELTO_HARU(HPDF_New),           KAVELTO_HARU(HPDF_Free),
              KAVELTO_HARU(HPDF_SetCompressionMode), KAVELTO_HARU(HPDF_SetInfoAttr),
              KAVELTO_HARU(HPDF_GetFont),       KAVELTO_HARU(HPDF_AddPage),
              KAVELTO_HARU(HPDF_Page_SetWidth), KAVELTO_HARU(HPDF_Page_SetHeight),
              KAVELTO_HARU(HPDF_Page_BeginText),
              KAVELTO_HARU(HPDF_Page_SetFontAndSize), KAVELTO_HARU(HPDF_Page_TextOut),
              KAVELTO_HARU(HPDF_Page_EndText),  KAVELTO_HARU(HPDF_SaveToStream),
              KAVELTO_HARU(HPDF_ReadFromStream)};
#undef KAVELTO_HARU
}

// Loaded once and kept to the end of the process, as a linked library is;
// a failed load is tried again at the next printout.
const Haru& haru() {
  static const Haru functions = load();
  return functions;
}

}  // namespace
}  // namespace kav

extern "C" {

HPDF_Doc HPDF_New(HPDF_Error_Handler handler, void* data) { return kav::haru().newDoc(handler, data); }
void HPDF_Free(HPDF_Doc pdf) { kav::haru().free(pdf); }
HPDF_STATUS HPDF_SetCompressionMode(HPDF_Doc pdf, HPDF_UINT mode) {
  return kav::haru().setCompressionMode(pdf, mode);
}
HPDF_STATUS HPDF_SetInfoAttr(HPDF_Doc pdf, HPDF_InfoType type, const char* value) {
  return kav::haru().setInfoAttr(pdf, type, value);
}
HPDF_Font HPDF_GetFont(HPDF_Doc pdf, const char* font, const char* encoding) {
  return kav::haru().getFont(pdf, font, encoding);
}
HPDF_Page HPDF_AddPage(HPDF_Doc pdf) { return kav::haru().addPage(pdf); }
HPDF_STATUS HPDF_Page_SetWidth(HPDF_Page page, HPDF_REAL value) { return kav::haru().pageSetWidth(page, value); }
HPDF_STATUS HPDF_Page_SetHeight(HPDF_Page page, HPDF_REAL value) { return kav::haru().pageSetHeight(page, value); }
HPDF_STATUS HPDF_Page_BeginText(HPDF_Page page) { return kav::haru().pageBeginText(page); }
HPDF_STATUS HPDF_Page_SetFontAndSize(HPDF_Page page, HPDF_Font font, HPDF_REAL size) {
  return kav::haru().pageSetFontAndSize(page, font, size);
}
HPDF_STATUS HPDF_Page_TextOut(HPDF_Page page, HPDF_REAL x, HPDF_REAL y, const char* text) {
  return kav::haru().pageTextOut(page, x, y, text);
}
HPDF_STATUS HPDF_Page_EndText(HPDF_Page page) { return kav::haru().pageEndText(page); }
HPDF_STATUS HPDF_SaveToStream(HPDF_Doc pdf) { return kav::haru().saveToStream(pdf); }
HPDF_STATUS HPDF_ReadFromStream(HPDF_Doc pdf, HPDF_BYTE* buffer, HPDF_UINT32* size) {
  return kav::haru().readFromStream(pdf, buffer, size);
}

}  // extern "C"

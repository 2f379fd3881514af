// libharu, which draws the PDF printouts, loaded on demand (see
// foundation/library_on_demand.h): with libpng and zlib it was a third of a
// short session's start-up. Every function the PDF printer calls is here;
// one that is missing fails the link.
#include <hpdf.h>

#include "foundation/library_on_demand.h"

#define HARU(name) KAVELTO_ON_DEMAND(KAVELTO_HPDF_SONAME, "the PDF library", name)

extern "C" {

HPDF_Doc HPDF_New(HPDF_Error_Handler handler, void* data) { return HARU(HPDF_New)(handler, data); }
void HPDF_Free(HPDF_Doc pdf) { HARU(HPDF_Free)(pdf); }
HPDF_STATUS HPDF_SetCompressionMode(HPDF_Doc pdf, HPDF_UINT mode) {
  return HARU(HPDF_SetCompressionMode)(pdf, mode);
}
HPDF_STATUS HPDF_SetInfoAttr(HPDF_Doc pdf, HPDF_InfoType type, const char* value) {
  return HARU(HPDF_SetInfoAttr)(pdf, type, value);
}
HPDF_Font HPDF_GetFont(HPDF_Doc pdf, const char* font, const char* encoding) {
  return HARU(HPDF_GetFont)(pdf, font, encoding);
}
HPDF_Page HPDF_AddPage(HPDF_Doc pdf) { return HARU(HPDF_AddPage)(pdf); }
HPDF_STATUS HPDF_Page_SetWidth(HPDF_Page page, HPDF_REAL value) { return HARU(HPDF_Page_SetWidth)(page, value); }
HPDF_STATUS HPDF_Page_SetHeight(HPDF_Page page, HPDF_REAL value) { return HARU(HPDF_Page_SetHeight)(page, value); }
HPDF_STATUS HPDF_Page_BeginText(HPDF_Page page) { return HARU(HPDF_Page_BeginText)(page); }
HPDF_STATUS HPDF_Page_SetFontAndSize(HPDF_Page page, HPDF_Font font, HPDF_REAL size) {
  return HARU(HPDF_Page_SetFontAndSize)(page, font, size);
}
HPDF_STATUS HPDF_Page_TextOut(HPDF_Page page, HPDF_REAL x, HPDF_REAL y, const char* text) {
  return HARU(HPDF_Page_TextOut)(page, x, y, text);
}
HPDF_STATUS HPDF_Page_EndText(HPDF_Page page) { return HARU(HPDF_Page_EndText)(page); }
HPDF_STATUS HPDF_SaveToStream(HPDF_Doc pdf) { return HARU(HPDF_SaveToStream)(pdf); }
HPDF_STATUS HPDF_ReadFromStream(HPDF_Doc pdf, HPDF_BYTE* buffer, HPDF_UINT32* size) {
  return HARU(HPDF_ReadFromStream)(pdf, buffer, size);
}

}  // extern "C"

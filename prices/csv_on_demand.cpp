// libcsv, which reads the price files, loaded on demand (see
// foundation/library_on_demand.h): only `kavelto prices` reads CSV, and
// every other start would pay for loading it. Every function the price
// file calls is here; one that is missing fails the link.
#include <csv.h>

#include "foundation/library_on_demand.h"

#define CSV(name) KAVELTO_ON_DEMAND(KAVELTO_CSV_SONAME, "the CSV library", name)

extern "C" {

int csv_init(struct csv_parser* p, unsigned char options) { return CSV(csv_init)(p, options); }
int csv_fini(struct csv_parser* p, void (*cb1)(void*, size_t, void*), void (*cb2)(int, void*), void* data) {
  return CSV(csv_fini)(p, cb1, cb2, data);
}
void csv_free(struct csv_parser* p) { CSV(csv_free)(p); }
int csv_error(struct csv_parser* p) { return CSV(csv_error)(p); }
char* csv_strerror(int error) { return CSV(csv_strerror)(error); }
size_t csv_parse(struct csv_parser* p, const void* s, size_t len, void (*cb1)(void*, size_t, void*),
                 void (*cb2)(int, void*), void* data) {
  return CSV(csv_parse)(p, s, len, cb1, cb2, data);
}

}  // extern "C"

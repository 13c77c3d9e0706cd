#ifndef KINSPAN_TESTS_SUPPORT_SYNTHETIC_GEDCOM_H_
#define KINSPAN_TESTS_SUPPORT_SYNTHETIC_GEDCOM_H_

#include <ostream>

#include "import/paf_families.h"

namespace kinspan {

// Writes the families as a UTF-8 GEDCOM 5.5.1 file: individual n is
// @I<n>@ and marriage n is @F<n>@, so an import keeps the RINs. Each
// person gets a birth place chosen by RIN from a small table, and each
// marriage a date and a place, so the file carries the texts a real one
// does; the same families always give the same bytes.
void WriteSyntheticGedcom(const PafFamilies& families, std::ostream& out);

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_SYNTHETIC_GEDCOM_H_

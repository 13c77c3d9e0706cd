#ifndef KINSPAN_TESTS_SUPPORT_DATABASE_FORM_H_
#define KINSPAN_TESTS_SUPPORT_DATABASE_FORM_H_

#include <memory>
#include <string>

#include "database/family_form.h"
#include "host/file_system.h"

namespace kinspan {

// The form of the database in `directory` (with its final separator) as
// a report reads it: the three files read whole and decoded, with no look
// at the directory or the counts, so a damaged database gives its form
// too. Fails the running test, and gives an empty form, when the files
// cannot be read.
std::shared_ptr<const FamilyForm> FormOf(FileSystem& files, const std::string& directory);

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_DATABASE_FORM_H_

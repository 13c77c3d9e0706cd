/*
 * Decodes a snapshot of the database files into a form held by a shared pointer.
 */
#include "tests/support/database_form.h"

#include <gtest/gtest.h>

#include "database/database_snapshot.h"

namespace kinspan {

std::shared_ptr<const FamilyForm> FormOf(FileSystem& files, const std::string& directory) {
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  const Status taken = DatabaseSnapshot::Take(files, directory, &snapshot);
  // EXPECT_TRUE, because ASSERT_TRUE cannot stand in a function that returns a value.
  EXPECT_TRUE(taken.ok()) << taken.message();
  if (!taken.ok()) return std::make_shared<const FamilyForm>();
  return std::make_shared<const FamilyForm>(DecodeFamilyForm(*snapshot));
}

}  // namespace kinspan

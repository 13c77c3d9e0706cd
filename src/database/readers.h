#ifndef KINSPAN_DATABASE_READERS_H_
#define KINSPAN_DATABASE_READERS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "database/records.h"
#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

inline constexpr char kNameFile[] = "NAME2.DAT";
inline constexpr char kIndividualFile[] = "INDIV2.DAT";
inline constexpr char kMarriageFile[] = "MARR2.DAT";

// The database readers. `directory` is the database directory with its
// final backslash; the file name is appended to it as it stands. Every
// call opens its file, reads one record per step and closes it again, so
// no database file stays open between calls and nothing is cached.
//
// Item n of a file is the record after the header, at byte n x size. A
// number below 1 (a negative one is a 16-bit pattern from 32768 up), a
// record past the end of the file, or a file that is missing or cannot be
// read gives an all-zero record, in which every link reads as none, and
// the caller carries on. The Try forms also return the reason.
//
// The program itself reads a database through its FamilyForm, which
// answers as these do; they serve the tests that hold the form to the
// files, and whatever looks at the files themselves.

IndividualRecord ReadIndividual(FileSystem& files, const std::string& directory,
                                std::int32_t rin);
MarriageRecord ReadMarriage(FileSystem& files, const std::string& directory,
                            std::int32_t number);
// The node's text with the blanks at its end removed; "" for number 0.
std::string ReadName(FileSystem& files, const std::string& directory, std::int32_t number);

Status TryReadIndividual(FileSystem& files, const std::string& directory, std::int32_t rin,
                         IndividualRecord* record);
Status TryReadMarriage(FileSystem& files, const std::string& directory, std::int32_t number,
                       MarriageRecord* record);
Status TryReadNameRecord(FileSystem& files, const std::string& directory, std::int32_t number,
                         NameRecord* record);

// The number of the node whose text equals `wanted` regardless of letter
// case (trailing blanks count), walking the tree from node 1; 0 when there
// is none. Of two equal nodes, the one nearer the root is found. A link to
// a node already visited (a damaged, cyclic tree), a negative link or an
// unreadable node ends the walk as not found. Writes nothing to the screen.
std::int16_t LookUpName(FileSystem& files, const std::string& directory, std::string_view wanted);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_READERS_H_

#pragma once

#include <string>

#include "platform/files/Status.h"
#include "platform/files/posix/FileDescriptor.h"

// Where the results' name leads: the folder and the name in it that is no link, found one name
// at a time from folders held open, so that every rule below is checked on exactly what is then
// used, whatever another user renames meanwhile. The last name need not exist.
//
// The links are held to two rules:
// - at the results name, a link and every link in the chain it resolves through is followed only
//   when it belongs to this user or to the system administrator: a link of anyone else there may
//   have been planted to make this user write over a file of theirs;
// - on the way to the results' folder, a link is followed only where the system's protection of
//   shared folders would follow it for this user, whatever the system's own setting: a link in a
//   folder that is sticky and writable by everyone (such as /tmp) is refused unless it belongs to
//   this user or to the folder's owner.
// At most 40 links are followed, as the system does; a loop ends there.
struct LinkEnd {
  // Held open for finding names only (O_PATH), as is the file.
  FileDescriptor folder;
  std::string name;
  // What the name holds now, no link; not open when there is nothing of that name.
  FileDescriptor file;
};
Status FollowLinks(const std::string& path, LinkEnd& end);

#pragma once

#include <string>

#include "platform/files/Status.h"

// The path a name leads to, every symbolic link on the way followed as the system follows it,
// so that what is left names no link; the path need not exist to its end.
//
// A link is followed only where the system's protection of shared folders would follow it for
// this user, whatever the system's own setting: a link in a folder that is sticky and writable
// by everyone (such as /tmp) is refused unless it belongs to this user or to the folder's owner.
// Another user may have planted it there to make this user write over a file of theirs.
Status FollowLinks(const std::string& path, std::string& followed);

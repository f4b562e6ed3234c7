#include <system_error>

#include "platform/files/Status.h"

Status Status::FromErrorNumber(int errorNumber) {
  return Failed(std::error_code(errorNumber, std::generic_category()).message());
}

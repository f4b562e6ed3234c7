#include "platform/files/Status.h"

#include <system_error>

Status Status::FromErrorNumber(int errorNumber) {
  return Failed(std::error_code(errorNumber, std::generic_category()).message());
}
